// The texts that the layouts compose: day and week numbers, moon times, name prefixes
// and the footer credit. All texts are UTF-8 and are cut by characters, never by bytes.
#pragma once

#include <string>

#include "pages/page_inputs.h"

namespace pages {

// The credit line at the foot of every page.
inline constexpr char kPageFooter[] = "Printed by DAVOK 2.0, the calendar printer";

// "07" for 7: at least two digits, a leading zero below 10.
std::string TwoDigitText(int value);

// "1" ... "53"; empty for a number outside 1 ... 53, which is not printed.
std::string WeekNumberText(int week);

// "07:05": hour and minute in two digits each.
std::string MoonTimeText(int hour, int minute);

// The week prefix of the half-year and month pages: the first character of WeekText
// followed by the week-number text, with no space ("W14"). An empty WeekText gives the
// number alone; a week outside 1 ... 53 gives nothing.
std::string ShortWeekLabel(const PageTexts& texts, int week);

// `month` 1 ... 12.
const std::string& MonthName(const PageTexts& texts, int month);

// `weekday` 1 = Monday ... 7 = Sunday.
const std::string& DayName(const PageTexts& texts, int weekday);

// The short names of the half-year and the month page: the language's own short form
// as written, or else the first two or three characters of the full name (the whole
// name when it is shorter).
std::string TwoLetterDayName(const PageTexts& texts, int weekday);
std::string ThreeLetterDayName(const PageTexts& texts, int weekday);

}  // namespace pages
