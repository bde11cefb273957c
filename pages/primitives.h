// The drawing context of one page and the primitives through which every layout draws.
//
// All positions are relative to the page's origin, which each layout sets once; the
// primitives add it before anything reaches the canvas. The canvas keeps the Windows
// drawing rules (platform/canvas.h): a frame of height 2 is a rule one pixel high, a
// frame of height 3 a rule two pixels high, and lines leave out their end point.
#pragma once

#include <string>

#include "astro/moon_phase.h"
#include "platform/canvas.h"

namespace pages {

class DrawingContext {
public:
    explicit DrawingContext(platform::Canvas& canvas) : canvas_(canvas) {}

    // The layout's font unit: SetPageFont's size is in `divisor`ths of `unit` pixels.
    // Until it is set, SetPageFont changes the style only.
    void SetFontScale(int unit, int divisor);

    void SetOrigin(int x, int y);
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }

    // An outline with the current pen and brush: the rectangle (x, y) ... (x + w - 1,
    // y + h - 1) as the canvas draws it.
    void DrawFrame(int x, int y, int w, int h);

    // Cell height Round(unit / divisor * size) and the style; the font name stays.
    void SetPageFont(platform::FontStyle style, int size);

    // Text lifted by 80 percent of its height, so that `y` lies close to its baseline.
    void TextAt(int x, int y, const std::string& text);
    // Centred between x1 and x2; a text wider than the span overflows both sides alike.
    void TextCentered(int x1, int x2, int y, const std::string& text);
    // Ending at x.
    void TextRight(int x, int y, const std::string& text);
    // The longest beginning of `text`, cut between characters, that is at most `width`
    // pixels wide in the current font.
    std::string FitText(const std::string& text, int width);
    // `text` cut as FitText cuts it, so that `mark` after it, never cut, also fits.
    std::string FitTextBefore(const std::string& text, const std::string& mark, int width);

    // A painted day: black pixels on a 4-pixel grid whose first dot is at (x, y),
    // w div 4 columns by h div 4 rows, in one canvas operation. An area less than 4
    // pixels wide or high gets none.
    void DotFill(int x, int y, int w, int h);
    // The area of DrawFrame filled white with a white outline; the brush is restored and
    // the pen left black.
    void ClearBox(int x, int y, int w, int h);
    // A dotted horizontal line from (x, y) toward (x + length, y); the pen is left solid.
    void DottedLine(int x, int y, int length);
    // The rectangle of DrawFrame outlined black and filled with a diagonal cross-hatch
    // whose gaps leave what lies beneath; the brush is restored.
    void HatchBox(int x, int y, int w, int h);
    // A circle of radius r around (x, y), filled by vertical lines by kind: a disc for the
    // new moon, the left half for the first quarter, nothing for the full moon, the right
    // half for the last quarter. Any other kind draws the circle alone.
    void DrawMoonSymbol(int x, int y, int r, astro::MoonPhaseKind kind);

private:
    int X(int x) const;
    int Y(int y) const;
    void VerticalLines(int cx, int cy, long long r, long long first, long long last);

    platform::Canvas& canvas_;
    int originX_ = 0;
    int originY_ = 0;
    int fontUnit_ = 0;
    int fontDivisor_ = 0;  // 0: no scale yet
};

}  // namespace pages
