// The days of a holiday table as an iCalendar file (RFC 5545) of all-day events, for
// any calendar program to import.
#pragma once

#include <cstdint>
#include <string>

#include "holidays/holiday_table.h"

namespace holidays {

// One VEVENT for each day and text of `table`, the included calendars' texts beyond a
// day's two as well, by date: DTSTART and DTEND as dates, the text as SUMMARY, and a UID
// made from `setName`, the date and the text for the holiday file's texts, from the
// occurrence's own Id for a calendar's, so that a file written again for the same days
// updates what an earlier import made, also when an event's time or text changed. DTSTAMP is
// `stampSeconds` (UTC seconds since 1970). Lines end in CR LF and are folded after 75
// octets, never inside a UTF-8 character. Days without a text give no event.
std::string HolidaysAsICalendar(const HolidayTable& table, const std::string& setName, int64_t stampSeconds);

}  // namespace holidays
