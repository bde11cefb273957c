#include "pages/primitives.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/text.h"
#include "recording_canvas.h"

namespace pages {
namespace {

using Lines = std::vector<std::string>;

// The recording canvas starts as the print job leaves it: black solid pen, black clear
// brush, "Times New Roman" 12 regular. Font height 20 gives texts 10 pixels wide per
// character and lifted by 16.
class PrimitivesTest : public testing::Test {
protected:
    PrimitivesTest() : draw(canvas) {}

    void UseFontHeight(int height)
    {
        platform::Font font = canvas.GetFont();
        font.Height = height;
        canvas.SetFont(font);
        canvas.Lines.clear();
    }

    pages_test::RecordingCanvas canvas;
    DrawingContext draw;
};

TEST_F(PrimitivesTest, EveryPrimitiveAddsTheOrigin)
{
    UseFontHeight(20);
    draw.SetOrigin(100, 200);
    draw.DrawFrame(10, 20, 5, 2);
    draw.TextAt(1, 30, "ab");
    draw.DotFill(4, 8, 8, 4);
    draw.DrawMoonSymbol(50, 60, 1, astro::NewMoon);
    EXPECT_EQ(canvas.Lines, (Lines{
                                "Rectangle 110 220 114 221",
                                "TextOut 101 214 \"ab\"",
                                "DotGrid 104 208 2 1 4",
                                "Ellipse 149 259 151 261",
                                "MoveTo 150 259",
                                "LineTo 150 261",
                            }));
}

// A frame of width or height 2 is a one-pixel rule, of 3 a two-pixel rule: the canvas
// leaves out the right and bottom edge of Rectangle(x, y, x + w - 1, y + h - 1).
TEST_F(PrimitivesTest, DrawFrameEndsOnePixelShortOfTheSize)
{
    draw.DrawFrame(0, 0, 2, 31);
    draw.DrawFrame(7, 9, 3, 3);
    EXPECT_EQ(canvas.Lines, (Lines{"Rectangle 0 0 1 30", "Rectangle 7 9 9 11"}));
}

struct DotFillRow {
    const char* Name;
    int W, H;
    Lines Expected;
};

// Source: the dot rule of a painted day, w div 4 columns by h div 4 rows from the corner.
TEST_F(PrimitivesTest, DotFillPutsOneDotPerFullFourPixels)
{
    const DotFillRow rows[] = {
        {"3 wide", 3, 40, {}},
        {"3 high", 40, 3, {}},
        {"empty", 0, 0, {}},
        {"negative", -8, 8, {}},
        {"4 by 4", 4, 4, {"DotGrid 10 20 1 1 4"}},
        {"7 by 8", 7, 8, {"DotGrid 10 20 1 2 4"}},
        {"a day cell of the half year", 165, 23, {"DotGrid 10 20 41 5 4"}},
    };
    for (const DotFillRow& row : rows) {
        canvas.Lines.clear();
        draw.DotFill(10, 20, row.W, row.H);
        EXPECT_EQ(canvas.Lines, row.Expected) << row.Name;
    }
}

TEST_F(PrimitivesTest, TextIsLiftedByFourFifthsOfItsHeight)
{
    UseFontHeight(14);  // 11.2 rounds to 11
    draw.TextAt(5, 100, "x");
    EXPECT_EQ(canvas.Lines, (Lines{"TextOut 5 89 \"x\""}));
    UseFontHeight(18);  // 14.4 rounds to 14
    draw.TextAt(5, 100, "x");
    EXPECT_EQ(canvas.Lines, (Lines{"TextOut 5 86 \"x\""}));
}

TEST_F(PrimitivesTest, TextRightEndsAtX)
{
    UseFontHeight(20);
    draw.TextRight(100, 50, "abc");
    EXPECT_EQ(canvas.Lines, (Lines{"TextOut 70 34 \"abc\""}));
}

struct CenteredRow {
    const char* Name;
    int X1, X2;
    const char* Text;
    int ExpectedX;
};

// Source: (x1 + x2 - width) / 2, truncated toward zero; 10 pixels per character.
TEST_F(PrimitivesTest, TextCenteredOverflowsBothSidesAlike)
{
    const CenteredRow rows[] = {
        {"fits", 100, 200, "abcd", 130},
        {"wider than the span", 100, 140, "abcdef", 90},  // 10 out on either side
        {"odd remainder", 100, 141, "abcdef", 90},        // 90.5
        {"left of zero", -50, -40, "ab", -55},
        {"left of zero, odd", -50, -39, "ab", -54},       // -54.5 truncates toward zero
    };
    UseFontHeight(20);
    for (const CenteredRow& row : rows) {
        canvas.Lines.clear();
        draw.TextCentered(row.X1, row.X2, 50, row.Text);
        EXPECT_EQ(canvas.Lines, (Lines{"TextOut " + std::to_string(row.ExpectedX) + " 34 \"" + row.Text + "\""}))
            << row.Name;
    }
}

// Uneven widths, so that the share of characters that a width allows is not the cut:
// "i" 2 pixels, "W" 30, any other character 10, and every measurement counted.
class UnevenCanvas : public pages_test::RecordingCanvas {
public:
    int TextWidth(const std::string& text) override
    {
        ++Measured;
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (platform::IsUtf8Continuation(text[i])) continue;
            width += text[i] == 'i' ? 2 : text[i] == 'W' ? 30 : 10;
        }
        return width;
    }
    int Measured = 0;
};

struct FitRow {
    const char* Name;
    const char* Text;
    int Width;
    const char* Expected;
};

TEST(FitText, CutsAtTheLastCharacterThatFits)
{
    const FitRow rows[] = {
        {"fits whole", "abc", 30, "abc"},
        {"even widths", "abcdef", 35, "abc"},
        {"narrow first, the cut beyond the share", "iiiiiiiiiiWWWW", 55, "iiiiiiiiiiW"},
        {"wide first, the cut before the share", "WWWWiiiiiiiiii", 95, "WWW"},
        {"just one more fits", "WWWWiiiiiiiiii", 124, "WWWWii"},
        {"two-byte characters are cut whole", "\u00e9\u00e9\u00e9\u00e9\u00e9", 25, "\u00e9\u00e9"},
        {"no room for the first", "Wabc", 29, ""},
        {"no room at all", "abc", 0, ""},
        {"less than none", "abc", -5, ""},
        {"one character, too wide", "W", 10, ""},
    };
    for (const FitRow& row : rows) {
        UnevenCanvas canvas;
        DrawingContext draw(canvas);
        EXPECT_EQ(draw.FitText(row.Text, row.Width), row.Expected) << row.Name;
    }
}

// The first guess is the share of characters: with even widths it is the cut, found with
// the whole text and two beginnings measured, where halving takes five.
TEST(FitText, EvenWidthsNeedThreeMeasurements)
{
    UnevenCanvas canvas;
    DrawingContext draw(canvas);
    EXPECT_EQ(draw.FitText("0123456789012345678901234", 125), "012345678901");
    EXPECT_EQ(canvas.Measured, 3);
}

TEST_F(PrimitivesTest, ClearBoxPaintsWhiteAndLeavesTheBrushAndABlackPen)
{
    draw.ClearBox(1, 2, 10, 5);
    EXPECT_EQ(canvas.Lines, (Lines{
                                "Brush White Solid",
                                "Pen White Solid",
                                "Rectangle 1 2 10 6",
                                "Pen Black Solid",
                                "Brush Black Clear",
                            }));
}

TEST_F(PrimitivesTest, HatchBoxRestoresTheBrush)
{
    draw.HatchBox(1, 2, 10, 5);
    EXPECT_EQ(canvas.Lines, (Lines{"Brush Black DiagonalCross", "Rectangle 1 2 10 6", "Brush Black Clear"}));
}

TEST_F(PrimitivesTest, DottedLineLeavesThePenSolid)
{
    draw.DottedLine(3, 4, 100);
    EXPECT_EQ(canvas.Lines, (Lines{"Pen Black Dotted", "MoveTo 3 4", "LineTo 103 4", "Pen Black Solid"}));
}

struct MoonRow {
    const char* Name;
    int R;
    int Kind;
    Lines Expected;
};

// Source: the moon symbol's fill, one vertical line per column i with half height
// Trunc(sqrt(r^2 - i^2)); around (0, 0). With r = 3: 3 at i = 0, 2 at |i| = 1 and 2.
TEST_F(PrimitivesTest, MoonSymbolsAreFilledByColumns)
{
    const MoonRow rows[] = {
        {"radius 0", 0, astro::NewMoon, {"Ellipse 0 0 0 0"}},
        {"radius 1 new moon", 1, astro::NewMoon, {"Ellipse -1 -1 1 1", "MoveTo 0 -1", "LineTo 0 1"}},
        {"radius 3 new moon",
         3,
         astro::NewMoon,
         {"Ellipse -3 -3 3 3", "MoveTo -2 -2", "LineTo -2 2", "MoveTo -1 -2", "LineTo -1 2", "MoveTo 0 -3",
          "LineTo 0 3", "MoveTo 1 -2", "LineTo 1 2", "MoveTo 2 -2", "LineTo 2 2"}},
        {"radius 3 first quarter",
         3,
         astro::FirstQuarter,
         {"Ellipse -3 -3 3 3", "MoveTo -2 -2", "LineTo -2 2", "MoveTo -1 -2", "LineTo -1 2", "MoveTo 0 -3",
          "LineTo 0 3"}},
        {"radius 3 full moon", 3, astro::FullMoon, {"Ellipse -3 -3 3 3"}},
        {"radius 3 last quarter",
         3,
         astro::LastQuarter,
         {"Ellipse -3 -3 3 3", "MoveTo 0 -3", "LineTo 0 3", "MoveTo 1 -2", "LineTo 1 2", "MoveTo 2 -2",
          "LineTo 2 2"}},
        {"radius 3 unknown kind", 3, 9, {"Ellipse -3 -3 3 3"}},
    };
    for (const MoonRow& row : rows) {
        canvas.Lines.clear();
        draw.DrawMoonSymbol(0, 0, row.R, static_cast<astro::MoonPhaseKind>(row.Kind));
        EXPECT_EQ(canvas.Lines, row.Expected) << row.Name;
    }
}

TEST_F(PrimitivesTest, PageFontScalesTheLayoutUnitAndKeepsTheName)
{
    platform::Font arial = canvas.GetFont();
    arial.Name = "Arial";
    canvas.SetFont(arial);
    canvas.Lines.clear();

    draw.SetPageFont(platform::FontStyle::Bold, 36);  // no scale yet: the style only
    draw.SetFontScale(163, 115);
    draw.SetPageFont(platform::FontStyle::Italic, 36);      // 51.03
    draw.SetPageFont(platform::FontStyle::BoldItalic, 6);   // 8.50 rounds up
    draw.SetFontScale(40, 30);
    draw.SetPageFont(platform::FontStyle::Regular, 30);     // exactly 40
    EXPECT_EQ(canvas.Lines, (Lines{
                                "Font \"Arial\" 12 Bold",
                                "Font \"Arial\" 51 Italic",
                                "Font \"Arial\" 9 BoldItalic",
                                "Font \"Arial\" 40 Regular",
                            }));
}

// A position that mixes page figures with the canvas's text metrics is held to the
// 32-bit range instead of wrapping.
TEST_F(PrimitivesTest, PositionsBeyondThirtyTwoBitsStopAtTheRange)
{
    UseFontHeight(1 << 30);  // "abc" is 1610612736 wide and lifted by 858993459
    draw.SetOrigin(INT_MIN + 10, INT_MAX - 10);
    draw.TextRight(0, 0, "abc");
    draw.DrawFrame(0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(canvas.Lines, (Lines{
                                "TextOut -2147483648 1288490178 \"abc\"",
                                "Rectangle -2147483638 2147483637 8 2147483647",
                            }));
}

}  // namespace
}  // namespace pages
