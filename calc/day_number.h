// Day numbers: days counted from 1 January 1970 in the proleptic Gregorian calendar, for
// arithmetic over any span of years (the 16-bit date operations stay as they are).
#pragma once

#include <cstdint>

namespace calc {

int64_t DayNumber(int64_t year, int64_t month, int64_t day);
void CivilFromDayNumber(int64_t dayNumber, int64_t& year, int64_t& month, int64_t& day);

}  // namespace calc
