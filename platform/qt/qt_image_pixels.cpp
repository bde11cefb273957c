#include "platform/qt/qt_image_pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <QPaintDevice>
#include <QTransform>

namespace platform {
namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

}  // namespace

QImage* ImagePixels::DirectImage(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const bool plainFormat =
        image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied;
    const bool plainPainter = painter.transform().isIdentity() && !painter.hasClipping()
                              && painter.compositionMode() == QPainter::CompositionMode_SourceOver
                              && painter.opacity() == 1.0;
    return plainFormat && plainPainter ? image : nullptr;
}

void ImagePixels::Fill(int x, int y, int width, int height, QRgb rgb)
{
    // In 64 bits: a box near the far edge of the coordinates does not overflow.
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    const long long right = std::min<long long>(static_cast<long long>(x) + width, image_->width());
    const long long bottom = std::min<long long>(static_cast<long long>(y) + height, image_->height());
    if (left >= right || top >= bottom) return;
    const QRgb pixel = rgb | kOpaque;
    uchar* const bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    // White, the colour of every page's background, has four equal bytes: memset fills it
    // fastest.
    const bool white = pixel == kWhite;
    for (long long row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
        if (white) {
            std::memset(line + left, 0xFF, static_cast<std::size_t>(right - left) * sizeof(QRgb));
        } else {
            std::fill(line + left, line + right, pixel);
        }
    }
}

void ImagePixels::FillRuns(const std::vector<PixelRun>& runs, int dx, int dy, QRgb rgb)
{
    if (runs.empty()) return;
    const QRgb pixel = rgb | kOpaque;
    uchar* const bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    const long long width = image_->width();
    const long long height = image_->height();
    for (const PixelRun& run : runs) {
        const long long row = static_cast<long long>(run.Y) + dy;
        if (row < 0 || row >= height) continue;
        const long long x = static_cast<long long>(run.X) + dx;
        const long long left = std::max<long long>(x, 0);
        const long long right = std::min<long long>(x + run.Length, width);
        if (left >= right) continue;
        auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
        std::fill(line + left, line + right, pixel);
    }
}

void ImagePixels::Dots(long long x, long long y, long long pitch, long long columns, long long rows, QRgb rgb)
{
    if (pitch < 1) return;
    const auto firstInside = [pitch](long long origin) { return origin >= 0 ? 0 : (-origin + pitch - 1) / pitch; };
    const auto lastInside = [pitch](long long origin, long long count, long long extent) {
        return origin >= extent ? -1 : std::min(count - 1, (extent - 1 - origin) / pitch);
    };
    const long long firstColumn = firstInside(x);
    const long long lastColumn = lastInside(x, columns, image_->width());
    const long long firstRow = firstInside(y);
    const long long lastRow = lastInside(y, rows, image_->height());
    if (firstColumn > lastColumn || firstRow > lastRow) return;
    const QRgb pixel = rgb | kOpaque;
    uchar* const bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    for (long long j = firstRow; j <= lastRow; ++j) {
        auto* line = reinterpret_cast<QRgb*>(bits + (y + pitch * j) * stride);
        for (long long i = firstColumn; i <= lastColumn; ++i) line[x + pitch * i] = pixel;
    }
}

}  // namespace platform
