// A first pass over an iCalendar text that finds its events without parsing them, so
// that a page parses only the events that can reach its period. The events are cut out
// of the text; what remains (the calendar's own lines and its time zones) is parsed
// whole.
//
// The pass is only a filter in front of libical and must never hide an event that
// libical would show: where the text is not laid out plainly enough to be sure where
// libical's events begin and end, Certain is false and the whole text goes to libical;
// where an event's dates cannot be read with certainty, the event is Unbounded and
// libical reads it on every page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace holidays {

// Days are counted from 1 January 1970 (Gregorian).
int64_t DayNumber(int64_t year, int64_t month, int64_t day);
void CivilFromDayNumber(int64_t dayNumber, int64_t& year, int64_t& month, int64_t& day);

struct EventBlock {
    std::size_t Begin = 0;  // the "BEGIN:VEVENT" line
    std::size_t End = 0;    // just after the matching "END:VEVENT" line
    std::size_t Line = 0;   // the number of the "BEGIN:VEVENT" line, from 1
    // An event whose dates the scan cannot bound (it repeats, overrides an occurrence
    // of another, has a DURATION or dates that are not plainly written) is always parsed.
    bool Unbounded = true;
    int64_t FirstDay = 0;  // the day numbers of DTSTART and DTEND as written
    int64_t LastDay = 0;
};

struct ScannedCalendar {
    // One VCALENDAR whose components all open and close with plain BEGIN and END lines
    // and whose events are its own components: only then are Frame and Events used.
    bool Certain = false;
    std::string Frame;  // the text without its events
    std::vector<EventBlock> Events;
};

ScannedCalendar ScanCalendar(std::string_view text);

// Whether the event can have a day in firstDay ... lastDay, when written times and the
// page's local times differ by at most marginDays days.
bool MayReach(const EventBlock& event, int64_t firstDay, int64_t lastDay, int64_t marginDays);

}  // namespace holidays
