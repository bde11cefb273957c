// The events of written calendars at the edges where a user notices a fault most: the
// days the clocks change, lines that the standard allows, damaged files, and versions of
// one event.
#include "calendars/calendar_reader.h"

#include "calendars/calendar_scan.h"

#include <gtest/gtest.h>

#include "calc/day_number.h"
#include "calc/limits.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace calendars {
namespace {

// UTC+1 and the daylight-saving season of the settings' defaults for 2024 (31 March to
// 29 September, at 02:00 standard time), as the print job's rules would answer.
bool Summer2024(calc::Date date, int minute)
{
    const int at = date.Month * 100 + date.Day;
    const bool afterOn = at > 331 || (at == 331 && minute > 120);
    const bool beforeOff = at < 929 || (at == 929 && minute < 120);
    return date.Year == 2024 && afterOn && beforeOff;
}

const LocalClock kCentralEurope{1, Summer2024};
const LocalClock kUniversal{0, nullptr};

std::string Calendar(const std::string& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + body + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& lines) { return "BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n"; }

// A file of its own for each text: the kept calendars are told apart by their path.
std::string WriteCalendar(const std::string& text)
{
    static int n = 0;
    const std::string path = testing::TempDir() + "edges_" + std::to_string(n++) + ".ics";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<std::string> Dump(const CalendarDays& days)
{
    std::vector<std::string> lines;
    for (const CalendarDay& day : days.Days) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.Date.Year, day.Date.Month, day.Date.Day);
        lines.push_back(std::string(date) + (day.Timed ? " at " : " all day ") + day.Text);
    }
    return lines;
}

struct Case {
    const char* Name;
    std::string Text;
    calc::Date Start;
    calc::Date End;
    LocalClock Clock;
    std::vector<std::string> Expected;
};

void Check(const Case& c)
{
    SCOPED_TRACE(c.Name);
    const std::string path = WriteCalendar(c.Text);
    const CalendarDays days = ReadCalendarFile(path, c.Start, c.End, c.Clock);
    EXPECT_EQ(Dump(days), c.Expected);
    EXPECT_EQ(days.Skipped, std::vector<std::string>{});
    std::remove(path.c_str());
}

