#include "shell/print_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "astro/daylight_saving.h"
#include "astro/julian.h"
#include "recording_canvas.h"

namespace app {
namespace {

using pages_test::RecordingTarget;

// The language and holiday files of tests/shell/data.
PrintRequest Request(int calendarType, calc::Date date, const std::string& title = "")
{
    PrintRequest request;
    request.JobDate = date;
    request.Options.CalendarType = static_cast<int16_t>(calendarType);
    request.Options.Language = "English";
    request.Options.Holidays = "Sweden";
    request.DSTOn = astro::kDefaultDSTOnRule;
    request.DSTOff = astro::kDefaultDSTOffRule;
    request.Title = title;
    request.LanguageFilePath = std::string(DAVOK_TEST_DATA) + "/DAVOK.LNG";
    request.HolidayFilePath = std::string(DAVOK_TEST_DATA) + "/JOB.HOL";
    return request;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasText(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind("TextOut ", 0) == 0 && l.find("\"" + text + "\"") != std::string::npos;
    });
}

class PrintJobTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        astro::SetDSTOnRule(astro::kDefaultDSTOnRule);
        astro::SetDSTOffRule(astro::kDefaultDSTOffRule);
    }
};

// Every field that the job reads, to compare two option records whole.
auto Fields(const PrintOptions& o)
{
    return std::tie(o.PaintSundays, o.PaintSaturdays, o.PaintHolidays, o.PrintQuotes, o.PrintWeekNumbers,
                    o.PrintMoons, o.PrintTimes, o.UseDST, o.TimeZone, o.SundaysFirst, o.Language, o.Holidays,
                    o.CalendarType);
}

// The job takes the options whole, the group's selection counted from 1 as they hold it,
// and the rule texts and the title beside them.
TEST(PrintRequestOfTest, TheJobTakesTheSettingsOptionsRulesAndTitle)
{
    Settings settings;
    PrintOptions& changed = settings.Options;
    changed.PaintSundays = false;
    changed.PaintSaturdays = true;
    changed.PaintHolidays = false;
    changed.PrintQuotes = false;
    changed.PrintWeekNumbers = false;
    changed.PrintMoons = false;
    changed.PrintTimes = false;
    changed.UseDST = false;
    changed.TimeZone = -5;
    changed.SundaysFirst = true;
    changed.Language = "stored, not listed";
    changed.Holidays = "stored set";
    changed.CalendarType = 4;  // the group's last entry, the month box
    settings.DSTOn = "on rule";
    settings.DSTOff = "off rule";
    settings.CalendarTitle = "Our year";
    const PrintRequest request = PrintRequestOf(settings, {2024, 2, 29});
    EXPECT_EQ(request.JobDate, (calc::Date{2024, 2, 29}));
    EXPECT_TRUE(Fields(request.Options) == Fields(changed));
    EXPECT_EQ(request.DSTOn, "on rule");
    EXPECT_EQ(request.DSTOff, "off rule");
    EXPECT_EQ(request.Title, "Our year");
}

// Default titles: the year for a half year, the month name and the year for the month
// and month-box pages; a week page and a title of blanks keep what they are given.
TEST_F(PrintJobTest, EmptyTitlesGetTheDefaultOfTheirCalendarType)
{
    struct Row {
        int Type;
        std::string Title;
        std::string Printed;
    };
    const Row rows[] = {
        {1, "", "1995"}, {2, "", "March 1995"}, {4, "", "March 1995"}, {1, "  ", "  "}, {2, "Plan", "Plan"},
    };
    for (const Row& row : rows) {
        RecordingTarget target(false, 1024, 768);
        ASSERT_EQ(PrintCalendar(Request(row.Type, {1995, 3, 14}, row.Title), target), std::nullopt);
        EXPECT_TRUE(HasText(target.Lines(), row.Printed)) << row.Type << " '" << row.Title << "'";
    }
    EXPECT_EQ(PageTitle(3, "", {1995, 3, 14}, "March"), "");
    EXPECT_EQ(PageTitle(2, "", {1995, 3, 14}, ""), " 1995");
}

