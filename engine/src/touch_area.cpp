/*
 * Decides which of several drawn rectangles a touch means, letting small ones be hit somewhat
 * outside their edges. Each rectangle is grown to a minimum size for the test, and where grown
 * areas overlap, the distance to the drawn edges decides.
 */
#include "engine/touch_area.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Grows about the centre, and only along a side that is too short: 20 by 60 with a minimum of 44
// by 44 becomes 44 by 60, 12 more on the left and right.
Rect grownTo(const Rect& drawn, Vec2 minimum) {
    const float w = std::max(drawn.size.width, minimum.x), h = std::max(drawn.size.height, minimum.y);
    const float cx = drawn.origin.x + drawn.size.width / 2, cy = drawn.origin.y + drawn.size.height / 2;
    return {cx - w / 2, cy - h / 2, w, h};
}

float distanceOutside(const Rect& r, Vec2 p) {
    const float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
    const float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
    return std::hypot(dx, dy);
}

int targetAt(std::span<const Rect> drawn, Vec2 p, Vec2 minimum) {
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].contains(p)) return int(i);
    int best = -1;
    float nearest = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!grownTo(drawn[i], minimum).contains(p)) continue;
        const float d = distanceOutside(drawn[i], p);
        // The strict comparison gives a tie to the lower index.
        if (best < 0 || d < nearest) best = int(i), nearest = d;
    }
    return best;
}

bool reachesGrown(const Rect& own, std::span<const Rect> others, Vec2 p, Vec2 minimum) {
    if (!grownTo(own, minimum).contains(p)) return false;
    const float mine = distanceOutside(own, p);
    for (const Rect& other : others) {
        if (other.contains(p)) return false;
        if (grownTo(other, minimum).contains(p) && distanceOutside(other, p) < mine) return false;
    }
    return true;
}

}  // namespace eng
