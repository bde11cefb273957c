#include "platform/qt/qt_dot_grid.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <QTransform>

namespace platform {
namespace {

constexpr QRgb kDot = 0xFF000000;  // opaque black; the rest of a ruler or cell is transparent

// Rulers are kept for this many steps; a caller that keeps changing steps has them made
// afresh.
constexpr std::size_t kMostRulers = 8;

// A cell is pitch x pitch pixels, one fill for the whole grid. A sparser grid, which no
// page draws, is filled row by row with cells two pixels high, since so large a square
// would cost too much memory: the transparent pixel under each dot keeps the next cell
// out of the row's edge, which rasterisers round outwards. Such a cell is pitch pixels
// wide, at most 2^17 since two dots of a row within +-2^16 pixels are no further apart,
// or two for a row of one dot.
constexpr long long kLargestSquareCell = 64;
constexpr int kSparseCell = 2;

// Where a cell begins, from the top-left corner of its dot's pixel. Rasterisers round an
// image whose edges lie on their own pixel grid either way: with the cells on the dots'
// pixels, pdftoppm put every dot a pixel to the left. Measured at 600 dpi over A4 pages
// in both orientations: pdftoppm keeps every dot on its pixel from just over 0 to 7/8 of a
// pixel across and from 0 to 7/8 down; Ghostscript, which aligns the page on its bottom
// edge and so shifts it by the fraction of a pixel in the page's height, from -1/4 to 3/8
// across and from -1/8 to 1/8 down. The cells begin in the middle of what both accept.
constexpr qreal kCellOffsetX = 0.25;
constexpr qreal kCellOffsetY = 0.0625;

// The cell of Qt::DiagCrossPattern: the two diagonals of an 8 x 8 square.
constexpr int kHatchCell = 8;

// The indexes i in [0, count) with origin + pitch * i in [low, high].
bool IndexRange(long long origin, long long pitch, int count, long long low, long long high, long long& first,
                long long& last)
{
    if (origin > high) return false;
    first = origin >= low ? 0 : (low - origin + pitch - 1) / pitch;
    last = std::min<long long>(count - 1, (high - origin) / pitch);
    return first <= last;
}

}  // namespace

QBrush PrintedCrossHatch(const QColor& color)
{
    QImage cell(kHatchCell, kHatchCell, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    for (int i = 0; i < kHatchCell; ++i) {
        cell.setPixelColor(i, i, color);
        cell.setPixelColor(kHatchCell - 1 - i, i, color);
    }
    QBrush hatch(cell);
    // Cells from the device's origin, as the image's pattern lies: a page hatched on paper
    // shows the pixels of its preview.
    hatch.setTransform(QTransform::fromTranslate(kCellOffsetX, kCellOffsetY));
    return hatch;
}

void DotGridPainter::Draw(QPainter& painter, ImagePixels* pixels, bool rasterDevice, const QRect& bounds, int x,
                          int y, int columns, int rows, int step)
{
    if (columns <= 0 || rows <= 0) return;
    Lattice dots{x, y, step, 0, 0, 0, 0};
    if (dots.Pitch < 0) {  // the same dots, counted from the opposite corner
        dots.OriginX += dots.Pitch * (columns - 1);
        dots.OriginY += dots.Pitch * (rows - 1);
        dots.Pitch = -dots.Pitch;
    }
    if (dots.Pitch == 0) {  // every dot on the first
        columns = rows = 1;
        dots.Pitch = 1;
    }
    if (!IndexRange(dots.OriginX, dots.Pitch, columns, bounds.left(), bounds.right(), dots.FirstColumn,
                    dots.LastColumn) ||
        !IndexRange(dots.OriginY, dots.Pitch, rows, bounds.top(), bounds.bottom(), dots.FirstRow, dots.LastRow)) {
        return;
    }
    if (pixels) {
        pixels->Dots(dots.OriginX + dots.Pitch * dots.FirstColumn, dots.OriginY + dots.Pitch * dots.FirstRow,
                     dots.Pitch, dots.LastColumn - dots.FirstColumn + 1, dots.LastRow - dots.FirstRow + 1, kDot);
    } else if (rasterDevice) {
        DrawRows(painter, bounds, dots);
    } else {
        FillPattern(painter, dots);
    }
}

// `bounds` is the image, so that no row reaches past the ruler.
void DotGridPainter::DrawRows(QPainter& painter, const QRect& bounds, const Lattice& dots)
{
    auto found = rulers_.find(dots.Pitch);
    if (found == rulers_.end() || found->second.width() != bounds.width()) {
        if (rulers_.size() >= kMostRulers) rulers_.clear();
        QImage ruler(bounds.width(), 1, QImage::Format_ARGB32_Premultiplied);
        ruler.fill(Qt::transparent);
        for (long long x = 0; x < bounds.width(); x += dots.Pitch) ruler.setPixel(static_cast<int>(x), 0, kDot);
        found = rulers_.insert_or_assign(dots.Pitch, std::move(ruler)).first;
    }
    const QImage& ruler = found->second;
    const QPoint first(static_cast<int>(dots.OriginX + dots.Pitch * dots.FirstColumn),
                       static_cast<int>(dots.OriginY + dots.Pitch * dots.FirstRow));
    const QRect row(0, 0, static_cast<int>(dots.Pitch * (dots.LastColumn - dots.FirstColumn) + 1), 1);
    for (long long j = 0; j <= dots.LastRow - dots.FirstRow; ++j) {
        painter.drawImage(first + QPoint(0, static_cast<int>(dots.Pitch * j)), ruler, row);
    }
}

void DotGridPainter::FillPattern(QPainter& painter, const Lattice& dots)
{
    const bool square = dots.Pitch <= kLargestSquareCell;
    const long long cellWidth = square || dots.LastColumn > dots.FirstColumn ? dots.Pitch : kSparseCell;
    const QSize cellSize(static_cast<int>(cellWidth), square ? static_cast<int>(dots.Pitch) : kSparseCell);
    if (cellSize_ != cellSize) {
        QImage cell(cellSize, QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        cell.setPixel(0, 0, kDot);
        cell_ = QBrush(cell);
        cellSize_ = cellSize;
    }
    const long long left = dots.OriginX + dots.Pitch * dots.FirstColumn;
    const long long top = dots.OriginY + dots.Pitch * dots.FirstRow;
    const int width = static_cast<int>(dots.Pitch * (dots.LastColumn - dots.FirstColumn) + 1);
    const int height = static_cast<int>(dots.Pitch * (dots.LastRow - dots.FirstRow) + 1);
    // The cells are placed by the brush's own transform: the painter's brush origin also
    // places the cross-hatch.
    QBrush brush = cell_;
    const auto fill = [&](long long y, int h) {
        brush.setTransform(QTransform::fromTranslate(left + kCellOffsetX, y + kCellOffsetY));
        painter.fillRect(QRect(static_cast<int>(left), static_cast<int>(y), width, h), brush);
    };
    if (square) {
        fill(top, height);
        return;
    }
    for (long long y = top; y < top + height; y += dots.Pitch) fill(y, 1);
}

}  // namespace platform
