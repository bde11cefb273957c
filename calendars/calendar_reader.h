// Reading an iCalendar file with libical: the work behind ReadCalendarDays, built into
// the davok-calendars module (and linked directly by its tests).
#pragma once

#include <string>

#include "calendars/calendar_days.h"

namespace calendars {

// The days from `start` to `end` (both included) of the events of the iCalendar file
// `path`. UTC times and times of a time zone (TZID) are shown in `clock`'s local time; a
// local time that the zone's clock skips is read with the offset before the gap, one that
// it shows twice as its first showing (RFC 5545, 3.3.5). Floating times and dates are
// shown as written. Cancelled events and occurrences, and versions that a later one of
// the same event replaces, are left out. An event whose start, end, rules or SUMMARY
// cannot be read, with an unknown time zone, damaged (without END:VEVENT, with a NUL
// byte) or with a rule that cannot be followed is skipped and reported in Skipped with
// the file, its line and why; lines it does not need are ignored, and the other events
// still count. Raises CalendarError when the file cannot be read, is larger than
// kMaxCalendarFileBytes or is no iCalendar file. A file read before is kept parsed, and
// read again when it has changed.
CalendarDays ReadCalendarFile(const std::string& path, calc::Date start, calc::Date end, const LocalClock& clock);

}  // namespace calendars
