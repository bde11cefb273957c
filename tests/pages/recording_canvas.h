// A canvas and a page target that write every drawing call as one line of text, for
// golden-file tests of the pages. Text metrics are fixed and deterministic:
//   TextHeight = the font height;
//   TextWidth  = (UTF-8 characters x font height) / 2, truncated.
// Line formats:
//   Pen Black Dotted | Brush White Solid | Font "Times New Roman" 25 Bold
//   Rectangle l t r b | Ellipse l t r b | MoveTo x y | LineTo x y
//   TextOut x y "text" | Pixel x y Black | DotGrid x y columns rows step
//   SetOrientation Landscape | BeginDoc | EndDoc
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/page_target.h"

namespace pages_test {

class RecordingCanvas : public platform::Canvas {
public:
    std::vector<std::string> Lines;

    platform::Pen GetPen() const override { return pen_; }
    void SetPen(const platform::Pen& pen) override;
    platform::Brush GetBrush() const override { return brush_; }
    void SetBrush(const platform::Brush& brush) override;
    platform::Font GetFont() const override { return font_; }
    void SetFont(const platform::Font& font) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void SetPixel(int x, int y, platform::Color color) override;
    void DotGrid(int x, int y, int columns, int rows, int step) override;

private:
    platform::Pen pen_;
    platform::Brush brush_;
    platform::Font font_;
};

// The printer (portrait size given; width and height swap in landscape) or the preview
// image (its size as given). Its calls go to the canvas's lines.
class RecordingTarget : public platform::PageTarget {
public:
    RecordingTarget(bool printer, int width, int height) : printer_(printer), width_(width), height_(height) {}

    bool IsPrinter() const override { return printer_; }
    void SetOrientation(platform::Orientation orientation) override;
    void BeginDoc() override { canvas_.Lines.push_back("BeginDoc"); }
    void NewPage() override { canvas_.Lines.push_back("NewPage"); }
    void EndDoc() override { canvas_.Lines.push_back("EndDoc"); }
    int PageWidth() const override { return landscape_ ? height_ : width_; }
    int PageHeight() const override { return landscape_ ? width_ : height_; }
    platform::Canvas& GetCanvas() override { return canvas_; }

    std::vector<std::string>& Lines() { return canvas_.Lines; }
    // All lines, each ended by a newline.
    std::string Text() const;

private:
    RecordingCanvas canvas_;
    bool printer_;
    int width_;
    int height_;
    bool landscape_ = false;
};

}  // namespace pages_test
