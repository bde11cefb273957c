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

std::unique_ptr<fetch::CurlOpening> OpenFetchingAhead(const std::string& holidayFile, const std::string& setName)
{
    for (const std::string& url : holidays::IncludedCalendarUrls(holidayFile, setName)) {
        holidays::CalendarUrl parsed;
        std::string reason;
        if (!holidays::ParseCalendarUrl(url, parsed, reason)) continue;
        try {
            return std::make_unique<fetch::CurlOpening>();
        } catch (const std::system_error&) {
            return nullptr;  // the fetch opens it itself
        }
    }
    return nullptr;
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
