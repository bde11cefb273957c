// The calendars that a job's holiday set includes by URL: each fetched once for the whole
// job, before its first page, so that every page reads the same kept copy.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/dates.h"
#include "fetch/calendar_fetch.h"

namespace app {

// Runs one fetch. The windows run it off their thread; everyone else calls
// fetch::FetchCalendar, which is what an empty runner means.
using FetchRunner = std::function<fetch::FetchResult(const fetch::FetchRequest&)>;

struct LiveCalendars {
    std::map<std::string, std::string> Copies;  // URL (as fetched) -> the file to read
    std::vector<std::string> Messages;          // lines for the user, in order
    std::optional<std::string> Error;           // a calendar with no copy at all: the job stops
};

// Fetches every calendar that the set `setName` of `holidayFile` includes by URL, for
// the period from `start` to `end`, into the kept copies of fetch::KeptCopyFolder().
// Stops at the first that has no copy to read.
LiveCalendars FetchLiveCalendars(const std::string& holidayFile, const std::string& setName, calc::Date start,
                                 calc::Date end, const FetchRunner& run);

// The same calendars from their kept copies alone, without asking any server: for what
// is read again after a job, such as the words of its page. A calendar without a usable
// copy is left out, and the loader says so if it comes to it.
LiveCalendars KeptLiveCalendars(const std::string& holidayFile, const std::string& setName, calc::Date start,
                                calc::Date end);

// libcurl opening ahead of the fetches, when the set `setName` of `holidayFile` includes
// a calendar by URL; nothing when it includes none or no thread can start. Held while the
// job prepares its drawing, before FetchLiveCalendars.
std::unique_ptr<fetch::CurlOpening> OpenFetchingAhead(const std::string& holidayFile, const std::string& setName);

// The request that FetchLiveCalendars makes for `url`; false when it is no calendar URL.
bool FetchRequestOf(const std::string& url, calc::Date start, calc::Date end, fetch::FetchRequest& request);

// The holiday loader's KeptCopy for these calendars.
std::function<std::string(const std::string& url)> KeptCopyReader(const LiveCalendars& calendars);

}  // namespace app
