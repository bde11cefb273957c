#include "holidays/entry_years.h"

#include <algorithm>

#include "holidays/date_expression.h"
#include "platform/text.h"

namespace holidays {
namespace {

constexpr std::string_view kFrom = "from";
constexpr std::string_view kUntil = "until";
constexpr std::string_view kIn = "in";
constexpr std::string_view kThrough = "through";
constexpr std::string_view kSubstitute = "substitute";
constexpr std::string_view kMoved = "moved";
constexpr std::string_view kNext = "next";
constexpr std::string_view kNearest = "nearest";
constexpr std::string_view kTo = "to";
constexpr std::string_view kWorkdayWords[] = {"workday", "weekday"};
constexpr std::string_view kWeekdayNames[] = {"monday", "tuesday", "wednesday", "thursday",
                                              "friday", "saturday", "sunday"};
constexpr std::size_t kShortWeekday = 3;
constexpr int kFriday = 5;
constexpr int kSaturday = 6;
constexpr int kSunday = 7;
constexpr int kMonday = 1;
constexpr int kDaysPerWeek = 7;
// The phrase after "through" is measured in a leap year, so that "feb 29" is a phrase.
constexpr int16_t kMeasuringYear = 2000;

// The word that begins at or after `cursor` (blanks and tabs skipped); `cursor` moves
// past it.
std::string_view NextWord(std::string_view text, std::size_t& cursor)
{
    while (cursor < text.size() && platform::IsBlank(text[cursor])) ++cursor;
    const std::size_t start = cursor;
    while (cursor < text.size() && !platform::IsBlank(text[cursor])) ++cursor;
    return text.substr(start, cursor - start);
}

// A year: decimal digits only, at most the calendar's last year 32767. Signs, ordinal
// endings ("2021st") and larger numbers are no year, so they end the limits.
bool YearWord(std::string_view word, int16_t& year)
{
    if (word.empty()) return false;
    int value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int16_t>::max()) return false;
    }
    year = static_cast<int16_t>(value);
    return true;
}

// A weekday written out or by its first three letters, in any letter case: 1 ... 7, or 0.
int WeekdayWord(std::string_view word)
{
    for (int i = 0; i < kDaysPerWeek; ++i) {
        const std::string_view name = kWeekdayNames[i];
        if (platform::EqualIgnoringCase(word, name) || platform::EqualIgnoringCase(word, name.substr(0, kShortWeekday)))
            return i + 1;
    }
    return 0;
}

bool IsWorkdayWord(std::string_view word)
{
    for (const std::string_view w : kWorkdayWords)
        if (platform::EqualIgnoringCase(word, w)) return true;
    return false;
}

// "from" Y, "until" Y, "in" Y [Y ...] at `cursor`. Of two "from" the later year counts,
// of two "until" the earlier, and the years of every "in" form one list.
bool ReadLimit(std::string_view keyword, std::string_view text, std::size_t& cursor, EntryYears& years)
{
    std::size_t next = cursor;
    int16_t year = 0;
    if (!YearWord(NextWord(text, next), year)) return false;
    if (platform::EqualIgnoringCase(keyword, kFrom)) {
        years.From = std::max(years.From, year);
    } else if (platform::EqualIgnoringCase(keyword, kUntil)) {
        years.Until = std::min(years.Until, year);
    } else {
        do {
            years.Listed.push_back(year);
            cursor = next;
        } while (YearWord(NextWord(text, next), year));
        return true;
    }
    cursor = next;
    return true;
}

// The phrase after "through": it must be one phrase of the date language that names one
// day a year.
bool ReadThrough(std::string_view text, std::size_t& cursor, std::string& phrase)
{
    const std::string_view rest = text.substr(cursor);
    MonthIteration iteration;
    const DateExpressionResult result = EvaluateDateExpression(rest, kMeasuringYear, iteration);
    if (result.SyntaxError || iteration.Active) return false;
    const std::size_t used = rest.size() - result.Rest.size();
    phrase = std::string(platform::TrimBlanks(rest.substr(0, used)));
    cursor += used;
    return true;
}

