#include "calendars/plain_event.h"

#include <algorithm>
#include <vector>

#include "calc/dates.h"
#include "calendars/content_lines.h"
#include "platform/text.h"

namespace calendars {
namespace {

bool Is(std::string_view name, std::string_view wanted) { return platform::EqualIgnoringCase(name, wanted); }

// The number written by `count` digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int number = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        number = 10 * number + (text[i] - '0');
    }
    return number;
}

// YYYYMMDD, or YYYYMMDDTHHMMSS with or without Z, of a real day and time.
bool ReadValue(std::string_view value, bool isDate, WrittenTime& time)
{
    if (value.size() != (isDate ? 8u : 15u) && (isDate || value.size() != 16)) return false;
    time.Year = Digits(value, 0, 4);
    time.Month = Digits(value, 4, 2);
    time.Day = Digits(value, 6, 2);
    if (time.Year < 1 || time.Month < 1 || time.Month > 12 || time.Day < 1 ||
        time.Day > calc::DaysInMonth(static_cast<int16_t>(time.Year), static_cast<int16_t>(time.Month)))
        return false;
    time.IsDate = isDate;
    if (isDate) return true;
    if (value[8] != 'T') return false;
    time.Hour = Digits(value, 9, 2);
    time.Minute = Digits(value, 11, 2);
    time.Second = Digits(value, 13, 2);
    if (time.Hour < 0 || time.Hour > 23 || time.Minute < 0 || time.Minute > 59 || time.Second < 0 ||
        time.Second > 59)
        return false;
    time.Utc = value.size() == 16;
    return !time.Utc || value[15] == 'Z';
}

// A DTSTART or DTEND line whose parameters are at most VALUE=DATE, VALUE=DATE-TIME and
// an unquoted TZID of a local time.
bool ReadTime(std::string_view line, std::size_t nameLength, WrittenTime& time)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view parameters = line.substr(nameLength, colon - nameLength);
    bool isDate = false;
    bool valueNamed = false;
    while (!parameters.empty()) {
        if (parameters[0] != ';') return false;
        parameters.remove_prefix(1);
        const std::size_t end = std::min(parameters.find(';'), parameters.size());
        const std::string_view parameter = parameters.substr(0, end);
        parameters.remove_prefix(end);
        if ((parameter == "VALUE=DATE" || parameter == "VALUE=DATE-TIME") && !valueNamed) {
            valueNamed = true;
            isDate = parameter == "VALUE=DATE";
        } else if (parameter.size() > 5 && parameter.substr(0, 5) == "TZID=" && time.Zone.empty() &&
                   parameter.find('"') == std::string_view::npos) {
            time.Zone = std::string(parameter.substr(5));
        } else {
            return false;
        }
    }
    if (!ReadValue(line.substr(colon + 1), isDate, time)) return false;
    // A zone on a date or on a UTC time is left to libical.
    return time.Zone.empty() || (!time.IsDate && !time.Utc);
}

// Parameters each written ";NAME=VALUE" with name characters only, as LANGUAGE=de-DE:
// libical reads any other way of writing them in ways of its own.
bool PlainParameters(std::string_view parameters)
{
    while (!parameters.empty()) {
        if (parameters[0] != ';') return false;
        parameters.remove_prefix(1);
        const std::size_t end = std::min(parameters.find(';'), parameters.size());
        const std::string_view parameter = parameters.substr(0, end);
        parameters.remove_prefix(end);
        const std::size_t equals = parameter.find('=');
        if (equals == 0 || equals == std::string_view::npos || equals + 1 == parameter.size()) return false;
        for (std::size_t i = 0; i < parameter.size(); ++i)
            if (i != equals && !IsNameCharacter(parameter[i])) return false;
    }
    return true;
}

// A SUMMARY or UID with no escaped character; a SUMMARY may name plain parameters
// (LANGUAGE=de), which do not change its text.
bool ReadText(std::string_view line, std::size_t nameLength, bool parametersAllowed, std::string& text)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view parameters = line.substr(nameLength, colon - nameLength);
    if (!parametersAllowed && !parameters.empty()) return false;
    if (!PlainParameters(parameters)) return false;
    const std::string_view value = line.substr(colon + 1);
    if (value.find('\\') != std::string_view::npos) return false;
    text = std::string(value);
    return true;
}

// The properties that an event may have once only: libical would read the first.
struct Seen {
    bool Start = false;
    bool Summary = false;
    bool Uid = false;
    bool Status = false;
};

// Reads one of the event's own lines into `event`; false when libical must read it.
bool ReadLine(std::string_view line, PlainEvent& event, Seen& seen)
{
    const LineName name = NameOf(line);
    if (!name.Plain) return false;
    const std::size_t length = name.Text.size();
    if (Is(name.Text, "DTSTART")) {
        if (seen.Start) return false;
        seen.Start = true;
        return ReadTime(line, length, event.Start);
    }
    if (Is(name.Text, "DTEND")) {
        if (event.HasEnd) return false;
        event.HasEnd = true;
        return ReadTime(line, length, event.End);
    }
    if (Is(name.Text, "SUMMARY")) {
        if (seen.Summary) return false;
        seen.Summary = true;
        return ReadText(line, length, true, event.Summary);
    }
    if (Is(name.Text, "UID")) {
        if (seen.Uid) return false;
        seen.Uid = true;
        // What libical makes of an empty UID, or of blanks and control characters in one
        // (it trims them from the ends), is its own affair.
        if (!ReadText(line, length, false, event.Uid) || event.Uid.empty()) return false;
        for (const char c : event.Uid)
            if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
        return true;
    }
    if (Is(name.Text, "STATUS")) {
        if (seen.Status) return false;
        seen.Status = true;
        const std::string_view value = line.substr(length);
        event.Cancelled = Is(value, ":CANCELLED");
        return event.Cancelled || Is(value, ":CONFIRMED") || Is(value, ":TENTATIVE");
    }
    // Rules, dates and exceptions, and a length written as DURATION, are libical's.
    for (const char* kept : {"RRULE", "RDATE", "EXRULE", "EXDATE", "DURATION", "RECURRENCE-ID"})
        if (Is(name.Text, kept)) return false;
    return true;  // a line that the days do not depend on
}

}  // namespace

bool ReadPlainEvent(std::string_view block, PlainEvent& event)
{
    event = PlainEvent();
    LineReader lines(block);
    std::vector<std::string_view> open;  // the components open at the line, the event first
    bool closed = false;
    Seen seen;
    while (lines.Next()) {
        const std::string_view line = lines.Line;
        if (line.empty()) continue;
        if (closed) return false;
        const ComponentLine component = ComponentLineOf(line);
        if (component.Broken) return false;
        if (component.Marker && component.Begin) {
            if (open.empty() != Is(component.Name, "VEVENT")) return false;
            open.push_back(component.Name);
        } else if (component.Marker) {
            if (open.empty() || !Is(open.back(), component.Name)) return false;
            open.pop_back();
            closed = open.empty();
        } else if (open.size() == 1) {
            if (!ReadLine(line, event, seen)) return false;
        } else if (open.empty()) {
            return false;
        }
    }
    return closed && seen.Start && seen.Summary;
}

}  // namespace calendars
