// Plainly written events are read without libical: what they give must be what libical
// gives for the same event, and everything else must still go to libical.
#include "calendars/plain_event.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calendars/calendar_reader.h"

namespace calendars {
namespace {

std::string Event(const std::string& lines) { return "BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n"; }

TEST(PlainEvent, ReadsThePlainForms)
{
    PlainEvent event;
    ASSERT_TRUE(ReadPlainEvent(Event("UID:a-1\r\nDTSTART;TZID=W. Europe Standard Time:20240331T023000\r\n"
                                     "DTEND;VALUE=DATE-TIME;TZID=Europe/Berlin:20240331T040000\r\n"
                                     "SUMMARY;LANGUAGE=de:Treffen, Raum 4; oben\r\nSTATUS:tentative\r\n"),
                               event));
    EXPECT_EQ(event.Start.Zone, "W. Europe Standard Time");
    EXPECT_EQ(event.Start.Day, 31);
    EXPECT_EQ(event.Start.Hour, 2);
    EXPECT_EQ(event.Start.Minute, 30);
    EXPECT_FALSE(event.Start.IsDate);
    EXPECT_TRUE(event.HasEnd);
    EXPECT_EQ(event.End.Zone, "Europe/Berlin");
    EXPECT_EQ(event.Summary, "Treffen, Raum 4; oben");
    EXPECT_EQ(event.Uid, "a-1");
    EXPECT_FALSE(event.Cancelled);

    ASSERT_TRUE(ReadPlainEvent(Event("DTSTART;VALUE=DATE:20240229\r\nSUMMARY:Leap\r\nstatus:Cancelled\r\n"
                                     "BEGIN:VALARM\r\nSUMMARY:not the event's\r\nDTSTART:x\r\nEND:VALARM\r\n"),
                               event));
    EXPECT_TRUE(event.Start.IsDate);
    EXPECT_FALSE(event.HasEnd);
    EXPECT_EQ(event.Summary, "Leap");
    EXPECT_TRUE(event.Uid.empty());
    EXPECT_TRUE(event.Cancelled);

    ASSERT_TRUE(ReadPlainEvent(Event("DTSTART:20241231T235959Z\r\nSUMMARY:Late\r\n"), event));
    EXPECT_TRUE(event.Start.Utc);
    EXPECT_TRUE(event.Start.Zone.empty());
}

TEST(PlainEvent, LeavesEverythingElseToLibical)
{
    const struct {
        const char* Why;
        std::string Text;
    } refused[] = {
        {"a rule", Event("DTSTART:20240101T100000Z\r\nRRULE:FREQ=DAILY\r\nSUMMARY:x\r\n")},
        {"an exception", Event("DTSTART:20240101T100000Z\r\nEXDATE:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"a length", Event("DTSTART:20240101T100000Z\r\nDURATION:PT1H\r\nSUMMARY:x\r\n")},
        {"an override", Event("DTSTART:20240101T100000Z\r\nRECURRENCE-ID:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"an escaped text", Event("DTSTART:20240101T100000Z\r\nSUMMARY:a\\, b\r\n")},
        {"an escaped UID", Event("UID:a\\;b\r\nDTSTART:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"a UID ending in a tab", Event("UID:a\t\r\nDTSTART:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"an empty UID", Event("UID:\r\nDTSTART:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"a second SUMMARY", Event("DTSTART:20240101T100000Z\r\nSUMMARY:x\r\nSUMMARY:y\r\n")},
        {"a second UID", Event("UID:a\r\nUID:b\r\nDTSTART:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"no SUMMARY", Event("DTSTART:20240101T100000Z\r\n")},
        {"no DTSTART", Event("SUMMARY:x\r\n")},
        {"a quoted zone", Event("DTSTART;TZID=\"Europe/Berlin\":20240101T100000\r\nSUMMARY:x\r\n")},
        {"a zone on a UTC time", Event("DTSTART;TZID=Europe/Berlin:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"a zone on a date", Event("DTSTART;VALUE=DATE;TZID=Europe/Berlin:20240101\r\nSUMMARY:x\r\n")},
        {"another parameter", Event("DTSTART;X-A=1:20240101T100000Z\r\nSUMMARY:x\r\n")},
        {"a date without VALUE", Event("DTSTART:20240101\r\nSUMMARY:x\r\n")},
        {"a day the month lacks", Event("DTSTART;VALUE=DATE:20230229\r\nSUMMARY:x\r\n")},
        {"an hour past the day", Event("DTSTART:20240101T240000Z\r\nSUMMARY:x\r\n")},
        {"a leap second", Event("DTSTART:20240101T235960Z\r\nSUMMARY:x\r\n")},
        {"another status", Event("DTSTART:20240101T100000Z\r\nSUMMARY:x\r\nSTATUS:NEEDS-ACTION\r\n")},
        {"a parameter without its value", Event("DTSTART:20240101T100000Z\r\nSUMMARY;LANGUAGE;X=a:x\r\n")},
        {"a second status", Event("DTSTART:20240101T100000Z\r\nSUMMARY:x\r\nSTATUS:CANCELLED\r\nSTATUS:CONFIRMED\r\n")},
        {"a name with a blank", Event("DTSTART:20240101T100000Z\r\nSUMMARY :x\r\n")},
        {"a component left open", "BEGIN:VEVENT\r\nDTSTART:20240101T100000Z\r\nSUMMARY:x\r\nBEGIN:VALARM\r\nEND:VEVENT\r\n"},
        {"an END without its BEGIN", Event("DTSTART:20240101T100000Z\r\nEND:VALARM\r\nSUMMARY:x\r\n")},
        {"a line after the end", Event("DTSTART:20240101T100000Z\r\nSUMMARY:x\r\n") + "SUMMARY:y\r\n"},
    };
    for (const auto& c : refused) {
        PlainEvent event;
        EXPECT_FALSE(ReadPlainEvent(c.Text, event)) << c.Why;
    }
}

// The same calendar with a parameter that the plain reader does not know on every
// DTSTART and DTEND, so that libical reads each event.
std::string ForLibical(std::string text)
{
    for (const std::string name : {"\nDTSTART", "\nDTEND"})
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            text.insert(at + name.size(), ";X-READER=LIBICAL");
    return text;
}

std::vector<std::string> Dump(const CalendarDays& days, const std::string& path)
{
    std::vector<std::string> lines;
    for (const CalendarDay& day : days.Days) {
        char date[64];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %d %02d:%02d ", day.Date.Year, day.Date.Month, day.Date.Day,
                      day.Timed ? 1 : 0, day.Hour, day.Minute);
        lines.push_back(date + day.Text + " | " + day.Id);
    }
    for (std::string skipped : days.Skipped) lines.push_back(skipped.replace(0, path.size(), "FILE"));
    return lines;
}

std::vector<std::string> Read(const std::string& text, const std::string& name, const LocalClock& clock)
{
    const std::string path = testing::TempDir() + "plain_" + name + ".ics";
    std::ofstream(path, std::ios::binary) << text;
    const CalendarDays days = ReadCalendarFile(path, {2024, 3, 1}, {2024, 4, 30}, clock);
    std::remove(path.c_str());
    return Dump(days, path);
}

bool Summer2024(calc::Date date, int minute)
{
    const int at = date.Month * 100 + date.Day;
    return date.Year == 2024 && (at > 331 || (at == 331 && minute > 120)) && (at < 929 || (at == 929 && minute < 120));
}

TEST(PlainEvent, GivesTheDaysThatLibicalGives)
{
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
        "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
        "END:STANDARD\r\nEND:VTIMEZONE\r\n" +
        Event("UID:utc\r\nDTSTART:20240315T233000Z\r\nDTEND:20240316T013000Z\r\nSUMMARY:Over midnight\r\n") +
        Event("UID:gap\r\nDTSTART;TZID=Europe/Berlin:20240331T023000\r\nDTEND;TZID=Europe/Berlin:20240331T033000\r\n"
              "SUMMARY:In the gap\r\n") +
        Event("UID:change\r\nDTSTART:20240331T010000Z\r\nSUMMARY:At the change\r\n") +
        Event("UID:floating\r\nDTSTART:20240402T090000\r\nDTEND:20240403T000000\r\nSUMMARY:Floating to midnight\r\n") +
        Event("UID:days\r\nDTSTART;VALUE=DATE:20240310\r\nDTEND;VALUE=DATE:20240313\r\nSUMMARY:Three days\r\n") +
        Event("UID:to-a-time\r\nDTSTART;VALUE=DATE:20240320\r\nDTEND;TZID=Europe/Berlin:20240322T120000\r\n"
              "SUMMARY:Date to a time\r\n") +
        Event("UID:backwards\r\nDTSTART:20240405T120000Z\r\nDTEND:20240405T100000Z\r\nSUMMARY:Ends before it begins\r\n") +
        Event("DTSTART:20240406T080000Z\r\nSUMMARY:Without a UID\r\n") +
        Event("UID:cancelled\r\nDTSTART:20240407T080000Z\r\nSUMMARY:Cancelled\r\nSTATUS:cancelled\r\n") +
        Event("UID:texts\r\nDTSTART:20240408T080000Z\r\nSUMMARY;LANGUAGE=de:Tab\there, a;b \xff end  \r\n"
              "BEGIN:VALARM\r\nTRIGGER:-PT15M\r\nACTION:DISPLAY\r\nSUMMARY:alarm\r\nEND:VALARM\r\n") +
        Event("UID:replaced\r\nDTSTART:20240409T080000Z\r\nSUMMARY:Replaced\r\n") +
        Event("UID:replaced\r\nRECURRENCE-ID:20240409T080000Z\r\nDTSTART:20240409T090000Z\r\nSUMMARY:Moved\r\n") +
        Event("UID:unknown\r\nDTSTART;TZID=Nowhere/Special:20240410T080000\r\nSUMMARY:Unknown zone\r\n") +
        Event("UID:builtin\r\nDTSTART;TZID=America/New_York:20240411T080000\r\nSUMMARY:Zone of libical\r\n") +
        Event("UID:empty\r\nDTSTART:20240412T080000Z\r\nSUMMARY:  \r\n") +
        Event("UID:far\r\nDTSTART;VALUE=DATE:20240413\r\nDTEND;TZID=America/New_York:89940819T013000\r\n"
              "SUMMARY:Ends in a year libical does not take\r\n") +
        "END:VCALENDAR\r\n";
    // The plain reader takes most of these events itself.
    int plain = 0;
    for (std::size_t at = calendar.find("BEGIN:VEVENT"); at != std::string::npos;
         at = calendar.find("BEGIN:VEVENT", at + 1)) {
        PlainEvent event;
        plain += ReadPlainEvent(calendar.substr(at, calendar.find("END:VEVENT", at) + 12 - at), event) ? 1 : 0;
    }
    EXPECT_EQ(plain, 15);
    for (const LocalClock& clock : {LocalClock{1, Summer2024}, LocalClock{-5, nullptr}}) {
        const std::vector<std::string> expected = Read(ForLibical(calendar), "libical", clock);
        EXPECT_EQ(Read(calendar, "plain", clock), expected);
        EXPECT_GT(expected.size(), 14u);
    }
}

}  // namespace
}  // namespace calendars
