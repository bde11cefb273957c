#include "pages/primitives.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "pages/rounding.h"
#include "platform/text.h"

namespace pages {
namespace {

constexpr int kDotPitch = 4;             // pixels between the dots of a painted day
constexpr long double kTextLift = 0.8L;  // of the text height, from the top to near the baseline

// The layouts keep their figures far inside the 32-bit range (the page size is bounded),
// but the primitives also take the canvas's text metrics and any caller's arguments: each
// sum is formed in 64 bits and held to the canvas's coordinate range.
int Coordinate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

int Sum(long long a, long long b) { return Coordinate(a + b); }

}  // namespace

void DrawingContext::SetFontScale(int unit, int divisor)
{
    fontUnit_ = unit;
    fontDivisor_ = divisor;
}

void DrawingContext::SetOrigin(int x, int y)
{
    originX_ = x;
    originY_ = y;
}

int DrawingContext::X(int x) const { return Sum(originX_, x); }

int DrawingContext::Y(int y) const { return Sum(originY_, y); }

void DrawingContext::DrawFrame(int x, int y, int w, int h)
{
    const int left = X(x);
    const int top = Y(y);
    canvas_.Rectangle(left, top, Sum(left, w - 1LL), Sum(top, h - 1LL));
}

void DrawingContext::SetPageFont(platform::FontStyle style, int size)
{
    platform::Font font = canvas_.GetFont();
    if (fontDivisor_ != 0)
        font.Height = Round(static_cast<long double>(fontUnit_) / fontDivisor_ * size);
    font.Style = style;
    canvas_.SetFont(font);
}

void DrawingContext::TextAt(int x, int y, const std::string& text)
{
    const int lift = Round(canvas_.TextHeight(text) * kTextLift);
    canvas_.TextOut(X(x), Sum(Y(y), -static_cast<long long>(lift)), text);
}

void DrawingContext::TextCentered(int x1, int x2, int y, const std::string& text)
{
    // Integer division truncates toward zero, as the centring rule asks.
    const long long left = (static_cast<long long>(x1) + x2 - canvas_.TextWidth(text)) / 2;
    TextAt(Coordinate(left), y, text);
}

void DrawingContext::TextRight(int x, int y, const std::string& text)
{
    TextAt(Sum(x, -static_cast<long long>(canvas_.TextWidth(text))), y, text);
}

std::string DrawingContext::FitTextBefore(const std::string& text, const std::string& mark, int width)
{
    if (mark.empty()) return FitText(text, width);
    return FitText(text, Sum(width, -static_cast<long long>(canvas_.TextWidth(mark)))) + mark;
}

std::string DrawingContext::FitText(const std::string& text, int width)
{
    const int fullWidth = canvas_.TextWidth(text);
    if (fullWidth <= width) return text;
    // The character boundaries; widths grow with each character, so halve the range.
    std::vector<std::size_t> ends{0};
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || !platform::IsUtf8Continuation(text[i])) ends.push_back(i);
    std::size_t fits = 0;
    std::size_t tooWide = ends.size() - 1;
    const auto fitsIn = [&](std::size_t end) { return canvas_.TextWidth(text.substr(0, ends[end])) <= width; };
    // Each measurement lays a new text out, and a page cuts dozens of texts: the first two
    // go to the share of characters that the width allows, which is then mostly the cut,
    // and halving goes on from there.
    if (tooWide > 1) {
        const long long share = fullWidth > 0 ? static_cast<long long>(tooWide) * std::max(width, 0) / fullWidth : 0;
        const std::size_t guess = static_cast<std::size_t>(std::clamp<long long>(share, 1, tooWide - 1));
        if (fitsIn(guess)) {
            fits = guess;
            if (guess + 1 < tooWide) (fitsIn(guess + 1) ? fits : tooWide) = guess + 1;
        } else {
            tooWide = guess;
            if (guess > 1) (fitsIn(guess - 1) ? fits : tooWide) = guess - 1;
        }
    }
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (fitsIn(middle))
            fits = middle;
        else
            tooWide = middle;
    }
    return text.substr(0, ends[fits]);
}

void DrawingContext::DotFill(int x, int y, int w, int h)
{
    const int columns = w / kDotPitch;
    const int rows = h / kDotPitch;
    if (columns <= 0 || rows <= 0) return;
    canvas_.DotGrid(X(x), Y(y), columns, rows, kDotPitch);
}

void DrawingContext::ClearBox(int x, int y, int w, int h)
{
    const platform::Brush saved = canvas_.GetBrush();
    canvas_.SetBrush({platform::Color::White, platform::BrushStyle::Solid});
    platform::Pen pen = canvas_.GetPen();
    pen.PenColor = platform::Color::White;
    canvas_.SetPen(pen);
    DrawFrame(x, y, w, h);
    pen.PenColor = platform::Color::Black;
    canvas_.SetPen(pen);
    canvas_.SetBrush(saved);
}

void DrawingContext::DottedLine(int x, int y, int length)
{
    platform::Pen pen = canvas_.GetPen();
    pen.Style = platform::PenStyle::Dotted;
    canvas_.SetPen(pen);
    canvas_.MoveTo(X(x), Y(y));
    canvas_.LineTo(Sum(X(x), length), Y(y));
    pen.Style = platform::PenStyle::Solid;
    canvas_.SetPen(pen);
}

void DrawingContext::HatchBox(int x, int y, int w, int h)
{
    const platform::Brush saved = canvas_.GetBrush();
    canvas_.SetBrush({platform::Color::Black, platform::BrushStyle::DiagonalCross});
    DrawFrame(x, y, w, h);
    canvas_.SetBrush(saved);
}

void DrawingContext::DrawMoonSymbol(int x, int y, int r, astro::MoonPhaseKind kind)
{
    const int cx = X(x);
    const int cy = Y(y);
    canvas_.Ellipse(Sum(cx, -static_cast<long long>(r)), Sum(cy, -static_cast<long long>(r)), Sum(cx, r), Sum(cy, r));
    const long long radius = r;
    switch (kind) {
    case astro::NewMoon: VerticalLines(cx, cy, radius, 1 - radius, radius - 1); break;
    case astro::FirstQuarter: VerticalLines(cx, cy, radius, 1 - radius, 0); break;
    case astro::LastQuarter: VerticalLines(cx, cy, radius, 0, radius - 1); break;
    default: break;  // the full moon, and any unknown kind, stays an empty circle
    }
}

// The columns first ... last of the disc around the canvas point (cx, cy), each from
// the circle's upper to its lower edge.
void DrawingContext::VerticalLines(int cx, int cy, long long r, long long first, long long last)
{
    for (long long i = first; i <= last; ++i) {
        const int h = Trunc(std::sqrt(static_cast<long double>(r * r - i * i)));
        const int column = Sum(cx, i);
        canvas_.MoveTo(column, Sum(cy, -static_cast<long long>(h)));
        canvas_.LineTo(column, Sum(cy, h));
    }
}

}  // namespace pages
