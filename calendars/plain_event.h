// Most events are written the plainest way: one DTSTART and at most one DTEND, each a
// date or a UTC, floating or TZID time, a SUMMARY and a UID that need no unescaping, no
// rules and no exceptions. Such an event is read here from its text; libical spends tens
// of thousands of instructions on each event it parses, and a year of a large calendar is
// mostly such events. Anything else is left to libical, which reads it as before.
#pragma once

#include <string>
#include <string_view>

namespace calendars {

// A DATE or DATE-TIME value as written.
struct WrittenTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    bool IsDate = false;
    bool Utc = false;
    std::string Zone;  // its TZID; empty for a floating time, a UTC time or a date
};

struct PlainEvent {
    WrittenTime Start;
    bool HasEnd = false;
    WrittenTime End;
    std::string Summary;  // as written, which is as libical reads it
    std::string Uid;      // empty when the event has none
    bool Cancelled = false;
};

// Reads the event component `block` (from its BEGIN:VEVENT to its END:VEVENT) when it is
// written plainly; false when libical must read it. What it reads is what libical reads
// from the same text.
bool ReadPlainEvent(std::string_view block, PlainEvent& event);

}  // namespace calendars
