/*
 * Turns an asset's path into a placeholder picture and reports whether the path was one it
 * handles. The path picks a whole scene, a band of plants, a plain board or a single prop, and
 * page numbers in file names choose scenes through a table. Scenes are laid out in points of a
 * 1024 by 768 screen and scaled to the picture, while props are laid out in a box inset from the
 * picture's edges. Everything is painted back to front, so the order of the calls decides what
 * stays visible. Shapes and colours depend only on the path, the fill and the size, never on
 * chance.
 */
#include "place_drawings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "bitmap_font.h"
#include "figure_drawings.h"
#include "shapes.h"

namespace manifest::gen {
namespace {

// Field and Sky belong to no page in the table below; the menu, one game and the splash picture
// ask for them directly.
enum class Place { Hall, Room, Garden, Forest, Village, Waterfall, Arena, Square, Field, Sky };

// Where each page is told.
constexpr Place kPagePlace[12] = {Place::Garden,  Place::Room,      Place::Hall,    Place::Forest,
                                  Place::Village, Place::Waterfall, Place::Village, Place::Arena,
                                  Place::Hall,    Place::Hall,      Place::Hall,    Place::Square};

const Rgb kInk{40, 30, 30}, kWhite{255, 255, 255};

// Sizes in the design screen's points, scaled to the picture.
struct Scale {
    // Pixels per design point on each axis: a 2048 by 768 picture gives sx 2 and sy 1, so circles
    // stretch into ellipses when the proportions differ from 4:3.
    double sx, sy;
    double x(double v) const { return v * sx; }
    double y(double v) const { return v * sy; }
};

// Paints one-pixel rows from y0 up to but not including y1, always starting at the left edge. The
// share f runs from 0 to just under 1: over 100 rows, a channel going from 0 to 200 is 100 at row
// 50. An empty range paints nothing.
void gradient(Canvas& c, int w, int y0, int y1, Rgb top, Rgb bottom) {
    for (int y = y0; y < y1; ++y) {
        const double f = double(y - y0) / std::max(1, y1 - y0);
        c.fill(0, y, w, y + 1,
               {int(top.r + (bottom.r - top.r) * f), int(top.g + (bottom.g - top.g) * f),
                int(top.b + (bottom.b - top.b) * f)});
    }
}

// x is the middle of the trunk and ground its foot, both in design points. At size 1 the trunk is
// 120 high and the crown spans 90 to 230 above the ground, so the leaves hide the trunk's top. The
// darker ellipse goes first, as the back of the crown.
void tree(Canvas& c, Scale s, double x, double ground, double size, Rgb leaf) {
    c.fill(int(s.x(x - 12 * size)), int(s.y(ground - 120 * size)), int(s.x(x + 12 * size)), int(s.y(ground)),
           {120, 75, 40});
    c.ellipse(s.x(x), s.y(ground - 160 * size), s.x(70 * size), s.y(70 * size), scaled(leaf, 0.8));
    c.ellipse(s.x(x - 40 * size), s.y(ground - 130 * size), s.x(50 * size), s.y(45 * size), leaf);
    c.ellipse(s.x(x + 40 * size), s.y(ground - 135 * size), s.x(50 * size), s.y(45 * size), scaled(leaf, 0.9));
}

// Takes the same anchor as tree. At size 1 the walls are 160 wide and 110 high, and the roof adds
// 80, for 190 in all.
void house(Canvas& c, Scale s, double x, double ground, double size, Rgb wall, Rgb roof) {
    const double w = 160 * size, h = 110 * size;
    c.fill(int(s.x(x - w / 2)), int(s.y(ground - h)), int(s.x(x + w / 2)), int(s.y(ground)), wall);
    // The factor 0.62 instead of 0.5 makes the eaves: 99 points either side of the middle against
    // 80 for the wall.
    c.polygon({{s.x(x - w * 0.62), s.y(ground - h)},
               {s.x(x), s.y(ground - h - 80 * size)},
               {s.x(x + w * 0.62), s.y(ground - h)}},
              roof);
    c.fill(int(s.x(x - 18 * size)), int(s.y(ground - 60 * size)), int(s.x(x + 18 * size)), int(s.y(ground)),
           {110, 70, 40});
    c.fill(int(s.x(x - w * 0.4)), int(s.y(ground - h * 0.75)), int(s.x(x - w * 0.2)), int(s.y(ground - h * 0.45)),
           {180, 220, 250});
}

void palace(Canvas& c, Scale s, double x, double ground, double size) {
    const Rgb wall{240, 225, 190}, roof{200, 60, 50}, gold{240, 190, 40};
    c.fill(int(s.x(x - 260 * size)), int(s.y(ground - 200 * size)), int(s.x(x + 260 * size)), int(s.y(ground)), wall);
    for (double dx : {-200.0, 0.0, 200.0}) {
        // The middle tower is taller. At size 1 its wall starts 270 above the ground, while the
        // side towers start at 200, level with the main wall, so only their roofs rise above it.
        // Roofs begin 2 points below the wall's top to leave no seam.
        const double tx = x + dx * size, top = ground - (dx == 0 ? 330 : 260) * size;
        c.fill(int(s.x(tx - 50 * size)), int(s.y(top + 60 * size)), int(s.x(tx + 50 * size)), int(s.y(ground)), wall);
        c.polygon({{s.x(tx - 70 * size), s.y(top + 62 * size)},
                   {s.x(tx), s.y(top - 30 * size)},
                   {s.x(tx + 70 * size), s.y(top + 62 * size)}},
                  roof);
        c.ellipse(s.x(tx), s.y(top - 34 * size), s.x(9 * size), s.y(9 * size), gold);
    }
    // The door and windows must follow the towers: the middle tower's wall reaches the ground and
    // spans 50 points either side, which would cover the door's 40.
    c.fill(int(s.x(x - 40 * size)), int(s.y(ground - 110 * size)), int(s.x(x + 40 * size)), int(s.y(ground)),
           {120, 70, 40});
    for (double dx : {-150.0, -90.0, 90.0, 150.0})
        c.fill(int(s.x(x + dx * size - 14 * size)), int(s.y(ground - 150 * size)), int(s.x(x + dx * size + 14 * size)),
               int(s.y(ground - 100 * size)), {90, 140, 200});
}

// The positions mirror each other around 512 and leave the middle of the picture free. The shaft
// starts at 60, inside the top block that ends at 70, so the two join without a gap.
void columns(Canvas& c, Scale s, double floor, Rgb stone) {
    for (double x : {90.0, 330.0, 694.0, 934.0}) {
        c.fill(int(s.x(x - 32)), int(s.y(60)), int(s.x(x + 32)), int(s.y(floor)), stone);
        c.fill(int(s.x(x - 44)), int(s.y(40)), int(s.x(x + 44)), int(s.y(70)), scaled(stone, 0.85));
        c.fill(int(s.x(x - 44)), int(s.y(floor - 20)), int(s.x(x + 44)), int(s.y(floor)), scaled(stone, 0.85));
    }
}

// Covers the whole picture, whatever it held before: each case first lays a background from the
// top edge to the bottom, then adds its details in front.
void drawPlace(Canvas& c, int w, int h, Place place) {
    const Scale s{w / 1024.0, h / 768.0};
    const Rgb sky{150, 205, 245}, skyLow{215, 238, 250}, grass{110, 185, 80}, grassLow{80, 150, 60};
    // Already in pixels, unlike the numbers passed through s: 470 points are 235 pixels in a
    // picture 384 high.
    const int horizon = int(s.y(470));
    // The sky is one flat colour: a page lifted in a page turn is told by its shade.
    auto outdoors = [&](Rgb ground, Rgb groundLow) {
        // Sky and ground meet exactly at the horizon, so no row is left unpainted. Call this
        // before anything else in a case, since it paints over the full picture.
        c.fill(0, 0, w, horizon, sky);
        gradient(c, w, horizon, h, ground, groundLow);
        c.ellipse(s.x(880), s.y(110), s.x(55), s.y(55), {255, 215, 60});
        for (double cx : {180.0, 560.0}) {
            c.ellipse(s.x(cx), s.y(120), s.x(70), s.y(26), kWhite);
            c.ellipse(s.x(cx + 50), s.y(105), s.x(55), s.y(32), kWhite);
        }
    };
    switch (place) {
        case Place::Hall:
        case Place::Room: {
            const bool hall = place == Place::Hall;
            const Rgb wall = hall ? Rgb{235, 215, 170} : Rgb{245, 215, 215};
            // Wall and floor both round the same 560 points to pixels, so they join at any picture
            // height. The columns of the hall get 560 as their floor for the same reason.
            gradient(c, w, 0, int(s.y(560)), scaled(wall, 0.92), wall);
            gradient(c, w, int(s.y(560)), h, hall ? Rgb{170, 40, 50} : Rgb{180, 130, 80},
                     hall ? Rgb{120, 25, 35} : Rgb{140, 95, 55});
            if (hall) {
                columns(c, s, 560, {250, 245, 230});
                // Curtains hanging from the top.
                for (double x : {210.0, 512.0, 814.0}) c.ellipse(s.x(x), s.y(0), s.x(120), s.y(70), {150, 30, 60});
                c.fill(int(s.x(420)), int(s.y(200)), int(s.x(604)), int(s.y(560)), {200, 160, 60});
                c.polygon({{s.x(410), s.y(200)}, {s.x(512), s.y(130)}, {s.x(614), s.y(200)}}, {220, 180, 60});
            } else {
                c.fill(int(s.x(380)), int(s.y(120)), int(s.x(640)), int(s.y(360)), {120, 80, 50});
                // gradient has no left limit, so this strip of sky runs from the left edge to 628.
                // The next fill puts the wall's colour back up to 392, and the two window bars
                // have to come after both.
                gradient(c, int(s.x(628)), int(s.y(132)), int(s.y(348)), sky, skyLow);
                c.fill(int(s.x(0)), int(s.y(0)), int(s.x(392)), int(s.y(560)), wall);
                c.fill(int(s.x(505)), int(s.y(120)), int(s.x(517)), int(s.y(360)), {120, 80, 50});
                c.fill(int(s.x(380)), int(s.y(234)), int(s.x(640)), int(s.y(246)), {120, 80, 50});
            }
            break;
        }
        case Place::Garden:
            outdoors(grass, grassLow);
            // The foot at 480 lies 10 points below the horizon, so no sky shows under the walls.
            palace(c, s, 512, 480, 1.0);
            tree(c, s, 120, 520, 1.0, {70, 160, 70});
            tree(c, s, 920, 520, 1.1, {60, 150, 70});
            break;
        case Place::Forest:
            outdoors({90, 160, 70}, {60, 120, 50});
            // The remainders vary the trees without random numbers: feet alternate between 480 and
            // 520, and sizes cycle through 1.1, 1.3 and 1.5. Tree 4 stands at x 670 with its foot
            // at 480, size 1.3 and hue 148.
            for (int i = 0; i < 7; ++i)
                tree(c, s, 70 + i * 150, 480 + (i % 2) * 40, 1.1 + 0.2 * (i % 3), hsv(100 + 12.0 * i, 0.6, 0.55));
            break;
        case Place::Village:
        case Place::Field:
            outdoors(grass, grassLow);
            // Two hills rise 80 and 50 points above the horizon. Their lower parts vanish when the
            // ground is painted again from 20 points below it, so the houses and the fence must
            // wait until after that.
            c.ellipse(s.x(250), s.y(480), s.x(420), s.y(90), {130, 195, 95});
            c.ellipse(s.x(800), s.y(490), s.x(380), s.y(70), {120, 190, 90});
            c.fill(0, horizon + int(s.y(20)), w, h, grass);
            gradient(c, w, horizon + int(s.y(20)), h, grass, grassLow);
            if (place == Place::Village) {
                house(c, s, 180, 500, 1.0, {240, 220, 180}, {170, 90, 50});
                house(c, s, 820, 490, 0.8, {230, 210, 170}, {150, 80, 40});
                tree(c, s, 600, 480, 0.8, {70, 160, 70});
            } else {
                // Posts 10 points wide stand every 60 points from 520 to 590, and the rail painted
                // after them crosses in front.
                for (int x = 0; x < 1024; x += 60)
                    c.fill(int(s.x(x)), int(s.y(520)), int(s.x(x + 10)), int(s.y(590)), {170, 120, 70});
                c.fill(0, int(s.y(540)), w, int(s.y(552)), {170, 120, 70});
            }
            break;
        case Place::Waterfall:
            outdoors(grass, grassLow);
            // The cliffs leave a gap that narrows from 240 points at the top to 180 at the bottom.
            // They go before the water, whose outer stripes overlap their inner edges.
            c.polygon({{0, s.y(80)}, {s.x(380), s.y(60)}, {s.x(420), s.y(600)}, {0, s.y(640)}}, {140, 120, 100});
            c.polygon({{s.x(1024), s.y(70)}, {s.x(620), s.y(60)}, {s.x(600), s.y(600)}, {s.x(1024), s.y(640)}},
                      {130, 110, 95});
            // Stripes 20 points wide, 24 apart, reach from 390 to 626 in two alternating blues.
            for (int i = 0; i < 10; ++i)
                c.fill(int(s.x(390 + i * 24)), int(s.y(60)), int(s.x(410 + i * 24)), int(s.y(600)),
                       i % 2 ? Rgb{200, 230, 250} : Rgb{160, 205, 240});
            // The pool spans 550 to 710 and so hides the square ends of the stripes at 600; the
            // pale ellipse then covers the spot where the two meet.
            c.ellipse(s.x(512), s.y(630), s.x(330), s.y(80), {90, 160, 220});
            c.ellipse(s.x(512), s.y(610), s.x(200), s.y(30), {230, 245, 255});
            break;
        case Place::Arena:
            outdoors({225, 195, 140}, {200, 165, 110});
            // Each row starts 13 points further right than the one above, so the ellipses don't
            // line up in columns. Neighbours in a row differ by 38 * 7 = 266 degrees of hue, which
            // keeps them apart in colour: in row 1, x 51 gives 357 + 50 = 407, wrapped to 47.
            for (int row = 0; row < 4; ++row)
                for (int x = row * 13; x < 1024; x += 38)
                    c.ellipse(s.x(x), s.y(250 + row * 45), s.x(15), s.y(18),
                              hsv(std::fmod(x * 7.0 + row * 50, 360), 0.5, 0.85));
            // The barrier covers the foot of the lowest row, and its posts end at 470, right on
            // the horizon where the ground begins.
            c.fill(0, int(s.y(420)), w, int(s.y(450)), {150, 95, 50});
            for (int x = 0; x < 1024; x += 80)
                c.fill(int(s.x(x)), int(s.y(400)), int(s.x(x + 14)), int(s.y(470)), {120, 75, 40});
            break;
        case Place::Square:
            outdoors({200, 195, 185}, {170, 165, 155});
            palace(c, s, 512, 470, 1.2);
            for (int x = 0; x < 1024; x += 64) c.fill(int(s.x(x)), int(s.y(470)), int(s.x(x + 2)), h, {150, 145, 140});
            break;
        case Place::Sky:
            // A warm sunrise, told apart from the menu's blue day at a glance.
            gradient(c, w, 0, h, {250, 170, 90}, {255, 230, 170});
            // Odd steps are skipped, which leaves six rays 60 degrees apart, each 0.2 radians or
            // about 11 degrees wide. Their length of 900 points exceeds the 640 from the centre to
            // a corner, so the outer ends fall outside the picture.
            for (int i = 0; i < 12; ++i) {
                const double a = i * kPi / 6;
                if (i % 2) continue;
                c.polygon({{s.x(512), s.y(384)},
                           {s.x(512 + 900 * std::cos(a)), s.y(384 + 900 * std::sin(a))},
                           {s.x(512 + 900 * std::cos(a + 0.2)), s.y(384 + 900 * std::sin(a + 0.2))}},
                          {255, 215, 140}, 255);
            }
            break;
    }
}

// Bushes and tall grass along the bottom of a foreground; everything above stays clear.
void drawForeground(Canvas& c, int w, int h) {
    // Works in pixels rather than design points: the plants keep their size on a large picture,
    // and the band shrinks only when the picture is lower than 140.
    const int band = std::min(h, 140);
    for (int i = 0; i < 14; ++i) {
        // Multiplying by 37 and taking the remainder scatters the radii between 40 and 69 in a
        // repeatable way: the first three bushes get 40, 47 and 54.
        const double x = (i + 0.5) * w / 14.0, r = 40 + (i * 37) % 30;
        c.ellipse(x, h - band * 0.25, r, std::min(r, band * 0.6), hsv(95 + (i * 13) % 30, 0.6, 0.45 + 0.05 * (i % 3)));
    }
    // Blades overlap, being 11 pixels wide at the foot and 17 apart less the lean of their tips,
    // and vary from 0.6 to 0.84 of the band: at x 8 the remainder is 1, so the factor is 0.66, or
    // 92 pixels of 140.
    for (int x = 8; x < w; x += 17)
        c.polygon({{x - 5.0, double(h)}, {x + 2.0, h - band * (0.6 + 0.3 * ((x * 7) % 5) / 5.0)}, {x + 6.0, double(h)}},
                  {70, 140, 50});
    if (h > 400)  // a tall foreground also frames the sides with leaves
        for (double side : {0.0, 1.0})
            for (int i = 0; i < 5; ++i)
                c.ellipse(side * w, h * (0.2 + 0.15 * i), 70, 45, hsv(110 + 8.0 * i, 0.6, 0.45));
}

// --- props ---

void balloon(Canvas& c, Box b) {
    // The tail goes first. The oval reaches down to 0.78 of the height and the tail starts at 0.7,
    // so the oval hides the line across the tail's top.
    rimmedPolygon(
        c, {{b.x + b.w * 0.25, b.b() - b.h * 0.3}, {b.x + b.w * 0.1, b.b()}, {b.x + b.w * 0.45, b.b() - b.h * 0.3}},
        b.x + b.w * 0.3, b.b() - b.h * 0.2, 2, kWhite, kInk);
    rimmedEllipse(c, b.cx(), b.y + b.h * 0.4, b.w * 0.47, b.h * 0.38, 2, kWhite, kInk);
}

// The front fills the lower half of the box; painting a dark rectangle and then a brown one 2
// pixels smaller on each side leaves the rim. The lid is an ellipse around the box's middle, so
// the clasp and the yellow dots have to follow it.
void chest(Canvas& c, Box b) {
    roundRect(c, int(b.x), int(b.cy()), int(b.r()), int(b.b()), 3, kInk);
    roundRect(c, int(b.x + 2), int(b.cy() + 2), int(b.r() - 2), int(b.b() - 2), 3, {150, 90, 40});
    rimmedEllipse(c, b.cx(), b.cy(), b.w * 0.48, b.h * 0.25, 2, {170, 105, 50}, kInk);
    c.fill(int(b.cx() - 3), int(b.cy() - 2), int(b.cx() + 3), int(b.cy() + b.h * 0.2), {245, 195, 40});
    for (int i = 0; i < 4; ++i) c.ellipse(b.x + b.w * (0.25 + 0.17 * i), b.cy() - b.h * 0.2, 4, 4, {255, 215, 40});
}

// Looks for each key anywhere in the file name, and the first match wins. A key that contains
// another must therefore be tested earlier, as BalonKataTombol is before BalonKata. A new prop
// needs the same care.
bool drawProp(Canvas& c, std::string_view name, int w, int h) {
    // The margin is 8 percent of the shorter side, at least 2 pixels: a 200 by 100 picture gets 8,
    // hence a box of 184 by 84. The rim grows with the shorter side but stays within 1 to 3
    // pixels, here 2.5.
    const double m = std::max(2.0, std::min(w, h) * 0.08);
    const Box b{m, m, w - 2 * m, h - 2 * m};
    const double rim = std::clamp(std::min(w, h) / 40.0, 1.0, 3.0);
    auto is = [&](std::string_view key) { return name.find(key) != std::string_view::npos; };
    if (is("PagarIstana")) {
        for (double x = b.x; x < b.r() - 10; x += 40) {
            c.fill(int(x), int(b.y + 10), int(x + 22), int(b.b()), kInk);
            c.fill(int(x + 2), int(b.y + 12), int(x + 20), int(b.b() - 2), {245, 240, 225});
            c.polygon({{x - 2, b.y + 14}, {x + 11, b.y}, {x + 24, b.y + 14}}, {230, 190, 50});
        }
        // The two rails come after the posts and so run across the front of them.
        c.fill(int(b.x), int(b.y + b.h * 0.35), int(b.r()), int(b.y + b.h * 0.45), {200, 170, 110});
        c.fill(int(b.x), int(b.y + b.h * 0.75), int(b.r()), int(b.y + b.h * 0.85), {200, 170, 110});
    } else if (is("Rambutan") || is("Mangga") || is("Jambu")) {
        const Rgb colour = is("Rambutan") ? Rgb{220, 40, 50} : is("Mangga") ? Rgb{250, 190, 40} : Rgb{140, 200, 80};
        // The three fruits share this body and differ in colour, in the narrower Mangga and in the
        // hairs of the Rambutan.
        const double r = std::min(b.w, b.h) * 0.42;
        if (is("Rambutan"))
            for (int i = 0; i < 16; ++i) {
                // Sixteen hairs, 22.5 degrees apart, start at the centre. The body painted next
                // hides all but the outer 0.15 r.
                const double a = i * kPi / 8;
                capsule(c, {b.cx(), b.cy()}, {b.cx() + r * 1.15 * std::cos(a), b.cy() + r * 1.15 * std::sin(a)}, 1.2,
                        {120, 160, 50});
            }
        rimmedEllipse(c, b.cx(), b.cy(), r * (is("Mangga") ? 0.8 : 1), r, rim, colour, kInk);
        c.ellipse(b.cx() - r * 0.3, b.cy() - r * 0.3, r * 0.2, r * 0.15, scaled(colour, 1.3));
    } else if (is("Lemari")) {
        roundRect(c, int(b.x), int(b.y), int(b.r()), int(b.b()), 6, kInk);
        roundRect(c, int(b.x + 3), int(b.y + 3), int(b.r() - 3), int(b.b() - 3), 5, {170, 110, 60});
        c.fill(int(b.cx() - 2), int(b.y + 10), int(b.cx() + 2), int(b.b() - 40), kInk);
        for (double f : {0.62, 0.8})
            c.fill(int(b.x + 8), int(b.y + b.h * f), int(b.r() - 8), int(b.y + b.h * f + 4), kInk);
        for (double d : {-14.0, 10.0}) c.ellipse(b.cx() + d, b.y + b.h * 0.35, 4, 4, {245, 195, 40});
    } else if (is("TempatPerhiasanCawan")) {
        rimmedPolygon(c, {{b.x, b.y}, {b.r(), b.y}, {b.r() - b.w * 0.15, b.b()}, {b.x + b.w * 0.15, b.b()}}, b.cx(),
                      b.cy(), rim, {245, 195, 40}, kInk);
        for (int i = 0; i < 3; ++i) c.ellipse(b.x + b.w * (0.3 + 0.2 * i), b.cy(), 3, 3, hsv(120.0 * i, 0.8, 0.9));
    } else if (is("TempatPerhiasanTutup")) {
        rimmedEllipse(c, b.cx(), b.cy() + b.h * 0.1, b.w * 0.48, b.h * 0.35, rim, {245, 195, 40}, kInk);
        c.ellipse(b.cx(), b.y + 2, 3, 3, {220, 40, 80});
    } else if (is("Cermin")) {
        rimmedEllipse(c, b.cx(), b.cy(), b.w * 0.46, b.h * 0.46, rim * 1.5, {245, 195, 40}, kInk);
        // The smaller ellipse leaves the yellow one showing around it as a frame.
        c.ellipse(b.cx(), b.cy(), b.w * 0.36, b.h * 0.38, {190, 225, 245});
        c.ellipse(b.cx() - b.w * 0.12, b.cy() - b.h * 0.15, b.w * 0.06, b.h * 0.14, kWhite);
    } else if (is("Vas")) {
        rimmedPolygon(c,
                      {{b.x + b.w * 0.3, b.y},
                       {b.r() - b.w * 0.3, b.y},
                       {b.r() - b.w * 0.25, b.y + b.h * 0.2},
                       {b.r(), b.y + b.h * 0.6},
                       {b.r() - b.w * 0.2, b.b()},
                       {b.x + b.w * 0.2, b.b()},
                       {b.x, b.y + b.h * 0.6},
                       {b.x + b.w * 0.25, b.y + b.h * 0.2}},
                      b.cx(), b.cy(), rim, {60, 110, 200}, kInk);
        // The band crosses the vase near its widest point, at 0.6 of the height, and its ends stay
        // inside the outline there.
        c.fill(int(b.x + b.w * 0.1), int(b.y + b.h * 0.55), int(b.r() - b.w * 0.1), int(b.y + b.h * 0.65), kWhite);
    } else if (is("Buntelan")) {
        rimmedEllipse(c, b.cx(), b.cy() + b.h * 0.12, b.w * 0.45, b.h * 0.36, rim, {200, 80, 80}, kInk);
        // The knot comes second to cover the top of the round part, which reaches 0.26 of the
        // height while the knot's foot is at 0.3.
        rimmedPolygon(c,
                      {{b.cx() - b.w * 0.15, b.y + b.h * 0.3},
                       {b.cx() - b.w * 0.3, b.y},
                       {b.cx(), b.y + b.h * 0.25},
                       {b.cx() + b.w * 0.3, b.y},
                       {b.cx() + b.w * 0.15, b.y + b.h * 0.3}},
                      b.cx(), b.y + b.h * 0.2, rim, {200, 80, 80}, kInk);
        for (double fx : {0.35, 0.6}) c.ellipse(b.x + b.w * fx, b.cy() + b.h * 0.15, 4, 4, kWhite);
    } else if (is("KincirRumah")) {
        c.polygon({{b.cx() - b.w * 0.15, b.b()},
                   {b.cx() - b.w * 0.06, b.cy()},
                   {b.cx() + b.w * 0.06, b.cy()},
                   {b.cx() + b.w * 0.15, b.b()}},
                  {150, 100, 60});
        for (int i = 0; i < 4; ++i) {
            // Blades point along the diagonals. Their reach follows width and height separately,
            // so they fit a box that isn't square, while the hub uses the width twice to stay
            // round and hides their inner ends.
            const double a = kPi / 4 + i * kPi / 2;
            rimmedCapsule(c, {b.cx(), b.cy()}, {b.cx() + b.w * 0.42 * std::cos(a), b.cy() + b.h * 0.42 * std::sin(a)},
                          b.w * 0.06, 1, {245, 240, 225}, kInk);
        }
        c.ellipse(b.cx(), b.cy(), b.w * 0.06, b.w * 0.06, kInk);
    } else if (is("Kapak")) {
        rimmedCapsule(c, {b.cx(), b.y + b.h * 0.1}, {b.cx(), b.b() - 2}, b.w * 0.07, rim, {150, 95, 50}, kInk);
        rimmedPolygon(c,
                      {{b.cx(), b.y + b.h * 0.05}, {b.r(), b.y}, {b.r(), b.y + b.h * 0.35}, {b.cx(), b.y + b.h * 0.28}},
                      b.cx() + b.w * 0.25, b.y + b.h * 0.17, rim, {200, 205, 215}, kInk);
    } else if (is("Telur")) {
        rimmedEllipse(c, b.cx(), b.cy(), b.w * 0.42, b.h * 0.46, rim, {252, 246, 228}, kInk);
    } else if (is("Cacing")) {
        // Overlapping segments follow a sine wave in radians. The last has its centre at 0.88 of
        // the width and 0.042 of the height above the middle, and the eye after the loop sits on
        // it.
        for (int i = 0; i < 7; ++i)
            rimmedEllipse(c, b.x + b.w * (0.1 + 0.13 * i), b.cy() + std::sin(i) * b.h * 0.15, b.h * 0.2, b.h * 0.2, 1,
                          {230, 140, 150}, kInk);
        c.ellipse(b.r() - b.w * 0.08, b.cy() - b.h * 0.05, 1.5, 1.5, kInk);
    } else if (is("BalonKataTombol")) {
        const bool win = is("Menang");
        // A corner radius of half the height gives fully round ends; the inner shape takes 2 off
        // the radius as well, which keeps the rim even. Names with Menang get a green tick, all
        // others a red cross.
        roundRect(c, int(b.x), int(b.y), int(b.r()), int(b.b()), int(b.h / 2), kInk);
        roundRect(c, int(b.x + 2), int(b.y + 2), int(b.r() - 2), int(b.b() - 2), int(b.h / 2 - 2),
                  win ? Rgb{50, 170, 80} : Rgb{220, 50, 50});
        if (win) {
            capsule(c, {b.cx() - 8, b.cy()}, {b.cx() - 2, b.cy() + 6}, 2, kWhite);
            capsule(c, {b.cx() - 2, b.cy() + 6}, {b.cx() + 9, b.cy() - 7}, 2, kWhite);
        } else {
            capsule(c, {b.cx() - 6, b.cy() - 6}, {b.cx() + 6, b.cy() + 6}, 2, kWhite);
            capsule(c, {b.cx() - 6, b.cy() + 6}, {b.cx() + 6, b.cy() - 6}, 2, kWhite);
        }
    } else if (is("BalonKata")) {
        balloon(c, b);
        // This inner box fits within the oval, corners included, so what is drawn in it stays on
        // white. The tests below are independent: a name with none of the keys leaves the balloon
        // empty, one with two gets both drawings.
        const Box in{b.x + b.w * 0.25, b.y + b.h * 0.15, b.w * 0.5, b.h * 0.45};
        if (is("Harta")) chest(c, in);
        if (is("TaliPancung")) {
            c.fill(int(in.cx() - 1), int(in.y), int(in.cx() + 2), int(in.cy()), {150, 100, 50});
            ring(c, in.cx(), in.cy() + in.h * 0.2, in.h * 0.15, in.h * 0.25, {150, 100, 50});
        }
        if (is("Sambarunga") || is("Permaisuri")) {
            const Rgb dots = is("Sambarunga") ? Rgb{245, 160, 40} : Rgb{120, 70, 170};
            for (int i = 0; i < 3; ++i)
                c.ellipse(in.x + in.w * (0.2 + 0.3 * i), in.cy(), in.h * 0.12, in.h * 0.12, dots);
        }
    } else if (is("Tombak")) {
        const double y = b.cy();
        const double r = std::max(1.5, b.h * 0.12);
        // The shaft starts r + 1 in from the edge to make room for its round end and rim. It runs
        // to 0.88 of the width, under the head that begins at 0.85.
        rimmedCapsule(c, {b.x + r + 1, y}, {b.r() - b.w * 0.12, y}, r, 1, {150, 95, 50}, kInk);
        rimmedPolygon(c, {{b.r() - b.w * 0.15, y - b.h * 0.4}, {b.r(), y}, {b.r() - b.w * 0.15, y + b.h * 0.4}},
                      b.r() - b.w * 0.08, y, 1, {200, 205, 215}, kInk);
    } else if (is("Tameng")) {
        std::vector<Point> shape{{b.x, b.y}, {b.r(), b.y}, {b.r(), b.cy()}, {b.cx(), b.b()}, {b.x, b.cy()}};
        rimmedPolygon(c, shape, b.cx(), b.cy(), rim * 1.5, {60, 90, 160}, kInk);
        c.polygon(star(b.cx(), b.cy() - b.h * 0.05, b.w * 0.25, b.w * 0.11), {245, 195, 40});
    } else if (is("Teko")) {
        // The spout and the handle go before the body, which then hides their inner ends.
        rimmedCapsule(c, {b.cx() + b.w * 0.2, b.cy()}, {b.r() - 2, b.y + b.h * 0.2}, b.h * 0.07, 1, {240, 240, 235},
                      kInk);
        ring(c, b.x + b.w * 0.2, b.cy(), b.h * 0.18, b.h * 0.28, kInk);
        rimmedEllipse(c, b.cx(), b.cy() + b.h * 0.1, b.w * 0.3, b.h * 0.35, rim, {240, 240, 235}, kInk);
        c.ellipse(b.cx(), b.y + b.h * 0.2, b.w * 0.06, b.h * 0.08, kInk);
    } else if (is("Cangkir")) {
        ring(c, b.r() - b.h * 0.3, b.cy(), b.h * 0.14, b.h * 0.28, kInk);
        // The right side is measured in heights from the box's right edge, like the handle, so the
        // two stay together when the picture gets wider.
        rimmedPolygon(c,
                      {{b.x + 1, b.y + b.h * 0.2},
                       {b.r() - b.h * 0.45, b.y + b.h * 0.2},
                       {b.r() - b.h * 0.55, b.b() - 1},
                       {b.x + b.w * 0.1, b.b() - 1}},
                      b.cx(), b.cy(), 1, {240, 240, 235}, kInk);
    } else {
        // Nothing has been painted yet at this point, so the caller can hand on an untouched
        // picture.
        return false;
    }
    return true;
}

// Returns 0 when no digit stands before the ending, which the callers' range checks then reject.
// The path must have at least 4 characters or the subtraction wraps around; the callers ensure
// this by testing a longer prefix first. For "gfx/PreviewScene3.png", end is 17 and start moves
// back to 16, giving 3.
int pageOf(std::string_view path) {
    // "…/Backdrop12.png", "gfx/PreviewScene3.png": the number before ".png".
    std::size_t end = path.size() - 4, start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(path[start - 1]))) --start;
    if (start == end) return 0;
    return std::stoi(std::string(path.substr(start, end - start)));
}

}  // namespace

