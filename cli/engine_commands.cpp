#include "cli/engine_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/command_help.h"
#include "cli/command_line.h"
#include "cli/job_request.h"
#include "cli/program_path.h"
#include "shell/live_calendars.h"
#include "shell/print_job.h"
#include "shell/settings.h"
#include "astro/daylight_saving.h"
#include "astro/moon_period.h"
#include "calc/user_error.h"
#include "holidays/calendar_export.h"
#include "holidays/date_expression.h"
#include "holidays/holiday_file.h"
#include "holidays/holiday_listing.h"
#include "platform/io_error.h"

namespace app {
namespace {

const char* KindName(astro::MoonPhaseKind kind)
{
    switch (kind) {
    case astro::NewMoon: return "new moon";
    case astro::FirstQuarter: return "first quarter";
    case astro::FullMoon: return "full moon";
    case astro::LastQuarter: return "last quarter";
    }
    return "new moon";
}

// The holiday table merges days by month and day, so a period may not hold one twice.
void CheckPeriod(calc::Date from, calc::Date to)
{
    if (calc::DaysBetween(from, to) < 0) throw UsageError{"--to lies before --from"};
    calc::Date yearLater{static_cast<int16_t>(from.Year + 1), from.Month, from.Day};
    if (!calc::IsValidDate(yearLater)) yearLater = {yearLater.Year, 3, 1};
    if (calc::DaysBetween(from, to) >= calc::DaysBetween(from, yearLater))
        throw UsageError{"the period from --from to --to must be shorter than a year"};
}

// The time of DTSTAMP: SOURCE_DATE_EPOCH when it is set (for files that must come out
// the same every time), else now.
int64_t StampSeconds()
{
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0') return seconds;
    }
    return static_cast<int64_t>(std::time(nullptr));
}

void PrintTable(const holidays::HolidayTable& table)
{
    for (const std::string& line : holidays::HolidayListing(table)) std::cout << line << '\n';
}

// The local time of the pages: the time zone, daylight-saving use and rules of the
// settings file, each overridden by its option; the two rules become the active ones.
struct LocalTime {
    int16_t TimeZone = 0;
    bool UseDST = false;
    const char* RuleError = nullptr;  // the message of a rule that failed its check
};

LocalTime LocalTimeOf(const ParsedArguments& parsed)
{
    const Settings settings = SettingsOf(parsed);
    LocalTime time;
    time.TimeZone = parsed.IsSet("tz") ? ParseNumber("--tz", parsed.Value("tz"), kMinTimeZone, kMaxTimeZone)
                                       : settings.Options.TimeZone;
    time.UseDST = settings.Options.UseDST;
    if (parsed.IsSet("use-dst")) time.UseDST = ParseNumber("--use-dst", parsed.Value("use-dst"), 0, 1) != 0;
    if (parsed.IsSet("no-dst")) time.UseDST = false;
    if (!astro::SetDSTOnRule(parsed.IsSet("dst-on") ? parsed.Value("dst-on") : settings.DSTOn))
        time.RuleError = kDSTOnErrorMessage;
    else if (!astro::SetDSTOffRule(parsed.IsSet("dst-off") ? parsed.Value("dst-off") : settings.DSTOff))
        time.RuleError = kDSTOffErrorMessage;
    return time;
}

const std::vector<OptionSpec> kHolidaysOptions = {
    {"file", true},   {"set", true},      {"from", true}, {"to", true},     {"year", true},
    {"paint-saturdays", false}, {"no-paint-sundays", false}, {"format", true}, {"dir", true},
    {"tz", true},     {"no-dst", false},  {"dst-on", true}, {"dst-off", true},
};

const std::vector<OptionSpec> kMoonsOptions = {
    {"from", true},      {"to", true},      {"dir", true},      {"tz", true},
    {"use-dst", true},   {"no-dst", false}, {"dst-on", true},   {"dst-off", true},
};

}  // namespace

// davok eval YEAR PHRASE: one line per call of the evaluator, as the holiday loader calls it.
int RunEvalCommand(const std::vector<std::string>& arguments)
{
    return RunGuarded([&] {
        if (ShowHelpIfAsked("eval", {}, arguments)) return int{ExitOk};
        const ParsedArguments parsed = ParseOrThrow({}, arguments);
        const std::vector<std::string>& positional = parsed.Positionals;
        if (positional.size() != 2) throw UsageError{"eval takes a YEAR and a PHRASE"};
        const int16_t year = ParseNumber("YEAR", positional[0], 1, 9999);
        const std::string& phrase = positional[1];

        holidays::MonthIteration iteration;
        do {
            const auto result = holidays::EvaluateDateExpression(phrase, year, iteration);
            if (result.SyntaxError) {
                std::cout << "syntax error\n";
                return int{ExitFailure};
            }
            if (result.Success)
                std::cout << FormatDate(result.Date) << " rest=\"" << result.Rest << "\"\n";
            else
                std::cout << "no date\n";
        } while (iteration.Active);
        return int{ExitOk};
    });
}

