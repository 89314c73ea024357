// What a scene drawn into a render target was made of, triangle by triangle, so that drawing it
// again can be limited to the pixels that changed (a page that animates while it turns).
#pragma once

#include <cstdint>
#include <vector>

#include "gl_program.h"
#include "texture_pool.h"

namespace gles {

enum class Blend;

struct DrawnTriangle {
    TextureHandle texture;
    Blend blend;
    bool nearest;
    Vertex v[3];
};

// A box of pixels, [x0, x1) across and [y0, y1) up, as the scissor box takes it.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelBox&) const = default;
};

// The pixels of a view of `width` × `height` pixels, `pixelsPerPoint` across and up, that can
// differ between two drawings of a scene: round the old and the new place of every triangle
// that differs. Triangles drawn alike and in the same order change nothing; where triangles
// came or went, everything between the alike start and the alike end counts as changed.
PixelBox changedPixels(const std::vector<DrawnTriangle>& before, const std::vector<DrawnTriangle>& now,
                       float pixelsPerPointX, float pixelsPerPointY, int width, int height);

}  // namespace gles