// The order of the tests matters: Backdrop and Foreground come before the general SceneRead case,
// which would otherwise take them for props. Previews and props return early with their own
// marking, while the other pictures go on to the label at the end.
bool drawPlaceOrProp(const Asset& asset, Image& img) {
    const std::string_view p = asset.path;
    Canvas c(img);
    const auto startsWith = [&](std::string_view s) { return p.rfind(s, 0) == 0; };
    if (startsWith("gfx/SceneRead") && p.find("/Backdrop") != std::string_view::npos) {
        const int n = pageOf(p);
        // Keeps the table index within its 12 entries: Backdrop7 reads entry 6, a village. Any
        // other number counts as not handled.
        if (n < 1 || n > 12) return false;
        drawPlace(c, img.width, img.height, kPagePlace[n - 1]);
    } else if (p == "gfx/BackgroundMenu.png" || p == "gfx/SceneGame03/Background.png") {
        drawPlace(c, img.width, img.height, Place::Field);
    } else if (p == "gfx/BackgroundNotif.png") {
        // The board the pickers, the settings and the ending stand on: plain, so they stand out.
        gradient(c, img.width, 0, img.height, {125, 200, 235}, {90, 170, 220});
        c.outline(0, 0, img.width, img.height, 8, {60, 120, 170});
    } else if (p == "gfx/SplashBackground.png") {
        drawPlace(c, img.width, img.height, Place::Sky);
    } else if (startsWith("gfx/PreviewScene")) {
        // A small picture of the page, its number large in a white disc.
        const int n = pageOf(p);
        if (n < 1 || n > 12) return false;
        drawPlace(c, img.width, img.height, kPagePlace[n - 1]);
        c.outline(0, 0, img.width, img.height, 3, kInk);
        const std::string number = std::to_string(n);
        // Each glyph's advance includes a gap of one font pixel. Taking off one scale drops the
        // gap after the last digit, so that one or two digits sit centred in the disc.
        const int scale = 4, tw = int(number.size()) * kGlyphAdvance * scale - scale;
        c.ellipse(30, 30, 24, 24, kWhite);
        c.text(30 - tw / 2, 30 - kGlyphHeight * scale / 2, number, scale, kInk);
        return true;
    } else if (startsWith("gfx/SceneRead") && p.find("/Foreground") != std::string_view::npos) {
        drawForeground(c, img.width, img.height);
    } else if (startsWith("gfx/SceneRead")) {
        const std::string_view name = p.substr(p.rfind('/') + 1);
        if (!drawProp(c, name, img.width, img.height)) return false;
        smallName(c, img, p);
        return true;
    } else {
        return false;
    }
    // Backdrops and foregrounds keep their name small at the bottom left, clear of the buttons.
    const std::string name(p.substr(4, p.size() - 8));
    // The name has lost the 4 characters of "gfx/" and the 4 of ".png": "gfx/BackgroundMenu.png"
    // leaves 14 characters.
    const int w = int(name.size()) * kGlyphAdvance + 3;
    const int x = img.width >= 1000 ? 100 : 4, y = img.height - kGlyphHeight - 6;
    // Only opaque pictures get a pale plate behind the name; on others it would cover part of what
    // should show through.
    if (asset.fill == Fill::Opaque) c.fill(x - 2, y - 2, x + w, y + kGlyphHeight + 2, {250, 250, 250});
    c.text(x, y, name, 1, kInk);
    return true;
}

}  // namespace manifest::gen
