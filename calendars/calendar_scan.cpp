#include "calendars/calendar_scan.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <tuple>

#include "calc/day_number.h"
#include "calendars/content_lines.h"
#include "platform/text.h"

namespace calendars {
namespace {

// Lines longer than this are folded again before libical reads them.
constexpr std::size_t kFoldOctets = 75;
// How much of an ignored line its report shows.
constexpr std::size_t kShownLineCharacters = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }


bool PropertyValue(std::string_view line, std::string_view& value)
{
    const std::size_t at = ValueStart(line);
    if (at == std::string_view::npos) return false;
    value = line.substr(at);
    return true;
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
    dayNumber = calc::DayNumber(number[0], number[1], number[2]);
    return true;
}

int ValueCount(std::string_view line)
{
    std::string_view value;
    if (!PropertyValue(line, value)) return 1;
    return 1 + static_cast<int>(std::count(value.begin(), value.end(), ','));
}

// The values that the versions refer to: views into the text, or for a folded line
// (unfolded into a buffer of the line reader's) a copy kept for the scan. Most values
// are not folded, and a copy of each would cost the scan of a large file a tenth.
class ValueKeeper {
public:
    explicit ValueKeeper(std::string_view text) : text_(text) {}

    std::string_view Keep(std::string_view value)
    {
        if (value.empty()) return {};
        const std::less_equal<const char*> atMost;
        if (atMost(text_.data(), value.data()) && atMost(value.data() + value.size(), text_.data() + text_.size()))
            return value;
        copies_.emplace_back(value);
        return copies_.back();
    }

private:
    std::string_view text_;
    std::deque<std::string> copies_;
};

// What identifies a version of an event.
struct Version {
    std::string_view Uid;
    std::string_view RecurrenceId;  // the line after its name: parameters and value
    long Sequence = 0;
    std::string_view Stamp;  // DTSTAMP, a UTC time: its text sorts as its time
};

// What the scan learns from an event's own lines (not those of its alarms).
struct EventHints {
    bool Unbounded = false;
    int64_t Start = 0;
    int64_t End = 0;
    PropertyCounts Counts;
    Version Id;

    void Take(std::string_view line, const LineName& name, ValueKeeper& keeper)
    {
        // A name that is not plainly written may still be read as one by libical.
        if (!name.Plain) {
            Unbounded = true;
            return;
        }
        // Most lines name none of these: their length settles it without comparing.
        const auto is = [&name](std::string_view wanted) { return platform::EqualIgnoringCase(name.Text, wanted); };
        std::string_view value;
        switch (name.Text.size()) {
        case 3:
            if (is("UID") && PropertyValue(line, value)) Id.Uid = keeper.Keep(value);
            break;
        case 7:
            if (is("DTSTART")) {
                ++Counts.Start;
                Unbounded = Unbounded || !ValueDay(line, Start);
            } else if (is("SUMMARY")) {
                ++Counts.Summary;
            } else if (is("DTSTAMP") && PropertyValue(line, value)) {
                Id.Stamp = keeper.Keep(value);
            }
            break;
        case 5:
            if (is("DTEND")) {
                ++Counts.End;
                Unbounded = Unbounded || !ValueDay(line, End);
            } else if (is("RRULE")) {
                ++Counts.Rules;
                Unbounded = true;
            } else if (is("RDATE")) {
                Counts.DateValues += ValueCount(line);
                Unbounded = true;
            }
            break;
        case 6:
            if (is("EXRULE")) Unbounded = true;
            if (is("EXDATE")) Counts.RemovedValues += ValueCount(line);
            break;
        case 8:
            if (is("DURATION")) {
                ++Counts.Duration;
                Unbounded = true;
            } else if (is("SEQUENCE") && PropertyValue(line, value)) {
                Id.Sequence = std::strtol(std::string(value).c_str(), nullptr, 10);
            }
            break;
        case 13:
            if (is("RECURRENCE-ID")) {
                ++Counts.RecurrenceId;
                Id.RecurrenceId = keeper.Keep(line.substr(name.Text.size()));
                Unbounded = true;
            }
            break;
        default: break;
        }
    }

    EventBlock Block(std::size_t begin, std::size_t end, std::size_t lineNumber) const
    {
        EventBlock block;
        block.Begin = begin;
        block.End = end;
        block.Line = lineNumber;
        block.Unbounded = Unbounded || Counts.Start != 1 || Counts.End > 1;
        block.FirstDay = Start;
        block.LastDay = Counts.End == 1 ? std::max(Start, End) : Start;
        block.Counts = Counts;
        return block;
    }
};

bool Is(std::string_view name, std::string_view wanted) { return platform::EqualIgnoringCase(name, wanted); }

// A content line, folded at kFoldOctets.
void AppendFolded(std::string& out, std::string_view line)
{
    while (line.size() > kFoldOctets) {
        out.append(line.substr(0, kFoldOctets));
        out.append("\r\n ");
        line.remove_prefix(kFoldOctets);
    }
    out.append(line);
    out.append("\r\n");
}

void AppendEnd(std::string& out, std::string_view name)
{
    out.append("END:");
    out.append(name);
    out.append("\r\n");
}

// Walks one calendar stream and cuts it into frame and events.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text), lines_(text), values_(text) {}

