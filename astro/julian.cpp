// Meeus, Astronomical Algorithms, chapter 7. Each Real assignment is one stored step of
// the book's procedure; the rounding to a Real between the steps is part of the result.
#include "astro/julian.h"

#include <cmath>

#include "astro/real_sine.h"

namespace astro {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// 15 October 1582 as year + month / 100 + day / 10000: the first Gregorian day.
constexpr long double kGregorianStart = 1582.1015L;
// The Julian Day number of 15 October 1582 at noon.
constexpr long double kFirstGregorianDayNumber = 2299161.0L;

// Degrees to radians: pi first, then the division, in extended precision.
long double Radians(Real degrees) { return degrees * kPi / 180.0L; }

}  // namespace

Real JulianDay(Real year, Real month, Real day)
{
    // January and February count as months 13 and 14 of the year before.
    if (month < 3.0L) {
        year = year - 1.0L;
        month = month + 12.0L;
    }
    Real jd = Int((year + 4716.0L) * 365.25L) + Int((month + 1.0L) * 30.6001L) + day - 1524.5L;
    // The sum is stored before the comparison: with the raw extended sum, 0:00 on
    // 15 October 1582 falls a hair below the threshold and would be read as Julian.
    const Real calendarKey = year + month / 100.0L + day / 10000.0L;
    if (calendarKey >= kGregorianStart) {
        const Real a = Int(year / 100.0L);
        jd = jd + 2.0L - a + Int(a / 4.0L);
    }
    return jd;
}

RealDate JulianDayToDate(Real julianDay)
{
    const Real jd = julianDay + 0.5L;
    const Real z = Int(jd);
    const Real f = Frac(jd);
    Real a = z;
    if (z >= kFirstGregorianDayNumber) {
        const Real alpha = Int((z - 1867216.25L) / 36524.25L);
        a = z + 1.0L + alpha - Int(alpha / 4.0L);
    }
    const Real b = a + 1524.0L;
    const Real c = Int((b - 122.1L) / 365.25L);
    const Real d = Int(365.25L * c);
    const Real e = Int((b - d) / 30.6001L);

    RealDate date;
    date.Day = b - d - Int(30.6001L * e) + f;
    date.Month = e < 13.5L ? e - 1.0L : e - 13.0L;
    date.Year = date.Month > 2.5L ? c - 4716.0L : c - 4715.0L;
    return date;
}

Real SinDeg(Real degrees) { return RealSine(Radians(degrees)); }

Real CosDeg(Real degrees) { return RealCosine(Radians(degrees)); }

}  // namespace astro
