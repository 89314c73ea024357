/*
 * Compares two triangle lists and returns the pixel box around their differences. Matching runs
 * forward from the front, then backward from the back, and what remains between counts as changed;
 * the gathered bounds are then scaled from points to pixels.
 */
#include "target_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "quad_batch.h"

namespace gles {

namespace {

bool drawnWithTheSame(const DrawnTriangle& a, const DrawnTriangle& b) {
    return a.texture == b.texture && a.blend == b.blend && a.nearest == b.nearest;
}

// Compares the vertices byte for byte, so a change of colour or texture coordinates alone counts
// too.
bool sameCorners(const DrawnTriangle& a, const DrawnTriangle& b) { return std::memcmp(a.v, b.v, sizeof a.v) == 0; }

// Bounds in design points, growing.
struct Bounds {
    // Starts inside out, so the first triangle sets all four edges and an untouched box reads as
    // empty.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    void add(const DrawnTriangle& t) {
        for (const Vertex& v : t.v) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    }
    bool empty() const { return x1 < x0; }
};

}  // namespace

PixelBox changedPixels(const std::vector<DrawnTriangle>& before, const std::vector<DrawnTriangle>& now, float sx,
                       float sy, int width, int height) {
    Bounds b;
    const size_t n = std::min(before.size(), now.size());
    size_t start = 0;
    for (; start < n && drawnWithTheSame(before[start], now[start]); ++start) {
        if (!sameCorners(before[start], now[start])) {
            b.add(before[start]);
            b.add(now[start]);
        }
    }
    size_t end = 0;  // counted from the back, short of the alike start
    // The limit n - start keeps a triangle from being matched from both ends. With different
    // textures, A B C becoming A X B C gives start 1 and end 2, so only X is added below.
    for (; end < n - start && drawnWithTheSame(before[before.size() - 1 - end], now[now.size() - 1 - end]); ++end) {
        const DrawnTriangle &was = before[before.size() - 1 - end], &is = now[now.size() - 1 - end];
        if (!sameCorners(was, is)) {
            b.add(was);
            b.add(is);
        }
    }
    for (size_t i = start; i < before.size() - end; ++i) b.add(before[i]);
    for (size_t i = start; i < now.size() - end; ++i) b.add(now[i]);
    if (b.empty()) return {};
    // A pixel is drawn when its centre lies inside a triangle; one pixel more on each side keeps
    // the box clear of rounding.
    auto clampTo = [](float v, int hi) { return int(std::clamp(v, 0.f, float(hi))); };
    // With sx 2, points 10.3 to 15.2 scale to 20.6 and 30.4, giving pixels 19 to 32. Clamping
    // comes before the conversion to int, so far-off coordinates cannot overflow it.
    PixelBox box{clampTo(std::floor(b.x0 * sx) - 1, width), clampTo(std::floor(b.y0 * sy) - 1, height),
                 clampTo(std::ceil(b.x1 * sx) + 1, width), clampTo(std::ceil(b.y1 * sy) + 1, height)};
    return box.empty() ? PixelBox{} : box;
}

}  // namespace gles