    ScannedCalendar Run()
    {
        body_.clear();
        while (lines_.Next()) Line();
        if (inEvent_) CloseDamaged("it has no END:VEVENT before the file ends");
        if (inCalendar_) CloseCalendar();
        result_.Frame = "BEGIN:VCALENDAR\r\n" + body_ + "END:VCALENDAR\r\n";
        MarkSuperseded();
        // The events are kept with the parsed calendar, beside the text: no room to spare.
        result_.Events.shrink_to_fit();
        return std::move(result_);
    }

private:
    void Line()
    {
        const std::string_view line = lines_.Line;
        const bool nul = line.find('\0') != std::string_view::npos;
        if (inEvent_) {
            if (nul && damage_.empty()) damage_ = "line " + std::to_string(lines_.FirstLine) + " holds a NUL byte";
            return EventLine(line);
        }
        if (nul) {
            result_.FrameHasNul = true;
            return;
        }
        if (line.empty()) return;
        const ComponentLine component = ComponentLineOf(line);
        if (component.Broken) return inCalendar_ ? Ignore(line, "names no component") : void();
        if (!inCalendar_) {
            if (component.Marker && component.Begin && Is(component.Name, "VCALENDAR")) OpenCalendar();
            return;
        }
        if (component.Marker && component.Begin) {
            if (Is(component.Name, "VCALENDAR")) {
                CloseCalendar();
                return OpenCalendar();
            }
            // Events belong to the calendar: a component left open before one is closed.
            if (Is(component.Name, "VEVENT")) {
                CloseOpen();
                return OpenEvent();
            }
            open_.push_back(std::string(component.Name));
        } else if (component.Marker) {
            if (Is(component.Name, "VCALENDAR")) return CloseCalendar();
            const auto found = std::find_if(open_.rbegin(), open_.rend(),
                                            [&component](const std::string& n) { return Is(n, component.Name); });
            if (found == open_.rend()) return Ignore(line, "without its BEGIN");
            // Components left open inside the one that ends are closed with it.
            while (!Is(open_.back(), component.Name)) {
                AppendEnd(body_, open_.back());
                open_.pop_back();
            }
            open_.pop_back();
        }
        AppendFolded(body_, line);
    }

    void EventLine(std::string_view line)
    {
        const ComponentLine component = ComponentLineOf(line);
        if (component.Broken) return;
        if (component.Marker && component.Begin) {
            if (Is(component.Name, "VEVENT")) {
                CloseDamaged("it has no END:VEVENT before the next event begins");
                return OpenEvent();
            }
            if (Is(component.Name, "VCALENDAR")) {
                CloseDamaged("it has no END:VEVENT before the next calendar begins");
                CloseCalendar();
                return OpenCalendar();
            }
            inner_.push_back(std::string(component.Name));
            return;
        }
        if (component.Marker) {
            if (Is(component.Name, "VCALENDAR")) {
                CloseDamaged("it has no END:VEVENT before its calendar ends");
                return CloseCalendar();
            }
            const auto found = std::find_if(inner_.rbegin(), inner_.rend(),
                                            [&component](const std::string& n) { return Is(n, component.Name); });
            if (found != inner_.rend()) {
                inner_.erase(std::next(found).base(), inner_.end());
                return;
            }
            if (Is(component.Name, "VEVENT")) return CloseEvent(lines_.End);
            return;  // left out of the component's text as well
        }
        if (inner_.empty() && !line.empty()) hints_.Take(line, NameOf(line), values_);
    }

    void OpenCalendar()
    {
        inCalendar_ = true;
        result_.Found = true;
        open_.clear();
    }

