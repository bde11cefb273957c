// The pixels of the canvas figures that Qt cannot be made to draw exactly as the Windows
// graphics interface does, as horizontal runs that any paint device fills exactly: the
// outline and inside of an ellipse, and a slanted line without its end point.
#pragma once

#include <vector>

namespace platform {

// The pixels [x, x + length) of row y.
struct PixelRun {
    int X;
    int Y;
    int Length;

    bool operator==(const PixelRun& other) const
    {
        return X == other.X && Y == other.Y && Length == other.Length;
    }
};

struct EllipseRuns {
    std::vector<PixelRun> Outline;
    std::vector<PixelRun> Inside;
};

// The ellipse inscribed in the pixels [left, right - 1] x [top, bottom - 1]: its outline
// touches all four sides and is symmetric about both axes; Inside is what the brush fills.
// Nothing for an empty box. Each side of the box is at most 2^17 pixels.
EllipseRuns EllipsePixels(int left, int top, int right, int bottom);

// The line from (x0, y0) toward (x1, y1) without the end point: max(|dx|, |dy|) pixels,
// each step moving one pixel along the longer axis. With `dotted`, only every third pixel
// from the start. Both spans are below 2^30 pixels.
std::vector<PixelRun> LinePixels(int x0, int y0, int x1, int y1, bool dotted);

}  // namespace platform
