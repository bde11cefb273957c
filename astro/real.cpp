#include "astro/real.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace astro {
namespace {

// The x87 extended format: a 64-bit significand with an explicit leading 1, then the sign
// and a 15-bit exponent with bias 16383. Rounding to the 40 bits of a 6-byte real is then
// integer work on the significand, which the astronomy does tens of thousands of times a page.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 extended format");

struct Extended {
    uint64_t Significand;
    uint16_t SignAndExponent;
};

constexpr int kDroppedBits = 64 - 40;
constexpr uint64_t kHalf = uint64_t{1} << (kDroppedBits - 1);
constexpr uint64_t kKeptMask = ~((uint64_t{1} << kDroppedBits) - 1);
constexpr uint64_t kLeadingBit = uint64_t{1} << 63;
constexpr uint16_t kSignBit = 0x8000;
constexpr int kExponentBias = 16383;
constexpr int kInfinityExponent = 0x7FFF;
// A 6-byte real holds magnitudes from 2^-128 (exponent byte 1, bias 129) up to just
// below 2^127: in extended terms, unbiased exponents -128 ... 126.
constexpr int kSmallestExponent = kExponentBias - 128;
constexpr int kLargestExponent = kExponentBias + 126;

long double FromBits(uint64_t significand, int exponent, uint16_t sign)
{
    const Extended bits{significand, static_cast<uint16_t>(sign | exponent)};
    long double value = 0.0L;
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

}  // namespace

long double RoundToReal(long double value)
{
    Extended bits{};
    std::memcpy(&bits, &value, sizeof bits);
    const uint16_t sign = bits.SignAndExponent & kSignBit;
    int exponent = bits.SignAndExponent & ~kSignBit;
    const long double largest = FromBits(kKeptMask, kLargestExponent, sign);

    if (exponent == kInfinityExponent) {
        const bool isNan = (bits.Significand & ~kLeadingBit) != 0;
        return isNan ? 0.0L : largest;
    }
    if (exponent == 0) return 0.0L;  // zero, or far below the smallest Real

    // An exact half of the last kept bit rounds away from zero: the magnitude goes up.
    uint64_t significand = bits.Significand + kHalf;
    if (significand < bits.Significand) {  // carried into the next power of two
        significand = kLeadingBit;
        ++exponent;
    }
    significand &= kKeptMask;
    if (exponent < kSmallestExponent) return 0.0L;
    if (exponent > kLargestExponent) return largest;
    return FromBits(significand, exponent, sign);
}

}  // namespace astro
