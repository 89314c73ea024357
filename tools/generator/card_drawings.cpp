#include "card_drawings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bitmap_font.h"
#include "shapes.h"

namespace manifest::gen {
namespace {

constexpr std::string_view kFolder = "gfx/SceneGame04/";
const Rgb kInk{25, 25, 30};

// Each picture's shape, drawn twice: once a little larger in ink for the rim, then in colour.
void shape(Canvas& c, int number, double cx, double cy, double r, Rgb colour) {
    switch (number) {
        case 1:  // a round orange
            c.ellipse(cx, cy, r, r, colour);
            break;
        case 2:  // a hairy rambutan: a ball with many spikes
            c.polygon(star(cx, cy, r, r * 0.72, 16), colour);
            break;
        case 3:  // a bird: a triangle pointing up
            c.polygon(regular(cx, cy + r * 0.2, r * 1.1, r * 1.1, 3, -kPi / 2), colour);
            break;
        case 4:  // a fan: the upper half of a disc
            c.polygon(
                [&] {
                    std::vector<Point> fan{{cx, cy + r * 0.45}};
                    for (int i = 0; i <= 24; ++i) {
                        const double a = kPi + i * kPi / 24;
                        fan.push_back({cx + r * std::cos(a), cy + r * 0.45 + r * 1.1 * std::sin(a)});
                    }
                    return fan;
                }(),
                colour);
            break;
        case 5:  // a mirror: a tall oval
            c.ellipse(cx, cy, r * 0.6, r, colour);
            break;
        case 6:  // a vase: a hexagon
            c.polygon(regular(cx, cy, r, r, 6, 0), colour);
            break;
        case 7:  // a frame: a square with a hole (the hole is drawn by the caller's second pass)
            c.fill(int(cx - r * 0.85), int(cy - r * 0.85), int(cx + r * 0.85), int(cy + r * 0.85), colour);
            break;
        case 8:  // a bowl: the lower half of a disc
            c.polygon(
                [&] {
                    std::vector<Point> bowl;
                    for (int i = 0; i <= 24; ++i) {
                        const double a = i * kPi / 24;
                        bowl.push_back({cx + r * std::cos(a), cy - r * 0.3 + r * 1.1 * std::sin(a)});
                    }
                    return bowl;
                }(),
                colour);
            break;
        case 9:  // a skunk: a diamond
            c.polygon(regular(cx, cy, r, r, 4, 0), colour);
            break;
        case 10:  // a bundle: a square
            c.fill(int(cx - r * 0.8), int(cy - r * 0.8), int(cx + r * 0.8), int(cy + r * 0.8), colour);
            break;
        case 11:  // a beetle: a five-pointed star
            c.polygon(star(cx, cy + r * 0.08, r, r * 0.45, 5), colour);
            break;
        case 12:  // a lizard: a plus
            c.fill(int(cx - r), int(cy - r * 0.33), int(cx + r), int(cy + r * 0.33), colour);
            c.fill(int(cx - r * 0.33), int(cy - r), int(cx + r * 0.33), int(cy + r), colour);
            break;
        case 13:  // an egg: wider below than above
            c.ellipse(cx, cy + r * 0.15, r * 0.72, r * 0.85, colour);
            c.ellipse(cx, cy - r * 0.2, r * 0.55, r * 0.75, colour);
            break;
        default:  // a rooster: a heart
            c.ellipse(cx - r * 0.45, cy - r * 0.3, r * 0.52, r * 0.52, colour);
            c.ellipse(cx + r * 0.45, cy - r * 0.3, r * 0.52, r * 0.52, colour);
            c.polygon({{cx - r * 0.95, cy - r * 0.15}, {cx + r * 0.95, cy - r * 0.15}, {cx, cy + r}}, colour);
            break;
    }
}

void drawPicture(Image& img, int number) {
    // Fourteen hues spread round the wheel, light and dark in turn, so neighbours differ twice.
    static constexpr double kHue[14] = {30, 355, 205, 320, 230, 270, 20, 160, 0, 50, 120, 85, 45, 300};
    static constexpr double kValue[14] = {1.0, 0.8, 0.95, 0.97, 0.6, 0.75, 0.55, 0.6, 0.35, 0.8, 0.7, 0.9, 1.0, 0.85};
    static constexpr double kSaturation[14] = {0.9, 0.85, 0.7, 0.45, 0.8, 0.7, 0.75,
                                               0.8, 0.0,  0.9, 0.85, 0.9, 0.3, 0.8};
    Canvas c(img);
    const double cx = img.width / 2.0, cy = img.height / 2.0, r = std::min(cx, cy) * 0.92;
    const Rgb colour = hsv(kHue[number - 1], kSaturation[number - 1], kValue[number - 1]);
    shape(c, number, cx, cy, r, kInk);
    shape(c, number, cx, cy, r - std::max(3.0, r / 14), colour);
    if (number == 7) {
        // The frame's hole, rimmed like its outside and see-through.
        const double rim = std::max(3.0, r / 14), hole = r * 0.5;
        c.fill(int(cx - hole - rim), int(cy - hole - rim), int(cx + hole + rim), int(cy + hole + rim), kInk);
        c.fill(int(cx - hole), int(cy - hole), int(cx + hole), int(cy + hole), Rgb{0, 0, 0}, 0);
    }

    // The number on a white badge in the middle, as large as the badge allows.
    const std::string text = std::to_string(number);
    const int scale = std::max(1, static_cast<int>(r * 0.45) / kGlyphHeight);
    const int w = (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale, h = kGlyphHeight * scale;
    const double badge = std::max(w, h) * 0.62 + scale;
    c.ellipse(cx, cy, badge + 3, badge + 3, kInk);
    c.ellipse(cx, cy, badge, badge, Rgb{255, 255, 255});
    c.text(static_cast<int>(cx) - w / 2, static_cast<int>(cy) - h / 2, text, scale, kInk);
}

// The back: deep blue with a lattice of lighter diamonds and rings in the middle.
void drawBack(Image& img) {
    Canvas c(img);
    const int w = img.width, h = img.height, rim = std::max(3, std::min(w, h) / 30);
    const Rgb blue{40, 60, 150}, light{90, 120, 210};
    c.fill(0, 0, w, h, kInk);
    c.fill(rim, rim, w - rim, h - rim, blue);
    const double step = w / 5.0;
    for (double y = step / 2; y < h; y += step)
        for (double x = step / 2; x < w; x += step) c.polygon(regular(x, y, step * 0.3, step * 0.3, 4, 0), light);
    // A target of rings in the middle: the same on every card, like no picture.
    const double r = std::min(w, h) * 0.3;
    c.ellipse(w / 2.0, h / 2.0, r, r, Rgb{250, 250, 250});
    c.ellipse(w / 2.0, h / 2.0, r * 0.75, r * 0.75, blue);
    c.ellipse(w / 2.0, h / 2.0, r * 0.45, r * 0.45, Rgb{250, 210, 60});
}

// The front: plain paper with a thin coloured rim, so the picture on it stands out.
void drawFront(Image& img) {
    Canvas c(img);
    const int w = img.width, h = img.height, rim = std::max(3, std::min(w, h) / 30);
    c.fill(0, 0, w, h, Rgb{120, 90, 40});
    c.fill(rim, rim, w - rim, h - rim, Rgb{252, 248, 235});
}

}  // namespace

int cardPictureNumber(std::string_view path) {
    const std::string_view prefix = "gfx/SceneGame04/Gambar";
    if (path.substr(0, prefix.size()) != prefix || path.size() < prefix.size() + 2) return 0;
    const char tens = path[prefix.size()], ones = path[prefix.size() + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    const int n = (tens - '0') * 10 + (ones - '0');
    return n >= 1 && n <= 14 ? n : 0;
}

bool drawCard(const Asset& asset, Image& image) {
    const std::string_view p = asset.path;
    if (p.substr(0, kFolder.size()) != kFolder) return false;
    if (p == "gfx/SceneGame04/KartuTertutup.png") {
        drawBack(image);
        return true;
    }
    if (p == "gfx/SceneGame04/KartuTerbuka.png") {
        drawFront(image);
        return true;
    }
    if (const int n = cardPictureNumber(p)) {
        drawPicture(image, n);
        return true;
    }
    return false;
}

}  // namespace manifest::gen
