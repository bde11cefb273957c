#include "calendars/calendar_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include <libical/ical.h>

#include "calc/day_number.h"
#include "calc/limits.h"
#include "calendars/calendar_scan.h"
#include "calendars/plain_event.h"
#include "calendars/recurrence.h"
#include "platform/text.h"
#include "platform/whole_file.h"

namespace calendars {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
// Calendars kept parsed between pages, with the walks of their rules: a job of several
// pages, or a few includes, reads and parses each file once and follows each rule once.
constexpr std::size_t kKeptCalendars = 4;
// The largest difference between a time zone's time and universal time in libical's
// own zone database (its oldest local mean times included), in seconds.
constexpr int64_t kBuiltinZoneSeconds = 16 * kSecondsPerHour;

// ---- The parsed file, kept while it does not change ----

struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return std::tie(a.Device, a.Inode, a.Size, a.ModifiedSeconds, a.ModifiedNanoseconds) ==
               std::tie(b.Device, b.Inode, b.Size, b.ModifiedSeconds, b.ModifiedNanoseconds);
    }
};

FileIdentity IdentityOf(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) throw CalendarError("Unable to open " + path);
    return {info.st_dev, info.st_ino, info.st_size, static_cast<int64_t>(info.st_mtim.tv_sec),
            static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// An instant: a UTC time in seconds since 1970 when Absolute, else the time as written
// (a floating time, or a date at 0:00) counted the same way.
struct Instant {
    bool Absolute = false;
    int64_t Seconds = 0;

    friend bool operator<(const Instant& a, const Instant& b)
    {
        return std::tie(a.Absolute, a.Seconds) < std::tie(b.Absolute, b.Seconds);
    }
    friend bool operator==(const Instant& a, const Instant& b)
    {
        return a.Absolute == b.Absolute && a.Seconds == b.Seconds;
    }
};

struct Occurrence {
    Instant Start;
    icaltimetype Written;  // as the event's zone writes it
};

// An EXDATE, or the RECURRENCE-ID of an occurrence that another event replaces.
struct Removal {
    Instant At;
    bool Date = false;  // written as a date: it takes out the occurrences of that day
    // The day it names for a series of all-day events: as written, or for a UTC time the
    // day whose midnight is nearest (Exchange writes the midnight of its own zone).
    int64_t Day = 0;
};

// What an event says whatever the page, read from libical on its first page and kept
// with the calendar: a job of several pages reads each repeating event once.
struct EventFacts {
    bool Plain = false;  // read from its text without libical: it has no rules or exceptions
    bool Cancelled = false;
    std::string Problem;  // why the event is skipped, or empty
    std::string Summary;
    icaltimetype Start{};  // DTSTART, with its zone
    Instant StartInstant;
    bool Repeats = false;  // it has an RRULE
    int64_t DurationSeconds = 0;
    int64_t DurationDays = 0;
    bool Overrides = false;      // it replaces an occurrence of another event
    std::string Uid;             // the UID, or the SUMMARY and DTSTART of an event without
    int64_t PlannedDay = 0;      // for an override: the day of the occurrence it replaces
    std::string DateProblem;     // why its RDATEs cannot be used, or empty
    std::vector<Occurrence> Dates;  // its RDATEs
    std::vector<Removal> Removed;   // its EXDATEs and the occurrences that others replace
};

// The largest UTC offset that the calendar's own time zones name, in seconds.
int64_t LargestZoneOffset(icalcomponent* calendar)
{
    int64_t largest = 0;
    for (icalcomponent* zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); zone != nullptr;
         zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        for (icalcomponent* part = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); part != nullptr;
             part = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
            for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_ANY_PROPERTY); p != nullptr;
                 p = icalcomponent_get_next_property(part, ICAL_ANY_PROPERTY)) {
                const icalproperty_kind kind = icalproperty_isa(p);
                if (kind == ICAL_TZOFFSETTO_PROPERTY)
                    largest = std::max<int64_t>(largest, std::abs(static_cast<int64_t>(icalproperty_get_tzoffsetto(p))));
                if (kind == ICAL_TZOFFSETFROM_PROPERTY)
                    largest = std::max<int64_t>(largest, std::abs(static_cast<int64_t>(icalproperty_get_tzoffsetfrom(p))));
            }
        }
    }
    return largest;
}

