// The phase engine against an independent computation: the instant at which the Moon's
// longitude minus the Sun's reaches 0, 90, 180 or 270 degrees, found by root-finding on
// low-precision positions. The Moon is the truncated lunar theory of Meeus, Astronomical
// Algorithms, chapter 45 (the 60 largest longitude terms, some 10" at worst); the Sun is
// chapter 24's low-accuracy solution (0.01 degree), which dominates the error: the Moon
// gains on the Sun 12.2 degrees a day, so 0.01 degree is about 1.2 minutes. Everything
// here is plain long double, with no Real and none of chapter 47's terms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "astro/moon_phase.h"

namespace astro {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kJ2000 = 2451545.0L;
constexpr long double kDaysPerCentury = 36525.0L;
constexpr long double kMinutesPerDay = 1440.0L;

long double Sin(long double degrees) { return std::sin(degrees * kPi / 180.0L); }

// Reduces an angle to -180 ... 180 degrees.
long double Wrap180(long double degrees) { return degrees - 360.0L * std::floor((degrees + 180.0L) / 360.0L); }

struct LongitudeTerm {
    int D, M, MPrime, F;
    long double Coefficient;  // millionths of a degree
};

// Meeus, chapter 45, table 45.A: the periodic terms in the Moon's longitude.
constexpr LongitudeTerm kLongitudeTerms[] = {
    {0, 0, 1, 0, 6288774},  {2, 0, -1, 0, 1274027}, {2, 0, 0, 0, 658314},   {0, 0, 2, 0, 213618},
    {0, 1, 0, 0, -185116},  {0, 0, 0, 2, -114332},  {2, 0, -2, 0, 58793},   {2, -1, -1, 0, 57066},
    {2, 0, 1, 0, 53322},    {2, -1, 0, 0, 45758},   {0, 1, -1, 0, -40923},  {1, 0, 0, 0, -34720},
    {0, 1, 1, 0, -30383},   {2, 0, 0, -2, 15327},   {0, 0, 1, 2, -12528},   {0, 0, 1, -2, 10980},
    {4, 0, -1, 0, 10675},   {0, 0, 3, 0, 10034},    {4, 0, -2, 0, 8548},    {2, 1, -1, 0, -7888},
    {2, 1, 0, 0, -6766},    {1, 0, -1, 0, -5163},   {1, 1, 0, 0, 4987},     {2, -1, 1, 0, 4036},
    {2, 0, 2, 0, 3994},     {4, 0, 0, 0, 3861},     {2, 0, -3, 0, 3665},    {0, 1, -2, 0, -2689},
    {2, 0, -1, 2, -2602},   {2, -1, -2, 0, 2390},   {1, 0, 1, 0, -2348},    {2, -2, 0, 0, 2236},
    {0, 1, 2, 0, -2120},    {0, 2, 0, 0, -2069},    {2, -2, -1, 0, 2048},   {2, 0, 1, -2, -1773},
    {2, 0, 0, 2, -1595},    {4, -1, -1, 0, 1215},   {0, 0, 2, 2, -1110},    {3, 0, -1, 0, -892},
    {2, 1, 1, 0, -810},     {4, -1, -2, 0, 759},    {0, 2, -1, 0, -713},    {2, 2, -1, 0, -700},
    {2, 1, -2, 0, 691},     {2, -1, 0, -2, 596},    {4, 0, 1, 0, 549},      {0, 0, 4, 0, 537},
    {4, -1, 0, 0, 520},     {1, 0, -2, 0, -487},    {2, 1, 0, -2, -399},    {0, 0, 2, -2, -381},
    {1, 1, 1, 0, 351},      {3, 0, -2, 0, -340},    {4, 0, -3, 0, 330},     {2, -1, 2, 0, 327},
    {0, 2, 1, 0, -323},     {1, 1, -1, 0, 299},     {2, 0, 3, 0, 294},
};

// The Moon's geocentric longitude, mean equinox of date, in degrees (chapter 45).
long double MoonLongitude(long double jde)
{
    const long double T = (jde - kJ2000) / kDaysPerCentury;
    const long double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const long double meanLongitude =
        218.3164591L + 481267.88134236L * T - 0.0013268L * T2 + T3 / 538841.0L - T4 / 65194000.0L;
    const long double elongation =
        297.8502042L + 445267.1115168L * T - 0.0016300L * T2 + T3 / 545868.0L - T4 / 113065000.0L;
    const long double sunAnomaly = 357.5291092L + 35999.0502909L * T - 0.0001536L * T2 + T3 / 24490000.0L;
    const long double moonAnomaly =
        134.9634114L + 477198.8676313L * T + 0.0089970L * T2 + T3 / 69699.0L - T4 / 14712000.0L;
    const long double latitudeArgument =
        93.2720993L + 483202.0175273L * T - 0.0034029L * T2 - T3 / 3526000.0L + T4 / 863310000.0L;
    const long double a1 = 119.75L + 131.849L * T;
    const long double a2 = 53.09L + 479264.290L * T;
    const long double E = 1.0L - 0.002516L * T - 0.0000074L * T2;

    long double sum = 3958.0L * Sin(a1) + 1962.0L * Sin(meanLongitude - latitudeArgument) + 318.0L * Sin(a2);
    for (const LongitudeTerm& t : kLongitudeTerms) {
        const long double factor = std::abs(t.M) == 2 ? E * E : std::abs(t.M) == 1 ? E : 1.0L;
        sum += t.Coefficient * factor
               * Sin(t.D * elongation + t.M * sunAnomaly + t.MPrime * moonAnomaly + t.F * latitudeArgument);
    }
    return meanLongitude + sum / 1e6L;
}

// The Sun's apparent longitude without nutation (which the Moon shares): the low-accuracy
// solar coordinates of Meeus' chapter on the Sun, in the form whose constants reproduce
// its example 24.a to the printed digits.
long double SunLongitude(long double jde)
{
    const long double T = (jde - kJ2000) / kDaysPerCentury;
    const long double meanLongitude = 280.46646L + 36000.76983L * T + 0.0003032L * T * T;
    const long double anomaly = 357.52911L + 35999.05029L * T - 0.0001537L * T * T;
    const long double center = (1.914602L - 0.004817L * T - 0.000014L * T * T) * Sin(anomaly)
                               + (0.019993L - 0.000101L * T) * Sin(2.0L * anomaly) + 0.000289L * Sin(3.0L * anomaly);
    constexpr long double kAberration = -0.00569L;
    return meanLongitude + center + kAberration;
}

// The instant near `guess` at which the Moon stands `target` degrees east of the Sun.
long double ElongationRoot(long double guess, long double target)
{
    constexpr long double kSynodicRate = 360.0L / 29.530588853L;  // degrees a day, for the first step
    long double jd = guess;
    for (int i = 0; i < 8; ++i) {
        jd -= Wrap180(MoonLongitude(jd) - SunLongitude(jd) - target) / kSynodicRate;
    }
    return jd;
}

// The independent model must itself reproduce the book's worked examples.
TEST(IndependentModel, BookExamples)
{
    // Example 45.a: 12 April 1992 at 0h dynamical time, longitude 133.162659 degrees.
    EXPECT_NEAR(Wrap180(MoonLongitude(2448724.5L) - 133.162659L), 0.0L, 0.000001L);
    // Example 24.a: 13 October 1992 at 0h, true longitude 199.90988 (the sum of the
    // rounded L0 and C), apparent 199.90895; without nutation's -0.00478 sin(omega), 199.90419.
    EXPECT_NEAR(Wrap180(SunLongitude(2448908.5L) - 199.90419L), 0.0L, 0.00002L);
}

struct SweepResult {
    long double worstMinutes = 0;
    long double worstK = 0;
    int phases = 0;
};

SweepResult Sweep(MoonPhaseKind kind, int firstLunation, int lastLunation)
{
    const long double offset = (kind - 1) * 0.25L;
    const long double target = (kind - 1) * 90.0L;
    SweepResult result;
    for (int n = firstLunation; n <= lastLunation; ++n) {
        const long double k = n + offset;
        const long double engine = ComputeLunation(k, kind).JDE;
        const long double minutes = std::abs(engine - ElongationRoot(engine, target)) * kMinutesPerDay;
        if (minutes > result.worstMinutes) {
            result.worstMinutes = minutes;
            result.worstK = k;
        }
        ++result.phases;
    }
    return result;
}

// Every phase of the four kinds from 1800 to 2200 (lunations -2474 ... 2473), in dynamical
// time, so that no conversion to universal time enters the comparison.
TEST(MoonPhaseSweep, AgreesWithElongationRootsFrom1800To2200)
{
    constexpr int kFirstLunation = -2474;
    constexpr int kLastLunation = 2473;
    // The worst error found is about 1.5 minutes (the Sun's 0.01 degree); a wrong sign or a
    // term left out of chapter 47's lists shows as several minutes.
    constexpr long double kBoundMinutes = 2.0L;
    for (const MoonPhaseKind kind : {NewMoon, FirstQuarter, FullMoon, LastQuarter}) {
        const SweepResult r = Sweep(kind, kFirstLunation, kLastLunation);
        std::printf("kind %d: %d phases, worst %.2Lf minutes at k = %.2Lf\n", kind, r.phases, r.worstMinutes,
                    r.worstK);
        RecordProperty("worst_minutes_kind_" + std::to_string(kind), std::to_string(r.worstMinutes));
        EXPECT_LT(r.worstMinutes, kBoundMinutes) << "kind " << kind << " at k = " << r.worstK;
    }
}

}  // namespace
}  // namespace astro
