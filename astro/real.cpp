#include "astro/real.h"

#include <cmath>

namespace astro {
namespace {

// A 6-byte real: 40 significant bits; with frexp's mantissa in [0.5, 1) its exponent
// byte 1 ... 255 (bias 129) is a binary exponent of -127 ... 127.
constexpr int kSignificantBits = 40;
constexpr int kMinExponent = -127;
constexpr int kMaxExponent = 127;

}  // namespace

long double RoundToReal(long double value)
{
    if (std::isnan(value)) return 0.0L;
    // The largest Real: all 40 bits set at the highest exponent.
    const long double largest = std::ldexp(1.0L - std::ldexp(1.0L, -kSignificantBits), kMaxExponent);
    if (std::isinf(value)) return std::copysign(largest, value);
    if (value == 0.0L) return 0.0L;

    int exponent = 0;
    const long double mantissa = std::frexp(value, &exponent);
    // roundl takes an exact half away from zero, as the 6-byte real does.
    const long double rounded = std::ldexp(std::round(std::ldexp(mantissa, kSignificantBits)),
                                           exponent - kSignificantBits);
    std::frexp(rounded, &exponent);  // rounding up may have carried into the next power of two
    if (exponent < kMinExponent) return 0.0L;
    if (exponent > kMaxExponent) return std::copysign(largest, value);
    return rounded;
}

}  // namespace astro