class ParsedCalendar {
public:
    ParsedCalendar(std::string path, const FileIdentity& identity, std::string text)
        : Path(std::move(path)), Identity(identity), text_(std::move(text))
    {
        scan_ = ScanCalendar(text_);
        if (!scan_.Found || scan_.FrameHasNul) throw CalendarError(Path + " is not an iCalendar file");
        root_.reset(icalparser_parse_string(scan_.Frame.c_str()));
        calendar_ = root_ ? FindCalendar(root_.get()) : nullptr;
        if (calendar_ == nullptr) throw CalendarError(Path + " is not an iCalendar file");
        for (const std::string& ignored : scan_.Ignored) {
            if (static_cast<int>(notes_.size()) >= calc::kMaxSkippedEventReports) {
                notes_.push_back(Path + ": " + std::to_string(scan_.Ignored.size() - notes_.size()) +
                                 " more lines ignored");
                break;
            }
            notes_.push_back(Path + ":" + ignored + ": line ignored");
        }
        CheckZoneRules();
        events_.assign(scan_.Events.size(), nullptr);
        tried_.assign(scan_.Events.size(), false);
        walks_.resize(scan_.Events.size());
        facts_.resize(scan_.Events.size());
        zoneSeconds_ = std::max(kBuiltinZoneSeconds, LargestZoneOffset(calendar_));
    }

    const std::string Path;
    const FileIdentity Identity;

    std::size_t EventCount() const { return scan_.Events.size(); }
    const EventBlock& Block(std::size_t i) const { return scan_.Events[i]; }
    std::string_view BlockText(std::size_t i) const
    {
        return std::string_view(text_).substr(scan_.Events[i].Begin, scan_.Events[i].End - scan_.Events[i].Begin);
    }
    icalcomponent* Calendar() const { return calendar_; }
    // What every page reports about the file as a whole: lines left out, zone rules not used.
    const std::vector<std::string>& Notes() const { return notes_; }

    // How many days a written date and the page's local date of one instant may differ:
    // the two clocks differ by at most the zones' largest offset and the page's (with its
    // daylight-saving hour), and a time of day moved by less than N days lands at most N
    // days away, so the whole days of that difference, rounded up.
    int64_t MarginDays(const LocalClock& clock) const
    {
        const int64_t pageSeconds = (std::min(std::abs(static_cast<int64_t>(clock.TimeZoneHours)), int64_t{48}) + 1) *
                                    kSecondsPerHour;
        return (zoneSeconds_ + pageSeconds + kSecondsPerDay - 1) / kSecondsPerDay;
    }

    // The event's component, parsed on first use and kept inside the calendar, so that
    // its TZIDs find the calendar's time zones; null when it does not parse as one event.
    icalcomponent* Event(std::size_t i)
    {
        if (tried_[i]) return events_[i];
        tried_[i] = true;
        const EventBlock& block = scan_.Events[i];
        if (!block.Damage.empty()) return nullptr;
        const std::string source = ComponentText(BlockText(i));
        icalcomponent* parsed = icalparser_parse_string(source.c_str());
        if (parsed == nullptr) return nullptr;
        if (icalcomponent_isa(parsed) != ICAL_VEVENT_COMPONENT) {
            icalcomponent_free(parsed);
            return nullptr;
        }
        icalcomponent_add_component(calendar_, parsed);
        events_[i] = parsed;
        return parsed;
    }

    // The walk of the event's n-th RRULE, made on first use and kept with the calendar.
    RuleWalk& Walk(std::size_t i, std::size_t n, icalproperty* rule, const icaltimetype& start)
    {
        std::vector<std::unique_ptr<RuleWalk>>& walks = walks_[i];
        while (walks.size() <= n) walks.push_back(nullptr);
        if (!walks[n]) walks[n] = std::make_unique<RuleWalk>(rule, start);
        return *walks[n];
    }

    // The event's facts, once they are read.
    std::unique_ptr<EventFacts>& Facts(std::size_t i) { return facts_[i]; }

    // The RECURRENCE-IDs of the events that override occurrences, by UID. Such events
    // are always parsed (the scan cannot bound them), so the list is complete.
    std::map<std::string, std::vector<Removal>>& Overrides() { return overrides_; }
    bool OverridesKnown = false;

private:
    // A zone rule that libical would expand for hours is taken out: the zone keeps the
    // offsets its parts name from their DTSTART on, and the file says so on every page.
    void CheckZoneRules()
    {
        for (icalcomponent* zone = icalcomponent_get_first_component(calendar_, ICAL_VTIMEZONE_COMPONENT);
             zone != nullptr; zone = icalcomponent_get_next_component(calendar_, ICAL_VTIMEZONE_COMPONENT)) {
            for (icalcomponent* part = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); part != nullptr;
                 part = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
                std::vector<icalproperty*> unused;
                const icaltimetype start = icalcomponent_get_dtstart(part);
                for (icalproperty* rule = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); rule != nullptr;
                     rule = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
                    const std::string why = ZoneRuleProblem(icalproperty_get_rrule(rule), start);
                    if (why.empty()) continue;
                    unused.push_back(rule);
                    icalproperty* tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
                    const char* name = tzid != nullptr ? icalproperty_get_tzid(tzid) : nullptr;
                    notes_.push_back(Path + ": time zone \"" + std::string(name != nullptr ? name : "") +
                                     "\": a rule not used: " + why);
                }
                for (icalproperty* rule : unused) {
                    icalcomponent_remove_property(part, rule);
                    icalproperty_free(rule);
                }
            }
        }
    }

    static icalcomponent* FindCalendar(icalcomponent* root)
    {
        if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) return root;
        if (icalcomponent_isa(root) != ICAL_XROOT_COMPONENT) return nullptr;
        return icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
    }

    std::string text_;
    ScannedCalendar scan_;
    ComponentPtr root_;
    icalcomponent* calendar_ = nullptr;
    std::vector<icalcomponent*> events_;  // owned by calendar_
    std::vector<bool> tried_;
    std::vector<std::vector<std::unique_ptr<RuleWalk>>> walks_;
    std::vector<std::unique_ptr<EventFacts>> facts_;
    int64_t zoneSeconds_ = kBuiltinZoneSeconds;
    std::map<std::string, std::vector<Removal>> overrides_;
    std::vector<std::string> notes_;
};

