#include "page_curl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace gles {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kNowhere = std::numeric_limits<float>::infinity();
}  // namespace

PagePolygon PageCurl::between(float from, float to) const {
    // Round the page's edge, corner by corner: each corner that lies between the two lines, and
    // where the edge after it crosses them. A crossing is worked out from its edge's two corners
    // alone, so two parts cut at the same line share it to the last bit.
    const PagePolygon::Point corners[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    float s[4];
    for (int i = 0; i < 4; ++i) s[i] = corners[i].x * towardsX + corners[i].y * towardsY - fold;
    PagePolygon out;
    auto add = [&](PagePolygon::Point p) { out.points[size_t(out.count++)] = p; };
    for (int i = 0; i < 4; ++i) {
        const int k = (i + 1) % 4;
        if (s[i] >= from && s[i] <= to) add(corners[i]);
        auto cross = [&](float level) {
            if ((s[i] - level) * (s[k] - level) >= 0 || std::isinf(level)) return;
            const float t = (level - s[i]) / (s[k] - s[i]);
            add({corners[i].x + (corners[k].x - corners[i].x) * t, corners[i].y + (corners[k].y - corners[i].y) * t});
        };
        // Along the edge the nearer line comes first.
        if (s[k] > s[i]) {
            cross(from);
            cross(to);
        } else {
            cross(to);
            cross(from);
        }
    }
    return out;
}

PagePolygon PageCurl::flatPart() const { return between(-kNowhere, 0); }

PagePolygon PageCurl::reachedPart() const { return between(0, kNowhere); }

void PageCurl::bend(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const {
    vertices.clear();
    indices.clear();
    vertices.reserve(mostVertices());
    indices.reserve(mostIndices());
    const float R = radius;
    auto place = [&](PagePolygon::Point p) {
        // How far past the fold the point lies, and where the cylinder takes it: up round it,
        // then back over the page, half the cylinder's girth further on, at its top.
        const float s = p.x * towardsX + p.y * towardsY - fold;
        const float theta = std::clamp(s / R, 0.f, kPi);
        float sNew = s, z = 0;
        if (s <= 0) {
        } else if (s < kPi * R) {
            sNew = R * std::sin(theta);
            z = R * (1 - std::cos(theta));
        } else {
            sNew = -(s - kPi * R);
            z = 2 * R;
        }
        const float c = std::cos(theta);
        const float light = c >= 0 ? 0.6f + 0.4f * c : 0.6f - 0.25f * c;
        const auto l = uint8_t(std::lround(light * 255));
        return Vertex{
            p.x + towardsX * (sNew - s), p.y + towardsY * (sNew - s), z, p.x / width, p.y / height, l, l, l, 255};
    };
    auto addPart = [&](const PagePolygon& part) {
        if (part.empty()) return;
        const auto first = uint16_t(vertices.size());
        for (int i = 0; i < part.count; ++i) vertices.push_back(place(part.points[size_t(i)]));
        for (int i = 1; i + 1 < part.count; ++i)
            indices.insert(indices.end(), {first, uint16_t(first + i), uint16_t(first + i + 1)});
    };
    // Where strip k starts; the last one ends exactly where the folded-back part starts.
    auto level = [&](int k) { return k == strips ? kPi * R : kPi * R * float(k) / float(strips); };
    for (int k = 0; k < strips; ++k) addPart(between(level(k), level(k + 1)));
    addPart(between(kPi * R, kNowhere));
}

}  // namespace gles