// The rule after "substitute" or "moved", and its marker.
bool ReadRule(std::string_view text, std::size_t& cursor, SubstituteRule& rule)
{
    std::size_t next = cursor;
    const std::string_view first = NextWord(text, next);
    if (platform::EqualIgnoringCase(first, kNext) || platform::EqualIgnoringCase(first, kNearest)) {
        if (!IsWorkdayWord(NextWord(text, next))) return false;
        if (platform::EqualIgnoringCase(first, kNext)) {
            rule.NextWorkday = true;
        } else {
            rule.MoveTo[kSaturday] = kFriday;
            rule.MoveTo[kSunday] = kMonday;
        }
        cursor = next;
    } else {
        // One "day to day" pair or more; the first day must be a Saturday or a Sunday.
        bool any = false;
        for (;;) {
            std::size_t pair = cursor;
            const int from = WeekdayWord(NextWord(text, pair));
            if (from != kSaturday && from != kSunday) break;
            if (!platform::EqualIgnoringCase(NextWord(text, pair), kTo)) break;
            const int to = WeekdayWord(NextWord(text, pair));
            if (to == 0 || to == from) break;
            rule.MoveTo[from] = to;
            cursor = pair;
            any = true;
        }
        if (!any) return false;
    }
    // "(marker)", kept with its brackets and cut to kMaxMarkerLength characters.
    std::size_t open = cursor;
    while (open < text.size() && platform::IsBlank(text[open])) ++open;
    if (open < text.size() && text[open] == '(') {
        const std::size_t close = text.find(')', open);
        if (close != std::string_view::npos) {
            rule.Marker = std::string(platform::Utf8Prefix(text.substr(open, close + 1 - open), kMaxMarkerLength));
            cursor = close + 1;
        }
    }
    return true;
}

// The signed number of days from weekday `from` to the nearest day that is weekday `to`.
int NearestWeekdayOffset(int from, int to)
{
    int ahead = to - from;
    if (ahead < 0) ahead += kDaysPerWeek;
    return ahead <= kDaysPerWeek - ahead ? ahead : ahead - kDaysPerWeek;
}

}  // namespace

EntryWords ReadEntryWords(std::string_view afterTypeLetter)
{
    EntryWords words;
    const std::string_view text = afterTypeLetter;
    if (!text.empty() && !platform::IsBlank(text.front())) return words;
    std::size_t cursor = 0;
    for (;;) {
        std::size_t next = cursor;
        const std::string_view keyword = NextWord(text, next);
        bool read = false;
        if (platform::EqualIgnoringCase(keyword, kFrom) || platform::EqualIgnoringCase(keyword, kUntil) ||
            platform::EqualIgnoringCase(keyword, kIn)) {
            read = ReadLimit(keyword, text, next, words.Years);
        } else if (platform::EqualIgnoringCase(keyword, kThrough) && words.Through.empty()) {
            read = ReadThrough(text, next, words.Through);
        } else if ((platform::EqualIgnoringCase(keyword, kSubstitute) || platform::EqualIgnoringCase(keyword, kMoved)) &&
                   words.Substitute.Kind == SubstituteRule::None) {
            SubstituteRule rule;
            rule.Kind = platform::EqualIgnoringCase(keyword, kMoved) ? SubstituteRule::Instead : SubstituteRule::Beside;
            read = ReadRule(text, next, rule);
            if (read) words.Substitute = std::move(rule);
        }
        if (!read) return words;
        cursor = next;
        words.End = cursor;
    }
}

EntryYears ReadEntryYears(std::string_view afterTypeLetter) { return ReadEntryWords(afterTypeLetter).Years; }

bool AppliesIn(const EntryYears& years, int year)
{
    if (year < years.From || year > years.Until) return false;
    return years.Listed.empty() || std::find(years.Listed.begin(), years.Listed.end(), year) != years.Listed.end();
}

bool RuleMoves(const SubstituteRule& rule, calc::Date date)
{
    if (rule.Kind == SubstituteRule::None) return false;
    const int weekday = calc::DayOfWeek(date);
    if (rule.NextWorkday) return weekday == kSaturday || weekday == kSunday;
    return rule.MoveTo[weekday] != 0;
}

bool SubstituteDay(const SubstituteRule& rule, calc::Date date, const std::function<bool(calc::Date)>& isHoliday,
                   calc::Date& day)
{
    if (!RuleMoves(rule, date)) return false;
    const int weekday = calc::DayOfWeek(date);
    if (!rule.NextWorkday) {
        day = calc::AddDays(date, static_cast<int16_t>(NearestWeekdayOffset(weekday, rule.MoveTo[weekday])));
        return day != date;
    }
    // Every holiday of a set lies in a few weeks of its years, so the walk ends soon; it
    // is bounded all the same.
    constexpr int kLongestWalk = 366;
    calc::Date candidate = date;
    for (int step = 0; step < kLongestWalk; ++step) {
        const calc::Date next = calc::AddDays(candidate, 1);
        if (next == candidate) return false;  // the end of the calendar
        candidate = next;
        if (calc::DayOfWeek(candidate) > kFriday || isHoliday(candidate)) continue;
        day = candidate;
        return true;
    }
    return false;
}

}  // namespace holidays
