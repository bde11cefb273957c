// The phases of the moon: Meeus, Astronomical Algorithms, 1st edition (1991), chapter 47,
// with a conversion to universal and local time on top. Every Real assignment is a stored
// step; the order of the additions and the rounding between them decide the minute.
#include "astro/moon_phase.h"

#include "astro/daylight_saving.h"
#include "astro/julian.h"
#include "astro/moon_terms.h"
#include "calc/dates.h"

namespace astro {
namespace {

constexpr long double kDaysPerYear = 365.25L;
constexpr long double kLunationsPerYear = 12.3685L;
constexpr long double kLunationsPerCentury = 1236.85L;
constexpr long double kSecondsPerDay = 86400.0L;
constexpr long double kHoursPerDay = 24.0L;

// The part of a lunation by which each kind follows the new moon.
long double PhaseOffset(MoonPhaseKind kind)
{
    switch (kind) {
    case FirstQuarter: return 0.25L;
    case FullMoon: return 0.5L;
    case LastQuarter: return 0.75L;
    case NewMoon: break;
    }
    return 0.0L;
}

const PeriodicTerm* PlainTerms(MoonPhaseKind kind)
{
    switch (kind) {
    case FullMoon: return kFullMoonTerms;
    case FirstQuarter:
    case LastQuarter: return kQuarterTerms;
    case NewMoon: break;
    }
    return kNewMoonTerms;
}

const PeriodicTerm* ETerms(MoonPhaseKind kind)
{
    switch (kind) {
    case FullMoon: return kFullMoonETerms;
    case FirstQuarter:
    case LastQuarter: return kQuarterETerms;
    case NewMoon: break;
    }
    return kNewMoonETerms;
}

// The angle of one periodic term, stored before its sine is taken.
Real TermAngle(const PeriodicTerm& term, const LunationValues& v)
{
    return term.MPrime * v.MPrime + term.M * v.M + term.F * v.F;
}

// The lunation number nearest to 0:00 of the date, of the form integer + offset of the kind.
Real FirstLunation(int16_t year, int16_t month, int16_t day, MoonPhaseKind kind)
{
    const int n = calc::DayOfYear(calc::Date{year, month, day}) - 1;
    const Real y = year + n / kDaysPerYear;
    Real k = (y - 2000.0L) * kLunationsPerYear;
    const long double f = PhaseOffset(kind);
    if (kind == NewMoon) {
        k = Round(k);
    } else if (k >= 0.0L) {
        k = Round(k - f) + f;
    } else {
        k = Round(k + (1.0L - f)) - (1.0L - f);
    }
    return k;
}

// The phase of lunation k in local time: dynamical time to universal time by the
// parabola of the requested year, then the zone and, when asked for, daylight saving.
Real ComputeLocalPhase(Real k, MoonPhaseKind kind, int16_t year, int16_t timeZone, bool useDST)
{
    Real jde = ComputeLunation(k, kind).JDE;
    const long double yearsFrom1810 = year - 1810.0L;
    jde = jde - (0.00325L * yearsFrom1810 * yearsFrom1810 - 15.0L - 60.0L) / kSecondsPerDay;
    jde = jde + timeZone / kHoursPerDay;
    if (useDST && IsDaylightSaving(jde)) jde = jde + 1.0L / kHoursPerDay;
    return jde;
}

}  // namespace

LunationValues ComputeLunation(Real k, MoonPhaseKind kind)
{
    LunationValues v;
    v.T = k / kLunationsPerCentury;
    const Real& T = v.T;
    v.E = 1.0L + T * (-0.002516L - 0.0000074L * T);
    v.MeanJDE = 2451550.09765L + 29.530588853L * k
                + T * T * (0.0001337L + T * (-0.00000015L + 0.00000000073L * T));
    // Mean anomaly of the Sun, mean anomaly of the Moon, the Moon's argument of latitude
    // and the longitude of its ascending node, in degrees and never reduced.
    v.M = 2.5534L + 29.10535669L * k + T * T * (-0.0000218L - 0.00000011L * T);
    v.MPrime = 201.5643L + 385.81693528L * k + T * T * (0.0107438L + T * (0.00001239L - 0.000000058L * T));
    v.F = 160.7108L + 390.67050274L * k + T * T * (-0.0016341L + T * (-0.00000227L + 0.000000011L * T));
    v.Omega = 124.7746L - 1.5637558L * k + T * T * (0.0020691L + 0.00000215L * T);

    Real planetary[kPlanetaryTermCount];
    for (int i = 0; i < kPlanetaryTermCount; ++i) {
        const Real constant = kPlanetaryTerms[i].Constant;
        const Real rate = kPlanetaryTerms[i].Rate;
        planetary[i] = constant + rate * k;
    }
    planetary[0] = planetary[0] - 0.009173L * T * T;

    Real jde = v.MeanJDE;
    const PeriodicTerm* plain = PlainTerms(kind);
    for (int i = 0; i < kPlainTermCount; ++i) {
        const Real coefficient = plain[i].Coefficient;
        jde = jde + coefficient * SinDeg(TermAngle(plain[i], v));
    }
    const PeriodicTerm* withE = ETerms(kind);
    for (int i = 0; i < kETermCount; ++i) {
        const Real coefficient = withE[i].Coefficient;
        jde = jde + coefficient * v.E * SinDeg(TermAngle(withE[i], v));
    }

    const Real twoM = 2.0L * v.M;
    switch (kind) {
    case NewMoon:
        jde = jde + 0.00208L * (v.E * v.E) * SinDeg(twoM) - 0.00017L * SinDeg(v.Omega);
        break;
    case FullMoon:
        jde = jde + 0.00209L * (v.E * v.E) * SinDeg(twoM) - 0.00017L * SinDeg(v.Omega);
        break;
    case FirstQuarter:
    case LastQuarter:
        jde = jde + (v.E * v.E) * (0.00204L * SinDeg(twoM) - 0.00028L * SinDeg(v.MPrime + twoM))
              - 0.00017L * SinDeg(v.Omega);
        break;
    }

    // The quarters' extra correction W.
    v.W = 0.00306L - 0.00038L * v.E * CosDeg(v.M) + 0.00026L * CosDeg(v.MPrime)
          - 0.00002L * CosDeg(v.MPrime - v.M) + 0.00002L * CosDeg(v.MPrime + v.M)
          + 0.00002L * CosDeg(2.0L * v.F);
    if (kind == FirstQuarter) jde = jde + v.W;
    if (kind == LastQuarter) jde = jde - v.W;

    for (int i = 0; i < kPlanetaryTermCount; ++i) {
        const Real coefficient = kPlanetaryTerms[i].Coefficient;
        jde = jde + coefficient * SinDeg(planetary[i]);
    }
    v.JDE = jde;
    return v;
}

Real NextMoonPhase(int16_t year, int16_t month, int16_t day, MoonPhaseKind kind, int16_t timeZone, bool useDST)
{
    return MoonPhaseSearch(timeZone, useDST).Next(year, month, day, kind);
}

Real MoonPhaseSearch::Next(int16_t year, int16_t month, int16_t day, MoonPhaseKind kind)
{
    const Real start = JulianDay(year, month, day);
    Real k = FirstLunation(year, month, day, kind);
    // The first estimate counts 365.25-day years and drifts later by about 0.0075 day a
    // year after 2000; far from 2000 it can overshoot by whole lunations, so step back
    // while the lunation before still lies at or after the date. Both loops end: the phase
    // moves by some 29.5 days per lunation, against at most an hour of summer time.
    while (LocalPhase(k - 1.0L, kind, year) >= start) k = k - 1.0L;
    for (;;) {
        const Real jde = LocalPhase(k, kind, year);
        k = k + 1.0L;
        if (jde >= start) return jde;
    }
}

Real MoonPhaseSearch::LocalPhase(Real k, MoonPhaseKind kind, int16_t year)
{
    for (std::size_t i = 0; i < knownCount_; ++i) {
        const KnownPhase& known = known_[i];
        if (known.K == k && known.Kind == kind && known.Year == year) return known.LocalJD;
    }
    const Real jd = ComputeLocalPhase(k, kind, year, timeZone_, useDST_);
    known_[nextSlot_] = {k, kind, year, jd};
    nextSlot_ = (nextSlot_ + 1) % kKeptPhases;
    if (knownCount_ < kKeptPhases) ++knownCount_;
    return jd;
}

}  // namespace astro