std::list<std::shared_ptr<ParsedCalendar>>& KeptCalendars()
{
    static std::list<std::shared_ptr<ParsedCalendar>> kept;
    return kept;
}

std::shared_ptr<ParsedCalendar> OpenCalendar(const std::string& path)
{
    const FileIdentity identity = IdentityOf(path);
    auto& kept = KeptCalendars();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if ((*it)->Path != path) continue;
        if ((*it)->Identity == identity) {
            kept.splice(kept.begin(), kept, it);
            return kept.front();
        }
        kept.erase(it);
        break;
    }
    std::string text;
    try {
        text = platform::ReadWholeFile(path, calc::kMaxCalendarFileBytes);
    } catch (const platform::IoError& error) {
        throw CalendarError(error.what());
    }
    icalerror_set_errors_are_fatal(0);
    auto calendar = std::make_shared<ParsedCalendar>(path, identity, std::move(text));
    kept.push_front(calendar);
    if (kept.size() > kKeptCalendars) kept.pop_back();
    return calendar;
}

// ---- Times ----

// The time of a property's value with the zone that its TZID names: one of the
// calendar's VTIMEZONEs, else libical's own zone database. False for an unknown zone.
// The time with the zone `name`: one of the calendar's VTIMEZONEs, else libical's own
// zone database. False for an unknown zone; an empty name is a floating time.
bool WithZoneNamed(icalcomponent* calendar, const std::string& name, icaltimetype& time)
{
    if (icaltime_is_utc(time) || time.is_date || name.empty()) return true;
    icaltimezone* zone = icalcomponent_get_timezone(calendar, name.c_str());
    if (zone == nullptr) zone = icaltimezone_get_builtin_timezone_from_tzid(name.c_str());
    if (zone == nullptr) zone = icaltimezone_get_builtin_timezone(name.c_str());
    if (zone == nullptr) return false;
    time.zone = zone;
    return true;
}

bool WithZone(icalcomponent* calendar, icalproperty* property, icaltimetype& time)
{
    if (icaltime_is_utc(time) || time.is_date) return true;
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (tzid == nullptr) return true;  // floating
    const char* name = icalparameter_get_tzid(tzid);
    return name != nullptr && WithZoneNamed(calendar, name, time);
}

std::string TzidOf(icalproperty* property)
{
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    const char* name = tzid != nullptr ? icalparameter_get_tzid(tzid) : nullptr;
    return name != nullptr ? name : "";
}

bool UsableTime(const icaltimetype& time)
{
    return !icaltime_is_null_time(time) && icaltime_is_valid_time(time) && time.year >= 1 && time.year <= 9999 &&
           time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31;
}

// The zone's offset from universal time at a universal time.
int64_t OffsetAt(icaltimezone* zone, int64_t universalSeconds)
{
    icaltimetype at = icaltime_from_timet_with_zone(static_cast<time_t>(universalSeconds), 0, nullptr);
    int isDaylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(zone, &at, &isDaylight);
}

// The universal time of a zone's local time, as RFC 5545 reads it: a time that the clock
// skips (in the gap of a change forwards) with the offset before the gap, a time that it
// shows twice (when it is put back) as its first showing. No two changes of a real zone
// lie within two days, so the offsets a day before and a day after are the candidates.
int64_t UniversalOf(icaltimezone* zone, int64_t local)
{
    const int64_t before = OffsetAt(zone, local - kSecondsPerDay);
    const int64_t after = OffsetAt(zone, local + kSecondsPerDay);
    if (before == after) return local - before;
    const bool beforeFits = OffsetAt(zone, local - before) == before;
    const bool afterFits = OffsetAt(zone, local - after) == after;
    if (beforeFits && afterFits) return std::min(local - before, local - after);
    if (afterFits) return local - after;
    return local - before;
}

