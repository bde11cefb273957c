// What may follow a holiday entry's type letter: the years it applies in, the last day
// of a period, and the day that stands in for a holiday on a weekend.
//   years:       "H from 2021", "H until 2004", "H in 2023", "H in 2023 2025", or
//                combined, as in "S from 1990 until 2004"
//   a period:    "S in 2025 through sep 3" paints every day from the entry's day to
//                that of the phrase after "through"
//   substitute:  "H substitute next workday (substitute day)" adds a day beside the
//                holiday; "H moved sunday to saturday" moves it, and the holiday's own
//                day keeps its text only
// Without them an entry applies in every year, on its day alone. The words stand in any
// order; the first word that is none of them, or a keyword without what it needs,
// begins a comment. A reader that knows only the years stops at the first other word,
// so the years are best written first.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "calc/dates.h"

namespace holidays {

struct EntryYears {
    int16_t From = std::numeric_limits<int16_t>::min();   // the first year, inclusive
    int16_t Until = std::numeric_limits<int16_t>::max();  // the last year, inclusive
    // The years after "in"; none listed means any year.
    std::vector<int16_t> Listed;
};

// Where a holiday on a weekend is kept as well ("substitute") or instead ("moved"):
//   "next workday"     Saturday and Sunday to the next Monday-to-Friday day that is not
//                      already a holiday of the set
//   "nearest workday"  Saturday to the Friday before, Sunday to the Monday after
//   "sunday to monday", "saturday to friday", ...: one pair or more, each moving that
//                      day of the weekend to the nearest day of the other weekday
// followed by an optional marker in brackets, "(observed)", appended to the text of the
// day that stands in.
struct SubstituteRule {
    enum Way { None, Beside, Instead };
    Way Kind = None;
    bool NextWorkday = false;
    int MoveTo[8] = {};  // by weekday (1 = Monday ... 7 = Sunday): the weekday moved to, or 0
    std::string Marker;  // with its brackets; empty when none
};

// The longest marker, in characters, brackets included.
constexpr std::size_t kMaxMarkerLength = 24;
// The longest period of one "through" entry, in days; a longer one ends there.
constexpr int kMaxPeriodDays = 366;

struct EntryWords {
    EntryYears Years;
    SubstituteRule Substitute;
    std::string Through;  // the phrase after "through"; empty when there is none
    std::size_t End = 0;  // where the words end in the text; a comment may follow
};

// The words at the front of `afterTypeLetter`, the text that follows an entry's type
// letter (commas already turned into blanks). The type letter must stand alone ("H from
// 2021"): in "Holiday from 2021" the letter opens a comment.
EntryWords ReadEntryWords(std::string_view afterTypeLetter);

// The years alone, as ReadEntryWords reads them.
EntryYears ReadEntryYears(std::string_view afterTypeLetter);

// True when `year` lies within From ... Until and, if years are listed, is one of them.
bool AppliesIn(const EntryYears& years, int year);

// The day that stands in for a holiday on `date` under `rule`, or false when the rule
// moves no day of that weekday. `isHoliday` tells whether a day is already a holiday of
// the set, for "next workday".
bool SubstituteDay(const SubstituteRule& rule, calc::Date date, const std::function<bool(calc::Date)>& isHoliday,
                   calc::Date& day);

// Whether the rule moves a holiday on `date` at all.
bool RuleMoves(const SubstituteRule& rule, calc::Date date);

}  // namespace holidays
