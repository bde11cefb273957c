// The events of an iCalendar file (RFC 5545, read with libical) as the days of a period:
// repeating events expanded, events of several days on each day, times in the page's
// local time.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/dates.h"

namespace holidays {

// The page's clock: local standard time is universal time plus TimeZoneHours, and one
// hour more while IsDaylightSaving, asked with a local standard date and minute of the
// day (0 ... 1439), says so. Without IsDaylightSaving there is no daylight-saving time.
struct LocalClock {
    int TimeZoneHours = 0;
    std::function<bool(calc::Date date, int minuteOfDay)> IsDaylightSaving;
};

// One day of an event.
struct CalendarDay {
    calc::Date Date;
    bool Timed = false;  // the event starts on this day at Hour:Minute local time
    int16_t Hour = 0;
    int16_t Minute = 0;
    // The SUMMARY, with "HH:MM " in front when timed, cut to kMaxTextLength characters.
    std::string Text;
    // What names the event's occurrence and this day of it, the same from one reading of
    // the calendar to the next while the event keeps its UID: the UID, the day the
    // occurrence was first planned for (its RECURRENCE-ID, or its start) and the day's
    // place in the occurrence.
    std::string Id;
};

struct CalendarDays {
    // By date; on each day the all-day texts first, then the timed ones by time.
    std::vector<CalendarDay> Days;
    // One line for each event that could not be used, naming the file, the line and why.
    std::vector<std::string> Skipped;
};

// The file as a whole cannot be used; the message names it.
class CalendarError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The days from `start` to `end` (both included) of the events of the iCalendar file
// `path`. UTC times and times of a time zone (TZID) are shown in `clock`'s local time;
// floating times and dates as written. Cancelled events and occurrences are left out.
// An event without a usable start or SUMMARY, with an unknown time zone, a broken line
// or a rule that cannot be followed is skipped and reported in Skipped; the other events
// still count. Raises CalendarError when the file cannot be read, is larger than
// kMaxCalendarFileBytes or is no iCalendar file. A file read before is kept parsed, and
// read again when it has changed.
CalendarDays ReadCalendarDays(const std::string& path, calc::Date start, calc::Date end, const LocalClock& clock);

}  // namespace holidays
