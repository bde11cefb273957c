#include "platform/qt/qt_drawing_setup.h"

#include <sys/mman.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFontDatabase>
#include <QSemaphore>
#include <QThreadPool>
#include <QtGlobal>
#include <atomic>
#include <memory>

namespace platform {
namespace {

// Even a machine under load starts a thread well within this.
constexpr int kStartMilliseconds = 10'000;
constexpr int kPollMilliseconds = 10;

std::atomic<bool> startFailed{false};
QtMessageHandler previousHandler = nullptr;

// Qt says on standard error that the thread could not be made; the caller says it instead.
void NoteStartFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QStringLiteral("QThread::start: Thread creation error"))) {
        startFailed = true;
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}

bool StartTheThread()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(1);
    // Shared with the task, which may still run after a wait that gave up.
    const auto started = std::make_shared<QSemaphore>();
    startFailed = false;
    previousHandler = qInstallMessageHandler(NoteStartFailure);
    pool->start([started] { started->release(); });
    const QDeadlineTimer deadline(kStartMilliseconds);
    bool running = false;
    while (!(running = started->tryAcquire(1, kPollMilliseconds)) && !startFailed && !deadline.hasExpired()) {
    }
    qInstallMessageHandler(previousHandler);
    return running;
}

// Whether `bytes` of address space are free: a limit such as ulimit -v counts even a
// mapping that is never touched.
bool HasHeadroom(std::size_t bytes)
{
    void* block = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) return false;
    ::munmap(block, bytes);
    return true;
}

bool Prepare()
{
    if (!StartTheThread() || !HasHeadroom(kDrawingHeadroomBytes)) return false;
    static_cast<void>(QFontDatabase::families());
    return true;
}

}  // namespace

bool PrepareDrawing()
{
    static const bool prepared = Prepare();
    return prepared;
}

}  // namespace platform
