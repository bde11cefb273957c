#include "holidays/holiday_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calc/limits.h"
#include "calc/user_error.h"
#include "calendars/calendar_module.h"
#include "platform/text_file.h"
#include "table_dump.h"

namespace holidays {
namespace {

const std::string kDataDir = DAVOK_TEST_DATA;
// The calendar module is built beside davok, not beside the tests.
const bool kModuleFound = (calendars::SetCalendarModuleFolder(DAVOK_CALENDAR_MODULE_DIR), true);
const std::string kSets = kDataDir + "/SETS.HOL";
const std::string kErrors = kDataDir + "/ERRORS.HOL";
const std::string kWindows = kDataDir + "/WINDOWS.HOL";
const std::string kYears = kDataDir + "/YEARS.HOL";


struct Page {
    calc::Date Start;
    calc::Date End;
    int16_t JobYear;
};

constexpr Page kDecember2024{{2024, 12, 1}, {2024, 12, 31}, 2024};
constexpr Page kFebruary2024{{2024, 2, 1}, {2024, 2, 29}, 2024};
constexpr Page kFebruary2025{{2025, 2, 1}, {2025, 2, 28}, 2025};
constexpr Page kFirstHalf2024{{2024, 1, 1}, {2024, 6, 30}, 2024};
// A week page over the new year, printed for a date in January or in December.
constexpr Page kNewYearWeekFromJanuary{{2024, 12, 30}, {2025, 1, 5}, 2025};
constexpr Page kNewYearWeekFromDecember{{2024, 12, 30}, {2025, 1, 5}, 2024};

HolidayRequest Request(const std::string& path, const std::string& set, const Page& page, bool saturdays,
                       bool sundays)
{
    HolidayRequest request;
    request.FilePath = path;
    request.SetName = set;
    request.JobYear = page.JobYear;
    request.Start = page.Start;
    request.End = page.End;
    request.PaintSaturdays = saturdays;
    request.PaintSundays = sundays;
    return request;
}

std::vector<std::string> Load(const HolidayRequest& request)
{
    HolidayTable table;
    LoadHolidays(request, table);
    return Dump(table);
}

std::string WriteTempFile(const std::string& name, const std::string& contents)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

// Rows from the holiday fixtures in tests/holidays/data.
TEST(LoadHolidays, FillsTheTableFromTheSet)
{
    struct Case {
        const char* Name;
        HolidayRequest Request;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"Christian/December 2024, Sundays painted",
         Request(kSets, "Christian", kDecember2024, false, true),
         {"2024-12-25 holiday Christmas Day / Eve of the feast", "2024-12-26 holiday Boxing Day",
          "2024-12-24 saturday Christmas Eve ", "2024-12-29 holiday Quote", "2024-12-27 text Pay day",
          "2024-12-01 holiday", "2024-12-08 holiday", "2024-12-15 holiday", "2024-12-22 holiday"}},
        {"Christian/December 2024, nothing painted",
         Request(kSets, "Christian", kDecember2024, false, false),
         {"2024-12-25 holiday Christmas Day / Eve of the feast", "2024-12-26 holiday Boxing Day",
          "2024-12-24 saturday Christmas Eve ", "2024-12-29 text Quote", "2024-12-27 text Pay day"}},
        {"christian/February 2024", Request(kSets, "christian", kFebruary2024, false, false),
         {"2024-02-29 text Leap Day", "2024-02-23 text Pay day"}},
        {"CHRISTIAN/February 2025", Request(kSets, "CHRISTIAN", kFebruary2025, false, false),
         {"2025-02-28 text Pay day"}},
        {"Christian/first half of 2024", Request(kSets, "Christian", kFirstHalf2024, false, false),
         {"2024-02-29 text Leap Day", "2024-01-26 text Pay day", "2024-02-23 text Pay day",
          "2024-03-29 text Pay day", "2024-04-26 text Pay day", "2024-05-31 text Pay day",
          "2024-06-28 text Pay day", "2024-03-31 holiday Easter Sunday"}},
        {"Commented/December 2024", Request(kSets, "commented", kDecember2024, false, false),
         {"2024-12-03 holiday Right"}},
        {"Windows/December 2024", Request(kWindows, "windows", kDecember2024, false, false),
         {"2024-12-25 holiday Christmas Day", "2024-12-26 text Boxing Day"}},
        {"no such set/December 2024", Request(kSets, "Nowhere", kDecember2024, true, true),
         {"2024-12-01 holiday", "2024-12-07 saturday", "2024-12-08 holiday", "2024-12-14 saturday",
          "2024-12-15 holiday", "2024-12-21 saturday", "2024-12-22 holiday", "2024-12-28 saturday",
          "2024-12-29 holiday"}},
        {"no such file/December 2024", Request(kDataDir + "/MISSING.HOL", "Christian", kDecember2024, true, false),
         {"2024-12-07 saturday", "2024-12-14 saturday", "2024-12-21 saturday", "2024-12-28 saturday"}},
        {"a folder/December 2024", Request(kDataDir, "Christian", kDecember2024, true, false),
         {"2024-12-07 saturday", "2024-12-14 saturday", "2024-12-21 saturday", "2024-12-28 saturday"}},
        {"No Date/2025: no type letter is needed without a date",
         Request(kErrors, "No Date", Page{{2025, 1, 1}, {2025, 12, 31}, 2025}, false, false),
         {"2025-12-01 text Good"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Load(c.Request), c.Expected);
    }
}

// A page over the new year shows the days of both years, and an entry that names the
// same date for both years adds it once.
TEST(LoadHolidays, WeekOverTheNewYearShowsBothYears)
{
    const std::vector<std::string> expected = {
        "2025-01-01 holiday New Year",
        "2024-12-31 saturday New Year's Eve",
        "2025-01-05 holiday Sunday before Epiphany",
        "2024-12-30 text Two days before New Year",
    };
    EXPECT_EQ(Load(Request(kSets, "Year End", kNewYearWeekFromJanuary, false, true)), expected);
    EXPECT_EQ(Load(Request(kSets, "Year End", kNewYearWeekFromDecember, false, true)), expected);
}

// "sunday before jan 6" names 5 January 2025 both for 2025 and, through the retry, for
// 2024: the entry adds the day and its text once.
TEST(LoadHolidays, AnEntryOverAYearEndIsNeverAddedTwice)
{
    const std::string path = WriteTempFile("twice.hol", "[Twice]\nEpiphany Eve=sunday before jan 6, T\n");
    EXPECT_EQ(Load(Request(path, "Twice", kNewYearWeekFromJanuary, false, false)),
              std::vector<std::string>{"2025-01-05 text Epiphany Eve"});
    std::remove(path.c_str());
}

constexpr Page FirstHalf(int16_t year) { return Page{{year, 1, 1}, {year, 6, 30}, year}; }

// Years after the type letter limit an entry to the years of its dates; other text there
// stays a comment.
TEST(LoadHolidays, EntriesApplyOnlyInTheirYears)
{
    struct Case {
        int16_t Year;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {2004,
         {"2004-05-31 holiday Annandag pingst", "2004-06-07 saturday Old rule", "2004-06-20 holiday Holiday from 2021",
          "2004-06-21 text Comment"}},
        {2005, {"2005-06-20 holiday Holiday from 2021", "2005-06-21 text Comment"}},
        {2020, {"2020-06-20 holiday Holiday from 2021", "2020-06-21 text Comment"}},
        {2021,
         {"2021-06-19 holiday Juneteenth", "2021-06-20 holiday Holiday from 2021", "2021-06-21 text Comment"}},
        {2022,
         {"2022-06-19 holiday Juneteenth", "2022-06-03 holiday Jubilee", "2022-06-20 holiday Holiday from 2021",
          "2022-06-21 text Comment"}},
        {2023,
         {"2023-06-19 holiday Juneteenth", "2023-05-08 holiday Coronation of King Charles III",
          "2023-06-20 holiday Holiday from 2021", "2023-06-21 text Comment", "2023-01-02 text Market day",
          "2023-02-01 text Market day", "2023-03-01 text Market day", "2023-04-03 text Market day",
          "2023-05-01 text Market day", "2023-06-01 text Market day"}},
        {2025,
         {"2025-06-19 holiday Juneteenth", "2025-06-20 holiday Holiday from 2021", "2025-06-21 text Comment",
          "2025-01-01 holiday First new New Year"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Year);
        EXPECT_EQ(Load(Request(kYears, "Years", FirstHalf(c.Year), false, false)), c.Expected);
    }
}

// A page over the new year applies the limits for the year of each day it shows.
TEST(LoadHolidays, YearLimitsOnAPageOverTheNewYear)
{
    const std::vector<std::string> expected = {"2024-12-31 saturday Last old New Year's Eve",
                                               "2025-01-01 holiday First new New Year"};
    EXPECT_EQ(Load(Request(kYears, "Years", kNewYearWeekFromJanuary, false, false)), expected);
    EXPECT_EQ(Load(Request(kYears, "Years", kNewYearWeekFromDecember, false, false)), expected);
}

// The limits follow the type letter; without one the entry is still wrong, in any year.
TEST(LoadHolidays, YearLimitsNeedATypeLetterBeforeThem)
{
    const std::string path = WriteTempFile("years.hol", "[Years]\nJuneteenth=jun 19 from 2021\n");
    HolidayTable table;
    try {
        LoadHolidays(Request(path, "Years", FirstHalf(2020), false, false), table);
        ADD_FAILURE() << "no error";
    } catch (const calc::EUserError& error) {
        EXPECT_EQ(std::string(error.what()), "Invalid holiday type in " + path + "\r\r[Years]\rJuneteenth=jun 19 from 2021");
    }
    std::remove(path.c_str());
}

std::string LoadError(const HolidayRequest& request, std::vector<std::string>& table)
{
    HolidayTable filled;
    std::string message = "no error";
    try {
        LoadHolidays(request, filled);
    } catch (const calc::EUserError& error) {
        message = error.what();
    }
    table = Dump(filled);
    return message;
}

// The messages name the file, the set as chosen and the entry line; the entries added
// before the error stay in the table.
TEST(LoadHolidays, ErrorMessages)
{
    struct Case {
        const char* Set;
        std::string Message;
        std::vector<std::string> Table;
    };
    const Case cases[] = {
        {"syntax", "Syntax error in " + kErrors + "\r\r[syntax]\rBad=sometime, H", {"2024-12-01 holiday Good"}},
        {"No Type", "Invalid holiday type in " + kErrors + "\r\r[No Type]\rChristmas Day=dec 25",
         {"2024-12-01 holiday Good"}},
        {"Bad Letter", "Invalid holiday type in " + kErrors + "\r\r[Bad Letter]\rChristmas Day=dec 25, Q", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        std::vector<std::string> table;
        EXPECT_EQ(LoadError(Request(kErrors, c.Set, kDecember2024, false, true), table), c.Message);
        EXPECT_EQ(table, c.Table);
    }
}

// The type letter is looked at whenever the phrase names a date, also outside the period.
// A holiday file over the limit of calendars is refused with its name and the limit, not
// held in memory; one of exactly the limit is read. The set stands at the start, so that a
// file read in part would still find it.
TEST(LoadHolidays, AFileOverTheLimitIsRefused)
{
    const std::string set = "[Sections]\nBig=\n[Big]\nChristmas Day=dec 25, H\n";
    const std::string path = WriteTempFile("big.hol", set);
    const HolidayRequest request = Request(path, "Big", kDecember2024, false, false);
    std::vector<std::string> table;
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(calc::kMaxHolidayFileBytes)), 0);
    EXPECT_EQ(LoadError(request, table), "no error");
    EXPECT_EQ(table.size(), 1u);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(calc::kMaxHolidayFileBytes) + 1), 0);
    EXPECT_EQ(LoadError(request, table), path + " is larger than 16 MB");
    EXPECT_TRUE(table.empty());
    std::remove(path.c_str());
}

