#include "holidays/calendar_scan.h"

#include <algorithm>

#include "platform/text.h"

namespace holidays {
namespace {

// Written dates and local dates differ by at most a day through the time zones (UTC-12
// ... UTC+14) and another through the page's own zone and daylight-saving hour.
constexpr int64_t kZoneMarginDays = 2;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && platform::EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The property name of a content line: up to the first ";" or ":".
std::string_view PropertyName(std::string_view line)
{
    const std::size_t end = line.find_first_of(";:");
    return line.substr(0, end == std::string_view::npos ? line.size() : end);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The date YYYYMMDD that opens a DATE or DATE-TIME value, the text after the line's
// last ":" (parameter values before it may hold a ":" only in quotes, and a date none).
bool ValueDay(std::string_view line, int64_t& dayNumber)
{
    const std::size_t colon = line.rfind(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view value = line.substr(colon + 1);
    if (value.size() < 8 || !std::all_of(value.begin(), value.begin() + 8, IsDigit)) return false;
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
    bool HasStart = false;
    bool HasEnd = false;
    int64_t Start = 0;
    int64_t End = 0;

    void Take(std::string_view line)
    {
        const std::string_view name = PropertyName(line);
        if (platform::EqualIgnoringCase(name, "DTSTART")) {
            HasStart = ValueDay(line, Start);
            Unbounded = Unbounded || !HasStart;
        } else if (platform::EqualIgnoringCase(name, "DTEND")) {
            HasEnd = ValueDay(line, End);
            Unbounded = Unbounded || !HasEnd;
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
        block.Unbounded = Unbounded || !HasStart;
        block.FirstDay = Start;
        block.LastDay = HasEnd ? std::max(Start, End) : Start;
        return block;
    }
};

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
    std::size_t frameFrom = 0;   // the start of the text not yet copied to the frame
    bool inEvent = false;
    std::size_t nesting = 0;     // components open inside the event (its alarms)
    std::size_t eventBegin = 0;
    std::size_t eventLine = 0;
    std::size_t lineNumber = 0;
    EventHints hints;
    std::string logical;         // the event's current content line, unfolded
    bool collecting = false;

    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        std::string_view line = text.substr(pos, (newline == std::string_view::npos ? text.size() : newline) - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t lineBegin = pos;
        pos = next;
        ++lineNumber;

        if (inEvent && !line.empty() && platform::IsBlank(line.front())) {
            // A folded line continues the one before it.
            if (collecting) logical.append(line.substr(1));
            continue;
        }
        if (inEvent && collecting) hints.Take(logical);
        collecting = false;

        if (StartsWithIgnoringCase(line, "BEGIN:")) {
            const std::string_view name = platform::TrimBlanks(line.substr(6));
            if (!inEvent && platform::EqualIgnoringCase(name, "VEVENT")) {
                inEvent = true;
                nesting = 0;
                eventBegin = lineBegin;
                eventLine = lineNumber;
                hints = EventHints();
                scanned.Frame.append(text.substr(frameFrom, lineBegin - frameFrom));
            } else if (inEvent) {
                ++nesting;
            }
            continue;
        }
        if (inEvent && StartsWithIgnoringCase(line, "END:")) {
            if (nesting > 0) {
                --nesting;
            } else {
                scanned.Events.push_back(hints.Block(eventBegin, next, eventLine));
                inEvent = false;
                frameFrom = next;
            }
            continue;
        }
        if (inEvent && nesting == 0) {
            logical.assign(line);
            collecting = true;
        }
    }
    if (inEvent) {
        if (collecting) hints.Take(logical);
        scanned.Events.push_back(hints.Block(eventBegin, text.size(), eventLine));
    } else {
        scanned.Frame.append(text.substr(frameFrom));
    }
    return scanned;
}

bool MayReach(const EventBlock& event, int64_t firstDay, int64_t lastDay)
{
    if (event.Unbounded) return true;
    return event.LastDay >= firstDay - kZoneMarginDays && event.FirstDay <= lastDay + kZoneMarginDays;
}

}  // namespace holidays
