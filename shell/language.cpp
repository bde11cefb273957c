#include "shell/language.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "calc/limits.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace app {
namespace {

constexpr std::string_view kLanguagesSection = "Languages";
constexpr std::string_view kHolidaySetsSection = "Sections";

// The keys of the first 20 texts: MonthNames, DayNames, WeekText.
constexpr std::array<std::string_view, 20> LanguageKeys = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Week",
};
constexpr std::string_view NoteKey = "Note";
// The optional short weekday names, Monday first.
constexpr std::array<std::string_view, 7> TwoLetterDayKeys = {"Mon2", "Tue2", "Wed2", "Thu2", "Fri2", "Sat2", "Sun2"};
constexpr std::array<std::string_view, 7> ThreeLetterDayKeys = {"Mon3", "Tue3", "Wed3", "Thu3", "Fri3", "Sat3", "Sun3"};

}  // namespace

LanguageTexts LoadLanguageTexts(const std::string& path, std::string_view languageName)
{
    // The section is read as the program's INI object reads a whole section: its key names
    // first, in the one block that loses the names past its end, then the value of each.
    const std::vector<std::string> names = platform::ReadIniKeyNames(path, languageName);
    const std::vector<std::optional<std::string>> values = platform::ReadIniStrings(path, languageName, names);
    const auto text = [&](std::string_view key) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (values[i] && !values[i]->empty() && platform::EqualIgnoringCase(names[i], key))
                return std::string(platform::Utf8Prefix(*values[i], calc::kMaxLanguageTextLength));
        }
        return std::string();
    };

    LanguageTexts texts;
    for (std::size_t m = 0; m < texts.MonthNames.size(); ++m) texts.MonthNames[m] = text(LanguageKeys[m]);
    for (std::size_t d = 0; d < texts.DayNames.size(); ++d)
        texts.DayNames[d] = text(LanguageKeys[texts.MonthNames.size() + d]);
    texts.WeekText = text(LanguageKeys.back());
    texts.NoteText = text(NoteKey);
    for (std::size_t d = 0; d < texts.DayNames.size(); ++d) {
        texts.TwoLetterDayNames[d] = text(TwoLetterDayKeys[d]);
        texts.ThreeLetterDayNames[d] = text(ThreeLetterDayKeys[d]);
    }
    return texts;
}

std::vector<std::string> ReadLanguageNames(const std::string& languageFilePath)
{
    return platform::ReadIniKeyNames(languageFilePath, kLanguagesSection);
}

std::vector<std::string> ReadHolidaySetNames(const std::string& holidayFilePath)
{
    return platform::ReadIniKeyNames(holidayFilePath, kHolidaySetsSection);
}

OptionList MakeOptionList(std::vector<std::string> names, std::string_view storedName)
{
    // Stable, so that names equal but for their case keep their file order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return platform::LessIgnoringCase(a, b); });
    OptionList list{std::move(names), -1};
    const auto match = std::find_if(list.Entries.begin(), list.Entries.end(), [&](const std::string& entry) {
        return platform::EqualIgnoringCase(entry, storedName);
    });
    if (match != list.Entries.end()) {
        list.Selected = static_cast<int>(match - list.Entries.begin());
    } else if (!list.Entries.empty()) {
        list.Selected = 0;
    }
    return list;
}

}  // namespace app
