#include "astro/real.h"

#include <gtest/gtest.h>

namespace astro {
namespace {

// The largest 6-byte real: 40 bits set at the highest exponent (byte 255, bias 129).
constexpr long double kLargestReal = 0xFFFFFFFFFFp87L;
// The smallest: exponent byte 1, fraction 0.
constexpr long double kSmallestReal = 0x1p-128L;

struct RoundingCase {
    const char* name;
    long double value;
    long double expected;
};

// Rows worked out by hand in binary: 1 + 2^-39 is the neighbour of 1 in 40 bits.
const RoundingCase kRoundingCases[] = {
    {"one", 1.0L, 1.0L},
    {"40 bits are kept/1+2^-39", 1.0L + 0x1p-39L, 1.0L + 0x1p-39L},
    {"below half/1+2^-41", 1.0L + 0x1p-41L, 1.0L},
    {"exact half goes up/1+2^-40", 1.0L + 0x1p-40L, 1.0L + 0x1p-39L},
    {"exact half goes away from zero/-(1+2^-40)", -(1.0L + 0x1p-40L), -(1.0L + 0x1p-39L)},
    {"exact half on an odd last bit/1+3*2^-40", 1.0L + 0x3p-40L, 1.0L + 0x2p-39L},
    {"above half/1+3*2^-41", 1.0L + 0x3p-41L, 1.0L + 0x1p-39L},
    {"carry into the next power of two/2-2^-41", 2.0L - 0x1p-41L, 2.0L},
    {"one third", 1.0L / 3.0L, 0xAAAAAAAAABp-41L},
    {"a Julian Day keeps 2^-18 day/2451545.3", 2451545.3L, 0x95A1653333p-18L},
    {"zero", 0.0L, 0.0L},
    {"negative zero", -0.0L, 0.0L},
    {"smallest Real", kSmallestReal, kSmallestReal},
    {"below the smallest becomes zero/2^-129", 0x1p-129L, 0.0L},
    {"below the smallest becomes zero/-2^-140", -0x1p-140L, 0.0L},
    {"largest Real", kLargestReal, kLargestReal},
    {"above the largest saturates/1e39", 1e39L, kLargestReal},
    {"above the largest saturates/-1e300", -1e300L, -kLargestReal},
    {"rounding up past the largest saturates/2^127-2^60", 0x1p127L - 0x1p60L, kLargestReal},
};

TEST(RoundToReal, RoundsTo40BitsWithHalvesAwayFromZero)
{
    for (const RoundingCase& c : kRoundingCases) {
        EXPECT_EQ(RoundToReal(c.value), c.expected) << c.name;
    }
}

TEST(RoundToReal, InfinitySaturates)
{
    EXPECT_EQ(RoundToReal(HUGE_VALL), kLargestReal);
    EXPECT_EQ(RoundToReal(-HUGE_VALL), -kLargestReal);
}

TEST(Real, EveryAssignmentRounds)
{
    Real r = 1.0L + 0x1p-40L;
    EXPECT_EQ(static_cast<long double>(r), 1.0L + 0x1p-39L);
    // The expression itself is evaluated in extended precision; only the result rounds.
    r = r + 0x1p-41L + 0x1p-41L;
    EXPECT_EQ(static_cast<long double>(r), 1.0L + 0x2p-39L);
    EXPECT_EQ(static_cast<long double>(Real()), 0.0L);
}

struct WholeCase {
    const char* name;
    long double value;
    long double intPart;
    long double fracPart;
    long double rounded;
};

// Int truncates toward zero, Frac keeps the sign, Round takes an exact half to even.
const WholeCase kWholeCases[] = {
    {"2.5", 2.5L, 2.0L, 0.5L, 2.0L},
    {"3.5", 3.5L, 3.0L, 0.5L, 4.0L},
    {"-2.5", -2.5L, -2.0L, -0.5L, -2.0L},
    {"-1.75", -1.75L, -1.0L, -0.75L, -2.0L},
    {"18.25", 18.25L, 18.0L, 0.25L, 18.0L},
    {"543.75", 543.75L, 543.0L, 0.75L, 544.0L},
};

TEST(Real, IntFracAndRound)
{
    for (const WholeCase& c : kWholeCases) {
        EXPECT_EQ(Int(c.value), c.intPart) << c.name;
        EXPECT_EQ(Frac(c.value), c.fracPart) << c.name;
        EXPECT_EQ(Round(c.value), c.rounded) << c.name;
    }
}

}  // namespace
}  // namespace astro