// RFC 5545 3.3.5: a local time that the clock skips is read with the offset before the
// gap, one that it shows twice as its first showing; the page shows the instant of the
// change forwards as the later time.
TEST(CalendarEdges, TimesAtTheChangesOfTheClock)
{
    const Case cases[] = {
        {"02:30 Berlin in the spring gap", Calendar(Event("DTSTART;TZID=Europe/Berlin:20240331T023000\r\nSUMMARY:Gap\r\n")),
         {2024, 3, 31}, {2024, 3, 31}, kCentralEurope, {"2024-03-31 at 03:30 Gap"}},
        {"the same in universal time", Calendar(Event("DTSTART;TZID=Europe/Berlin:20240331T023000\r\nSUMMARY:Gap\r\n")),
         {2024, 3, 31}, {2024, 3, 31}, kUniversal, {"2024-03-31 at 01:30 Gap"}},
        {"the instant of the change", Calendar(Event("DTSTART:20240331T010000Z\r\nSUMMARY:Change\r\n")), {2024, 3, 31},
         {2024, 3, 31}, kCentralEurope, {"2024-03-31 at 03:00 Change"}},
        {"a minute before it", Calendar(Event("DTSTART:20240331T005900Z\r\nSUMMARY:Before\r\n")), {2024, 3, 31},
         {2024, 3, 31}, kCentralEurope, {"2024-03-31 at 01:59 Before"}},
        {"01:30 New York shown twice in autumn: the first",
         Calendar(Event("DTSTART;TZID=America/New_York:20241103T013000\r\nSUMMARY:Twice\r\n")), {2024, 11, 3},
         {2024, 11, 3}, kCentralEurope, {"2024-11-03 at 06:30 Twice"}},
        {"02:30 Berlin in autumn: the first", Calendar(Event("DTSTART;TZID=Europe/Berlin:20241027T023000\r\nSUMMARY:Twice\r\n")),
         {2024, 10, 27}, {2024, 10, 27}, kUniversal, {"2024-10-27 at 00:30 Twice"}},
        {"a daily event in the gap keeps its time after it",
         Calendar(Event("DTSTART;TZID=Europe/Berlin:20240329T023000\r\nRRULE:FREQ=DAILY;COUNT=5\r\nSUMMARY:Daily\r\n")),
         {2024, 3, 1}, {2024, 4, 30}, kCentralEurope,
         {"2024-03-29 at 02:30 Daily", "2024-03-30 at 02:30 Daily", "2024-03-31 at 03:30 Daily",
          "2024-04-01 at 02:30 Daily", "2024-04-02 at 02:30 Daily"}},
        {"a weekly event in the gap",
         Calendar(Event("DTSTART;TZID=Europe/Berlin:20240324T023000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Weekly\r\n")),
         {2024, 3, 20}, {2024, 4, 10}, kCentralEurope,
         {"2024-03-24 at 02:30 Weekly", "2024-03-31 at 03:30 Weekly", "2024-04-07 at 02:30 Weekly"}},
        {"a daily event in New York's gap",
         Calendar(Event("DTSTART;TZID=America/New_York:20240309T023000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
                        "SUMMARY:NY\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kUniversal,
         {"2024-03-09 at 07:30 NY", "2024-03-10 at 07:30 NY", "2024-03-11 at 06:30 NY"}},
        {"a daily event in New York's gap, until a day after it",
         Calendar(Event("DTSTART;TZID=America/New_York:20240309T023000\r\nRRULE:FREQ=DAILY;UNTIL=20240312T000000Z\r\n"
                        "SUMMARY:NY\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kUniversal,
         {"2024-03-09 at 07:30 NY", "2024-03-10 at 07:30 NY", "2024-03-11 at 06:30 NY"}},
    };
    for (const Case& c : cases) Check(c);
}

// The occurrences that EXDATE, RDATE, DURATION and DTEND give, and the zones' margin.
TEST(CalendarEdges, DatesOfTheRulesAndLengths)
{
    // Every day of 2024 and 2025 but the last one, in one line.
    std::string manyExdates = "EXDATE:";
    for (int64_t day = calc::DayNumber(2024, 1, 1); day < calc::DayNumber(2025, 12, 31); ++day) {
        int64_t year = 0, month = 0, date = 0;
        calc::CivilFromDayNumber(day, year, month, date);
        char value[24];
        std::snprintf(value, sizeof value, "%s%04d%02d%02dT090000", manyExdates.size() > 7 ? "," : "",
                      static_cast<int>(year), static_cast<int>(month), static_cast<int>(date));
        manyExdates += value;
    }
    const Case cases[] = {
        {"a floating EXDATE at midnight leaves the 09:00 occurrence",
         Calendar(Event("DTSTART:20240101T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:20240102T000000\r\nSUMMARY:F\r\n")),
         {2024, 1, 1}, {2024, 1, 31}, kUniversal,
         {"2024-01-01 at 09:00 F", "2024-01-02 at 09:00 F", "2024-01-03 at 09:00 F"}},
        {"an EXDATE written as a date takes out the timed occurrence",
         Calendar(Event("DTSTART;TZID=Europe/Berlin:20240101T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
                        "EXDATE;VALUE=DATE:20240102\r\nSUMMARY:D\r\n")),
         {2024, 1, 1}, {2024, 1, 31}, kCentralEurope, {"2024-01-01 at 09:00 D", "2024-01-03 at 09:00 D"}},
        {"730 EXDATE values in one line",
         Calendar(Event("DTSTART:20240101T090000\r\nRRULE:FREQ=DAILY;COUNT=731\r\n" + manyExdates +
                        "\r\nSUMMARY:X\r\n")),
         {2024, 1, 1}, {2025, 12, 31}, kUniversal, {"2025-12-31 at 09:00 X"}},
        {"an RDATE months after DTSTART",
         Calendar(Event("DTSTART;VALUE=DATE:20240101\r\nRDATE;VALUE=DATE:20240615\r\nSUMMARY:R\r\n")), {2024, 6, 1},
         {2024, 6, 30}, kCentralEurope, {"2024-06-15 all day R"}},
        {"a DURATION over midnight",
         Calendar(Event("DTSTART:20240301T220000Z\r\nDURATION:PT4H\r\nSUMMARY:Long\r\n")), {2024, 3, 1},
         {2024, 3, 31}, kCentralEurope, {"2024-03-01 at 23:00 Long", "2024-03-02 all day Long"}},
        {"an end at local midnight does not reach the next day",
         Calendar(Event("DTSTART;TZID=Europe/Berlin:20240301T220000\r\nDTEND;TZID=Europe/Berlin:20240302T000000\r\n"
                        "SUMMARY:Late\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kCentralEurope, {"2024-03-01 at 22:00 Late"}},
        {"a date start with a date-time end covers every day up to the end",
         Calendar(Event("DTSTART;VALUE=DATE:20240301\r\nDTEND:20240303T120000Z\r\nSUMMARY:Fair\r\n")), {2024, 3, 1},
         {2024, 3, 31}, kCentralEurope,
         {"2024-03-01 all day Fair", "2024-03-02 all day Fair", "2024-03-03 all day Fair"}},
        {"a written day two days from the page's day",
         Calendar(Event("DTSTART;TZID=Pacific/Kiritimati:20240302T010000\r\nDTEND;TZID=Pacific/Kiritimati:"
                        "20240302T020000\r\nSUMMARY:Far\r\n")),
         {2024, 2, 29}, {2024, 2, 29}, LocalClock{-12, nullptr}, {"2024-02-29 at 23:00 Far"}},
    };
    for (const Case& c : cases) Check(c);
}

// Overrides and versions: a RECURRENCE-ID as Exchange writes it on an all-day series,
// and of two versions of an event the later.
TEST(CalendarEdges, OverridesAndVersions)
{
    const Case cases[] = {
        {"a RECURRENCE-ID in UTC on an all-day series",
         Calendar(Event("UID:s\r\nDTSTART;VALUE=DATE:20240304\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Team\r\n") +
                  Event("UID:s\r\nRECURRENCE-ID:20240310T230000Z\r\nDTSTART;VALUE=DATE:20240312\r\nSUMMARY:Team moved\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kCentralEurope,
         {"2024-03-04 all day Team", "2024-03-12 all day Team moved", "2024-03-18 all day Team"}},
        {"a RECURRENCE-ID with a TZID on an all-day series",
         Calendar(Event("UID:s\r\nDTSTART;VALUE=DATE:20240304\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Team\r\n") +
                  Event("UID:s\r\nRECURRENCE-ID;TZID=Europe/Berlin:20240311T000000\r\nDTSTART;VALUE=DATE:20240312\r\n"
                        "SUMMARY:Team moved\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kCentralEurope,
         {"2024-03-04 all day Team", "2024-03-12 all day Team moved", "2024-03-18 all day Team"}},
        {"the higher SEQUENCE wins",
         Calendar(Event("UID:v\r\nSEQUENCE:2\r\nDTSTART;VALUE=DATE:20240306\r\nSUMMARY:New\r\n") +
                  Event("UID:v\r\nSEQUENCE:1\r\nDTSTART;VALUE=DATE:20240305\r\nSUMMARY:Old\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kUniversal, {"2024-03-06 all day New"}},
        {"then the later DTSTAMP",
         Calendar(Event("UID:v\r\nDTSTAMP:20240201T000000Z\r\nDTSTART;VALUE=DATE:20240306\r\nSUMMARY:New\r\n") +
                  Event("UID:v\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20240305\r\nSUMMARY:Old\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kUniversal, {"2024-03-06 all day New"}},
        {"versions of one occurrence",
         Calendar(Event("UID:w\r\nDTSTART;VALUE=DATE:20240304\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nSUMMARY:W\r\n") +
                  Event("UID:w\r\nSEQUENCE:3\r\nRECURRENCE-ID;VALUE=DATE:20240311\r\nDTSTART;VALUE=DATE:20240313\r\n"
                        "SUMMARY:W late\r\n") +
                  Event("UID:w\r\nSEQUENCE:1\r\nRECURRENCE-ID;VALUE=DATE:20240311\r\nDTSTART;VALUE=DATE:20240312\r\n"
                        "SUMMARY:W early\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kUniversal, {"2024-03-04 all day W", "2024-03-13 all day W late"}},
    };
    for (const Case& c : cases) Check(c);
}

// Lines that the standard allows, or that other programs leave, cost the event nothing.
TEST(CalendarEdges, LinesThatDoNotMatterAreIgnored)
{
    const Case cases[] = {
        {"empty values, unknown and X- properties, X-LIC-ERROR and a broken alarm",
         Calendar(Event("UID:a\r\nDTSTART;VALUE=DATE:20240301\r\nSUMMARY:Kept\r\nLOCATION:\r\nDESCRIPTION:\r\n"
                        "CATEGORIES:\r\nX-EMPTY:\r\nSUBCALENDAR-ID:12\r\nX-LIC-ERROR:No value for X property\r\n"
                        "BEGIN:VALARM\r\nTRIGGER:soon\r\nEND:VALARM\r\n")),
         {2024, 3, 1}, {2024, 3, 31}, kUniversal, {"2024-03-01 all day Kept"}},
    };
    for (const Case& c : cases) Check(c);
}

// What is needed and cannot be read costs the event, named with its property and line;
// damage to the file costs only the event that holds it, and libical says nothing.
TEST(CalendarEdges, DamageCostsOnlyItsEventAndIsNamed)
{
    const std::string good = Event("UID:g\r\nDTSTART;VALUE=DATE:20240310\r\nSUMMARY:Good\r\n");
    const std::string text =
        Calendar(Event("UID:r\r\nDTSTART;VALUE=DATE:20240301\r\nRRULE:FREQ=SOMETIMES\r\nSUMMARY:Bad rule\r\n") +
                 Event("UID:e\r\nDTSTART;VALUE=DATE:20240302\r\nDTEND:tomorrow\r\nSUMMARY:Bad end\r\n") +
                 Event("UID:n\r\nDTSTART;VALUE=DATE:20240303\r\nSUMMARY:\r\n") + "END:VEVENT\r\n" + good +
                 "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240304\r\nSUMMARY:a" + std::string(1, '\0') + "b\r\n" +
                 "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;VALUE=DATE:20240305\r\nSUMMARY:Cut\r\n") +
        "BEGIN:VCALENDAR\r\n" + Event("UID:s\r\nDTSTART;VALUE=DATE:20240311\r\nSUMMARY:Second calendar\r\n") +
        "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240312\r\n";
    const std::string path = WriteCalendar(text);
    testing::internal::CaptureStderr();
    const CalendarDays days = ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kUniversal);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Dump(days), (std::vector<std::string>{"2024-03-10 all day Good", "2024-03-11 all day Second calendar"}));
    EXPECT_EQ(days.Skipped,
              (std::vector<std::string>{
                  path + ":21: END:VEVENT without its BEGIN: line ignored",
                  path + ":4: event \"Bad rule\" skipped: its RRULE cannot be read",
                  path + ":10: event \"Bad end\" skipped: its DTEND cannot be read",
                  path + ":16: event skipped: its SUMMARY is empty",
                  path + ":27: event skipped: line 29 holds a NUL byte",
                  path + ":30: event skipped: it has no END:VEVENT before its calendar ends",
                  path + ":41: event skipped: it has no END:VEVENT before the file ends",
              }));
    std::remove(path.c_str());
}

// A time zone whose rule repeats within the day is used without that rule, and the rest
// of the file loads at once.
TEST(CalendarEdges, ATimeZoneRuleThatRepeatsWithinTheDayIsNotFollowed)
{
    const std::string zone = "BEGIN:VTIMEZONE\r\nTZID:Busy\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                             "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
                             "DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0100\r\n"
                             "TZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
    const std::string path =
        WriteCalendar(Calendar(zone + Event("UID:z\r\nDTSTART;TZID=Busy:20240301T100000\r\nSUMMARY:Zoned\r\n") +
                               Event("UID:p\r\nDTSTART;VALUE=DATE:20240302\r\nSUMMARY:Plain\r\n")));
    const auto begun = std::chrono::steady_clock::now();
    const CalendarDays days = ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kUniversal);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(20));
    EXPECT_EQ(Dump(days), (std::vector<std::string>{"2024-03-01 at 08:00 Zoned", "2024-03-02 all day Plain"}));
    EXPECT_EQ(days.Skipped, (std::vector<std::string>{path + ": time zone \"Busy\": a rule not used: its rule changes "
                                                             "the clock more often than on a few days of the year"}));
    std::remove(path.c_str());
}

// Texts stay UTF-8: a byte that is no character becomes U+FFFD, and a long text is cut
// where a character begins that stands on its own.
TEST(CalendarEdges, TextsStayUtf8AndAreCutBetweenCharacters)
{
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man, ZWJ, woman
    const std::string accented = "e\xCC\x81";                                     // e and a combining acute
    const Case cases[] = {
        {"invalid bytes", Calendar(Event("DTSTART;VALUE=DATE:20240301\r\nSUMMARY:a\xFF\xC3(b\xED\xA0\x80\r\n")),
         {2024, 3, 1}, {2024, 3, 1}, kUniversal,
         {"2024-03-01 all day a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"a joined emoji at the cut", Calendar(Event("DTSTART;VALUE=DATE:20240301\r\nSUMMARY:" + std::string(253, 'x') +
                                                    family + "\r\n")),
         {2024, 3, 1}, {2024, 3, 1}, kUniversal, {"2024-03-01 all day " + std::string(253, 'x')}},
        {"a combining mark at the cut", Calendar(Event("DTSTART;VALUE=DATE:20240301\r\nSUMMARY:" +
                                                      std::string(254, 'x') + accented + "\r\n")),
         {2024, 3, 1}, {2024, 3, 1}, kUniversal, {"2024-03-01 all day " + std::string(254, 'x')}},
        {"a combining mark within the text", Calendar(Event("DTSTART;VALUE=DATE:20240301\r\nSUMMARY:" +
                                                           std::string(253, 'x') + accented + "\r\n")),
         {2024, 3, 1}, {2024, 3, 1}, kUniversal, {"2024-03-01 all day " + std::string(253, 'x') + accented}},
    };
    for (const Case& c : cases) Check(c);
}

// What names an occurrence stays when its time or text changes, and differs between
// occurrences and between the days of one.
TEST(CalendarEdges, AnOccurrenceKeepsItsIdWhenItsTimeChanges)
{
    const auto ids = [](const std::string& start, const std::string& more) {
        const std::string path = WriteCalendar(Calendar(
            Event("UID:lunch\r\nDTSTART:" + start + "\r\nRRULE:FREQ=DAILY;COUNT=2\r\nSUMMARY:Lunch " + start + "\r\n") +
            more));
        std::vector<std::string> found;
        for (const CalendarDay& day : ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kUniversal).Days)
            found.push_back(day.Id);
        std::remove(path.c_str());
        return found;
    };
    const std::vector<std::string> noon = ids("20240305T120000Z", "");
    ASSERT_EQ(noon.size(), 2u);
    EXPECT_NE(noon[0], noon[1]);
    EXPECT_EQ(ids("20240305T123000Z", ""), noon);
    // An override on another day names the occurrence it replaces.
    const std::vector<std::string> moved =
        ids("20240305T120000Z", Event("UID:lunch\r\nRECURRENCE-ID:20240306T120000Z\r\nDTSTART:20240308T120000Z\r\n"
                                      "SUMMARY:Lunch moved\r\n"));
    EXPECT_EQ(moved, noon);
}

// Reports of ignored lines are bounded as those of skipped events are.
TEST(CalendarEdges, IgnoredLinesAreReportedUpToTheBound)
{
    std::string strays;
    for (int i = 0; i < calc::kMaxSkippedEventReports + 50; ++i) strays += "END:VEVENT\r\n";
    const std::string path =
        WriteCalendar(Calendar(strays + Event("UID:k\r\nDTSTART;VALUE=DATE:20240301\r\nSUMMARY:Kept\r\n")));
    const CalendarDays days = ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kUniversal);
    EXPECT_EQ(Dump(days), std::vector<std::string>{"2024-03-01 all day Kept"});
    ASSERT_EQ(days.Skipped.size(), static_cast<std::size_t>(calc::kMaxSkippedEventReports + 1));
    EXPECT_EQ(days.Skipped.front(), path + ":4: END:VEVENT without its BEGIN: line ignored");
    EXPECT_EQ(days.Skipped.back(), path + ": 50 more lines ignored");
    std::remove(path.c_str());
}

// A zone of its own whose clock stays `offset` (±HHMM) from universal time.
std::string FixedZone(const std::string& name, const std::string& offset)
{
    return "BEGIN:VTIMEZONE\r\nTZID:" + name + "\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:" +
           offset + "\r\nTZOFFSETTO:" + offset + "\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
}

// A page shows the days of an event whatever the period around it: a month read alone
// shows what the quarter around it shows of that month, for events written far east and
// far west of the page, on the days just outside the month, once and repeating.
TEST(CalendarEdges, AMonthShowsWhatALongerPeriodShowsOfIt)
{
    std::string events;
    int n = 0;
    for (const char* zone : {"West", "East", "UTC"})
        for (const char* day : {"20240228", "20240229", "20240301", "20240331", "20240401", "20240402"})
            for (const char* time : {"T003000", "T230000"}) {
                const std::string start = std::string(zone) == "UTC"
                                              ? "DTSTART:" + std::string(day) + time + "Z"
                                              : "DTSTART;TZID=" + std::string(zone) + ":" + day + time;
                events += Event("UID:e" + std::to_string(n++) + "\r\n" + start + "\r\nSUMMARY:" + zone + " " + day +
                                time + "\r\n");
            }
    events += Event("UID:daily\r\nDTSTART;TZID=East:20240101T003000\r\nDTEND;TZID=East:20240102T013000\r\n"
                    "RRULE:FREQ=DAILY\r\nSUMMARY:East daily\r\n");
    events += Event("UID:weekly\r\nDTSTART;TZID=West:20240105T230000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:West weekly\r\n");
    const std::string path = WriteCalendar(Calendar(FixedZone("West", "-1100") + FixedZone("East", "+1400") + events));
    const auto inMarch = [](const std::vector<std::string>& lines) {
        std::vector<std::string> kept;
        for (const std::string& line : lines)
            if (line.compare(0, 8, "2024-03-") == 0) kept.push_back(line);
        return kept;
    };
    for (const LocalClock& clock : {LocalClock{-12, nullptr}, LocalClock{-5, nullptr}, kUniversal, kCentralEurope,
                                    LocalClock{12, nullptr}}) {
        SCOPED_TRACE(clock.TimeZoneHours);
        const std::vector<std::string> month = Dump(ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, clock));
        EXPECT_EQ(month, inMarch(Dump(ReadCalendarFile(path, {2024, 2, 1}, {2024, 4, 30}, clock))));
        // Events written on the days outside the month reach into it.
        const bool fromOutside = std::any_of(month.begin(), month.end(), [](const std::string& line) {
            return line.find("20240229") != std::string::npos || line.find("20240401") != std::string::npos;
        });
        EXPECT_TRUE(fromOutside);
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace calendars
