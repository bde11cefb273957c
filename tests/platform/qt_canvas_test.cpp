// The canvas over QPainter, pixel by pixel on an image, against pictures of the Windows
// drawing rules built one pixel at a time.
#include "platform/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_fonts.h"
#include "qt_test_environment.h"

namespace platform {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF808080;  // the background: neither colour that the canvas draws

// A picture as text, one line per row: '#' black, '.' white, ' ' background, '?' anything
// else (an antialiased pixel), so that a failing comparison shows where it fails.
std::string Art(const QImage& image)
{
    std::string art;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            art += pixel == kBlack ? '#' : pixel == kWhite ? '.' : pixel == kGrey ? ' ' : '?';
        }
        art += '\n';
    }
    return art;
}

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kGrey);
    return image;
}

// The outline of the Windows rectangle (left, top, right, bottom), pixel by pixel.
void PaintOutline(QImage& image, int left, int top, int right, int bottom)
{
    for (int x = left; x < right; ++x) {
        image.setPixel(x, top, kBlack);
        image.setPixel(x, bottom - 1, kBlack);
    }
    for (int y = top; y < bottom; ++y) {
        image.setPixel(left, y, kBlack);
        image.setPixel(right - 1, y, kBlack);
    }
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(64, 64); }

    // A new grey image to draw on, with the canvas in its starting state.
    void Reset(int width, int height)
    {
        painter_.end();
        image_ = Blank(width, height);
        painter_.begin(&image_);
        canvas_.emplace();
        canvas_->Attach(&painter_);
    }

    std::string Drawn() const { return Art(image_); }

    QImage image_;
    QPainter painter_;
    std::optional<QtCanvas> canvas_;
};

// The Windows rule: the pen draws the outline [left, right - 1] x [top, bottom - 1] and the
// brush fills the inside [left + 1, right - 2] x [top + 1, bottom - 2]. The cross-hatch is
// Qt's pattern fixed to the device, and its gaps leave the background.
TEST_F(CanvasTest, RectangleCoversTheWindowsPixels)
{
    struct BrushCase {
        const char* name;
        Brush brush;
    };
    const BrushCase brushes[] = {
        {"clear", {Color::Black, BrushStyle::Clear}},
        {"solid white", {Color::White, BrushStyle::Solid}},
        {"cross-hatch", {Color::Black, BrushStyle::DiagonalCross}},
    };
    constexpr int kLeft = 5;
    constexpr int kTop = 7;
    for (const BrushCase& brush : brushes) {
        for (int width = 1; width <= 12; ++width) {
            for (int height = 1; height <= 12; ++height) {
                SCOPED_TRACE(std::string(brush.name) + " " + std::to_string(width) + "x" + std::to_string(height));
                Reset(24, 24);
                canvas_->SetBrush(brush.brush);
                canvas_->Rectangle(kLeft, kTop, kLeft + width, kTop + height);

                QImage expected = Blank(24, 24);
                if (width > 2 && height > 2 && brush.brush.Style != BrushStyle::Clear) {
                    QPainter fill(&expected);
                    const QBrush qbrush = brush.brush.Style == BrushStyle::Solid
                                              ? QBrush(Qt::white)
                                              : QBrush(Qt::black, Qt::DiagCrossPattern);
                    fill.fillRect(QRect(kLeft + 1, kTop + 1, width - 2, height - 2), qbrush);
                }
                PaintOutline(expected, kLeft, kTop, kLeft + width, kTop + height);
                EXPECT_EQ(Drawn(), Art(expected));
            }
        }
    }
}

TEST_F(CanvasTest, RectangleCornersInEitherOrderAndEmptyBoxes)
{
    canvas_->Rectangle(20, 30, 10, 22);  // as (10, 22, 20, 30)
    QImage expected = Blank(64, 64);
    PaintOutline(expected, 10, 22, 20, 30);
    EXPECT_EQ(Drawn(), Art(expected));

    Reset(64, 64);
    canvas_->Rectangle(10, 10, 10, 30);
    canvas_->Rectangle(10, 10, 30, 10);
    EXPECT_EQ(Drawn(), Art(Blank(64, 64)));
}

