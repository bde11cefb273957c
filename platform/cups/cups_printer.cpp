#include "platform/cups/cups_printer.h"

#include <cctype>
#include <cstring>

#include "platform/cups/cups_connection.h"

namespace platform {
namespace cups_detail {
namespace {

// Called by libcups each kPollSeconds that the server keeps silent: wait on until the
// deadline.
int KeepWaiting(http_t*, void* data)
{
    Connection& c = *static_cast<Connection*>(data);
    if (Clock::now() < c.Deadline) return 1;
    c.TimedOut = true;
    return 0;
}

}  // namespace

Connection::~Connection()
{
    RefusePasswords();
    if (Info) cupsFreeDestInfo(Info);
    if (Destination) cupsFreeDests(1, Destination);
    if (Http) httpClose(Http);
}

bool Connection::Connect(int seconds)
{
    if (Http) httpClose(Http);
    TimedOut = false;
    Deadline = Clock::now() + std::chrono::seconds(seconds);
    Http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, seconds * 1000, nullptr);
    if (!Http) return false;
    httpSetTimeout(Http, kPollSeconds, KeepWaiting, this);
    return true;
}

std::string Connection::Printer() const { return Name.empty() ? std::string("the default printer") : Name; }

std::string Connection::Reason() const
{
    if (TimedOut)
        return "the print server did not answer within " + std::to_string(WaitSeconds) + " s";
    if (PasswordWanted && !Password.empty()) return "the printer did not accept the password";
    // libcups reports a broken connection as "no such destination" or "not found" too.
    if (Http && httpError(Http) != 0)
        return "the connection to the print server broke (" + std::string(std::strerror(httpError(Http))) + ")";
    const char* text = cupsLastErrorString();
    return text && *text ? text : "the print server refused the job";
}

std::string Connection::Failure() const
{
    // A printer that wanted a password and got none: the user cancelled, or nobody could
    // be asked.
    if (PasswordWanted && Password.empty() && !TimedOut)
        return "Printer " + (Name.empty() ? std::string("(the default)") : Name) + " asks for a password";
    return "Unable to print on " + Printer() + ": " + Reason();
}

void Connection::Fail() const { throw PrintError(Failure()); }

}  // namespace cups_detail

