#include "drawings.h"

#include <cmath>
#include <string>

#include "bitmap_font.h"
#include "card_drawings.h"
#include "egg_drawings.h"
#include "figure_drawings.h"
#include "icon_drawings.h"
#include "place_drawings.h"
#include "shapes.h"

namespace manifest::gen {
namespace {

// The find-the-differences game: where the left picture of a pair stands (its centre, in design
// points, origin bottom left) and the game's hit rectangles (x, y, width, height) of the five
// differences of each pair in it. The right picture stands 490 points further right, with the
// same rectangles moved alike, so in picture pixels the rectangles are the same on both sides.
constexpr double kLeftCentreX = 262, kLeftCentreY = 384;
struct DesignRect {
    int x, y, w, h;
};
constexpr DesignRect kDifferences[5][5] = {
    {{202, 474, 50, 50}, {109, 340, 50, 75}, {413, 297, 30, 30}, {285, 364, 30, 30}, {103, 210, 40, 40}},
    {{107, 439, 30, 30}, {130, 199, 100, 50}, {319, 342, 30, 30}, {343, 250, 70, 50}, {190, 420, 70, 40}},
    {{267, 455, 50, 50}, {383, 407, 40, 40}, {193, 520, 70, 70}, {67, 212, 40, 80}, {155, 165, 55, 30}},
    {{152, 392, 30, 30}, {112, 317, 50, 50}, {332, 366, 50, 50}, {333, 213, 70, 70}, {244, 369, 30, 30}},
    {{94, 368, 40, 30}, {197, 179, 60, 60}, {368, 298, 30, 30}, {154, 341, 30, 30}, {301, 281, 30, 60}},
};

const Rgb kInk{25, 25, 30};

// One scene per pair, drawn identically on both pictures: sky, hills, ground, sun, clouds, a
// house and a tree, laid out a little differently for each pair.
void drawScenery(Canvas& c, int w, int h, int pair) {
    static constexpr double kSkyHue[5] = {205, 190, 250, 25, 165};
    static constexpr double kGroundHue[5] = {110, 85, 130, 60, 100};
    const bool mirrored = pair % 2 == 0;
    auto X = [&](double f) { return mirrored ? w * (1 - f) : w * f; };
    const int horizon = static_cast<int>(h * (0.55 + 0.02 * pair));

    const Rgb sky = hsv(kSkyHue[pair - 1], 0.28, 0.97), ground = hsv(kGroundHue[pair - 1], 0.45, 0.78);
    c.fill(0, 0, w, horizon, sky);
    c.fill(0, horizon, w, h, ground);
    c.ellipse(X(0.25), horizon + 10, w * 0.45, h * 0.16, scaled(ground, 0.85));
    c.ellipse(X(0.8), horizon + 14, w * 0.35, h * 0.11, scaled(ground, 0.92));
    c.fill(0, horizon + 30, w, h, ground);
    // A path from the house's door down to the bottom edge.
    c.polygon({{X(0.28), horizon + 40.0}, {X(0.34), horizon + 40.0}, {X(0.5), double(h)}, {X(0.3), double(h)}},
              hsv(35, 0.35, 0.85));

    c.ellipse(X(0.82), h * 0.12, w * 0.075, w * 0.075, Rgb{240, 150, 30});
    c.ellipse(X(0.82), h * 0.12, w * 0.065, w * 0.065, Rgb{255, 215, 60});
    for (double cx : {0.2, 0.55}) {
        const Rgb cloud{250, 250, 252};
        c.ellipse(X(cx), h * 0.1, w * 0.07, h * 0.035, cloud);
        c.ellipse(X(cx + 0.06), h * 0.09, w * 0.06, h * 0.045, cloud);
        c.ellipse(X(cx + 0.12), h * 0.105, w * 0.055, h * 0.03, cloud);
    }

    // The house: walls, roof, door and a window.
    const double hx0 = X(0.1), hx1 = X(0.42);
    const int left = static_cast<int>(std::min(hx0, hx1)), right = static_cast<int>(std::max(hx0, hx1));
    const int top = horizon - static_cast<int>(h * 0.16), bottom = horizon + 40;
    c.fill(left - 2, top - 2, right + 2, bottom + 2, kInk);
    c.fill(left, top, right, bottom, hsv(30 + 60.0 * pair, 0.3, 0.95));
    c.polygon({{left - 14.0, top + 1.0}, {(left + right) / 2.0, top - h * 0.11}, {right + 14.0, top + 1.0}}, kInk);
    c.polygon({{left - 9.0, top - 2.0}, {(left + right) / 2.0, top - h * 0.11 + 5}, {right + 9.0, top - 2.0}},
              hsv(5 + 40.0 * pair, 0.6, 0.75));
    const int door = (left + right) / 2 - 12;
    c.fill(door, bottom - 42, door + 24, bottom, hsv(25, 0.6, 0.5));
    c.fill(left + 10, top + 12, left + 34, top + 34, kInk);
    c.fill(left + 12, top + 14, left + 32, top + 32, Rgb{190, 225, 250});

    // The tree: trunk and crown.
    const double tx = X(0.72);
    c.fill(static_cast<int>(tx) - 9, horizon - 30, static_cast<int>(tx) + 9, horizon + 50, hsv(25, 0.6, 0.45));
    c.ellipse(tx, horizon - 55, w * 0.12, h * 0.09, scaled(ground, 0.6));
    c.ellipse(tx - w * 0.05, horizon - 40, w * 0.08, h * 0.06, scaled(ground, 0.7));
    c.ellipse(tx + w * 0.05, horizon - 42, w * 0.08, h * 0.06, scaled(ground, 0.66));
}

// A difference: a bold shape with a dark rim that fills the rectangle, less a small margin.
void drawDifference(Canvas& c, int x, int y, int w, int h, int kind, Rgb colour) {
    const double m = std::max(2, std::min(w, h) / 10), rim = std::max(2, std::min(w, h) / 12);
    const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0 - m, ry = h / 2.0 - m;
    // Stars and triangles keep their shape, so in a long rectangle they would leave most of it
    // empty: there a shape that stretches takes their place.
    if ((kind == 2 || kind == 3) && (w > h * 3 / 2 || h > w * 3 / 2)) kind = kind == 2 ? 0 : 4;
    switch (kind) {
        case 0:  // a ball
            c.ellipse(cx, cy, rx, ry, kInk);
            c.ellipse(cx, cy, rx - rim, ry - rim, colour);
            c.ellipse(cx - rx * 0.35, cy - ry * 0.35, rx * 0.2, ry * 0.2, Rgb{255, 255, 255});
            break;
        case 1:  // a parcel with its ribbon
            c.fill(int(x + m), int(y + m), int(x + w - m), int(y + h - m), kInk);
            c.fill(int(x + m + rim), int(y + m + rim), int(x + w - m - rim), int(y + h - m - rim), colour);
            c.fill(int(cx - rim / 2), int(y + m), int(cx + rim / 2 + 1), int(y + h - m), Rgb{255, 240, 120});
            c.fill(int(x + m), int(cy - rim / 2), int(x + w - m), int(cy + rim / 2 + 1), Rgb{255, 240, 120});
            break;
        case 2:  // a triangle
            c.polygon(regular(cx, cy + ry * 0.2, rx * 1.05, ry * 1.15, 3, -kPi / 2), kInk);
            c.polygon(regular(cx, cy + ry * 0.2, rx * 1.05 - 2 * rim, ry * 1.15 - 2 * rim, 3, -kPi / 2), colour);
            break;
        case 3:  // a star
        {
            const double r = std::min(rx, ry) * 1.05;
            c.polygon(star(cx, cy + r * 0.08, r, r * 0.45), kInk);
            c.polygon(star(cx, cy + r * 0.08, r - 1.6 * rim, (r - 1.6 * rim) * 0.45), colour);
            break;
        }
        default:  // a diamond
            c.polygon(regular(cx, cy, rx, ry, 4, 0), kInk);
            c.polygon(regular(cx, cy, rx - 1.5 * rim, ry - 1.5 * rim, 4, 0), colour);
            break;
    }
}

void drawDifferencePicture(Image& img, int pair, bool right) {
    Canvas c(img);
    const int w = img.width, h = img.height;
    drawScenery(c, w, h, pair);
    static const Rgb kColours[5] = {{220, 40, 40}, {150, 60, 210}, {250, 140, 20}, {30, 90, 225}, {235, 50, 165}};
    const double left = kLeftCentreX - w / 2.0, top = kLeftCentreY + h / 2.0;
    for (int i = 0; i < 5; ++i) {
        // Differences alternate between the two pictures, so a child looks at both.
        if (((pair + i) % 2 == 0) != right) continue;
        const DesignRect& r = kDifferences[pair - 1][i];
        drawDifference(c, static_cast<int>(r.x - left), static_cast<int>(top - r.y - r.h), r.w, r.h, (pair + i) % 5,
                       kColours[(pair * 2 + i) % 5]);
    }
    // The pair's name, the same on both sides so it is no difference.
    const std::string name = "Gambar" + std::to_string(pair);
    c.fill(3, 3, 3 + static_cast<int>(name.size()) * kGlyphAdvance + 3, 3 + kGlyphHeight + 4, Rgb{255, 255, 255});
    c.text(5, 5, name, 1, kInk);
}

void drawStar(Image& img, bool gold) {
    Canvas c(img);
    const double cx = img.width / 2.0, cy = img.height / 2.0 + img.height * 0.04, r = std::min(cx, cy) * 0.98;
    const double rim = std::max(2.0, r / 12);
    if (gold) {
        // Solid gold with a dark amber rim and a glint.
        c.polygon(star(cx, cy, r, r * 0.45), Rgb{140, 80, 0});
        c.polygon(star(cx, cy, r - 1.7 * rim, (r - 1.7 * rim) * 0.45), Rgb{255, 196, 20});
        c.polygon(star(cx - r * 0.12, cy - r * 0.12, r * 0.3, r * 0.14), Rgb{255, 240, 170});
    } else {
        // Grey and hollow: a grey rim round a faint inside.
        c.polygon(star(cx, cy, r, r * 0.45), Rgb{115, 115, 120});
        c.polygon(star(cx, cy, r - 1.7 * rim, (r - 1.7 * rim) * 0.45), Rgb{200, 200, 205}, 70);
    }
}

}  // namespace

bool drawSpecial(const Asset& asset, Image& image) {
    const std::string_view p = asset.path;
    if (drawEggGame(asset, image)) return true;
    if (p == "gfx/ResultsBintangGold.png" || p == "gfx/ResultsBintangAbu.png") {
        drawStar(image, p == "gfx/ResultsBintangGold.png");
        return true;
    }
    if (drawCard(asset, image)) return true;
    if (drawFigurePart(asset, image)) return true;
    if (drawIcon(asset, image)) return true;
    if (drawPlaceOrProp(asset, image)) return true;
    constexpr std::string_view kPair = "gfx/SceneGame01/Gambar";
    if (p.size() == kPair.size() + 6 && p.substr(0, kPair.size()) == kPair && p.substr(kPair.size() + 2) == ".png") {
        const int pair = p[kPair.size()] - '0';
        const char side = p[kPair.size() + 1];
        if (pair < 1 || pair > 5 || (side != 'A' && side != 'B')) return false;
        drawDifferencePicture(image, pair, side == 'B');
        return true;
    }
    return false;
}

}  // namespace manifest::gen
