// The system's default printer as CUPS names it, and print jobs on it. The destination is
// what CUPS calls the user's default (lpoptions, LPDEST, PRINTER, or the server's default);
// there is never a fall-back to some other queue. Every answer of the server is checked,
// and a server that does not answer is given up on after a bounded wait.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/page_target.h"

namespace platform {

// A sheet in points (1/72 inch) and the margins around its printable area, for a portrait
// sheet.
struct PrinterPaper {
    double Width = 0;
    double Height = 0;
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

class CupsPrinter {
public:
    // The longest that one request waits for the server to answer.
    static constexpr int kServerWaitSeconds = 20;

    // Looks up the default destination. Raises PrintError "No printer is installed" when
    // CUPS names none, and a PrintError that says so when the server does not answer.
    CupsPrinter();
    ~CupsPrinter();
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    const std::string& Name() const;
    // The destination's default paper, when it tells one.
    std::optional<PrinterPaper> DefaultPaper() const;

    // Sends `pdf` as a job of one document under `title`. Returns when the server has
    // taken the whole job; a job held by a stopped queue counts as taken. Raises
    // PrintError "Unable to print on <name>: <the server's reason>" when any step fails;
    // a job begun is then cancelled.
    void PrintPdf(const std::string& title, std::string_view pdf);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
