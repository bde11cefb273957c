#include "astro/daylight_saving.h"

#include <algorithm>
#include <limits>

#include "astro/julian.h"
#include "calc/limits.h"
#include "holidays/date_expression.h"
#include "platform/text.h"

namespace astro {
namespace {

using platform::IsBlank;

// The rules are checked on a fixed year; a valid phrase names one day in any year.
constexpr int16_t kCheckYear = 1993;
constexpr long double kLatestHour = 24.0L;

std::string gDSTOnRule = kDefaultDSTOnRule;
std::string gDSTOffRule = kDefaultDSTOffRule;

// The switch instants of the year asked about last: a page asks about one or two years,
// once for every phase it computes. Forgotten whenever a rule changes.
struct SwitchInstants {
    bool Known = false;
    int16_t Year = 0;
    Real On;
    Real Off;
};
SwitchInstants gLastSwitches;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "at 0200": the word before the time is dropped unread, then four digits h1 h2 m1 m2 give
// 10 h1 + h2 + m1 / 6 + m2 / 60 hours. The minute digits have no range of their own, so
// "0290" is 3.5 hours. False unless four digits follow the word.
bool RuleTime(std::string_view rest, Real& hours)
{
    std::size_t i = 0;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    while (i < rest.size() && !IsBlank(rest[i])) ++i;
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    const std::string_view time = rest.substr(i);
    if (time.size() < 4 || !std::all_of(time.begin(), time.begin() + 4, IsDigit)) return false;
    const auto digit = [&time](std::size_t n) { return static_cast<long double>(time[n] - '0'); };
    hours = 10.0L * digit(0) + digit(1) + digit(2) / 6.0L + digit(3) / 60.0L;
    return true;
}

bool SetRule(std::string_view text, std::string& rule)
{
    text = platform::Utf8Prefix(text, calc::kMaxTextLength);
    holidays::MonthIteration iteration;
    const holidays::DateExpressionResult result = holidays::EvaluateDateExpression(text, kCheckYear, iteration);
    // A rule must name one day of the year, not one in every month.
    if (!result.Success || result.SyntaxError || iteration.Active) return false;
    Real hours;
    if (!RuleTime(result.Rest, hours) || hours < 0.0L || hours > kLatestHour) return false;
    rule.assign(text);
    gLastSwitches.Known = false;
    return true;
}

// The instant at which a rule switches in `year`, in local standard time. The rules were
// checked on another year; should the phrase not name a day now, the date the evaluator
// left is used as it is, and a time that cannot be read counts as 0:00.
Real SwitchInstant(const std::string& rule, int16_t year)
{
    holidays::MonthIteration iteration;
    const holidays::DateExpressionResult result = holidays::EvaluateDateExpression(rule, year, iteration);
    Real hours = 0.0L;
    if (!RuleTime(result.Rest, hours)) hours = 0.0L;
    return JulianDay(result.Date.Year, result.Date.Month, result.Date.Day + hours / 24.0L);
}

int16_t YearOfInstant(Real julianDay)
{
    const long double year = Round(JulianDayToDate(julianDay).Year);
    return static_cast<int16_t>(std::clamp<long double>(year, std::numeric_limits<int16_t>::min(),
                                                        std::numeric_limits<int16_t>::max()));
}

const SwitchInstants& SwitchesOf(int16_t year)
{
    if (!gLastSwitches.Known || gLastSwitches.Year != year)
        gLastSwitches = {true, year, SwitchInstant(gDSTOnRule, year), SwitchInstant(gDSTOffRule, year)};
    return gLastSwitches;
}

}  // namespace

bool SetDSTOnRule(std::string_view text) { return SetRule(text, gDSTOnRule); }

bool SetDSTOffRule(std::string_view text) { return SetRule(text, gDSTOffRule); }

const std::string& DSTOnRule() { return gDSTOnRule; }

const std::string& DSTOffRule() { return gDSTOffRule; }

bool IsDaylightSaving(Real localStandardTime)
{
    const Real& t = localStandardTime;
    const SwitchInstants& switches = SwitchesOf(YearOfInstant(t));
    const Real on = switches.On;
    const Real off = switches.Off;
    // A season inside the calendar year (north), or one that runs over the new year (south).
    if (off > on) return t > on && t < off;
    return (t > off) != (t < on);
}

bool ClockMayChangeBetween(Real from, Real to)
{
    const int16_t year = YearOfInstant(from);
    if (YearOfInstant(to) != year) return true;
    const SwitchInstants& switches = SwitchesOf(year);
    const auto within = [from, to](Real t) { return t >= from && t <= to; };
    return within(switches.On) || within(switches.Off);
}

}  // namespace astro
