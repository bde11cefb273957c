// A printer as CUPS names it, and print jobs on it. Without a name it is what CUPS calls
// the user's default (LPDEST, PRINTER, lpoptions, or the server's default); there is never
// a fall-back to some other queue. Every answer of the server is checked, and every request
// of one printer, from the look-up of the queue to the end of the job, shares one bounded
// wait: a server that does not answer is given up on once it has passed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/page_target.h"

namespace platform {

// A printer or a paper that the user named and that does not exist: no queue of that
// name, no paper of that name, or a paper that the printer does not have.
class UnknownChoiceError : public PrintError {
public:
    using PrintError::PrintError;
};

// A sheet in points (1/72 inch) and the margins around its printable area, for a portrait
// sheet, with the PWG name of its media ("iso_a4_210x297mm").
struct PrinterPaper {
    double Width = 0;
    double Height = 0;
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    std::string Media;
};

// The PWG media name of a paper named by a PWG media name, a PPD size name or a legacy
// name as libcups knows them, in any case ("A4", "letter", "Tabloid", "na_legal_8.5x14in");
// nothing when it names none.
std::optional<std::string> PwgMediaName(const std::string& paper);

// The sheet that `name` names, as PwgMediaName reads it, with no margins: the paper of a
// file, which no printer's margins limit. Raises UnknownChoiceError when it names none.
PrinterPaper NamedPaper(const std::string& name);

// What a printer that asks for a password is given: the user's name and the password.
struct Credentials {
    std::string User;
    std::string Password;
};

// Asked when printer `printer` wants a password, with the user name that would be sent;
// nothing when the user gives none. Its time does not count against the bounded wait.
using PasswordPrompt = std::function<std::optional<Credentials>(const std::string& printer, const std::string& user)>;

// The prompt of every printer of this process; none (the default) makes a printer that
// asks for a password fail at once with "Printer <name> asks for a password".
void SetPasswordPrompt(PasswordPrompt prompt);

// Asks on the terminal that standard input is (the name, then the password without echo),
// each answer within kPasswordWaitSeconds; nothing when standard input is no terminal or
// no answer comes.
std::optional<Credentials> AskOnTerminal(const std::string& printer, const std::string& user);
inline constexpr int kPasswordWaitSeconds = 60;

// How the copies of one job are made, as the job asks CUPS for them.
struct JobOptions {
    int Copies = 1;         // 1 ... CupsPrinter::kMaxCopies
    std::string Media;      // a PWG name, as PrinterPaper holds it; empty: the printer's default
    bool Collate = true;    // each copy whole, rather than each page so many times
    bool Reverse = false;   // the last page first
    std::string Sides;      // "one-sided", "two-sided-long-edge", "two-sided-short-edge"; empty: the default
    int NumberUp = 1;       // pages on each side of a sheet: 1, 2, 4, 6, 9 or 16
    // More options as CUPS names them (lp -o), as a print dialog gives them.
    std::vector<std::pair<std::string, std::string>> Extra;
};

// False when a print server accepts the connection but does not answer a question within
// `seconds`; true when it answers, and when none can be reached at all (nothing waits then).
bool PrintServerAnswers(int seconds);

class CupsPrinter {
public:
    // The longest that one printer's requests wait for the server, all of them together.
    static constexpr int kServerWaitSeconds = 20;
    // The most copies that one job asks for.
    static constexpr int kMaxCopies = 999;

    // Looks up the printer `name`, or the default destination when `name` is empty. Raises
    // PrintError "No printer is installed" when CUPS names no default, UnknownChoiceError
    // "No printer named '<name>'" when the server knows no queue of that name (also when
    // LPDEST or PRINTER names it), PrintError "Printer <name> asks for a password" when it
    // wants one that nobody gives, and a PrintError that says so when the server does not
    // answer. `waitSeconds` bounds all the requests of this printer together.
    explicit CupsPrinter(const std::string& name = std::string(), int waitSeconds = kServerWaitSeconds);
    ~CupsPrinter();
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    const std::string& Name() const;
    // The destination's default paper, when it tells one.
    std::optional<PrinterPaper> DefaultPaper() const;
    // The paper `name` (as PwgMediaName reads it) with this printer's margins. Raises
    // UnknownChoiceError when the name names no paper or the printer does not have it.
    PrinterPaper Paper(const std::string& name) const;

    // Sends `pdf` as a job of one document under `title`, made as `options` ask. Returns
    // when the server has taken the whole job, with the notes that the user should read: a
    // stopped queue that holds the job, the attributes that the printer ignored or changed.
    // Raises PrintError "Unable to print on <name>: <the server's reason>" when any step
    // fails or the wait runs out; a job begun is then cancelled.
    std::vector<std::string> PrintPdf(const std::string& title, std::string_view pdf, const JobOptions& options = {});

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
