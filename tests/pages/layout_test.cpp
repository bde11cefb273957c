#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "page_fixture.h"
#include "pages/half_year_cal.h"
#include "pages/month_box_cal.h"
#include "pages/month_cal.h"
#include "pages/week_cal.h"
#include "recording_canvas.h"

namespace calc {
void PrintTo(const Date& d, std::ostream* os) { *os << d.Year << "-" << d.Month << "-" << d.Day; }
}  // namespace calc

namespace pages {
namespace {

using pages_test::Layout;
using Lines = std::vector<std::string>;
using Numbers = std::vector<int>;

// Page sizes: the preview image; A4 and A3 paper at printer resolutions, portrait for the
// month page and landscape for the others; the largest page that is laid out.
constexpr PageSize kPreview{1024, 768};
constexpr PageSize kA4Landscape600{7016, 4961};
constexpr PageSize kA4Portrait600{4961, 7016};
constexpr PageSize kA3Landscape2400{39685, 28063};
constexpr PageSize kA3Portrait2400{28063, 39685};
constexpr PageSize kLargest{kMaxPageExtent, kMaxPageExtent};

struct GeometryRow {
    const char* Name;
    PageSize Page;
    Numbers Expected;
};

// Expected values in every geometry table below: the layouts' formulas evaluated in exact
// rational arithmetic and rounded half to even, independently of this code.

Numbers Fields(const HalfYearGeometry& g) { return {g.W, g.H, g.OriginX, g.OriginY, g.Left, g.Top}; }

TEST(HalfYearGeometry, UnitsAndGrid)  // W, H, origin, left, top
{
    const GeometryRow rows[] = {
        {"preview 1024x768", kPreview, {163, 21, 0, 0, 21, 84}},
        {"A4 landscape 600 dpi", kA4Landscape600, {1118, 138, 0, 0, 146, 552}},
        {"A3 landscape 2400 dpi", kA3Landscape2400, {6325, 783, 0, 0, 828, 3132}},
        {"largest page", kLargest, {668440, 116958, 0, 0, 87459, 467832}},
    };
    for (const GeometryRow& row : rows) EXPECT_EQ(Fields(HalfYearGeometryFor(row.Page)), row.Expected) << row.Name;
}

// Past 16 bits: on A3 at 2400 dpi the right rule of the grid stands at x = 38778.
TEST(HalfYearGeometry, EdgesComeFromIndexes)
{
    const HalfYearGeometry g = HalfYearGeometryFor(kA3Landscape2400);
    EXPECT_EQ(g.ColumnLeft(6), 38778);
    EXPECT_EQ(g.RowTop(32), 3132 + 31 * 783);
}

Numbers Fields(const MonthGeometry& g) { return {g.W, g.H, g.OriginX, g.OriginY, g.Top, g.Divider, g.Right}; }

TEST(MonthGeometry, UnitsAndGrid)  // W, H, origin, top, divider, right
{
    const GeometryRow rows[] = {
        {"preview 1024x768", kPreview, {40, 21, 71, 0, 54, 120, 880}},
        {"A4 portrait 600 dpi", kA4Portrait600, {192, 194, 341, 0, 501, 576, 4224}},
        {"A3 portrait 2400 dpi", kA3Portrait2400, {1084, 1099, 1927, 0, 2836, 3252, 23848}},
        {"largest page", kLargest, {161942, 116196, 287897, 0, 299861, 485826, 3562724}},
    };
    for (const GeometryRow& row : rows) EXPECT_EQ(Fields(MonthGeometryFor(row.Page)), row.Expected) << row.Name;
}

Numbers Fields(const WeekGeometry& g) { return {g.W, g.H, g.OriginX, g.OriginY}; }

TEST(WeekGeometry, Units)  // W, H, origin
{
    const GeometryRow rows[] = {
        {"preview 1024x768", kPreview, {43, 25, 18, 10}},
        {"A4 landscape 600 dpi", kA4Landscape600, {297, 159, 122, 63}},
        {"A3 landscape 2400 dpi", kA3Landscape2400, {1679, 899, 692, 354}},
        {"largest page", kLargest, {177418, 134433, 73091, 52877}},
    };
    for (const GeometryRow& row : rows) EXPECT_EQ(Fields(WeekGeometryFor(row.Page)), row.Expected) << row.Name;
}

Numbers Fields(const MonthBoxGeometry& g) { return {g.W, g.H, g.OriginX, g.OriginY}; }

TEST(MonthBoxGeometry, Units)  // W, H, origin
{
    const GeometryRow rows[] = {
        {"preview 1024x768", kPreview, {45, 21, 34, 19}},
        {"A4 landscape 600 dpi", kA4Landscape600, {305, 138, 230, 123}},
        {"A3 landscape 2400 dpi", kA3Landscape2400, {1725, 780, 1302, 697}},
        {"largest page", kLargest, {182361, 116508, 137653, 104151}},
    };
    for (const GeometryRow& row : rows) EXPECT_EQ(Fields(MonthBoxGeometryFor(row.Page)), row.Expected) << row.Name;
}

struct PeriodRow {
    const char* Name;
    Layout Kind;
    calc::Date Picked;
    bool SundaysFirst;
    calc::Date Start, End;
};

// Source: the period of each layout; the weeks checked against a printed calendar
// (2024-12-30 is a Monday, 2024-12-29 a Sunday).
TEST(Period, EachLayoutsRule)
{
    const PeriodRow rows[] = {
        {"half year 2024-06-30", Layout::HalfYear, {2024, 6, 30}, false, {2024, 1, 1}, {2024, 6, 30}},
        {"half year 2024-07-01", Layout::HalfYear, {2024, 7, 1}, false, {2024, 7, 1}, {2024, 12, 31}},
        {"half year 2024-01-01", Layout::HalfYear, {2024, 1, 1}, true, {2024, 1, 1}, {2024, 6, 30}},
        {"month 2024-02-15", Layout::Month, {2024, 2, 15}, false, {2024, 2, 1}, {2024, 2, 29}},
        {"month 2023-02-01", Layout::Month, {2023, 2, 1}, false, {2023, 2, 1}, {2023, 2, 28}},
        {"month box 2024-09-30", Layout::MonthBox, {2024, 9, 30}, true, {2024, 9, 1}, {2024, 9, 30}},
        {"week 2024-12-30 monday first", Layout::Week, {2024, 12, 30}, false, {2024, 12, 30}, {2025, 1, 5}},
        {"week 2024-12-30 sunday first", Layout::Week, {2024, 12, 30}, true, {2024, 12, 29}, {2025, 1, 4}},
        {"week sunday 2024-12-29 monday first", Layout::Week, {2024, 12, 29}, false, {2024, 12, 23}, {2024, 12, 29}},
        {"week sunday 2024-12-29 sunday first", Layout::Week, {2024, 12, 29}, true, {2024, 12, 29}, {2025, 1, 4}},
        {"week saturday 2025-01-04 sunday first", Layout::Week, {2025, 1, 4}, true, {2024, 12, 29}, {2025, 1, 4}},
        {"week 2024-02-29 monday first", Layout::Week, {2024, 2, 29}, false, {2024, 2, 26}, {2024, 3, 3}},
        {"month 2024-13-40, not a date", Layout::Month, {2024, 13, 40}, false, {2024, 12, 1}, {2024, 12, 31}},
    };
    for (const PeriodRow& row : rows) {
        pages_test::RecordingTarget target(false, 1024, 768);
        PageOptions options;
        options.SundaysFirst = row.SundaysFirst;
        const auto page = pages_test::MakePage(row.Kind, "", row.Picked, target, options, PageTexts{});
        EXPECT_EQ(page->Start(), row.Start) << row.Name;
        EXPECT_EQ(page->End(), row.End) << row.Name;
        EXPECT_TRUE(target.Lines().empty()) << row.Name << ": the constructor draws nothing";
    }
}

struct OrientationRow {
    const char* Name;
    Layout Kind;
    const char* Orientation;
    int W, H;
};

// The printer is set up before its document begins, and the page is laid out on the
// printable area in that orientation (A4 at 600 dpi, 4961 x 7016 in portrait).
TEST(Orientation, PortraitForTheMonthLandscapeForTheOthers)
{
    const OrientationRow rows[] = {
        {"half year", Layout::HalfYear, "SetOrientation Landscape", 1118, 138},
        {"month", Layout::Month, "SetOrientation Portrait", 192, 194},
        {"week", Layout::Week, "SetOrientation Landscape", 297, 159},
        {"month box", Layout::MonthBox, "SetOrientation Landscape", 305, 138},
    };
    for (const OrientationRow& row : rows) {
        pages_test::RecordingTarget printer(true, kA4Portrait600.Width, kA4Portrait600.Height);
        const auto page = pages_test::MakePage(row.Kind, "", {2024, 3, 15}, printer, PageOptions{}, PageTexts{});
        RenderPage(*page);
        const Lines& lines = printer.Lines();
        ASSERT_GE(lines.size(), 3u) << row.Name;
        EXPECT_EQ((Lines{lines[0], lines[1], lines.back()}), (Lines{row.Orientation, "BeginDoc", "EndDoc"}))
            << row.Name;
        EXPECT_EQ((Numbers{page->ColumnWidth(), page->RowHeight()}), (Numbers{row.W, row.H})) << row.Name;

        pages_test::RecordingTarget preview(false, kPreview.Width, kPreview.Height);
        const auto shown = pages_test::MakePage(row.Kind, "", {2024, 3, 15}, preview, PageOptions{}, PageTexts{});
        RenderPage(*shown);
        for (const char* call : {"SetOrientation Landscape", "SetOrientation Portrait", "BeginDoc", "EndDoc"})
            EXPECT_EQ(std::count(preview.Lines().begin(), preview.Lines().end(), call), 0) << row.Name << ": " << call;
    }
}

std::vector<std::string> LinesStartingWith(const Lines& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

// The month page's moon x is 22 W - Round(W / 3.2): with W = 40 that is 880 - 12, since
// 12.5 goes to the even side; its y is Round(H * 2.3) + day * H, 58 + 250 with H = 25.
TEST(MonthCal, MoonPositionsRoundHalfToEven)
{
    pages_test::RecordingTarget target(false, 1024, 902);  // W 40, H 25, origin x 71
    PageOptions options;
    options.PrintTimes = false;
    MonthCal page("", {2024, 2, 1}, target, options, PageTexts{});
    page.MoonPhaseList.AddMoonPhase({2024, 2, 10}, 0, 0, astro::FullMoon);
    RenderPage(page);
    // Centre (71 + 868, 308), radius Round(40 / 6) = 7.
    EXPECT_EQ(LinesStartingWith(target.Lines(), "Ellipse"), (Lines{"Ellipse 932 301 946 315"}));
}

long CountLinesEndingWith(const Lines& lines, const std::string& end)
{
    return static_cast<long>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    }));
}

