// The shape of a turning page: a flat sheet that curls over a cylinder lying along the fold,
// and past it lies folded back flat, face down. Geometry only (no GL), in design units.
//
// The cylinder is straight along the fold, so the curled band is cut into strips parallel to it:
// each strip is flat to the eye within a fraction of a pixel, and the whole page is about a
// hundred triangles. The three parts are cut from the page at the same lines, with the same
// crossing points, so they meet without a gap or an overlap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gl_program.h"

namespace gles {

// A convex polygon of the page, in order round its edge, in design units.
struct PagePolygon {
    struct Point {
        float x, y;
    };
    std::array<Point, 8> points{};
    int count = 0;
    bool empty() const { return count < 3; }
};

struct PageCurl {
    float width = 0, height = 0;  // the page
    float radius = 0;             // the cylinder's
    // The fold: the line of points p with p·towards == fold, `towards` a unit vector pointing
    // into the part it has reached.
    float towardsX = 1, towardsY = 0;
    float fold = 0;
    // Strips the curled band (half the cylinder) is cut into.
    int strips = 24;

    // The part the fold has not reached, and the part it has: together the whole page.
    PagePolygon flatPart() const;
    PagePolygon reachedPart() const;
    // The part past the fold, bent: the curled strips, then the part folded back, as triangles
    // over `vertices` (both written over). Each vertex keeps its place on the page as its
    // texture coordinate, and is lit as its side of the paper faces the viewer: the front
    // darkens as it turns away, the back is lit from the front.
    void bend(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const;

    // The most the bent part can take, so that memory kept for it never grows during a turn.
    size_t mostVertices() const { return size_t(strips + 1) * PagePolygon{}.points.size(); }
    size_t mostIndices() const { return 3 * (mostVertices() - 2 * size_t(strips + 1)); }

    // The page between the lines p·towards == fold + from and fold + to, as a polygon.
    PagePolygon between(float from, float to) const;
};

}  // namespace gles
