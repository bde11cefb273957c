#include "platform/cups/cups_printer.h"

#include <cups/cups.h>

#include <cctype>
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

std::string Lowered(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

PrinterPaper PaperOf(const cups_size_t& size)
{
    PrinterPaper paper;
    paper.Width = size.width * kPointsPerHundredthMm;
    paper.Height = size.length * kPointsPerHundredthMm;
    paper.Left = size.left * kPointsPerHundredthMm;
    paper.Top = size.top * kPointsPerHundredthMm;
    paper.Right = size.right * kPointsPerHundredthMm;
    paper.Bottom = size.bottom * kPointsPerHundredthMm;
    paper.Media = size.media;
    return paper;
}

}  // namespace

std::optional<std::string> PwgMediaName(const std::string& paper)
{
    // The names that people use, as the PWG names them; Tabloid is PWG's ledger size.
    static constexpr struct {
        const char* Common;
        const char* Pwg;
    } kCommonNames[] = {
        {"a4", "iso_a4_210x297mm"},       {"a3", "iso_a3_297x420mm"},       {"a5", "iso_a5_148x210mm"},
        {"letter", "na_letter_8.5x11in"}, {"legal", "na_legal_8.5x14in"}, {"tabloid", "na_ledger_11x17in"},
    };
    const std::string lowered = Lowered(paper);
    for (const auto& name : kCommonNames)
        if (lowered == name.Common) return std::string(name.Pwg);
    if (paper.empty() || paper.size() > 127) return std::nullopt;
    const pwg_media_t* media = pwgMediaForPWG(paper.c_str());
    if (!media) media = pwgMediaForPPD(paper.c_str());
    if (!media || !media->pwg) return std::nullopt;
    return std::string(media->pwg);
}

PrinterPaper NamedPaper(const std::string& name)
{
    const std::optional<std::string> media = PwgMediaName(name);
    const pwg_media_t* size = media ? pwgMediaForPWG(media->c_str()) : nullptr;
    if (!size || size->width <= 0 || size->length <= 0) throw UnknownChoiceError("No paper named '" + name + "'");
    PrinterPaper paper;
    paper.Width = size->width * kPointsPerHundredthMm;
    paper.Height = size->length * kPointsPerHundredthMm;
    paper.Media = *media;
    return paper;
}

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

CupsPrinter::CupsPrinter(const std::string& name) : connection_(std::make_unique<Connection>())
{
    Connection& c = *connection_;
    c.Http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          kServerWaitSeconds * 1000, nullptr);
    // No scheduler to reach means no printer, as a scheduler without queues does.
    if (!c.Http && name.empty()) throw PrintError("No printer is installed");
    if (!c.Http) throw PrintError("Unable to print on " + name + ": the print server cannot be reached");
    httpSetTimeout(c.Http, kServerWaitSeconds, StopWaiting, &c.TimedOut);

    c.Name = name;
    c.Destination = cupsGetNamedDest(c.Http, name.empty() ? nullptr : name.c_str(), nullptr);
    if (c.TimedOut) c.Fail();
    // libcups reports a broken connection as "no such destination" too.
    if (!c.Destination && httpError(c.Http) != 0) {
        throw PrintError("Unable to print on " + (name.empty() ? std::string("the default printer") : name) +
                         ": the connection to the print server broke (" + std::string(std::strerror(httpError(c.Http))) +
                         ")");
    }
    if (!c.Destination && name.empty()) throw PrintError("No printer is installed");
    if (!c.Destination) throw UnknownChoiceError("No printer named '" + name + "'");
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
    return PaperOf(size);
}

PrinterPaper CupsPrinter::Paper(const std::string& name) const
{
    Connection& c = *connection_;
    const std::optional<std::string> media = PwgMediaName(name);
    if (!media) throw UnknownChoiceError("No paper named '" + name + "'");
    cups_size_t size{};
    // libcups matches the size within its tolerance among the sizes that the printer
    // lists, and finds nothing for a size that it does not list.
    const bool found =
        cupsGetDestMediaByName(c.Http, c.Destination, c.Info, media->c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
    if (c.TimedOut) c.Fail();
    if (!found || size.width <= 0 || size.length <= 0)
        throw UnknownChoiceError("The printer " + c.Name + " has no paper '" + name + "'");
    PrinterPaper paper = PaperOf(size);
    // The job asks for the paper by the name that the user meant; the printer's own entry
    // may carry a suffix such as _borderless.
    paper.Media = *media;
    return paper;
}

void CupsPrinter::PrintPdf(const std::string& title, std::string_view pdf, int copies, const std::string& media)
{
    Connection& c = *connection_;
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (copies > 1) optionCount = cupsAddIntegerOption("copies", copies, optionCount, &options);
    if (!media.empty()) optionCount = cupsAddOption("media", media.c_str(), optionCount, &options);
    int job = 0;
    const ipp_status_t created = cupsCreateDestJob(c.Http, c.Destination, c.Info, &job, title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (created != IPP_STATUS_OK || job <= 0) c.Fail();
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
