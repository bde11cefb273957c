#include "platform/raster_shapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Lengths are doubled so that the centre of a box with an even side, which lies between
// two pixels, is an integer.

// Twice the half-chord of an ellipse with doubled radii `across` and `along`, at the
// doubled distance `offset` from the centre along `along`.
long double HalfChord2(long long across, long long along, long long offset)
{
    if (along == 0) return static_cast<long double>(across);
    return across * std::sqrt(static_cast<long double>(along * along - offset * offset)) / along;
}

// The pixel nearest to where the curve lies at `centre2 - half2` (doubled), a tie going
// outward, so that the outline reaches the sides of its box.
int NearestOutward(long long centre2, long double half2)
{
    return static_cast<int>(std::ceil((centre2 - half2 - 1) / 2));
}

// a / n rounded to the nearest integer, halves away from zero, for n > 0.
long long RoundedQuotient(long long a, long long n)
{
    const long long q = (2 * std::llabs(a) + n) / (2 * n);
    return a < 0 ? -q : q;
}

}  // namespace

EllipseRuns EllipsePixels(int left, int top, int right, int bottom)
{
    EllipseRuns runs;
    if (right <= left || bottom <= top) return runs;
    const long long across = right - left - 1;  // doubled radii
    const long long along = bottom - top - 1;
    const long long centreX2 = 2LL * left + across;
    const long long centreY2 = 2LL * top + along;
    const int rows = bottom - top;
    const auto mirrorX = [&](int x) { return left + right - 1 - x; };
    const auto mirrorY = [&](int y) { return top + bottom - 1 - y; };

    // The left half of the outline, row by row: where the curve crosses each row (the steep
    // parts) and each column (the flat parts). Sampling only one way leaves gaps.
    std::vector<int> first(rows, INT_MAX);
    std::vector<int> last(rows, INT_MIN);
    const auto mark = [&](int x, int y) {
        first[y - top] = std::min(first[y - top], x);
        last[y - top] = std::max(last[y - top], x);
    };
    for (int y = top; y < bottom; ++y) {
        mark(NearestOutward(centreX2, HalfChord2(across, along, 2LL * y - centreY2)), y);
    }
    for (int x = left; 2LL * x <= centreX2; ++x) {
        const int y = NearestOutward(centreY2, HalfChord2(along, across, 2LL * x - centreX2));
        mark(x, y);
        mark(x, mirrorY(y));
    }

    for (int y = top; y < bottom; ++y) {
        const int from = first[y - top];
        const int to = last[y - top];
        if (to >= mirrorX(to) - 1) {
            runs.Outline.push_back({from, y, mirrorX(from) - from + 1});
            continue;
        }
        runs.Outline.push_back({from, y, to - from + 1});
        runs.Outline.push_back({mirrorX(to), y, to - from + 1});
        runs.Inside.push_back({to + 1, y, mirrorX(to) - to - 1});
    }
    return runs;
}

std::vector<PixelRun> LinePixels(int x0, int y0, int x1, int y1, bool dotted)
{
    std::vector<PixelRun> runs;
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    for (long long i = 0; i < steps; ++i) {
        if (dotted && i % 3 != 0) continue;
        const int x = static_cast<int>(x0 + RoundedQuotient(i * dx, steps));
        const int y = static_cast<int>(y0 + RoundedQuotient(i * dy, steps));
        PixelRun* previous = runs.empty() ? nullptr : &runs.back();
        if (previous && previous->Y == y && previous->X + previous->Length == x) {
            ++previous->Length;
        } else if (previous && previous->Y == y && previous->X == x + 1) {
            --previous->X;
            ++previous->Length;
        } else {
            runs.push_back({x, y, 1});
        }
    }
    return runs;
}

}  // namespace platform
