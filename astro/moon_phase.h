// The instants of the moon's phases (Meeus, Astronomical Algorithms, 1st edition 1991,
// chapter 47), in local time.
#pragma once

#include <array>
#include <cstddef>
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

// NextMoonPhase for a series of dates in one time zone, as a period's search asks for
// them: each search looks at the lunation before the one it returns, which the search
// before it has just computed, so the last few lunations are kept. The results are
// NextMoonPhase's to the last bit. They hold for the daylight-saving rules in force when
// the search was made: a search must not outlive a change of the rules.
class MoonPhaseSearch {
public:
    MoonPhaseSearch(int16_t timeZone, bool useDST) : timeZone_(timeZone), useDST_(useDST) {}

    Real Next(int16_t year, int16_t month, int16_t day, MoonPhaseKind kind);

private:
    // A lunation's phase in local time depends on the year searched from as well: the
    // dynamical-time correction is taken for that year.
    struct KnownPhase {
        Real K;
        MoonPhaseKind Kind = NewMoon;
        int16_t Year = 0;
        Real LocalJD;
    };
    static constexpr std::size_t kKeptPhases = 4;

    Real LocalPhase(Real k, MoonPhaseKind kind, int16_t year);

    int16_t timeZone_;
    bool useDST_;
    std::array<KnownPhase, kKeptPhases> known_{};
    std::size_t knownCount_ = 0;
    std::size_t nextSlot_ = 0;
};

}  // namespace astro
