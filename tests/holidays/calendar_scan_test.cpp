#include "calendars/calendar_scan.h"

#include <gtest/gtest.h>

#include "calc/day_number.h"

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <libical/ical.h>

namespace calendars {
namespace {

struct Freer {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, Freer>;

std::string Text(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

int64_t WrittenDay(icaltimetype t) { return calc::DayNumber(t.year, t.month, t.day); }

// The event as the reader sees it: its own dates, rules, SUMMARY, UID and STATUS, and
// what libical made of lines it could not read or whose names are not plainly written
// (which the component text keeps, as libical may read them as one of those).
std::string ReadText(icalcomponent* event)
{
    Component copy(icalcomponent_new_clone(event));
    while (icalcomponent* inner = icalcomponent_get_first_component(copy.get(), ICAL_ANY_COMPONENT)) {
        icalcomponent_remove_component(copy.get(), inner);
        icalcomponent_free(inner);
    }
    std::vector<icalproperty*> unread;
    for (icalproperty* p = icalcomponent_get_first_property(copy.get(), ICAL_ANY_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(copy.get(), ICAL_ANY_PROPERTY)) {
        switch (icalproperty_isa(p)) {
        case ICAL_DTSTART_PROPERTY: case ICAL_DTEND_PROPERTY: case ICAL_DURATION_PROPERTY: case ICAL_RRULE_PROPERTY:
        case ICAL_RDATE_PROPERTY: case ICAL_EXDATE_PROPERTY: case ICAL_RECURRENCEID_PROPERTY:
        case ICAL_SUMMARY_PROPERTY: case ICAL_UID_PROPERTY: case ICAL_STATUS_PROPERTY:
        case ICAL_XLICERROR_PROPERTY: case ICAL_X_PROPERTY: break;
        default: unread.push_back(p);
        }
    }
    for (icalproperty* p : unread) {
        icalcomponent_remove_property(copy.get(), p);
        icalproperty_free(p);
    }
    return Text(copy.get());
}

// On a calendar that libical reads without damage, the scan's events are libical's
// events of the whole text, each read from its own component text, and the dates of a
// bounded event are libical's.
void ScanAgreesWithLibical(const std::string& text)
{
    const ScannedCalendar scanned = ScanCalendar(text);
    ASSERT_TRUE(scanned.Found);
    Component root(icalparser_parse_string(text.c_str()));
    ASSERT_TRUE(root) << text;
    icalcomponent* calendar = root.get();
    if (icalcomponent_isa(calendar) == ICAL_XROOT_COMPONENT)
        calendar = icalcomponent_get_first_component(calendar, ICAL_VCALENDAR_COMPONENT);
    ASSERT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT) << text;
    std::vector<icalcomponent*> events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.push_back(e);
    EXPECT_EQ(scanned.Events.size(), events.size()) << text;
    for (std::size_t i = 0; i < std::min(events.size(), scanned.Events.size()); ++i) {
        const EventBlock& block = scanned.Events[i];
        EXPECT_EQ(block.Damage, "") << text;
        Component alone(icalparser_parse_string(ComponentText(text.substr(block.Begin, block.End - block.Begin)).c_str()));
        EXPECT_TRUE(alone && Text(alone.get()) == ReadText(events[i])) << text;
        if (block.Unbounded) continue;
        icalcomponent* event = events[i];
        for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXRULE_PROPERTY,
                                       ICAL_RECURRENCEID_PROPERTY, ICAL_DURATION_PROPERTY})
            EXPECT_EQ(icalcomponent_get_first_property(event, kind), nullptr) << text;
        icalproperty* start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        EXPECT_NE(start, nullptr) << text;
        if (start != nullptr) {
            const int64_t day = WrittenDay(icalproperty_get_dtstart(start));
            EXPECT_TRUE(day >= block.FirstDay && day <= block.LastDay) << text;
        }
        if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
            const int64_t day = WrittenDay(icalproperty_get_dtend(end));
            EXPECT_TRUE(day >= block.FirstDay && day <= block.LastDay) << text;
        }
    }
}

std::string Calendar(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + events + "END:VCALENDAR\r\n";
}

const std::string kPlain = "BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20240105T100000Z\r\nDTEND:20240105T110000Z\r\n"
                           "SUMMARY:Plain\r\nEND:VEVENT\r\n";

TEST(ScanCalendar, PlainCalendarsAreBounded)
{
    const std::string text = Calendar(kPlain + "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:"
                                               "20240304\r\nSUMMARY:Camp\r\nBEGIN:VALARM\r\nTRIGGER:-PT1H\r\n"
                                               "DTSTART:20300101T000000\r\nEND:VALARM\r\nEND:VEVENT\r\n");
    const ScannedCalendar scanned = ScanCalendar(text);
    ASSERT_EQ(scanned.Events.size(), 2u);
    EXPECT_FALSE(scanned.Events[0].Unbounded);
    EXPECT_EQ(scanned.Events[0].FirstDay, calc::DayNumber(2024, 1, 5));
    EXPECT_FALSE(scanned.Events[1].Unbounded);  // the alarm's DTSTART is not the event's
    EXPECT_EQ(scanned.Events[1].LastDay, calc::DayNumber(2024, 3, 4));
    EXPECT_EQ(scanned.Events[1].Line, 10u);
    ScanAgreesWithLibical(text);
}

// Texts that libical reads in ways a quick look could get wrong, all without damage.
TEST(ScanCalendar, OddlyWrittenTextsAgreeWithLibical)
{
    const std::string event = "DTSTART:20240105\r\nSUMMARY:x\r\n";
    const std::vector<std::string> texts = {
        Calendar("BEGIN:VEVENT\r\nA.DTSTART:20300101\r\n" + event + "END:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART;X=\"a:20300101\":20240105\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTST\r\n ART:20300101\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:2030\r\n 0101\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:20240105T1000\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("begin:vevent\r\ndtstart:20240105\r\nsummary:x\r\nend:vevent\r\n"),
        Calendar("BEGIN:VEV\r\n ENT\r\n" + event + "END:VEVENT\r\n"),
        "X-BEFORE:1\r\n" + Calendar(kPlain),
        Calendar("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:20240105\r\nDURATION:P400D\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:20240105\r\nSUMMARY:" + std::string(5000, 'x') + "\r\nEND:VEVENT\r\n"),
    };
    for (const std::string& text : texts) ScanAgreesWithLibical(text);
}

// Damage costs the event that holds it and nothing else: which events are found in a
// damaged text, and which of them cannot be read at all.
TEST(ScanCalendar, DamageCostsOnlyTheDamagedEvent)
{
    const std::string event = "BEGIN:VEVENT\r\nDTSTART:20240105\r\nSUMMARY:x\r\nEND:VEVENT\r\n";
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::string> Damage;  // of each event found, "" when it can be read
        std::size_t Ignored;
    };
    const Case cases[] = {
        {"a stray END:VEVENT", Calendar(event + "END:VEVENT\r\n" + event), {"", ""}, 1},
        {"two calendars in one stream", Calendar(event) + Calendar(event), {"", ""}, 0},
        {"an event without END", Calendar("BEGIN:VEVENT\r\nSUMMARY:y\r\n" + event),
         {"it has no END:VEVENT before the next event begins", ""}, 0},
        {"a truncated file", "BEGIN:VCALENDAR\r\n" + event + event.substr(0, 30),
         {"", "it has no END:VEVENT before the file ends"}, 0},
        {"a NUL byte in a SUMMARY", Calendar("BEGIN:VEVENT\r\nSUMMARY:a" + std::string(1, '\0') + "b\r\nEND:VEVENT\r\n" + event),
         {"line 5 holds a NUL byte", ""}, 0},
        {"an END:VALARM without BEGIN inside an event",
         Calendar("BEGIN:VEVENT\r\nDTSTART:20240105\r\nEND:VALARM\r\nSUMMARY:x\r\nEND:VEVENT\r\n"), {""}, 0},
        {"an alarm left open", Calendar("BEGIN:VEVENT\r\nDTSTART:20240105\r\nBEGIN:VALARM\r\nEND:VEVENT\r\n" + event),
         {"", ""}, 0},
        {"an event that ends its calendar", Calendar("BEGIN:VEVENT\r\nDTSTART:20240105\r\n") + Calendar(event),
         {"it has no END:VEVENT before its calendar ends", ""}, 0},
        {"a time zone left open", Calendar("BEGIN:VTIMEZONE\r\nTZID:a\r\n" + event), {""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ScannedCalendar scanned = ScanCalendar(c.Text);
        std::vector<std::string> damage;
        for (const EventBlock& block : scanned.Events) damage.push_back(block.Damage);
        EXPECT_EQ(damage, c.Damage);
        EXPECT_EQ(scanned.Ignored.size(), c.Ignored);
        // What can be read parses as one event, and the frame as one calendar.
        for (const EventBlock& block : scanned.Events) {
            if (!block.Damage.empty()) continue;
            Component alone(icalparser_parse_string(ComponentText(c.Text.substr(block.Begin, block.End - block.Begin)).c_str()));
            ASSERT_TRUE(alone);
            EXPECT_EQ(icalcomponent_isa(alone.get()), ICAL_VEVENT_COMPONENT);
            EXPECT_EQ(icalcomponent_count_errors(alone.get()), 0);
        }
        Component frame(icalparser_parse_string(scanned.Frame.c_str()));
        ASSERT_TRUE(frame);
        EXPECT_EQ(icalcomponent_isa(frame.get()), ICAL_VCALENDAR_COMPONENT);
    }
    EXPECT_FALSE(ScanCalendar("no calendar here\r\n" + event).Found);
    EXPECT_TRUE(ScanCalendar(Calendar("X-A:" + std::string(1, '\0') + "\r\n")).FrameHasNul);
}

// RDATE and EXDATE lists go to libical one value a line; long lines are folded; lines
// the reader does not ask for, and alarms, are left out.
TEST(ScanCalendar, ComponentTextSplitsListsAndFoldsLongLines)
{
    EXPECT_EQ(ComponentText("BEGIN:VEVENT\r\nEXDATE;TZID=\"a,b\":20240101T100000,20240102T100000\r\n"
                            "DESCRIPTION:not shown\r\nDTSTAMP:20240101T000000Z\r\nX-A B:kept as libical may read it\r\n"
                            "BEGIN:VALARM\r\nRDATE:1,2\r\nEND:VEVENT\r\n"),
              "BEGIN:VEVENT\r\nEXDATE;TZID=\"a,b\":20240101T100000\r\nEXDATE;TZID=\"a,b\":20240102T100000\r\n"
              "X-A B:kept as libical may read it\r\nEND:VEVENT\r\n");
    const std::string folded = ComponentText("SUMMARY:" + std::string(100, 'x') + "\r\n");
    EXPECT_EQ(folded, "SUMMARY:" + std::string(67, 'x') + "\r\n " + std::string(33, 'x') + "\r\n");
}

// Random damage to a plain calendar: folds, case, blanks, quotes, doubled and dropped
// lines, stray carriage returns and component lines. Every event that the scan can read
// parses as one event, and the frame as one calendar.
TEST(ScanCalendar, RandomDamageStaysWithinItsEvent)
{
    std::mt19937 random(12);
    const std::vector<std::string> lines = {
        "BEGIN:VEVENT", "END:VEVENT", "DTSTART:20240105T100000Z", "DTEND;VALUE=DATE:20240107",
        "DTSTART;TZID=\"Europe/Berlin\":20240301T120000", "SUMMARY:Hello: world", "RRULE:FREQ=WEEKLY",
        "BEGIN:VALARM", "END:VALARM", "BEGIN:VTODO", "END:VTODO", "RECURRENCE-ID:20240108T100000Z",
        "DTSTART:20301231", "DURATION:PT1H", "UID:x", "X-A;B=\"c:d\":e", "BEGIN:VCALENDAR", "END:VCALENDAR",
    };
    for (int round = 0; round < 1500; ++round) {
        std::string body;
        const int count = std::uniform_int_distribution<int>(1, 14)(random);
        for (int i = 0; i < count; ++i) {
            std::string line = lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random)];
            switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0: line.insert(std::uniform_int_distribution<std::size_t>(1, line.size())(random), "\r\n "); break;
            case 1: for (char& c : line) c = static_cast<char>(std::tolower(c)); break;
            case 2: line.insert(std::uniform_int_distribution<std::size_t>(0, line.size())(random), " "); break;
            case 3: line.insert(std::uniform_int_distribution<std::size_t>(0, line.size())(random), "\r"); break;
            case 4: line.insert(std::uniform_int_distribution<std::size_t>(0, line.size())(random), "\""); break;
            default: break;
            }
            body += line + (random() % 8 == 0 ? "\n" : "\r\n");
        }
        const std::string text =
            Calendar("BEGIN:VEVENT\r\nDTSTART:20240102\r\nSUMMARY:a\r\nEND:VEVENT\r\n" + body + kPlain);
        const ScannedCalendar scanned = ScanCalendar(text);
        ASSERT_FALSE(scanned.Events.empty());
        for (const EventBlock& block : scanned.Events) {
            ASSERT_LE(block.Begin, block.End);
            ASSERT_LE(block.End, text.size());
            if (!block.Damage.empty()) continue;
            Component alone(icalparser_parse_string(ComponentText(text.substr(block.Begin, block.End - block.Begin)).c_str()));
            ASSERT_TRUE(alone) << text;
            EXPECT_EQ(icalcomponent_isa(alone.get()), ICAL_VEVENT_COMPONENT) << text;
        }
        Component frame(icalparser_parse_string(scanned.Frame.c_str()));
        ASSERT_TRUE(frame) << text;
        EXPECT_EQ(icalcomponent_isa(frame.get()), ICAL_VCALENDAR_COMPONENT) << text;
    }
}

}  // namespace
}  // namespace calendars
