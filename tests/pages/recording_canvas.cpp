#include "recording_canvas.h"

#include "platform/text.h"

namespace pages_test {
namespace {

const char* ColorName(platform::Color color) { return color == platform::Color::Black ? "Black" : "White"; }

const char* PenStyleName(platform::PenStyle style) { return style == platform::PenStyle::Solid ? "Solid" : "Dotted"; }

const char* BrushStyleName(platform::BrushStyle style)
{
    switch (style) {
    case platform::BrushStyle::Clear: return "Clear";
    case platform::BrushStyle::Solid: return "Solid";
    case platform::BrushStyle::DiagonalCross: return "DiagonalCross";
    }
    return "?";
}

const char* FontStyleName(platform::FontStyle style)
{
    switch (style) {
    case platform::FontStyle::Regular: return "Regular";
    case platform::FontStyle::Bold: return "Bold";
    case platform::FontStyle::Italic: return "Italic";
    case platform::FontStyle::BoldItalic: return "BoldItalic";
    }
    return "?";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Numbers(std::initializer_list<int> values)
{
    std::string line;
    for (int v : values) line += " " + std::to_string(v);
    return line;
}

int Utf8Length(const std::string& text)
{
    int characters = 0;
    for (char c : text) characters += !platform::IsUtf8Continuation(c);
    return characters;
}

}  // namespace

void RecordingCanvas::SetPen(const platform::Pen& pen)
{
    pen_ = pen;
    Lines.push_back(std::string("Pen ") + ColorName(pen.PenColor) + " " + PenStyleName(pen.Style));
}

void RecordingCanvas::SetBrush(const platform::Brush& brush)
{
    brush_ = brush;
    Lines.push_back(std::string("Brush ") + ColorName(brush.BrushColor) + " " + BrushStyleName(brush.Style));
}

void RecordingCanvas::SetFont(const platform::Font& font)
{
    font_ = font;
    Lines.push_back("Font " + Quoted(font.Name) + " " + std::to_string(font.Height) + " " + FontStyleName(font.Style));
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Lines.push_back("Rectangle" + Numbers({left, top, right, bottom}));
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Lines.push_back("Ellipse" + Numbers({left, top, right, bottom}));
}

void RecordingCanvas::MoveTo(int x, int y) { Lines.push_back("MoveTo" + Numbers({x, y})); }

void RecordingCanvas::LineTo(int x, int y) { Lines.push_back("LineTo" + Numbers({x, y})); }

void RecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    Lines.push_back("TextOut" + Numbers({x, y}) + " " + Quoted(text));
}

int RecordingCanvas::TextWidth(const std::string& text)
{
    return static_cast<int>(static_cast<long long>(Utf8Length(text)) * font_.Height / 2);
}

int RecordingCanvas::TextHeight(const std::string&) { return font_.Height; }

void RecordingCanvas::SetPixel(int x, int y, platform::Color color)
{
    Lines.push_back("Pixel" + Numbers({x, y}) + " " + ColorName(color));
}

void RecordingCanvas::DotGrid(int x, int y, int columns, int rows, int step)
{
    Lines.push_back("DotGrid" + Numbers({x, y, columns, rows, step}));
}

void RecordingTarget::SetOrientation(platform::Orientation orientation)
{
    landscape_ = orientation == platform::Orientation::Landscape;
    canvas_.Lines.push_back(landscape_ ? "SetOrientation Landscape" : "SetOrientation Portrait");
}

std::string RecordingTarget::Text() const
{
    std::string text;
    for (const std::string& line : canvas_.Lines) text += line + "\n";
    return text;
}

}  // namespace pages_test