Instant InstantOf(const icaltimetype& time)
{
    const int64_t day = calc::DayNumber(time.year, time.month, time.day);
    if (time.is_date) return {false, day * kSecondsPerDay};
    const int64_t written = day * kSecondsPerDay + time.hour * kSecondsPerHour + time.minute * 60 + time.second;
    if (icaltime_is_utc(time)) return {true, written};
    if (time.zone == nullptr) return {false, written};
    return {true, UniversalOf(const_cast<icaltimezone*>(time.zone), written)};
}

struct LocalMinute {
    int64_t Day = 0;  // day number
    int Minute = 0;   // 0 ... 1439
};

LocalMinute Split(int64_t seconds)
{
    int64_t day = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --day;
    }
    return {day, static_cast<int>(rest / 60)};
}

calc::Date DateOf(int64_t dayNumber)
{
    int64_t year = 0, month = 0, day = 0;
    calc::CivilFromDayNumber(dayNumber, year, month, day);
    return {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
}

// The page's local time of an instant, in seconds counted like Instant's.
int64_t PageLocal(const Instant& instant, const LocalClock& clock)
{
    if (!instant.Absolute) return instant.Seconds;
    const int64_t standard = instant.Seconds + clock.TimeZoneHours * kSecondsPerHour;
    if (!clock.IsDaylightSaving) return standard;
    const LocalMinute at = Split(standard);
    if (clock.IsDaylightSaving(DateOf(at.Day), at.Minute)) return standard + kSecondsPerHour;
    // At the very minute the clock is put forward it already shows the later time.
    const LocalMinute next = Split(standard + 60);
    return clock.IsDaylightSaving(DateOf(next.Day), next.Minute) ? standard + kSecondsPerHour : standard;
}

// ---- Texts ----

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 character at the start of `text` (no overlong
// form, no surrogate, nothing above U+10FFFF), or 0.
std::size_t CharacterLength(std::string_view text, char32_t& code)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        code = first;
        return 1;
    }
    std::size_t length = first >= 0xC2 && first <= 0xDF ? 2 : first >= 0xE0 && first <= 0xEF ? 3
                         : first >= 0xF0 && first <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    code = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// The SUMMARY on one line and as UTF-8: line breaks and other control characters become
// blanks, bytes that are no UTF-8 character U+FFFD.
std::string CleanSummary(const char* summary)
{
    const std::string_view raw = summary != nullptr ? summary : "";
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        char32_t code = 0;
        const std::size_t length = CharacterLength(raw.substr(i), code);
        if (length == 0) {
            text += kReplacementCharacter;
            ++i;
            continue;
        }
        if (code < 0x20 || code == 0x7F)
            text += ' ';
        else
            text.append(raw.substr(i, length));
        i += length;
    }
    return std::string(platform::TrimBlanks(text));
}

// Whether a character belongs to the one before it on the page: a combining mark, a
// variation selector, or what a zero-width joiner joins.
bool Continues(char32_t code)
{
    return (code >= 0x300 && code <= 0x36F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xFE20 && code <= 0xFE2F) || code == 0x200D ||
           (code >= 0x1F3FB && code <= 0x1F3FF) || (code >= 0xE0100 && code <= 0xE01EF);
}

// The first `maxChars` characters of a clean text, cut where a character begins that does
// not belong to the one before it, and never after a zero-width joiner.
std::string CutText(std::string_view text, std::size_t maxChars)
{
    if (text.size() <= maxChars) return std::string(text);  // no more characters than bytes
    std::vector<std::size_t> starts;  // where each character begins, and whether it may be cut before
    std::vector<bool> cuttable;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size() && starts.size() <= maxChars;) {
        char32_t code = 0;
        const std::size_t length = std::max<std::size_t>(1, CharacterLength(text.substr(i), code));
        starts.push_back(i);
        cuttable.push_back(!Continues(code) && previous != 0x200D);
        previous = code;
        i += length;
    }
    if (starts.size() <= maxChars) return std::string(text);
    std::size_t cut = maxChars;
    while (cut > 0 && !cuttable[cut]) --cut;
    if (cut == 0) cut = maxChars;  // one character with hundreds of marks: cut it anyway
    return std::string(text.substr(0, starts[cut]));
}

constexpr std::size_t kTimeTextLength = 6;

// "HH:MM " for a time of the day, written by hand: snprintf cost more than the rest of
// a timed day's entry.
std::string TimeText(int hour, int minute)
{
    const auto digit = [](int n) { return static_cast<char>('0' + n % 10); };
    return {digit(hour / 10), digit(hour), ':', digit(minute / 10), digit(minute), ' '};
}

// ---- What an event says whatever the page ----

int64_t WrittenDay(const icaltimetype& time) { return calc::DayNumber(time.year, time.month, time.day); }

// The day a RECURRENCE-ID or EXDATE names in the terms of a series of all-day events.
Removal RemovalOf(const icaltimetype& time)
{
    Removal removal{InstantOf(time), time.is_date != 0, WrittenDay(time)};
    if (icaltime_is_utc(time)) removal.Day = Split(removal.At.Seconds + kSecondsPerDay / 2).Day;
    return removal;
}

