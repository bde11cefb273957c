#include "fetch/calendar_fetch.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "calc/limits.h"
#include "fetch/calendar_body.h"
#include "fetch/curl_library.h"
#include "fetch/kept_copy.h"
#include "fetch/netrc.h"
#include "fetch/secret_store.h"
#include "platform/io_error.h"
#include "platform/text.h"

namespace fetch {
namespace {

constexpr const char* kXmlContentType = "Content-Type: application/xml; charset=utf-8";
constexpr const char* kUserAgent = "DAVOK/" DAVOK_VERSION " (calendar printer)";
constexpr long kHttpOk = 200;
constexpr long kHttpMultiStatus = 207;
constexpr long kHttpNotModified = 304;
constexpr long kHttpUnauthorized = 401;
constexpr long kHttpMethodNotAllowed = 405;
constexpr long kHttpPreconditionFailed = 412;
constexpr long kHttpNotImplemented = 501;
constexpr uint32_t kLoopbackNetwork = 127;
constexpr std::size_t kMaxTagAnswerBytes = 64 * 1024;
constexpr curl_off_t kMicrosecondsPerSecond = 1000000;
constexpr curl_off_t kMicrosecondsPerMillisecond = 1000;

bool IsLoopback(const std::string& host)
{
    // curl answers "localhost" itself, with the loopback address, and asks no name server.
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == kLoopbackNetwork;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// What one transfer received: the body, and the headers of the last answer of a
// redirect chain.
struct Transfer {
    std::string Body;
    std::size_t Limit = calc::kMaxCalendarFileBytes;
    bool TooLarge = false;
    std::string ETag;
    std::string LastModified;
    const std::atomic<bool>* Cancel = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->Body.size() + bytes > transfer->Limit) {
        transfer->TooLarge = true;
        return 0;
    }
    transfer->Body.append(data, bytes);
    return bytes;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->ETag.clear();
        transfer->LastModified.clear();
        return bytes;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = platform::TrimBlanks(line.substr(colon + 1));
    if (platform::EqualIgnoringCase(name, "ETag")) transfer->ETag = std::string(value);
    if (platform::EqualIgnoringCase(name, "Last-Modified")) transfer->LastModified = std::string(value);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->Cancel && transfer->Cancel->load() ? 1 : 0;
}

// The URL that curl gets: the user name goes separately, so that curl never sends it
// with an empty password of its own accord.
std::string UrlWithoutUser(const holidays::CalendarUrl& url)
{
    if (url.User.empty()) return url.Url;
    const std::size_t start = url.Url.find("://") + 3;
    return url.Url.substr(0, start) + url.Url.substr(start + url.User.size() + 1);
}

struct Login {
    Credentials Found;
    bool Have = false;
    bool PlainHttp = false;  // a password would have gone over plain http, and was kept back
};

Login FindLogin(const FetchRequest& request, std::vector<std::string>& messages, std::string& keyringProblem)
{
    Login login;
    const holidays::CalendarUrl& url = request.Url;
    std::string refusal;
    const NetrcStatus netrc = ReadNetrc(request.Netrc, url.Host, url.User, login.Found, refusal);
    if (netrc == NetrcStatus::Refused) messages.push_back(url.Url + ": " + refusal);
    login.Have = netrc == NetrcStatus::Found;
    if (!login.Have) {
        std::string user = url.User;
        const std::string password = LookupNetworkPassword(url.Host, url.Scheme, user, keyringProblem);
        if (!password.empty()) {
            login.Found = {user, password, "the keyring"};
            login.Have = true;
        }
    }
    if (login.Have && !MaySendPassword(url)) {
        login.Have = false;
        login.PlainHttp = true;
    }
    return login;
}

std::string CurlReason(const CurlLibrary& curl, CURLcode code, const char* detail, const Transfer& transfer)
{
    const std::string more = detail[0] ? std::string(": ") + detail : std::string();
    if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED) return "the calendar is larger than 16 MB";
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return "the host name does not resolve" + more;
    case CURLE_COULDNT_RESOLVE_PROXY: return "the proxy's name does not resolve" + more;
    case CURLE_COULDNT_CONNECT: return "no connection to the server" + more;
    case CURLE_OPERATION_TIMEDOUT:
        return "no answer in time (" + std::to_string(kConnectSeconds) + " s to connect, " +
               std::to_string(kFetchSeconds) + " s in all)" + more;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR: return "the TLS connection failed, the certificate is not trusted" + more;
    case CURLE_TOO_MANY_REDIRECTS: return "more than " + std::to_string(kMaxRedirects) + " redirects" + more;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "a redirect to a scheme other than http or https, or from https to http, is refused" + more;
    case CURLE_ABORTED_BY_CALLBACK: return "cancelled";
    case CURLE_BAD_CONTENT_ENCODING: return "the compressed body is broken" + more;
    default: return curl.EasyStrerror(code) + more;
    }
}

