// The instants of the moon's phases (Meeus, Astronomical Algorithms, 1st edition 1991,
// chapter 47), in local time.
#pragma once

#include <cstdint>

#include "astro/real.h"

namespace astro {

enum MoonPhaseKind : int16_t {
    NewMoon = 1,
    FirstQuarter = 2,
    FullMoon = 3,
    LastQuarter = 4,
};

// The stored values of one lunation's computation, for the phase of `kind` at lunation
// number k (an integer plus 0, 0.25, 0.5 or 0.75 by kind).
struct LunationValues {
    Real T, E;
    Real MeanJDE;  // the mean phase, before the periodic terms
    Real M, MPrime, F, Omega, W;
    Real JDE;      // after all corrections, in dynamical time
};
LunationValues ComputeLunation(Real k, MoonPhaseKind kind);

// The first phase of `kind` at or after 0:00 local time of the date, as a Julian Day in
// local time: universal time + `timeZone` hours, + 1 hour when `useDST` is set and the
// active rules put the instant in daylight-saving time. The day may be one past the end
// of its month.
Real NextMoonPhase(int16_t year, int16_t month, int16_t day, MoonPhaseKind kind, int16_t timeZone, bool useDST);

}  // namespace astro
