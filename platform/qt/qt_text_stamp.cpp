#include "platform/qt/qt_text_stamp.h"

#include <algorithm>

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRgb>

namespace platform {
namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF000000;
// The scratch image of the largest text stamped: 4 MB. A larger text is drawn as glyphs.
constexpr long long kMaxScratchPixels = 1LL << 20;

}  // namespace

std::optional<TextStamp> TextStamper::Make(const QList<QGlyphRun>& glyphs, int advance, int ascent, int cellHeight)
{
    // A cell's height of room on every side holds the overhang of italic and accented
    // glyphs.
    const long long room = std::max(cellHeight, 1);
    const long long width = std::max(advance, 0) + 2 * room;
    const long long height = 3 * room;
    if (width * height > kMaxScratchPixels) return std::nullopt;
    const QRect area(0, 0, static_cast<int>(width), static_cast<int>(height));
    // Exactly the room: what falls outside it is not drawn, and ink on its border tells.
    if (scratch_.size() != area.size()) {
        scratch_ = QImage(area.size(), QImage::Format_RGB32);
        if (scratch_.isNull()) return std::nullopt;
        scratch_.fill(kPaper);
    }
    const int baselineY = static_cast<int>(room) + ascent;
    const QPointF baseline(room, baselineY);  // glyph positions are from the baseline
    {
        QPainter painter(&scratch_);
        painter.setPen(QPen(QColor(Qt::black)));
        for (const QGlyphRun& run : glyphs) painter.drawGlyphRun(baseline, run);
    }

    TextStamp stamp;
    bool fits = true;
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scratch_.scanLine(y));
        for (int x = 0; x < area.width();) {
            if (line[x] == kPaper) {
                ++x;
                continue;
            }
            if (line[x] != kInk) {  // a grey edge: not the black of a stamp
                fits = false;
                ++x;
                continue;
            }
            const int start = x;
            while (x < area.width() && line[x] == kInk) ++x;
            if (y == 0 || y == area.height() - 1 || start == 0 || x == area.width()) fits = false;
            stamp.Runs.push_back({start - static_cast<int>(room), y - baselineY, x - start});
        }
        for (int x = 0; x < area.width(); ++x) line[x] = kPaper;
    }
    if (!fits) return std::nullopt;
    return stamp;
}

}  // namespace platform
