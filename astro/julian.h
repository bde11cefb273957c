// Julian Days (Meeus, Astronomical Algorithms, chapter 7) and sines and cosines of degrees.
// Dates from 15 October 1582 on are Gregorian, earlier ones Julian.
#pragma once

#include "astro/real.h"

namespace astro {

// A calendar date whose day carries the time of day as its fraction (4.25 is 06:00 on the 4th).
struct RealDate {
    Real Year;
    Real Month;
    Real Day;
};

// A day beyond the end of its month runs on into the next month.
Real JulianDay(Real year, Real month, Real day);
RealDate JulianDayToDate(Real julianDay);

// The angle need not be reduced to 0 ... 360 degrees.
Real SinDeg(Real degrees);
Real CosDeg(Real degrees);

}  // namespace astro
