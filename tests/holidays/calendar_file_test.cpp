#include "calendars/calendar_reader.h"

#include "calc/limits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace calendars {
namespace {

const std::string kCalendars = std::string(DAVOK_TEST_DATA) + "/calendars/";

// Central European time: UTC+1, and the default daylight-saving season of the settings
// (last Sunday in March to last Sunday in September, at 02:00 standard time) written out
// for 2024 and 2025, as the print job's rules would answer.
bool CentralEuropeanSummer(calc::Date date, int minute)
{
    const auto at = [&](int month, int day) { return date.Month * 100 + date.Day - (month * 100 + day); };
    const int day = date.Year == 2024 ? 31 : 30;      // the last Sunday in March
    const int autumn = date.Year == 2024 ? 29 : 28;  // the last Sunday in September
    const int fromOn = at(3, day);
    const int fromOff = at(9, autumn);
    const bool afterOn = fromOn > 0 || (fromOn == 0 && minute > 120);
    const bool beforeOff = fromOff < 0 || (fromOff == 0 && minute < 120);
    return afterOn && beforeOff;
}

const LocalClock kCentralEurope{1, CentralEuropeanSummer};
const LocalClock kUniversal{0, nullptr};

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

std::vector<std::string> Read(const std::string& file, calc::Date start, calc::Date end,
                              const LocalClock& clock = kCentralEurope)
{
    const CalendarDays days = ReadCalendarFile(kCalendars + file, start, end, clock);
    EXPECT_EQ(days.Skipped, std::vector<std::string>{}) << file;
    return Dump(days);
}

// The fixtures in tests/holidays/data/calendars, one behaviour each.
TEST(ReadCalendarDays, ExpandsTheEventsOfThePeriod)
{
    struct Case {
        const char* Name;
        const char* File;
        calc::Date Start;
        calc::Date End;
        LocalClock Clock;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"weekly, one EXDATE and one occurrence moved to Tuesday", "weekly.ics", {2024, 3, 1}, {2024, 3, 31},
         kCentralEurope,
         {"2024-03-04 at 18:30 Choir", "2024-03-11 at 18:30 Choir", "2024-03-26 at 19:00 Choir (on Tuesday)"}},
        {"weekly, a rule without end stops at the period", "weekly.ics", {2030, 1, 1}, {2030, 1, 10},
         kCentralEurope, {"2030-01-07 at 18:30 Choir"}},
        {"weekly, nothing before the start", "weekly.ics", {2024, 2, 1}, {2024, 3, 3}, kCentralEurope, {}},
        {"last Friday of every month, a year after the start", "last_friday.ics", {2024, 1, 1}, {2024, 6, 30},
         kCentralEurope,
         {"2024-01-26 all day Pay day", "2024-02-23 all day Pay day", "2024-03-29 all day Pay day",
          "2024-04-26 all day Pay day", "2024-05-31 all day Pay day", "2024-06-28 all day Pay day"}},
        {"over midnight and the year end, in local time", "year_end.ics", {2024, 12, 30}, {2025, 1, 5},
         kCentralEurope, {"2024-12-31 at 22:00 New Year's party", "2025-01-01 all day New Year's party"}},
        {"over the year end, the page ending on 31 December", "year_end.ics", {2024, 12, 1}, {2024, 12, 31},
         kCentralEurope, {"2024-12-31 at 22:00 New Year's party"}},
        {"over the year end, the page beginning on 1 January", "year_end.ics", {2025, 1, 1}, {2025, 1, 31},
         kCentralEurope, {"2025-01-01 all day New Year's party"}},
        {"in universal time it ends on the day it starts", "year_end.ics", {2024, 12, 30}, {2025, 1, 5},
         kUniversal, {"2024-12-31 at 21:00 New Year's party", "2025-01-01 all day New Year's party"}},
        {"three days, DTEND not included", "three_days.ics", {2024, 5, 1}, {2024, 6, 30}, kCentralEurope,
         {"2024-05-30 all day Scout camp", "2024-05-31 all day Scout camp", "2024-06-01 all day Scout camp"}},
        {"three days, cut by the period", "three_days.ics", {2024, 6, 1}, {2024, 6, 30}, kCentralEurope,
         {"2024-06-01 all day Scout camp"}},
        {"Berlin time in winter and summer, page in Central European time", "berlin.ics", {2024, 1, 1},
         {2024, 12, 31}, kCentralEurope, {"2024-01-15 at 09:30 Dentist", "2024-07-15 at 09:30 Dentist"}},
        {"Berlin time in winter and summer, page in universal time", "berlin.ics", {2024, 1, 1}, {2024, 12, 31},
         kUniversal, {"2024-01-15 at 08:30 Dentist", "2024-07-15 at 07:30 Dentist"}},
        {"Berlin time, page at UTC+1 without daylight saving", "berlin.ics", {2024, 1, 1}, {2024, 12, 31},
         LocalClock{1, nullptr}, {"2024-01-15 at 09:30 Dentist", "2024-07-15 at 08:30 Dentist"}},
        {"a cancelled occurrence and a cancelled event", "cancelled.ics", {2024, 3, 1}, {2024, 3, 31},
         kCentralEurope, {"2024-03-05 at 08:00 Yoga", "2024-03-19 at 08:00 Yoga", "2024-03-26 at 08:00 Yoga"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(c.File, c.Start, c.End, c.Clock), c.Expected);
    }
}

// Every unusable event is named with its line and skipped; the others still count.
TEST(ReadCalendarDays, SkipsUnusableEventsAndReportsThem)
{
    const std::string path = kCalendars + "bad_events.ics";
    const CalendarDays days = ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kCentralEurope);
    // A line that is no property at all costs nothing: RFC 5545 readers ignore what they
    // do not know.
    EXPECT_EQ(Dump(days), (std::vector<std::string>{"2024-03-01 all day Good", "2024-03-09 all day Garbage inside",
                                                    "2024-03-10 all day Also good"}));
    const std::vector<std::string> expected = {
        path + ":10: event \"Broken date\" skipped: its DTSTART cannot be read",
        path + ":16: event \"Sunken\" skipped: unknown time zone \"Atlantis/Capital\"",
        path + ":22: event skipped: it has no SUMMARY",
        path + ":27: event \"Every second\" skipped: its recurrence rule repeats more often than daily",
        path + ":34: event \"February 30\" skipped: its recurrence rule names no day that exists",
    };
    EXPECT_EQ(days.Skipped, expected);
}