// What a page draws as a rule: the frame from (x, y) to (x + w - 1, y + 1), one pixel high.
TEST_F(CanvasTest, FrameOfHeightTwoIsAOnePixelRule)
{
    canvas_->Rectangle(3, 10, 3 + 40 - 1, 10 + 2 - 1);
    QImage expected = Blank(64, 64);
    for (int x = 3; x < 42; ++x) expected.setPixel(x, 10, kBlack);
    EXPECT_EQ(Drawn(), Art(expected));
}

// How a page erases a box: white pen and white brush make the whole box white.
TEST_F(CanvasTest, WhiteBoxErasesItsWholeArea)
{
    canvas_->SetPen({Color::White, PenStyle::Solid});
    canvas_->SetBrush({Color::White, BrushStyle::Solid});
    canvas_->Rectangle(4, 6, 30, 9);
    QImage expected = Blank(64, 64);
    for (int y = 6; y < 9; ++y) {
        for (int x = 4; x < 30; ++x) expected.setPixel(x, y, kWhite);
    }
    EXPECT_EQ(Drawn(), Art(expected));
}

// The pixels reachable from the image border through pixels that are not black, moving
// up, down, left and right: everything outside a closed outline.
std::vector<bool> Outside(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<bool> seen(width * height, false);
    std::vector<QPoint> stack;
    for (int x = 0; x < width; ++x) {
        stack.push_back({x, 0});
        stack.push_back({x, height - 1});
    }
    for (int y = 0; y < height; ++y) {
        stack.push_back({0, y});
        stack.push_back({width - 1, y});
    }
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= width || p.y() >= height) continue;
        if (seen[p.y() * width + p.x()] || image.pixel(p) == kBlack) continue;
        seen[p.y() * width + p.x()] = true;
        stack.insert(stack.end(), {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
    return seen;
}

// Windows inscribes the ellipse in [left, right - 1] x [top, bottom - 1]: the outline touches
// all four sides, is symmetric, and closes around what the brush fills.
TEST_F(CanvasTest, EllipseTouchesItsBoxAndEnclosesItsFill)
{
    constexpr int kLeft = 3;
    constexpr int kTop = 4;
    for (int width = 1; width <= 30; ++width) {
        for (int height = 1; height <= 30; ++height) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            Reset(40, 40);
            canvas_->SetBrush({Color::White, BrushStyle::Solid});
            canvas_->Ellipse(kLeft, kTop, kLeft + width, kTop + height);

            int minX = 99, minY = 99, maxX = -1, maxY = -1;
            bool symmetric = true;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    if (image_.pixel(x, y) == kBlack) {
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                        minY = std::min(minY, y);
                        maxY = std::max(maxY, y);
                    }
                    const int mirrorX = 2 * kLeft + width - 1 - x;
                    const int mirrorY = 2 * kTop + height - 1 - y;
                    if (mirrorX >= 0 && mirrorX < 40 && image_.pixel(x, y) != image_.pixel(mirrorX, y))
                        symmetric = false;
                    if (mirrorY >= 0 && mirrorY < 40 && image_.pixel(x, y) != image_.pixel(x, mirrorY))
                        symmetric = false;
                }
            }
            EXPECT_EQ(QRect(QPoint(minX, minY), QPoint(maxX, maxY)), QRect(kLeft, kTop, width, height));
            EXPECT_TRUE(symmetric);

            // Inside the outline is exactly the white fill, and nothing white leaks out.
            const std::vector<bool> outside = Outside(image_);
            int misplaced = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const QRgb pixel = image_.pixel(x, y);
                    const bool enclosed = pixel != kBlack && !outside[y * 40 + x];
                    if (enclosed != (pixel == kWhite)) ++misplaced;
                }
            }
            EXPECT_EQ(misplaced, 0);
        }
    }
}

// A moon of radius r is the ellipse (X - r, Y - r, X + r, Y + r): radius 1 is a 2x2 block,
// radius 0 draws nothing.
TEST_F(CanvasTest, SmallestMoonOutlines)
{
    canvas_->Ellipse(9, 9, 11, 11);
    canvas_->Ellipse(30, 30, 30, 30);
    QImage expected = Blank(64, 64);
    for (const QPoint p : {QPoint(9, 9), QPoint(10, 9), QPoint(9, 10), QPoint(10, 10)}) expected.setPixel(p, kBlack);
    EXPECT_EQ(Drawn(), Art(expected));
}

