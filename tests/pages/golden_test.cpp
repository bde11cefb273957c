// Each case draws one page on the recording canvas and compares the drawing, line by
// line, with its reference file in golden/. DAVOK_UPDATE_GOLDENS=1 rewrites the files
// instead (scripts/update-goldens); review their diff like code.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "page_fixture.h"
#include "recording_canvas.h"

namespace pages {
namespace {

using pages_test::Layout;

struct GoldenCase {
    const char* Name;  // also the reference file's name
    Layout Kind;
    calc::Date Picked;
    const char* Title;
    bool Printer;
    PageSize Size;  // the printer's in portrait, or the preview image's
    std::function<void(PageOptions&)> SetOptions;
    std::function<void(DavokCal&)> FillTables;
};

void NoChange(PageOptions&) {}

// Moon times in local time (CET/CEST), as the moon step would enter them.
void FirstHalfOf2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 1, 1}, holidays::KindHoliday, "New Year's Day");
    h.AddHoliday({2024, 2, 14}, holidays::KindText, "Valentine's Day");
    h.AddHoliday({2024, 3, 29}, holidays::KindHoliday, "Good Friday");
    h.AddHoliday({2024, 3, 31}, holidays::KindHoliday, "Easter Sunday");
    h.AddHoliday({2024, 5, 9}, holidays::KindHoliday, "Kristi himmelsf\xC3\xA4rdsdag");
    h.AddHoliday({2024, 6, 21}, holidays::KindText, "Midsummer Eve");
    h.AddHoliday({2024, 6, 21}, holidays::KindText, "Light is the task where many share the toil");
    pages_test::AddWeekends(h, page.Start(), page.End(), false);
    astro::MoonPhaseTable& m = page.MoonPhaseList;
    m.AddMoonPhase({2024, 3, 10}, 10, 0, astro::NewMoon);
    m.AddMoonPhase({2024, 3, 17}, 5, 10, astro::FirstQuarter);
    m.AddMoonPhase({2024, 3, 25}, 8, 0, astro::FullMoon);
    m.AddMoonPhase({2024, 3, 3}, 16, 23, astro::LastQuarter);
    m.AddMoonPhase({2024, 6, 6}, 14, 37, astro::NewMoon);
}

void SecondHalfOf2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 12, 24}, holidays::KindHoliday, "Christmas Eve");
    h.AddHoliday({2024, 12, 25}, holidays::KindHoliday, "Christmas Day");
    h.AddHoliday({2024, 12, 31}, holidays::KindText, "New Year's Eve");
    pages_test::AddWeekends(h, page.Start(), page.End(), true);
    page.MoonPhaseList.AddMoonPhase({2024, 12, 1}, 7, 21, astro::NewMoon);
    page.MoonPhaseList.AddMoonPhase({2024, 12, 15}, 10, 1, astro::FullMoon);
}

void February2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 2, 2}, holidays::KindText, "Candlemas");
    h.AddHoliday({2024, 2, 13}, holidays::KindHoliday, "Shrove Tuesday");
    h.AddHoliday({2024, 2, 13}, holidays::KindText, "Pancakes");
    h.AddHoliday({2024, 2, 29}, holidays::KindText, "Leap day");
    pages_test::AddWeekends(h, page.Start(), page.End(), true);
    astro::MoonPhaseTable& m = page.MoonPhaseList;
    m.AddMoonPhase({2024, 2, 9}, 23, 59, astro::NewMoon);
    m.AddMoonPhase({2024, 2, 16}, 16, 1, astro::FirstQuarter);
    m.AddMoonPhase({2024, 2, 24}, 13, 30, astro::FullMoon);
    m.AddMoonPhase({2024, 2, 3}, 0, 18, astro::LastQuarter);
}

void TurnOf2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 12, 31}, holidays::KindText, "New Year's Eve");
    h.AddHoliday({2025, 1, 1}, holidays::KindHoliday, "New Year's Day");
    h.AddHoliday({2025, 1, 1}, holidays::KindHoliday, "World Day of Peace");
    pages_test::AddWeekends(h, page.Start(), page.End(), false);
    page.MoonPhaseList.AddMoonPhase({2024, 12, 30}, 23, 27, astro::NewMoon);
}