// Preview 1024 x 768: W 163, H 21, grid left 21, top 84. A common year's February lacks
// rows 29 to 31, a leap year's 30 and 31; April, June, September and November row 31.
TEST(HalfYearCal, HatchesTheDaysThatMonthsLack)
{
    struct HatchRow {
        const char* Name;
        calc::Date Picked;
        Lines Expected;
    };
    const HatchRow rows[] = {
        {"2023 January to June",
         {2023, 3, 1},
         {"Rectangle 184 672 348 694", "Rectangle 184 693 348 715", "Rectangle 184 714 348 736",
          "Rectangle 510 714 674 736", "Rectangle 836 714 1000 736"}},
        {"2024 January to June",
         {2024, 3, 1},
         {"Rectangle 184 693 348 715", "Rectangle 184 714 348 736", "Rectangle 510 714 674 736",
          "Rectangle 836 714 1000 736"}},
        {"2024 July to December", {2024, 9, 1}, {"Rectangle 347 714 511 736", "Rectangle 673 714 837 736"}},
    };
    for (const HatchRow& row : rows) {
        pages_test::RecordingTarget target(false, 1024, 768);
        HalfYearCal page("", row.Picked, target, PageOptions{}, PageTexts{});
        page.BeginPage();
        EXPECT_EQ(LinesStartingWith(target.Lines(), "Rectangle"), row.Expected) << row.Name;
        EXPECT_EQ(LinesStartingWith(target.Lines(), "Brush Black DiagonalCross").size(), row.Expected.size())
            << row.Name;
    }
}

