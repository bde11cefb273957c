#include "shell/live_calendars.h"

#include <system_error>

#include "fetch/kept_copy.h"
#include "calendars/calendar_days.h"
#include "holidays/calendar_url.h"
#include "holidays/holiday_file.h"

namespace app {

bool FetchRequestOf(const std::string& url, calc::Date start, calc::Date end, fetch::FetchRequest& request)
{
    std::string reason;
    if (!holidays::ParseCalendarUrl(url, request.Url, reason)) return false;
    request.Start = start;
    request.End = end;
    request.Folder = fetch::KeptCopyFolder();
    request.Netrc = fetch::HomeFolder();
    if (request.Netrc.empty() || request.Netrc.back() != '/') request.Netrc += '/';
    request.Netrc += ".netrc";
    return true;
}

LiveCalendars FetchLiveCalendars(const std::string& holidayFile, const std::string& setName, calc::Date start,
                                 calc::Date end, const FetchRunner& run)
{
    LiveCalendars calendars;
    for (const std::string& url : holidays::IncludedCalendarUrls(holidayFile, setName)) {
        fetch::FetchRequest request;
        if (!FetchRequestOf(url, start, end, request)) continue;
        fetch::FetchResult result = run ? run(request) : fetch::FetchCalendar(request);
        if (result.Outcome == fetch::FetchOutcome::Failed) {
            std::string error = url;
            if (!result.Messages.empty()) {
                error = result.Messages.back();
                result.Messages.pop_back();
            }
            calendars.Messages.insert(calendars.Messages.end(), result.Messages.begin(), result.Messages.end());
            calendars.Error = error;
            return calendars;
        }
        calendars.Messages.insert(calendars.Messages.end(), result.Messages.begin(), result.Messages.end());
        calendars.Copies[url] = result.CopyPath;
    }
    return calendars;
}

std::unique_ptr<FetchesAhead> FetchesAhead::Start(const std::string& holidayFile, const std::string& setName,
                                                  calc::Date start, calc::Date end)
{
    std::unique_ptr<FetchesAhead> ahead(new FetchesAhead());
    for (const std::string& url : holidays::IncludedCalendarUrls(holidayFile, setName)) {
        Fetched fetched;
        if (!FetchRequestOf(url, start, end, fetched.Request)) continue;
        fetched.Request.Cancel = &ahead->cancel_;
        ahead->fetched_.push_back(std::move(fetched));
    }
    if (ahead->fetched_.empty()) return nullptr;
    try {
        ahead->thread_ = std::thread([list = &ahead->fetched_] {
            // In the job's order, up to the first that fails: there the job stops.
            for (Fetched& fetched : *list) {
                fetched.Result = fetch::FetchCalendar(fetched.Request);
                fetched.Done = true;
                if (fetched.Result.Outcome == fetch::FetchOutcome::Failed) break;
            }
        });
    } catch (const std::system_error&) {
        return nullptr;  // the job fetches them itself
    }
    return ahead;
}

FetchesAhead::~FetchesAhead()
{
    cancel_ = true;
    Wait();
}

void FetchesAhead::Wait()
{
    if (thread_.joinable()) thread_.join();
}

FetchRunner FetchesAhead::Runner()
{
    return [this](const fetch::FetchRequest& request) {
        Wait();
        for (Fetched& fetched : fetched_) {
            const fetch::FetchRequest& made = fetched.Request;
            if (fetched.Done && !fetched.Given && made.Url.Url == request.Url.Url && made.Start == request.Start &&
                made.End == request.End && made.Folder == request.Folder && made.Netrc == request.Netrc) {
                fetched.Given = true;
                return fetched.Result;
            }
        }
        return fetch::FetchCalendar(request);
    };
}

LiveCalendars KeptLiveCalendars(const std::string& holidayFile, const std::string& setName, calc::Date start,
                                calc::Date end)
{
    LiveCalendars calendars;
    for (const std::string& url : holidays::IncludedCalendarUrls(holidayFile, setName)) {
        fetch::FetchRequest request;
        if (!FetchRequestOf(url, start, end, request)) continue;
        const std::string path = fetch::UsableKeptCopy(request);
        if (!path.empty()) calendars.Copies[url] = path;
    }
    return calendars;
}

std::function<std::string(const std::string& url)> KeptCopyReader(const LiveCalendars& calendars)
{
    return [copies = calendars.Copies](const std::string& url) {
        const auto found = copies.find(url);
        if (found == copies.end()) throw calendars::CalendarError(url + " was not fetched for this job");
        return found->second;
    };
}

}  // namespace app
