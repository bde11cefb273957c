#include "holidays/entry_years.h"

#include <gtest/gtest.h>

#include <string>

namespace holidays {
namespace {

// The limits as "From..Until [listed years]", with "*" for an open end.
std::string Describe(const EntryYears& years)
{
    std::string text = years.From == EntryYears{}.From ? "*" : std::to_string(years.From);
    text += "..";
    text += years.Until == EntryYears{}.Until ? "*" : std::to_string(years.Until);
    if (years.Listed.empty()) return text;
    text += " [";
    for (std::size_t i = 0; i < years.Listed.size(); ++i) text += (i == 0 ? "" : " ") + std::to_string(years.Listed[i]);
    return text + "]";
}

// The text after the type letter, as the loader hands it over: commas are blanks by now.
TEST(ReadEntryYears, ReadsTheLimitsAfterTheTypeLetter)
{
    struct Case {
        const char* AfterTypeLetter;
        const char* Expected;
    };
    const Case cases[] = {
        {"", "*..*"},
        {" from 2021", "2021..*"},
        {" until 2004", "*..2004"},
        {" in 2023", "*..* [2023]"},
        {" in 2023  2025", "*..* [2023 2025]"},
        {" from 1990 until 2004", "1990..2004"},
        {" until 2004 from 1990", "1990..2004"},
        {"\tFROM\t2021 Until 2030", "2021..2030"},
        {" from 2000 in 2023 2025 until 2024", "2000..2024 [2023 2025]"},
        // Each limit narrows the others; the years of every "in" form one list.
        {" from 2000 from 2010 from 2005", "2010..*"},
        {" until 2010 until 2000", "*..2000"},
        {" in 2023 in 2025", "*..* [2023 2025]"},
        {" from 2020 until 2010", "2020..2010"},
        {" from 0 until 32766", "0..32766"},
        // Older files: text after the type letter that is no limit is a comment.
        {" anything after the type letter is ignored", "*..*"},
        {" in memory of 1914", "*..*"},
        {" since 2021", "*..*"},
        // The limits end at the first word that is none, or at a keyword without a year.
        {" from 2021 on the first monday", "2021..*"},
        {" from 2021 until", "2021..*"},
        {" until 2004 in", "*..2004"},
        {" in 2023 2025 only", "*..* [2023 2025]"},
        {" note from 2021", "*..*"},
        {" from", "*..*"},
        {" from from 2021", "*..*"},
        // A year is plain decimal digits up to 32767.
        {" from 2021st", "*..*"},
        {" from -5", "*..*"},
        {" from +2021", "*..*"},
        {" from 32768", "*..*"},
        {" from 99999999999999999999", "*..*"},
        {" in 2023 32768", "*..* [2023]"},
        {" from 02021", "2021..*"},
        // The type letter stands alone: in "Holiday from 2021" the letter opens a comment.
        {"oliday from 2021", "*..*"},
        {"-from 2021", "*..*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.AfterTypeLetter + "\"");
        EXPECT_EQ(Describe(ReadEntryYears(c.AfterTypeLetter)), c.Expected);
    }
}

// Both ends are inclusive; a list admits only its years, and only within the ends.
TEST(AppliesIn, YearsWithinTheLimits)
{
    struct Case {
        const char* AfterTypeLetter;
        int Year;
        bool Applies;
    };
    const Case cases[] = {
        {"", -32768, true},
        {"", 32767, true},
        {" from 2021", 2020, false},
        {" from 2021", 2021, true},
        {" until 2004", 2004, true},
        {" until 2004", 2005, false},
        {" from 1990 until 2004", 1989, false},
        {" from 1990 until 2004", 1997, true},
        {" from 1990 until 2004", 2005, false},
        {" in 2023 2025", 2023, true},
        {" in 2023 2025", 2024, false},
        {" in 2023 2025", 2025, true},
        {" in 2023 2025 from 2024", 2023, false},
        {" in 2023 2025 from 2024", 2025, true},
        {" from 2020 until 2010", 2015, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.AfterTypeLetter + "\"/" + std::to_string(c.Year));
        EXPECT_EQ(AppliesIn(ReadEntryYears(c.AfterTypeLetter), c.Year), c.Applies);
    }
}

}  // namespace
}  // namespace holidays
