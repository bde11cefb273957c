// The angle is reduced by a multiple n of pi/2 in three parts (Cody and Waite), and the
// sine or cosine of the rest, at most pi/4, is its Taylor series. That value lies within
// 2^-56 of itself relative to the true value and to the library's, which is within a unit
// in its last place: when both ends of that interval round to the same Real, so does the
// library's value. Otherwise, and for arguments beyond the reduction's range, the library
// is asked.
#include "astro/real_sine.h"

#include <cmath>
#include <cstddef>

namespace astro {
namespace {

constexpr long double kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 to 2^-150: the first two have 42 significant bits,
// so that n times either is exact for |n| < 2^22.
constexpr long double kHalfPi1 = 0x1.921fb54443p+0L;
constexpr long double kHalfPi2 = -0x1.73dcb3b39ap-43L;
constexpr long double kHalfPi3 = 0x1.45c06e0e68948128p-86L;
constexpr long double kMaxQuarterTurns = 0x1p22L;
// The rest lies within pi/4, and a little beyond when n was rounded at a half.
constexpr long double kMaxRest = 0.8L;
// Near a multiple of pi, the sine of so small a rest would lose its relative precision.
constexpr long double kSmallestSineRest = 0x1p-20L;
constexpr long double kTolerance = 0x1p-56L;

// (-1)^j / (2j + 1)! and (-1)^j / (2j)!: beyond the last term the series change by less
// than 2^-100 within kMaxRest.
constexpr long double kSineTerms[] = {
    0x1.0000000000000000p+0L,   -0x1.5555555555555556p-3L,  0x1.1111111111111112p-7L,
    -0x1.a01a01a01a01a01ap-13L, 0x1.71de3a556c7338fap-19L,  -0x1.ae64567f544e38fep-26L,
    0x1.6124613a86d097cap-33L,  -0x1.ae7f3e733b81f11ep-41L, 0x1.952c77030ad4a6b2p-49L,
    -0x1.2f49b4681415724cp-57L, 0x1.71b8ef6dcf5718bep-66L,  -0x1.761b413163819d98p-75L,
    0x1.3f3ccdd165fa8d4ep-84L,
};
constexpr long double kCosineTerms[] = {
    0x1.0000000000000000p+0L,   -0x1.0000000000000000p-1L,  0x1.5555555555555556p-5L,
    -0x1.6c16c16c16c16c16p-10L, 0x1.a01a01a01a01a01ap-16L,  -0x1.27e4fb7789f5c72ep-22L,
    0x1.1eed8eff8d897b54p-29L,  -0x1.93974a8c07c9d20cp-37L, 0x1.ae7f3e733b81f11ep-45L,
    -0x1.6827863b97d977bcp-53L, 0x1.e542ba402022507ap-62L,  -0x1.0ce396db7f852946p-70L,
    0x1.f2cf01972f577ccap-80L,  -0x1.88e85fc6a4e59a38p-89L,
};

template <std::size_t N>
long double Series(const long double (&terms)[N], long double z)
{
    long double sum = terms[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) sum = sum * z + terms[i];
    return sum;
}

// The sine of x + quarterTurns * pi/2, when it can be had to the Real without the library.
bool ReducedSine(long double x, long long quarterTurns, Real& result)
{
    const long double n = std::rint(x * kTwoOverPi);
    if (!(std::fabs(n) < kMaxQuarterTurns)) return false;  // also a NaN or an infinity
    const long double rest = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    const long long quadrant = (static_cast<long long>(n) + quarterTurns) & 3;
    const bool sine = quadrant % 2 == 0;
    if (std::fabs(rest) > kMaxRest || (sine && std::fabs(rest) < kSmallestSineRest)) return false;
    const long double z = rest * rest;
    long double value = sine ? rest * Series(kSineTerms, z) : Series(kCosineTerms, z);
    if (quadrant >= 2) value = -value;
    const long double margin = std::fabs(value) * kTolerance;
    const long double low = RoundToReal(value - margin);
    if (low != RoundToReal(value + margin)) return false;
    result = low;
    return true;
}

}  // namespace

Real RealSine(long double x)
{
    Real result;
    if (ReducedSine(x, 0, result)) return result;
    return std::sin(x);
}

Real RealCosine(long double x)
{
    Real result;
    if (ReducedSine(x, 1, result)) return result;
    return std::cos(x);
}

}  // namespace astro