// Why the event cannot be used because libical could not read a line that it needs (it
// leaves such a line out), or empty. Lines it does not need do not matter.
std::string UnreadProperty(icalcomponent* event, const PropertyCounts& written)
{
    const struct {
        int Written;
        icalproperty_kind Kind;
        const char* Name;
    } needed[] = {
        {written.Start, ICAL_DTSTART_PROPERTY, "DTSTART"},
        {written.End, ICAL_DTEND_PROPERTY, "DTEND"},
        {written.Duration, ICAL_DURATION_PROPERTY, "DURATION"},
        {written.Rules, ICAL_RRULE_PROPERTY, "RRULE"},
        {written.DateValues, ICAL_RDATE_PROPERTY, "RDATE"},
        {written.RemovedValues, ICAL_EXDATE_PROPERTY, "EXDATE"},
        {written.RecurrenceId, ICAL_RECURRENCEID_PROPERTY, "RECURRENCE-ID"},
    };
    for (const auto& property : needed)
        if (icalcomponent_count_properties(event, property.Kind) < property.Written)
            return std::string("its ") + property.Name + " cannot be read";
    return {};
}

// The seconds from the event's start to `end` (with its zone): a date that ends at a time
// of day lasts every day up to that time, as written.
int64_t SecondsTo(const EventFacts& facts, const icaltimetype& end)
{
    const Instant to = InstantOf(end);
    if (facts.StartInstant.Absolute == to.Absolute) return std::max<int64_t>(0, to.Seconds - facts.StartInstant.Seconds);
    if (!facts.Start.is_date) return 0;
    icaltimetype written = end;
    written.zone = nullptr;
    return std::max<int64_t>(0, InstantOf(written).Seconds - facts.StartInstant.Seconds);
}

void SetLength(EventFacts& facts, int64_t durationSeconds)
{
    // A duration beyond the page's longest period adds nothing but days to walk over.
    facts.DurationSeconds = std::min<int64_t>(durationSeconds, 400 * kSecondsPerDay);
    facts.DurationDays = facts.DurationSeconds / kSecondsPerDay + 1;
}

// The occurrences of the event `uid` that other events of the calendar replace.
void AddReplaced(ParsedCalendar& calendar, const std::string& uid, EventFacts& facts)
{
    const auto found = calendar.Overrides().find(uid);
    if (found != calendar.Overrides().end())
        facts.Removed.insert(facts.Removed.end(), found->second.begin(), found->second.end());
}

EventFacts ReadFacts(ParsedCalendar& calendar, icalcomponent* event, const PropertyCounts& written)
{
    EventFacts facts;
    const auto problem = [&facts](std::string why) {
        facts.Problem = std::move(why);
        return std::move(facts);
    };
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
        facts.Cancelled = true;
        return facts;
    }
    const std::string unread = UnreadProperty(event, written);
    if (!unread.empty()) return problem(unread);
    facts.Summary = CleanSummary(icalcomponent_get_summary(event));
    if (facts.Summary.empty()) return problem(written.Summary > 0 ? "its SUMMARY is empty" : "it has no SUMMARY");

    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (startProperty == nullptr) return problem("it has no DTSTART");
    icaltimetype start = icalproperty_get_dtstart(startProperty);
    if (!UsableTime(start)) return problem("its DTSTART cannot be read");
    if (!WithZone(calendar.Calendar(), startProperty, start))
        return problem("unknown time zone \"" + TzidOf(startProperty) + "\"");
    facts.Start = start;
    facts.StartInstant = InstantOf(start);

    // The length: to DTEND, or DTSTART + DURATION; a day for a date without either.
    int64_t durationSeconds = start.is_date ? kSecondsPerDay : 0;
    if (icalproperty* endProperty = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        icaltimetype end = icalproperty_get_dtend(endProperty);
        if (!UsableTime(end)) return problem("its DTEND cannot be read");
        if (!WithZone(calendar.Calendar(), endProperty, end))
            return problem("unknown time zone \"" + TzidOf(endProperty) + "\"");
        durationSeconds = SecondsTo(facts, end);
    } else if (icalproperty* durationProperty = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype duration = icalproperty_get_duration(durationProperty);
        if (icaldurationtype_is_bad_duration(duration)) return problem("its DURATION cannot be read");
        durationSeconds = std::max<int64_t>(0, icaldurationtype_as_int(duration));
    }
    SetLength(facts, durationSeconds);
    facts.Repeats = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) != nullptr;

    icalproperty* recurrenceId = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
    facts.Overrides = recurrenceId != nullptr;
    if (facts.Overrides) facts.PlannedDay = WrittenDay(icalproperty_get_recurrenceid(recurrenceId));
    const char* ownUid = icalcomponent_get_uid(event);
    facts.Uid = ownUid != nullptr && *ownUid != '\0' ? std::string(ownUid)
                                                     : facts.Summary + '\n' + icaltime_as_ical_string(start);
    if (!facts.Overrides) {
        for (icalproperty* rdate = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); rdate != nullptr;
             rdate = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(rdate);
            icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
            if (!UsableTime(time)) continue;
            if (!WithZone(calendar.Calendar(), rdate, time)) {
                facts.DateProblem = "unknown time zone \"" + TzidOf(rdate) + "\"";
                break;
            }
            facts.Dates.push_back({InstantOf(time), time});
        }
    }

    // EXDATEs and the occurrences that other events of the same UID replace.
    for (icalproperty* exdate = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); exdate != nullptr;
         exdate = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        icaltimetype time = icalproperty_get_exdate(exdate);
        if (!UsableTime(time) || !WithZone(calendar.Calendar(), exdate, time)) continue;
        facts.Removed.push_back(RemovalOf(time));
    }
    const char* uid = icalcomponent_get_uid(event);
    if (!facts.Overrides && uid != nullptr) AddReplaced(calendar, uid, facts);
    return facts;
}

