// Qt fonts for the canvas's fonts, whose height is the character cell (ascent + descent)
// in pixels, as a positive font height is on Windows. "Times New Roman" and "Arial" are
// found by fontconfig, which gives their metric-compatible Liberation fonts.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <QFont>
#include <QPaintDevice>

#include "platform/canvas.h"

namespace platform {

// The fonts of one paint device.
class CellFonts {
public:
    explicit CellFonts(const QPaintDevice& device) : device_(&device) {}

    // The Qt font of `font`, without antialiasing and without kerning (Windows
    // places each character at its own advance). Its cell height is font.Height where a
    // whole pixel size reaches it, else the largest height below that one does; heights
    // below the smallest font give the smallest font, and no font is larger than 8192
    // pixels. Needs a QGuiApplication.
    const QFont& Get(const Font& font);

private:
    int PixelSizeFor(QFont font, int cellHeight) const;

    const QPaintDevice* device_;
    // Finding a pixel size measures several fonts; pages ask for the same few many times.
    std::map<std::tuple<std::string, FontStyle, int>, QFont> fonts_;
};

}  // namespace platform
