// A page in words, as the preview window gives it to a screen reader: the dates in the
// language of the page, the title and the period of each calendar type, and its marked days
// as davok holidays lists them. The files are those of tests/shell/data.
#include "shell/page_words.h"

#include <gtest/gtest.h>

#include <string>

#include "astro/daylight_saving.h"
#include "calc/user_error.h"
#include "holidays/holiday_listing.h"
#include "recording_canvas.h"

namespace app {
namespace {

using pages_test::RecordingTarget;

const std::string kLanguageFile = std::string(DAVOK_TEST_DATA) + "/DAVOK.LNG";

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
    request.LanguageFilePath = kLanguageFile;
    request.HolidayFilePath = std::string(DAVOK_TEST_DATA) + "/JOB.HOL";
    return request;
}

class PageWordsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        astro::SetDSTOnRule(astro::kDefaultDSTOnRule);
        astro::SetDSTOffRule(astro::kDefaultDSTOffRule);
    }
};

// The test file's svenska lacks Monday, its Deutsch has texts over 16 characters (cut), and
// a language that the file lacks has no names at all: English names stand in.
TEST(DateInWordsTest, NamesTheDayInTheLanguageOrElseInEnglish)
{
    struct Case {
        const char* Language;
        calc::Date Date;
        const char* Words;
    } const cases[] = {
        {"English", {2026, 12, 16}, "Wednesday 16 December 2026"},
        {"English", {1800, 1, 1}, "Wednesday 1 January 1800"},
        {"English", {2024, 2, 29}, "Thursday 29 February 2024"},
        {"svenska", {2026, 12, 15}, "tisdag 15 december 2026"},
        {"svenska", {2026, 12, 14}, "Monday 14 december 2026"},
        {"Deutsch", {2026, 12, 20}, "Sonntagvormittag 20 Dezemberdezember 2026"},
        {"Deutsch", {2026, 1, 1}, "Thursday 1 Januar 2026"},
        {"Klingon", {9999, 12, 31}, "Friday 31 December 9999"},
    };
    for (const Case& c : cases) {
        const LanguageTexts language = LoadLanguageTexts(kLanguageFile, c.Language);
        EXPECT_EQ(DateInWords(c.Date, language), c.Words) << c.Language;
    }
    // A date that does not exist gets no weekday, and no name is looked up for it.
    EXPECT_EQ(DateInWords({2026, 2, 30}, LanguageTexts{}), "2026-02-30");
    EXPECT_EQ(DateInWords({2026, 13, 1}, LanguageTexts{}), "2026-13-01");
}

TEST(PageNameTest, TheTitleThenThePeriod)
{
    const LanguageTexts english = LoadLanguageTexts(kLanguageFile, "English");
    PageContents contents;
    contents.Start = {2026, 12, 21};
    contents.End = {2026, 12, 27};
    contents.Title = "Christmas week";
    EXPECT_EQ(PageName(contents, english), "Christmas week, Monday 21 December 2026 \u2013 Sunday 27 December 2026");
    contents.Title = "  Padded  ";
    EXPECT_EQ(PageName(contents, english), "Padded, Monday 21 December 2026 \u2013 Sunday 27 December 2026");
    contents.Title = "   ";
    EXPECT_EQ(PageName(contents, english), "Monday 21 December 2026 \u2013 Sunday 27 December 2026");
    contents.End = contents.Start;
    EXPECT_EQ(PageName(contents, english), "Monday 21 December 2026");
}

TEST(PageDescriptionTest, TheMarkedDaysByDateWithTheirTexts)
{
    PageContents contents;
    contents.Days.AddHoliday({2026, 12, 31}, holidays::KindText, "New Year's Eve");
    contents.Days.AddHoliday({2026, 12, 24}, holidays::KindSaturday, "Julafton");
    contents.Days.AddHoliday({2026, 12, 24}, holidays::KindText, "Quote of the day");
    contents.Days.AddHoliday({2026, 12, 25}, holidays::KindHoliday, "");
    EXPECT_EQ(PageDescription(contents),
              "2026-12-24 saturday Julafton / Quote of the day\n"
              "2026-12-25 holiday\n"
              "2026-12-31 text New Year's Eve");
    EXPECT_EQ(PageDescription(PageContents{}), "");
}

// Each type of page, on the day before Christmas 2026, with the painted Sundays.
TEST_F(PageWordsTest, TheContentsAreThoseOfThePageThatTheJobDraws)
{
    struct Case {
        int CalendarType;
        const char* Title;
        const char* Name;
        const char* Description;
    } const cases[] = {
        {1, "", "2026, Wednesday 1 July 2026 \u2013 Thursday 31 December 2026", nullptr},
        {2, "", "December 2026, Tuesday 1 December 2026 \u2013 Thursday 31 December 2026",
         "2026-12-06 holiday\n2026-12-13 holiday\n2026-12-20 holiday\n2026-12-25 holiday Juldagen\n"
         "2026-12-27 holiday"},
        {3, "", "Monday 21 December 2026 \u2013 Sunday 27 December 2026",
         "2026-12-25 holiday Juldagen\n2026-12-27 holiday"},
        {3, "Advent", "Advent, Monday 21 December 2026 \u2013 Sunday 27 December 2026",
         "2026-12-25 holiday Juldagen\n2026-12-27 holiday"},
        {4, "", "December 2026, Tuesday 1 December 2026 \u2013 Thursday 31 December 2026",
         "2026-12-06 holiday\n2026-12-13 holiday\n2026-12-20 holiday\n2026-12-25 holiday Juldagen\n"
         "2026-12-27 holiday"},
    };
    const LanguageTexts english = LoadLanguageTexts(kLanguageFile, "English");
    for (const Case& c : cases) {
        RecordingTarget target(false, 1024, 768);
        const std::optional<PageContents> contents = ContentsOfPage(Request(c.CalendarType, {2026, 12, 24}, c.Title), target);
        ASSERT_TRUE(contents) << c.CalendarType;
        EXPECT_EQ(PageName(*contents, english), c.Name);
        if (c.Description) EXPECT_EQ(PageDescription(*contents), c.Description) << c.CalendarType;
        // Nothing is drawn for the words.
        EXPECT_TRUE(target.Lines().empty());
    }
    // 26 Sundays from July to December 2026, and Christmas Day.
    RecordingTarget target(false, 1024, 768);
    const std::optional<PageContents> halfYear = ContentsOfPage(Request(1, {2026, 12, 24}), target);
    ASSERT_TRUE(halfYear);
    EXPECT_EQ(holidays::HolidayListing(halfYear->Days).size(), 27u);
}

// Where the job would draw nothing there are no contents; where its holidays fail, the
// job's error comes too.
TEST_F(PageWordsTest, NoContentsWhereTheJobStops)
{
    RecordingTarget target(false, 1024, 768);
    PrintRequest badRule = Request(2, {2026, 12, 24});
    badRule.DSTOff = "never";
    EXPECT_FALSE(ContentsOfPage(badRule, target));
    EXPECT_FALSE(ContentsOfPage(Request(0, {2026, 12, 24}), target));
    PrintRequest broken = Request(2, {2026, 12, 24});
    broken.Options.Holidays = "Broken";
    EXPECT_THROW(ContentsOfPage(broken, target), calc::EUserError);
}

}  // namespace
}  // namespace app
