#include "platform/qt_fonts.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QString>

namespace platform {
namespace {

// Qt's font metrics overflow from about 18,000 pixels; no page needs a font near this.
constexpr int kMaxPixelSize = 8192;
// The cell of Times New Roman and of Liberation Serif is 2268 units of their 2048-unit em,
// so the first guess is within a pixel or two of the answer for these fonts.
constexpr double kCellPerEm = 2268.0 / 2048.0;

}  // namespace

const QFont& CellFonts::Get(const Font& font)
{
    const auto key = std::make_tuple(font.Name, font.Style, font.Height);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;

    QFont qfont(QString::fromStdString(font.Name));
    qfont.setStyleStrategy(QFont::NoAntialias);
    qfont.setKerning(false);
    qfont.setBold(font.Style == FontStyle::Bold || font.Style == FontStyle::BoldItalic);
    qfont.setItalic(font.Style == FontStyle::Italic || font.Style == FontStyle::BoldItalic);
    qfont.setPixelSize(PixelSizeFor(qfont, font.Height));
    return fonts_.emplace(key, qfont).first->second;
}

// The largest pixel size whose cell is at most `cellHeight`: heights grow with the pixel
// size, but some heights fall between two sizes.
int CellFonts::PixelSizeFor(QFont font, int cellHeight) const
{
    const auto height = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font, device_).height();
    };
    int pixels = static_cast<int>(std::clamp(std::lround(cellHeight / kCellPerEm), 1L, long{kMaxPixelSize}));
    while (pixels > 1 && height(pixels) > cellHeight) --pixels;
    while (pixels < kMaxPixelSize && height(pixels + 1) <= cellHeight) ++pixels;
    return pixels;
}

}  // namespace platform
