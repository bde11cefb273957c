#include "astro/moon_period.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "astro/daylight_saving.h"
#include "astro/julian.h"
#include "calc/dates.h"

namespace astro {
namespace {

// "YYYY-MM-DD HH:MM kind", one line per entry (of `onlyKind`, when given), in the
// table's order.
std::vector<std::string> Lines(const MoonPhaseTable& table, int onlyKind = 0)
{
    static const char* const kKindNames[] = {"", "new moon", "first quarter", "full moon", "last quarter"};
    std::vector<std::string> lines;
    for (const MoonPhaseEntry& e : table) {
        if (onlyKind != 0 && e.Kind != onlyKind) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d %s", e.Year, e.Month, e.Day, e.Hour, e.Minute,
                      kKindNames[e.Kind]);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Phases(calc::Date start, calc::Date end, int16_t timeZone, bool useDST)
{
    MoonPhaseTable table;
    ComputeMoonPhases(start, end, timeZone, useDST, table);
    return Lines(table);
}

// Central European time (zone 1) with the default summer-time rules, as a user in Europe
// prints by default.
class MoonPhasesOfThePeriod : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetDSTOnRule(kDefaultDSTOnRule));
        ASSERT_TRUE(SetDSTOffRule(kDefaultDSTOffRule));
    }
};

// Kinds in the order new, first quarter, full, last; each kind in time order. The full
// moon of 4 April is found by the search and not stored.
TEST_F(MoonPhasesOfThePeriod, March1996)
{
    EXPECT_EQ(Phases({1996, 3, 1}, {1996, 3, 31}, 1, true), (std::vector<std::string>{
                                                                 "1996-03-19 11:45 new moon",
                                                                 "1996-03-27 02:31 first quarter",
                                                                 "1996-03-05 10:23 full moon",
                                                                 "1996-03-12 18:15 last quarter",
                                                             }));
}

// A half-year page. The new and full moons are the known values of this period. The
// quarters are this engine's, and agree to the minute with the phase table that the U.S.
// Naval Observatory publishes for 1996, in universal time first quarters 23 July 17:49,
// 22 August 03:36, 20 September 11:23, 19 October 18:09, 18 November 01:09, 17 December
// 09:31 and last quarters 7 July 18:55, 6 August 05:25, 4 September 19:06, 4 October
// 12:04, 3 November 07:50, 3 December 05:06; they are also within a minute of the
// elongation roots of moon_sweep_test. Until 29 September the times carry the summer hour.
TEST_F(MoonPhasesOfThePeriod, SecondHalfOf1996)
{
    EXPECT_EQ(Phases({1996, 7, 1}, {1996, 12, 31}, 1, true), (std::vector<std::string>{
                                                                  "1996-07-15 18:15 new moon",
                                                                  "1996-08-14 09:34 new moon",
                                                                  "1996-09-13 01:07 new moon",
                                                                  "1996-10-12 15:14 new moon",
                                                                  "1996-11-11 05:16 new moon",
                                                                  "1996-12-10 17:56 new moon",
                                                                  "1996-07-23 19:49 first quarter",
                                                                  "1996-08-22 05:36 first quarter",
                                                                  "1996-09-20 13:23 first quarter",
                                                                  "1996-10-19 19:09 first quarter",
                                                                  "1996-11-18 02:09 first quarter",
                                                                  "1996-12-17 10:31 first quarter",
                                                                  "1996-07-01 05:58 full moon",
                                                                  "1996-07-30 12:35 full moon",
                                                                  "1996-08-28 19:52 full moon",
                                                                  "1996-09-27 04:51 full moon",
                                                                  "1996-10-26 15:11 full moon",
                                                                  "1996-11-25 05:10 full moon",
                                                                  "1996-12-24 21:41 full moon",
                                                                  "1996-07-07 20:55 last quarter",
                                                                  "1996-08-06 07:25 last quarter",
                                                                  "1996-09-04 21:06 last quarter",
                                                                  "1996-10-04 13:04 last quarter",
                                                                  "1996-11-03 08:50 last quarter",
                                                                  "1996-12-03 06:06 last quarter",
                                                              }));
}

// Universal time: the phases of January 2000 as published.
TEST_F(MoonPhasesOfThePeriod, January2000InUniversalTime)
{
    EXPECT_EQ(Phases({2000, 1, 1}, {2000, 1, 31}, 0, false), (std::vector<std::string>{
                                                                  "2000-01-06 18:14 new moon",
                                                                  "2000-01-14 13:34 first quarter",
                                                                  "2000-01-21 04:40 full moon",
                                                                  "2000-01-28 07:57 last quarter",
                                                              }));
}

