#include "pages/rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pages {
namespace {

// The page size is bounded (kMaxPageExtent), so every figure fits; the clamp only keeps
// the conversion defined for any value but NaN. No figure is NaN: each is an integer unit
// times or over a nonzero constant.
int ToInt(long double integral)
{
    return static_cast<int>(std::clamp<long double>(integral, INT_MIN, INT_MAX));
}

}  // namespace

int Round(long double value)
{
    // rintl rounds in the current mode, which the program never changes from the default
    // round-to-nearest-even; it is nearbyintl without saving the floating-point
    // environment, and nothing reads the inexact flag it may raise.
    return ToInt(std::rintl(value));
}

int Trunc(long double value) { return ToInt(std::truncl(value)); }

}  // namespace pages
