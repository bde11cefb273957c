// The calendars that a job's holiday set includes by URL: each fetched once for the whole
// job, before its first page, so that every page reads the same kept copy.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// The calendars that the set `setName` of `holidayFile` includes by URL, fetched for the
// period from `start` to `end` on a thread of their own, while the job prepares its
// drawing. The job then waits for them where it fetches them itself.
class FetchesAhead {
public:
    // Nothing when the set includes no calendar by URL or no thread can start.
    static std::unique_ptr<FetchesAhead> Start(const std::string& holidayFile, const std::string& setName,
                                               calc::Date start, calc::Date end);
    FetchesAhead(const FetchesAhead&) = delete;
    FetchesAhead& operator=(const FetchesAhead&) = delete;
    // Cancels what is still being fetched and waits for it.
    ~FetchesAhead();

    // The job's FetchRunner: what was fetched for the same request (its URL, period,
    // folder and netrc), once each; any other request is fetched when it is asked.
    FetchRunner Runner();

private:
    struct Fetched {
        fetch::FetchRequest Request;
        fetch::FetchResult Result;
        bool Done = false;   // by the thread
        bool Given = false;  // to the job
    };
    FetchesAhead() = default;
    void Wait();

    std::atomic<bool> cancel_{false};
    std::vector<Fetched> fetched_;  // written by the thread until it is joined
    std::thread thread_;
};

// The request that FetchLiveCalendars makes for `url`; false when it is no calendar URL.
bool FetchRequestOf(const std::string& url, calc::Date start, calc::Date end, fetch::FetchRequest& request);

// The holiday loader's KeptCopy for these calendars.
std::function<std::string(const std::string& url)> KeptCopyReader(const LiveCalendars& calendars);

}  // namespace app
