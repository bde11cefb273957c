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

namespace holidays {
namespace {

// The substitute rule as "beside|instead next" or "beside|instead Sat>5 Sun>1", and the marker.
std::string Describe(const SubstituteRule& rule)
{
    if (rule.Kind == SubstituteRule::None) return "none";
    std::string text = rule.Kind == SubstituteRule::Beside ? "beside" : "instead";
    if (rule.NextWorkday) text += " next";
    const char* const names[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int day = 1; day <= 7; ++day)
        if (rule.MoveTo[day] != 0) text += std::string(" ") + names[day] + ">" + std::to_string(rule.MoveTo[day]);
    if (!rule.Marker.empty()) text += " " + rule.Marker;
    return text;
}

TEST(ReadEntryWords, ReadsPeriodsAndSubstituteRulesBesideTheYears)
{
    struct Case {
        const char* AfterTypeLetter;
        const char* Years;
        const char* Substitute;
        const char* Through;
    };
    const Case cases[] = {
        {" substitute next workday", "*..*", "beside next", ""},
        {" substitute next weekday (substitute day)", "*..*", "beside next (substitute day)", ""},
        {" from 1974 substitute next workday (lieu) until 2030", "1974..2030", "beside next (lieu)", ""},
        {" substitute nearest workday (observed) from 1971", "1971..*", "beside Sat>5 Sun>1 (observed)", ""},
        {" SUBSTITUTE Sunday TO Monday", "*..*", "beside Sun>1", ""},
        {" moved sunday to saturday from 2014", "2014..*", "instead Sun>6", ""},
        {" moved sat to fri sun to mon", "*..*", "instead Sat>5 Sun>1", ""},
        {" in 2025 through sep 3", "*..* [2025]", "none", "sep 3"},
        {" through last friday in jun in 2025 2026", "*..* [2025 2026]", "none", "last friday in jun"},
        {" through jan 5 from 2024", "2024..*", "none", "jan 5"},
        // A marker longer than kMaxMarkerLength characters is cut; one without its closing
        // bracket is a comment.
        {" substitute next workday (a marker far too long to print)", "*..*", "beside next (a marker far too long t", ""},
        {" substitute next workday (unclosed from 2021", "*..*", "beside next", ""},
        // What is none of the words is a comment, as it always was.
        {" substitute whoever can", "*..*", "none", ""},
        {" moved to the monday", "*..*", "none", ""},
        {" substitute monday to tuesday", "*..*", "none", ""},
        {" moved sunday to sunday", "*..*", "none", ""},
        {" through the night", "*..*", "none", ""},
        {" through 1 day in every month", "*..*", "none", ""},
        {" in 2025 through", "*..* [2025]", "none", ""},
        {"substitute next workday", "*..*", "none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.AfterTypeLetter);
        const EntryWords words = ReadEntryWords(c.AfterTypeLetter);
        EXPECT_EQ(Describe(words.Years), c.Years);
        EXPECT_EQ(Describe(words.Substitute), c.Substitute);
        EXPECT_EQ(words.Through, c.Through);
    }
}

// The day that stands in, for holidays on each day of a week and around a year end.
TEST(SubstituteDay, MovesOnlyTheDaysTheRuleNames)
{
    const auto rule = [](const char* words) { return ReadEntryWords(words).Substitute; };
    const auto none = [](calc::Date) { return false; };
    const auto christmas2021 = [](calc::Date d) { return d == calc::Date{2021, 12, 27}; };
    struct Case {
        const char* Words;
        calc::Date Holiday;
        std::function<bool(calc::Date)> IsHoliday;
        bool Moves;
        calc::Date Day;
    };
    const Case cases[] = {
        // Saturday 25 December 2021 and Sunday 26: Monday 27 and, once it is taken, Tuesday 28.
        {" substitute next workday", {2021, 12, 25}, none, true, {2021, 12, 27}},
        {" substitute next workday", {2021, 12, 26}, christmas2021, true, {2021, 12, 28}},
        {" substitute next workday", {2021, 12, 24}, none, false, {}},
        // New Year's Day 2022 on a Saturday: the Friday before, in the year before.
        {" substitute nearest workday", {2022, 1, 1}, none, true, {2021, 12, 31}},
        {" substitute nearest workday", {2023, 1, 1}, none, true, {2023, 1, 2}},
        {" substitute nearest workday", {2023, 7, 4}, none, false, {}},
        {" substitute sunday to monday", {2018, 7, 1}, none, true, {2018, 7, 2}},
        {" substitute sunday to monday", {2017, 7, 1}, none, false, {}},
        {" moved sunday to saturday", {2025, 4, 27}, none, true, {2025, 4, 26}},
        {" moved saturday to monday", {2026, 4, 25}, none, true, {2026, 4, 27}},
        {" from 2021", {2021, 12, 25}, none, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Words) + " " + std::to_string(c.Holiday.Year) + "-" + std::to_string(c.Holiday.Month) +
                     "-" + std::to_string(c.Holiday.Day));
        calc::Date day;
        EXPECT_EQ(SubstituteDay(rule(c.Words), c.Holiday, c.IsHoliday, day), c.Moves);
        if (c.Moves) EXPECT_EQ(day, c.Day);
    }
}

}  // namespace
}  // namespace holidays