// The heading names both months of a week that spans two, and both years of one that
// spans the turn of the year; the week number is that of the week's last day.
TEST(WeekCal, HeadingNamesTheMonthsAndYearsOfTheWeek)
{
    struct HeadingRow {
        const char* Name;
        calc::Date Picked;
        bool SundaysFirst, WeekNumbers;
        std::string Expected;
    };
    const HeadingRow rows[] = {
        {"2024-03-13", {2024, 3, 13}, false, true, "March 2024, Week 11"},
        {"2021-03-29", {2021, 3, 29}, false, true, "March/April 2021, Week 13"},
        {"1998-12-28", {1998, 12, 28}, false, true, "December 1998/January 1999, Week 53"},
        {"1998-12-28 without week numbers", {1998, 12, 28}, false, false, "December 1998/January 1999"},
        {"2024-03-13 sunday first", {2024, 3, 13}, true, true, "March 2024, Week 11"},
        {"2024-03-17 sunday first", {2024, 3, 17}, true, true, "March 2024, Week 12"},
    };
    for (const HeadingRow& row : rows) {
        pages_test::RecordingTarget target(false, 1024, 768);
        PageOptions options;
        options.SundaysFirst = row.SundaysFirst;
        options.PrintWeekNumbers = row.WeekNumbers;
        WeekCal page("", row.Picked, target, options, pages_test::EnglishTexts());
        page.BeginPage();
        page.DrawPage();
        EXPECT_EQ(CountLinesEndingWith(target.Lines(), "\"" + row.Expected + "\""), 1) << row.Name;
    }
}

