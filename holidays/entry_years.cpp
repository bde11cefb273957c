#include "holidays/entry_years.h"

#include <algorithm>

#include "platform/text.h"

namespace holidays {
namespace {

constexpr std::string_view kFrom = "from";
constexpr std::string_view kUntil = "until";
constexpr std::string_view kIn = "in";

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

}  // namespace

// "from" Y, "until" Y, "in" Y [Y ...], in any order and number, keywords in any letter
// case. Each limit narrows the others: of two "from" the later year counts, of two
// "until" the earlier, and the years of every "in" form one list. The type letter must
// stand alone ("H from 2021"): in "Holiday from 2021" the letter opens a comment. The
// first word that is no limit, or a keyword without its year, ends the limits.
EntryYears ReadEntryYears(std::string_view afterTypeLetter)
{
    EntryYears years;
    if (!afterTypeLetter.empty() && !platform::IsBlank(afterTypeLetter.front())) return years;
    std::size_t cursor = 0;
    for (;;) {
        const std::string_view keyword = NextWord(afterTypeLetter, cursor);
        std::size_t next = cursor;
        int16_t year = 0;
        if (!YearWord(NextWord(afterTypeLetter, next), year)) return years;
        if (platform::EqualIgnoringCase(keyword, kFrom)) {
            years.From = std::max(years.From, year);
        } else if (platform::EqualIgnoringCase(keyword, kUntil)) {
            years.Until = std::min(years.Until, year);
        } else if (platform::EqualIgnoringCase(keyword, kIn)) {
            do {
                years.Listed.push_back(year);
                cursor = next;
            } while (YearWord(NextWord(afterTypeLetter, next), year));
            continue;
        } else {
            return years;
        }
        cursor = next;
    }
}

bool AppliesIn(const EntryYears& years, int year)
{
    if (year < years.From || year > years.Until) return false;
    return years.Listed.empty() || std::find(years.Listed.begin(), years.Listed.end(), year) != years.Listed.end();
}

}  // namespace holidays
