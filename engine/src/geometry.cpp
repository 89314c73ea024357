/*
 * Inverts affine transforms and finds the upright box around a transformed rectangle.
 */
#include <algorithm>

#include "engine/geometry.h"

namespace eng {

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A zero determinant, as from a zero scale, has no inverse; a default Affine is returned
    // instead of dividing by zero.
    if (det == 0) return {};
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Affine::applyToRect(const Rect& r) const {
    // A rotation can make any corner the outermost one, so all four count.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
