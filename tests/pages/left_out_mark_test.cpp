// Texts of included calendars that find no place on a day are counted: " +N" after the
// last text shown. The holiday file's own third text is dropped as before.
#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"
#include "recording_canvas.h"

namespace pages {
namespace {

using pages_test::Layout;

constexpr PageSize kPreview{1024, 768};

std::string Drawn(Layout layout, const std::function<void(holidays::HolidayTable&)>& fill)
{
    pages_test::RecordingTarget target(false, kPreview.Width, kPreview.Height);
    PageOptions options;
    const auto page = pages_test::MakePage(layout, "T", {2024, 3, 6}, target, options, pages_test::EnglishTexts());
    fill(page->HolidayList);
    RenderPage(*page);
    return target.Text();
}

bool Shows(const std::string& drawn, const std::string& text)
{
    return drawn.find("\"" + text + "\"") != std::string::npos;
}

TEST(LeftOutMark, CalendarTextsThatDoNotFitAreCounted)
{
    const auto calendar = [](holidays::HolidayTable& h) {
        h.AddHoliday({2024, 3, 6}, holidays::KindText, "File");
        for (const char* text : {"A", "B", "C", "D"})
            h.AddCalendarText({2024, 3, 6}, holidays::KindText, {text, std::string("id-") + text}, false, 0, 0);
    };
    const auto file = [](holidays::HolidayTable& h) {
        for (const char* text : {"File A", "File B", "File C"}) h.AddHoliday({2024, 3, 6}, holidays::KindText, text);
    };
    for (const Layout layout : {Layout::HalfYear, Layout::Month, Layout::MonthBox, Layout::Week, Layout::Year}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const std::string marked = Drawn(layout, calendar);
        EXPECT_TRUE(Shows(marked, "File"));
        EXPECT_TRUE(Shows(marked, "A +3"));
        EXPECT_FALSE(Shows(marked, "B"));
        const std::string plain = Drawn(layout, file);
        EXPECT_TRUE(Shows(plain, "File B"));
        EXPECT_FALSE(Shows(plain, "File C"));
        EXPECT_EQ(plain.find(" +"), std::string::npos);
    }
}

// On the week page a timed text that finds no free hour row is counted in the day's last
// row, whose text gives way to the mark.
TEST(LeftOutMark, TimedTextsWithoutARowAreCountedInTheLastRow)
{
    const std::string drawn = Drawn(Layout::Week, [](holidays::HolidayTable& h) {
        for (const char* text : {"23:00 First", "23:10 Second", "23:20 Third with a long, long, long text"})
            h.AddCalendarText({2024, 3, 6}, holidays::KindText, {text, text}, true, 23, 0);
    });
    EXPECT_TRUE(Shows(drawn, "23:00 First +2"));
    EXPECT_EQ(drawn.find("Second"), std::string::npos);
}

// The year page cuts texts to its narrow columns: a cut text keeps its mark.
TEST(LeftOutMark, ACutTextKeepsItsMark)
{
    const std::string text = "A text far too long for a column of the year";
    const std::string drawn = Drawn(Layout::Year, [&text](holidays::HolidayTable& h) {
        for (const std::string& t : {std::string("B"), text, std::string("C")})
            h.AddCalendarText({2024, 3, 6}, holidays::KindText, {t, t}, false, 0, 0);
    });
    const std::size_t from = drawn.find("\"A text");
    ASSERT_NE(from, std::string::npos);
    const std::string shown = drawn.substr(from + 1, drawn.find('"', from + 1) - from - 1);
    EXPECT_LT(shown.size(), text.size() + 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), " +1");
}

}  // namespace
}  // namespace pages
