#include "platform/qt/qt_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <QLineF>
#include <QList>
#include <QPaintEngine>
#include <QRect>
#include <QRectF>
#include <QString>


namespace platform {
namespace {

// Coordinates are clamped to +-kFarOutside, well beyond the far edge of any page (A3 at
// 2400 dpi is 39,685 pixels across): what shows of a rule, box, text or dot stays the same,
// and Qt's integer geometry stays far from overflow.
constexpr int kFarOutside = 1 << 16;

// Qt strokes a 1-pixel pen centred on its path, and the Windows pixel (x, y) is the square
// [x, x + 1) x [y, y + 1). So rules are stroked through pixel centres with flat ends: they
// then cover whole pixels, which the raster engine and PDF rasterisers fill alike.
constexpr qreal kPixelCentre = 0.5;

// The dotted pen: one pixel on, two off.
constexpr int kDotPeriod = 3;
constexpr qreal kDotOn = 1;
constexpr qreal kDotOff = kDotPeriod - kDotOn;

int Clamp(int v) { return std::clamp(v, -kFarOutside, kFarOutside); }

QColor ToQColor(Color color) { return color == Color::Black ? QColor(Qt::black) : QColor(Qt::white); }

QPen RulePen(Color color) { return QPen(ToQColor(color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

// -1, 0 or 1: the direction from a to b.
int Step(int a, int b) { return (b > a) - (b < a); }

// Windows takes the corners of a box in either order.
void OrderBox(int& left, int& top, int& right, int& bottom)
{
    left = Clamp(left);
    top = Clamp(top);
    right = Clamp(right);
    bottom = Clamp(bottom);
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
}

}  // namespace

QtCanvas::QtCanvas() : qpen_(RulePen(Color::Black)), textPen_(qpen_) {}

void QtCanvas::Attach(QPainter* painter)
{
    painter_ = painter;
    fonts_.reset();
    currentFont_ = nullptr;
    painterFont_ = nullptr;
    pixels_.reset();
    if (!painter_) return;
    fonts_.emplace(*painter_->device());
    rasterDevice_ = painter_->paintEngine()->type() == QPaintEngine::Raster;
    if (QImage* image = ImagePixels::DirectImage(*painter_)) pixels_.emplace(*image);
    SetBrush(brush_);  // the cross-hatch of this kind of device
}

QPainter& QtCanvas::Painter()
{
    if (!painter_) throw std::logic_error("The canvas was drawn on before its page was begun");
    return *painter_;
}

CellFont& QtCanvas::CurrentFont()
{
    Painter();
    if (!currentFont_) currentFont_ = &fonts_->Get(font_);
    return *currentFont_;
}

void QtCanvas::SetPen(const Pen& pen)
{
    pen_ = pen;
    qpen_ = RulePen(pen.PenColor);
    if (pen.Style == PenStyle::Dotted) qpen_.setDashPattern({kDotOn, kDotOff});
}

void QtCanvas::SetBrush(const Brush& brush)
{
    brush_ = brush;
    switch (brush.Style) {
    case BrushStyle::Clear: qbrush_ = QBrush(Qt::NoBrush); break;
    case BrushStyle::Solid: qbrush_ = QBrush(ToQColor(brush.BrushColor)); break;
    case BrushStyle::DiagonalCross:
        if (rasterDevice_) {
            qbrush_ = QBrush(ToQColor(brush.BrushColor), Qt::DiagCrossPattern);
        } else {
            auto found = printedHatches_.find(brush.BrushColor);
            if (found == printedHatches_.end()) {
                found = printedHatches_.emplace(brush.BrushColor, PrintedCrossHatch(ToQColor(brush.BrushColor))).first;
            }
            qbrush_ = found->second;
        }
        break;
    }
}

void QtCanvas::SetFont(const Font& font)
{
    font_ = font;
    currentFont_ = nullptr;
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom)
{
    QPainter& painter = Painter();
    OrderBox(left, top, right, bottom);
    if (right == left || bottom == top) return;
    // A box one pixel across is all outline: the one line of its pixels.
    if (right - left == 1) {
        StraightLine(left, top, left, bottom);
    } else if (bottom - top == 1) {
        StraightLine(left, top, right, top);
    } else if (rasterDevice_ && pen_.Style == PenStyle::Solid) {
        // The pixels that drawRect strokes and fills, as four runs of outline and one fill
        // inside them, without the stroker.
        const int width = right - left;
        const int height = bottom - top;
        if (brush_.Style == BrushStyle::Solid && pixels_) {
            pixels_->Fill(left + 1, top + 1, width - 2, height - 2, ToQColor(brush_.BrushColor).rgb());
        } else if (brush_.Style != BrushStyle::Clear) {
            painter.fillRect(QRect(left + 1, top + 1, width - 2, height - 2), qbrush_);
        }
        const QColor outline = ToQColor(pen_.PenColor);
        FillBox(left, top, width, 1, outline);
        FillBox(left, bottom - 1, width, 1, outline);
        FillBox(left, top + 1, 1, height - 2, outline);
        FillBox(right - 1, top + 1, 1, height - 2, outline);
    } else {
        painter.setPen(qpen_);
        painter.setBrush(qbrush_);
        painter.drawRect(QRectF(left + kPixelCentre, top + kPixelCentre, right - left - 1, bottom - top - 1));
        // A PDF writes the painter's brush again, as a new pattern for the cross-hatch,
        // whenever anything later changes the painter's state.
        painter.setBrush(Qt::NoBrush);
    }
}

// Qt's own ellipse misses the sides of small and narrow boxes; the runs reach them.
// The outline is drawn solid whatever the pen style.
void QtCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Painter();
    OrderBox(left, top, right, bottom);
    const EllipseRuns runs = EllipsePixels(left, top, right, bottom);
    if (brush_.Style != BrushStyle::Clear) FillRuns(runs.Inside, qbrush_);
    FillRuns(runs.Outline, QBrush(ToQColor(pen_.PenColor)));
}

void QtCanvas::MoveTo(int x, int y)
{
    x_ = Clamp(x);
    y_ = Clamp(y);
}

void QtCanvas::LineTo(int x, int y)
{
    Painter();
    x = Clamp(x);
    y = Clamp(y);
    if (x == x_ || y == y_) {
        StraightLine(x_, y_, x, y);
    } else {
        FillRuns(LinePixels(x_, y_, x, y, pen_.Style == PenStyle::Dotted), QBrush(ToQColor(pen_.PenColor)));
    }
    x_ = x;
    y_ = y;
}

// Each run is filled as a rectangle of its own, as QPainter::fillRect fills it. On paper
// they share one brush: fillRect sets the painter's pen and brush for each run and puts
// them back, and a PDF then writes the colour, or a new pattern for the cross-hatch, again
// for every run of every moon. The image keeps fillRect, which fills memory directly.
void QtCanvas::FillRuns(const std::vector<PixelRun>& runs, const QBrush& brush)
{
    QPainter& painter = Painter();
    if (pixels_ && brush.style() == Qt::SolidPattern) {
        pixels_->FillRuns(runs, 0, 0, brush.color().rgb());
        return;
    }
    if (rasterDevice_) {
        for (const PixelRun& run : runs) painter.fillRect(QRect(run.X, run.Y, run.Length, 1), brush);
        return;
    }
    if (runs.empty()) return;
    const QPen pen = painter.pen();
    const QBrush previous = painter.brush();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    for (const PixelRun& run : runs) painter.drawRect(QRect(run.X, run.Y, run.Length, 1));
    painter.setBrush(previous);
    painter.setPen(pen);
}

// A box of solid colour, as QPainter::fillRect fills it.
void QtCanvas::FillBox(int x, int y, int width, int height, const QColor& color)
{
    if (pixels_) {
        pixels_->Fill(x, y, width, height, color.rgb());
    } else {
        Painter().fillRect(QRect(x, y, width, height), color);
    }
}

// A horizontal or vertical line from (x0, y0) toward (x1, y1) without the end point. The
// stroke begins at the edge of the first pixel, so that a dotted line starts with a dot.
void QtCanvas::StraightLine(int x0, int y0, int x1, int y1)
{
    QPainter& painter = Painter();
    if (x0 == x1 && y0 == y1) return;
    // On the image a solid line is its run of pixels, which the raster engine fills as
    // memory. A printer or a viewer widens a stroke to at least one of its own pixels,
    // where a fill as thin as a printer pixel could vanish at screen resolution.
    if (rasterDevice_ && pen_.Style == PenStyle::Solid) {
        const QPoint last(x1 - Step(x0, x1), y1 - Step(y0, y1));
        const QRect line(QPoint(std::min(x0, last.x()), std::min(y0, last.y())),
                         QPoint(std::max(x0, last.x()), std::max(y0, last.y())));
        FillBox(line.x(), line.y(), line.width(), line.height(), ToQColor(pen_.PenColor));
        return;
    }
    // A black dotted line is a row or a column of dots, which the image blends from a ruler
    // rather than stroking each dash.
    if (rasterDevice_ && pen_.PenColor == Color::Black) {
        const int length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        const int dots = (length + kDotPeriod - 1) / kDotPeriod;
        const int step = x1 < x0 || y1 < y0 ? -kDotPeriod : kDotPeriod;
        DotGrid(x0, y0, y0 == y1 ? dots : 1, y0 == y1 ? 1 : dots, step);
        return;
    }
    painter.setPen(qpen_);
    if (y0 == y1) {
        const int edge = x1 < x0 ? 1 : 0;
        painter.drawLine(QLineF(x0 + edge, y0 + kPixelCentre, x1 + edge, y0 + kPixelCentre));
    } else {
        const int edge = y1 < y0 ? 1 : 0;
        painter.drawLine(QLineF(x0 + kPixelCentre, y0 + edge, x0 + kPixelCentre, y1 + edge));
    }
}

void QtCanvas::TextOut(int x, int y, const std::string& text)
{
    QPainter& painter = Painter();
    CellFont& font = CurrentFont();
    const QPoint baseline(Clamp(x), Clamp(y) + font.Ascent());
    // Text has the font's colour, which the pages leave black, not the pen's.
    if (pixels_) {
        if (const TextStamp* stamp = font.Stamp(text, stamper_)) {
            pixels_->FillRuns(stamp->Runs, baseline.x(), baseline.y(), qRgb(0, 0, 0));
            return;
        }
    }
    painter.setPen(textPen_);
    if (rasterDevice_) {
        // Each glyph run carries its own font: the painter's is never asked for.
        for (const QGlyphRun& run : font.Glyphs(text)) painter.drawGlyphRun(baseline, run);
        return;
    }
    // Handing the painter a font makes it resolve the font for the device anew.
    if (painterFont_ != &font) {
        painter.setFont(font.Font());
        painterFont_ = &font;
    }
    painter.drawText(baseline, QString::fromStdString(text));
}

int QtCanvas::TextWidth(const std::string& text) { return CurrentFont().Width(text); }

// The cell height, whatever the text.
int QtCanvas::TextHeight(const std::string&) { return CurrentFont().Height(); }

void QtCanvas::SetPixel(int x, int y, Color color)
{
    Painter();
    if (x != Clamp(x) || y != Clamp(y)) return;
    FillBox(x, y, 1, 1, ToQColor(color));
}

void QtCanvas::DotGrid(int x, int y, int columns, int rows, int step)
{
    QPainter& painter = Painter();
    // Dots off the image would not show; on paper the page's own edges clip them.
    const QRect bounds = rasterDevice_ ? QRect(0, 0, painter.device()->width(), painter.device()->height())
                                       : QRect(QPoint(-kFarOutside, -kFarOutside), QPoint(kFarOutside, kFarOutside));
    dots_.Draw(painter, pixels_ ? &*pixels_ : nullptr, rasterDevice_, bounds, x, y, columns, rows, step);
}

}  // namespace platform
