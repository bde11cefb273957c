// Fetching a calendar of an include line from its server through libcurl, bounded in
// time and size, with the credentials of ~/.netrc or the keyring, into its kept copy
// (kept_copy.h). A collection (a URL ending in "/") is asked with one CalDAV
// calendar-query REPORT for the job's period; any other URL with a GET. Both are
// conditional when a copy is kept.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "calc/dates.h"
#include "holidays/calendar_url.h"

namespace fetch {

inline constexpr long kConnectSeconds = 10;
inline constexpr long kFetchSeconds = 30;
inline constexpr long kMaxRedirects = 5;

struct FetchRequest {
    holidays::CalendarUrl Url;
    calc::Date Start;  // the job's period, which a collection is asked for
    calc::Date End;
    std::string Folder;  // of the kept copies
    std::string Netrc;   // the netrc file to read
    // Set from another thread to give up; the kept copy is used then, as when the server
    // cannot be reached.
    const std::atomic<bool>* Cancel = nullptr;
};

enum class FetchOutcome {
    Fetched,    // a new copy was written
    Unchanged,  // the server confirmed the copy (304)
    CopyUsed,   // the server could not give it; the older copy stands in
    Failed,     // no calendar: Message says why
};

struct FetchResult {
    FetchOutcome Outcome = FetchOutcome::Failed;
    std::string CopyPath;  // the file to read, unless Failed
    // Lines for the user: a refused netrc, a copy used in place of the server's answer
    // with its age. When Failed, the last one names the URL and the reason.
    std::vector<std::string> Messages;
};

FetchResult FetchCalendar(const FetchRequest& request);

// The kept copy that may stand in for `request` without asking the server: a
// collection's only when it holds the whole period. Empty when there is none.
std::string UsableKeptCopy(const FetchRequest& request);

// Whether a password may go to `url`: over https, or over http to the loopback address
// (127.0.0.0/8, ::1, localhost) only.
bool MaySendPassword(const holidays::CalendarUrl& url);

}  // namespace fetch