// The year and half-year pages name the year of their period, both years when a period
// from another first month runs into the next one.
TEST(PageTitleTest, YearAndHalfYearPagesNameTheYearsOfTheirPeriod)
{
    struct Row {
        int Type;
        calc::Date Date;
        int FirstMonth;
        std::string Title;
    };
    const Row rows[] = {
        {5, {2024, 3, 14}, 1, "2024"},       {5, {2024, 3, 14}, 9, "2023/2024"}, {5, {2024, 9, 1}, 9, "2024/2025"},
        {5, {1999, 12, 31}, 2, "1999/2000"}, {1, {2024, 10, 1}, 9, "2024/2025"}, {1, {2024, 3, 1}, 9, "2024"},
        {1, {2024, 8, 1}, 1, "2024"},        {2, {2024, 3, 14}, 9, "March 2024"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PageTitle(row.Type, "", row.Date, "March", row.FirstMonth), row.Title)
            << row.Type << " " << row.Date.Year << "-" << row.Date.Month << " from " << row.FirstMonth;
    EXPECT_EQ(PageTitle(5, "School", {2024, 9, 1}, "", 9), "School");
}

TEST_F(PrintJobTest, PreviewIsPaintedWhiteBeforeThePageAndThePrinterIsNot)
{
    RecordingTarget preview(false, 1024, 768);
    ASSERT_EQ(PrintCalendar(Request(2, {2024, 2, 10}), preview), std::nullopt);
    const std::vector<std::string> start(preview.Lines().begin(), preview.Lines().begin() + 5);
    EXPECT_EQ(start, (std::vector<std::string>{"Pen White Solid", "Brush White Solid", "Rectangle 0 0 1024 768",
                                                "Pen Black Solid", "Brush Black Clear"}));

    RecordingTarget printer(true, 4960, 7016);
    ASSERT_EQ(PrintCalendar(Request(2, {2024, 2, 10}), printer), std::nullopt);
    EXPECT_FALSE(Has(printer.Lines(), "Brush White Solid"));
    EXPECT_TRUE(Has(printer.Lines(), "BeginDoc"));
    EXPECT_EQ(printer.Lines().back(), "EndDoc");
}

TEST_F(PrintJobTest, HolidaysAndMoonPhasesReachThePage)
{
    RecordingTarget target(false, 1024, 768);
    ASSERT_EQ(PrintCalendar(Request(2, {2024, 12, 1}), target), std::nullopt);
    EXPECT_TRUE(HasText(target.Lines(), "Juldagen"));
    // The full moon of 15 December 2024 at 10:01 Central European Time.
    EXPECT_TRUE(HasText(target.Lines(), "10:01"));
}

TEST_F(PrintJobTest, ARejectedRuleStopsTheJobBeforeAnythingIsDrawn)
{
    PrintRequest request = Request(2, {2024, 2, 10});
    request.Options.UseDST = false;  // the rules are checked all the same
    request.DSTOn = "Last Sunday in March at 02:00";
    RecordingTarget target(false, 1024, 768);
    EXPECT_EQ(PrintCalendar(request, target), "There's an error in your DSTOn string...");
    EXPECT_TRUE(target.Lines().empty());

    request.DSTOn = "Last Sunday in April at 0300";
    request.DSTOff = "bogus";
    EXPECT_EQ(PrintCalendar(request, target), "There's an error in your DSTOff string...");
    EXPECT_TRUE(target.Lines().empty());
    // The start rule passed its check and is in force.
    EXPECT_EQ(astro::DSTOnRule(), "Last Sunday in April at 0300");
}

TEST_F(PrintJobTest, NoCalendarTypeDrawsNothingAndSaysSo)
{
    RecordingTarget target(true, 4960, 7016);
    EXPECT_EQ(PrintCalendar(Request(0, {2024, 2, 10}), target), std::string(kNoCalendarTypeMessage));
    EXPECT_TRUE(target.Lines().empty());
}

// A faulty holiday set stops the job with the loader's message before the page is
// rendered: the preview stays a white page and no printed document is begun.
TEST_F(PrintJobTest, HolidayFileErrorLeavesAWhitePage)
{
    PrintRequest request = Request(2, {2024, 2, 10});
    request.Options.Holidays = "Broken";
    RecordingTarget preview(false, 1024, 768);
    EXPECT_EQ(PrintCalendar(request, preview),
              "Syntax error in " + request.HolidayFilePath + "\r\r[Broken]\rBad=sometime, H");
    EXPECT_EQ(preview.Lines().size(), 6u);  // the white page and the starting state only

    RecordingTarget printer(true, 4960, 7016);
    EXPECT_TRUE(PrintCalendar(request, printer).has_value());
    EXPECT_FALSE(Has(printer.Lines(), "BeginDoc"));
}

TEST_F(PrintJobTest, PrintButtonIsDisabledWhileThePageIsDrawn)
{
    std::vector<bool> calls;
    RecordingTarget target(false, 1024, 768);
    ASSERT_EQ(PrintCalendar(Request(3, {2024, 12, 30}), target, [&](bool enabled) { calls.push_back(enabled); }),
              std::nullopt);
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

// The job's clock keeps what it worked out for a day: it must answer for every minute as
// the rules themselves do, on the days the clock changes too, and for rules that change
// it twice in one day or across the new year.
TEST(PageClock, AnswersEveryMinuteAsTheRules)
{
    const struct {
        const char* On;
        const char* Off;
    } rules[] = {
        {astro::kDefaultDSTOnRule, astro::kDefaultDSTOffRule},
        {"Last Sunday in October at 0200", "1 sunday in apr at 0300"},
        {"mar 10 at 0100", "mar 10 at 2300"},
        {"jan 1 at 0000", "dec 31 at 2400"},
    };
    for (const auto& rule : rules) {
        ASSERT_TRUE(astro::SetDSTOnRule(rule.On));
        ASSERT_TRUE(astro::SetDSTOffRule(rule.Off));
        const calendars::LocalClock clock = PageClock(1, true);
        int differences = 0;
        for (int month = 1; month <= 12; ++month)
            for (int16_t day = 1; day <= calc::DaysInMonth(2024, static_cast<int16_t>(month)); ++day)
                for (int minute = 0; minute < 24 * 60; ++minute) {
                    const calc::Date date{2024, static_cast<int16_t>(month), day};
                    const bool expected = astro::IsDaylightSaving(astro::JulianDay(2024, month, day + minute / 1440.0L));
                    differences += clock.IsDaylightSaving(date, minute) != expected;
                }
        EXPECT_EQ(differences, 0) << rule.On << " / " << rule.Off;
    }
    ASSERT_TRUE(astro::SetDSTOnRule(astro::kDefaultDSTOnRule));
    ASSERT_TRUE(astro::SetDSTOffRule(astro::kDefaultDSTOffRule));
    EXPECT_FALSE(PageClock(1, false).IsDaylightSaving);
}

}  // namespace
}  // namespace app
