// The events of an iCalendar file (RFC 5545) as the days of a period: repeating events
// expanded, events of several days on each day, times in the page's local time. What a
// holiday set sees of included calendars: the reading itself, with libical, is in a
// module of its own (davok-calendars) that is loaded when a job first includes one, so
// that everything else starts without libical and the ICU it brings.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/dates.h"

namespace calendars {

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
// `path`, read by the module (see ReadCalendarFile in calendars/calendar_reader.h).
// Raises CalendarError as that does, and when the module cannot be loaded, naming it.
CalendarDays ReadCalendarDays(const std::string& path, calc::Date start, calc::Date end, const LocalClock& clock);

// The module's entry, looked up by this name: the days, or false with the message of the
// CalendarError.
using CalendarModuleEntry = bool (*)(const std::string& path, calc::Date start, calc::Date end,
                                     const LocalClock& clock, CalendarDays& days, std::string& error);
constexpr const char* kCalendarModuleEntry = "DavokReadCalendarDays";
constexpr const char* kCalendarModuleName = "davok-calendars.so";

}  // namespace calendars