TEST(LoadHolidays, TypeLetterIsCheckedOutsideThePeriod)
{
    std::vector<std::string> table;
    EXPECT_EQ(LoadError(Request(kErrors, "No Type", kFebruary2024, false, false), table),
              "Invalid holiday type in " + kErrors + "\r\r[No Type]\rChristmas Day=dec 25");
}

// A line is read up to 255 characters; the message shows the line as read.
TEST(LoadHolidays, LongLinesAreCut)
{
    const std::string kept = std::string(240, 'k') + "=dec 25, H " + std::string(100, 'z');
    // The cut falls just after "dec 25" and takes the type letter away.
    const std::string cut = std::string(248, 'c') + "=dec 25, H";
    const std::string path = WriteTempFile("long.hol", "[Long]\n" + kept + "\n[Cut]\n" + cut + "\n");

    EXPECT_EQ(Load(Request(path, "Long", kDecember2024, false, false)),
              std::vector<std::string>{"2024-12-25 holiday " + std::string(240, 'k')});
    std::vector<std::string> table;
    EXPECT_EQ(LoadError(Request(path, "Cut", kDecember2024, false, false), table),
              "Invalid holiday type in " + path + "\r\r[Cut]\r" + cut.substr(0, 255));
    std::remove(path.c_str());
}

