#include "astro/julian.h"

#include <gtest/gtest.h>

#include "calc/dates.h"

namespace astro {
namespace {

struct JulianDayCase {
    const char* name;
    long double year, month, day;
    long double expected;
};

// Meeus, Astronomical Algorithms, chapter 7 (examples 7.a and 7.b and the calendar
// reform), and month numbering and overflow days worked out from them.
const JulianDayCase kJulianDayCases[] = {
    {"2000-01-01.5", 2000, 1, 1.5L, 2451545.0L},
    {"1957-10-04.81 (Sputnik)", 1957, 10, 4.81L, 2436116.31L},
    {"333-01-27.5 (Julian calendar)", 333, 1, 27.5L, 1842713.0L},
    {"1582-10-04, last Julian day", 1582, 10, 4, 2299159.5L},
    {"1582-10-15 0:00, first Gregorian day", 1582, 10, 15, 2299160.5L},
    {"1582-10-14.9, read as a Julian date", 1582, 10, 14.9L, 2299170.4L},
    {"2000-02-29 (month 14 of 1999)", 2000, 2, 29, 2451603.5L},
    {"2000-03-01", 2000, 3, 1, 2451604.5L},
    {"1996-03-32 runs on into April", 1996, 3, 32, 2450174.5L},
    {"1996-04-01", 1996, 4, 1, 2450174.5L},
};

TEST(JulianDay, BookExamples)
{
    for (const JulianDayCase& c : kJulianDayCases) {
        EXPECT_EQ(static_cast<long double>(JulianDay(c.year, c.month, c.day)), RoundToReal(c.expected)) << c.name;
    }
}

struct ToDateCase {
    const char* name;
    long double julianDay;
    long double year, month, day;
};

// Meeus, chapter 7, the inverse conversion, on both sides of the calendar reform.
const ToDateCase kToDateCases[] = {
    {"2451545.0", 2451545.0L, 2000, 1, 1.5L},
    {"2451544.75", 2451544.75L, 2000, 1, 1.25L},
    {"2299160.5", 2299160.5L, 1582, 10, 15},
    {"2299160.0", 2299160.0L, 1582, 10, 4.5L},
    {"1842713.0", 1842713.0L, 333, 1, 27.5L},
};

TEST(JulianDayToDate, BookExamples)
{
    for (const ToDateCase& c : kToDateCases) {
        const RealDate date = JulianDayToDate(c.julianDay);
        EXPECT_EQ(static_cast<long double>(date.Year), c.year) << c.name;
        EXPECT_EQ(static_cast<long double>(date.Month), c.month) << c.name;
        EXPECT_EQ(static_cast<long double>(date.Day), c.day) << c.name;
    }
}

// A Julian Day near 2.4 million keeps its time of day to 2^-18 day (a third of a second).
TEST(JulianDayToDate, TimeOfDayToTheResolutionOfAJulianDay)
{
    const RealDate date = JulianDayToDate(2436116.31L);
    EXPECT_EQ(static_cast<long double>(date.Year), 1957);
    EXPECT_EQ(static_cast<long double>(date.Month), 10);
    EXPECT_NEAR(static_cast<long double>(date.Day), 4.81L, 0x1p-18L);
}

// Against the Gregorian arithmetic of calc: consecutive days are consecutive Julian Days,
// and each converts back to its own date, 0:00 and noon alike.
TEST(JulianDay, EveryDayFrom1583To2400RoundTrips)
{
    calc::Date date{1583, 1, 1};
    long double previous = JulianDay(date.Year, date.Month, date.Day) - 1.0L;
    while (date.Year <= 2400) {
        const long double jd = JulianDay(date.Year, date.Month, date.Day);
        ASSERT_EQ(jd, previous + 1.0L) << date.Year << "-" << date.Month << "-" << date.Day;
        for (const long double time : {0.0L, 0.5L}) {
            const RealDate back = JulianDayToDate(jd + time);
            ASSERT_EQ(static_cast<long double>(back.Year), date.Year) << jd + time;
            ASSERT_EQ(static_cast<long double>(back.Month), date.Month) << jd + time;
            ASSERT_EQ(static_cast<long double>(back.Day), date.Day + time) << jd + time;
        }
        previous = jd;
        date = calc::AddDays(date, 1);
    }
}

struct AngleCase {
    const char* name;
    Real (*function)(Real);
    long double degrees;
    long double expected;
};

// Exact values of the unit circle; the angles are not reduced beforehand.
const AngleCase kAngleCases[] = {
    {"sin 30", SinDeg, 30, 0.5L},
    {"cos 60", CosDeg, 60, 0.5L},
    {"sin 390", SinDeg, 390, 0.5L},
    {"sin -150", SinDeg, -150, -0.5L},
    {"cos 180", CosDeg, 180, -1.0L},
    {"sin 90", SinDeg, 90, 1.0L},
    {"cos 0", CosDeg, 0, 1.0L},
    {"cos -108060 (= -300 x 360 - 60)", CosDeg, -108060, 0.5L},
};

TEST(SinDegCosDeg, UnitCircle)
{
    for (const AngleCase& c : kAngleCases) {
        EXPECT_EQ(static_cast<long double>(c.function(c.degrees)), c.expected) << c.name;
    }
}

// The moon's arguments reach hundreds of thousands of degrees: 578000 = 1605 x 360 + 200.
TEST(SinDegCosDeg, LargeAnglesKeepTheirPrecision)
{
    EXPECT_EQ(static_cast<long double>(SinDeg(578000)), static_cast<long double>(SinDeg(200)));
    EXPECT_EQ(static_cast<long double>(SinDeg(200)), RoundToReal(-0.3420201433256687330440996L));
}

}  // namespace
}  // namespace astro