icaltimetype TimeOf(const WrittenTime& written)
{
    icaltimetype time = icaltime_null_time();
    time.year = written.Year;
    time.month = written.Month;
    time.day = written.Day;
    time.hour = written.Hour;
    time.minute = written.Minute;
    time.second = written.Second;
    time.is_date = written.IsDate;
    if (written.Utc) time.zone = icaltimezone_get_utc_timezone();
    return time;
}

// The facts of a plainly written event, read without libical as ReadFacts reads them;
// false when libical must read the event (also to say why it cannot be used).
bool ReadPlainFacts(ParsedCalendar& calendar, std::size_t index, EventFacts& facts)
{
    const EventBlock& block = calendar.Block(index);
    PlainEvent plain;
    if (block.Unbounded || block.Counts.RemovedValues > 0 || !ReadPlainEvent(calendar.BlockText(index), plain))
        return false;
    facts.Plain = true;
    if (plain.Cancelled) {
        facts.Cancelled = true;
        return true;
    }
    facts.Summary = CleanSummary(plain.Summary.c_str());
    // A time that libical would not take (it takes no year after 3000) is its to report.
    icaltimetype start = TimeOf(plain.Start);
    if (facts.Summary.empty() || !UsableTime(start) || !WithZoneNamed(calendar.Calendar(), plain.Start.Zone, start))
        return false;
    facts.Start = start;
    facts.StartInstant = InstantOf(start);
    int64_t durationSeconds = start.is_date ? kSecondsPerDay : 0;
    if (plain.HasEnd) {
        icaltimetype end = TimeOf(plain.End);
        if (!UsableTime(end) || !WithZoneNamed(calendar.Calendar(), plain.End.Zone, end)) return false;
        durationSeconds = SecondsTo(facts, end);
    }
    SetLength(facts, durationSeconds);
    facts.Uid = !plain.Uid.empty() ? plain.Uid : facts.Summary + '\n' + icaltime_as_ical_string(start);
    if (!plain.Uid.empty()) AddReplaced(calendar, plain.Uid, facts);
    return true;
}

// ---- Expanding one page ----

struct Period {
    int64_t FirstDay = 0;
    int64_t LastDay = 0;
};

class Expansion {
public:
    Expansion(ParsedCalendar& calendar, const Period& period, const LocalClock& clock)
        : calendar_(calendar), period_(period), clock_(clock), margin_(calendar.MarginDays(clock))
    {
    }

    void Event(std::size_t index);
    CalendarDays Result();

private:
    void Skip(std::size_t index, icalcomponent* event, const std::string& why);
    bool RuleOccurrences(std::size_t index, const icaltimetype& start, int64_t durationDays,
                         std::vector<Occurrence>& out, std::string& why);
    void AddDays(const Occurrence& occurrence, const EventFacts& facts);
    void Add(int64_t dayNumber, bool timed, int minuteOfDay, const std::string& text, const std::string& id,
             int64_t dayInOccurrence);

    ParsedCalendar& calendar_;
    const Period period_;
    const LocalClock& clock_;
    const int64_t margin_;
    int64_t spent_ = 0;  // the occurrences the rules gave for the page
    std::vector<CalendarDay> days_;
    std::vector<std::string> skipped_;
    int unreported_ = 0;
};

void Expansion::Skip(std::size_t index, icalcomponent* event, const std::string& why)
{
    if (static_cast<int>(skipped_.size()) >= calc::kMaxSkippedEventReports) {
        ++unreported_;
        return;
    }
    const std::size_t number = calendar_.Block(index).Line;
    std::string line = calendar_.Path + (number > 0 ? ":" + std::to_string(number) : std::string()) + ": event";
    const char* summary = event != nullptr ? icalcomponent_get_summary(event) : nullptr;
    const std::string text = CleanSummary(summary);
    if (!text.empty()) line += " \"" + CutText(text, calc::kMaxTextLength) + "\"";
    skipped_.push_back(line + " skipped: " + why);
}

