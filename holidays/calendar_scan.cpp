#include "holidays/calendar_scan.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

namespace holidays {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A table, as every character of every line's name is looked up.
struct NameCharacters {
    bool Is[256] = {};
    constexpr NameCharacters()
    {
        for (int c = 0; c < 256; ++c)
            Is[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    }
};
constexpr NameCharacters kNameCharacters;

bool IsNameCharacter(char c) { return kNameCharacters.Is[static_cast<unsigned char>(c)]; }

bool IsName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// The property name of a content line: up to the first ";" or ":". Plain when it is
// written with name characters only.
struct LineName {
    std::string_view Text;
    bool Plain = false;
};

LineName NameOf(std::string_view line)
{
    std::size_t end = 0;
    while (end < line.size() && IsNameCharacter(line[end])) ++end;
    if (end == line.size() || line[end] == ';' || line[end] == ':') return {line.substr(0, end), end > 0};
    while (end < line.size() && line[end] != ';' && line[end] != ':') ++end;
    return {line.substr(0, end), false};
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
    int64_t number[3] = {};  // year, month, day
    for (std::size_t i = 0; i < 8; ++i) {
        if (!IsDigit(value[i])) return false;
        int64_t& part = number[i < 4 ? 0 : i < 6 ? 1 : 2];
        part = 10 * part + (value[i] - '0');
    }
    if (value.size() > 8) {
        if (value[8] != 'T') return false;
        for (std::size_t i = 9; i < 15; ++i)
            if (!IsDigit(value[i])) return false;
        if (value.size() == 16 && value[15] != 'Z') return false;
    }
    if (number[1] < 1 || number[1] > 12 || number[2] < 1 || number[2] > 31) return false;
    dayNumber = DayNumber(number[0], number[1], number[2]);
    return true;
}

// What the scan learns from an event's own lines (not those of its alarms).
struct EventHints {
    bool Unbounded = false;
    int Starts = 0;
    int Ends = 0;
    int64_t Start = 0;
    int64_t End = 0;

    void Take(std::string_view line, const LineName& name)
    {
        // A name that is not plainly written may still be read as one by libical.
        if (!name.Plain) {
            Unbounded = true;
            return;
        }
        // Most lines name none of these: their length settles it without comparing.
        const auto is = [&name](std::string_view wanted) { return platform::EqualIgnoringCase(name.Text, wanted); };
        switch (name.Text.size()) {
        case 7:
            if (is("DTSTART")) {
                ++Starts;
                Unbounded = Unbounded || !ValueDay(line, Start);
            }
            break;
        case 5:
            if (is("DTEND")) {
                ++Ends;
                Unbounded = Unbounded || !ValueDay(line, End);
            } else if (is("RRULE") || is("RDATE")) {
                Unbounded = true;
            }
            break;
        case 6: Unbounded = Unbounded || is("EXRULE"); break;
        case 8: Unbounded = Unbounded || is("DURATION"); break;
        case 13: Unbounded = Unbounded || is("RECURRENCE-ID"); break;
        default: break;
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

// Whether every carriage return of the text ends a line (or the text): only then are
// its lines the same, however a reader splits them.
bool PlainLineEnds(std::string_view text)
{
    for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 2))
        if (at + 1 < text.size() && text[at + 1] != '\n') return false;
    return true;
}

// The physical line at pos without its line end, and where the next begins.
std::string_view LineAt(std::string_view text, std::size_t pos, std::size_t& next)
{
    const char* begin = text.data() + pos;
    const std::size_t left = text.size() - pos;
    const void* newline = std::memchr(begin, '\n', left);
    std::size_t length = newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : left;
    next = pos + length + (newline != nullptr ? 1 : 0);
    if (length > 0 && begin[length - 1] == '\r') --length;
    return {begin, length};
}

// BEGIN:NAME or END:NAME exactly as RFC 5545 writes it; Marker is false for other lines.
struct ComponentLine {
    bool Marker = false;
    bool Plain = false;
    bool Begin = false;
    std::string_view Name;
};

ComponentLine ComponentLineOf(std::string_view line, const LineName& lineName, bool folded)
{
    ComponentLine result;
    const std::string_view name = lineName.Text;
    const std::string_view trimmed = lineName.Plain ? name : platform::TrimBlanks(name);
    if (trimmed.size() != 5 && trimmed.size() != 3) return result;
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
    if (!PlainLineEnds(text)) return uncertain;
    std::vector<std::string_view> open;  // the names of the components open at the line
    bool calendarSeen = false;
    bool inEvent = false;       // within a VEVENT of the calendar, at any depth
    std::size_t frameFrom = 0;  // the start of the text not yet copied to the frame
    std::size_t eventBegin = 0;
    std::size_t eventLine = 0;
    EventHints hints;
    std::string unfolded;

    std::size_t lineNumber = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t lineBegin = pos;
        const std::size_t firstLine = ++lineNumber;
        std::string_view line = LineAt(text, pos, pos);
        // Folded lines continue it: a line break and one blank are taken out.
        bool folded = false;
        while (pos < text.size() && platform::IsBlank(text[pos])) {
            const std::string_view continuation = LineAt(text, pos, pos);
            if (!folded) unfolded.assign(line);
            folded = true;
            unfolded.append(continuation.substr(1));
            ++lineNumber;
        }
        if (folded) line = unfolded;
        if (line.empty()) continue;

        const LineName name = NameOf(line);
        const ComponentLine component = ComponentLineOf(line, name, folded);
        if (!component.Marker) {
            if (open.empty()) return uncertain;
            if (inEvent && open.size() == 2) hints.Take(line, name);
            continue;
        }
        if (!component.Plain) return uncertain;
        if (component.Begin) {
            if (open.empty()) {
                if (calendarSeen || !platform::EqualIgnoringCase(component.Name, "VCALENDAR")) return uncertain;
                calendarSeen = true;
            } else if (open.size() == 1 && platform::EqualIgnoringCase(component.Name, "VEVENT")) {
                inEvent = true;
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
            inEvent = false;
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