// LineTo leaves out its end point in every direction; a dotted pen draws every third
// pixel from the start.
TEST_F(CanvasTest, StraightLinesLeaveOutTheirEndPoint)
{
    struct Direction {
        const char* name;
        int dx;
        int dy;
    };
    const Direction directions[] = {{"right", 1, 0}, {"left", -1, 0}, {"down", 0, 1}, {"up", 0, -1}};
    constexpr int kStart = 20;
    for (const Direction& direction : directions) {
        for (const PenStyle style : {PenStyle::Solid, PenStyle::Dotted}) {
            for (int length = 0; length <= 16; ++length) {
                SCOPED_TRACE(std::string(direction.name) + (style == PenStyle::Dotted ? " dotted " : " solid ") +
                             std::to_string(length));
                Reset(40, 40);
                canvas_->SetPen({Color::Black, style});
                canvas_->MoveTo(kStart, kStart);
                canvas_->LineTo(kStart + direction.dx * length, kStart + direction.dy * length);

                QImage expected = Blank(40, 40);
                for (int i = 0; i < length; ++i) {
                    if (style == PenStyle::Dotted && i % 3 != 0) continue;
                    expected.setPixel(kStart + direction.dx * i, kStart + direction.dy * i, kBlack);
                }
                EXPECT_EQ(Drawn(), Art(expected));
            }
        }
    }
}

TEST_F(CanvasTest, LinesContinueFromTheLastEndPoint)
{
    canvas_->SetPen({Color::White, PenStyle::Solid});
    canvas_->MoveTo(5, 5);
    canvas_->LineTo(15, 5);
    canvas_->LineTo(15, 12);
    canvas_->LineTo(5, 12);
    canvas_->LineTo(5, 5);
    QImage expected = Blank(64, 64);
    for (int x = 5; x <= 15; ++x) {
        expected.setPixel(x, 5, kWhite);
        expected.setPixel(x, 12, kWhite);
    }
    for (int y = 5; y <= 12; ++y) {
        expected.setPixel(5, y, kWhite);
        expected.setPixel(15, y, kWhite);
    }
    EXPECT_EQ(Drawn(), Art(expected));
}

// A slanted line: the start pixel, max(|dx|, |dy|) pixels one step apart along the longer
// axis, and never the end point.
TEST_F(CanvasTest, SlantedLinesLeaveOutTheirEndPoint)
{
    constexpr int kStart = 20;
    for (int dx = -12; dx <= 12; ++dx) {
        for (int dy = -12; dy <= 12; ++dy) {
            if (dx == 0 || dy == 0) continue;
            SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
            Reset(48, 48);
            canvas_->MoveTo(kStart, kStart);
            canvas_->LineTo(kStart + dx, kStart + dy);

            const int steps = std::max(std::abs(dx), std::abs(dy));
            const bool alongX = std::abs(dx) >= std::abs(dy);
            std::set<int> lanes;  // the columns (or rows) of the longer axis that are hit
            int pixels = 0;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 48; ++x) {
                    if (image_.pixel(x, y) != kBlack) continue;
                    ++pixels;
                    lanes.insert(alongX ? x : y);
                    EXPECT_LE(std::abs((x - kStart) * dy - (y - kStart) * dx), steps) << x << "," << y;
                }
            }
            EXPECT_EQ(pixels, steps);
            EXPECT_EQ(static_cast<int>(lanes.size()), steps);
            EXPECT_EQ(image_.pixel(kStart, kStart), kBlack);
            EXPECT_EQ(image_.pixel(kStart + dx, kStart + dy), kGrey);
        }
    }
}

// The reference for DotGrid: one pixel per dot, as the pages' DotFill is defined.
QImage DotsByPixel(int width, int height, int x, int y, int columns, int rows, int step)
{
    QImage image = Blank(width, height);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const QPoint dot(x + step * i, y + step * j);
            if (image.rect().contains(dot)) image.setPixel(dot, kBlack);
        }
    }
    return image;
}