void Expansion::Add(int64_t dayNumber, bool timed, int minuteOfDay, const std::string& text, const std::string& id,
                    int64_t dayInOccurrence)
{
    if (dayNumber < period_.FirstDay || dayNumber > period_.LastDay) return;
    CalendarDay day;
    const std::string place = std::to_string(dayInOccurrence);
    day.Id.reserve(id.size() + 1 + place.size());
    day.Id.append(id).append(1, '\n').append(place);
    day.Date = DateOf(dayNumber);
    day.Timed = timed;
    day.Hour = static_cast<int16_t>(minuteOfDay / 60);
    day.Minute = static_cast<int16_t>(minuteOfDay % 60);
    if (timed) {
        day.Text.reserve(kTimeTextLength + text.size());
        day.Text.append(TimeText(day.Hour, day.Minute)).append(text);
    } else {
        day.Text = text;
    }
    if (day.Text.size() > calc::kMaxTextLength) day.Text = CutText(day.Text, calc::kMaxTextLength);
    days_.push_back(std::move(day));
}

// An all-day event is on each day from its start up to the day before its end; a timed
// one on the day it starts (with its time) and on each later day that it reaches into.
void Expansion::AddDays(const Occurrence& occurrence, const EventFacts& facts)
{
    const int64_t durationSeconds = facts.DurationSeconds;
    const std::string& summary = facts.Summary;
    const int64_t planned = facts.Overrides ? facts.PlannedDay : WrittenDay(occurrence.Written);
    const std::string id = facts.Uid + '\n' + std::to_string(planned);
    if (facts.Start.is_date != 0) {
        const int64_t first = Split(occurrence.Start.Seconds).Day;
        const int64_t days = std::max<int64_t>(1, (durationSeconds + kSecondsPerDay - 1) / kSecondsPerDay);
        const int64_t from = std::max(first, period_.FirstDay);
        const int64_t to = std::min(first + days - 1, period_.LastDay);
        for (int64_t day = from; day <= to; ++day) Add(day, false, 0, summary, id, day - first);
        return;
    }
    const LocalMinute start = Split(PageLocal(occurrence.Start, clock_));
    Add(start.Day, true, start.Minute, summary, id, 0);
    const Instant endInstant{occurrence.Start.Absolute, occurrence.Start.Seconds + durationSeconds};
    const int64_t endLocal = PageLocal(endInstant, clock_);
    // An event that ends at midnight does not reach into the day that begins then.
    const int64_t lastDay = Split(endLocal - 1).Day;
    const int64_t from = std::max(start.Day + 1, period_.FirstDay);
    const int64_t to = std::min(lastDay, period_.LastDay);
    for (int64_t day = from; day <= to; ++day) Add(day, false, 0, summary, id, day - start.Day);
}

// The occurrences of the event's RRULEs whose written day can reach the period.
bool Expansion::RuleOccurrences(std::size_t index, const icaltimetype& start, int64_t durationDays,
                                std::vector<Occurrence>& out, std::string& why)
{
    icalcomponent* event = calendar_.Event(index);
    const int64_t firstDay = period_.FirstDay - margin_ - durationDays;
    const int64_t lastDay = period_.LastDay + margin_;
    std::vector<icaltimetype> times;
    std::size_t n = 0;
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule != nullptr;
         rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY), ++n) {
        if (spent_ >= calc::kMaxPageRecurrences) {
            why = "the calendar's recurrence rules give more than " + std::to_string(calc::kMaxPageRecurrences) +
                  " occurrences for the page";
            return false;
        }
        int64_t cost = 0;
        const bool ok = calendar_.Walk(index, n, rule, start).Occurrences(firstDay, lastDay, times, cost, why);
        spent_ += cost;
        if (!ok) return false;
    }
    for (icaltimetype& time : times) {
        time.zone = start.zone;
        time.is_date = start.is_date;
        out.push_back({InstantOf(time), time});
    }
    return true;
}

