// A print server that takes the connection and never answers: the window is not frozen.
// File > Print to... says so at once instead of opening Qt's print dialog, whose printer
// look-up would wait minutes on the window's thread; File > Print gives up within its
// bounded wait, with a wait cursor while it waits and none on the error box; Save as PDF
// waits only briefly for the default printer's paper.
#include <QAction>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTcpServer>
#include <QTest>

#include "windows/main_window.h"
#include "windows/startup.h"
#include "window_test_support.h"

using app::ProgramWindows;
using app::test::ModalAnswerer;
using window_test::ProgramDir;

class SilentPrintServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printToSaysTheServerDoesNotAnswer();
    void printGivesUpWithinItsWait();
    void saveAsPdfDoesNotWaitLongForThePaper();

private:
    // Accepts connections (the system does, before any accept) and reads nothing.
    QTcpServer server_;
};

void SilentPrintServerTest::initTestCase()
{
    QVERIFY(server_.listen(QHostAddress::LocalHost));
    // Before anything of this process asks libcups for its server.
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(server_.serverPort()));
}

void SilentPrintServerTest::printToSaysTheServerDoesNotAnswer()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    QStringList seen;
    QElapsedTimer clock;
    clock.start();
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            seen << modal->metaObject()->className();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) seen << box->text();
            modal->close();
        });
        windows.MainForm().Printto1->trigger();
    }
    QCOMPARE(seen, (QStringList{"QMessageBox", "The print server does not answer."}));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
}

void SilentPrintServerTest::printGivesUpWithinItsWait()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    QStringList errors;
    Qt::CursorShape onTheBox = Qt::BlankCursor;
    QElapsedTimer clock;
    clock.start();
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) errors << box->text();
            if (const QCursor* cursor = QGuiApplication::overrideCursor()) onTheBox = cursor->shape();
            modal->close();
        });
        windows.MainForm().Print1->trigger();
    }
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.front().contains(QStringLiteral("did not answer within 20 s")), qPrintable(errors.front()));
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(onTheBox, Qt::ArrowCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The file's paper would be the default printer's: the server is not waited for long, and
// the file is written on the locale's paper.
void SilentPrintServerTest::saveAsPdfDoesNotWaitLongForThePaper()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    const QString pdf = dir.FilePath(QStringLiteral("month.pdf"));
    QStringList seen;
    QElapsedTimer clock;
    {
        const ModalAnswerer answerer([&](QWidget* modal) {
            seen << modal->metaObject()->className();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) return modal->close(), void();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(pdf);
            clock.start();
            static_cast<QDialog*>(dialog)->accept();
        });
        windows.MainForm().SaveasPDF1->trigger();
    }
    QCOMPARE(seen, QStringList{"QFileDialog"});
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(SilentPrintServerTest)
#include "silent_print_server_test.moc"