// Rows named by their arguments; the origins include odd ones and ones off the image.
TEST_F(CanvasTest, DotGridSetsExactlyThePixelsOfOneSetPixelPerDot)
{
    struct GridCase {
        int x, y, columns, rows, step;
    };
    const GridCase cases[] = {
        {0, 0, 10, 10, 4},  {1, 3, 11, 9, 4},    {7, 2, 5, 17, 4},   {3, 5, 40, 3, 1},   {2, 1, 9, 9, 2},
        {5, 4, 7, 6, 3},    {0, 1, 8, 8, 5},     {1, 0, 4, 5, 7},    {-5, -6, 20, 20, 4}, {50, 55, 20, 20, 4},
        {9, 9, 1, 1, 4},    {9, 9, 0, 5, 4},     {9, 9, 5, 0, 4},    {40, 41, 6, 5, -4}, {13, 14, 5, 5, 0},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE("DotGrid(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.columns) +
                     ", " + std::to_string(c.rows) + ", " + std::to_string(c.step) + ")");
        Reset(64, 64);
        canvas_->DotGrid(c.x, c.y, c.columns, c.rows, c.step);
        const int step = c.step < 0 ? -c.step : c.step;
        const int x = c.step < 0 ? c.x + c.step * (c.columns - 1) : c.x;
        const int y = c.step < 0 ? c.y + c.step * (c.rows - 1) : c.y;
        const int columns = c.step == 0 ? std::min(c.columns, 1) : c.columns;
        const int rows = c.step == 0 ? std::min(c.rows, 1) : c.rows;
        EXPECT_EQ(Drawn(), Art(DotsByPixel(64, 64, x, y, columns, rows, step)));
    }
}

// A row as long as a printed page's: the dashes of one row must not drift.
TEST_F(CanvasTest, DotGridStaysExactAlongAPageWideRow)
{
    Reset(7000, 9);
    canvas_->DotGrid(3, 1, 1749, 2, 4);
    EXPECT_TRUE(image_ == DotsByPixel(7000, 9, 3, 1, 1749, 2, 4));
}

TEST_F(CanvasTest, SetPixelPaintsOnePixel)
{
    canvas_->SetPixel(3, 4, Color::Black);
    canvas_->SetPixel(63, 63, Color::White);
    canvas_->SetPixel(-1, 70, Color::Black);
    QImage expected = Blank(64, 64);
    expected.setPixel(3, 4, kBlack);
    expected.setPixel(63, 63, kWhite);
    EXPECT_EQ(Drawn(), Art(expected));
}

Font Times(int height, FontStyle style = FontStyle::Regular) { return {"Times New Roman", height, style}; }

// TextOut at (x, y) puts the top-left corner of the cell there: the same pixels as Qt's
// own text aligned to the top left of a box at (x, y). Text is black whatever the pen,
// drawn without a background box and without grey edges.
TEST_F(CanvasTest, TextOutPlacesTheTopLeftOfItsCell)
{
    Reset(200, 60);
    canvas_->SetPen({Color::White, PenStyle::Solid});
    canvas_->SetFont(Times(30, FontStyle::Bold));
    canvas_->TextOut(7, 11, "Hgjp Wy");

    QImage expected = Blank(200, 60);
    {
        QPainter painter(&expected);
        painter.setFont(CellFonts(expected).Get(Times(30, FontStyle::Bold)).Font());
        painter.drawText(QRect(7, 11, 190, 48), Qt::AlignLeft | Qt::AlignTop, "Hgjp Wy");
    }
    EXPECT_EQ(Drawn(), Art(expected));

    int ink = 0, outsideCell = 0;
    const int cell = canvas_->TextHeight("Hgjp Wy");
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QRgb pixel = image_.pixel(x, y);
            if (pixel == kGrey) continue;
            ++ink;
            if (pixel != kBlack || y < 11 || y >= 11 + cell) ++outsideCell;
        }
    }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(outsideCell, 0);
}

