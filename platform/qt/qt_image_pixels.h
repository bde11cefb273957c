// Solid colour straight into the memory of the preview image. QPainter spends far more on
// checking its state for each small fill than on the few pixels a page's rule, dot or
// glyph covers, and a page makes thousands of them. With no transform, no clip and plain
// source-over drawing, an opaque colour on a 32-bit image sets exactly the pixels that
// QPainter::fillRect sets, to exactly the same value.
#pragma once

#include <vector>

#include <QImage>
#include <QPainter>
#include <QRgb>

#include "platform/raster_shapes.h"

namespace platform {

class ImagePixels {
public:
    // The image that `painter` draws on, when it is a 32-bit image (RGB32 or premultiplied
    // ARGB32) and the painter draws on it unchanged; else nullptr, and the caller draws
    // through the painter.
    static QImage* DirectImage(QPainter& painter);

    explicit ImagePixels(QImage& image) : image_(&image) {}

    // Sets the pixels [x, x + width) x [y, y + height) that lie in the image to the opaque
    // `rgb`; nothing for an empty box.
    void Fill(int x, int y, int width, int height, QRgb rgb);
    // Each run moved by (dx, dy), as Fill would set it: the many runs of one text or figure
    // in one call.
    void FillRuns(const std::vector<PixelRun>& runs, int dx, int dy, QRgb rgb);
    // The pixels (x + pitch * i, y + pitch * j) for 0 <= i < columns, 0 <= j < rows that lie
    // in the image, set to the opaque `rgb`; pitch >= 1.
    void Dots(long long x, long long y, long long pitch, long long columns, long long rows, QRgb rgb);

private:
    QImage* image_;
};

}  // namespace platform
