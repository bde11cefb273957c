// The dialogs under a real window manager: openbox on a display of its own (see
// run_under_openbox.sh). What each dialog asks the manager for, what the manager then
// offers, and that a modal dialog never leaves the main window blocked behind a dialog
// that is nowhere to be seen.
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <functional>
#include <memory>

#include "windows/about_box.h"
#include "windows/main_window.h"
#include "windows/options_dialog.h"
#include "windows/postcard_window.h"
#include "windows/startup.h"
#include "window_test_support.h"

using app::ProgramWindows;
using window_test::ProgramDir;

namespace {

constexpr int kToolMilliseconds = 10000;
// How long the window manager may take to act on a request.
constexpr int kManagerMilliseconds = 5000;

// The Motif hints, as Qt writes them and openbox reads them.
constexpr unsigned kMotifFunctions = 1;   // the flag: the functions field is set
constexpr unsigned kFunctionAll = 0x01;   // every function but the ones listed
constexpr unsigned kFunctionMinimize = 0x08;
constexpr unsigned kFunctionMaximize = 0x10;
constexpr unsigned kFunctionClose = 0x20;

// Runs an X tool to its end; its standard output.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kToolMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QString Id(const QWidget& window) { return QString::number(window.winId()); }

// The values of `property` of `window` as xprop lists them: "NAME(TYPE) = A, B, C".
QStringList Property(const QWidget& window, const char* property)
{
    const QString line = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Id(window), QString::fromLatin1(property)});
    const int equals = line.indexOf(QLatin1String(" = "));
    if (equals < 0) return {};
    QStringList values = line.mid(equals + 3).split(QLatin1Char(','));
    for (QString& value : values) value = value.trimmed();
    return values;
}

QStringList AllowedActions(const QWidget& window) { return Property(window, "_NET_WM_ALLOWED_ACTIONS"); }

// Whether the window manager shows the window (ICCCM's WM_STATE), rather than keeping it
// minimized.
bool ShownByManager(const QWidget& window)
{
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Id(window), QStringLiteral("WM_STATE")})
        .contains(QLatin1String("window state: Normal"));
}

// Asks the window manager to minimize `window`, as its title-bar button or a taskbar does.
void MinimizeByManager(const QWidget& window)
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), Id(window)});
}

// Keeps every window state that `window` went through.
class StateLog : public QObject {
public:
    explicit StateLog(QWidget* window) : window_(window) { window->installEventFilter(this); }
    bool WasMinimized() const { return wasMinimized_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && window_->isMinimized()) wasMinimized_ = true;
        return false;
    }

private:
    QWidget* window_;
    bool wasMinimized_ = false;
};

using DialogOf = std::function<QDialog*(const ProgramWindows&)>;

}  // namespace

Q_DECLARE_METATYPE(DialogOf)

