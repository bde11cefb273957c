#include "shell/page_words.h"

#include <array>

#include "holidays/holiday_listing.h"
#include "platform/text.h"

namespace app {
namespace {

constexpr std::array<const char*, 12> kEnglishMonths = {"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kEnglishDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                     "Friday", "Saturday", "Sunday"};
constexpr const char* kPeriodDash = " \u2013 ";

std::string NameOr(const std::string& name, const char* english) { return name.empty() ? english : name; }

}  // namespace

std::string DateInWords(calc::Date date, const LanguageTexts& language)
{
    if (!calc::IsValidDate(date)) return holidays::IsoDate(date);
    const auto weekday = static_cast<std::size_t>(calc::DayOfWeek(date) - 1);
    const auto month = static_cast<std::size_t>(date.Month - 1);
    return NameOr(language.DayNames[weekday], kEnglishDays[weekday]) + ' ' + std::to_string(date.Day) + ' ' +
           NameOr(language.MonthNames[month], kEnglishMonths[month]) + ' ' + std::to_string(date.Year);
}

std::string PageName(const PageContents& contents, const LanguageTexts& language)
{
    std::string period = DateInWords(contents.Start, language);
    if (!(contents.End == contents.Start)) period += kPeriodDash + DateInWords(contents.End, language);
    const std::string_view title = platform::TrimBlanks(contents.Title);
    if (title.empty()) return period;
    return std::string(title) + ", " + period;
}

std::string PageDescription(const PageContents& contents)
{
    std::string description;
    for (const std::string& line : holidays::HolidayListing(contents.Days)) {
        if (!description.empty()) description += '\n';
        description += line;
    }
    return description;
}

}  // namespace app
