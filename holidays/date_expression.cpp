#include "holidays/date_expression.h"

#include <algorithm>
#include <limits>
#include <string>

#include "calc/limits.h"
#include "platform/text.h"

namespace holidays {
namespace {

using platform::IsBlank;

// The word classes. A month or weekday word is one whose first three characters (the
// whole word if shorter) occur in one of these texts; its number is that of the name
// where they first occur ("sept" is 9, "s" is 9 as well, "th" is Thursday). The
// classes apply to every word, keywords included: "month" is a weekday word (Monday)
// and "a" a month word (January), but a keyword is only read as one where the grammar
// looks for it.
constexpr std::string_view kMonthNames = "jan feb mar apr may jun jul aug sep oct nov dec";
constexpr std::string_view kWeekdayNames = "mon tue wed thu fri sat sun";
constexpr std::size_t kNameStride = 4;  // "jan " - three letters and a blank
constexpr std::size_t kClassPrefix = 3;

constexpr std::string_view kEaster = "easter";
constexpr std::string_view kOrthodox = "orthodox";
constexpr std::string_view kLast = "last";
constexpr std::string_view kAfter = "after";
constexpr std::string_view kBefore = "before";
constexpr std::string_view kNearest = "nearest";
constexpr std::string_view kIn = "in";
constexpr std::string_view kEvery = "every";
constexpr std::string_view kMonth = "month";

constexpr int kFriday = 5;
constexpr int kSaturday = 6;
constexpr int kSunday = 7;
constexpr int kDaysPerWeek = 7;
constexpr int kWorkdaysPerWeek = 5;

// AddDays takes a 16-bit count, so longer moves are made in steps.
constexpr int kLargestStep = 30000;

// The unit of a count: "day", "weekday" (any Monday to Friday, a workday here) or one
// named weekday.
struct Unit {
    enum Type { None, Day, Workday, NamedWeekday };
    Type Kind = None;
    int Weekday = 0;  // 1 = Monday ... 7 = Sunday, for NamedWeekday
};

// "days" counts as "day" and "weekdays" as "weekday".
struct UnitWord {
    std::string_view Word;
    Unit::Type Kind;
};
constexpr UnitWord kUnitWords[] = {
    {"day", Unit::Day},
    {"days", Unit::Day},
    {"weekday", Unit::Workday},
    {"weekdays", Unit::Workday},
};

// The state of one call of EvaluateDateExpression, shared by every nesting level.
struct Evaluation {
    std::string_view Text;   // as given, for the rest
    std::string Lowered;     // the text with A to Z lower-cased, for the words
    std::size_t Cursor = 0;  // the front of the unconsumed text
    calc::Date Working;
    bool SyntaxError = false;
    bool LeftMonth = false;
    MonthIteration* Iteration = nullptr;
    MonthIteration BeforeLastMonthStep;
};

// The word that begins at or after `cursor` (blanks and tabs skipped), and where it ends.
std::string_view WordAt(std::string_view text, std::size_t cursor, std::size_t& end)
{
    while (cursor < text.size() && IsBlank(text[cursor])) ++cursor;
    end = cursor;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return text.substr(cursor, end - cursor);
}

std::string_view NextWord(Evaluation& ev) { return WordAt(ev.Lowered, ev.Cursor, ev.Cursor); }

std::string_view PeekWord(const Evaluation& ev)
{
    std::size_t end = 0;
    return WordAt(ev.Lowered, ev.Cursor, end);
}

// The number (1 ...) of the name in `names` that holds the word's first three
// characters, or 0.
int NameNumber(std::string_view word, std::string_view names)
{
    if (word.empty()) return 0;
    const std::size_t p = names.find(word.substr(0, kClassPrefix));
    return p == std::string_view::npos ? 0 : static_cast<int>(p / kNameStride) + 1;
}

int MonthWord(std::string_view word) { return NameNumber(word, kMonthNames); }

Unit UnitOf(std::string_view word)
{
    for (const UnitWord& unit : kUnitWords)
        if (word == unit.Word) return Unit{unit.Kind, 0};
    if (const int weekday = NameNumber(word, kWeekdayNames); weekday != 0) return Unit{Unit::NamedWeekday, weekday};
    return Unit{};
}

// A number word: the word without its trailing non-digits ("25th" is 25) must be an
// optional sign and decimal digits whose value fits in 16 bits. A number that does not
// fit is not a number word, so it is a syntax error wherever a number is expected.
bool NumberWord(std::string_view word, int& value)
{
    while (!word.empty() && (word.back() < '0' || word.back() > '9')) word.remove_suffix(1);
    bool negative = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    if (word.empty()) return false;
    const long limit = negative ? -long{std::numeric_limits<int16_t>::min()} : std::numeric_limits<int16_t>::max();
    long magnitude = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// AddDays for any int count. A count beyond 16 bits is moved in steps; AddDays clamps
// at the ends of the 16-bit calendar, so a move past them stops there.
calc::Date MoveDays(calc::Date date, int count)
{
    while (count != 0) {
        const int step = std::clamp(count, -kLargestStep, kLargestStep);
        date = calc::AddDays(date, static_cast<int16_t>(step));
        count -= step;
    }
    return date;
}

int Weekday(calc::Date date) { return calc::DayOfWeek(date); }

// Division and remainder below truncate toward zero (-6 / 5 is -1, -6 % 5 is -1), as
// C++ does for int.

// The n-th Monday-to-Friday day after d, for n of 1 or more.
calc::Date WalkWorkdaysForward(calc::Date d, int n)
{
    if (Weekday(d) > kFriday) {
        d = MoveDays(d, 8 - Weekday(d));
        --n;
    }
    const int w = Weekday(d);
    const int r = n % kWorkdaysPerWeek;
    d = MoveDays(d, r + w > kFriday ? r + 2 : r);
    return MoveDays(d, (n / kWorkdaysPerWeek) * kDaysPerWeek);
}

// The |n|-th Monday-to-Friday day before d, for n of -1 or less.
calc::Date WalkWorkdaysBackward(calc::Date d, int n)
{
    if (Weekday(d) > kFriday) {
        d = MoveDays(d, -(Weekday(d) - kFriday));
        ++n;
    }
    const int w = Weekday(d);
    const int r = n % kWorkdaysPerWeek;
    d = MoveDays(d, r + w > 0 ? r : r - 2);
    return MoveDays(d, (n / kWorkdaysPerWeek) * kDaysPerWeek);
}

// The c-th `weekday` after b, for c of 1 or more.
calc::Date WalkWeekdayForward(calc::Date b, int c, int weekday)
{
    int k = weekday - Weekday(b);
    if (k < 1) k += kDaysPerWeek;
    return MoveDays(b, (c - 1) * kDaysPerWeek + k);
}

// The |c|-th `weekday` before b, for c of -1 or less.
calc::Date WalkWeekdayBackward(calc::Date b, int c, int weekday)
{
    int k = Weekday(b) - weekday;
    if (k < 1) k += kDaysPerWeek;
    return MoveDays(b, (c + 1) * kDaysPerWeek - k);
}

bool Succeeded(const Evaluation& ev) { return !ev.SyntaxError && !ev.LeftMonth && calc::IsValidDate(ev.Working); }

bool EvaluateTerm(Evaluation& ev, int depth);

// E, a nested phrase after "after", "before" or "nearest". True when it named a date
// and the enclosing phrase may go on.
bool EvaluateNested(Evaluation& ev, int depth)
{
    if (depth + 1 > calc::kMaxExpressionNesting) {
        ev.SyntaxError = true;
        return false;
    }
    return EvaluateTerm(ev, depth + 1);
}

// [N] U "after" E, [N] U "before" E: the count-th unit after (count > 0) or before
// (count <= 0) the date of E.
bool Shift(Evaluation& ev, int count, Unit unit, int depth)
{
    if (!EvaluateNested(ev, depth)) return false;
    const calc::Date base = ev.Working;
    switch (unit.Kind) {
    case Unit::Day:
        ev.Working = MoveDays(base, count);
        break;
    case Unit::Workday:
        ev.Working = count > 0 ? WalkWorkdaysForward(base, count) : WalkWorkdaysBackward(base, count);
        break;
    case Unit::NamedWeekday:
        ev.Working = count > 0 ? WalkWeekdayForward(base, count, unit.Weekday)
                               : WalkWeekdayBackward(base, count, unit.Weekday);
        break;
    case Unit::None:
        break;
    }
    return Succeeded(ev);
}

// U "nearest" E: the date of E moved off the weekend, Saturday to the Friday before and
// Sunday to the Monday after. The unit word's value is not used.
bool Nearest(Evaluation& ev, int depth)
{
    if (!EvaluateNested(ev, depth)) return false;
    const int weekday = Weekday(ev.Working);
    if (weekday == kSaturday)
        ev.Working = MoveDays(ev.Working, -1);
    else if (weekday == kSunday)
        ev.Working = MoveDays(ev.Working, 1);
    return Succeeded(ev);
}

// N U "in" M, "last" U "in" M: the N-th (or last) day, Monday-to-Friday day or named
// weekday of month M in the working year. "N weekday" and "N <weekday>" walk forward
// from the day before the 1st whatever the sign of N. A selection that lands outside
// the month sets LeftMonth; only the month number is compared.
bool SelectInMonth(Evaluation& ev, bool last, int count, Unit unit, int month)
{
    ev.Working.Month = static_cast<int16_t>(month);
    const int16_t year = ev.Working.Year;
    const int16_t lastDay = calc::DaysInMonth(year, ev.Working.Month);
    const calc::Date dayBeforeFirst = MoveDays(calc::Date{year, ev.Working.Month, 1}, -1);
    const calc::Date dayAfterLast = MoveDays(calc::Date{year, ev.Working.Month, lastDay}, 1);
    switch (unit.Kind) {
    case Unit::Day:
        ev.Working.Day = last ? lastDay : static_cast<int16_t>(count);
        break;
    case Unit::Workday:
        ev.Working = last ? WalkWorkdaysBackward(dayAfterLast, -1) : WalkWorkdaysForward(dayBeforeFirst, count);
        if (ev.Working.Month != month) ev.LeftMonth = true;
        break;
    case Unit::NamedWeekday:
        if (last) {
            ev.Working = WalkWeekdayBackward(dayAfterLast, -1, unit.Weekday);
        } else {
            ev.Working = WalkWeekdayForward(dayBeforeFirst, count, unit.Weekday);
            if (ev.Working.Month != month) ev.LeftMonth = true;
        }
        break;
    case Unit::None:
        break;
    }
    return Succeeded(ev);
}

// "every" "month": the month of this step of the caller's iteration, or 0 when this call
// has only started the iteration. The whole evaluation then ends, at every nesting
// level, as a nested phrase without a date ends the phrases around it.
int StepMonth(Evaluation& ev)
{
    MonthIteration& iteration = *ev.Iteration;
    if (!iteration.Active) {
        iteration.Active = true;
        iteration.NextMonth = 1;
        return 0;
    }
    // Only a caller that sets Active itself can hand in a month outside 1 ... 12; such a
    // month is read as the nearest one, so that the iteration still ends.
    const int month = std::clamp<int>(iteration.NextMonth, 1, 12);
    ev.BeforeLastMonthStep = iteration;
    iteration.NextMonth = static_cast<int16_t>(month + 1);
    if (iteration.NextMonth == 13) iteration.Active = false;
    return month;
}

// N U "in" M, "last" U "in" M, and the same with "in" "every" "month"; the "in" has been
// read.
bool InMonth(Evaluation& ev, bool last, int count, Unit unit)
{
    const std::string_view m = NextWord(ev);
    int month = 0;
    if (m == kEvery) {
        if (NextWord(ev) != kMonth) {
            ev.SyntaxError = true;
            return false;
        }
        month = StepMonth(ev);
        if (month == 0) return false;
    } else {
        month = MonthWord(m);
        if (month == 0) {
            ev.SyntaxError = true;
            return false;
        }
    }
    return SelectInMonth(ev, last, count, unit, month);
}

// U "after" E, U "before" E, U "nearest" E: a phrase that begins with a unit word.
bool LeadingUnit(Evaluation& ev, Unit unit, int depth)
{
    const std::string_view r = NextWord(ev);
    if (r == kAfter) return Shift(ev, 1, unit, depth);
    if (r == kBefore) return Shift(ev, -1, unit, depth);
    if (r == kNearest) return Nearest(ev, depth);
    ev.SyntaxError = true;
    return false;
}

// N U "after" E, N U "before" E, N U "in" M, "last" U "in" M: the unit word is second.
bool CountedUnit(Evaluation& ev, std::string_view w1, Unit unit, int depth)
{
    const bool last = w1 == kLast;
    int count = 0;
    if (!last && !NumberWord(w1, count)) {
        ev.SyntaxError = true;
        return false;
    }
    NextWord(ev);  // the unit word
    const std::string_view r = NextWord(ev);
    if (r == kIn) return InMonth(ev, last, count, unit);
    if ((r == kAfter || r == kBefore) && !last) return Shift(ev, r == kAfter ? count : -count, unit, depth);
    ev.SyntaxError = true;
    return false;
}

// One phrase from the front of the text: "easter", M N, or a phrase with a unit word in
// the first or second place.
bool EvaluateTerm(Evaluation& ev, int depth)
{
    const std::string_view w1 = NextWord(ev);
    if (w1.empty()) {
        ev.SyntaxError = true;
        return false;
    }
    // "easter"
    if (w1 == kEaster) {
        const calc::Date easter = calc::EasterDate(ev.Working.Year);
        ev.Working.Month = easter.Month;
        ev.Working.Day = easter.Day;
        return Succeeded(ev);
    }
    // "orthodox" "easter". No phrase of the older grammar begins with "orthodox", as it
    // is neither a month, a unit, "last" nor a number, so every text that it read still
    // reads the same. Outside the years of OrthodoxEasterDate the phrase names no date.
    if (w1 == kOrthodox) {
        if (NextWord(ev) != kEaster) {
            ev.SyntaxError = true;
            return false;
        }
        const calc::Date easter = calc::OrthodoxEasterDate(ev.Working.Year);
        ev.Working.Month = easter.Month;
        ev.Working.Day = easter.Day;
        return Succeeded(ev);
    }
    // M N
    if (const int month = MonthWord(w1); month != 0) {
        ev.Working.Month = static_cast<int16_t>(month);
        int day = 0;
        if (!NumberWord(NextWord(ev), day)) {
            ev.SyntaxError = true;
            return false;
        }
        ev.Working.Day = static_cast<int16_t>(day);
        return Succeeded(ev);
    }
    if (const Unit unit = UnitOf(w1); unit.Kind != Unit::None) return LeadingUnit(ev, unit, depth);
    if (const Unit unit = UnitOf(PeekWord(ev)); unit.Kind != Unit::None) return CountedUnit(ev, w1, unit, depth);
    ev.SyntaxError = true;
    return false;
}

// One evaluation of the whole phrase from the start of the text, for the working year.
void Evaluate(Evaluation& ev)
{
    ev.Cursor = 0;
    ev.SyntaxError = false;
    ev.LeftMonth = false;
    EvaluateTerm(ev, 0);
}

std::string RestOf(const Evaluation& ev)
{
    std::size_t start = ev.Cursor;
    while (start < ev.Text.size() && IsBlank(ev.Text[start])) ++start;
    return std::string(ev.Text.substr(start));
}

}  // namespace

DateExpressionResult EvaluateDateExpression(std::string_view text, int16_t year, MonthIteration& iteration)
{
    Evaluation ev;
    ev.Text = text;
    ev.Lowered.reserve(text.size());
    for (const char c : text) ev.Lowered.push_back(static_cast<char>(platform::FoldAsciiCase(c)));
    ev.Working = calc::Date{year, 0, 0};
    ev.Iteration = &iteration;
    ev.BeforeLastMonthStep = iteration;

    // The first call for an "every month" phrase only starts the iteration, so it is
    // evaluated a second time at once and gives January.
    if (!iteration.Active) Evaluate(ev);
    if (iteration.Active) Evaluate(ev);

    // A date in a neighbouring year is evaluated once more for the year on the other
    // side, the same month of an iteration again, and that outcome stands.
    if (Succeeded(ev) && ev.Working.Year != year) {
        const int retryYear = ev.Working.Year < year ? int{year} + 1 : int{year} - 1;
        if (retryYear >= std::numeric_limits<int16_t>::min() && retryYear <= std::numeric_limits<int16_t>::max()) {
            iteration = ev.BeforeLastMonthStep;
            ev.Working.Year = static_cast<int16_t>(retryYear);
            Evaluate(ev);
        }
    }

    DateExpressionResult result;
    result.Success = Succeeded(ev);
    result.Date = ev.Working;
    result.Rest = RestOf(ev);
    result.SyntaxError = ev.SyntaxError;
    return result;
}

}  // namespace holidays
