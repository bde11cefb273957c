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
#include "pages/year_cal.h"
#include "recording_canvas.h"

namespace calc {
void PrintTo(const Date& d, std::ostream* os) { *os << d.Year << "-" << d.Month << "-" << d.Day; }
}  // namespace calc

namespace pages {
namespace {

using pages_test::Layout;
using Lines = std::vector<std::string>;
using Numbers = std::vector<int>;

std::vector<std::string> LinesStartingWith(const Lines& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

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

Numbers Fields(const YearGeometry& g)
{
    return {g.W,          g.H,           g.OriginX,        g.OriginY,         g.Left,           g.Top,
            g.TitleLine,  g.MonthNameLine, g.FooterLine,   g.DayNumberRight,  g.DayNameX,       g.TextX,
            g.Inset,      g.WeekRoom,    g.MoonX,          g.MoonRadius,      g.MoonTimeRight,  g.MoonRoom,
            g.MoonTimeRoom, g.DayLine,   g.WeekLine,       g.OneTextLine,     g.FirstOfTwoLine, g.SecondOfTwoLine,
            g.MoonLine,   g.MoonTimeLine};
}

// Twelve columns where the half year has six: W is half the half year's, to within the
// rounding, and the margins are as wide on the page.
TEST(YearGeometry, UnitsGridAndCellPlaces)
{
    const GeometryRow rows[] = {
        {"preview 1024x768", kPreview,
         {82, 21, 0, 0, 21, 84, 52, 78, 748, 16, 18, 30, 2, 16, 6, 3, 10, 11, 25, 15, 8, 16, 8, 18, 13, 17}},
        {"A4 landscape 600 dpi", kA4Landscape600,
         {559, 138, 0, 0, 146, 552, 340, 510, 4915, 106, 123, 201, 17, 106, 39, 19, 67, 78, 168, 99, 55, 102, 55,
          119, 86, 110}},
        {"A3 landscape 600 dpi", {9921, 7016},
         {791, 196, 0, 0, 207, 784, 482, 724, 6981, 150, 174, 285, 24, 150, 55, 26, 95, 111, 237, 141, 78, 145, 78,
          169, 122, 157}},
        {"largest page", kLargest,
         {334220, 116958, 0,     0,     87459,  467832, 287897, 431845, 4165504, 63502, 73528, 120319, 10027,
          63502,  23395,  11141, 40106, 46791,  100266, 84210,  46783,  86549,   46783, 100584, 72514, 93566}},
    };
    for (const GeometryRow& row : rows) EXPECT_EQ(Fields(YearGeometryFor(row.Page)), row.Expected) << row.Name;
}

// The grid ends 162 pixels from the right edge of A4 at 600 dpi, 146 from the left.
TEST(YearGeometry, EdgesComeFromIndexes)
{
    const YearGeometry g = YearGeometryFor(kA4Landscape600);
    EXPECT_EQ(g.ColumnLeft(12), 146 + 12 * 559);
    EXPECT_EQ(g.RowTop(32), 552 + 31 * 138);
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
        {"year 2024-12-31", Layout::Year, {2024, 12, 31}, false, {2024, 1, 1}, {2024, 12, 31}},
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

struct FirstMonthRow {
    const char* Name;
    Layout Kind;
    calc::Date Picked;
    int FirstMonth;
    calc::Date Start, End;
};

// Source: the calendar; 2024 and 2000 are leap years, 2100 and 2023 are not. Year pages
// run twelve months from the first month, half years six; a picked month before the
// first month belongs to the period that began the year before.
TEST(Period, YearAndHalfYearFromTheFirstMonth)
{
    const FirstMonthRow rows[] = {
        {"year 2024-01-01 from January", Layout::Year, {2024, 1, 1}, 1, {2024, 1, 1}, {2024, 12, 31}},
        {"year 2024-08-31 from September", Layout::Year, {2024, 8, 31}, 9, {2023, 9, 1}, {2024, 8, 31}},
        {"year 2024-09-01 from September", Layout::Year, {2024, 9, 1}, 9, {2024, 9, 1}, {2025, 8, 31}},
        {"year 2024-12-31 from September", Layout::Year, {2024, 12, 31}, 9, {2024, 9, 1}, {2025, 8, 31}},
        {"year 2023-03-01 from March, leap February at the end", Layout::Year, {2023, 3, 1}, 3, {2023, 3, 1},
         {2024, 2, 29}},
        {"year 2099-06-15 from March, common 2100", Layout::Year, {2099, 6, 15}, 3, {2099, 3, 1}, {2100, 2, 28}},
        {"year 2000-02-29 from December", Layout::Year, {2000, 2, 29}, 12, {1999, 12, 1}, {2000, 11, 30}},
        {"year 2024-05-05 from May", Layout::Year, {2024, 5, 5}, 5, {2024, 5, 1}, {2025, 4, 30}},
        {"year 2024-04-30 from May", Layout::Year, {2024, 4, 30}, 5, {2023, 5, 1}, {2024, 4, 30}},
        {"year from month 0: January", Layout::Year, {2024, 3, 1}, 0, {2024, 1, 1}, {2024, 12, 31}},
        {"year from month 13: January", Layout::Year, {2024, 3, 1}, 13, {2024, 1, 1}, {2024, 12, 31}},
        {"half year 2024-09-01 from September", Layout::HalfYear, {2024, 9, 1}, 9, {2024, 9, 1}, {2025, 2, 28}},
        {"half year 2024-02-29 from September", Layout::HalfYear, {2024, 2, 29}, 9, {2023, 9, 1}, {2024, 2, 29}},
        {"half year 2024-03-01 from September", Layout::HalfYear, {2024, 3, 1}, 9, {2024, 3, 1}, {2024, 8, 31}},
        {"half year 2024-08-31 from September", Layout::HalfYear, {2024, 8, 31}, 9, {2024, 3, 1}, {2024, 8, 31}},
        {"half year 2024-12-31 from August", Layout::HalfYear, {2024, 12, 31}, 8, {2024, 8, 1}, {2025, 1, 31}},
        {"half year 2024-01-15 from July", Layout::HalfYear, {2024, 1, 15}, 7, {2024, 1, 1}, {2024, 6, 30}},
        {"half year 2024-07-01 from 0: January", Layout::HalfYear, {2024, 7, 1}, 0, {2024, 7, 1}, {2024, 12, 31}},
        // At the ends of the 16-bit years the page is the nearest whole period.
        {"year -32768-03-01 from September", Layout::Year, {-32768, 3, 1}, 9, {-32768, 9, 1}, {-32767, 8, 31}},
        {"year 32767-10-01 from September", Layout::Year, {32767, 10, 1}, 9, {32766, 9, 1}, {32767, 8, 31}},
        {"half year 32767-12-01 from September", Layout::HalfYear, {32767, 12, 1}, 9, {32767, 3, 1},
         {32767, 8, 31}},
    };
    for (const FirstMonthRow& row : rows) {
        pages_test::RecordingTarget target(false, 1024, 768);
        PageOptions options;
        options.FirstMonth = row.FirstMonth;
        const auto page = pages_test::MakePage(row.Kind, "", row.Picked, target, options, PageTexts{});
        EXPECT_EQ(page->Start(), row.Start) << row.Name;
        EXPECT_EQ(page->End(), row.End) << row.Name;
    }
}

// Columns follow the months across the turn of the year: from September 2024 the
// eleventh column is July 2025, and February 2025 (column 5) lacks rows 29 to 31.
TEST(YearCal, ColumnsRunIntoTheNextYear)
{
    pages_test::RecordingTarget target(false, 1024, 768);
    PageOptions options;
    options.FirstMonth = 9;
    YearCal page("", {2025, 1, 10}, target, options, pages_test::EnglishTexts());
    page.BeginPage();
    const YearGeometry& g = page.Geometry();
    Lines hatched;
    for (int d = 29; d <= 31; ++d)
        hatched.push_back("Rectangle " + std::to_string(g.ColumnLeft(5)) + " " + std::to_string(g.RowTop(d)) + " " +
                          std::to_string(g.ColumnLeft(6) + 1) + " " + std::to_string(g.RowTop(d + 1) + 1));
    const Lines drawn = LinesStartingWith(target.Lines(), "Rectangle");
    for (const std::string& line : hatched) EXPECT_EQ(std::count(drawn.begin(), drawn.end(), line), 1) << line;
    // September, November, April and June lack day 31, February three days.
    EXPECT_EQ(drawn.size(), 7u);
    target.Lines().clear();
    page.DrawPage();
    const Lines names = LinesStartingWith(target.Lines(), "TextOut");
    const auto named = [&](const std::string& text) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& l) {
            return l.size() > text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0;
        });
    };
    EXPECT_EQ(named("\"September\""), 1);
    EXPECT_EQ(named("\"August\""), 1);
}

struct TextRoomRow {
    const char* Name;
    calc::Date Day;
    int Texts;       // 1 or 2
    bool Moon;       // a moon phase that day
    bool Times;      // moon times printed
    Lines Expected;  // the texts as drawn
};

// A4 landscape at 600 dpi: W 559, texts 53 pixels high, so 26.5 pixels a character on the
// recording canvas, from TextX 201. A text stops Inset (17) short of the column's edge, a
// text beside a week number WeekRoom (106), one beside a moon MoonRoom (78) or, with its
// time, MoonTimeRoom (168): 12, 9, 10 and 7 characters. A lone text shares its line with
// both, the first of two only with the week number, the second only with the moon.
TEST(YearCal, TextsStopShortOfTheColumnTheWeekNumberAndTheMoon)
{
    const std::string a = "ABCDEFGHIJKLMNOP";
    const std::string b = "abcdefghijklmnop";
    const TextRoomRow rows[] = {
        {"Wednesday, one text", {2024, 5, 15}, 1, false, true, {"ABCDEFGHIJKL"}},
        {"Monday, one text", {2024, 5, 13}, 1, false, true, {"ABCDEFGHI"}},
        {"Monday, two texts", {2024, 5, 13}, 2, false, true, {"ABCDEFGHI", "abcdefghijkl"}},
        {"Wednesday with a moon and its time, one text", {2024, 5, 15}, 1, true, true, {"ABCDEFG"}},
        {"Wednesday with a moon and its time, two texts", {2024, 5, 15}, 2, true, true, {"ABCDEFGHIJKL", "abcdefg"}},
        {"Wednesday with a moon, no times", {2024, 5, 15}, 1, true, false, {"ABCDEFGHIJ"}},
        {"Monday with a moon and its time", {2024, 5, 13}, 1, true, true, {"ABCDEFG"}},
        {"the first day of the page, a Monday", {2024, 1, 1}, 1, false, true, {"ABCDEFGHI"}},
    };
    for (const TextRoomRow& row : rows) {
        pages_test::RecordingTarget target(false, kA4Landscape600.Width, kA4Landscape600.Height);
        PageOptions options;
        options.PrintTimes = row.Times;
        YearCal page("", row.Day, target, options, PageTexts{});
        page.HolidayList.AddHoliday(row.Day, holidays::KindText, a);
        if (row.Texts == 2) page.HolidayList.AddHoliday(row.Day, holidays::KindText, b);
        if (row.Moon) page.MoonPhaseList.AddMoonPhase(row.Day, 12, 0, astro::FullMoon);
        page.BeginPage();
        target.Lines().clear();
        page.DrawHolidays();
        Lines drawn;
        for (const std::string& line : LinesStartingWith(target.Lines(), "TextOut")) {
            const std::size_t quote = line.find('"');
            drawn.push_back(line.substr(quote + 1, line.size() - quote - 2));
        }
        EXPECT_EQ(drawn, row.Expected) << row.Name;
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
        {"year", Layout::Year, "SetOrientation Landscape", 559, 138},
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
    for (Layout kind : {Layout::HalfYear, Layout::Month, Layout::Week, Layout::MonthBox, Layout::Year}) {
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
        Numbers Expected;  // W and H of the five layouts
    };
    const SizeRow rows[] = {
        {"2^30 square", 1 << 30, 1 << 30,
         {668440, 116958, 161942, 116196, 177418, 134433, 182361, 116508, 334220, 116958}},
        {"negative", -5, -1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const SizeRow& row : rows) {
        Numbers units;
        for (Layout kind : {Layout::HalfYear, Layout::Month, Layout::Week, Layout::MonthBox, Layout::Year}) {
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