void September2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 9, 22}, holidays::KindText, "Autumn equinox");
    h.AddHoliday({2024, 9, 29}, holidays::KindText, "Michaelmas");
    h.AddHoliday({2024, 9, 29}, holidays::KindText, "Harvest festival");
    pages_test::AddWeekends(h, page.Start(), page.End(), false);
    astro::MoonPhaseTable& m = page.MoonPhaseList;
    m.AddMoonPhase({2024, 9, 3}, 3, 55, astro::NewMoon);
    m.AddMoonPhase({2024, 9, 11}, 8, 5, astro::FirstQuarter);
    m.AddMoonPhase({2024, 9, 18}, 4, 34, astro::FullMoon);
    m.AddMoonPhase({2024, 9, 24}, 20, 49, astro::LastQuarter);
}

// Days of an included calendar: all-day texts in the day's text lines, timed ones in the
// hour rows. Two at 09:00 (the second moves down a row), one before 06:00 (first row),
// one too long for its column, one in the last row, and a full last row pushing one out.
void CalendarWeekOf2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 3, 4}, holidays::KindText, "Spring term");
    h.AddTimedText({2024, 3, 4}, holidays::KindText, 9, 30, "09:30 Dentist");
    h.AddTimedText({2024, 3, 4}, holidays::KindText, 9, 0, "09:00 School run");
    h.AddTimedText({2024, 3, 5}, holidays::KindText, 5, 15, "05:15 Flight to Oslo");
    h.AddTimedText({2024, 3, 6}, holidays::KindText, 14, 0,
                   "14:00 Parents' evening with every teacher of the school");
    h.AddTimedText({2024, 3, 7}, holidays::KindHoliday, 23, 30, "23:30 Night train");
    h.AddTimedText({2024, 3, 7}, holidays::KindHoliday, 23, 45, "23:45 Left out");
    h.AddHoliday({2024, 3, 8}, holidays::KindText, "Women's Day");
    h.AddTimedText({2024, 3, 8}, holidays::KindText, 18, 0, "18:00 Concert");
    pages_test::AddWeekends(h, page.Start(), page.End(), false);
    page.MoonPhaseList.AddMoonPhase({2024, 3, 10}, 10, 0, astro::NewMoon);
}

// A year with a text on a Monday (beside its week number), two texts on a day with a
// moon, a text too long for its column, and the leap day.
void YearOf2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 1, 1}, holidays::KindHoliday, "New Year's Day");
    h.AddHoliday({2024, 2, 29}, holidays::KindText, "Leap day");
    h.AddHoliday({2024, 4, 1}, holidays::KindHoliday, "Easter Monday");
    h.AddHoliday({2024, 5, 23}, holidays::KindText, "Corpus Christi");
    h.AddHoliday({2024, 5, 23}, holidays::KindText, "Light is the task where many share the toil");
    h.AddHoliday({2024, 12, 25}, holidays::KindHoliday, "Christmas Day");
    pages_test::AddWeekends(h, page.Start(), page.End(), true);
    astro::MoonPhaseTable& m = page.MoonPhaseList;
    m.AddMoonPhase({2024, 1, 11}, 12, 57, astro::NewMoon);
    m.AddMoonPhase({2024, 5, 23}, 15, 53, astro::FullMoon);
    m.AddMoonPhase({2024, 9, 18}, 4, 34, astro::FullMoon);
    m.AddMoonPhase({2024, 12, 30}, 23, 27, astro::NewMoon);
}

// September 2024 to August 2025: the turn of the year inside the page, a common February.
void SchoolYear2024(DavokCal& page)
{
    holidays::HolidayTable& h = page.HolidayList;
    h.AddHoliday({2024, 9, 2}, holidays::KindText, "First day of school");
    h.AddHoliday({2024, 12, 25}, holidays::KindHoliday, "Christmas Day");
    h.AddHoliday({2025, 1, 1}, holidays::KindHoliday, "New Year's Day");
    h.AddHoliday({2025, 2, 28}, holidays::KindText, "Half term");
    h.AddHoliday({2025, 8, 29}, holidays::KindText, "Last day of the holidays");
    pages_test::AddWeekends(h, page.Start(), page.End(), false);
    astro::MoonPhaseTable& m = page.MoonPhaseList;
    m.AddMoonPhase({2024, 9, 3}, 3, 55, astro::NewMoon);
    m.AddMoonPhase({2025, 1, 13}, 23, 27, astro::FullMoon);
    m.AddMoonPhase({2025, 8, 1}, 14, 41, astro::FirstQuarter);
}

constexpr PageSize kPreview{1024, 768};
constexpr PageSize kA4At600Dpi{4961, 7016};
constexpr PageSize kA3At600Dpi{7016, 9921};

