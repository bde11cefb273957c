// A calendar on a server from the main window: a job whose calendar cannot be fetched
// ends in one error box naming the URL; with a kept copy the page is drawn and a warning
// box says which copy stood in.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "calendars/calendar_module.h"
#include "fetch/kept_copy.h"
#include "windows/main_window.h"
#include "windows/startup.h"
#include "window_test_support.h"

namespace {

// The calendar module is built beside davok, not beside the tests.
const bool kModuleFound = (calendars::SetCalendarModuleFolder(DAVOK_CALENDAR_MODULE_DIR), true);

// Nothing listens on port 1 of the loopback address: refused at once.
constexpr const char* kUrl = "http://127.0.0.1:1/club.ics";

void WriteHolidayFile(const window_test::ProgramDir& dir)
{
    QFile file(dir.FilePath(QStringLiteral("DAVOK.HOL")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("[Sections]\nRemote=\n\n[Remote]\n@include ") + kUrl + ", H\n");
}

}  // namespace

class LiveCalendarWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { qputenv("XDG_CACHE_HOME", cache_.path().toUtf8()); }

    void aCalendarThatCannotBeFetchedEndsTheJob()
    {
        const window_test::ProgramDir dir;
        WriteHolidayFile(dir);
        dir.WriteSettings(window_test::PrintableSettings("Remote"));
        const app::ProgramWindows windows(dir.Path());
        window_test::ModalBoxes boxes;
        windows.MainForm().PreviewButton->click();
        QCOMPARE(boxes.Seen.size(), 1);
        QVERIFY2(boxes.Seen[0].startsWith(QString::fromLatin1(kUrl) + QStringLiteral(": no connection to the server")),
                 qPrintable(boxes.Seen[0]));
    }

    void theKeptCopyStandsInWithAWarning()
    {
        fetch::KeptCopy copy;
        copy.Url = kUrl;
        fetch::WriteKeptCopy(fetch::KeptCopyFolder(), copy,
                             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                             "DTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20240305\r\nSUMMARY:Club\r\n"
                             "END:VEVENT\r\nEND:VCALENDAR\r\n");
        const window_test::ProgramDir dir;
        WriteHolidayFile(dir);
        dir.WriteSettings(window_test::PrintableSettings("Remote"));
        const app::ProgramWindows windows(dir.Path());
        window_test::ModalBoxes boxes;
        windows.MainForm().PreviewButton->click();
        QCOMPARE(boxes.Seen.size(), 1);
        QVERIFY2(boxes.Seen[0].contains(QStringLiteral("; using the copy fetched ")), qPrintable(boxes.Seen[0]));
        QVERIFY(boxes.Seen[0].startsWith(QString::fromLatin1(kUrl)));
    }

private:
    QTemporaryDir cache_;
};

QTEST_MAIN(LiveCalendarWindowTest)
#include "live_calendar_window_test.moc"
