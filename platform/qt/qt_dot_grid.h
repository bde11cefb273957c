// Canvas::DotGrid over a QPainter, drawn as each kind of device shows dots best:
//   - on the image, each row of dots is blended from a ruler image that holds one black
//     pixel every step pixels, one call per row;
//   - on a printer or in a PDF, the dots are a tiling pattern of one black pixel per
//     step x step cell. A viewer at screen resolution averages the pattern to a light
//     grey, where it would draw one dashed line per row at least a screen pixel wide and
//     so paint the whole area black; a printer or a 600-dpi rasteriser still puts every
//     dot on its own pixel.
// The cross-hatch brush on a printer or in a PDF is a tiling pattern of the same kind, for
// the same reason: Qt's own pattern is a tile of stroked hairlines there, which a viewer
// widens to whole screen pixels and so draws as dark stripes.
#pragma once

#include <map>

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include "platform/qt/qt_image_pixels.h"

namespace platform {

// For a printer or a PDF: the diagonal cross-hatch of Qt::DiagCrossPattern, which the
// image fills, in `color` with transparent gaps, as a tiling pattern whose pixels land on
// the device's pixels as the dots do.
QBrush PrintedCrossHatch(const QColor& color);

class DotGridPainter {
public:
    // The dots of Canvas::DotGrid(x, y, columns, rows, step) that lie in `bounds`, in black;
    // `rasterDevice` is true for the image, and `pixels` its memory when the canvas can set
    // them there (else nullptr).
    void Draw(QPainter& painter, ImagePixels* pixels, bool rasterDevice, const QRect& bounds, int x, int y,
              int columns, int rows, int step);

private:
    // The dots (OriginX + Pitch * i, OriginY + Pitch * j) for i in FirstColumn ... LastColumn
    // and j in FirstRow ... LastRow.
    struct Lattice {
        long long OriginX, OriginY, Pitch;
        long long FirstColumn, LastColumn, FirstRow, LastRow;
    };

    void DrawRows(QPainter& painter, const QRect& bounds, const Lattice& dots);
    void FillPattern(QPainter& painter, const Lattice& dots);

    // By pitch, a dot every pitch pixels from x = 0, as wide as the image: the pages draw
    // dots 4 pixels apart and dotted lines 3 apart.
    std::map<long long, QImage> rulers_;
    QBrush cell_;  // one dot in the top-left pixel of a cell of cellSize_
    QSize cellSize_;
};

}  // namespace platform