TEST(ReadHolidaySection, ReadsTheTrimmedEntryLinesOfTheFirstMatchingSection)
{
    struct Case {
        std::string Path;
        const char* Section;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {kSets, "Christian",
         {"Christmas Day=dec 25, H", "Boxing Day=dec 26, h", "Christmas Eve = dec 24, S", "Eve of the feast=dec 25, S",
          "Quote=dec 29, T anything after the type letter is ignored", "Note=", "Leap Day=feb 29, T",
          "Fifth Friday=5 friday in feb, H", "Pay day=last friday in every month, T", "Easter Sunday=easter, H"}},
        // "[Commented] ; ..." opens no section; "[  COMMENTED<tab>]" does.
        {kSets, "Commented", {"Right=dec 3, H"}},
        {kSets, "Sections", {"Christian=Christian holidays", "Commented=Header matching",
                             "Year End=Days around the new year"}},
        {kSets, "Christian ", {}},
        {kWindows, "Windows", {"Christmas Day=dec 25, H", "Boxing Day=dec 26, T"}},
        {kWindows, "Other", {"Not read=dec 27, H"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path + " [" + c.Section + "]");
        std::vector<std::string> lines;
        ReadHolidaySection(c.Path, c.Section, lines);
        EXPECT_EQ(lines, c.Lines);
    }
}

TEST(ReadHolidaySection, AppendsToTheList)
{
    std::vector<std::string> lines{"kept"};
    ReadHolidaySection(kSets, "commented", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "Right=dec 3, H"}));
}

