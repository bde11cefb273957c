#include "pages/page_text.h"

#include "platform/text.h"

namespace pages {

std::string TwoDigitText(int value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }

std::string WeekNumberText(int week) { return week >= 1 && week <= 53 ? std::to_string(week) : std::string(); }

std::string MoonTimeText(int hour, int minute) { return TwoDigitText(hour) + ":" + TwoDigitText(minute); }

std::string ShortWeekLabel(const PageTexts& texts, int week)
{
    const std::string number = WeekNumberText(week);
    return number.empty() ? number : std::string(platform::Utf8Prefix(texts.WeekText, 1)) + number;
}

// The callers pass months and weekdays of valid dates: the pages' periods are valid by
// construction and DayOfWeek gives 1 ... 7.
const std::string& MonthName(const PageTexts& texts, int month) { return texts.MonthNames[month - 1]; }

const std::string& DayName(const PageTexts& texts, int weekday) { return texts.DayNames[weekday - 1]; }

namespace {

// Cutting the full name gives "Se" twice in Portuguese and "Die" in German, so a
// language may give its customary forms instead.
std::string ShortDayName(const std::string& given, const PageTexts& texts, int weekday, std::size_t characters)
{
    if (!given.empty()) return given;
    return std::string(platform::Utf8Prefix(DayName(texts, weekday), characters));
}

}  // namespace

std::string TwoLetterDayName(const PageTexts& texts, int weekday)
{
    return ShortDayName(texts.TwoLetterDayNames[weekday - 1], texts, weekday, 2);
}

std::string ThreeLetterDayName(const PageTexts& texts, int weekday)
{
    return ShortDayName(texts.ThreeLetterDayNames[weekday - 1], texts, weekday, 3);
}

}  // namespace pages
