/*
 * Runs a calendar fetch on a worker thread while the calling thread keeps handling events, and
 * shows notices afterwards. Two atomic flags link the threads: the worker sets one when it has
 * ended, and the dialog's Cancel sets the other for the fetch to see.
 */
#include "windows/fetch_progress.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <thread>

namespace app {
namespace {

// How often the window's thread looks whether the fetch has ended.
constexpr int kPollMilliseconds = 20;

// Runs the events of the window's thread (with `flags`) until `done` is set or, when
// `limitMilliseconds` is not negative, that time has passed.
void RunEventsUntil(const std::atomic<bool>& done, QEventLoop::ProcessEventsFlags flags, int limitMilliseconds)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done.load() || (limitMilliseconds >= 0 && clock.elapsed() >= limitMilliseconds)) loop.quit();
    });
    poll.start(kPollMilliseconds);
    // A fetch that has already ended skips the loop; one that ends later is noticed at the next
    // tick, within about 20 ms.
    if (!done.load()) loop.exec(flags);
}

}  // namespace

fetch::FetchResult FetchWithProgress(QWidget* parent, fetch::FetchRequest request)
{
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    // The worker uses this frame's flags, request and result by address, so it must be joined
    // before the function returns.
    request.Cancel = &cancel;
    fetch::FetchResult result;
    std::thread worker([&] {
        result = fetch::FetchCalendar(request);
        done.store(true);
    });

    RunEventsUntil(done, QEventLoop::ExcludeUserInputEvents, kFetchDialogDelayMilliseconds);
    if (!done.load()) {
        // Minimum and maximum both 0 give a busy bar without a percentage.
        QProgressDialog dialog(QString::fromLatin1(kFetchDialogText) + QStringLiteral("\n") +
                                   QString::fromStdString(request.Url.Url),
                               QStringLiteral("Cancel"), 0, 0, parent);
        dialog.setWindowTitle(QString::fromLatin1(kFetchDialogTitle));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        // Cancel only raises the flag; the loop below still runs until the worker sets done.
        QObject::connect(&dialog, &QProgressDialog::canceled, [&] { cancel.store(true); });
        dialog.show();
        RunEventsUntil(done, QEventLoop::AllEvents, -1);
    }
    worker.join();
    return result;
}

void ShowNoticeBox(QWidget* parent, const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kFetchDialogTitle), text.join(QLatin1Char('\n')),
                    QMessageBox::Ok, parent);
    // Plain text, so that a '<' in a line is not taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace app