// Source: the box rule, p = column of the 1st + d - 1, row p div 7, column p mod 7;
// weekdays of the 1st checked against a printed calendar.
TEST(MonthBoxCal, BoxesOfTheMonth)
{
    struct BoxRow {
        const char* Name;
        calc::Date Month;
        bool SundaysFirst;
        int Day;
        Numbers Expected;  // row, column
    };
    const BoxRow rows[] = {
        {"2026-03 (1st a Sunday) day 31", {2026, 3, 1}, false, 31, {5, 1}},   // all six rows
        {"2026-03 sunday first, day 31", {2026, 3, 1}, true, 31, {4, 2}},
        {"2027-02 (1st a Monday) day 28", {2027, 2, 1}, false, 28, {3, 6}},  // exactly four rows
        {"2026-02 (1st a Sunday) sunday first, day 28", {2026, 2, 1}, true, 28, {3, 6}},
        {"2024-09 day 1", {2024, 9, 1}, false, 1, {0, 6}},
        {"2024-09 sunday first, day 1", {2024, 9, 1}, true, 1, {0, 0}},
        {"2024-09 sunday first, day 2 (a Monday)", {2024, 9, 1}, true, 2, {0, 1}},
    };
    for (const BoxRow& row : rows) {
        pages_test::RecordingTarget target(false, 1024, 768);
        PageOptions options;
        options.SundaysFirst = row.SundaysFirst;
        const MonthBoxCal page("", row.Month, target, options, PageTexts{});
        const BoxPosition box = page.BoxOfDay(row.Day);
        EXPECT_EQ((Numbers{box.Row, box.Column}), row.Expected) << row.Name;
    }
}

// The month page prints the first three characters of a weekday name, the whole name
// when it is shorter; the half-year page the first two. February 2024 has four Mondays
// and five Thursdays, January to June 2024 have 26 of each.
TEST(Layouts, WeekdayNamesAreCutByCharacters)
{
    PageTexts texts;
    texts.DayNames[0] = "Mo";
    texts.DayNames[3] = "\xC4\x8Ctvrtek";  // Čtvrtek
    struct CutRow {
        const char* Name;
        Layout Kind;
        std::string Monday, Thursday;
        long Mondays, Thursdays;
    };
    const CutRow rows[] = {
        {"month", Layout::Month, "\"Mo\"", "\"\xC4\x8Ctv\"", 4, 5},
        {"half year", Layout::HalfYear, "\"Mo\"", "\"\xC4\x8Ct\"", 26, 26},
    };
    for (const CutRow& row : rows) {
        pages_test::RecordingTarget target(false, 1024, 768);
        const auto page = pages_test::MakePage(row.Kind, "", {2024, 2, 1}, target, PageOptions{}, texts);
        page->BeginPage();
        page->DrawPage();
        EXPECT_EQ(CountLinesEndingWith(target.Lines(), row.Monday), row.Mondays) << row.Name;
        EXPECT_EQ(CountLinesEndingWith(target.Lines(), row.Thursday), row.Thursdays) << row.Name;
    }
}

