/*
 * Tests the calendar arithmetic in three ways: fixed rows, agreement of the functions with one
 * another over whole centuries, and comparison with a separate rule or table for ISO weeks and
 * Orthodox Easter. Dates have 16-bit fields, so the ends of that range get rows of their own,
 * where day counts saturate and dates clamp. Weekdays run from 1 for Monday to 7 for Sunday.
 * Failure messages show dates as text by way of PrintTo.
 */
#include "calc/dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "calc/limits.h"

namespace calc {

// GoogleTest finds this by argument-dependent lookup in the namespace of Date. It must stay
// outside the unnamed namespace below, where that lookup would not see it and failures would no
// longer show a readable date.
void PrintTo(const Date& d, std::ostream* os) { *os << d.Year << "-" << d.Month << "-" << d.Day; }

namespace {

std::string Text(const Date& d) { return testing::PrintToString(d); }

// Rows of the date-arithmetic tables below come from the calendar itself (checked
// against a printed perpetual calendar) unless a row says otherwise.

TEST(Dates, LeapYears)
{
    // A century year is a leap year only if 400 divides it, hence 2000 but neither 1900 nor 2100.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2100));
}

TEST(Dates, CumulativeDaysAndDayOfYear)
{
    // The count runs to the end of the given month, and month 0 gives 0. The day of the year is
    // thus the count for the month before plus the day: 1 March 2023 is 59 + 1 = 60.
    EXPECT_EQ(CumulativeDays(2024, 0), 0);
    EXPECT_EQ(CumulativeDays(2024, 1), 31);
    EXPECT_EQ(CumulativeDays(2024, 2), 60);
    EXPECT_EQ(CumulativeDays(2023, 2), 59);
    EXPECT_EQ(CumulativeDays(2023, 12), 365);
    EXPECT_EQ(CumulativeDays(2024, 12), 366);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DayOfYear({2024, 12, 31}), 366);
    EXPECT_EQ(DayOfYear({2023, 3, 1}), 60);
}

TEST(Dates, DayOfYearToDate)
{
    // Day 60 tells the two kinds of year apart: January and February hold 31 + 29 = 60 days in
    // 2024 but only 59 in 2023.
    EXPECT_EQ(DayOfYearToDate(2024, 60), (Date{2024, 2, 29}));
    EXPECT_EQ(DayOfYearToDate(2023, 60), (Date{2023, 3, 1}));
    EXPECT_EQ(DayOfYearToDate(2024, 366), (Date{2024, 12, 31}));
    EXPECT_EQ(DayOfYearToDate(2024, 1), (Date{2024, 1, 1}));
}

TEST(Dates, DayOfYearToDateStopsAtDecemberForDaysBeyondTheYear)
{
    // A day number past the year neither carries into the next year nor is clamped. The 334 days
    // before December are taken off and the rest stays as the day, here 66, so the caller has to
    // pass a day within the year to get a real date.
    EXPECT_EQ(DayOfYearToDate(2023, 400), (Date{2023, 12, 400 - 334}));
}

struct BetweenRow {
    Date From, To;
    int16_t Days;
};

TEST(Dates, DaysBetween)
{
    // The result is To minus From, negative when To is earlier. The longest row stays just inside
    // 16 bits: 88 years of 365 days are 32120, and the 21 leap days from 1904 to 1984 make 32141.
    const BetweenRow rows[] = {
        {{2023, 12, 31}, {2024, 1, 1}, 1},
        {{2024, 1, 1}, {2023, 12, 31}, -1},
        {{2000, 1, 1}, {2001, 1, 1}, 366},
        {{2024, 5, 17}, {2024, 5, 17}, 0},
        {{1900, 1, 1}, {1988, 1, 1}, 32141},
        {{2024, 3, 1}, {2024, 2, 1}, -29},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(DaysBetween(r.From, r.To), r.Days) << Text(r.From) << " to " << Text(r.To);
    }
}

TEST(Dates, DaysBetweenBeyondSixteenBitsSaturatesWithTheRightSign)
{
    // The true distance is 219145 days. Cut down to 16 bits it would be 22537, which looks
    // plausible, so the result has to be limited rather than cast.
    EXPECT_EQ(DaysBetween({1800, 1, 1}, {2400, 1, 1}), std::numeric_limits<int16_t>::max());
    EXPECT_EQ(DaysBetween({2400, 1, 1}, {1800, 1, 1}), std::numeric_limits<int16_t>::min());
}

struct AddRow {
    Date From;
    int16_t Count;
    Date To;
};

TEST(Dates, AddDays)
{
    // The rows with 32767 and -32768 use the extreme counts. From 31 December 2024, day 366, the
    // day of the year plus the count is 33133, a sum that no longer fits in 16 bits.
    const AddRow rows[] = {
        {{2023, 12, 31}, 1, {2024, 1, 1}},
        {{2024, 1, 1}, -1, {2023, 12, 31}},
        {{2024, 1, 1}, -2, {2023, 12, 30}},
        {{2024, 2, 28}, 1, {2024, 2, 29}},
        {{2023, 2, 28}, 1, {2023, 3, 1}},
        {{2024, 5, 17}, 0, {2024, 5, 17}},
        {{2023, 1, 1}, -365, {2022, 1, 1}},
        {{2023, 1, 1}, -366, {2021, 12, 31}},
        {{2024, 12, 31}, 366, {2026, 1, 1}},
        {{2000, 1, 1}, 32767, {2089, 9, 17}},
        {{2000, 1, 1}, -32768, {1910, 4, 15}},
        {{2024, 12, 31}, 32767, {2114, 9, 18}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(AddDays(r.From, r.Count), r.To) << Text(r.From) << " + " << r.Count;
    }
}

TEST(Dates, AddDaysClampsAtTheEndsOfTheSixteenBitCalendar)
{
    // The exact result would lie in year 32768, or before year -32768, which the year field cannot
    // hold. The last or first day of the calendar is returned instead.
    EXPECT_EQ(AddDays({32767, 12, 1}, 100), (Date{32767, 12, 31}));
    EXPECT_EQ(AddDays({-32768, 1, 10}, -100), (Date{-32768, 1, 1}));
}

TEST(Dates, AddDaysAndDaysBetweenAgreeOverFourHundredYears)
{
    Date d{1900, 1, 1};
    // 146097 days are one full Gregorian cycle, 400 * 365 + 97 leap days, so each pattern of leap
    // years and month ends is crossed once. ASSERT stops at the first bad day instead of reporting
    // thousands.
    for (int i = 0; i < 146097; ++i) {
        const Date next = AddDays(d, 1);
        ASSERT_EQ(DaysBetween(d, next), 1) << Text(d);
        ASSERT_TRUE(IsValidDate(next));
        // Sunday wraps to Monday: 7 % 7 + 1 = 1.
        ASSERT_EQ(DayOfWeek(next), DayOfWeek(d) % 7 + 1);
        d = next;
    }
    EXPECT_EQ(d, (Date{2300, 1, 1}));
}

TEST(Dates, DayOfWeek)
{
    EXPECT_EQ(DayOfWeek({2024, 1, 1}), 1);
    EXPECT_EQ(DayOfWeek({2000, 1, 1}), 6);
    EXPECT_EQ(DayOfWeek({1999, 12, 31}), 5);
    EXPECT_EQ(DayOfWeek({2024, 2, 29}), 4);
    EXPECT_EQ(DayOfWeek({2026, 12, 27}), 7);
}

TEST(Dates, DayOfWeekStaysInRangeForNegativeYears)
{
    // In C++ the remainder of a negative number is zero or negative, so a weekday taken from a
    // negative day count leaves 1 to 7 unless it is corrected.
    for (int16_t year : {-32768, -4000, -1}) {
        const int16_t w = DayOfWeek({year, 1, 1});
        EXPECT_GE(w, 1);
        EXPECT_LE(w, 7);
    }
}

struct WeekRow {
    Date Day;
    int16_t Week;
};

TEST(Dates, WeekNumber)
{
    // The number comes without its year, which may not be the year of the date: 31 December 2024
    // is in week 1 of 2025, and 1 January 2021 in week 53 of 2020.
    const WeekRow rows[] = {
        {{2024, 1, 1}, 1},   {{2024, 12, 31}, 1}, {{2021, 1, 1}, 53}, {{2021, 1, 3}, 53},
        {{2021, 1, 4}, 1},   {{2020, 12, 31}, 53}, {{2012, 12, 31}, 1}, {{2023, 1, 1}, 52},
        {{2026, 12, 31}, 53}, {{2027, 1, 3}, 53},  {{2027, 1, 4}, 1},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(WeekNumber(r.Day), r.Week) << Text(r.Day);
    }
}

// 1 January 2005 is a Saturday after the leap year 2004, which began on a Thursday and
// so has a week 53: 1 and 2 January 2005 belong to it.
TEST(Dates, WeekNumberOfSaturdayNewYearAfterLeapYearIs53)
{
    EXPECT_EQ(WeekNumber({2005, 1, 1}), 53);
    EXPECT_EQ(WeekNumber({2005, 1, 2}), 53);
    EXPECT_EQ(WeekNumber({2005, 1, 3}), 1);
    // A Saturday start after a common year keeps week 52.
    EXPECT_EQ(WeekNumber({2022, 1, 1}), 52);
}

// ISO 8601: the week of a date is the week of its Thursday, and week 1 holds 4 January.
int16_t IsoWeek(Date d)
{
    // The step runs from +3 for a Monday to -3 for a Sunday and may cross into another year, which
    // is what settles the week's year. Friday 1 January 2021 goes back one day to 31 December
    // 2020, day 366, and (366 - 1) / 7 + 1 = 53.
    const Date thursday = AddDays(d, static_cast<int16_t>(4 - DayOfWeek(d)));
    return static_cast<int16_t>((DayOfYear(thursday) - 1) / 7 + 1);
}

TEST(Dates, WeekNumberAgreesWithIso8601From1800To2400)
{
    for (int16_t year = 1800; year <= 2400; ++year) {
        // The inner loop ends when AddDays carries the date into the next year, so each day of the
        // year is visited, leap day included.
        for (Date d{year, 1, 1}; d.Year == year; d = AddDays(d, 1)) {
            ASSERT_EQ(WeekNumber(d), IsoWeek(d)) << Text(d);
        }
    }
}

// Used for both the Western and the Orthodox tests. In the Orthodox range test, month and day 0
// stand for a year without a date.
struct EasterRow {
    int16_t Year;
    Date Easter;
};

TEST(Dates, EasterDate)
{
    // 1981, 1954 and 2258 exercise the two exceptions of Gauss's rule.
    const EasterRow rows[] = {
        {2024, {2024, 3, 31}}, {2025, {2025, 4, 20}}, {2000, {2000, 4, 23}}, {1818, {1818, 3, 22}},
        {2285, {2285, 3, 22}}, {2038, {2038, 4, 25}}, {1981, {1981, 4, 19}}, {1954, {1954, 4, 18}},
        {2258, {2258, 4, 25}}, {1943, {1943, 4, 25}}, {2026, {2026, 4, 5}},
    };
    // The rows include the earliest possible Easter, 22 March in 1818 and 2285, and the latest, 25
    // April in 1943 and 2038.
    for (const auto& r : rows) EXPECT_EQ(EasterDate(r.Year), r.Easter) << r.Year;
}

// The file names its source: python3-dateutil's Orthodox Easter, 1900 to 2100.
TEST(Dates, OrthodoxEasterDateMatchesTheReferenceTable)
{
    std::ifstream table(std::string(DAVOK_TEST_DATA) + "/orthodox_easter.txt");
    ASSERT_TRUE(table) << "orthodox_easter.txt is missing";
    // Counting the years along with the lines catches a skipped, repeated or misplaced row, which
    // a plain comparison of each line would let pass.
    int16_t expectedYear = 1900;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        int year = 0, month = 0, day = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d-%d-%d", &year, &month, &day), 3) << line;
        ASSERT_EQ(year, expectedYear) << "one line per year, in order";
        const Date expected{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
        EXPECT_EQ(OrthodoxEasterDate(expected.Year), expected);
        // Tests the row itself as well as DayOfWeek, since Easter has to be a Sunday.
        EXPECT_EQ(DayOfWeek(expected), 7) << line;
        ++expectedYear;
    }
    // Without this an empty or shortened table would pass, as the loop would simply end early.
    EXPECT_EQ(expectedYear, 2101) << "the table runs to 2100";
}

// The ends of the range, checked by converting the Julian date through its Julian Day
// Number; the drift between the calendars grows from 10 to 73 days. Beyond the range
// there is no date.
TEST(Dates, OrthodoxEasterDateRange)
{
    // The drift is added to the Julian date: 31 March + 10 days is 10 April 1583, and 15 April +
    // 73 days is 27 June 9999. Outside the range the year is kept while month and day are 0, so
    // callers must check before using the date.
    const EasterRow rows[] = {
        {kFirstOrthodoxEasterYear, {1583, 4, 10}},  // Julian 31 March
        {1700, {1700, 4, 11}},                      // Julian 31 March; the drift is 11 days from here
        {kLastOrthodoxEasterYear, {9999, 6, 27}},   // Julian 15 April
        {1582, {1582, 0, 0}},
        {10000, {10000, 0, 0}},
        {0, {0, 0, 0}},
        {std::numeric_limits<int16_t>::min(), {std::numeric_limits<int16_t>::min(), 0, 0}},
        {std::numeric_limits<int16_t>::max(), {std::numeric_limits<int16_t>::max(), 0, 0}},
    };
    for (const auto& r : rows) EXPECT_EQ(OrthodoxEasterDate(r.Year), r.Easter) << r.Year;
}

TEST(Dates, IsValidDate)
{
    // The fields are signed, so values below the range have to be refused as well as those above
    // it.
    EXPECT_TRUE(IsValidDate({2024, 2, 29}));
    EXPECT_FALSE(IsValidDate({2023, 2, 29}));
    EXPECT_FALSE(IsValidDate({2024, 4, 31}));
    EXPECT_FALSE(IsValidDate({2024, 0, 1}));
    EXPECT_FALSE(IsValidDate({2024, 13, 1}));
    EXPECT_FALSE(IsValidDate({2024, 1, 0}));
    EXPECT_FALSE(IsValidDate({2024, -1, 5}));
    EXPECT_FALSE(IsValidDate({2024, 5, -3}));
}

}  // namespace
}  // namespace calc
