#include "platform/cups/cups_printer.h"

#include <cups/cups.h>

#include <cstring>

namespace platform {
namespace {

constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
constexpr std::size_t kWriteChunkBytes = 64 * 1024;

// Called by libcups when the server has not answered for kServerWaitSeconds: give up.
int StopWaiting(http_t*, void* timedOut)
{
    *static_cast<bool*>(timedOut) = true;
    return 0;
}

}  // namespace

struct CupsPrinter::Connection {
    http_t* Http = nullptr;
    cups_dest_t* Destination = nullptr;
    cups_dinfo_t* Info = nullptr;
    bool TimedOut = false;
    std::string Name;

    ~Connection()
    {
        if (Info) cupsFreeDestInfo(Info);
        if (Destination) cupsFreeDests(1, Destination);
        if (Http) httpClose(Http);
    }

    // The server's reason for the last failure, or that it did not answer.
    std::string Reason() const
    {
        if (TimedOut) return "the print server did not answer within " + std::to_string(kServerWaitSeconds) + " s";
        const char* text = cupsLastErrorString();
        return text && *text ? text : "the print server refused the job";
    }

    [[noreturn]] void Fail() const
    {
        throw PrintError("Unable to print on " + (Name.empty() ? std::string("the default printer") : Name) + ": " +
                         Reason());
    }
};

CupsPrinter::CupsPrinter() : connection_(std::make_unique<Connection>())
{
    Connection& c = *connection_;
    c.Http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          kServerWaitSeconds * 1000, nullptr);
    // No scheduler to reach means no printer, as a scheduler without queues does.
    if (!c.Http) throw PrintError("No printer is installed");
    httpSetTimeout(c.Http, kServerWaitSeconds, StopWaiting, &c.TimedOut);

    c.Destination = cupsGetNamedDest(c.Http, nullptr, nullptr);
    if (c.TimedOut) c.Fail();
    // libcups reports a broken connection as "no default destination" too.
    if (!c.Destination && httpError(c.Http) != 0) {
        throw PrintError("Unable to print on the default printer: the connection to the print server broke (" +
                         std::string(std::strerror(httpError(c.Http))) + ")");
    }
    if (!c.Destination) throw PrintError("No printer is installed");
    c.Name = c.Destination->name;
    c.Info = cupsCopyDestInfo(c.Http, c.Destination);
    if (!c.Info) c.Fail();
}

CupsPrinter::~CupsPrinter() = default;

const std::string& CupsPrinter::Name() const { return connection_->Name; }

std::optional<PrinterPaper> CupsPrinter::DefaultPaper() const
{
    Connection& c = *connection_;
    // The user's own choice (lpoptions) first, then the printer's default. libcups' own
    // default lookup goes by the locale instead, which in the C locale is US Letter.
    const char* media = cupsGetOption("media", c.Destination->num_options, c.Destination->options);
    if (!media) {
        ipp_attribute_t* fallback = cupsFindDestDefault(c.Http, c.Destination, c.Info, "media");
        media = fallback ? ippGetString(fallback, 0, nullptr) : nullptr;
    }
    cups_size_t size{};
    const bool found = media ? cupsGetDestMediaByName(c.Http, c.Destination, c.Info, media, CUPS_MEDIA_FLAGS_DEFAULT,
                                                      &size) != 0
                             : cupsGetDestMediaDefault(c.Http, c.Destination, c.Info, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
    if (!found) return std::nullopt;
    if (size.width <= 0 || size.length <= 0) return std::nullopt;
    PrinterPaper paper;
    paper.Width = size.width * kPointsPerHundredthMm;
    paper.Height = size.length * kPointsPerHundredthMm;
    paper.Left = size.left * kPointsPerHundredthMm;
    paper.Top = size.top * kPointsPerHundredthMm;
    paper.Right = size.right * kPointsPerHundredthMm;
    paper.Bottom = size.bottom * kPointsPerHundredthMm;
    return paper;
}

void CupsPrinter::PrintPdf(const std::string& title, std::string_view pdf)
{
    Connection& c = *connection_;
    int job = 0;
    if (cupsCreateDestJob(c.Http, c.Destination, c.Info, &job, title.c_str(), 0, nullptr) != IPP_STATUS_OK || job <= 0)
        c.Fail();
    bool sent = cupsStartDestDocument(c.Http, c.Destination, c.Info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr,
                                      1) == HTTP_STATUS_CONTINUE;
    for (std::size_t at = 0; sent && at < pdf.size(); at += kWriteChunkBytes) {
        const std::string_view chunk = pdf.substr(at, kWriteChunkBytes);
        sent = cupsWriteRequestData(c.Http, chunk.data(), chunk.size()) == HTTP_STATUS_CONTINUE;
    }
    // The document is finished even after a failed write, for the server's reason; not
    // after a wait that timed out, which would only wait once more.
    const bool finished = !c.TimedOut && cupsFinishDestDocument(c.Http, c.Destination, c.Info) == IPP_STATUS_OK;
    if (sent && finished) return;
    const std::string reason = c.Reason();
    if (!c.TimedOut) cupsCancelDestJob(c.Http, c.Destination, job);
    throw PrintError("Unable to print on " + c.Name + ": " + reason);
}

}  // namespace platform