std::string CopyLine(const std::string& reason, const KeptCopy& copy)
{
    return reason + "; using the copy fetched " + AgeText(copy.FetchedSeconds, std::time(nullptr)) + " ago";
}

// The copy that may stand in for this request: a collection's only when it holds the
// whole period.
std::optional<KeptCopy> UsableCopy(const FetchRequest& request)
{
    std::optional<KeptCopy> copy = ReadKeptCopy(request.Folder, request.Url.Url);
    if (!copy || !request.Url.Collection) return copy;
    if (!copy->HasPeriod || calc::DaysBetween(copy->From, request.Start) < 0 ||
        calc::DaysBetween(request.End, copy->To) < 0)
        return std::nullopt;
    return copy;
}

FetchResult Fall(const FetchRequest& request, const std::optional<KeptCopy>& copy, const std::string& reason,
                 std::vector<std::string> messages)
{
    FetchResult result;
    if (copy) {
        result.Outcome = FetchOutcome::CopyUsed;
        result.CopyPath = KeptCopyPath(request.Folder, request.Url.Url);
        messages.push_back(CopyLine(reason, *copy));
    } else {
        messages.push_back(reason);
    }
    result.Messages = std::move(messages);
    return result;
}

// The copy confirmed by the server, as a 304 does.
FetchResult UnchangedCopy(const FetchRequest& request, std::vector<std::string> messages)
{
    try {
        ConfirmKeptCopy(request.Folder, request.Url.Url);
    } catch (const platform::IoError&) {
        // The copy is still the server's; only its age stays older.
    }
    FetchResult result;
    result.Outcome = FetchOutcome::Unchanged;
    result.CopyPath = KeptCopyPath(request.Folder, request.Url.Url);
    result.Messages = std::move(messages);
    return result;
}

struct EasyDeleter {
    const CurlLibrary* Curl;
    void operator()(CURL* handle) const { Curl->EasyCleanup(handle); }
};
// The header lines of one request.
class HeaderList {
public:
    explicit HeaderList(const CurlLibrary& curl) : curl_(curl) {}
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_.SlistFreeAll(list_); }
    void Add(const std::string& header)
    {
        if (curl_slist* longer = curl_.SlistAppend(list_, header.c_str())) list_ = longer;
    }
    curl_slist* List() const { return list_; }

private:
    const CurlLibrary& curl_;
    curl_slist* list_ = nullptr;
};

}  // namespace

std::string UsableKeptCopy(const FetchRequest& request)
{
    return UsableCopy(request) ? KeptCopyPath(request.Folder, request.Url.Url) : std::string();
}

bool MaySendPassword(const holidays::CalendarUrl& url) { return url.Scheme == "https" || IsLoopback(url.Host); }

