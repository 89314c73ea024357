// Game 1 played by eye on the asset pack: where the two pictures of a pair differ is read from
// their pixels alone, and tapping those places finds every difference of every pair.
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/SceneGame01.h"
#include "games/score_text.h"
#include "games_fixture.h"

using namespace eng;
using gamestest::kDifferences;
using gamestest::kFrame;

namespace {

// Pixels are packed four bytes each, top row first, without row padding. An empty `rgba` marks a
// picture that could not be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> rgba;
};

Picture readPicture(const std::string& file) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return p;
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, which the index arithmetic in
    // `differingPatches` relies on. `p.rgba` is already sized here, so a failure must return a
    // fresh empty picture, not `p`.
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    p.width = int(image.width), p.height = int(image.height);
    return p;
}

// A patch of pixels in which two pictures differ, in picture pixels (y down), with its size.
struct Patch {
    // Both ends belong to the patch, so columns 10 to 19 are x1 - x0 + 1 = 10 wide.
    int x0, y0, x1, y1;  // inclusive
    int pixels;
};

// The connected patches (8 neighbours) of pixels that differ between two pictures.
std::vector<Patch> differingPatches(const Picture& a, const Picture& b) {
    std::vector<Patch> patches;
    // Unequal sizes or an unread picture give no patches, which the caller's count of five then
    // catches.
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return patches;
    const int w = a.width, h = a.height;
    auto differs = [&](int x, int y) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        // All four bytes must match, alpha included, with no tolerance: one channel off by one
        // makes the pixel differ.
        return !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
    };
    std::vector<bool> seen(size_t(w) * size_t(h));
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * size_t(w) + size_t(x)] || !differs(x, y)) continue;
            // The count starts at 0 because the first pixel is counted when it is popped, like its
            // neighbours.
            Patch p{x, y, x, y, 0};
            todo = {{x, y}};
            seen[size_t(y) * size_t(w) + size_t(x)] = true;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                ++p.pixels;
                p.x0 = std::min(p.x0, px), p.x1 = std::max(p.x1, px);
                p.y0 = std::min(p.y0, py), p.y1 = std::max(p.y1, py);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t n = size_t(ny) * size_t(w) + size_t(nx);
                        if (!seen[n] && differs(nx, ny)) seen[n] = true, todo.push_back({nx, ny});
                    }
            }
            patches.push_back(p);
        }
    return patches;
}

class Game01PicturesTest : public gamestest::GamesTest {
protected:
    // Where the patches lie in design points, over the left picture as the scene places it.
    std::vector<Rect> patchesOnScreen(int pair) {
        // Pairs count from 1 in the file names but from 0 in the node names, hence `pair - 1`
        // below.
        const std::string folder =
            std::string(STORYBOOK_DEFAULT_ASSETS) + "/gfx/SceneGame01/Gambar" + std::to_string(pair);
        const Picture a = readPicture(folder + "A.png"), b = readPicture(folder + "B.png");
        EXPECT_FALSE(a.rgba.empty() || b.rgba.empty()) << folder;
        const Node* left = node("gambarA[" + std::to_string(pair - 1) + "]");
        // The node's position is taken as the picture's centre, and y grows upwards on screen.
        const float originX = left->position().x - a.width / 2.0f, topY = left->position().y + a.height / 2.0f;
        std::vector<Rect> onScreen;
        for (const Patch& p : differingPatches(a, b)) {
            EXPECT_GE(p.pixels, 150) << "a difference a child can see, in pair " << pair;
            // The rectangle's origin is its lower edge, so it comes from the patch's last row.
            // With topY 684, rows 10 to 29 give y = 684 - 30 = 654 and height 20, ending at 674 =
            // 684 - 10.
            onScreen.push_back(
                {originX + float(p.x0), topY - float(p.y1 + 1), float(p.x1 - p.x0 + 1), float(p.y1 - p.y0 + 1)});
        }
        return onScreen;
    }
};

TEST_F(Game01PicturesTest, EachPairShowsItsFiveDifferencesInsideTheirHitRectangles) {
    start(&SceneGame01::scene);
    for (int pair = 1; pair <= 5; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const std::vector<Rect> patches = patchesOnScreen(pair);
        ASSERT_EQ(patches.size(), 5u) << "the pictures differ in five places and nowhere else";
        std::vector<int> hits(5, 0);
        for (const Rect& p : patches) {
            // Patches come in scan order, not table order, so each is tried against all five
            // rectangles.
            for (int i = 0; i < 5; ++i) {
                const Rect& r = kDifferences[pair - 1][i];
                if (p.minX() >= r.minX() && p.maxX() <= r.maxX() && p.minY() >= r.minY() && p.maxY() <= r.maxY()) {
                    ++hits[size_t(i)];
                    // Plainly there: the shape spans most of its rectangle.
                    EXPECT_GE(p.size.width * p.size.height, 0.4f * r.size.width * r.size.height) << "difference " << i;
                }
            }
        }
        EXPECT_EQ(hits, std::vector<int>(5, 1)) << "one patch inside each hit rectangle";
    }
}

TEST_F(Game01PicturesTest, TappingWhereThePicturesDifferWinsEveryRound) {
    start(&SceneGame01::scene);
    runTo(2.5 + kFrame);
    for (int round = 0; round < 5; ++round) {
        if (round > 0) waitForNextPair();
        const int pair = pairOnShow();
        // 0 means no pair is on show, and would turn into index -1 for the node name.
        ASSERT_NE(pair, 0);
        for (const Rect& p : patchesOnScreen(pair))
            host().tap({p.minX() + p.size.width / 2, p.minY() + p.size.height / 2});
        // Five finds at 10 points each add 50 a round, so the label goes from "0050" to "0250".
        EXPECT_EQ(nodeAs<Label>("labelScore")->text(), games::fourDigitScore(50 * (round + 1)));
    }
    EXPECT_EQ(effectCount("sfx/salah.mp3"), 0);
    // The last pair takes 1.5 s to go, and the results follow 1.0 s later; the extra frame lets
    // that step run.
    runTo(now() + 2.5 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
    EXPECT_EQ(GlobalVar::resultsScore, 250);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
}

}  // namespace
