#include "cli/engine_commands.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/command_line.h"
#include "shell/print_job.h"
#include "astro/daylight_saving.h"
#include "astro/moon_period.h"
#include "calc/user_error.h"
#include "holidays/date_expression.h"
#include "holidays/holiday_file.h"

namespace app {
namespace {

const char* KindName(holidays::HolidayKind kind)
{
    switch (kind) {
    case holidays::KindHoliday: return "holiday";
    case holidays::KindSaturday: return "saturday";
    case holidays::KindText: return "text";
    }
    return "text";
}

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
    if (calc::DaysBetween(from, to) < 0) throw UsageError{QStringLiteral("--to lies before --from")};
    calc::Date yearLater{static_cast<int16_t>(from.Year + 1), from.Month, from.Day};
    if (!calc::IsValidDate(yearLater)) yearLater = {yearLater.Year, 3, 1};
    if (calc::DaysBetween(from, to) >= calc::DaysBetween(from, yearLater))
        throw UsageError{QStringLiteral("the period from --from to --to must be shorter than a year")};
}

}  // namespace

// davok eval YEAR PHRASE: one line per call of the evaluator, as the holiday loader calls it.
int RunEvalCommand(const QStringList& arguments)
{
    return RunGuarded([&] {
        QCommandLineParser parser;
        parser.addPositionalArgument(QStringLiteral("YEAR"), QString());
        parser.addPositionalArgument(QStringLiteral("PHRASE"), QString());
        ParseOrThrow(parser, "eval", arguments);
        const QStringList positional = parser.positionalArguments();
        if (positional.size() != 2) throw UsageError{QStringLiteral("eval takes a YEAR and a PHRASE")};
        const int16_t year = ParseNumber(QStringLiteral("YEAR"), positional[0], 1, 9999);
        const std::string phrase = positional[1].toStdString();

        holidays::MonthIteration iteration;
        do {
            const auto result = holidays::EvaluateDateExpression(phrase, year, iteration);
            if (result.SyntaxError) {
                std::cout << "syntax error\n";
                return int{ExitFailure};
            }
            if (result.Success)
                std::cout << FormatDate(result.Date).toStdString() << " rest=\"" << result.Rest << "\"\n";
            else
                std::cout << "no date\n";
        } while (iteration.Active);
        return int{ExitOk};
    });
}

// davok holidays: the marked days of a set in a period, sorted by date.
int RunHolidaysCommand(const QStringList& arguments)
{
    return RunGuarded([&] {
        QCommandLineParser parser;
        parser.addOptions({
            {QStringLiteral("file"), QString(), QStringLiteral("PATH")},
            {QStringLiteral("set"), QString(), QStringLiteral("NAME")},
            {QStringLiteral("from"), QString(), QStringLiteral("YYYY-MM-DD")},
            {QStringLiteral("to"), QString(), QStringLiteral("YYYY-MM-DD")},
            {QStringLiteral("year"), QString(), QStringLiteral("YYYY")},
            {QStringLiteral("paint-saturdays"), QString()},
            {QStringLiteral("no-paint-sundays"), QString()},
        });
        ParseOrThrow(parser, "holidays", arguments);
        RejectPositionals(parser);

        holidays::HolidayRequest request;
        request.FilePath = RequiredValue(parser, QStringLiteral("file")).toStdString();
        request.SetName = RequiredValue(parser, QStringLiteral("set")).toStdString();
        request.Start = ParseDate(QStringLiteral("--from"), RequiredValue(parser, QStringLiteral("from")));
        request.End = ParseDate(QStringLiteral("--to"), RequiredValue(parser, QStringLiteral("to")));
        CheckPeriod(request.Start, request.End);
        request.JobYear = parser.isSet(QStringLiteral("year"))
                              ? ParseNumber(QStringLiteral("--year"), parser.value(QStringLiteral("year")), 1, 9999)
                              : request.Start.Year;
        request.PaintSaturdays = parser.isSet(QStringLiteral("paint-saturdays"));
        request.PaintSundays = !parser.isSet(QStringLiteral("no-paint-sundays"));

        holidays::HolidayTable table;
        try {
            holidays::LoadHolidays(request, table);
        } catch (const calc::EUserError& e) {
            return ReportFailure(e.what());
        }

        std::vector<const holidays::HolidayEntry*> entries;
        for (const auto& entry : table) entries.push_back(&entry);
        std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
            return std::tie(a->Year, a->Month, a->Day) < std::tie(b->Year, b->Month, b->Day);
        });
        for (const auto* entry : entries) {
            std::cout << FormatDate({entry->Year, entry->Month, entry->Day}).toStdString() << ' '
                      << KindName(entry->Kind);
            for (int i = 0; i < entry->TextCount; ++i) std::cout << (i == 0 ? " " : " / ") << entry->Texts[i];
            std::cout << '\n';
        }
        return int{ExitOk};
    });
}

