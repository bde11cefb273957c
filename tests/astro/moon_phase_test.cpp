#include "astro/moon_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "astro/daylight_saving.h"
#include "astro/julian.h"

namespace astro {
namespace {

// "YYYY-MM-DD HH:MM", hour and minute truncated as on the printed page.
std::string LocalTimeText(long double julianDay)
{
    const RealDate date = JulianDayToDate(julianDay);
    const long double day = date.Day;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", static_cast<int>(date.Year),
                  static_cast<int>(date.Month), static_cast<int>(std::trunc(day)),
                  static_cast<int>(std::trunc((day - std::trunc(day)) * 24.0L)),
                  static_cast<int>(std::trunc((day * 24.0L - std::trunc(day * 24.0L)) * 60.0L)));
    return text;
}

// A value as the book prints it: to `decimals` places.
struct Printed {
    const char* name;
    long double actual;
    long double expected;
    int decimals;
};

void ExpectAsPrinted(const Printed& p)
{
    EXPECT_NEAR(p.actual, p.expected, 0.5L * std::pow(10.0L, -p.decimals)) << p.name;
}

// Meeus, Astronomical Algorithms, 1st edition, example 47.a: the new moon of February 1977.
TEST(ComputeLunation, NewMoonOfFebruary1977)
{
    const LunationValues v = ComputeLunation(-283, NewMoon);
    const Printed values[] = {
        {"T", v.T, -0.22881L, 5},
        {"E", v.E, 1.0005753L, 7},
        {"mean JDE", v.MeanJDE, 2443192.94101L, 5},
        {"M", v.M, -8234.2625L, 4},
        {"M'", v.MPrime, -108984.6278L, 4},
        {"F", v.F, -110399.0416L, 4},
        {"Omega", v.Omega, 567.3176L, 4},
        {"JDE", v.JDE, 2443192.6512L, 4},
    };
    for (const Printed& p : values) ExpectAsPrinted(p);
}

// Example 47.b: the last quarter of January 2044.
TEST(ComputeLunation, LastQuarterOfJanuary2044)
{
    const LunationValues v = ComputeLunation(544.75L, LastQuarter);
    const Printed values[] = {
        {"T", v.T, 0.44043L, 5},
        {"E", v.E, 0.9988904L, 7},
        {"mean JDE", v.MeanJDE, 2467636.88595L, 5},
        {"M", v.M, 15857.6965L, 4},
        {"M'", v.MPrime, 210375.3419L, 4},
        {"F", v.F, 212978.4669L, 4},
        {"Omega", v.Omega, -727.0810L, 4},
        {"W", v.W, 0.00251L, 5},
        {"JDE", v.JDE, 2467636.4918L, 4},
    };
    for (const Printed& p : values) ExpectAsPrinted(p);
}

struct NextPhaseCase {
    const char* name;
    int16_t year, month, day;
    MoonPhaseKind kind;
    long double julianDay;  // to four decimals
    const char* local;
};

// Examples 47.a and 47.b, with universal time from the dynamical time of the requested
// year; January 2000 from published phase tables (new moon 6 January 18:14 UT).
const NextPhaseCase kNextPhaseCases[] = {
    {"new moon from 1977-02-14", 1977, 2, 14, NewMoon, 2443192.6510L, "1977-02-18 03:37"},
    {"last quarter from 2044-01-01 (first estimate in December 2043)", 2044, 1, 1, LastQuarter, 2467636.4907L,
     "2044-01-21 23:46"},
    {"new moon from 2000-01-01", 2000, 1, 1, NewMoon, 2451550.2598L, "2000-01-06 18:14"},
    {"new moon from its own day 2000-01-06", 2000, 1, 6, NewMoon, 2451550.2598L, "2000-01-06 18:14"},
    {"new moon from 2000-01-07", 2000, 1, 7, NewMoon, 2451580.0442L, "2000-02-05 13:03"},
    {"first quarter from 2000-01-01", 2000, 1, 1, FirstQuarter, 2451558.0656L, "2000-01-14 13:34"},
    {"full moon from 2000-01-01", 2000, 1, 1, FullMoon, 2451564.6950L, "2000-01-21 04:40"},
    {"last quarter from 2000-01-01", 2000, 1, 1, LastQuarter, 2451571.8313L, "2000-01-28 07:57"},
};

template <std::size_t N>
void ExpectInUniversalTime(const NextPhaseCase (&cases)[N])
{
    for (const NextPhaseCase& c : cases) {
        const long double jd = NextMoonPhase(c.year, c.month, c.day, c.kind, 0, false);
        EXPECT_NEAR(jd, c.julianDay, 0.00005L) << c.name;
        EXPECT_EQ(LocalTimeText(jd), c.local) << c.name;
    }
}

TEST(NextMoonPhase, WorkedExamplesInUniversalTime) { ExpectInUniversalTime(kNextPhaseCases); }

// The lunation first estimated for 1 January 2044 falls on 23 December 2043 and is passed over.
TEST(NextMoonPhase, FirstEstimateBeforeTheDateIsPassedOver)
{
    const long double first = ComputeLunation(543.75L, LastQuarter).JDE;
    EXPECT_EQ(LocalTimeText(first).substr(0, 10), "2043-12-23");
    EXPECT_LT(first, JulianDay(2044, 1, 1));
}

// Phases whose minute is decided by storing JDE after every periodic term: summing the
// terms in extended precision and storing once moves each of these by a minute (about 0.7%
// of all phases move so). Found by comparing the two ways over 1900 to 2100, in universal time.
const NextPhaseCase kStoredStepCases[] = {
    {"new moon 2022-02-01", 2022, 2, 1, NewMoon, 2459611.7403L, "2022-02-01 05:45"},
    {"first quarter 2012-03-30", 2012, 3, 30, FirstQuarter, 2456017.3201L, "2012-03-30 19:40"},
    {"full moon 2015-07-31", 2015, 7, 31, FullMoon, 2457234.9465L, "2015-07-31 10:43"},
    {"full moon 1990-09-05", 1990, 9, 5, FullMoon, 2448139.5736L, "1990-09-05 01:46"},
    {"last quarter 2013-11-25", 2013, 11, 25, LastQuarter, 2456622.3111L, "2013-11-25 19:27"},
};

TEST(NextMoonPhase, MinutesDecidedByTheStoredSteps) { ExpectInUniversalTime(kStoredStepCases); }

TEST(NextMoonPhase, TimeZoneAndDaylightSaving)
{
    ASSERT_TRUE(SetDSTOnRule(kDefaultDSTOnRule));
    ASSERT_TRUE(SetDSTOffRule(kDefaultDSTOffRule));
    // 16:15 universal time, one hour of zone, one hour of summer time.
    EXPECT_EQ(LocalTimeText(NextMoonPhase(1996, 7, 1, NewMoon, 1, true)), "1996-07-15 18:15");
    EXPECT_EQ(LocalTimeText(NextMoonPhase(1996, 7, 1, NewMoon, 1, false)), "1996-07-15 17:15");
    EXPECT_EQ(LocalTimeText(NextMoonPhase(1996, 7, 1, NewMoon, -5, false)), "1996-07-15 11:15");
}

// A day one past the end of its month is the first of the next month. Over a year's end
// only the dynamical-time correction differs, since it is taken for the requested year
// (1.2 seconds between 1996 and 1997, to the 2^-18 day that a stored Julian Day keeps).
TEST(NextMoonPhase, DayPastTheEndOfTheMonth)
{
    constexpr long double kOneSecondInDays = 1.0L / 86400.0L;
    for (const MoonPhaseKind kind : {NewMoon, FirstQuarter, FullMoon, LastQuarter}) {
        EXPECT_EQ(static_cast<long double>(NextMoonPhase(1996, 4, 31, kind, 0, false)),
                  static_cast<long double>(NextMoonPhase(1996, 5, 1, kind, 0, false)))
            << kind;
        const long double december32 = NextMoonPhase(1996, 12, 32, kind, 0, false);
        const long double january1 = NextMoonPhase(1997, 1, 1, kind, 0, false);
        EXPECT_NEAR(december32 - january1, 1.2L * kOneSecondInDays, 0x1p-18L) << kind;
    }
}

// The first estimate of the lunation counts 365.25-day years and drifts by whole
// lunations far from 2000; the phase found must still be the first one after the date.
// The synodic month is at most 29.9 days long.
TEST(NextMoonPhase, FirstPhaseAfterTheDateInAnyYear)
{
    constexpr long double kLongestLunation = 29.9L;
    for (const int16_t year : {1, 1000, 1582, 1800, 2000, 3300, 3303, 5000, 9999, 32767}) {
        for (const int16_t month : {1, 7, 12}) {
            const long double start = JulianDay(year, month, 1);
            for (const MoonPhaseKind kind : {NewMoon, FirstQuarter, FullMoon, LastQuarter}) {
                const long double jd = NextMoonPhase(year, month, 1, kind, 0, false);
                EXPECT_GE(jd, start) << year << "-" << month << " kind " << kind;
                EXPECT_LT(jd, start + kLongestLunation) << year << "-" << month << " kind " << kind;
            }
        }
    }
}

// A period's search steps on from each phase by 20 days, from the date rounded as the
// period rounds it, with one MoonPhaseSearch throughout. Every phase found must be
// NextMoonPhase's to the last bit, also where a step crosses into a new year and the
// dynamical-time correction of the lunation before changes with it. From 1800 to 2400 in
// zone 1 with summer time, and shorter spans elsewhere.
TEST(MoonPhaseSearch, FindsWhatNextMoonPhaseFindsToTheLastBit)
{
    ASSERT_TRUE(SetDSTOnRule(kDefaultDSTOnRule));
    ASSERT_TRUE(SetDSTOffRule(kDefaultDSTOffRule));
    struct WalkCase {
        int16_t timeZone;
        bool useDST;
        int16_t fromYear, toYear;
    };
    const WalkCase walks[] = {
        {1, true, 1800, 2400}, {0, false, 1990, 2030}, {-5, true, 1990, 2030}, {12, true, 1990, 2030}};
    const auto field = [](long double value) { return static_cast<int16_t>(Round(value)); };
    for (const WalkCase& walk : walks) {
        MoonPhaseSearch search(walk.timeZone, walk.useDST);  // for every kind, as a period searches
        for (const MoonPhaseKind kind : {NewMoon, FirstQuarter, FullMoon, LastQuarter}) {
            SCOPED_TRACE("zone " + std::to_string(walk.timeZone) + (walk.useDST ? " summer time" : "") + " kind " +
                         std::to_string(kind));
            RealDate from{walk.fromYear, 1, 1};
            int searches = 0, differing = 0;
            std::string firstDifference;
            while (from.Year <= walk.toYear) {
                const int16_t year = field(from.Year), month = field(from.Month), day = field(from.Day);
                const long double found = search.Next(year, month, day, kind);
                const long double expected = NextMoonPhase(year, month, day, kind, walk.timeZone, walk.useDST);
                ++searches;
                if (found != expected && differing++ == 0) firstDifference = LocalTimeText(expected);
                from = JulianDayToDate(found + 20.0L);
            }
            EXPECT_EQ(differing, 0) << "first at " << firstDifference;
            EXPECT_GT(searches, 12 * (walk.toYear - walk.fromYear));
        }
    }
}

// The same lunation found from 32 December 1996 and from 1 January 1997 lies 1.2 seconds
// apart, since the dynamical time is corrected for the year searched from: a search must
// not hand the one out for the other.
TEST(MoonPhaseSearch, KeepsTheLunationsOfEachYearApart)
{
    for (const MoonPhaseKind kind : {NewMoon, FirstQuarter, FullMoon, LastQuarter}) {
        MoonPhaseSearch search(0, false);
        EXPECT_EQ(static_cast<long double>(search.Next(1996, 12, 32, kind)),
                  static_cast<long double>(NextMoonPhase(1996, 12, 32, kind, 0, false)))
            << kind;
        EXPECT_EQ(static_cast<long double>(search.Next(1997, 1, 1, kind)),
                  static_cast<long double>(NextMoonPhase(1997, 1, 1, kind, 0, false)))
            << kind;
    }
}

}  // namespace
}  // namespace astro
