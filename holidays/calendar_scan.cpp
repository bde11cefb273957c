#include "holidays/calendar_scan.h"

#include <algorithm>

#include "platform/text.h"

namespace holidays {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameCharacter(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

bool IsName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// The property name of a content line: up to the first ";" or ":".
std::string_view PropertyName(std::string_view line)
{
    std::size_t end = 0;
    while (end < line.size() && line[end] != ';' && line[end] != ':') ++end;
    return line.substr(0, end);
}

// The value of a content line: after the first ":" outside a quoted parameter value.
bool PropertyValue(std::string_view line, std::string_view& value)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) {
            value = line.substr(i + 1);
            return true;
        }
    }
    return false;
}

// The day of a DATE (YYYYMMDD) or DATE-TIME (YYYYMMDDTHHMMSS, with or without Z) value,
// and of nothing else.
bool ValueDay(std::string_view line, int64_t& dayNumber)
{
    std::string_view value;
    if (!PropertyValue(line, value)) return false;
    if (value.size() != 8 && value.size() != 15 && value.size() != 16) return false;
    if (!std::all_of(value.begin(), value.begin() + 8, IsDigit)) return false;
    if (value.size() > 8) {
        if (value[8] != 'T' || !std::all_of(value.begin() + 9, value.begin() + 15, IsDigit)) return false;
        if (value.size() == 16 && value[15] != 'Z') return false;
    }
    const auto number = [&value](std::size_t from, std::size_t count) {
        int64_t n = 0;
        for (std::size_t i = from; i < from + count; ++i) n = 10 * n + (value[i] - '0');
        return n;
    };
    const int64_t month = number(4, 2);
    const int64_t day = number(6, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    dayNumber = DayNumber(number(0, 4), month, day);
    return true;
}

// What the scan learns from an event's own lines (not those of its alarms).
struct EventHints {
    bool Unbounded = false;
    int Starts = 0;
    int Ends = 0;
    int64_t Start = 0;
    int64_t End = 0;

    void Take(std::string_view line)
    {
        const std::string_view name = PropertyName(line);
        // A name that is not plainly written may still be read as one by libical.
        if (!IsName(name)) {
            Unbounded = true;
        } else if (platform::EqualIgnoringCase(name, "DTSTART")) {
            ++Starts;
            Unbounded = Unbounded || !ValueDay(line, Start);
        } else if (platform::EqualIgnoringCase(name, "DTEND")) {
            ++Ends;
            Unbounded = Unbounded || !ValueDay(line, End);
        } else if (platform::EqualIgnoringCase(name, "RRULE") || platform::EqualIgnoringCase(name, "RDATE") ||
                   platform::EqualIgnoringCase(name, "EXRULE") || platform::EqualIgnoringCase(name, "RECURRENCE-ID") ||
                   platform::EqualIgnoringCase(name, "DURATION")) {
            Unbounded = true;
        }
    }

    EventBlock Block(std::size_t begin, std::size_t end, std::size_t lineNumber) const
    {
        EventBlock block;
        block.Begin = begin;
        block.End = end;
        block.Line = lineNumber;
        block.Unbounded = Unbounded || Starts != 1 || Ends > 1;
        block.FirstDay = Start;
        block.LastDay = Ends == 1 ? std::max(Start, End) : Start;
        return block;
    }
};

// The physical lines of the text: the line without its line end, and where the next begins.
struct PhysicalLine {
    std::string_view Text;
    std::size_t Next = 0;
    bool Plain = true;  // no carriage return but the one before the line feed
};

PhysicalLine LineAt(std::string_view text, std::size_t pos)
{
    const std::size_t newline = text.find('\n', pos);
    PhysicalLine line;
    line.Next = newline == std::string_view::npos ? text.size() : newline + 1;
    line.Text = text.substr(pos, (newline == std::string_view::npos ? text.size() : newline) - pos);
    if (!line.Text.empty() && line.Text.back() == '\r') line.Text.remove_suffix(1);
    line.Plain = line.Text.find('\r') == std::string_view::npos;
    return line;
}

// BEGIN:NAME or END:NAME exactly as RFC 5545 writes it; Marker is false for other lines.
struct ComponentLine {
    bool Marker = false;
    bool Plain = false;
    bool Begin = false;
    std::string_view Name;
};

ComponentLine ComponentLineOf(std::string_view line, bool folded)
{
    ComponentLine result;
    const std::string_view name = PropertyName(line);
    const std::string_view trimmed = platform::TrimBlanks(name);
    result.Begin = platform::EqualIgnoringCase(trimmed, "BEGIN");
    result.Marker = result.Begin || platform::EqualIgnoringCase(trimmed, "END");
    if (!result.Marker) return result;
    result.Name = line.size() > name.size() ? line.substr(name.size() + 1) : std::string_view();
    result.Plain = !folded && trimmed.size() == name.size() && line.size() > name.size() &&
                   line[name.size()] == ':' && IsName(result.Name);
    return result;
}

}  // namespace

