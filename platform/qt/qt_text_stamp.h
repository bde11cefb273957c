// A text's pixels on the image, found once by drawing it: a page puts the same few texts in
// the same font at hundreds of places (day numbers, weekday names, week numbers, times),
// and setting the pixels that the glyphs cover costs a small part of drawing them anew.
#pragma once

#include <optional>
#include <vector>

#include <QGlyphRun>
#include <QImage>
#include <QList>

#include "platform/raster_shapes.h"

namespace platform {

// The black pixels of a text as runs from the start of its baseline.
struct TextStamp {
    std::vector<PixelRun> Runs;
};

class TextStamper {
public:
    // The pixels that QPainter::drawGlyphRun sets in black for `glyphs`, positioned from
    // the start of the baseline, in a font whose cell is `cellHeight` pixels high with the
    // baseline `ascent` below its top, and whose text is `advance` pixels wide. Nothing when the text is too large to stamp, reaches
    // outside a cell's height of room around its cell, or sets a pixel to anything but
    // black: the caller then draws the glyphs itself.
    std::optional<TextStamp> Make(const QList<QGlyphRun>& glyphs, int advance, int ascent, int cellHeight);

private:
    QImage scratch_;  // the room of the last text stamped, white again
};

}  // namespace platform
