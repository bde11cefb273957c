#include "pages/page.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "pages/page_text.h"
#include "pages/rounding.h"
#include "recording_canvas.h"

namespace pages {
namespace {

using Lines = std::vector<std::string>;

// A layout that records which of its operations ran, into the target's lines, so that
// the order of RenderPage shows beside the target's own calls.
class LoggingCal final : public DavokCal {
public:
    LoggingCal(std::string_view title, pages_test::RecordingTarget& target, const PageOptions& options)
        : DavokCal(title, target, options, PageTexts{}), lines_(target.Lines())
    {
    }

    void BeginPage() override
    {
        BeginTarget(platform::Orientation::Landscape);
        lines_.push_back("BeginPage");
    }
    void DrawPage() override
    {
        lines_.push_back("DrawPage");
        if (failInDrawPage) throw std::runtime_error("printer gone");
    }
    void DrawHolidays() override { lines_.push_back("DrawHolidays"); }
    void DrawMoons() override { lines_.push_back("DrawMoons"); }

    bool failInDrawPage = false;

private:
    std::vector<std::string>& lines_;
};

struct RenderRow {
    const char* Name;
    bool Printer;
    bool PaintHolidays, PrintQuotes, PrintMoons;
    Lines Expected;
};

// Source: the order of RenderPage; holidays run when days are painted or texts printed.
TEST(RenderPage, RunsTheOperationsThatTheOptionsAskFor)
{
    const RenderRow rows[] = {
        {"preview, all on", false, true, true, true, {"BeginPage", "DrawHolidays", "DrawMoons", "DrawPage"}},
        {"printer, all on",
         true,
         true,
         true,
         true,
         {"SetOrientation Landscape", "BeginDoc", "BeginPage", "DrawHolidays", "DrawMoons", "DrawPage", "EndDoc"}},
        {"paint off, quotes on", false, false, true, true, {"BeginPage", "DrawHolidays", "DrawMoons", "DrawPage"}},
        {"paint on, quotes off", false, true, false, true, {"BeginPage", "DrawHolidays", "DrawMoons", "DrawPage"}},
        {"paint and quotes off", false, false, false, true, {"BeginPage", "DrawMoons", "DrawPage"}},
        {"moons off", false, true, true, false, {"BeginPage", "DrawHolidays", "DrawPage"}},
        {"printer, all off",
         true,
         false,
         false,
         false,
         {"SetOrientation Landscape", "BeginDoc", "BeginPage", "DrawPage", "EndDoc"}},
    };
    for (const RenderRow& row : rows) {
        pages_test::RecordingTarget target(row.Printer, 100, 50);
        PageOptions options;
        options.PaintHolidays = row.PaintHolidays;
        options.PrintQuotes = row.PrintQuotes;
        options.PrintMoons = row.PrintMoons;
        LoggingCal page("", target, options);
        RenderPage(page);
        EXPECT_EQ(target.Lines(), row.Expected) << row.Name;
    }
}

TEST(RenderPage, DisablesPrintingWhileItDraws)
{
    pages_test::RecordingTarget target(true, 100, 50);
    LoggingCal page("", target, PageOptions{});
    RenderPage(page, [&](bool enabled) { target.Lines().push_back(enabled ? "Print enabled" : "Print disabled"); });
    EXPECT_EQ(target.Lines(), (Lines{"Print disabled", "SetOrientation Landscape", "BeginDoc", "BeginPage",
                                     "DrawHolidays", "DrawMoons", "DrawPage", "EndDoc", "Print enabled"}));
}

// A failed page is not ended, and printing is enabled again before the error goes on.
TEST(RenderPage, EnablesPrintingAgainAfterADrawingError)
{
    pages_test::RecordingTarget target(true, 100, 50);
    LoggingCal page("", target, PageOptions{});
    page.failInDrawPage = true;
    EXPECT_THROW(
        RenderPage(page, [&](bool enabled) { target.Lines().push_back(enabled ? "Print enabled" : "Print disabled"); }),
        std::runtime_error);
    EXPECT_EQ(target.Lines(), (Lines{"Print disabled", "SetOrientation Landscape", "BeginDoc", "BeginPage",
                                     "DrawHolidays", "DrawMoons", "DrawPage", "Print enabled"}));
}

struct TitleRow {
    const char* Name;
    std::string Title;
    std::string Expected;
};

TEST(DavokCal, KeepsTheFirstEightyCharactersOfTheTitle)
{
    const std::string eighty(80, 'x');
    std::string umlauts;  // 80 two-byte characters
    for (int i = 0; i < 80; ++i) umlauts += "\xC3\xA4";
    const TitleRow rows[] = {
        {"80 characters", eighty, eighty},
        {"81 characters", eighty + "y", eighty},
        {"200 characters", std::string(200, 'z'), std::string(80, 'z')},
        {"81 two-byte characters", umlauts + "\xC3\xB6", umlauts},
        {"a three-byte 81st character", eighty + "\xE2\x82\xAC", eighty},
        {"empty", "", ""},
    };
    for (const TitleRow& row : rows) {
        pages_test::RecordingTarget target(false, 100, 50);
        LoggingCal page(row.Title, target, PageOptions{});
        EXPECT_EQ(page.Title(), row.Expected) << row.Name;
    }
}

struct PaintRow {
    const char* Name;
    holidays::HolidayKind Kind;
    bool PaintHolidays, PaintSaturdays;
    bool Expected;
};

// Source: the paint rule; text-only days are never painted.
TEST(HolidayRules, PaintRule)
{
    const PaintRow rows[] = {
        {"holiday", holidays::KindHoliday, true, false, true},
        {"holiday, painting off", holidays::KindHoliday, false, true, false},
        {"saturday, saturdays off", holidays::KindSaturday, true, false, false},
        {"saturday, saturdays on", holidays::KindSaturday, true, true, true},
        {"saturday, painting off", holidays::KindSaturday, false, true, false},
        {"text", holidays::KindText, true, true, false},
    };
    for (const PaintRow& row : rows) {
        holidays::HolidayEntry entry;
        entry.Kind = row.Kind;
        PageOptions options;
        options.PaintHolidays = row.PaintHolidays;
        options.PaintSaturdays = row.PaintSaturdays;
        EXPECT_EQ(IsPainted(entry, options), row.Expected) << row.Name;
    }
}

TEST(HolidayRules, TextRulePrintsTheEntrysTextsOnlyWithQuotes)
{
    holidays::HolidayEntry entry;
    PageOptions options;
    for (int16_t count : {0, 1, 2}) {
        entry.TextCount = count;
        options.PrintQuotes = true;
        EXPECT_EQ(PrintedTextCount(entry, options), count);
        options.PrintQuotes = false;
        EXPECT_EQ(PrintedTextCount(entry, options), 0);
    }
}

TEST(WeekColumns, MondayOrSundayFirst)
{
    std::vector<int> mondayFirst;
    std::vector<int> sundayFirst;
    for (int column = 0; column < 7; ++column) {
        mondayFirst.push_back(WeekdayOfColumn(column, false));
        sundayFirst.push_back(WeekdayOfColumn(column, true));
    }
    EXPECT_EQ(mondayFirst, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(sundayFirst, (std::vector<int>{7, 1, 2, 3, 4, 5, 6}));
    for (int weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_EQ(WeekdayOfColumn(ColumnOfWeekday(weekday, false), false), weekday);
        EXPECT_EQ(WeekdayOfColumn(ColumnOfWeekday(weekday, true), true), weekday);
    }
}

TEST(NearestValidDate, HoldsMonthAndDayToTheCalendar)
{
    EXPECT_EQ(NearestValidDate({2024, 2, 29}), (calc::Date{2024, 2, 29}));
    EXPECT_EQ(NearestValidDate({2023, 2, 29}), (calc::Date{2023, 2, 28}));
    EXPECT_EQ(NearestValidDate({2024, 13, 40}), (calc::Date{2024, 12, 31}));
    EXPECT_EQ(NearestValidDate({2024, 0, 0}), (calc::Date{2024, 1, 1}));
}

// The two facts that decide whether the geometry matches the page to the pixel: the
// figures are computed in extended precision and an exact half goes to the even side.
TEST(Rounding, ExtendedPrecisionAndHalfToEven)
{
    EXPECT_EQ(Round(40 / 3.2L), 12);   // exactly 12.5 in extended precision
    EXPECT_EQ(Round(25 * 2.3L), 58);   // exactly 57.5 in extended precision; 57 in double
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(3.5L), 4);
    EXPECT_EQ(Round(-2.5L), -2);
    EXPECT_EQ(Round(2.5000001L), 3);
    EXPECT_EQ(Trunc(2.99L), 2);
    EXPECT_EQ(Trunc(-2.99L), -2);
}

TEST(PageText, NumbersAndTimes)
{
    EXPECT_EQ(WeekNumberText(1), "1");
    EXPECT_EQ(WeekNumberText(53), "53");
    EXPECT_EQ(WeekNumberText(0), "");
    EXPECT_EQ(WeekNumberText(54), "");
    EXPECT_EQ(MoonTimeText(7, 5), "07:05");
    EXPECT_EQ(MoonTimeText(23, 59), "23:59");
    EXPECT_EQ(MoonTimeText(0, 0), "00:00");
    EXPECT_EQ(TwoDigitText(6), "06");
    EXPECT_EQ(TwoDigitText(23), "23");
}

TEST(PageText, ShortWeekLabelIsTheFirstCharacterAndTheNumber)
{
    PageTexts texts;
    texts.WeekText = "Week";
    EXPECT_EQ(ShortWeekLabel(texts, 14), "W14");
    texts.WeekText = "\xC3\x9A" "ke";  // a two-byte first character
    EXPECT_EQ(ShortWeekLabel(texts, 9), "\xC3\x9A" "9");
    texts.WeekText = "";
    EXPECT_EQ(ShortWeekLabel(texts, 9), "9");
    EXPECT_EQ(ShortWeekLabel(texts, 0), "");
}

}  // namespace
}  // namespace pages