// Howard Hinnant's days_from_civil and civil_from_days, for the proleptic Gregorian calendar.
int64_t DayNumber(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDayNumber(int64_t dayNumber, int64_t& year, int64_t& month, int64_t& day)
{
    dayNumber += 719468;
    const int64_t era = (dayNumber >= 0 ? dayNumber : dayNumber - 146096) / 146097;
    const int64_t dayOfEra = dayNumber - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yearOfEra + era * 400 + (month <= 2);
}

ScannedCalendar ScanCalendar(std::string_view text)
{
    ScannedCalendar scanned;
    const ScannedCalendar uncertain;
    std::vector<std::string_view> open;  // the names of the components open at the line
    bool calendarSeen = false;
    std::size_t frameFrom = 0;  // the start of the text not yet copied to the frame
    std::size_t eventBegin = 0;
    std::size_t eventLine = 0;
    EventHints hints;
    std::string unfolded;

    std::size_t lineNumber = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t lineBegin = pos;
        const std::size_t firstLine = ++lineNumber;
        PhysicalLine physical = LineAt(text, pos);
        if (!physical.Plain) return uncertain;
        std::string_view line = physical.Text;
        pos = physical.Next;
        // Folded lines continue it: a line break and one blank are taken out.
        bool folded = false;
        while (pos < text.size() && platform::IsBlank(text[pos])) {
            const PhysicalLine continuation = LineAt(text, pos);
            if (!continuation.Plain) return uncertain;
            if (!folded) unfolded.assign(line);
            folded = true;
            unfolded.append(continuation.Text.substr(1));
            pos = continuation.Next;
            ++lineNumber;
        }
        if (folded) line = unfolded;
        if (line.empty()) continue;

        const ComponentLine component = ComponentLineOf(line, folded);
        const bool inEvent = open.size() >= 2 && platform::EqualIgnoringCase(open[1], "VEVENT");
        if (!component.Marker) {
            if (open.empty()) return uncertain;
            if (inEvent && open.size() == 2) hints.Take(line);
            continue;
        }
        if (!component.Plain) return uncertain;
        if (component.Begin) {
            if (open.empty()) {
                if (calendarSeen || !platform::EqualIgnoringCase(component.Name, "VCALENDAR")) return uncertain;
                calendarSeen = true;
            } else if (open.size() == 1 && platform::EqualIgnoringCase(component.Name, "VEVENT")) {
                eventBegin = lineBegin;
                eventLine = firstLine;
                hints = EventHints();
                scanned.Frame.append(text.substr(frameFrom, lineBegin - frameFrom));
            }
            open.push_back(component.Name);
            continue;
        }
        if (open.empty() || !platform::EqualIgnoringCase(open.back(), component.Name)) return uncertain;
        open.pop_back();
        if (inEvent && open.size() == 1) {
            scanned.Events.push_back(hints.Block(eventBegin, pos, eventLine));
            frameFrom = pos;
        }
    }
    if (!calendarSeen || !open.empty()) return uncertain;
    scanned.Frame.append(text.substr(frameFrom));
    scanned.Certain = true;
    return scanned;
}

bool MayReach(const EventBlock& event, int64_t firstDay, int64_t lastDay, int64_t marginDays)
{
    if (event.Unbounded) return true;
    return event.LastDay >= firstDay - marginDays && event.FirstDay <= lastDay + marginDays;
}

}  // namespace holidays
