#include "cli/calendars_command.h"

#include <ctime>
#include <iostream>

#include "cli/command_help.h"
#include "cli/command_line.h"
#include "cli/job_request.h"
#include "fetch/calendar_fetch.h"
#include "fetch/kept_copy.h"
#include "holidays/holiday_file.h"
#include "shell/live_calendars.h"

namespace app {
namespace {

const std::vector<OptionSpec> kCalendarsOptions = {
    {"dir", true}, {"holidays", true}, {"refresh", false}, {"from", true}, {"to", true}};

// Today's date in local time.
calc::Date Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<int16_t>(local.tm_year + 1900), static_cast<int16_t>(local.tm_mon + 1),
            static_cast<int16_t>(local.tm_mday)};
}

const char* OutcomeText(fetch::FetchOutcome outcome)
{
    switch (outcome) {
    case fetch::FetchOutcome::Fetched: return "fetched";
    case fetch::FetchOutcome::Unchanged: return "unchanged";
    case fetch::FetchOutcome::CopyUsed: return "not fetched, the copy stays";
    case fetch::FetchOutcome::Failed: return "not fetched";
    }
    return "not fetched";
}

}  // namespace

// One line per URL: the URL, a tab, and the age of its kept copy or "no copy kept"; with
// --refresh, what the fetch gave. A collection is asked for --from to --to, by default
// the current year.
int RunCalendarsCommand(const std::vector<std::string>& arguments)
{
    return RunGuarded([&] {
        if (ShowHelpIfAsked("calendars", kCalendarsOptions, arguments)) return int{ExitOk};
        const ParsedArguments parsed = ParseOrThrow(kCalendarsOptions, arguments);
        RejectPositionals(parsed);
        const calc::Date today = Today();
        const calc::Date from = parsed.IsSet("from") ? ParseDate("--from", parsed.Value("from"))
                                                      : calc::Date{today.Year, 1, 1};
        const calc::Date to = parsed.IsSet("to") ? ParseDate("--to", parsed.Value("to"))
                                                  : calc::Date{today.Year, 12, 31};
        if (calc::DaysBetween(from, to) < 0) throw UsageError{"--to lies before --from"};
        const bool refresh = parsed.IsSet("refresh");

        const HolidaySetChoice choice = JobHolidaySetOf(parsed);
        const std::string folder = fetch::KeptCopyFolder();
        int failures = 0;
        const std::vector<std::string> urls = holidays::IncludedCalendarUrls(choice.FilePath, choice.SetName);
        if (urls.empty())
            std::cerr << "davok: the holiday set [" << choice.SetName << "] of " << choice.FilePath
                      << " includes no calendar by URL\n";
        for (const std::string& url : urls) {
            std::string state;
            if (refresh) {
                fetch::FetchRequest request;
                if (!FetchRequestOf(url, from, to, request)) continue;
                const fetch::FetchResult result = fetch::FetchCalendar(request);
                for (const std::string& line : result.Messages) std::cerr << "davok: " << line << '\n';
                if (result.Outcome == fetch::FetchOutcome::Failed || result.Outcome == fetch::FetchOutcome::CopyUsed)
                    ++failures;
                state = std::string(OutcomeText(result.Outcome)) + "; ";
            }
            const auto copy = fetch::ReadKeptCopy(folder, url);
            state += copy ? "copy fetched " + fetch::AgeText(copy->FetchedSeconds, std::time(nullptr)) + " ago"
                          : std::string("no copy kept");
            if (copy && copy->HasPeriod) state += ", for " + FormatDate(copy->From) + " to " + FormatDate(copy->To);
            std::cout << url << '\t' << state << '\n';
        }
        return failures == 0 ? int{ExitOk} : int{ExitFailure};
    });
}

}  // namespace app
