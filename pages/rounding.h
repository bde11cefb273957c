// The two roundings of the page geometry. Every figure is computed in extended precision
// (long double, 64-bit mantissa on x86) from integer units and decimal constants written
// as long double literals, so that e.g. 40 / 3.2 is exactly 12.5 and 25 * 2.3 exactly 57.5.
#pragma once

namespace pages {

// Nearest integer, an exact half to the even neighbour (12.5 gives 12, 57.5 gives 58).
// Both take any value but NaN; one beyond the int range gives its nearest end.
int Round(long double value);

// The integer part, the fraction dropped toward zero.
int Trunc(long double value);

}  // namespace pages
