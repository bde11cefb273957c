// The marked days of a table in words, one line per day, as davok holidays lists them and
// the preview window reads them out: "2026-12-24 holiday Christmas Eve / Quote".
#pragma once

#include <string>
#include <vector>

#include "calc/dates.h"
#include "holidays/holiday_table.h"

namespace holidays {

// YYYY-MM-DD, the year in four digits at least.
std::string IsoDate(calc::Date date);

// "holiday", "saturday" or "text".
const char* KindName(HolidayKind kind);

// One line per entry, sorted by date (entries of the same date keep the table's order): the
// date, the kind and the day's texts, separated by " / ".
std::vector<std::string> HolidayListing(const HolidayTable& table);

}  // namespace holidays
