// The month columns of the half-year and the year pages: runs of six or twelve months
// that begin in a chosen first month, so that a school year can run from September to
// August. Months are counted as one number, year * 12 + month - 1, so that a run that
// crosses the turn of a year needs no special case.
#pragma once

#include "calc/dates.h"

namespace pages {

// The first month that year and half-year pages begin with when none is chosen.
inline constexpr int kDefaultFirstMonth = 1;

struct YearMonth {
    int16_t Year = 0;
    int16_t Month = 0;  // 1 ... 12
};

// `firstMonth` when it is 1 ... 12, else kDefaultFirstMonth.
int ValidFirstMonth(int firstMonth);

// The first month of the run of `months` months (6 or 12) that holds `date`: runs begin at
// `firstMonth` and every `months` months after it. A run that would begin before January
// -32768 or end after December 32767 is replaced by its neighbour inside that range, so a
// page at either end is the nearest whole run.
YearMonth RunStart(calc::Date date, int firstMonth, int months);

// The month of `column` (0 = the first) of a run that begins at `start`.
YearMonth ColumnMonth(YearMonth start, int column);

// The column of (year, month) in the run that begins at `start`: negative or past the run
// for a month outside it.
int ColumnOf(YearMonth start, int year, int month);

}  // namespace pages
