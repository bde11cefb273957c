#include "platform/qt/qt_fonts.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>
#include <QString>

namespace platform {
namespace {

// Qt's font metrics overflow from about 18,000 pixels; no page needs a font near this.
constexpr int kMaxPixelSize = 8192;
// The cell of Times New Roman and of Liberation Serif is 2268 units of their 2048-unit em,
// so the first guess is within a pixel or two of the answer for these fonts.
constexpr double kCellPerEm = 2268.0 / 2048.0;
// A page measures and draws a few hundred different texts per font; a long session
// showing page after page starts the texts of a font afresh beyond this many.
constexpr std::size_t kMaxKeptTexts = 4096;
// The pixels of long texts in large fonts take room: the stamps of a font start afresh
// beyond this many runs (12 bytes each).
constexpr std::size_t kMaxKeptRuns = std::size_t{1} << 18;

}  // namespace

CellFont::CellFont(const QFont& font, const QPaintDevice& device) : font_(font), device_(&device)
{
    const QFontMetrics metrics(font_, device_);
    ascent_ = metrics.ascent();
    height_ = metrics.height();
}

int CellFont::Width(const std::string& text)
{
    const auto found = widths_.find(text);
    if (found != widths_.end()) return found->second;
    if (widths_.size() >= kMaxKeptTexts) widths_.clear();
    const int width = QFontMetrics(font_, device_).horizontalAdvance(QString::fromStdString(text));
    widths_.emplace(text, width);
    return width;
}

const QList<QGlyphRun>& CellFont::Glyphs(const std::string& text)
{
    const auto found = glyphs_.find(text);
    if (found != glyphs_.end()) return found->second;
    if (glyphs_.size() >= kMaxKeptTexts) glyphs_.clear();
    // One line of left-to-right text, as QPainter::drawText at a point lays it out.
    QTextLayout layout(QString::fromStdString(text), font_, device_);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    const QPointF baseline(0, line.ascent());
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) position -= baseline;
        run.setPositions(positions);
    }
    return glyphs_.emplace(text, std::move(runs)).first->second;
}

const TextStamp* CellFont::Stamp(const std::string& text, TextStamper& stamper)
{
    auto found = stamps_.find(text);
    if (found == stamps_.end()) {
        if (stamps_.size() >= kMaxKeptTexts || keptRuns_ >= kMaxKeptRuns) {
            stamps_.clear();
            keptRuns_ = 0;
        }
        found = stamps_.emplace(text, stamper.Make(Glyphs(text), Width(text), ascent_, height_)).first;
        if (found->second) keptRuns_ += found->second->Runs.size();
    }
    return found->second ? &*found->second : nullptr;
}

CellFont& CellFonts::Get(const Font& font)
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
    return fonts_.try_emplace(key, qfont, *device_).first->second;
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
