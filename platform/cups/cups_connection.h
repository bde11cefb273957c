// Inside the CUPS client: the one connection of a printer with its shared deadline, the
// password callback that it answers, and the look-up of its destination on it.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <string>

namespace platform::cups_detail {

using Clock = std::chrono::steady_clock;

// How often a wait asks whether the deadline has passed.
inline constexpr double kPollSeconds = 0.25;
// A job that failed or timed out is cancelled within this wait, on a new connection when
// the old one no longer answers.
inline constexpr int kCancelWaitSeconds = 5;
// A wrong password is asked for again this many times in all.
inline constexpr int kPasswordTries = 3;

struct Connection {
    http_t* Http = nullptr;
    cups_dest_t* Destination = nullptr;
    cups_dinfo_t* Info = nullptr;
    Clock::time_point Deadline;
    int WaitSeconds = 0;  // the whole wait, for the message
    bool TimedOut = false;
    std::string Name;      // the queue, once it is known
    std::string Resource;  // "/printers/NAME"
    bool Stopped = false;  // the queue holds its jobs
    // The password callback: how often it was asked, and the last answer, which libcups
    // reads after the callback returns.
    int PasswordsAsked = 0;
    bool PasswordWanted = false;
    std::string Password;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Connects to the server within what is left of the deadline, `seconds` from now;
    // false when it cannot be reached.
    bool Connect(int seconds);
    // The printer's name for messages.
    std::string Printer() const;
    // Why the last request failed: the wait ran out, a password was wanted or refused,
    // the connection broke, or what the server said.
    std::string Reason() const;
    // The message of the last request's failure: a password that was not given has its
    // own; any other reason follows "Unable to print on <name>: ".
    std::string Failure() const;
    [[noreturn]] void Fail() const;
};

// Finds the destination `name`, or the user's default when it is empty, and fills in the
// connection's Destination, Name, Resource and Stopped, asking the server only on the
// connection. Raises as CupsPrinter's constructor promises.
void FindDestination(Connection& c, const std::string& name);

// The libcups password callback for `c`, on the calling thread; and the one that gives no
// password, for when `c` is gone.
void AnswerPasswords(Connection& c);
void RefusePasswords();

}  // namespace platform::cups_detail
