#include "astro/moon_table.h"

#include <new>

#include "calc/user_error.h"

namespace astro {

void MoonPhaseTable::AddMoonPhase(calc::Date date, int16_t hour, int16_t minute, MoonPhaseKind kind)
{
    try {
        entries_.push_back(MoonPhaseEntry{date.Year, date.Month, date.Day, hour, minute, kind});
    } catch (const std::bad_alloc&) {
        calc::RaiseUserError("Out of memory while processing moon phases");
    }
}

}  // namespace astro
