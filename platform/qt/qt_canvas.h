// The canvas over a QPainter, for every target: the preview image, a PDF file, a printer.
// It keeps the Windows drawing rules of canvas.h on all three alike, without antialiasing:
// what a 1-pixel figure covers does not depend on the device or on the PDF viewer.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QBrush>
#include <QPainter>
#include <QPen>

#include "platform/canvas.h"
#include "platform/qt/qt_dot_grid.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_image_pixels.h"
#include "platform/qt/qt_text_stamp.h"
#include "platform/raster_shapes.h"

namespace platform {

class QtCanvas final : public Canvas {
public:
    // Draws nothing until a painter is attached, but keeps the pen, brush and font set
    // before: a printed page sets them before its document begins. A drawing operation
    // without a painter raises std::logic_error.
    QtCanvas();
    // It keeps pointers into its own font cache.
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    // Draws with `painter` from now on, which must stay active while it is attached;
    // nullptr detaches it.
    void Attach(QPainter* painter);

    Pen GetPen() const override { return pen_; }
    void SetPen(const Pen& pen) override;
    Brush GetBrush() const override { return brush_; }
    void SetBrush(const Brush& brush) override;
    Font GetFont() const override { return font_; }
    void SetFont(const Font& font) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void SetPixel(int x, int y, Color color) override;
    void DotGrid(int x, int y, int columns, int rows, int step) override;

private:
    QPainter& Painter();
    CellFont& CurrentFont();
    void StraightLine(int x0, int y0, int x1, int y1);
    void FillRuns(const std::vector<PixelRun>& runs, const QBrush& brush);
    void FillBox(int x, int y, int width, int height, const QColor& color);

    QPainter* painter_ = nullptr;
    // Whether the painter fills device pixels itself (the preview image), rather than
    // describing shapes for a printer or a PDF viewer to rasterise at its own resolution.
    bool rasterDevice_ = false;
    // The image itself, when the painter draws on a 32-bit image as it is.
    std::optional<ImagePixels> pixels_;
    TextStamper stamper_;
    std::optional<CellFonts> fonts_;
    CellFont* currentFont_ = nullptr;        // the font of font_, once asked for
    const CellFont* painterFont_ = nullptr;  // the font that the painter holds for drawText
    Pen pen_;
    Brush brush_;
    Font font_;
    QPen qpen_;
    // Black, as the rule pen starts: text between black rules changes no painter state.
    QPen textPen_;
    QBrush qbrush_ = QBrush(Qt::NoBrush);
    // By colour, made once: a PDF holds each new one as an image of its own.
    std::map<Color, QBrush> printedHatches_;
    DotGridPainter dots_;
    int x_ = 0;  // the current position of MoveTo and LineTo
    int y_ = 0;
};

}  // namespace platform
