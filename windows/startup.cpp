#include "windows/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "windows/about_box.h"
#include "windows/main_window.h"
#include "windows/options_dialog.h"
#include "windows/pictures.h"
#include "windows/postcard_window.h"
#include "windows/preview_window.h"
#include "windows/splash_window.h"

namespace app {
namespace {

constexpr auto kSplashTime = std::chrono::seconds(2);
// How long the splash may take to reach the screen before it is painted anyway.
constexpr int kSplashExposeMilliseconds = 500;
constexpr int kNoDisplayStatus = 1;

QtMessageHandler previousMessageHandler = nullptr;

// Whether the environment names a display for Qt to open; where it names none, Qt would
// end the program with an error of its own.
bool DisplayNamed()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString NoDisplayMessage()
{
    return QStringLiteral(
        "davok: cannot open a display; without one, davok runs only its commands eval, holidays, moons, "
        "render and print (davok --help)");
}

// In force while the QApplication is made: Qt reports a display that it cannot open with
// warnings of its platform plugins and then a fatal error, which would abort the program
// with a core dump. davok says so in its own line instead and ends.
void StartMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
        std::_Exit(kNoDisplayStatus);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa.", 7) == 0) return;
    if (previousMessageHandler) previousMessageHandler(type, context, message);
}

// The splash is painted before the wait, which processes no events: it must be on the
// screen first.
void ShowAndPaint(QWidget& splash)
{
    splash.show();
    QElapsedTimer waited;
    waited.start();
    while (!(splash.windowHandle() && splash.windowHandle()->isExposed()) &&
           waited.elapsed() < kSplashExposeMilliseconds)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    splash.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

ProgramWindows::ProgramWindows(const QString& programDir)
    : ProgramWindows(ProgramFilesOf(programDir.toStdString()))
{
}

ProgramWindows::ProgramWindows(const ProgramFiles& files)
    : mainForm_(std::make_unique<TMainForm>(files)),
      optionsForm_(std::make_unique<TOptionsForm>()),
      previewForm_(std::make_unique<TPreviewForm>()),
      aboutBox_(std::make_unique<TAboutBox>()),
      postcardForm_(std::make_unique<TPostcardForm>())
{
    mainForm_->Attach(optionsForm_.get(), previewForm_.get(), aboutBox_.get(), postcardForm_.get());
    mainForm_->LoadSettings();
    mainForm_->CreatePreviewBitmap();
    // The labels show the date even when setting today's date changed nothing in the grid.
    mainForm_->UpdateCalendar();
    mainForm_->FillOptionLists();
}

ProgramWindows::~ProgramWindows() = default;

int RunProgram(int argc, char* argv[])
{
    if (!DisplayNamed()) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
        return kNoDisplayStatus;
    }
    previousMessageHandler = qInstallMessageHandler(StartMessageHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousMessageHandler);
    QApplication::setWindowIcon(pictures::ProgramIcon());

    const auto splashStart = std::chrono::steady_clock::now();
    TSplashForm splash;
    ShowAndPaint(splash);

    const ProgramWindows windows(QCoreApplication::applicationDirPath());

    std::this_thread::sleep_until(splashStart + kSplashTime);
    splash.hide();
    windows.MainForm().show();
    return QApplication::exec();
}

}  // namespace app