// A short form that the language gives is printed as written; the days without one are
// cut as before. Cut, the German names give "Die" and "Mit" on the month page, and the
// Portuguese "Qu" for both Wednesday and Thursday on the half-year page.
TEST(Layouts, GivenShortWeekdayNamesReplaceTheCut)
{
    PageTexts german;
    german.DayNames[1] = "Dienstag";
    german.DayNames[2] = "Mittwoch";
    german.ThreeLetterDayNames[1] = "Di";
    german.TwoLetterDayNames[1] = "Dt";  // the month page never shows it
    PageTexts portuguese;
    portuguese.DayNames[2] = "Quarta-feira";
    portuguese.DayNames[3] = "Quinta-feira";
    portuguese.TwoLetterDayNames[3] = "5\xC2\xAA";  // 5ª
    portuguese.ThreeLetterDayNames[3] = "Qui.";  // the half-year page never shows it
    struct ShortRow {
        const char* Name;
        Layout Kind;
        const PageTexts& Texts;
        std::vector<std::pair<std::string, long>> Counts;  // a printed name and how often
    };
    // February 2024 has four Tuesdays and four Wednesdays; January to June 2024 have 26
    // Wednesdays and 26 Thursdays.
    const ShortRow rows[] = {
        {"month", Layout::Month, german, {{"\"Di\"", 4}, {"\"Mit\"", 4}, {"\"Die\"", 0}, {"\"Dt\"", 0}}},
        {"half year", Layout::HalfYear, portuguese,
         {{"\"5\xC2\xAA\"", 26}, {"\"Qu\"", 26}, {"\"Qui.\"", 0}}},
    };
    for (const ShortRow& row : rows) {
        pages_test::RecordingTarget target(false, 1024, 768);
        const auto page = pages_test::MakePage(row.Kind, "", {2024, 2, 1}, target, PageOptions{}, row.Texts);
        page->BeginPage();
        page->DrawPage();
        for (const auto& [name, count] : row.Counts)
            EXPECT_EQ(CountLinesEndingWith(target.Lines(), name), count) << row.Name << " " << name;
    }
}

// Table entries outside the page's period, or not dates at all, are not drawn: they
// would land outside the grid.
TEST(Layouts, DrawNothingForEntriesOutsideThePeriod)
{
    for (Layout kind : {Layout::HalfYear, Layout::Month, Layout::Week, Layout::MonthBox}) {
        pages_test::RecordingTarget target(false, 1024, 768);
        const auto page = pages_test::MakePage(kind, "", {2024, 3, 13}, target, PageOptions{}, PageTexts{});
        page->HolidayList.AddHoliday({2025, 3, 13}, holidays::KindHoliday, "next year");
        page->HolidayList.AddHoliday({2024, 3, 32}, holidays::KindHoliday, "no such day");
        page->MoonPhaseList.AddMoonPhase({2023, 3, 13}, 1, 2, astro::NewMoon);
        page->MoonPhaseList.AddMoonPhase({2024, 14, 1}, 1, 2, astro::NewMoon);
        page->BeginPage();
        target.Lines().clear();
        page->DrawHolidays();
        page->DrawMoons();
        for (const char* drawing : {"DotGrid", "Rectangle", "TextOut", "Ellipse"})
            EXPECT_EQ(LinesStartingWith(target.Lines(), drawing), Lines{}) << static_cast<int>(kind);
    }
}

// A page that reports an absurd size is laid out at the nearest size from 0 to
// kMaxPageExtent; all of its figures stay inside 32 bits (the sanitizer build checks
// the arithmetic).
TEST(Layouts, AbsurdPageSizesAreHeldToTheLargestPage)
{
    struct SizeRow {
        const char* Name;
        int Width, Height;
        Numbers Expected;  // W and H of the four layouts
    };
    const SizeRow rows[] = {
        {"2^30 square", 1 << 30, 1 << 30, {668440, 116958, 161942, 116196, 177418, 134433, 182361, 116508}},
        {"negative", -5, -1, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const SizeRow& row : rows) {
        Numbers units;
        for (Layout kind : {Layout::HalfYear, Layout::Month, Layout::Week, Layout::MonthBox}) {
            pages_test::RecordingTarget target(false, row.Width, row.Height);
            const auto page =
                pages_test::MakePage(kind, "Title", {2024, 9, 15}, target, PageOptions{}, pages_test::EnglishTexts());
            page->HolidayList.AddHoliday({2024, 9, 22}, holidays::KindHoliday, "a holiday");
            page->MoonPhaseList.AddMoonPhase({2024, 9, 18}, 4, 34, astro::FullMoon);
            RenderPage(*page);
            units.push_back(page->ColumnWidth());
            units.push_back(page->RowHeight());
        }
        EXPECT_EQ(units, row.Expected) << row.Name;
    }
}

}  // namespace
}  // namespace pages
