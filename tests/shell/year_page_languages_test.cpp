// The year page in every language of the shipped language file, drawn with the real page
// fonts: each month name, weekday name, day number and week number is printed whole and
// stays inside its place in the column, on the preview and on A4 and A3 paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/page_text.h"
#include "pages/year_cal.h"
#include "platform/qt/qt_image_target.h"
#include "qt_test_environment.h"
#include "shell/language.h"

namespace app {
namespace {

// Draws a twelve-month page for each language on three paper sizes and checks where the texts
// landed. PageTextsOf() turns a loaded language into the texts that the page code takes, and
// MeasuringTarget hands the page a canvas that notes each text before passing it on to a real
// image. The test then looks names up in that record by their exact text and compares their edges
// with the page's own geometry. The record is only complete after BeginPage() and DrawPage(), so
// all checks come after them.
const std::string kLanguageFile = std::string(DAVOK_SHIPPED_DATA) + "/DAVOK.LNG";

struct DrawnText {
    int Left, Right;  // the text's extent in the font it was drawn in
    std::string Text;
};

// Draws on a real image and keeps, for each text, where it went and how wide it was.
class MeasuringCanvas final : public platform::Canvas {
public:
    // Keeps a reference and owns nothing: the wrapped canvas must outlive this one.
    explicit MeasuringCanvas(platform::Canvas& real) : real_(real) {}

    std::vector<DrawnText> Texts;

    platform::Pen GetPen() const override { return real_.GetPen(); }
    void SetPen(const platform::Pen& pen) override { real_.SetPen(pen); }
    platform::Brush GetBrush() const override { return real_.GetBrush(); }
    void SetBrush(const platform::Brush& brush) override { real_.SetBrush(brush); }
    platform::Font GetFont() const override { return real_.GetFont(); }
    void SetFont(const platform::Font& font) override { real_.SetFont(font); }
    void Rectangle(int l, int t, int r, int b) override { real_.Rectangle(l, t, r, b); }
    void Ellipse(int l, int t, int r, int b) override { real_.Ellipse(l, t, r, b); }
    void MoveTo(int x, int y) override { real_.MoveTo(x, y); }
    void LineTo(int x, int y) override { real_.LineTo(x, y); }
    void TextOut(int x, int y, const std::string& text) override
    {
        // The width is asked for now because it depends on the font set at this moment. Measured
        // after the page is done, every text would get the width of the last font.
        Texts.push_back({x, x + real_.TextWidth(text), text});
        real_.TextOut(x, y, text);
    }
    int TextWidth(const std::string& text) override { return real_.TextWidth(text); }
    int TextHeight(const std::string& text) override { return real_.TextHeight(text); }
    void SetPixel(int x, int y, platform::Color color) override { real_.SetPixel(x, y, color); }
    void DotGrid(int x, int y, int c, int r, int s) override { real_.DotGrid(x, y, c, r, s); }

private:
    platform::Canvas& real_;
};

class MeasuringTarget final : public platform::PageTarget {
public:
    // The image must exist before its canvas can be wrapped; members are built in the order of
    // their declaration, so image_ has to stay declared above canvas_.
    MeasuringTarget(int width, int height) : image_(width, height), canvas_(image_.GetCanvas()) {}

    // The page is drawn as for a screen, and the document calls below do nothing, since one image
    // holds the single page.
    bool IsPrinter() const override { return false; }
    void SetOrientation(platform::Orientation) override {}
    void BeginDoc() override {}
    void NewPage() override {}
    void EndDoc() override {}
    int PageWidth() const override { return image_.PageWidth(); }
    int PageHeight() const override { return image_.PageHeight(); }
    platform::Canvas& GetCanvas() override { return canvas_; }