void Expansion::Event(std::size_t index)
{
    const EventBlock& block = calendar_.Block(index);
    if (!MayReach(block, period_.FirstDay, period_.LastDay, margin_)) return;
    if (block.Superseded) return;
    if (!block.Damage.empty()) return Skip(index, nullptr, block.Damage);
    std::unique_ptr<EventFacts>& known = calendar_.Facts(index);
    if (!known) {
        EventFacts plain;
        if (ReadPlainFacts(calendar_, index, plain)) known = std::make_unique<EventFacts>(std::move(plain));
    }
    icalcomponent* event = nullptr;
    if (!known || !known->Plain) {
        event = calendar_.Event(index);
        if (event == nullptr) return Skip(index, nullptr, "it is no VEVENT that can be read");
        if (!known) known = std::make_unique<EventFacts>(ReadFacts(calendar_, event, block.Counts));
    }
    const EventFacts& facts = *known;
    if (facts.Cancelled) return;
    if (!facts.Problem.empty()) return Skip(index, event, facts.Problem);

    std::vector<Occurrence> occurrences{{facts.StartInstant, facts.Start}};
    if (!facts.Overrides) {
        std::string why;
        if (facts.Repeats && !RuleOccurrences(index, facts.Start, facts.DurationDays, occurrences, why))
            return Skip(index, event, why);
        if (!facts.DateProblem.empty()) return Skip(index, event, facts.DateProblem);
        occurrences.insert(occurrences.end(), facts.Dates.begin(), facts.Dates.end());
    }
    const auto isRemoved = [&facts](const Occurrence& o) {
        for (const Removal& r : facts.Removed) {
            if (r.Date || o.Written.is_date) {
                if (r.Day == WrittenDay(o.Written)) return true;
            } else if (r.At == o.Start) {
                return true;
            }
        }
        return false;
    };
    std::sort(occurrences.begin(), occurrences.end(),
              [](const Occurrence& a, const Occurrence& b) { return a.Start < b.Start; });
    occurrences.erase(std::unique(occurrences.begin(), occurrences.end(),
                                  [](const Occurrence& a, const Occurrence& b) { return a.Start == b.Start; }),
                      occurrences.end());
    for (const Occurrence& occurrence : occurrences)
        if (!isRemoved(occurrence)) AddDays(occurrence, facts);
}

CalendarDays Expansion::Result()
{
    // Sorted as keys with their places, the days then moved once into their order: the
    // days themselves, with two texts each, are costly to move about. The place breaks
    // ties, so the order is that of a stable sort.
    // A day's month and day (1 ... 31), hour (0 ... 23) and minute fit in eight bits each.
    const auto key = [](const CalendarDay& d) {
        const auto bits = [](int value) { return static_cast<uint64_t>(static_cast<uint8_t>(value)); };
        return static_cast<uint64_t>(static_cast<uint16_t>(d.Date.Year + 32768)) << 40 | bits(d.Date.Month) << 32 |
               bits(d.Date.Day) << 24 | static_cast<uint64_t>(d.Timed) << 16 | bits(d.Hour) << 8 | bits(d.Minute);
    };
    std::vector<std::pair<uint64_t, std::size_t>> keys;
    keys.reserve(days_.size());
    for (std::size_t i = 0; i < days_.size(); ++i) keys.push_back({key(days_[i]), i});
    std::sort(keys.begin(), keys.end());
    std::vector<CalendarDay> sorted;
    sorted.reserve(days_.size());
    for (const auto& k : keys) sorted.push_back(std::move(days_[k.second]));
    days_ = std::move(sorted);
    if (unreported_ > 0)
        skipped_.push_back(calendar_.Path + ": " + std::to_string(unreported_) + " more events skipped");
    return {std::move(days_), std::move(skipped_)};
}

// The RECURRENCE-IDs of the calendar's overriding events, by UID.
void LearnOverrides(ParsedCalendar& calendar)
{
    if (calendar.OverridesKnown) return;
    calendar.OverridesKnown = true;
    for (std::size_t i = 0; i < calendar.EventCount(); ++i) {
        if (!calendar.Block(i).Unbounded || calendar.Block(i).Superseded) continue;
        icalcomponent* event = calendar.Event(i);
        if (event == nullptr) continue;
        icalproperty* property = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        const char* uid = icalcomponent_get_uid(event);
        if (property == nullptr || uid == nullptr) continue;
        icaltimetype time = icalproperty_get_recurrenceid(property);
        if (!UsableTime(time) || !WithZone(calendar.Calendar(), property, time)) continue;
        calendar.Overrides()[uid].push_back(RemovalOf(time));
    }
}

}  // namespace

CalendarDays ReadCalendarFile(const std::string& path, calc::Date start, calc::Date end, const LocalClock& clock)
{
    const std::shared_ptr<ParsedCalendar> calendar = OpenCalendar(path);
    const Period period{calc::DayNumber(start.Year, start.Month, start.Day), calc::DayNumber(end.Year, end.Month, end.Day)};
    if (period.LastDay < period.FirstDay) return {};
    LearnOverrides(*calendar);
    Expansion expansion(*calendar, period, clock);
    for (std::size_t i = 0; i < calendar->EventCount(); ++i) expansion.Event(i);
    CalendarDays days = expansion.Result();
    days.Skipped.insert(days.Skipped.begin(), calendar->Notes().begin(), calendar->Notes().end());
    return days;
}

}  // namespace calendars
