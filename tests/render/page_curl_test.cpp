// The turning page's shape, worked out without GL: its parts cover the page once, meet without a
// gap, and the bent part lies on the cylinder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "page_curl.h"

namespace {

using gles::PageCurl;
using gles::PagePolygon;
using gles::Vertex;

struct Uv {
    float u, v;
};

double area(const std::vector<Uv>& polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Uv a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += double(a.u) * b.v - double(b.u) * a.v;
    }
    return std::abs(twice) / 2;
}

std::vector<Uv> uvOf(const PagePolygon& p, const PageCurl& c) {
    std::vector<Uv> out;
    for (int i = 0; i < p.count; ++i)
        out.push_back({p.points[size_t(i)].x / c.width, p.points[size_t(i)].y / c.height});
    return out;
}

// The page as the book turns it: 1024 × 768, the fold leaning as it does, at `fold`.
PageCurl curlAt(float fold) {
    PageCurl c;
    c.width = 1024;
    c.height = 768;
    c.radius = 1024 * 0.09f;
    const float len = std::hypot(1.f, -0.35f);
    c.towardsX = 1 / len;
    c.towardsY = -0.35f / len;
    c.fold = fold;
    return c;
}

TEST(PageCurl, ItsPartsCoverThePageOnceAndMeetEdgeToEdge) {
    // Before the page, through its corner, half way, with the page's top-left corner inside the
    // band, and with all of it folded back.
    for (const float fold : {1100.f, 966.f, 700.f, 300.f, 60.f, -500.f}) {
        SCOPED_TRACE(fold);
        const PageCurl curl = curlAt(fold);
        const PagePolygon flat = curl.flatPart(), reached = curl.reachedPart();
        const double flatArea = flat.empty() ? 0 : area(uvOf(flat, curl));
        const double reachedArea = reached.empty() ? 0 : area(uvOf(reached, curl));
        EXPECT_NEAR(flatArea + reachedArea, 1, 1e-5);

        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        curl.bend(vertices, indices);
        ASSERT_EQ(indices.size() % 3, 0u);
        EXPECT_LE(vertices.size(), curl.mostVertices());
        EXPECT_LE(indices.size(), curl.mostIndices());
        double bentArea = 0;
        // Each edge, by the bits of its two ends on the page: inside the page, every edge is
        // shared by exactly two triangles (or by a triangle and the flat part).
        using End = std::pair<uint32_t, uint32_t>;
        auto bits = [](Uv p) {
            uint32_t u, v;
            std::memcpy(&u, &p.u, 4);
            std::memcpy(&v, &p.v, 4);
            return End{u, v};
        };
        std::map<std::pair<End, End>, int> edges;
        auto addEdge = [&](Uv a, Uv b) {
            const bool onTheBorder = (a.u == b.u && (a.u == 0 || a.u == 1)) || (a.v == b.v && (a.v == 0 || a.v == 1));
            if (onTheBorder) return;
            End x = bits(a), y = bits(b);
            if (y < x) std::swap(x, y);
            if (x != y) ++edges[{x, y}];
        };
        for (size_t t = 0; t < indices.size(); t += 3) {
            std::vector<Uv> tri;
            for (int k = 0; k < 3; ++k) tri.push_back({vertices[indices[t + k]].u, vertices[indices[t + k]].v});
            bentArea += area(tri);
            for (int k = 0; k < 3; ++k) addEdge(tri[size_t(k)], tri[size_t(k + 1) % 3]);
        }
        EXPECT_NEAR(bentArea, reachedArea, 1e-5);
        const std::vector<Uv> flatUv = uvOf(flat, curl);
        for (size_t k = 0; !flat.empty() && k < flatUv.size(); ++k) addEdge(flatUv[k], flatUv[(k + 1) % flatUv.size()]);
        for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << "an edge not shared: a gap or an overlap";

        // Round the cylinder, its axis a radius above the fold; then flat at its top.
        const float R = curl.radius;
        for (const Vertex& v : vertices) {
            const float s = v.u * curl.width * curl.towardsX + v.v * curl.height * curl.towardsY - curl.fold;
            const float sNow = v.x * curl.towardsX + v.y * curl.towardsY - curl.fold;
            if (s < std::numbers::pi_v<float> * R) {
                EXPECT_NEAR(std::hypot(sNow, v.z - R), R, 0.01f);
            } else {
                EXPECT_FLOAT_EQ(v.z, 2 * R);
                EXPECT_NEAR(sNow, -(s - std::numbers::pi_v<float> * R), 0.01f);
            }
        }
    }
}

}  // namespace
