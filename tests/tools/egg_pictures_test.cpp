// The egg game's placeholders read by eye: no two of its pieces share their colours, each has
// the shape a child looks for, and the laying frame of the hens is not the watching one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "manifest.h"
#include "picture.h"

namespace {

using manifest::gen::Image;

struct Pixel {
    int r, g, b, a;
};

Pixel at(const Image& img, int x, int y) {
    const std::uint8_t* p =
        &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) *
                  4];
    return {p[0], p[1], p[2], p[3]};
}

bool solid(const Image& img, int x, int y) { return at(img, x, y).a >= 128; }
bool white(const Pixel& p) { return p.a >= 128 && std::min({p.r, p.g, p.b}) >= 240; }

Image picture(std::string_view path) {
    const manifest::Asset* a = manifest::findAsset(path);
    EXPECT_NE(a, nullptr) << path;
    return a ? manifest::gen::renderPicture(*a) : Image{};
}

// The share of the solid pixels of each colour, colours taken 16 levels a channel.
std::map<int, double> colours(const Image& img, int x0, int y0, int x1, int y1) {
    std::map<int, double> share;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = at(img, x, y);
            if (p.a < 128) continue;
            share[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)] += 1;
            ++count;
        }
    for (auto& [colour, n] : share) n /= std::max(count, 1);
    return share;
}
std::map<int, double> colours(const Image& img) { return colours(img, 0, 0, img.width, img.height); }

// How much of their colour two pictures have in common, 0 (nothing) to 1 (the same mix).
double overlap(const std::map<int, double>& a, const std::map<int, double>& b) {
    double common = 0;
    for (const auto& [colour, n] : a)
        if (auto it = b.find(colour); it != b.end()) common += std::min(n, it->second);
    return common;
}

int mainColour(const std::map<int, double>& share) {
    return std::max_element(share.begin(), share.end(), [](auto& l, auto& r) { return l.second < r.second; })->first;
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};
Box solidBox(const Image& img) {
    Box b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (solid(img, x, y)) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
}

const char* const kPieces[] = {"gfx/SceneGame03/Ayam.png",
                               "gfx/SceneGame03/Keranjang.png",
                               "gfx/SceneGame03/ApelUtuh.png",
                               "gfx/SceneGame03/ApelPecah.png",
                               "gfx/ButtonNext.png",
                               "gfx/PoinPlus10.png",
                               "gfx/PoinMinus2.png"};

}  // namespace

TEST(EggPictures, NoTwoPiecesShareTheirColoursNorTheBackgroundsColour) {
    std::vector<std::map<int, double>> mix;
    for (const char* p : kPieces) mix.push_back(colours(picture(p)));
    for (std::size_t i = 0; i < mix.size(); ++i)
        for (std::size_t j = i + 1; j < mix.size(); ++j)
            EXPECT_LT(overlap(mix[i], mix[j]), 0.35) << kPieces[i] << " and " << kPieces[j];
    // Every piece stands out from the scene's background.
    const int back = mainColour(colours(picture("gfx/SceneGame03/Background.png")));
    for (std::size_t i = 0; i < mix.size(); ++i) {
        EXPECT_LT(mix[i][back], 0.02) << kPieces[i];
        EXPECT_NE(mainColour(mix[i]), back) << kPieces[i];
    }
}