    const std::vector<DrawnText>& Texts() const { return canvas_.Texts; }

private:
    platform::ImageTarget image_;
    MeasuringCanvas canvas_;
};

pages::PageTexts PageTextsOf(const LanguageTexts& language)
{
    pages::PageTexts texts;
    // std::copy does not look at the size of its target, so each array in PageTexts must have room
    // for as many names as the language holds.
    std::copy(language.MonthNames.begin(), language.MonthNames.end(), texts.MonthNames);
    std::copy(language.DayNames.begin(), language.DayNames.end(), texts.DayNames);
    std::copy(language.TwoLetterDayNames.begin(), language.TwoLetterDayNames.end(), texts.TwoLetterDayNames);
    std::copy(language.ThreeLetterDayNames.begin(), language.ThreeLetterDayNames.end(), texts.ThreeLetterDayNames);
    texts.WeekText = language.WeekText;
    texts.NoteText = language.NoteText;
    return texts;
}

struct Paper {
    const char* Name;
    int Width, Height;  // landscape, in pixels
};

// The preview, A4 at 300 dpi and A3 at 200 dpi (a page of the same size in pixels as A4 at
// 240 dpi would have): the font sizes round differently on each.
const Paper kPapers[] = {{"preview", 1024, 768}, {"A4 300 dpi", 3508, 2480}, {"A3 200 dpi", 3307, 2339}};

TEST(YearPageLanguages, EveryNameFitsItsColumn)
{
    const std::vector<std::string> languages = ReadLanguageNames(kLanguageFile);
    // Without this floor, a language file that could not be read would give an empty list, and the
    // loops below would pass without checking anything.
    ASSERT_GE(languages.size(), 20u);
    for (const Paper& paper : kPapers) {
        for (const std::string& language : languages) {
            SCOPED_TRACE(std::string(paper.Name) + ", " + language);
            const pages::PageTexts texts = PageTextsOf(LoadLanguageTexts(kLanguageFile, language));
            MeasuringTarget target(paper.Width, paper.Height);
            // September 2020 to August 2021: every weekday name 52 times or more and every
            // week number, 53 included (28 December 2020).
            pages::PageOptions options;
            // The page starts in a month other than January, so the twelve columns run over a
            // change of year.
            options.FirstMonth = 9;
            pages::YearCal page("", {2020, 9, 1}, target, options, texts);
            page.BeginPage();
            page.DrawPage();
            const pages::YearGeometry& g = page.Geometry();

            // Finds texts by equality with the whole text. A name that was shortened on the page
            // does not match, which is why a wrong count below means cut or missing.
            const auto drawn = [&](const std::string& text) {
                std::vector<DrawnText> found;
                std::copy_if(target.Texts().begin(), target.Texts().end(), std::back_inserter(found),
                             [&](const DrawnText& t) { return t.Text == text; });
                return found;
            };
            // Integer division gives the column from the left edge. With g.Left 50 and g.W 200, a
            // text at 470 lies in column (470 - 50) / 200 = 2.
            const auto column = [&](const DrawnText& t) { return (t.Left - g.Left) / g.W; };
            for (int i = 0; i < 12; ++i) {
                // Column 0 is September: i = 0 gives 8 % 12 + 1 = 9, i = 3 gives 12, i = 4 wraps
                // to 1 and i = 11 gives 8.
                const int month = (8 + i) % 12 + 1;
                const std::vector<DrawnText> name = drawn(texts.MonthNames[month - 1]);
                // An ASSERT, because the next lines read name[0].
                ASSERT_EQ(name.size(), 1u) << "month " << month << " cut or missing";
                EXPECT_GE(name[0].Left, g.ColumnLeft(i) + g.Inset) << texts.MonthNames[month - 1];
                // The right limit is the start of the next column less the inset; for i = 11 that
                // is the edge after the last column.
                EXPECT_LE(name[0].Right, g.ColumnLeft(i + 1) - g.Inset) << texts.MonthNames[month - 1];
            }
            for (int weekday = 1; weekday <= 7; ++weekday) {
                const std::string name = pages::TwoLetterDayName(texts, weekday);
                const std::vector<DrawnText> names = drawn(name);
                // The period has 365 days, 52 weeks and one day, so each weekday occurs 52 times
                // and one of them 53 times.
                EXPECT_GE(names.size(), 52u) << name << " cut or missing";
                for (const DrawnText& t : names)
                    EXPECT_LE(t.Right, g.ColumnLeft(column(t)) + g.TextX) << name << " runs into the texts";
            }
            for (const DrawnText& t : target.Texts()) {
                const bool number = !t.Text.empty() && std::all_of(t.Text.begin(), t.Text.end(), ::isdigit);
                // The comparison is strict: a number that begins exactly on the column's line
                // fails too.
                if (number) EXPECT_GT(t.Left, g.ColumnLeft(column(t) + 0)) << "day " << t.Text << " leaves its cell";
            }
            for (int week = 1; week <= 53; ++week) {
                // By ISO numbering the period runs from week 36 to 53 of 2020 and then from 1 to
                // 35 of 2021, so each number from 1 to 53 belongs to it.
                const std::string label = pages::ShortWeekLabel(texts, week);
                const std::vector<DrawnText> labels = drawn(label);
                EXPECT_FALSE(labels.empty()) << label;
                for (const DrawnText& t : labels) {
                    EXPECT_GE(t.Left, g.ColumnLeft(column(t)) + g.TextX) << label << " runs into the weekday";
                    // The label must begin within the last WeekRoom pixels of its column. In a
                    // column of 200 pixels with a room of 40, it may start at 160 but not at 155.
                    EXPECT_GE(t.Left, g.ColumnLeft(column(t) + 1) - g.WeekRoom) << label << " wider than its room";
                }
            }
        }
    }
}

}  // namespace
}  // namespace app
