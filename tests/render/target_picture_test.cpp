// Where a scene drawn into a render target changed between two drawings: the box that is drawn
// again, worked out from the triangles alone (no GL).
#include <gtest/gtest.h>

#include <vector>

#include "quad_batch.h"
#include "target_picture.h"

namespace {

using gles::Blend;
using gles::DrawnTriangle;
using gles::PixelBox;

// A picture's rectangle as its two triangles, in design points.
void rect(std::vector<DrawnTriangle>& out, float x, float y, float w, float h, uint32_t slot = 1) {
    const gles::Vertex a{x, y, 0, 0, 0, 255, 255, 255, 255}, b{x + w, y, 0, 1, 0, 255, 255, 255, 255},
        c{x + w, y + h, 0, 1, 1, 255, 255, 255, 255}, d{x, y + h, 0, 0, 1, 255, 255, 255, 255};
    out.push_back({{slot, 1}, Blend::Premultiplied, false, {a, b, c}});
    out.push_back({{slot, 1}, Blend::Premultiplied, false, {a, c, d}});
}

using Scene = std::vector<DrawnTriangle>;

TEST(TargetPicture, TheBoxDrawnAgainHoldsWhatChangedAndNoMore) {
    // A 100 × 100 design on a 200 × 200 view: two pixels a point, and one of margin.
    auto changed = [](const Scene& before, const Scene& now) {
        return gles::changedPixels(before, now, 2, 2, 200, 200);
    };
    Scene background, moved, gone, reborn, tinted;
    rect(background, 0, 0, 100, 100, 7);
    Scene still = background;
    rect(still, 10, 10, 5, 5);
    rect(still, 60, 60, 5, 5, 2);
    rect(still, 80, 10, 5, 5, 3);

    moved = background;
    rect(moved, 30, 20, 5, 5);  // from (10, 10) to (30, 20)
    rect(moved, 60, 60, 5, 5, 2);
    rect(moved, 80, 10, 5, 5, 3);
    gone = background;
    rect(gone, 10, 10, 5, 5);
    rect(gone, 80, 10, 5, 5, 3);  // the middle one is no longer drawn
    reborn = still;
    for (size_t i = 4; i < 6; ++i) reborn[i].texture.generation = 2;  // its texture's slot holds another picture
    tinted = still;
    for (auto& v : tinted[6].v) v.a = 128;  // half of the last one fades

    struct Case {
        const char* what;
        const Scene& now;
        PixelBox box;
    } cases[] = {
        {"nothing changed", still, {}},
        {"a picture moved: its old and new place", moved, {19, 19, 71, 51}},
        {"a picture went: from it to the alike end", gone, {119, 119, 131, 131}},
        {"a texture slot came back for another picture", reborn, {119, 119, 131, 131}},
        {"a triangle's colour changed", tinted, {159, 19, 171, 31}},
    };
    for (const Case& c : cases) EXPECT_EQ(changed(still, c.now), c.box) << c.what;
    // Triangles came where there were none (the first drawing kept nothing alike), and the box
    // stays inside the view.
    Scene wide;
    rect(wide, -10, 90, 200, 50);
    EXPECT_EQ(changed({}, wide), (PixelBox{0, 179, 200, 200}));
}

}  // namespace