// The image draws each text from glyphs shaped once per font; they must be the pixels
// that QPainter::drawText gives at the baseline, as the printed devices draw it, for
// ligatures, kerning pairs, tabs, blanks, right-to-left and mixed scripts, characters from
// a fallback font and combining marks, and again when the text is drawn a second time.
TEST_F(CanvasTest, TextOutDrawsWhatDrawTextDrawsAtTheBaseline)
{
    const char* const texts[] = {
        "Hgjp Wy", "fi ffl AV To", "  Mo  ", "a\tb", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12",
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xC3\x85r \xCE\xA9 \xE6\x97\xA5\xE6\x9C\xAC",
        "e\xCC\x81", "",
    };
    for (const FontStyle style : {FontStyle::Regular, FontStyle::BoldItalic}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " style " + std::to_string(static_cast<int>(style)));
            Reset(260, 70);
            canvas_->SetFont(Times(27, style));
            canvas_->TextOut(9, 4, text);
            canvas_->TextOut(13, 36, text);

            QImage expected = Blank(260, 70);
            {
                QPainter painter(&expected);
                CellFonts fonts(expected);
                const CellFont& font = fonts.Get(Times(27, style));
                painter.setFont(font.Font());
                painter.drawText(QPoint(9, 4 + font.Ascent()), QString::fromUtf8(text));
                painter.drawText(QPoint(13, 36 + font.Ascent()), QString::fromUtf8(text));
            }
            EXPECT_EQ(Drawn(), Art(expected));
        }
    }
}

// The image sets a text's pixels from what its glyphs drew once: the same pixels where the
// text runs off any edge of the image, when it is drawn again from what was kept, and in a
// font too large to be kept, which is drawn as glyphs.
TEST_F(CanvasTest, TextOutCutAtTheImageEdgesAndInHugeFonts)
{
    struct TextCase {
        int height;
        int x, y;
    };
    const TextCase cases[] = {
        {27, -11, 20}, {27, 60, -9}, {27, 150, 40}, {27, 40, 55}, {27, -200, 20}, {27, 20, 300}, {600, -20, -150},
    };
    for (const FontStyle style : {FontStyle::Regular, FontStyle::Italic}) {
        for (const TextCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.height) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
            Reset(180, 70);
            canvas_->SetFont(Times(c.height, style));
            for (int copy = 0; copy < 2; ++copy) canvas_->TextOut(c.x, c.y + copy, "Wfj 28");

            QImage expected = Blank(180, 70);
            {
                QPainter painter(&expected);
                CellFonts fonts(expected);
                const CellFont& font = fonts.Get(Times(c.height, style));
                painter.setFont(font.Font());
                for (int copy = 0; copy < 2; ++copy)
                    painter.drawText(QPoint(c.x, c.y + copy + font.Ascent()), QStringLiteral("Wfj 28"));
            }
            EXPECT_EQ(Drawn(), Art(expected));
        }
    }
}

// A long session draws more different texts than a font keeps: the kept pixels start
// afresh, and a text drawn again after that is still its own.
TEST_F(CanvasTest, TextOutStaysRightPastTheTextsAFontKeeps)
{
    Reset(120, 40);
    canvas_->SetFont(Times(14));
    for (int i = 0; i < 5000; ++i) canvas_->TextOut(200, 0, "text " + std::to_string(i));
    canvas_->TextOut(3, 2, "text 17");
    canvas_->TextOut(3, 20, "text 4999");

    QImage expected = Blank(120, 40);
    {
        QPainter painter(&expected);
        CellFonts fonts(expected);
        const CellFont& font = fonts.Get(Times(14));
        painter.setFont(font.Font());
        painter.drawText(QPoint(3, 2 + font.Ascent()), QStringLiteral("text 17"));
        painter.drawText(QPoint(3, 20 + font.Ascent()), QStringLiteral("text 4999"));
    }
    EXPECT_EQ(Drawn(), Art(expected));
}

// "Times New Roman" and "Arial" come from fontconfig's metric aliases.
TEST_F(CanvasTest, WindowsFontNamesResolveToLiberationFonts)
{
    EXPECT_EQ(QFontInfo(CellFonts(image_).Get(Times(20)).Font()).family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(CellFonts(image_).Get({"Arial", 20, FontStyle::Italic}).Font()).family(), "Liberation Sans");
}

