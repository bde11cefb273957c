// The moon phases of a page's period.
#pragma once

#include <cstdint>

#include "astro/moon_table.h"
#include "calc/dates.h"

namespace astro {

// Appends to `table` every phase whose local date lies in start ... end (both included):
// all new moons in time order, then the first quarters, the full moons and the last
// quarters. Local time as for NextMoonPhase.
void ComputeMoonPhases(calc::Date start, calc::Date end, int16_t timeZone, bool useDST, MoonPhaseTable& table);

}  // namespace astro
