// The sine and cosine of an angle in radians, rounded to a Real: exactly what rounding the
// library's long double sine or cosine gives, in a fraction of its time. The moon's
// periodic terms take some sixty of them per lunation, at arguments of up to millions of
// degrees, where the library reduces each argument with a long multiplication by 2/pi.
#pragma once

#include "astro/real.h"

namespace astro {

// RoundToReal(std::sin(x)) and RoundToReal(std::cos(x)), for every x.
Real RealSine(long double x);
Real RealCosine(long double x);

}  // namespace astro
