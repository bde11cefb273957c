#include "windows/external_programs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace app {
namespace {

// A program that ends with a failure this soon after its start did not open the file (a
// viewer without a program for the type, an editor that refused it).
constexpr int kQuickFailureMs = 1000;
constexpr int kWatchIntervalMs = 50;
// After that it is only waited for now and then, so that it leaves no zombie behind.
constexpr int kReapIntervalMs = 5000;

// One started program: reports a failure within kQuickFailureMs, then only collects its
// end. It outlives the watch when the program ends first (it is in a session of its own).
class Launch : public QObject {
public:
    Launch(pid_t pid, std::function<void()> failedAtOnce)
        : QObject(QCoreApplication::instance()), pid_(pid), failedAtOnce_(std::move(failedAtOnce))
    {
        age_.start();
        connect(&timer_, &QTimer::timeout, this, &Launch::Check);
        timer_.start(kWatchIntervalMs);
    }

private:
    void Check()
    {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_ || (ended < 0 && errno == ECHILD)) {
            timer_.stop();
            const bool failed = ended == pid_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            if (failed && age_.elapsed() <= kQuickFailureMs && failedAtOnce_) failedAtOnce_();
            deleteLater();
        } else if (age_.elapsed() > kQuickFailureMs && failedAtOnce_) {
            failedAtOnce_ = nullptr;
            timer_.setInterval(kReapIntervalMs);
        }
    }

    pid_t pid_;
    std::function<void()> failedAtOnce_;
    QElapsedTimer age_;
    QTimer timer_;
};

// Starts `arguments` (the program first, found on PATH) in a session of its own; 0 when
// it cannot be started.
pid_t Spawn(const QStringList& arguments)
{
    std::vector<std::string> words;
    for (const QString& argument : arguments) words.push_back(argument.toLocal8Bit().toStdString());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return 0;
    // The program is the user's: neither a signal to DAVOK's terminal nor its end ends it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv.front(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failed ? 0 : pid;
}

}  // namespace

std::optional<QString> StartExternalProgram(const QString& programText, const QString& filePath,
                                            const std::function<void(const QString& message)>& failedAtOnce)
{
    const QString message = QStringLiteral("Could not execute \"%1 %2\".").arg(programText, filePath);
    QStringList arguments = QProcess::splitCommand(programText);
    if (arguments.isEmpty()) return message;
    arguments << filePath;
    const pid_t pid = Spawn(arguments);
    if (pid == 0) return message;
    new Launch(pid, failedAtOnce ? std::function<void()>([failedAtOnce, message] { failedAtOnce(message); })
                                 : std::function<void()>());
    return std::nullopt;
}

}  // namespace app