namespace {

// Each test runs once for each of the three dialogs.
void AddDialogRows()
{
    QTest::addColumn<DialogOf>("dialogOf");
    QTest::newRow("Options") << DialogOf([](const ProgramWindows& w) -> QDialog* { return &w.OptionsForm(); });
    QTest::newRow("About") << DialogOf([](const ProgramWindows& w) -> QDialog* { return &w.AboutBox(); });
    QTest::newRow("Postcard") << DialogOf([](const ProgramWindows& w) -> QDialog* { return &w.PostcardForm(); });
}

}  // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on X, under openbox");
    }

    void init()
    {
        program_ = std::make_unique<ProgramDir>();
        windows_ = std::make_unique<ProgramWindows>(program_->Path());
        windows_->MainForm().show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->MainForm()));
        QFETCH(DialogOf, dialogOf);
        dialog_ = dialogOf(*windows_);
        // Shown as the main window's commands show it, without a loop of its own.
        dialog_->setModal(true);
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_));
        QTRY_VERIFY_WITH_TIMEOUT(!AllowedActions(*dialog_).isEmpty(), kManagerMilliseconds);
        QTRY_VERIFY_WITH_TIMEOUT(ShownByManager(*dialog_), kManagerMilliseconds);
    }

    void cleanup()
    {
        if (dialog_) dialog_->accept();
        dialog_ = nullptr;
        windows_.reset();
        program_.reset();
    }

    // A caption to move it by and no buttons: no minimize, maximize or close is asked for,
    // and the manager offers no maximize and no resize. openbox offers minimize and close
    // whatever a window asks, which the next two tests meet.
    void asksForACaptionOnly_data() { AddDialogRows(); }
    void asksForACaptionOnly()
    {
        const QStringList motif = Property(*dialog_, "_MOTIF_WM_HINTS");
        QVERIFY2(motif.size() >= 3, qPrintable(motif.join(QLatin1Char(' '))));
        bool ok = false;
        const unsigned flags = motif.at(0).toUInt(&ok, 16);
        QVERIFY(ok);
        const unsigned functions = motif.at(1).toUInt(&ok, 16);
        QVERIFY(ok);
        QVERIFY(flags & kMotifFunctions);
        QCOMPARE(functions & (kFunctionAll | kFunctionMinimize | kFunctionMaximize | kFunctionClose), 0u);

        const QStringList actions = AllowedActions(*dialog_);
        QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_MOVE")), qPrintable(actions.join(QLatin1Char(' '))));
        for (const char* refused : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(!actions.contains(QLatin1String(refused)), refused);

        // The frame has its caption: a title bar above the window, thicker than the border.
        const QStringList extents = Property(*dialog_, "_NET_FRAME_EXTENTS");
        QCOMPARE(extents.size(), 4);
        QVERIFY2(extents.at(2).toInt() > extents.at(0).toInt(), qPrintable(extents.join(QLatin1Char(' '))));
    }

    void aMinimizedDialogComesBack_data() { AddDialogRows(); }
    void aMinimizedDialogComesBack()
    {
        const StateLog log(dialog_);
        // On a busy machine the manager may still be settling the new window and drop a
        // request, so it is asked again until the dialog has been minimized once.
        for (int attempt = 0; attempt < 5 && !log.WasMinimized(); ++attempt) {
            MinimizeByManager(*dialog_);
            QTest::qWaitFor([&] { return log.WasMinimized(); }, kManagerMilliseconds / 5);
        }
        QVERIFY(log.WasMinimized());
        QTRY_VERIFY_WITH_TIMEOUT(ShownByManager(*dialog_) && !dialog_->isMinimized(), kManagerMilliseconds);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), dialog_, kManagerMilliseconds);
        QVERIFY(dialog_->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), dialog_);
    }

    // The main window can still be minimized behind the dialog; brought back, it brings
    // the dialog to the front.
    void restoringTheMainWindowShowsTheDialog_data() { AddDialogRows(); }
    void restoringTheMainWindowShowsTheDialog()
    {
        QWidget& main = windows_->MainForm();
        MinimizeByManager(main);
        QTRY_VERIFY_WITH_TIMEOUT(!ShownByManager(main), kManagerMilliseconds);
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), Id(main)});
        QTRY_VERIFY_WITH_TIMEOUT(ShownByManager(main), kManagerMilliseconds);
        QTRY_VERIFY_WITH_TIMEOUT(ShownByManager(*dialog_) && !dialog_->isMinimized(), kManagerMilliseconds);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), dialog_, kManagerMilliseconds);
    }

    // The close that openbox offers anyway closes the dialog as its own button does.
    void theManagersCloseIsTheDialogsButton_data() { AddDialogRows(); }
    void theManagersCloseIsTheDialogsButton()
    {
        QTRY_VERIFY_WITH_TIMEOUT(ShownByManager(*dialog_), kManagerMilliseconds);
        // The manager's own Close, as its title-bar button and Alt+F4 ask for it: a
        // _NET_CLOSE_WINDOW request, whichever window has the keyboard at the moment.
        Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), Id(*dialog_)});
        QTRY_VERIFY_WITH_TIMEOUT(!dialog_->isVisible(), kManagerMilliseconds);
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        dialog_ = nullptr;
    }

private:
    std::unique_ptr<ProgramDir> program_;
    std::unique_ptr<ProgramWindows> windows_;
    QDialog* dialog_ = nullptr;
};

QTEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