FetchResult FetchCalendar(const FetchRequest& request)
{
    const holidays::CalendarUrl& url = request.Url;
    std::vector<std::string> messages;
    const std::optional<KeptCopy> copy = UsableCopy(request);

    std::string loadError;
    const CurlLibrary* curl = OpenCurl(loadError);
    if (!curl) return Fall(request, copy, url.Url + ": " + loadError, messages);

    std::string keyringProblem;
    const Login login = FindLogin(request, messages, keyringProblem);

    std::unique_ptr<CURL, EasyDeleter> easy(curl->EasyInit(), EasyDeleter{curl});
    if (!easy) return Fall(request, copy, url.Url + ": libcurl cannot start a transfer", messages);
    CURL* handle = easy.get();
    Transfer transfer;
    transfer.Cancel = request.Cancel;
    char detail[CURL_ERROR_SIZE] = {};
    const std::string target = UrlWithoutUser(url);
    const auto set = [&](CURLoption option, auto value) { curl->EasySetopt(handle, option, value); };
    set(CURLOPT_URL, target.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, url.Scheme == "https" ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    set(CURLOPT_TIMEOUT, kFetchSeconds);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(calc::kMaxCalendarFileBytes));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, kUserAgent);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // As the curl program does: these name the trusted certificates in place of the system's.
    if (const char* file = std::getenv("SSL_CERT_FILE"); file && *file) set(CURLOPT_CAINFO, file);
    if (const char* dir = std::getenv("SSL_CERT_DIR"); dir && *dir) set(CURLOPT_CAPATH, dir);
    set(CURLOPT_ERRORBUFFER, detail);
    set(CURLOPT_WRITEFUNCTION, &WriteBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &ReadHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Progress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
    if (login.Have) {
        set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        set(CURLOPT_USERNAME, login.Found.User.c_str());
        set(CURLOPT_PASSWORD, login.Found.Password.c_str());
    }

    const auto failure = [&](CURLcode code) {
        if (code == CURLE_PARTIAL_FILE)
            return Fall(request, copy, url.Url + " is not an iCalendar file: the body ended early", messages);
        return Fall(request, copy, url.Url + ": " + CurlReason(*curl, code, detail, transfer), messages);
    };

    // A collection whose copy holds the period is asked its tag first: when the server
    // still has the tag that the copy was fetched with, nothing in it has changed and the
    // REPORT is spared. Any other answer leads to the REPORT.
    std::string tag;
    if (url.Collection && copy) {
        HeaderList tagHeaders(*curl);
        tagHeaders.Add("Depth: 0");
        tagHeaders.Add(kXmlContentType);
        set(CURLOPT_HTTPHEADER, tagHeaders.List());
        set(CURLOPT_CUSTOMREQUEST, "PROPFIND");
        set(CURLOPT_POSTFIELDS, kCollectionTagQuery.data());
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(kCollectionTagQuery.size()));
        set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        transfer.Limit = kMaxTagAnswerBytes;
        const CURLcode code = curl->EasyPerform(handle);
        if (code != CURLE_OK && !transfer.TooLarge) return failure(code);
        long status = 0;
        curl->EasyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK && status == kHttpMultiStatus) tag = CollectionTagOf(transfer.Body);
        if (!tag.empty() && tag == copy->Tag) return UnchangedCopy(request, std::move(messages));
        // Both requests together keep to the time of one.
        curl_off_t spent = 0;
        curl->EasyGetinfo(handle, CURLINFO_TOTAL_TIME_T, &spent);
        const curl_off_t left = kFetchSeconds * kMicrosecondsPerSecond - spent;
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<curl_off_t>(left / kMicrosecondsPerMillisecond, 1)));
        transfer = Transfer{};
        transfer.Cancel = request.Cancel;
    }

    HeaderList headers(*curl);
    const auto add = [&](const std::string& header) { headers.Add(header); };
    // A conditional request only for a copy of the same question.
    const bool conditional = copy && (!url.Collection || (calc::DaysBetween(copy->From, request.Start) == 0 &&
                                                          calc::DaysBetween(copy->To, request.End) == 0));
    if (conditional && !copy->ETag.empty()) add("If-None-Match: " + copy->ETag);
    if (conditional && !copy->LastModified.empty()) add("If-Modified-Since: " + copy->LastModified);
    const std::string query = url.Collection ? CalendarQuery(request.Start, request.End) : std::string();
    if (url.Collection) {
        add("Depth: 1");
        add(kXmlContentType);
        set(CURLOPT_CUSTOMREQUEST, "REPORT");
        set(CURLOPT_POSTFIELDS, query.c_str());
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(query.size()));
        set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    } else {
        add("Accept: text/calendar, */*;q=0.5");
    }
    set(CURLOPT_HTTPHEADER, headers.List());

    const CURLcode code = curl->EasyPerform(handle);
    if (code != CURLE_OK) return failure(code);

    long status = 0;
    curl->EasyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    char* contentType = nullptr;
    curl->EasyGetinfo(handle, CURLINFO_CONTENT_TYPE, &contentType);
    const std::string type = contentType ? contentType : "";

    // A REPORT is no GET: a server that keeps to the conditions answers an unchanged
    // collection with 412 in place of 304.
    const bool unchanged = status == kHttpNotModified || (url.Collection && status == kHttpPreconditionFailed);
    if (unchanged && conditional) return UnchangedCopy(request, std::move(messages));
    if (status == kHttpUnauthorized) {
        std::string reason = url.Url + ": ";
        if (login.Have) {
            reason += "the server refused the user name and password from " + login.Found.Source + " (HTTP 401)";
        } else {
            reason += "the server wants a password (HTTP 401); DAVOK looks for it in " + request.Netrc +
                      " (machine " + url.Host + ") and in the keyring (a network password for " + url.Host +
                      ", protocol " + url.Scheme + ")";
            if (login.PlainHttp) reason += "; a password is never sent over plain http";
            if (!keyringProblem.empty()) reason += "; " + keyringProblem;
        }
        return Fall(request, copy, reason, messages);
    }
    const bool answered = url.Collection ? (status == kHttpMultiStatus || status == kHttpOk) : status == kHttpOk;
    if (!answered) {
        std::string reason = url.Url + ": the server answered HTTP " + std::to_string(status);
        // A server that knows no REPORT: most likely a web calendar whose URL ends in "/".
        if (url.Collection && (status == kHttpMethodNotAllowed || status == kHttpNotImplemented))
            reason += "; a URL ending in / is asked as a CalDAV collection";
        return Fall(request, copy, reason, messages);
    }

    std::string body;
    if (url.Collection) {
        std::optional<std::string> calendar = CalendarOfMultistatus(transfer.Body);
        if (!calendar) return Fall(request, copy, url.Url + " is not an iCalendar file (no CalDAV answer)", messages);
        body = std::move(*calendar);
    } else {
        if (!IsCalendarContentType(type))
            return Fall(request, copy, url.Url + " is not an iCalendar file (Content-Type " + type + ")", messages);
        if (!LooksLikeICalendar(transfer.Body)) return Fall(request, copy, url.Url + " is not an iCalendar file", messages);
        body = std::move(transfer.Body);
    }

    KeptCopy kept;
    kept.Url = url.Url;
    kept.ETag = transfer.ETag;
    kept.LastModified = transfer.LastModified;
    kept.Tag = tag;
    if (url.Collection) {
        kept.HasPeriod = true;
        kept.From = request.Start;
        kept.To = request.End;
    }
    try {
        WriteKeptCopy(request.Folder, kept, body);
    } catch (const platform::IoError& error) {
        messages.push_back(url.Url + ": the copy cannot be kept: " + error.what());
        FetchResult failed;
        failed.Messages = std::move(messages);
        return failed;
    }
    FetchResult result;
    result.Outcome = FetchOutcome::Fetched;
    result.CopyPath = KeptCopyPath(request.Folder, url.Url);
    result.Messages = std::move(messages);
    return result;
}

}  // namespace fetch