// Measured on Liberation Serif Regular, the font of "Times New Roman": no whole pixel size
// gives these cell heights, so the font one pixel lower is taken.
TEST_F(CanvasTest, UnreachableCellHeightsTakeTheFontOnePixelLower)
{
    const std::set<int> unreachable = {7, 13, 18, 23, 28, 34, 38, 44, 48, 54, 59, 64, 69, 74, 79, 85, 89, 95, 100};
    for (int height = 5; height <= 100; ++height) {
        SCOPED_TRACE(height);
        canvas_->SetFont(Times(height));
        EXPECT_EQ(canvas_->TextHeight("X"), unreachable.count(height) ? height - 1 : height);
    }
}

// Against every cell height that a whole pixel size gives, found by trying them all: a
// requested height is met where some size reaches it, else the largest height below it.
TEST_F(CanvasTest, CellHeightIsTheLargestReachableUpToTheRequest)
{
    const std::pair<const char*, FontStyle> fonts[] = {
        {"Times New Roman", FontStyle::Regular}, {"Times New Roman", FontStyle::Bold},
        {"Times New Roman", FontStyle::Italic},  {"Arial", FontStyle::Regular},
        {"Arial", FontStyle::BoldItalic},
    };
    constexpr int kTallest = 220;
    for (const auto& [name, style] : fonts) {
        SCOPED_TRACE(std::string(name) + " style " + std::to_string(static_cast<int>(style)));
        QFont qfont = CellFonts(image_).Get({name, 10, style}).Font();
        std::set<int> reachable;
        for (int pixels = 1; pixels <= kTallest; ++pixels) {
            qfont.setPixelSize(pixels);
            reachable.insert(QFontMetrics(qfont, &image_).height());
        }
        for (int height = *reachable.begin(); height <= kTallest; ++height) {
            SCOPED_TRACE(height);
            canvas_->SetFont({name, height, style});
            EXPECT_EQ(canvas_->TextHeight(""), *std::prev(reachable.upper_bound(height)));
        }
    }
}

TEST_F(CanvasTest, HeightsOutsideTheFontsTakeTheNearestFont)
{
    QFont smallest = CellFonts(image_).Get(Times(1)).Font();
    smallest.setPixelSize(1);
    for (const int height : {0, -12}) {
        canvas_->SetFont(Times(height));
        EXPECT_EQ(canvas_->TextHeight("X"), QFontMetrics(smallest, &image_).height()) << height;
    }
    canvas_->SetFont(Times(1000000));
    const int huge = canvas_->TextHeight("X");
    EXPECT_GT(huge, 8192);
    EXPECT_LT(huge, 10000);
}

// Windows places each character at its own advance: no kerning pairs.
TEST_F(CanvasTest, TextWidthIsTheSumOfTheCharacters)
{
    canvas_->SetFont(Times(40));
    for (const char* pair : {"AV", "To", "Wa", "LT"}) {
        EXPECT_EQ(canvas_->TextWidth(pair), canvas_->TextWidth(std::string(1, pair[0])) + canvas_->TextWidth(pair + 1))
            << pair;
    }
    EXPECT_EQ(canvas_->TextWidth(""), 0);
    canvas_->SetFont({"Arial", 40, FontStyle::Regular});
    EXPECT_GT(canvas_->TextWidth("\xC3\x85r"), canvas_->TextWidth("r"));  // UTF-8
}

TEST(CanvasWithoutPainterTest, KeepsItsStateButRefusesToDraw)
{
    QtCanvas canvas;
    canvas.SetPen({Color::White, PenStyle::Dotted});
    canvas.SetBrush({Color::Black, BrushStyle::DiagonalCross});
    canvas.SetFont({"Arial", 17, FontStyle::Italic});
    EXPECT_EQ(canvas.GetPen().Style, PenStyle::Dotted);
    EXPECT_EQ(canvas.GetPen().PenColor, Color::White);
    EXPECT_EQ(canvas.GetBrush().Style, BrushStyle::DiagonalCross);
    EXPECT_EQ(canvas.GetFont().Name, "Arial");
    EXPECT_EQ(canvas.GetFont().Height, 17);
    EXPECT_THROW(canvas.Rectangle(0, 0, 5, 5), std::logic_error);
    EXPECT_THROW(canvas.TextWidth("x"), std::logic_error);
    EXPECT_THROW(canvas.DotGrid(0, 0, 5, 5, 4), std::logic_error);
}

}  // namespace
}  // namespace platform