namespace {

using cups_detail::Connection;

constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
constexpr std::size_t kWriteChunkBytes = 64 * 1024;
constexpr std::size_t kLongestPaperName = 127;

bool Successful(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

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

// "a4" as the PPD writes it, "A4"; "LEGAL", "Legal".
std::string Capitalized(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

const pwg_media_t* MediaNamed(const std::string& name)
{
    if (name.empty() || name.size() > kLongestPaperName) return nullptr;
    for (const std::string& form : {name, Capitalized(name)}) {
        if (const pwg_media_t* media = pwgMediaForPWG(form.c_str())) return media;
        if (const pwg_media_t* media = pwgMediaForPPD(form.c_str())) return media;
        if (const pwg_media_t* media = pwgMediaForLegacy(form.c_str())) return media;
    }
    return nullptr;
}

// The names of the attributes that the printer says it ignored or changed.
std::string ChangedAttributes(ipp_t* response)
{
    std::string names;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (ippGetGroupTag(a) != IPP_TAG_UNSUPPORTED_GROUP || !ippGetName(a)) continue;
        names += (names.empty() ? "" : ", ") + std::string(ippGetName(a));
    }
    return names;
}

}  // namespace

std::optional<std::string> PwgMediaName(const std::string& paper)
{
    const pwg_media_t* media = MediaNamed(paper);
    if (!media || !media->pwg) return std::nullopt;
    return std::string(media->pwg);
}

PrinterPaper NamedPaper(const std::string& name)
{
    const pwg_media_t* size = MediaNamed(name);
    if (!size || !size->pwg || size->width <= 0 || size->length <= 0)
        throw UnknownChoiceError("No paper named '" + name + "'");
    PrinterPaper paper;
    paper.Width = size->width * kPointsPerHundredthMm;
    paper.Height = size->length * kPointsPerHundredthMm;
    paper.Media = size->pwg;
    return paper;
}

bool PrintServerAnswers(int seconds)
{
    Connection c;
    cups_detail::AnswerPasswords(c);
    if (!c.Connect(seconds)) return true;
    ippDelete(cupsDoRequest(c.Http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return !c.TimedOut && httpError(c.Http) == 0;
}

struct CupsPrinter::Connection : cups_detail::Connection {};

CupsPrinter::CupsPrinter(const std::string& name, int waitSeconds) : connection_(std::make_unique<Connection>())
{
    Connection& c = *connection_;
    cups_detail::AnswerPasswords(c);
    c.WaitSeconds = waitSeconds;
    // No scheduler to reach means no printer, as a scheduler without queues does.
    if (!c.Connect(waitSeconds)) {
        if (name.empty()) throw PrintError("No printer is installed");
        throw PrintError("Unable to print on " + name + ": the print server cannot be reached");
    }
    cups_detail::FindDestination(c, name);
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

namespace {

cups_option_t* JobAttributes(const JobOptions& job, int& count)
{
    cups_option_t* options = nullptr;
    count = 0;
    if (job.Copies > 1) {
        count = cupsAddIntegerOption("copies", job.Copies, count, &options);
        count = cupsAddOption("multiple-document-handling",
                              job.Collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies",
                              count, &options);
    }
    if (!job.Media.empty()) count = cupsAddOption("media", job.Media.c_str(), count, &options);
    // CUPS' own name: the filters turn the pages round.
    if (job.Reverse) count = cupsAddOption("outputorder", "reverse", count, &options);
    if (!job.Sides.empty()) count = cupsAddOption("sides", job.Sides.c_str(), count, &options);
    if (job.NumberUp > 1) count = cupsAddIntegerOption("number-up", job.NumberUp, count, &options);
    for (const auto& [name, value] : job.Extra)
        if (!name.empty()) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    return options;
}

// Cancels `job` after a failure, on a new connection when the old one no longer answers,
// within kCancelWaitSeconds. What the server says to it changes nothing of the failure.
void CancelJob(Connection& c, int job)
{
    const bool broken = c.TimedOut || httpError(c.Http) != 0;
    if (broken) {
        if (!c.Connect(cups_detail::kCancelWaitSeconds)) return;
    } else {
        c.Deadline = cups_detail::Clock::now() + std::chrono::seconds(cups_detail::kCancelWaitSeconds);
    }
    cupsCancelDestJob(c.Http, c.Destination, job);
}

}  // namespace

std::vector<std::string> CupsPrinter::PrintPdf(const std::string& title, std::string_view pdf, const JobOptions& job)
{
    Connection& c = *connection_;
    cups_detail::AnswerPasswords(c);
    std::vector<std::string> notes;

    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    const char* uri = cupsGetOption("printer-uri-supported", c.Destination->num_options, c.Destination->options);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    int count = 0;
    cups_option_t* options = JobAttributes(job, count);
    cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    cupsFreeOptions(count, options);
    ipp_t* response = cupsDoRequest(c.Http, request, c.Resource.c_str());
    ipp_attribute_t* id = response ? ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
    const int jobId = id ? ippGetInteger(id, 0) : 0;
    const bool created = response && Successful(cupsLastError()) && jobId > 0;
    const std::string changed = created ? ChangedAttributes(response) : std::string();
    ippDelete(response);
    if (!created) {
        const std::string failure = c.Failure();
        if (jobId > 0) CancelJob(c, jobId);
        throw PrintError(failure);
    }
    if (!changed.empty()) notes.push_back("Printer " + c.Name + " ignored or changed: " + changed);

    bool sent = cupsStartDestDocument(c.Http, c.Destination, c.Info, jobId, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr,
                                      1) == HTTP_STATUS_CONTINUE;
    for (std::size_t at = 0; sent && at < pdf.size(); at += kWriteChunkBytes) {
        const std::string_view chunk = pdf.substr(at, kWriteChunkBytes);
        sent = cupsWriteRequestData(c.Http, chunk.data(), chunk.size()) == HTTP_STATUS_CONTINUE;
    }
    // The document is finished even after a failed write, for the server's reason; not
    // after a wait that timed out, which would only wait once more. The server's answer
    // itself is read: when none comes, in time or at all, libcups leaves its last status
    // as the job's creation left it.
    bool finished = false;
    if (!c.TimedOut) {
        ipp_t* answer = cupsGetResponse(c.Http, c.Resource.c_str());
        finished = answer && Successful(ippGetStatusCode(answer)) && !c.TimedOut;
        ippDelete(answer);
    }
    if (sent && finished) {
        if (c.Stopped) notes.push_back("Printer " + c.Name + " is stopped: the job waits in its queue");
        return notes;
    }
    const std::string failure = c.Failure();
    CancelJob(c, jobId);
    throw PrintError(failure);
}

}  // namespace platform
