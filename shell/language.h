// The language file, which gives the month and weekday names and the two captions of the
// pages, and the two option lists that name the languages and the holiday sets.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The texts of one language, each at most 16 characters; empty where the file has none.
struct LanguageTexts {
    std::array<std::string, 12> MonthNames;  // [0] January ... [11] December
    std::array<std::string, 7> DayNames;     // [0] Monday ... [6] Sunday, as DayOfWeek counts
    std::string WeekText;
    std::string NoteText;                    // the caption of the week page's notes
    // The short weekday names of the half-year page and the month page as the language
    // writes them ("Mo", "Di"; "Seg", "Ter"). Optional: where one is empty, the page
    // cuts DayNames to two or three characters instead.
    std::array<std::string, 7> TwoLetterDayNames;    // keys Mon2 ... Sun2
    std::array<std::string, 7> ThreeLetterDayNames;  // keys Mon3 ... Sun3
};

// Reads the section `languageName` of the language file afresh. A missing file, section or
// key, or a key with an empty value, gives an empty text, and keys other than those of
// LanguageTexts are ignored; a key stands in the section in
// any letter case, and the section's keys past the block of key names are lost.
LanguageTexts LoadLanguageTexts(const std::string& path, std::string_view languageName);

// The key names of [Languages] in the language file, in file order.
std::vector<std::string> ReadLanguageNames(const std::string& languageFilePath);

// The key names of [Sections] in the holiday file, in file order.
std::vector<std::string> ReadHolidaySetNames(const std::string& holidayFilePath);

// A drop-down list of names, as the options dialog shows it.
struct OptionList {
    std::vector<std::string> Entries;  // alphabetical without regard to the case of A to Z
    int Selected = -1;                 // index into Entries; -1 selects nothing
};

// Sorts `names` and selects the entry that equals `storedName` without regard to case,
// else the first entry. The caller keeps `storedName` as it is: it changes only when the
// user picks an entry.
OptionList MakeOptionList(std::vector<std::string> names, std::string_view storedName);

}  // namespace app
