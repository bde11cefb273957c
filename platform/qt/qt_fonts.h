// Qt fonts for the canvas's fonts, whose height is the character cell (ascent + descent)
// in pixels, as a positive font height is on Windows. "Times New Roman" and "Arial" are
// found by fontconfig, which gives their metric-compatible Liberation fonts.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>

#include "platform/canvas.h"
#include "platform/qt/qt_text_stamp.h"

namespace platform {

// A Qt font with what the canvas asks of it for every text, measured once: a page sets
// a few fonts and places thousands of texts in them, many of them the same.
class CellFont {
public:
    CellFont(const QFont& font, const QPaintDevice& device);

    const QFont& Font() const { return font_; }
    int Ascent() const { return ascent_; }  // from the top of the cell to the baseline
    int Height() const { return height_; }  // the cell: ascent + descent
    // The advance of the UTF-8 `text`.
    int Width(const std::string& text);
    // The glyphs of the UTF-8 `text` as QPainter::drawText shapes them, positioned from
    // the start of its baseline.
    const QList<QGlyphRun>& Glyphs(const std::string& text);
    // The pixels of Glyphs(text) on an image, made with `stamper` when first asked for;
    // nullptr for a text that TextStamper cannot stamp.
    const TextStamp* Stamp(const std::string& text, TextStamper& stamper);

private:
    QFont font_;
    const QPaintDevice* device_;
    int ascent_;
    int height_;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<std::string, QList<QGlyphRun>> glyphs_;
    std::unordered_map<std::string, std::optional<TextStamp>> stamps_;
    std::size_t keptRuns_ = 0;  // in stamps_
};

// The fonts of one paint device.
class CellFonts {
public:
    explicit CellFonts(const QPaintDevice& device) : device_(&device) {}

    // The font for `font`, without antialiasing and without kerning (Windows places each
    // character at its own advance). Its cell height is font.Height where a whole pixel
    // size reaches it, else the largest height below that one does; heights below the
    // smallest font give the smallest font, and no font is larger than 8192 pixels. The
    // reference stays valid as long as this object. Needs a QGuiApplication.
    CellFont& Get(const Font& font);

private:
    int PixelSizeFor(QFont font, int cellHeight) const;

    const QPaintDevice* device_;
    // Finding a pixel size measures several fonts; pages ask for the same few many times.
    std::map<std::tuple<std::string, FontStyle, int>, CellFont> fonts_;
};

}  // namespace platform
