// A printer as CUPS names it, and print jobs on it. Without a name it is what CUPS calls
// the user's default (lpoptions, LPDEST, PRINTER, or the server's default); there is never
// a fall-back to some other queue. Every answer of the server is checked, and a server
// that does not answer is given up on after a bounded wait.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The PWG media name of a paper named by a common name (A4, A3, A5, Letter, Legal,
// Tabloid, in any case), a PWG media name, or a PPD size name; nothing when it names none.
std::optional<std::string> PwgMediaName(const std::string& paper);

// The sheet that `name` names, as PwgMediaName reads it, with no margins: the paper of a
// file, which no printer's margins limit. Raises UnknownChoiceError when it names none.
PrinterPaper NamedPaper(const std::string& name);

class CupsPrinter {
public:
    // The longest that one request waits for the server to answer.
    static constexpr int kServerWaitSeconds = 20;
    // The most copies that one job asks for.
    static constexpr int kMaxCopies = 999;

    // Looks up the printer `name`, or the default destination when `name` is empty. Raises
    // PrintError "No printer is installed" when CUPS names no default, UnknownChoiceError
    // "No printer named '<name>'" when the server knows no queue of that name, and a
    // PrintError that says so when the server does not answer.
    explicit CupsPrinter(const std::string& name = std::string());
    ~CupsPrinter();
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    const std::string& Name() const;
    // The destination's default paper, when it tells one.
    std::optional<PrinterPaper> DefaultPaper() const;
    // The paper `name` (as PwgMediaName reads it) with this printer's margins. Raises
    // UnknownChoiceError when the name names no paper or the printer does not have it.
    PrinterPaper Paper(const std::string& name) const;

    // Sends `pdf` as a job of one document under `title`, `copies` times (1 ...
    // kMaxCopies), on `media` when it is not empty (a PWG name, as PrinterPaper holds it).
    // Returns when the server has taken the whole job; a job held by a stopped queue counts
    // as taken. Raises PrintError "Unable to print on <name>: <the server's reason>" when
    // any step fails; a job begun is then cancelled.
    void PrintPdf(const std::string& title, std::string_view pdf, int copies = 1, const std::string& media = {});

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