std::string ErrorOf(const std::string& path)
{
    try {
        ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kCentralEurope);
    } catch (const CalendarError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ReadCalendarDays, AFileThatCannotBeUsedIsAnErrorNamingIt)
{
    const std::string big = testing::TempDir() + "big.ics";
    {
        const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 50L * 1024 * 1024), 0);  // 50 MB, sparse
        close(fd);
    }
    const std::string fifo = testing::TempDir() + "fifo.ics";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string binary = testing::TempDir() + "binary.ics";
    std::ofstream(binary, std::ios::binary) << std::string("BEGIN:VCALENDAR\r\n\0\x01\x02", 20);

    EXPECT_EQ(ErrorOf(kCalendars + "not_ical.ics"), kCalendars + "not_ical.ics is not an iCalendar file");
    EXPECT_EQ(ErrorOf(kCalendars + "missing.ics"), "Unable to open " + kCalendars + "missing.ics");
    EXPECT_EQ(ErrorOf(big), big + " is larger than 16 MB");
    EXPECT_EQ(ErrorOf(fifo), fifo + " is not a regular file");
    EXPECT_EQ(ErrorOf(binary), binary + " is not an iCalendar file");
    EXPECT_EQ(ErrorOf(kCalendars), kCalendars + " is not a regular file");
    for (const std::string& path : {big, fifo, binary}) std::remove(path.c_str());
}

// A calendar that the scan cannot be sure of goes to libical whole: written so, each
// fixture shows the same days as when the scan picks its events.
TEST(ReadCalendarDays, WholeAndScannedReadingsAgree)
{
    const char* files[] = {"weekly.ics", "last_friday.ics", "year_end.ics", "three_days.ics", "berlin.ics",
                           "cancelled.ics"};
    const calc::Date periods[][2] = {{{2024, 1, 1}, {2024, 6, 30}}, {{2024, 12, 30}, {2025, 1, 5}},
                                     {{2024, 3, 1}, {2024, 3, 31}}, {{2024, 7, 1}, {2024, 12, 31}}};
    for (const char* file : files) {
        std::ifstream in(kCalendars + file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A folded BEGIN line is one that the scan leaves to libical.
        for (std::size_t at = text.find("BEGIN:VEVENT"); at != std::string::npos; at = text.find("BEGIN:VEVENT", at + 1))
            text.replace(at, 12, "BEGIN:VEV\r\n ENT");
        const std::string whole = testing::TempDir() + "whole_" + file;
        std::ofstream(whole, std::ios::binary) << text;
        for (const auto& period : periods) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(period[0].Month));
            EXPECT_EQ(Dump(ReadCalendarFile(whole, period[0], period[1], kCentralEurope)),
                      Read(file, period[0], period[1]));
        }
        std::remove(whole.c_str());
    }
}