// davok holidays: the marked days of a set in a period, sorted by date, as lines or as an
// iCalendar file. The times of included calendars are in the local time of the settings
// file, or of --tz and the daylight-saving options; skipped events go to standard error.
int RunHolidaysCommand(const std::vector<std::string>& arguments)
{
    return RunGuarded([&] {
        if (ShowHelpIfAsked("holidays", kHolidaysOptions, arguments)) return int{ExitOk};
        const ParsedArguments parsed = ParseOrThrow(kHolidaysOptions, arguments);
        RejectPositionals(parsed);

        holidays::HolidayRequest request;
        request.FilePath = RequiredValue(parsed, "file");
        request.SetName = RequiredValue(parsed, "set");
        request.Start = ParseDate("--from", RequiredValue(parsed, "from"));
        request.End = ParseDate("--to", RequiredValue(parsed, "to"));
        CheckPeriod(request.Start, request.End);
        request.JobYear = parsed.IsSet("year") ? ParseNumber("--year", parsed.Value("year"), 1, 9999) : request.Start.Year;
        request.PaintSaturdays = parsed.IsSet("paint-saturdays");
        request.PaintSundays = !parsed.IsSet("no-paint-sundays");
        const std::string format = parsed.IsSet("format") ? parsed.Value("format") : "text";
        if (format != "text" && format != "ics") throw UsageError{"--format: '" + format + "' is not text or ics"};

        const LocalTime time = LocalTimeOf(parsed);
        if (time.RuleError) return ReportFailure(time.RuleError);
        request.Clock = PageClock(time.TimeZone, time.UseDST);

        // The page keeps silent about a file or set that it cannot find; a check of the
        // file must not.
        try {
            std::vector<std::string> lines;
            if (!holidays::ReadHolidaySection(request.FilePath, request.SetName, lines))
                return ReportFailure("No holiday set [" + request.SetName + "] in " + request.FilePath);
        } catch (const platform::IoError&) {
            return ReportFailure("Unable to read the holiday file " + request.FilePath);
        }

        const LiveCalendars calendars =
            FetchLiveCalendars(request.FilePath, request.SetName, request.Start, request.End, nullptr);
        for (const std::string& line : calendars.Messages) std::cerr << "davok: " << line << '\n';
        if (calendars.Error) return ReportFailure(*calendars.Error);
        request.KeptCopy = KeptCopyReader(calendars);

        holidays::HolidayTable table;
        try {
            for (const std::string& skipped : holidays::LoadHolidays(request, table))
                std::cerr << "davok: " << skipped << '\n';
        } catch (const calc::EUserError& e) {
            return ReportFailure(e.what());
        }

        if (format == "ics")
            std::cout << holidays::HolidaysAsICalendar(table, request.SetName, StampSeconds());
        else
            PrintTable(table);
        return int{ExitOk};
    });
}

// davok moons: the moon phases of a period in local time, sorted by date and time. The
// local time is that of the pages: the time zone, daylight-saving use and rules of the
// settings file as render reads it, each overridden by its option.
int RunMoonsCommand(const std::vector<std::string>& arguments)
{
    return RunGuarded([&] {
        if (ShowHelpIfAsked("moons", kMoonsOptions, arguments)) return int{ExitOk};
        const ParsedArguments parsed = ParseOrThrow(kMoonsOptions, arguments);
        RejectPositionals(parsed);

        const calc::Date from = ParseDate("--from", RequiredValue(parsed, "from"));
        const calc::Date to = ParseDate("--to", RequiredValue(parsed, "to"));
        if (calc::DaysBetween(from, to) < 0) throw UsageError{"--to lies before --from"};
        const LocalTime time = LocalTimeOf(parsed);
        if (time.RuleError) return ReportFailure(time.RuleError);

        astro::MoonPhaseTable table;
        astro::ComputeMoonPhases(from, to, time.TimeZone, time.UseDST, table);

        std::vector<const astro::MoonPhaseEntry*> phases;
        for (const auto& phase : table) phases.push_back(&phase);
        std::stable_sort(phases.begin(), phases.end(), [](const auto* a, const auto* b) {
            return std::tie(a->Year, a->Month, a->Day, a->Hour, a->Minute) <
                   std::tie(b->Year, b->Month, b->Day, b->Hour, b->Minute);
        });
        for (const auto* phase : phases) {
            char time[16];
            std::snprintf(time, sizeof time, "%02d:%02d", phase->Hour, phase->Minute);
            std::cout << FormatDate({phase->Year, phase->Month, phase->Day}) << ' ' << time << ' '
                      << KindName(phase->Kind) << '\n';
        }
        return int{ExitOk};
    });
}

}  // namespace app
