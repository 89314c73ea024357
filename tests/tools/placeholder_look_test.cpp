// What the placeholder pictures let a viewer see: names broken where words break, the names of
// covered pictures kept out of the middle, stars that read as gold or grey, and text panels on
// which the book's text colours read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "card_drawings.h"
#include "label.h"
#include "manifest.h"
#include "picture.h"

// Named, so that its helpers do not meet another tools test's when test files are compiled together.
namespace placeholder_look {
namespace {

using manifest::gen::Image;
using manifest::gen::Rgb;

struct Pixel {
    int r, g, b, a;
    bool operator<(const Pixel& o) const { return std::tie(r, g, b, a) < std::tie(o.r, o.g, o.b, o.a); }
    bool operator==(const Pixel&) const = default;
};

Pixel at(const Image& img, int x, int y) {
    const std::uint8_t* p =
        &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) *
                  4];
    return {p[0], p[1], p[2], p[3]};
}

Image picture(std::string_view path) {
    const manifest::Asset* a = manifest::findAsset(path);
    EXPECT_NE(a, nullptr) << path;
    return a ? manifest::gen::renderPicture(*a) : Image{};
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(Rgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(PlaceholderLabels, NamesBreakAfterSeparatorsBeforeCapitalsAndNumbers) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    for (const Case& c : {Case{"ButtonCerita", {"Button", "Cerita"}},
                          {"SceneRead01/RajaBadan", {"Scene", "Read", "01/", "Raja", "Badan"}},
                          {"PreviewScene12", {"Preview", "Scene", "12"}},
                          {"Gambar4A", {"Gambar", "4", "A"}},
                          {"ARLRDBD", {"ARLRDBD"}},
                          {"TTFFile", {"TTF", "File"}},
                          {"Rakyat Bersorak", {"Rakyat ", "Bersorak"}},
                          {"a_b-c", {"a_", "b-", "c"}}}) {
        EXPECT_EQ(manifest::gen::labelPieces(c.text), c.pieces) << c.text;
    }
}

TEST(PlaceholderLabels, LinesHoldWholeWordsAtTheLargestScaleThatFits) {
    struct Case {
        const char* text;
        int w, h, maxScale;
        int scale;
        std::vector<std::string> lines;
    };
    for (const Case& c : {
             // The menu's story button: two words on two lines, large.
             Case{"ButtonCerita", 214, 174, 5, 5, {"Button", "Cerita"}},
             // Even lines rather than a long one and a stray digit.
             {"ButtonNaration2", 84, 84, 2, 1, {"Button", "Naration2"}},
             // Shrinks until the longest word fits.
             {"PengawalBerdiriBadan", 124, 294, 3, 2, {"Pengawal", "Berdiri", "Badan"}},
             // Everything on one line where it fits.
             {"Title", 550, 210, 5, 5, {"Title"}},
             // Too small for any word: cut at the edge, at the smallest scale.
             {"SelirMulut", 24, 10, 1, 1, {"Seli", "rMul", "ut"}},
         }) {
        SCOPED_TRACE(c.text);
        const manifest::gen::LabelLayout l = manifest::gen::layoutLabel(c.text, c.w, c.h, c.maxScale);
        EXPECT_EQ(l.scale, c.scale);
        EXPECT_EQ(l.lines, c.lines);
        if (c.lines.size() > 1 && c.scale > 1) {
            EXPECT_LE(l.width(), c.w);
            EXPECT_LE(l.height(), c.h);
        }
    }
}

// Backgrounds and full-screen overlays lie under everything: their name is small, at the
// bottom edge. A background is a drawn place, not a flat colour; an overlay leaves the middle
// of the screen clear, so it never hides the scene behind it.
TEST(PlaceholderLabels, CoveredPicturesKeepTheirNameOutOfTheMiddle) {
    int covered = 0;
    for (const manifest::Asset& a : manifest::allAssets()) {
        if (a.kind != manifest::Kind::Picture ||
            (a.fill != manifest::Fill::Opaque && a.fill != manifest::Fill::Outline))
            continue;
        SCOPED_TRACE(std::string(a.path));
        ++covered;
        EXPECT_EQ(a.label, manifest::LabelPlace::Corner);
        const Image img = manifest::gen::renderPicture(a);
        std::set<Pixel> middle;
        bool clear = true;
        for (int y = img.height / 8; y < img.height * 7 / 8; ++y)
            for (int x = img.width / 4; x < img.width * 3 / 4; ++x) {
                middle.insert(at(img, x, y));
                clear = clear && (y >= img.height / 2 || at(img, x, y).a == 0);
            }
        if (a.fill == manifest::Fill::Opaque) {
            EXPECT_GE(middle.size(), 3u) << "a place, not a flat colour";
        } else if (a.grid.cols == 0 && a.height == 768) {  // a full-screen overlay, not a puzzle's board
            EXPECT_TRUE(clear) << "an overlay hides the middle of the scene";
        }
        // The name is there, in the bottom rows.
        std::set<Pixel> bottom;
        for (int y = img.height - 16; y < img.height - 6; ++y)
            for (int x = 0; x < img.width; ++x) bottom.insert(at(img, x, y));
        EXPECT_GE(bottom.size(), 3u);
    }
    EXPECT_GE(covered, 20);
}

TEST(PlaceholderStars, GoldIsSolidGoldAndGreyIsAHollowGreyOutline) {
    const Image gold = picture("gfx/ResultsBintangGold.png"), grey = picture("gfx/ResultsBintangAbu.png");
    ASSERT_EQ(gold.width, grey.width);
    ASSERT_EQ(gold.height, grey.height);
    const int cx = gold.width / 2, cy = gold.height / 2 + gold.height / 8;
    const Pixel g = at(gold, cx, cy), a = at(grey, cx, cy);
    // Gold: opaque, strongly yellow. Grey: no colour, and mostly see-through inside.
    EXPECT_EQ(g.a, 255);
    EXPECT_GT(g.r, 220);
    EXPECT_GT(g.g, 150);
    EXPECT_LT(g.b, 80);
    EXPECT_LE(std::max({a.r, a.g, a.b}) - std::min({a.r, a.g, a.b}), 8);
    EXPECT_LT(a.a, 128);
    // Both are star shapes: the corners of the picture are empty.
    for (const Image* img : {&gold, &grey}) {
        EXPECT_EQ(at(*img, 2, 2).a, 0);
        EXPECT_EQ(at(*img, img->width - 3, img->height - 3).a, 0);
    }
}

// The story's text panel carries black lines and the red line being read; the other panels
// with text carry black, or the ending's two blues.
TEST(PlaceholderPanels, TextColoursReadOnEveryTextPanel) {
    const Rgb black{0, 0, 0}, red{255, 0, 0}, white{255, 255, 255};
    struct Case {
        const char* panel;
        std::vector<Rgb> inks;
    };
    for (const Case& c : {Case{"gfx/PanelStory.png", {black, red}},
                          {"gfx/PanelScore.png", {black}},
                          {"gfx/PanelTimer.png", {black}},
                          {"gfx/ResultsPanelSkordanBintang.png", {black}},
                          {"gfx/PanelTamat.png", {{0, 68, 110}, {0, 117, 191}}}}) {
        SCOPED_TRACE(c.panel);
        const Image img = picture(c.panel);
        const Pixel p = at(img, img.width / 2, img.height / 2);
        EXPECT_EQ(p.a, 255) << "nothing behind the panel shows through its text";
        for (Rgb ink : c.inks) {
            // Pure red reaches 4.0:1 at most, on white; every other ink at least 4.5:1.
            const double wanted = ink.r == 255 && ink.g == 0 ? contrast(red, white) : 4.5;
            EXPECT_GE(contrast(ink, {p.r, p.g, p.b}), wanted - 1e-9) << ink.r << "," << ink.g << "," << ink.b;
        }
    }
}

TEST(PlaceholderPanels, DrawingsAreTheSameRunAfterRun) {
    for (const char* p : {"gfx/SceneGame01/Gambar3B.png", "gfx/ResultsBintangGold.png", "gfx/PanelStory.png"})
        EXPECT_EQ(manifest::gen::renderPicturePng(*manifest::findAsset(p)),
                  manifest::gen::renderPicturePng(*manifest::findAsset(p)))
            << p;
}

// A child tells the fourteen card pictures apart by their shape, their colour and the number in
// the middle; every card's back is the same picture, unlike any of them.
TEST(PlaceholderCards, EveryPictureHasItsOwnShapeColourAndNumber) {
    const char* names[14] = {"Jeruk",   "Rambutan", "Burung",   "Kipas",   "Cermin", "Vas",   "Bingkai",
                             "Mangkuk", "Sigung",   "Buntelan", "Kumbang", "Kadal",  "Telur", "AyamJago"};
    struct Look {
        std::vector<bool> shape;  // where the picture is not see-through
        Pixel colour;             // its most frequent colour, ink and the number's badge left out
    };
    std::vector<Look> looks;
    for (int n = 1; n <= 14; ++n) {
        char number[3];
        std::snprintf(number, sizeof number, "%02d", n);
        const std::string path = std::string("gfx/SceneGame04/Gambar") + number + names[n - 1] + ".png";
        SCOPED_TRACE(path);
        EXPECT_EQ(manifest::gen::cardPictureNumber(path), n);
        const Image img = picture(path);
        ASSERT_GT(img.width, 0);
        Look look;
        std::map<Pixel, int> counts;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const Pixel p = at(img, x, y);
                look.shape.push_back(p.a > 0);
                const bool ink = p.r < 40 && p.g < 40 && p.b < 40, white = p.r == 255 && p.g == 255 && p.b == 255;
                if (p.a > 0 && !ink && !white) ++counts[p];
            }
        ASSERT_FALSE(counts.empty());
        look.colour =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        // The number's badge is white in the middle.
        EXPECT_EQ(at(img, img.width / 2 - 2, img.height / 2 - 2).a, 255);
        looks.push_back(std::move(look));
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            SCOPED_TRACE("pictures " + std::to_string(i + 1) + " and " + std::to_string(j + 1));
            int differ = 0;
            for (size_t k = 0; k < looks[i].shape.size(); ++k) differ += looks[i].shape[k] != looks[j].shape[k];
            EXPECT_GT(differ, int(looks[i].shape.size()) / 20) << "shapes alike";
            const Pixel a = looks[i].colour, b = looks[j].colour;
            EXPECT_GT(std::hypot(a.r - b.r, a.g - b.g, a.b - b.b), 60) << "colours alike";
        }

    // The back covers the whole card.
    const Image back = picture("gfx/SceneGame04/KartuTertutup.png");
    for (int y = 0; y < back.height; y += 7)
        for (int x = 0; x < back.width; x += 7) ASSERT_EQ(at(back, x, y).a, 255) << x << "," << y;
    EXPECT_EQ(manifest::gen::cardPictureNumber("gfx/SceneGame04/KartuTertutup.png"), 0);
}

}  // namespace placeholder_look
