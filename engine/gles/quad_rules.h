// How the renderer judges a quad before batching it: left out when it cannot show, sampled
// nearest where it lies texel for pixel; and where a particle's quad lies. The rendering
// benchmarks give SDL2's renderer the same choices and quads through these.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace gles {

// Corners in design points: bottom-left, bottom-right, top-right, top-left.
using Corners = eng::Vec2[4];

// Scaled to nothing (a picture waiting to pop in), or wholly beyond an edge of the design area
// (the menu's panels waiting above it): covers no pixel.
inline bool showsNothing(const Corners& p, eng::Size design) {
    const float area = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
    if (std::abs(area) < 1e-6f) return true;
    auto allBeyond = [&p](auto&& beyond) { return beyond(p[0]) && beyond(p[1]) && beyond(p[2]) && beyond(p[3]); };
    return allBeyond([](eng::Vec2 v) { return v.x <= 0; }) ||
           allBeyond([&design](eng::Vec2 v) { return v.x >= design.width; }) ||
           allBeyond([](eng::Vec2 v) { return v.y <= 0; }) ||
           allBeyond([&design](eng::Vec2 v) { return v.y >= design.height; });
}

// Whether a quad with these corners shows `texels` picture pixels one to one on whole view pixels
// (sx, sy: view pixels per design point): axis-aligned, unscaled in view pixels, its corners on
// pixel edges.
inline bool texelExact(const eng::Affine& m, const Corners& p, eng::Size texels, float sx, float sy) {
    if (texels.width <= 0 || texels.height <= 0 || m.b != 0 || m.c != 0) return false;
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    const float x0 = p[0].x * sx, y0 = p[0].y * sy, x2 = p[2].x * sx, y2 = p[2].y * sy;
    return whole(x0) && whole(y0) && std::abs(std::abs(x2 - x0) - texels.width) < 1e-3f &&
           std::abs(std::abs(y2 - y0) - texels.height) < 1e-3f;
}

// The picture pixels a sprite's quad shows one to one when its frame is cut at whole pixels and
// shown at its own size; 0 × 0 otherwise.
inline eng::Size spriteTexels(const eng::Sprite& s) {
    const eng::Rect& r = s.textureRect();
    auto whole = [](float v) { return v == std::floor(v); };
    return whole(r.minX()) && whole(r.minY()) && r.size == s.contentSize() ? r.size : eng::Size{};
}

// One petal of a flower of particles: where its quad lies in the node's space (a square of its
// size, turned clockwise by its rotation about its place), and its premultiplied colour.
struct PetalQuad {
    eng::Affine local;
    eng::Rect rect;
    uint8_t r, g, b, a;
};
// false when the petal has shrunk to nothing.
inline bool petalQuad(const eng::ParticleFlower::Particle& pt, PetalQuad& out) {
    const float half = pt.size / 2;
    if (half <= 0) return false;
    const double rad = pt.rotation * std::numbers::pi / 180.0;
    const float c = float(std::cos(rad)), s = float(std::sin(rad));
    const float a = std::clamp(pt.color[3], 0.f, 1.f);
    auto ch = [a](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * a * 255)); };
    out = {{c, -s, s, c, pt.pos.x, pt.pos.y},
           {-half, -half, pt.size, pt.size},
           ch(pt.color[0]),
           ch(pt.color[1]),
           ch(pt.color[2]),
           uint8_t(std::lround(a * 255))};
    return true;
}

}  // namespace gles