// davok moons: the moon phases of a period in local time, sorted by date and time.
int RunMoonsCommand(const QStringList& arguments)
{
    return RunGuarded([&] {
        QCommandLineParser parser;
        parser.addOptions({
            {QStringLiteral("from"), QString(), QStringLiteral("YYYY-MM-DD")},
            {QStringLiteral("to"), QString(), QStringLiteral("YYYY-MM-DD")},
            {QStringLiteral("tz"), QString(), QStringLiteral("N")},
            {QStringLiteral("no-dst"), QString()},
            {QStringLiteral("dst-on"), QString(), QStringLiteral("RULE")},
            {QStringLiteral("dst-off"), QString(), QStringLiteral("RULE")},
        });
        ParseOrThrow(parser, "moons", arguments);
        RejectPositionals(parser);

        const calc::Date from = ParseDate(QStringLiteral("--from"), RequiredValue(parser, QStringLiteral("from")));
        const calc::Date to = ParseDate(QStringLiteral("--to"), RequiredValue(parser, QStringLiteral("to")));
        if (calc::DaysBetween(from, to) < 0) throw UsageError{QStringLiteral("--to lies before --from")};
        const int16_t timeZone = parser.isSet(QStringLiteral("tz"))
                                     ? ParseNumber(QStringLiteral("--tz"), parser.value(QStringLiteral("tz")), kMinTimeZone, kMaxTimeZone)
                                     : int16_t{1};
        const bool useDST = !parser.isSet(QStringLiteral("no-dst"));

        const std::string onRule =
            parser.isSet(QStringLiteral("dst-on")) ? parser.value(QStringLiteral("dst-on")).toStdString() : astro::DSTOnRule();
        const std::string offRule = parser.isSet(QStringLiteral("dst-off"))
                                        ? parser.value(QStringLiteral("dst-off")).toStdString()
                                        : astro::DSTOffRule();
        if (!astro::SetDSTOnRule(onRule)) return ReportFailure(kDSTOnErrorMessage);
        if (!astro::SetDSTOffRule(offRule)) return ReportFailure(kDSTOffErrorMessage);

        astro::MoonPhaseTable table;
        astro::ComputeMoonPhases(from, to, timeZone, useDST, table);

        std::vector<const astro::MoonPhaseEntry*> phases;
        for (const auto& phase : table) phases.push_back(&phase);
        std::stable_sort(phases.begin(), phases.end(), [](const auto* a, const auto* b) {
            return std::tie(a->Year, a->Month, a->Day, a->Hour, a->Minute) <
                   std::tie(b->Year, b->Month, b->Day, b->Hour, b->Minute);
        });
        for (const auto* phase : phases) {
            char time[16];
            std::snprintf(time, sizeof time, "%02d:%02d", phase->Hour, phase->Minute);
            std::cout << FormatDate({phase->Year, phase->Month, phase->Day}).toStdString() << ' ' << time << ' '
                      << KindName(phase->Kind) << '\n';
        }
        return int{ExitOk};
    });
}

}  // namespace app