TEST(ReadHolidaySection, MissingFileRaisesAnIoError)
{
    std::vector<std::string> lines;
    EXPECT_THROW(ReadHolidaySection(kDataDir + "/MISSING.HOL", "Christian", lines), platform::IoError);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace holidays

namespace holidays {
namespace {

const std::string kIncludes = kDataDir + "/INCLUDES.HOL";
constexpr Page kMarch2024{{2024, 3, 1}, {2024, 3, 31}, 2024};

// Include lines add, where they stand, the days of a calendar (of the kind their letter
// names, text by default) or another set's entries with their own kinds.
TEST(LoadHolidays, IncludesCalendarsAndSetsInTheOrderOfTheLines)
{
    EXPECT_EQ(Load(Request(kIncludes, "Family", kMarch2024, false, false)),
              (std::vector<std::string>{
                  "2024-03-02 holiday Birthday", "2024-03-04 saturday 18:30 Choir", "2024-03-11 saturday 18:30 Choir",
                  "2024-03-26 saturday 19:00 Choir (on Tuesday) / 07:00 Yoga", "2024-03-31 holiday Easter Sunday",
                  "2024-03-24 text Palm Sunday", "2024-03-05 text 07:00 Yoga", "2024-03-19 text 07:00 Yoga",
                  "2024-03-30 text After"}));
    // Through a set that includes the first one; the three-day event lies in May.
    EXPECT_EQ(Load(Request(kIncludes, "Nested", Page{{2024, 5, 27}, {2024, 6, 2}, 2024}, false, true)),
              (std::vector<std::string>{"2024-05-27 saturday 18:30 Choir", "2024-05-30 text Scout camp",
                                        "2024-05-31 text Scout camp",
                                        "2024-06-01 text Scout camp", "2024-06-02 holiday"}));
}

// The page's clock comes with the request: here Central European time, no summer time.
TEST(LoadHolidays, IncludedTimesAreInThePagesLocalTime)
{
    HolidayRequest request = Request(kIncludes, "Feasts", kMarch2024, false, false);
    request.Clock = {1, nullptr};
    EXPECT_EQ(Load(request), (std::vector<std::string>{"2024-03-31 holiday Easter Sunday",
                                                       "2024-03-24 text Palm Sunday", "2024-03-05 text 08:00 Yoga",
                                                       "2024-03-19 text 08:00 Yoga", "2024-03-26 text 08:00 Yoga"}));
}

TEST(LoadHolidays, TimedTextsAreKeptForTheHourRows)
{
    HolidayTable table;
    LoadHolidays(Request(kIncludes, "Family", kMarch2024, false, false), table);
    std::vector<std::string> timed;
    for (const TimedText& t : table.TimedTexts())
        timed.push_back(std::to_string(t.Day) + " " + std::to_string(t.Hour) + ":" + std::to_string(t.Minute) +
                        " " + t.Text);
    EXPECT_EQ(timed, (std::vector<std::string>{"4 18:30 18:30 Choir", "11 18:30 18:30 Choir",
                                               "26 19:0 19:00 Choir (on Tuesday)", "5 7:0 07:00 Yoga",
                                               "19 7:0 07:00 Yoga", "26 7:0 07:00 Yoga"}));
    for (const HolidayEntry& e : table) EXPECT_EQ(e.AllDayTextCount, e.Day == 2 || e.Day == 24 || e.Day == 30 || e.Day == 31 ? 1 : 0) << e.Day;
}

TEST(LoadHolidays, IncludeErrorsNameTheFileTheSetAndTheLine)
{
    const std::string calendars = kDataDir + "/calendars/";
    struct Case {
        const char* Set;
        std::string Message;
        std::vector<std::string> Table;
    };
    const Case cases[] = {
        {"Loop A", "A set includes itself in " + kIncludes + "\r\r[Loop B]\r@include loop a", {}},
        {"Self", "A set includes itself in " + kIncludes + "\r\r[Self]\r@include Self", {}},
        {"Missing File",
         "Unable to open " + calendars + "nowhere.ics\rincluded in " + kIncludes +
             "\r\r[Missing File]\r@include calendars/nowhere.ics",
         {"2024-03-01 text First"}},
        {"Missing Set", "No set of that name to include in " + kIncludes + "\r\r[Missing Set]\r@include Nowhere", {}},
        {"Bad Letter",
         "Invalid holiday type in " + kIncludes + "\r\r[Bad Letter]\r@include calendars/weekly.ics, Q", {}},
        {"Not Calendar",
         calendars + "not_ical.ics is not an iCalendar file\rincluded in " + kIncludes +
             "\r\r[Not Calendar]\r@include calendars/not_ical.ics",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        std::vector<std::string> table;
        EXPECT_EQ(LoadError(Request(kIncludes, c.Set, kMarch2024, false, false), table), c.Message);
        EXPECT_EQ(table, c.Table);
    }
}

// Sets that include one another without a loop still end: the count of includes is
// bounded. Depth first, the 64th include is the first line of the deepest set but one.
TEST(LoadHolidays, IncludesThatMultiplyAreStopped)
{
    std::string file = "[Level 0]\nTop=mar 1, T\n";
    for (int level = 0; level < 12; ++level) {
        const std::string next = "Level " + std::to_string(level + 1);
        file += "@include " + next + "\n@include " + next + "\n[" + next + "]\n";
    }
    const std::string path = WriteTempFile("multiply.hol", file + "Bottom=mar 2, T\n");
    std::vector<std::string> table;
    EXPECT_EQ(LoadError(Request(path, "Level 0", kMarch2024, false, false), table),
              "Too many include lines in " + path + "\r\r[Level 11]\r@include Level 12");
    std::remove(path.c_str());
}

TEST(LoadHolidays, SkippedEventsAreReturnedAndTheRestLoads)
{
    HolidayTable table;
    const std::vector<std::string> skipped = LoadHolidays(Request(kIncludes, "Skipping", kMarch2024, false, false), table);
    EXPECT_EQ(Dump(table), (std::vector<std::string>{"2024-03-01 holiday Good", "2024-03-09 holiday Garbage inside",
                                                     "2024-03-10 holiday Also good"}));
    ASSERT_EQ(skipped.size(), 5u);
    EXPECT_EQ(skipped[1], kDataDir + "/calendars/bad_events.ics:16: event \"Sunken\" skipped: unknown time zone \"Atlantis/Capital\"");
}

// A line with "=" is an entry, as an older reader takes it; "@include" alone is nothing.
TEST(LoadHolidays, ALineWithAnEqualsSignIsAnEntry)
{
    EXPECT_EQ(Load(Request(kIncludes, "Entry Not Include", kMarch2024, false, false)),
              std::vector<std::string>{"2024-03-03 text @include me"});
    std::vector<std::string> lines;
    ReadHolidaySection(kIncludes, "Family", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Birthday=mar 2, H", "After=mar 30, T"}));
}

}  // namespace
}  // namespace holidays
