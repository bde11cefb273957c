// Passwords for printers that ask for one. libcups would otherwise ask on /dev/tty, and
// wait without a bound, whenever the process has a controlling terminal at all.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <mutex>

#include "platform/cups/cups_connection.h"
#include "platform/cups/cups_printer.h"

namespace platform {
namespace {

std::mutex& PromptLock()
{
    static std::mutex lock;
    return lock;
}

PasswordPrompt& Prompt()
{
    static PasswordPrompt prompt;
    return prompt;
}

// A line from standard input within kPasswordWaitSeconds, without its end; nothing at the
// end of the input or when the time runs out.
std::optional<std::string> ReadAnswer()
{
    std::string line;
    const auto until = cups_detail::Clock::now() + std::chrono::seconds(kPasswordWaitSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - cups_detail::Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char ch = 0;
        const ssize_t got = read(STDIN_FILENO, &ch, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        if (ch == '\n' || ch == '\r') return line;
        line += ch;
    }
}

// Turns the terminal's echo off while it lives.
class NoEcho {
public:
    NoEcho() : active_(tcgetattr(STDIN_FILENO, &saved_) == 0)
    {
        if (!active_) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho()
    {
        if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios saved_{};
    bool active_;
};

}  // namespace

void SetPasswordPrompt(PasswordPrompt prompt)
{
    const std::lock_guard<std::mutex> hold(PromptLock());
    Prompt() = std::move(prompt);
}

std::optional<Credentials> AskOnTerminal(const std::string& printer, const std::string& user)
{
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    std::cerr << "Printer " << printer << " asks for a password.\nUser [" << user << "]: " << std::flush;
    std::optional<std::string> name = ReadAnswer();
    if (!name) return std::nullopt;
    std::cerr << "Password: " << std::flush;
    std::optional<std::string> password;
    {
        const NoEcho quiet;
        password = ReadAnswer();
    }
    std::cerr << "\n";
    if (!password) return std::nullopt;
    return Credentials{name->empty() ? user : *name, *password};
}

namespace cups_detail {
namespace {

const char* GivePassword(const char*, http_t*, const char*, const char*, void* data)
{
    Connection& c = *static_cast<Connection*>(data);
    c.PasswordWanted = true;
    PasswordPrompt prompt;
    {
        const std::lock_guard<std::mutex> hold(PromptLock());
        prompt = Prompt();
    }
    if (!prompt || c.PasswordsAsked >= kPasswordTries) return nullptr;
    ++c.PasswordsAsked;
    const Clock::time_point asked = Clock::now();
    const std::optional<Credentials> answer = prompt(c.Printer(), cupsUser());
    // The user's time is not the server's.
    c.Deadline += Clock::now() - asked;
    if (!answer || answer->Password.empty()) return nullptr;
    if (!answer->User.empty()) cupsSetUser(answer->User.c_str());
    c.Password = answer->Password;
    return c.Password.c_str();
}

const char* GiveNoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

}  // namespace

void AnswerPasswords(Connection& c) { cupsSetPasswordCB2(GivePassword, &c); }

void RefusePasswords() { cupsSetPasswordCB2(GiveNoPassword, nullptr); }

}  // namespace cups_detail
}  // namespace platform
