#include "holidays/calendar_scan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <libical/ical.h>

namespace holidays {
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

int64_t WrittenDay(icaltimetype t) { return DayNumber(t.year, t.month, t.day); }

// The scan may only leave out what libical would not show on the page: where it is
// certain, its events are exactly libical's events of the whole text, and the dates of
// a bounded event are libical's. Returns whether the scan was certain.
bool ScanAgreesWithLibical(const std::string& text)
{
    const ScannedCalendar scanned = ScanCalendar(text);
    if (!scanned.Certain) return false;
    Component root(icalparser_parse_string(text.c_str()));
    EXPECT_TRUE(root) << text;
    if (!root) return true;
    icalcomponent* calendar = root.get();
    if (icalcomponent_isa(calendar) == ICAL_XROOT_COMPONENT)
        calendar = icalcomponent_get_first_component(calendar, ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT) << text;
    std::vector<icalcomponent*> events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.push_back(e);
    EXPECT_EQ(scanned.Events.size(), events.size()) << text;
    for (std::size_t i = 0; i < std::min(events.size(), scanned.Events.size()); ++i) {
        const EventBlock& block = scanned.Events[i];
        Component alone(icalparser_parse_string(text.substr(block.Begin, block.End - block.Begin).c_str()));
        EXPECT_TRUE(alone && Text(alone.get()) == Text(events[i])) << text;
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
    return true;
}

std::string Calendar(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + events + "END:VCALENDAR\r\n";
}

const std::string kPlain = "BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20240105T100000Z\r\nDTEND:20240105T110000Z\r\n"
                           "SUMMARY:Plain\r\nEND:VEVENT\r\n";

TEST(ScanCalendar, PlainCalendarsAreCertainAndBounded)
{
    const std::string text = Calendar(kPlain + "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:"
                                               "20240304\r\nSUMMARY:Camp\r\nBEGIN:VALARM\r\nTRIGGER:-PT1H\r\n"
                                               "DTSTART:20300101T000000\r\nEND:VALARM\r\nEND:VEVENT\r\n");
    const ScannedCalendar scanned = ScanCalendar(text);
    ASSERT_TRUE(scanned.Certain);
    ASSERT_EQ(scanned.Events.size(), 2u);
    EXPECT_FALSE(scanned.Events[0].Unbounded);
    EXPECT_EQ(scanned.Events[0].FirstDay, DayNumber(2024, 1, 5));
    EXPECT_FALSE(scanned.Events[1].Unbounded);  // the alarm's DTSTART is not the event's
    EXPECT_EQ(scanned.Events[1].LastDay, DayNumber(2024, 3, 4));
    EXPECT_EQ(scanned.Events[1].Line, 10u);
    EXPECT_TRUE(ScanAgreesWithLibical(text));
}

// Texts that libical reads in ways a quick look could get wrong: each is either left
// to libical whole, or scanned as libical reads it.
TEST(ScanCalendar, OddlyWrittenTextsAgreeWithLibical)
{
    const std::string event = "DTSTART:20240105\r\nSUMMARY:x\r\n";
    const std::vector<std::string> texts = {
        Calendar("BEGIN:VEVENT\r\nDTSTART :20300101\r\nDTSTART:20240105\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nA.DTSTART:20300101\r\n" + event + "END:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:20300101\r\n" + event + "END:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART;X=\"a:20300101\":20240105\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTST\r\n ART:20300101\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:2030\r\n 0101\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:20240105T1000\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("begin:vevent\r\ndtstart:20240105\r\nsummary:x\r\nend:vevent\r\n"),
        Calendar("BEGIN: VEVENT\r\n" + event + "END:VEVENT\r\n"),
        Calendar("BEGIN;X=1:VEVENT\r\n" + event + "END:VEVENT\r\n"),
        Calendar("BEGIN:VEV\r\n ENT\r\n" + event + "END:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\n" + event + "END:VALARM\r\n"),
        Calendar("BEGIN:VEVENT\r\n" + event + "BEGIN:VEVENT\r\nDTSTART:20300101\r\nEND:VEVENT\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VTODO\r\nBEGIN:VEVENT\r\n" + event + "END:VEVENT\r\nEND:VTODO\r\n"),
        Calendar("BEGIN:VEVENT\r\n" + event + "END:VEVENT\r\n") + Calendar(kPlain),
        Calendar("BEGIN:VEVENT\r\nDTSTART:20240105\rSUMMARY:x\rEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\n" + event),
        "X-BEFORE:1\r\n" + Calendar(kPlain),
        Calendar("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
        Calendar("BEGIN:VEVENT\r\nDTSTART:20240105\r\nDURATION:P400D\r\nSUMMARY:x\r\nEND:VEVENT\r\n"),
    };
    for (const std::string& text : texts) ScanAgreesWithLibical(text);
}

// Random damage to a plain calendar: folds, case, blanks, quotes, doubled and dropped
// lines, stray carriage returns and component lines.
TEST(ScanCalendar, DamagedCalendarsAgreeWithLibical)
{
    std::mt19937 random(12);
    const std::vector<std::string> lines = {
        "BEGIN:VEVENT", "END:VEVENT", "DTSTART:20240105T100000Z", "DTEND;VALUE=DATE:20240107",
        "DTSTART;TZID=\"Europe/Berlin\":20240301T120000", "SUMMARY:Hello: world", "RRULE:FREQ=WEEKLY",
        "BEGIN:VALARM", "END:VALARM", "BEGIN:VTODO", "END:VTODO", "RECURRENCE-ID:20240108T100000Z",
        "DTSTART:20301231", "DURATION:PT1H", "UID:x", "X-A;B=\"c:d\":e",
    };
    int certain = 0;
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
        if (ScanAgreesWithLibical(text)) ++certain;
    }
    // Most damaged texts are still plain enough to scan.
    EXPECT_GT(certain, 100);
}

}  // namespace
}  // namespace holidays
