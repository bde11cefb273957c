// The moon phases of one printed page, in the order in which they were added.
#pragma once

#include <cstdint>
#include <list>

#include "calc/dates.h"
#include "astro/moon_phase.h"

namespace astro {

struct MoonPhaseEntry {
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    int16_t Hour = 0;    // local, 0 ... 23
    int16_t Minute = 0;  // 0 ... 59
    MoonPhaseKind Kind = NewMoon;
};

class MoonPhaseTable {
public:
    using const_iterator = std::list<MoonPhaseEntry>::const_iterator;

    // Appends one entry. Raises calc::EUserError "Out of memory while processing moon
    // phases" when memory for it cannot be had; the entries appended before stay.
    void AddMoonPhase(calc::Date date, int16_t hour, int16_t minute, MoonPhaseKind kind);

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::list<MoonPhaseEntry> entries_;  // one allocation per entry
};

}  // namespace astro