// One row a reference file, kept one case to a line or two.
// clang-format off
const GoldenCase kCases[] = {
    {"halfyear_2024-03-15_preview", Layout::HalfYear, {2024, 3, 15}, "2024", false, kPreview, NoChange,
     FirstHalfOf2024},
    {"halfyear_2024-07-01_a4_600dpi_printer_saturdays", Layout::HalfYear, {2024, 7, 1}, "2024", true, kA4At600Dpi,
     [](PageOptions& o) { o.PaintSaturdays = true; }, SecondHalfOf2024},
    {"month_2024-02_preview_saturdays", Layout::Month, {2024, 2, 15}, "February 2024", false, kPreview,
     [](PageOptions& o) { o.PaintSaturdays = true; }, February2024},
    {"month_2024-02_preview_no_weeks_no_times_no_quotes", Layout::Month, {2024, 2, 15}, "February 2024", false,
     kPreview,
     [](PageOptions& o) {
         o.PrintWeekNumbers = false;
         o.PrintTimes = false;
         o.PrintQuotes = false;
     },
     February2024},
    {"week_2024-12-30_preview_mondays_first", Layout::Week, {2024, 12, 30}, "Week", false, kPreview, NoChange,
     TurnOf2024},
    {"week_2024-12-30_preview_sundays_first", Layout::Week, {2024, 12, 30}, "", false, kPreview,
     [](PageOptions& o) { o.SundaysFirst = true; }, TurnOf2024},
    {"week_2024-03-04_preview_calendar_hours", Layout::Week, {2024, 3, 6}, "Family", false, kPreview, NoChange,
     CalendarWeekOf2024},
    {"monthbox_2024-09_preview_mondays_first", Layout::MonthBox, {2024, 9, 1}, "September 2024", false, kPreview,
     NoChange, September2024},
    {"monthbox_2024-09_preview_sundays_first", Layout::MonthBox, {2024, 9, 1}, "September 2024", false, kPreview,
     [](PageOptions& o) { o.SundaysFirst = true; }, September2024},
    {"year_2024_a4_600dpi_printer_saturdays", Layout::Year, {2024, 6, 10}, "2024", true, kA4At600Dpi,
     [](PageOptions& o) { o.PaintSaturdays = true; }, YearOf2024},
    {"year_2024_a3_600dpi_printer_saturdays", Layout::Year, {2024, 6, 10}, "2024", true, kA3At600Dpi,
     [](PageOptions& o) { o.PaintSaturdays = true; }, YearOf2024},
    {"year_2024-09_to_2025-08_preview_school_year", Layout::Year, {2025, 3, 1}, "2024/2025", false, kPreview,
     [](PageOptions& o) { o.FirstMonth = 9; }, SchoolYear2024},
    {"halfyear_2024-09_to_2025-02_preview_from_september", Layout::HalfYear, {2024, 12, 24}, "2024/2025", false,
     kPreview, [](PageOptions& o) { o.FirstMonth = 9; }, SchoolYear2024},
};
// clang-format on

std::string GoldenPath(const GoldenCase& c) { return std::string(DAVOK_GOLDEN_DIR) + "/" + c.Name + ".txt"; }

std::string Draw(const GoldenCase& c)
{
    pages_test::RecordingTarget target(c.Printer, c.Size.Width, c.Size.Height);
    PageOptions options;
    c.SetOptions(options);
    const auto page = pages_test::MakePage(c.Kind, c.Title, c.Picked, target, options, pages_test::EnglishTexts());
    c.FillTables(*page);
    RenderPage(*page);
    return target.Text();
}

// The first line where the two drawings differ, with its number.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string el;
    std::string al;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, el));
        const bool moreA = static_cast<bool>(std::getline(a, al));
        if (!moreE && !moreA) return "none";
        if (!moreE || !moreA || el != al)
            return "line " + std::to_string(line) + ": expected \"" + (moreE ? el : "<end>") + "\", drawn \"" +
                   (moreA ? al : "<end>") + "\"";
    }
}

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, DrawingMatchesTheReference)
{
    const GoldenCase& c = GetParam();
    const std::string drawn = Draw(c);
    const char* update = std::getenv("DAVOK_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream out(GoldenPath(c), std::ios::binary);
        out << drawn;
        ASSERT_TRUE(out.good()) << "cannot write " << GoldenPath(c);
        return;
    }
    std::ifstream in(GoldenPath(c), std::ios::binary);
    ASSERT_TRUE(in.good()) << "no reference " << GoldenPath(c) << "; run scripts/update-goldens";
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_TRUE(expected.str() == drawn) << GoldenPath(c) << " differs at " << FirstDifference(expected.str(), drawn);
}

std::string TestName(const testing::TestParamInfo<GoldenCase>& info)
{
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, GoldenTest, testing::ValuesIn(kCases), TestName);

}  // namespace
}  // namespace pages