// What a kept calendar remembers of its events between pages (their facts, the walks
// of their rules) gives each page what a fresh reading of the file gives it, skipped
// events included, whichever pages came before.
TEST(ReadCalendarDays, AKeptCalendarReadsEachPageAsAFreshOne)
{
    const char* files[] = {"weekly.ics", "last_friday.ics", "year_end.ics", "three_days.ics",
                           "berlin.ics", "cancelled.ics", "bad_events.ics"};
    // Months forwards, then back to an earlier one, and a longer period across them.
    const calc::Date periods[][2] = {{{2024, 1, 1}, {2024, 1, 31}},  {{2024, 2, 1}, {2024, 2, 29}},
                                     {{2024, 3, 1}, {2024, 3, 31}},  {{2024, 4, 1}, {2024, 4, 30}},
                                     {{2024, 12, 1}, {2024, 12, 31}}, {{2024, 3, 1}, {2024, 3, 31}},
                                     {{2024, 2, 15}, {2025, 1, 15}}};
    for (const char* file : files) {
        std::ifstream in(kCalendars + file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string kept = kCalendars + file;
        int n = 0;
        for (const auto& period : periods) {
            SCOPED_TRACE(std::string(file) + " period " + std::to_string(n));
            const std::string fresh = testing::TempDir() + "fresh_" + std::to_string(n++) + "_" + file;
            std::ofstream(fresh, std::ios::binary) << text;
            const CalendarDays again = ReadCalendarFile(kept, period[0], period[1], kCentralEurope);
            const CalendarDays first = ReadCalendarFile(fresh, period[0], period[1], kCentralEurope);
            EXPECT_EQ(Dump(again), Dump(first));
            // The reports name the file: compare what follows the name.
            ASSERT_EQ(again.Skipped.size(), first.Skipped.size());
            for (std::size_t i = 0; i < first.Skipped.size(); ++i)
                EXPECT_EQ(again.Skipped[i].substr(kept.size()), first.Skipped[i].substr(fresh.size()));
            std::remove(fresh.c_str());
        }
    }
}

// Rules that give very many occurrences are skipped by count, not by time: the first
// rules of the calendar fill the page's allowance and the rest are named.
TEST(ReadCalendarDays, ManyOccurrencesAreCountedNotTimed)
{
    const std::string path = testing::TempDir() + "counted.ics";
    // Each rule counts its occurrences from 1998 to the page: almost kMaxRecurrenceSteps.
    const int rules = calc::kMaxPageRecurrences / calc::kMaxRecurrenceSteps + 2;
    {
        std::ofstream out(path, std::ios::binary);
        out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n";
        for (int i = 0; i < rules; ++i)
            out << "BEGIN:VEVENT\r\nUID:" << i << "\r\nDTSTART;VALUE=DATE:19980101\r\nRRULE:FREQ=DAILY;COUNT="
                << calc::kMaxRecurrenceSteps - 1 << "\r\nSUMMARY:Rule " << i << "\r\nEND:VEVENT\r\n";
        out << "END:VCALENDAR\r\n";
    }
    const CalendarDays first = ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 1}, kUniversal);
    const CalendarDays again = ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 1}, kUniversal);
    EXPECT_EQ(Dump(first), Dump(again));
    EXPECT_EQ(first.Skipped, again.Skipped);
    EXPECT_EQ(first.Days.size(), static_cast<std::size_t>(rules - 1));
    ASSERT_EQ(first.Skipped.size(), 1u);
    EXPECT_NE(first.Skipped.back().find("recurrence rules give more than 100000 occurrences for the page"),
              std::string::npos);
    std::remove(path.c_str());
}

// A calendar is kept parsed between pages, and read again once it has changed.
TEST(ReadCalendarDays, AChangedFileIsReadAgain)
{
    const std::string path = testing::TempDir() + "changing.ics";
    const auto write = [&path](const char* summary) {
        std::ofstream(path, std::ios::binary)
            << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
               "DTSTART;VALUE=DATE:20240301\r\nSUMMARY:"
            << summary << "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    };
    write("First");
    EXPECT_EQ(Dump(ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kUniversal)),
              std::vector<std::string>{"2024-03-01 all day First"});
    write("Second text");
    EXPECT_EQ(Dump(ReadCalendarFile(path, {2024, 3, 1}, {2024, 3, 31}, kUniversal)),
              std::vector<std::string>{"2024-03-01 all day Second text"});
    std::remove(path.c_str());
}

}  // namespace
}  // namespace calendars
