// The drawing surface of a page, with the drawing rules of the Windows graphics interface
// that the page layouts are written for:
//   - Rectangle and Ellipse cover [left, right - 1] x [top, bottom - 1]: the right and
//     bottom edge are left out, so Rectangle(l, t, r, t + 1) is a rule one pixel high;
//   - LineTo leaves out its end point;
//   - TextOut places the top-left corner of the text's cell at the point, and draws no
//     background box;
//   - a font height is the character cell height in pixels (ascent + descent);
//   - a clear brush draws outlines only; a cross-hatch brush leaves its gaps untouched.
// Coordinates are device pixels of the target, (0, 0) at the top left of the printable
// area, as 32-bit integers. Everything is black on white.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class Color : uint8_t { Black, White };
enum class PenStyle : uint8_t { Solid, Dotted };
enum class BrushStyle : uint8_t { Clear, Solid, DiagonalCross };
enum class FontStyle : uint8_t { Regular, Bold, Italic, BoldItalic };

struct Pen {
    Color PenColor = Color::Black;
    PenStyle Style = PenStyle::Solid;
};

struct Brush {
    Color BrushColor = Color::Black;
    BrushStyle Style = BrushStyle::Clear;
};

struct Font {
    std::string Name = "Times New Roman";
    int Height = 12;  // the character cell height in pixels
    FontStyle Style = FontStyle::Regular;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual Pen GetPen() const = 0;
    virtual void SetPen(const Pen& pen) = 0;
    virtual Brush GetBrush() const = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual Font GetFont() const = 0;
    virtual void SetFont(const Font& font) = 0;

    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // `text` is UTF-8.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    virtual void SetPixel(int x, int y, Color color) = 0;

    // Black pixels at (x + step * i, y + step * j) for 0 <= i < columns, 0 <= j < rows,
    // leaving the pixels between them untouched: the same pixels as one SetPixel per dot,
    // in one drawing operation.
    virtual void DotGrid(int x, int y, int columns, int rows, int step) = 0;
};

}  // namespace platform