    void CloseOpen()
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) AppendEnd(body_, *it);
        open_.clear();
    }

    void CloseCalendar()
    {
        CloseOpen();
        inCalendar_ = false;
    }

    void OpenEvent()
    {
        inEvent_ = true;
        inner_.clear();
        hints_ = EventHints();
        damage_.clear();
        eventBegin_ = lines_.Begin;
        eventLine_ = lines_.FirstLine;
    }

    void CloseEvent(std::size_t end)
    {
        inEvent_ = false;
        result_.Events.push_back(hints_.Block(eventBegin_, end, eventLine_));
        result_.Events.back().Damage = damage_;
        versions_.push_back(std::move(hints_.Id));
    }

    void CloseDamaged(const std::string& why)
    {
        if (damage_.empty()) damage_ = why;
        CloseEvent(lines_.Begin);
    }

    void Ignore(std::string_view line, const char* why)
    {
        result_.Ignored.push_back(std::to_string(lines_.FirstLine) + ": " +
                                  std::string(platform::TrimBlanks(platform::Utf8Prefix(line, kShownLineCharacters))) +
                                  " " + why);
    }

    // Of the events that share a UID and a RECURRENCE-ID, only the latest version counts.
    // Of the events that share a UID and a RECURRENCE-ID, only the latest counts: the
    // highest SEQUENCE, then the latest DTSTAMP, then the last in the file. The events are
    // sorted by a hash of the two, so that only those of one hash are compared.
    void MarkSuperseded()
    {
        std::vector<std::pair<uint64_t, std::size_t>> order;
        order.reserve(versions_.size());
        for (std::size_t i = 0; i < versions_.size(); ++i)
            if (!versions_[i].Uid.empty() && result_.Events[i].Damage.empty())
                order.push_back({Hash(versions_[i].Uid, versions_[i].RecurrenceId), i});
        std::sort(order.begin(), order.end());
        for (std::size_t from = 0; from < order.size();) {
            std::size_t to = from + 1;
            while (to < order.size() && order[to].first == order[from].first) ++to;
            for (std::size_t a = from; a < to; ++a) {
                const Version& v = versions_[order[a].second];
                for (std::size_t b = from; b < to; ++b) {
                    const Version& w = versions_[order[b].second];
                    if (a == b || v.Uid != w.Uid || v.RecurrenceId != w.RecurrenceId) continue;
                    // w, later in the file (b > a), wins a tie.
                    if (std::tie(w.Sequence, w.Stamp) > std::tie(v.Sequence, v.Stamp) ||
                        (std::tie(w.Sequence, w.Stamp) == std::tie(v.Sequence, v.Stamp) && b > a)) {
                        result_.Events[order[a].second].Superseded = true;
                        break;
                    }
                }
            }
            from = to;
        }
    }

    // FNV-1a, 64 bits, of the two texts.
    static uint64_t Hash(std::string_view uid, std::string_view recurrenceId)
    {
        uint64_t hash = 14695981039346656037ull;
        for (const std::string_view text : {uid, std::string_view("\n", 1), recurrenceId})
            for (const char c : text) {
                hash ^= static_cast<unsigned char>(c);
                hash *= 1099511628211ull;
            }
        return hash;
    }

    std::string_view text_;
    LineReader lines_;
    ValueKeeper values_;
    ScannedCalendar result_;
    std::string body_;
    bool inCalendar_ = false;
    bool inEvent_ = false;
    std::vector<std::string> open_;   // the frame's components open at the line
    std::vector<std::string> inner_;  // the event's components open at the line
    EventHints hints_;
    std::string damage_;
    std::size_t eventBegin_ = 0;
    std::size_t eventLine_ = 0;
    std::vector<Version> versions_;
};

// Whether the reader asks libical for the property: libical spends as much on each line
// it parses as the scan on a whole event, and events carry descriptions, attendees and
// stamps that no page shows.
bool IsReadProperty(std::string_view name)
{
    for (const char* read : {"DTSTART", "DTEND", "DURATION", "RRULE", "RDATE", "EXDATE", "RECURRENCE-ID", "SUMMARY",
                             "UID", "STATUS"})
        if (Is(name, read)) return true;
    return false;
}

// One value a line for a property whose value is a list.
void AppendSplit(std::string& out, std::string_view line)
{
    const std::size_t at = ValueStart(line);
    if (at == std::string_view::npos || line.find(',', at) == std::string_view::npos) return AppendFolded(out, line);
    const std::string_view head = line.substr(0, at);
    std::string_view values = line.substr(at);
    while (true) {
        const std::size_t comma = values.find(',');
        AppendFolded(out, std::string(head) + std::string(values.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        values.remove_prefix(comma + 1);
    }
}

}  // namespace

ScannedCalendar ScanCalendar(std::string_view text) { return Scanner(text).Run(); }

std::string ComponentText(std::string_view block)
{
    std::string out;
    LineReader lines(block);
    std::vector<std::string> open;
    while (lines.Next()) {
        const std::string_view line = lines.Line;
        if (line.empty()) continue;
        const ComponentLine component = ComponentLineOf(line);
        if (component.Broken) continue;
        if (component.Marker && component.Begin) {
            open.push_back(std::string(component.Name));
            if (open.size() > 1) continue;  // an alarm, or another component within the event
        } else if (component.Marker) {
            const auto found =
                std::find_if(open.rbegin(), open.rend(), [&component](const std::string& n) { return Is(n, component.Name); });
            if (found == open.rend()) continue;
            // Components left open within the one that ends end with it.
            open.erase(std::next(found).base(), open.end());
            if (!open.empty()) continue;
        } else if (open.size() > 1) {
            continue;
        } else if (open.size() == 1) {
            const LineName name = NameOf(line);
            if (name.Plain && !IsReadProperty(name.Text)) continue;
            if (name.Plain && (Is(name.Text, "RDATE") || Is(name.Text, "EXDATE"))) {
                AppendSplit(out, line);
                continue;
            }
        }
        AppendFolded(out, line);
    }
    if (!open.empty()) AppendEnd(out, open.front());
    return out;
}

bool MayReach(const EventBlock& event, int64_t firstDay, int64_t lastDay, int64_t marginDays)
{
    if (event.Unbounded) return true;
    return event.LastDay >= firstDay - marginDays && event.FirstDay <= lastDay + marginDays;
}

}  // namespace calendars