TEST(EggPictures, EachPieceHasItsOwnShape) {
    // Drawn shapes, not filled rectangles: every corner is see-through.
    for (const char* p : kPieces) {
        const Image img = picture(p);
        for (auto [x, y] : {std::pair{0, 0}, {img.width - 1, 0}, {0, img.height - 1}, {img.width - 1, img.height - 1}})
            EXPECT_FALSE(solid(img, x, y)) << p << " at " << x << "," << y;
    }
    // The whole egg stands tall with a shell-white middle; the broken one lies flat with its
    // yolk in the middle.
    const Image egg = picture("gfx/SceneGame03/ApelUtuh.png"), broken = picture("gfx/SceneGame03/ApelPecah.png");
    const Box eggBox = solidBox(egg), brokenBox = solidBox(broken);
    EXPECT_GT(eggBox.height(), eggBox.width() * 5 / 4);
    EXPECT_GT(brokenBox.width(), brokenBox.height() * 3 / 2);
    const Pixel shell = at(egg, egg.width / 2, egg.height / 2),
                yolk = at(broken, broken.width / 2, broken.height * 5 / 8);
    EXPECT_GE(std::min({shell.r, shell.g, shell.b}), 200);
    EXPECT_GT(yolk.r, 220);
    EXPECT_GT(yolk.g, 140);
    EXPECT_LT(yolk.b, 80);

    // The basket opens wider than its bottom, and its top rows are clear for the caught egg.
    const Image basket = picture("gfx/SceneGame03/Keranjang.png");
    auto solidWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < basket.width; ++x) n += solid(basket, x, y);
        return n;
    };
    EXPECT_EQ(solidWidth(2), 0);
    EXPECT_GT(solidWidth(basket.height / 3), solidWidth(basket.height - 4) + basket.width / 8);
}

TEST(EggPictures, TheArrowsPointAwayFromEachOther) {
    const Image next = picture("gfx/ButtonNext.png"), prev = picture("gfx/ButtonPrev.png");
    ASSERT_EQ(next.width, prev.width);
    ASSERT_EQ(next.height, prev.height);
    // The arrow's head is tall, its shaft short: on the pointing side the white runs taller.
    auto whiteRun = [](const Image& img, int x) {
        int n = 0;
        for (int y = 0; y < img.height; ++y) n += white(at(img, x, y));
        return n;
    };
    const int w = next.width, rightSide = w / 2 + w / 16, leftSide = w / 2 - w / 4;
    EXPECT_GT(2 * whiteRun(next, rightSide), 3 * whiteRun(next, leftSide));
    EXPECT_GT(2 * whiteRun(prev, w - 1 - rightSide), 3 * whiteRun(prev, w - 1 - leftSide));
    // One is the other mirrored, so neither looks heavier.
    int mirrored = 0;
    for (int y = 0; y < next.height; ++y)
        for (int x = 0; x < w; ++x) mirrored += white(at(next, x, y)) == white(at(prev, w - 1 - x, y));
    EXPECT_GT(mirrored, w * next.height * 98 / 100);
}

TEST(EggPictures, TheLayingFrameIsAnotherPoseAndNoFrameReachesItsNeighbour) {
    const manifest::Asset* sheet = manifest::findAsset("gfx/SceneGame03/Ayam.png");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->frames.size(), 2u);
    const Image img = manifest::gen::renderPicture(*sheet);
    const manifest::Frame &a = sheet->frames[0], &b = sheet->frames[1];
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int either = 0, one = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const bool inA = solid(img, a.x + x, a.y + y), inB = solid(img, b.x + x, b.y + y);
            either += inA || inB;
            one += inA != inB;
        }
    EXPECT_GT(one, either / 5) << "the outlines of the two poses differ";
    // The same hen in both: its colours are the same mix.
    EXPECT_GT(overlap(colours(img, a.x, a.y, a.x + a.width, a.y + a.height),
                      colours(img, b.x, b.y, b.x + b.width, b.y + b.height)),
              0.6);
    // Two clear columns at each frame's sides, so that a filtered frame never shows a stray
    // edge of the one beside it.
    for (const manifest::Frame* f : {&a, &b})
        for (int y = 0; y < f->height; ++y)
            for (int x : {f->x, f->x + 1, f->x + f->width - 2, f->x + f->width - 1})
                ASSERT_FALSE(solid(img, x, y)) << "frame " << f->letter << " at " << x << "," << y;
}

TEST(EggPictures, DrawingsAreTheSameRunAfterRun) {
    for (const char* p : kPieces)
        EXPECT_EQ(manifest::gen::renderPicturePng(*manifest::findAsset(p)),
                  manifest::gen::renderPicturePng(*manifest::findAsset(p)))
            << p;
}
