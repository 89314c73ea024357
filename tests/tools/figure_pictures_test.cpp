// What the story's placeholder pictures let a parent and a child see: every part of a figure is
// a shape with clear space around it (never a box), a character's parts are drawn in its own
// colours, the frames of a part differ (eyes open and shut), and a toggle's two states differ
// at a glance.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "figure_drawings.h"
#include "manifest.h"
#include "picture.h"

namespace {

using manifest::gen::Image;
using manifest::gen::Rgb;

struct Rect {
    int x, y, w, h;
};

const std::uint8_t* px(const Image& img, int x, int y) {
    return &img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
}

bool isStoryPart(const manifest::Asset& a) {
    return manifest::isPicture(a.kind) && a.path.rfind("gfx/SceneRead", 0) == 0 &&
           a.fill == manifest::Fill::Translucent;
}

std::vector<Rect> framesOf(const manifest::Asset& a) {
    if (a.frames.empty()) return {{0, 0, a.width, a.height}};
    std::vector<Rect> out;
    for (const manifest::Frame& f : a.frames) out.push_back({f.x, f.y, f.width, f.height});
    return out;
}

// The colour most pixels of the picture show, among its opaque ones.
Rgb dominant(const Image& img) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (const std::uint8_t* p = px(img, x, y); p[3] == 255) ++counts[{p[0], p[1], p[2]}];
    std::tuple<int, int, int> best{};
    int most = 0;
    for (auto& [c, n] : counts)
        if (n > most) best = c, most = n;
    return {std::get<0>(best), std::get<1>(best), std::get<2>(best)};
}

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

// Each frame's outermost pixels are clear, and the shape inside covers some of the frame but
// never all of it: a drawing, not a box.
TEST(FigurePictures, EveryStoryPartIsAShapeWithClearSpaceAroundIt) {
    int parts = 0;
    for (const manifest::Asset& a : manifest::allAssets()) {
        if (!isStoryPart(a)) continue;
        SCOPED_TRACE(std::string(a.path));
        ++parts;
        const Image img = manifest::gen::renderPicture(a);
        for (const Rect& f : framesOf(a)) {
            int edge = 0, covered = 0;
            for (int y = f.y; y < f.y + f.h; ++y)
                for (int x = f.x; x < f.x + f.w; ++x) {
                    const bool solid = px(img, x, y)[3] > 0;
                    covered += solid;
                    const bool border = x == f.x || y == f.y || x == f.x + f.w - 1 || y == f.y + f.h - 1;
                    edge += solid && border;
                }
            EXPECT_EQ(edge, 0) << "the shape touches its frame's edge";
            const double share = double(covered) / (f.w * f.h);
            EXPECT_GT(share, 0.05) << "next to nothing drawn";
            EXPECT_LT(share, 0.9) << "a box";
        }
    }
    EXPECT_GT(parts, 200);
}

// The large parts of a character (body, head, arms, wings, tail, legs) show mostly one of its
// own colours, so parts put together read as one figure; and figures side by side on a page are
// told apart by their clothes.
TEST(FigurePictures, ACharactersPartsShareItsPalette) {
    int checked = 0;
    for (const manifest::Asset& a : manifest::allAssets()) {
        manifest::gen::CharacterPart cp;
        if (!isStoryPart(a) || !a.frames.empty() || a.width < 40 || a.height < 40 ||
            !manifest::gen::characterPartOf(a.path, cp))
            continue;
        bool large = false;
        for (const char* part : {"Badan", "badan", "Kepala", "Tangan", "Sayap", "Ekor", "Kaki", "Bahu"})
            large = large || cp.part.find(part) != std::string::npos;
        if (!large) continue;
        SCOPED_TRACE(std::string(a.path));
        ++checked;
        const Rgb d = dominant(manifest::gen::renderPicture(a));
        const manifest::gen::Palette& p = cp.palette;
        EXPECT_TRUE(same(d, p.main) || same(d, p.second) || same(d, p.skin) || same(d, p.hair))
            << "mostly (" << d.r << ", " << d.g << ", " << d.b << ")";
    }
    EXPECT_GT(checked, 60);

    const Rgb king = dominant(manifest::gen::renderPicture(*manifest::findAsset("gfx/SceneRead01/RajaBadan.png")));
    const Rgb queen =
        dominant(manifest::gen::renderPicture(*manifest::findAsset("gfx/SceneRead01/PermaisuriBadan.png")));
    const Rgb concubine =
        dominant(manifest::gen::renderPicture(*manifest::findAsset("gfx/SceneRead01/SelirBadan.png")));
    EXPECT_FALSE(same(king, queen));
    EXPECT_FALSE(same(king, concubine));
    EXPECT_FALSE(same(queen, concubine));
}

// Frames of one part differ where it matters (eyes shut, mouth closed, wings out), in a good
// number of pixels.
TEST(FigurePictures, APartsFramesDifferVisibly) {
    int sheets = 0;
    for (const manifest::Asset& a : manifest::allAssets()) {
        const bool figure =
            a.path.rfind("gfx/SceneRead", 0) == 0 || a.path == "gfx/TamatNenek.png" || a.path == "gfx/TamatTiwu.png";
        if (a.kind != manifest::Kind::Sheet || !figure) continue;
        SCOPED_TRACE(std::string(a.path));
        ++sheets;
        const Image img = manifest::gen::renderPicture(a);
        const manifest::Frame &f0 = a.frames.at(0), &f1 = a.frames.at(1);
        int differ = 0;
        for (int y = 0; y < f0.height; ++y)
            for (int x = 0; x < f0.width; ++x) {
                const std::uint8_t *p = px(img, f0.x + x, f0.y + y), *q = px(img, f1.x + x, f1.y + y);
                int d = 0;
                for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(int(p[i]) - int(q[i])));
                differ += d > 60;
            }
        EXPECT_GT(double(differ) / (f0.width * f0.height), 0.02);
    }
    EXPECT_GE(sheets, 6);
}

// A toggle's "off" is told from its "on" at a glance: many pixels change, and so does the
// picture's colour as a whole.
TEST(FigurePictures, AToggleStatesDifferAtAGlance) {
    for (auto [on, off] : {std::pair{"gfx/ButtonVoice1.png", "gfx/ButtonVoice2.png"},
                           {"gfx/ButtonNaration2.png", "gfx/ButtonNaration1.png"},
                           {"gfx/ButtonMusikOn.png", "gfx/ButtonMusikOff.png"}}) {
        SCOPED_TRACE(on);
        const Image a = manifest::gen::renderPicture(*manifest::findAsset(on));
        const Image b = manifest::gen::renderPicture(*manifest::findAsset(off));
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        int differ = 0;
        double mean[2][3] = {};
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const std::uint8_t *p = px(a, x, y), *q = px(b, x, y);
                int d = 0;
                for (int i = 0; i < 3; ++i) {
                    d = std::max(d, std::abs(int(p[i]) - int(q[i])));
                    mean[0][i] += p[i] * p[3] / 255.0, mean[1][i] += q[i] * q[3] / 255.0;
                }
                differ += d > 60;
            }
        const double n = double(a.width) * a.height;
        EXPECT_GT(differ / n, 0.3);
        const double shift = std::hypot(mean[0][0] - mean[1][0], mean[0][1] - mean[1][1], mean[0][2] - mean[1][2]) / n;
        EXPECT_GT(shift, 20);
    }
}
