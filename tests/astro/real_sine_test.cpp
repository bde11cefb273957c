// The sine and cosine rounded to a Real must be the library's, rounded, for every argument:
// the moon's times depend on the last bit of each periodic term.
#include "astro/real_sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace astro {
namespace {

constexpr long double kHalfPi = 1.5707963267948966192313216916397514L;

void ExpectLibraryValues(long double x)
{
    EXPECT_EQ(static_cast<long double>(RealSine(x)), RoundToReal(std::sin(x))) << "sine of " << x;
    EXPECT_EQ(static_cast<long double>(RealCosine(x)), RoundToReal(std::cos(x))) << "cosine of " << x;
}

// Zero, the edges of the reduction (pi/4, multiples of pi/2, the last quarter turn it
// takes), the moon's largest arguments, tiny and huge numbers, infinities and NaN.
TEST(RealSine, EdgeArgumentsGiveTheLibraryValue)
{
    const long double cases[] = {
        0.0L, -0.0L, kHalfPi / 2, -kHalfPi / 2, kHalfPi, 2 * kHalfPi, 3 * kHalfPi, 1e-30L, -1e-300L,
        0x1p22L * kHalfPi, -0x1p22L * kHalfPi, 0x1p22L * kHalfPi - 1, 6.7e5L, -2.9e6L, 1e300L,
        std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::denorm_min(),
    };
    for (const long double x : cases) {
        if (std::isnan(x)) {
            EXPECT_EQ(static_cast<long double>(RealSine(x)), RoundToReal(std::sin(x)));
            continue;
        }
        ExpectLibraryValues(x);
    }
}

// Seeded sweeps: the moon's range of arguments (millions of radians), numbers of every
// size, and arguments just beside multiples of pi/2, where the rest is smallest.
TEST(RealSine, SweepsGiveTheLibraryValue)
{
    std::mt19937_64 random(20241230);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 100000; ++i) {
        SCOPED_TRACE(i);
        ExpectLibraryValues((unit(random) - 0.5) * 2e7);
        ExpectLibraryValues(std::ldexp(static_cast<long double>(unit(random)), static_cast<int>(random() % 100) - 70));
        const long long n = static_cast<long long>(random() % 8000000) - 4000000;
        ExpectLibraryValues(n * kHalfPi + std::ldexp(static_cast<long double>(unit(random)) - 0.5L, -30));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace astro