TEST_F(MoonPhasesOfThePeriod, TwoPhasesOfOneKindInAMonth)
{
    EXPECT_EQ(Phases({1996, 7, 1}, {1996, 7, 31}, 1, true), (std::vector<std::string>{
                                                                 "1996-07-15 18:15 new moon",
                                                                 "1996-07-23 19:49 first quarter",
                                                                 "1996-07-01 05:58 full moon",
                                                                 "1996-07-30 12:35 full moon",
                                                                 "1996-07-07 20:55 last quarter",
                                                             }));
}

// The period's last day ends at 24:00 local time. The new moon of 9 February 2024 falls at
// 23:59 zone 1; that of 1 December 2062 at 00:00.
TEST_F(MoonPhasesOfThePeriod, PhasesAtLocalMidnight)
{
    EXPECT_EQ(Phases({2024, 2, 9}, {2024, 2, 9}, 1, true), std::vector<std::string>{"2024-02-09 23:59 new moon"});
    EXPECT_EQ(Phases({2024, 2, 10}, {2024, 2, 10}, 1, true), std::vector<std::string>{});
    EXPECT_EQ(Phases({2062, 11, 30}, {2062, 11, 30}, 1, true), std::vector<std::string>{});
    EXPECT_EQ(Phases({2062, 12, 1}, {2062, 12, 1}, 1, true), std::vector<std::string>{"2062-12-01 00:00 new moon"});
}

// On the days the clocks change, the summer hour depends on the phase's standard time
// against the switch at 02:00 standard time.
TEST_F(MoonPhasesOfThePeriod, PhasesOnTheDaysTheClocksChange)
{
    // 02:21 standard time, just after the switch: shown at 03:21.
    EXPECT_EQ(Phases({2001, 3, 25}, {2001, 3, 25}, 1, true), std::vector<std::string>{"2001-03-25 03:21 new moon"});
    // 02:08 standard time, just after the end: no summer hour.
    EXPECT_EQ(Phases({1985, 9, 29}, {1985, 9, 29}, 1, true), std::vector<std::string>{"1985-09-29 02:08 full moon"});
}

// The first estimate of the lunation drifts by whole lunations far from 2000; a month page
// of January 9999 still shows its phases.
TEST_F(MoonPhasesOfThePeriod, January9999)
{
    MoonPhaseTable table;
    ComputeMoonPhases({9999, 1, 1}, {9999, 1, 31}, 0, false, table);
    int kinds[5] = {};
    for (const MoonPhaseEntry& e : table) {
        EXPECT_EQ(e.Year, 9999);
        EXPECT_EQ(e.Month, 1);
        ++kinds[e.Kind];
    }
    for (int kind = NewMoon; kind <= LastQuarter; ++kind) {
        EXPECT_GE(kinds[kind], 1) << kind;
        EXPECT_LE(kinds[kind], 2) << kind;
    }
}

// Pages of one month each, over twenty years, together hold exactly the phases of the
// years' pages: none is lost or doubled where a search day runs past a month's end. Within
// a year's page, phases of one kind lie one lunation apart (29.2 to 29.9 days, give or
// take the summer hour), never two and never none.
TEST_F(MoonPhasesOfThePeriod, MonthPagesAddUpToYearPages)
{
    for (int16_t year = 1990; year <= 2010; ++year) {
        MoonPhaseTable yearTable;
        ComputeMoonPhases({year, 1, 1}, {year, 12, 31}, 1, true, yearTable);
        std::vector<MoonPhaseTable> monthTables(12);
        for (int16_t month = 1; month <= 12; ++month) {
            ComputeMoonPhases({year, month, 1}, {year, month, calc::DaysInMonth(year, month)}, 1, true,
                              monthTables[month - 1]);
        }
        std::vector<std::string> fromMonths;
        for (int kind = NewMoon; kind <= LastQuarter; ++kind) {
            for (const MoonPhaseTable& monthTable : monthTables) {
                const std::vector<std::string> lines = Lines(monthTable, kind);
                fromMonths.insert(fromMonths.end(), lines.begin(), lines.end());
            }
        }
        EXPECT_EQ(fromMonths, Lines(yearTable)) << year;

        long double previous = 0;
        int previousKind = 0;
        for (const MoonPhaseEntry& e : yearTable) {
            const long double jd = JulianDay(e.Year, e.Month, e.Day + (e.Hour + e.Minute / 60.0L) / 24.0L);
            if (e.Kind == previousKind) {
                EXPECT_GT(jd - previous, 29.1L) << year << " kind " << e.Kind;
                EXPECT_LT(jd - previous, 30.0L) << year << " kind " << e.Kind;
            }
            previous = jd;
            previousKind = e.Kind;
        }
    }
}

}  // namespace
}  // namespace astro
