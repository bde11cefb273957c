// Substitute and moved days, periods and "@omit", through the loader, from
// tests/holidays/data/WORDS.HOL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holidays/holiday_file.h"
#include "table_dump.h"

namespace holidays {
namespace {

const std::string kWords = std::string(DAVOK_TEST_DATA) + "/WORDS.HOL";

std::vector<std::string> Load(const std::string& set, calc::Date start, calc::Date end, int16_t jobYear)
{
    HolidayRequest request;
    request.FilePath = kWords;
    request.SetName = set;
    request.JobYear = jobYear;
    request.Start = start;
    request.End = end;
    HolidayTable table;
    LoadHolidays(request, table);
    return Dump(table);
}

using Lines = std::vector<std::string>;

TEST(SetWords, GiveSubstituteAndMovedDays)
{
    struct Case {
        const char* Name;
        std::string Set;
        calc::Date Start;
        calc::Date End;
        int16_t JobYear;
        Lines Expected;
    };
    const Case cases[] = {
        // Christmas on a Saturday, Boxing Day on the Sunday: Monday 27 and Tuesday 28.
        {"Kingdom December 2021", "Kingdom", {2021, 12, 1}, {2021, 12, 31}, 2021,
         {"2021-12-25 holiday Christmas Day", "2021-12-26 holiday Boxing Day", "2021-12-24 text Christmas Eve",
          "2021-12-27 holiday Christmas Day (subst.)", "2021-12-28 holiday Boxing Day (substitute)"}},
        // Boxing Day on a Saturday (2020): the Monday after, as 25 December is a Friday.
        {"Kingdom December 2020", "Kingdom", {2020, 12, 1}, {2020, 12, 31}, 2020,
         {"2020-12-25 holiday Christmas Day", "2020-12-26 holiday Boxing Day", "2020-12-24 text Christmas Eve",
          "2020-12-28 holiday Boxing Day (substitute)"}},
        // A week page from the year before still gets the Monday of a Saturday 1 January.
        {"Kingdom New Year 2022, week printed in December", "Kingdom", {2021, 12, 27}, {2022, 1, 3}, 2021,
         {"2022-01-01 holiday New Year's Day", "2021-12-27 holiday Christmas Day (subst.)",
          "2021-12-28 holiday Boxing Day (substitute)", "2022-01-03 holiday New Year's Day (substitute day)"}},
        {"Kingdom, no weekend", "Kingdom", {2024, 12, 1}, {2024, 12, 31}, 2024,
         {"2024-12-25 holiday Christmas Day", "2024-12-26 holiday Boxing Day", "2024-12-24 text Christmas Eve"}},
        // New Year's Day 2022 on a Saturday is observed on Friday 31 December 2021, which a
        // December page shows although the holiday is in the next year.
        {"Federal December 2021", "Federal", {2021, 12, 1}, {2021, 12, 31}, 2021,
         {"2021-12-25 holiday Christmas Day", "2021-12-31 holiday New Year's Day (observed)"}},
        {"Federal July 2026 and 2027", "Federal", {2026, 7, 1}, {2026, 7, 31}, 2026,
         {"2026-07-04 holiday Independence Day", "2026-07-03 holiday Independence Day (obs.)"}},
        {"Federal July 2027", "Federal", {2027, 7, 1}, {2027, 7, 31}, 2027,
         {"2027-07-04 holiday Independence Day", "2027-07-05 holiday Independence Day (obs.)"}},
        // Only a Sunday moves; "moved" leaves the holiday's own day as text.
        {"Dominion July 2018", "Dominion", {2018, 7, 1}, {2018, 7, 31}, 2018,
         {"2018-07-01 holiday Canada Day", "2018-07-02 holiday Canada Day"}},
        {"Dominion July 2017", "Dominion", {2017, 7, 1}, {2017, 7, 31}, 2017, {"2017-07-01 holiday Canada Day"}},
        {"Dominion January 2023", "Dominion", {2023, 1, 1}, {2023, 1, 31}, 2023,
         {"2023-01-01 text Jour de l'An", "2023-01-02 holiday Jour de l'An (congé)"}},
        {"Koningsdag 2025", "Koningsdag", {2025, 4, 1}, {2025, 4, 30}, 2025,
         {"2025-04-27 text Koningsdag", "2025-04-26 holiday Koningsdag"}},
        {"Koningsdag 2026", "Koningsdag", {2026, 4, 1}, {2026, 4, 30}, 2026, {"2026-04-27 holiday Koningsdag"}},
        {"Koningsdag 2008, before its years", "Koningsdag", {2008, 4, 1}, {2008, 4, 30}, 2008, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Load(c.Set, c.Start, c.End, c.JobYear), c.Expected);
    }
}

TEST(SetWords, PaintEveryDayOfAPeriod)
{
    const Lines august = Load("Holidays", {2025, 8, 1}, {2025, 8, 31}, 2025);
    ASSERT_EQ(august.size(), 31u);
    EXPECT_EQ(august.front(), "2025-08-01 saturday Sommerferien");
    EXPECT_EQ(august.back(), "2025-08-31 saturday Sommerferien");
    const Lines september = Load("Holidays", {2025, 9, 1}, {2025, 9, 30}, 2025);
    EXPECT_EQ(september, (Lines{"2025-09-01 saturday Sommerferien", "2025-09-02 saturday Sommerferien",
                                "2025-09-03 saturday Sommerferien"}));
    // A period over the year end reaches the page of the next year; a period that would
    // end before it begins ends in the next year.
    EXPECT_EQ(Load("Holidays", {2026, 1, 1}, {2026, 1, 31}, 2026),
              (Lines{"2026-01-01 saturday Weihnachtsferien", "2026-01-02 saturday Weihnachtsferien",
                     "2026-01-03 saturday Weihnachtsferien", "2026-01-04 saturday Weihnachtsferien",
                     "2026-01-05 saturday Weihnachtsferien"}));
    EXPECT_EQ(Load("Holidays", {2026, 8, 1}, {2026, 8, 31}, 2026), Lines{});
    // "may 2 through may 1" runs to 1 May of the next year; no period is longer than a year.
    const Lines may = Load("Long periods", {2026, 4, 1}, {2026, 5, 31}, 2026);
    EXPECT_EQ(may.size(), 31u);
    EXPECT_EQ(may.front(), "2026-04-01 saturday Br\xC3\xBC" "ckentag");
    EXPECT_EQ(may.back(), "2026-05-01 saturday Br\xC3\xBC" "ckentag");
}

TEST(SetWords, OmitLeavesOutWhatTheLinesBeforeIncluded)
{
    struct Case {
        const char* Name;
        std::string Set;
        calc::Date Start;
        calc::Date End;
        int16_t JobYear;
        Lines Expected;
    };
    const Case cases[] = {
        // Fronleichnam 2024 is on 30 May; the region leaves it out and keeps the rest.
        {"Region, May 2024", "Region", {2024, 5, 1}, {2024, 6, 30}, 2024, {}},
        {"Country, May 2024", "Country", {2024, 5, 1}, {2024, 6, 30}, 2024, {"2024-05-30 holiday Fronleichnam"}},
        // The same text twice prints once, with the stronger kind.
        {"Region, October 2024", "Region", {2024, 10, 1}, {2024, 10, 31}, 2024, {"2024-10-31 holiday Reformationstag"}},
        // The omitted Tag der Arbeit 2022 (a Sunday) gives no substitute day either.
        {"Country, May 2022", "Country", {2022, 5, 1}, {2022, 5, 31}, 2022, {}},
        // "@omit" reaches back into what an include gave, and no further than its set.
        {"Twice, January 2024", "Twice", {2024, 1, 1}, {2024, 1, 31}, 2024,
         {"2024-01-01 text Neujahr", "2024-01-02 holiday Later"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Load(c.Set, c.Start, c.End, c.JobYear), c.Expected);
    }
}

}  // namespace
}  // namespace holidays
