// The error box: a message that holds a path keeps the path on one line wherever it fits,
// its lines breaking only at the blanks outside it, and loses no character.
#include "windows/error_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "modal_answerer.h"

namespace {

struct Shown {
    QString Text;
    QStringList Lines;
    bool Wraps = false;
    int Room = 0;                // the label's width for the text
    QList<int> LineWidths;
};

// Shows the box and notes what its label holds and how it lays it out.
Shown ShowBox(const QString& message, const QString& whole)
{
    Shown shown;
    app::test::ModalAnswerer answerer([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        const auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
        if (label) {
            shown.Text = label->text();
            shown.Lines = label->text().split(QLatin1Char('\n'));
            shown.Wraps = label->wordWrap();
            shown.Room = label->contentsRect().width();
            for (const QString& line : shown.Lines) shown.LineWidths << QFontMetrics(label->font()).horizontalAdvance(line);
        }
        modal->close();
    });
    app::ShowErrorBox(nullptr, message, whole);
    return shown;
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void aPathStaysOnOneLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("path");
        QTest::newRow("short") << "gedit" << "/cal/DAVOK.HOL";
        QTest::newRow("empty program") << "" << "/home/someone/.local/share/davok/DAVOK.HOL";
        QTest::newRow("program with a path and options")
            << "/usr/local/bin/a-rather-long-editor-name --new-window --line=1"
            << "/home/someone/.local/share/davok/DAVOK.HOL";
        QTest::newRow("blanks in the path") << "/opt/my editors/bin/edit --wait"
                                            << "/home/someone/My Calendars/DAVOK.HOL";
    }

    void aPathStaysOnOneLine()
    {
        QFETCH(QString, program);
        QFETCH(QString, path);
        const QString message = QStringLiteral("Could not execute \"%1 %2\".").arg(program, path);
        const Shown shown = ShowBox(message, path);
        QVERIFY(!shown.Text.isEmpty());
        QString joined = shown.Text;
        QCOMPARE(joined.replace(QLatin1Char('\n'), QLatin1Char(' ')), message);
        QVERIFY2(!shown.Wraps, qPrintable(shown.Text));  // the box shows these lines as they are
        int holding = 0;
        for (const QString& line : shown.Lines) holding += line.contains(path) ? 1 : 0;
        QVERIFY2(holding == 1, qPrintable(shown.Text));
        for (int i = 0; i < shown.Lines.size(); ++i)
            QVERIFY2(shown.LineWidths.at(i) <= shown.Room, qPrintable(shown.Lines.at(i)));
    }

    // A path wider than any box is broken by the box where it must be; nothing is lost.
    void aPathWiderThanTheBox()
    {
        const QString path = QStringLiteral("/very") + QStringLiteral("/long-folder-name").repeated(30) + QStringLiteral("/DAVOK.HOL");
        const QString message = QStringLiteral("Could not execute \"gedit %1\".").arg(path);
        const Shown shown = ShowBox(message, path);
        QString joined = shown.Text;
        QCOMPARE(joined.replace(QLatin1Char('\n'), QLatin1Char(' ')), message);
        QVERIFY(shown.Lines.contains(path + QStringLiteral("\".")));
    }

    // Without a part to keep, or with one not in the message, the text is left as it is.
    void otherMessagesAreLeftAsTheyAre()
    {
        const QString message = QStringLiteral("There's an error in your DSTOn string: ") + QString(200, QLatin1Char('x'));
        QCOMPARE(ShowBox(message, QString()).Text, message);
        QCOMPARE(ShowBox(message, QStringLiteral("/not/in/it")).Text, message);
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
