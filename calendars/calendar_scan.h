// A first pass over an iCalendar text that finds its calendars and events without
// parsing them, so that a page parses only the events that can reach its period, and so
// that damage to the text costs only the event that holds it. The events are cut out of
// the text; what remains of every calendar (its own lines and its time zones) becomes one
// frame that is parsed whole.
//
// The pass decides where components begin and end: libical is given one well-formed
// component at a time, rewritten (see ComponentText) so that it reads it as written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calendars {

// How many lines of the event's own (not its alarms') name a property, and for RDATE and
// EXDATE how many values they hold: the loader compares them with what libical read.
struct PropertyCounts {
    int Start = 0;
    int End = 0;
    int Duration = 0;
    int Rules = 0;
    int Summary = 0;
    int RecurrenceId = 0;
    int DateValues = 0;     // RDATE values
    int RemovedValues = 0;  // EXDATE values
};

struct EventBlock {
    std::size_t Begin = 0;  // the "BEGIN:VEVENT" line
    std::size_t End = 0;    // just after the matching "END:VEVENT" line, or the damage
    std::size_t Line = 0;   // the number of the "BEGIN:VEVENT" line, from 1
    // Why the event cannot be read at all (it is not closed, it holds a NUL byte), or empty.
    std::string Damage;
    // An event whose dates the scan cannot bound (it repeats, overrides an occurrence
    // of another, has a DURATION or dates that are not plainly written) is always parsed.
    bool Unbounded = true;
    int64_t FirstDay = 0;  // the day numbers of DTSTART and DTEND as written
    int64_t LastDay = 0;
    PropertyCounts Counts;
    // A later version of the same event (same UID and RECURRENCE-ID, a higher SEQUENCE,
    // then a later DTSTAMP, then later in the file) replaces this one.
    bool Superseded = false;
};

struct ScannedCalendar {
    bool Found = false;  // at least one BEGIN:VCALENDAR
    // The calendars' own lines and components, without their events, as one VCALENDAR.
    std::string Frame;
    std::vector<EventBlock> Events;
    // Lines outside every event that could not be placed ("12: END:VEVENT without
    // BEGIN"), by line number and what was wrong.
    std::vector<std::string> Ignored;
    bool FrameHasNul = false;  // a NUL byte outside every event: not a text file
};

ScannedCalendar ScanCalendar(std::string_view text);

// The component text that libical is given for the block: the event's own lines that
// the reader asks libical for (its dates, rules, SUMMARY, UID and STATUS; the others,
// and its alarms, are left out), unfolded and folded again at 75 octets (libical reads
// a very long line in quadratic time), RDATE and EXDATE lists split into one value a
// line (libical keeps only the first 500 of a list), END lines without their BEGIN left
// out and the event closed when it is left open.
std::string ComponentText(std::string_view block);

// Whether the event can have a day in firstDay ... lastDay, when written times and the
// page's local times differ by at most marginDays days.
bool MayReach(const EventBlock& event, int64_t firstDay, int64_t lastDay, int64_t marginDays);

}  // namespace calendars
