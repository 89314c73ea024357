#include "egg_drawings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bitmap_font.h"
#include "shapes.h"

namespace manifest::gen {
namespace {

// Each picture of the game has its own colour, so that none is taken for another at a glance:
// a rust-red hen, a straw basket, a cream egg, a yellow yolk, blue arrows, a green gain and a
// red loss.
const Rgb kInk{45, 30, 20};
const Rgb kHen{190, 80, 35}, kHenDark{120, 45, 20}, kComb{225, 25, 40}, kBeak{250, 165, 20};
const Rgb kStraw{235, 200, 95}, kStrawDark{150, 100, 35};
const Rgb kShell{252, 246, 228}, kWhite{255, 255, 255}, kYolk{255, 185, 10};
const Rgb kArrowButton{35, 110, 215};
const Rgb kGain{40, 165, 60}, kLoss{215, 40, 45};

// An egg, broad at the bottom: an ellipse whose half-width grows towards its lower end.
std::vector<Point> eggShape(double cx, double cy, double rx, double ry) {
    std::vector<Point> corners;
    for (int i = 0; i < 48; ++i) {
        const double a = i * 2 * kPi / 48, down = std::sin(a);
        corners.push_back({cx + rx * std::cos(a) * (1 + 0.12 * down), cy + ry * down});
    }
    return corners;
}

// A closed shape whose radius goes out and in around its centre: a splash.
std::vector<Point> splash(double cx, double cy, double rx, double ry, int lobes, double depth) {
    std::vector<Point> corners;
    for (int i = 0; i < lobes * 6; ++i) {
        const double a = i * 2 * kPi / (lobes * 6);
        const double r = 1 - depth * (0.5 - 0.5 * std::cos(a * lobes));
        corners.push_back({cx + rx * r * std::cos(a), cy + ry * r * std::sin(a)});
    }
    return corners;
}

// One hen in a frame of the sheet, its left edge at x0, kept a few pixels inside the frame so
// that a filtered frame shows nothing of its neighbour. Frame A watches; frame B lays: it
// squats with its wings up, its beak open and its eyes shut.
void drawHen(Canvas& c, int x0, int w, int h, bool laying) {
    const double bodyX = x0 + w * 0.55, bodyY = laying ? h * 0.68 : h * 0.62;
    const double bodyRx = laying ? w * 0.40 : w * 0.36, bodyRy = laying ? h * 0.26 : h * 0.29;
    const double headX = x0 + w * 0.30, headY = laying ? h * 0.36 : h * 0.30, headR = w * 0.16;

    if (!laying)
        for (double lx : {bodyX - w * 0.12, bodyX + w * 0.1}) {
            c.fill(int(lx) - 3, int(bodyY + bodyRy * 0.8), int(lx) + 4, h - 6, kBeak);
            c.fill(int(lx) - 10, h - 7, int(lx) + 10, h - 2, kBeak);
        }
    // The tail: dark feathers fanned up behind the body.
    const std::vector<Point> tail{{bodyX + bodyRx * 0.4, bodyY - bodyRy * 0.2},
                                  {x0 + w * 0.93, bodyY - bodyRy * 1.5},
                                  {x0 + w * 0.86, bodyY - bodyRy * 0.7},
                                  {x0 + w * 0.94, bodyY - bodyRy * 0.4},
                                  {bodyX + bodyRx * 0.7, bodyY + bodyRy * 0.3}};
    c.polygon(grownFrom(tail, bodyX + bodyRx * 0.7, bodyY - bodyRy * 0.5, 3), kInk);
    c.polygon(tail, kHenDark);
    c.ellipse(bodyX, bodyY, bodyRx + 3, bodyRy + 3, kInk);
    c.ellipse(bodyX, bodyY, bodyRx, bodyRy, kHen);
    if (laying) {
        // Both wings raised above the back, spread apart.
        for (double tip : {0.38, 0.78}) {
            const double wx = x0 + w * (tip - 0.08);
            const std::vector<Point> wing{{wx - w * 0.1, bodyY - bodyRy * 0.2},
                                          {x0 + w * tip, bodyY - bodyRy * 1.9},
                                          {wx + w * 0.16, bodyY - bodyRy * 0.2}};
            c.polygon(grownFrom(wing, wx + w * 0.03, bodyY - bodyRy * 0.8, 3), kInk);
            c.polygon(wing, kHenDark);
        }
    } else {
        c.ellipse(bodyX + bodyRx * 0.1, bodyY + bodyRy * 0.05, bodyRx * 0.55, bodyRy * 0.5, kInk);
        c.ellipse(bodyX + bodyRx * 0.1, bodyY + bodyRy * 0.05, bodyRx * 0.55 - 3, bodyRy * 0.5 - 3, kHenDark);
    }

    // The head with its comb, wattle, beak and eye.
    for (int k = 0; k < 3; ++k) {
        const double cx = headX - headR * 0.45 + k * headR * 0.45, cy = headY - headR * (k == 1 ? 1.05 : 0.9);
        c.ellipse(cx, cy, headR * 0.32 + 2, headR * 0.32 + 2, kInk);
        c.ellipse(cx, cy, headR * 0.32, headR * 0.32, kComb);
    }
    c.ellipse(headX, headY, headR + 3, headR + 3, kInk);
    c.ellipse(headX, headY, headR, headR, kHen);
    const double beakX = headX - headR * 0.85, beakY = headY + headR * 0.1, beakLen = headR * 0.9;
    if (laying) {
        c.polygon({{beakX + 4, beakY - 10}, {beakX - beakLen, beakY - 8}, {beakX + 4, beakY - 1}}, kBeak);
        c.polygon({{beakX + 4, beakY + 3}, {beakX - beakLen * 0.8, beakY + 9}, {beakX + 4, beakY + 10}}, kBeak);
    } else {
        c.polygon({{beakX + 4, beakY - 7}, {beakX - beakLen, beakY}, {beakX + 4, beakY + 7}}, kBeak);
    }
    c.ellipse(headX - headR * 0.45, headY + headR * 0.85, headR * 0.22, headR * 0.35, kComb);
    const double eyeX = headX - headR * 0.15, eyeY = headY - headR * 0.2;
    if (laying) {
        c.fill(int(eyeX) - 5, int(eyeY), int(eyeX) + 5, int(eyeY) + 3, kInk);
    } else {
        c.ellipse(eyeX, eyeY, 5, 5, kWhite);
        c.ellipse(eyeX - 1, eyeY, 3, 3, kInk);
    }
}

void drawHens(const Asset& asset, Image& img) {
    Canvas c(img);
    for (const Frame& f : asset.frames) drawHen(c, f.x, f.width, f.height, f.letter == 'B');
}

// A woven straw basket, wider at its mouth; its top rows stay clear, where the caught egg
// shows above the rim.
void drawBasket(Image& img) {
    Canvas c(img);
    const int w = img.width, h = img.height, rimTop = h / 8, rimBottom = rimTop + h / 6;
    const std::vector<Point> body{
        {3.0, rimTop + 4.0}, {w - 3.0, rimTop + 4.0}, {w * 0.88, h - 1.0}, {w * 0.12, h - 1.0}};
    c.polygon({{0.0, rimTop + 2.0}, {double(w), rimTop + 2.0}, {w * 0.88 + 3, double(h)}, {w * 0.12 - 3, double(h)}},
              kInk);
    c.polygon(body, kStraw);
    // The weave: dark bands across, and stitches that alternate from band to band.
    const int band = std::max(6, h / 9);
    for (int y = rimBottom + band; y < h - 3; y += band) {
        c.polygon({{0.0, y - 1.0}, {double(w), y - 1.0}, {double(w), y + 2.0}, {0.0, y + 2.0}}, kStrawDark);
        const int row = (y - rimBottom) / band;
        for (int x = (row % 2) * 13 + 6; x < w; x += 26) c.fill(x, y - band + 3, x + 5, y - 2, kStrawDark);
    }
    // Clip the weave back to the basket's sides.
    for (int y = rimTop; y < h; ++y) {
        const double f = double(y - rimTop) / (h - rimTop), inset = w * 0.12 * f;
        c.fill(0, y, int(inset) - 2, y + 1, {0, 0, 0}, 0);
        c.fill(w - int(inset) + 2, y, w, y + 1, {0, 0, 0}, 0);
        c.fill(int(inset) - 2, y, int(inset) + 1, y + 1, kInk);
        c.fill(w - int(inset) - 1, y, w - int(inset) + 2, y + 1, kInk);
    }
    c.fill(0, h - 3, w, h, {0, 0, 0}, 0);
    c.fill(int(w * 0.12), h - 3, int(w * 0.88), h, kInk);
    // The rim: a thick rolled edge with round ends.
    roundRect(c, 0, rimTop, w, rimBottom, (rimBottom - rimTop) / 2, kInk);
    roundRect(c, 3, rimTop + 3, w - 3, rimBottom - 3, (rimBottom - rimTop) / 2 - 3, kStrawDark);
    for (int x = 14; x < w - 14; x += 18)
        c.polygon(
            {{x + 0.0, rimTop + 4.0}, {x + 9.0, rimTop + 4.0}, {x + 5.0, rimBottom - 4.0}, {x - 4.0, rimBottom - 4.0}},
            kStraw);
}

void drawEgg(Image& img) {
    Canvas c(img);
    const double cx = img.width / 2.0, cy = img.height / 2.0, rx = img.width / 2.0 - 4, ry = img.height / 2.0 - 3;
    const std::vector<Point> egg = eggShape(cx, cy, rx / 1.12, ry);
    c.polygon(grownFrom(egg, cx, cy, 3), kInk);
    c.polygon(egg, kShell);
    c.ellipse(cx - rx * 0.35, cy - ry * 0.4, rx * 0.18, ry * 0.16, kWhite);
}

// A broken egg on the ground: white spilt over it, the yolk in the middle and the two halves of
// the shell at its sides.
void drawBrokenEgg(Image& img) {
    Canvas c(img);
    const int w = img.width, h = img.height;
    const double cx = w / 2.0, cy = h * 0.62;
    const std::vector<Point> white = splash(cx, cy, w * 0.42, h * 0.32, 7, 0.3);
    c.polygon(grownFrom(white, cx, cy, 2), Rgb{150, 150, 140});
    c.polygon(white, kWhite);
    c.ellipse(cx, cy, w * 0.17 + 2, h * 0.2 + 2, Rgb{200, 110, 0});
    c.ellipse(cx, cy, w * 0.17, h * 0.2, kYolk);
    c.ellipse(cx - w * 0.05, cy - h * 0.07, w * 0.04, h * 0.05, Rgb{255, 240, 170});
    // The halves: shaded bowls with jagged tops, rimmed like the white.
    for (double side : {-1.0, 1.0}) {
        const double sx = cx + side * w * 0.36, top = h * 0.12, bottom = h * 0.52, half = w * 0.12;
        std::vector<Point> shell{{sx - half, top + 6},     {sx - half * 0.5, top}, {sx, top + 7},
                                 {sx + half * 0.5, top},   {sx + half, top + 6},   {sx + half * 0.8, bottom},
                                 {sx - half * 0.8, bottom}};
        c.polygon(grownFrom(shell, sx, (top + bottom) / 2, 2), Rgb{150, 150, 140});
        c.polygon(shell, Rgb{230, 210, 170});
    }
}

// A round blue button with a white arrow; the left one is the right one mirrored.
void drawArrow(Image& img, bool right) {
    Canvas c(img);
    const double cx = img.width / 2.0, cy = img.height / 2.0, r = std::min(cx, cy) - 1;
    c.ellipse(cx, cy, r, r, Rgb{15, 45, 100});
    c.ellipse(cx, cy, r - 4, r - 4, kArrowButton);
    const double s = right ? 1 : -1, u = r / 10;
    std::vector<Point> arrow{{cx - s * 6 * u, cy - 2 * u}, {cx, cy - 2 * u},   {cx, cy - 5.5 * u},
                             {cx + s * 6 * u, cy},         {cx, cy + 5.5 * u}, {cx, cy + 2 * u},
                             {cx - s * 6 * u, cy + 2 * u}};
    c.polygon(arrow, kWhite);
}

// A round-cornered badge of the gain or loss colour with its points in big white figures; the
// plus sign is drawn, the font having none.
void drawPoints(Image& img, bool gain, std::string_view figures) {
    Canvas c(img);
    const int w = img.width, h = img.height, r = h / 3;
    const Rgb fill = gain ? kGain : kLoss;
    roundRect(c, 0, 0, w, h, r, scaled(fill, 0.5));
    roundRect(c, 4, 4, w - 4, h - 4, r - 4, fill);
    const int scale = std::max(1, std::min((h - 20) / kGlyphHeight, 6));
    const int sign = kGlyphWidth * scale, gap = scale;
    const int textW = (static_cast<int>(figures.size()) * kGlyphAdvance - 1) * scale;
    const int x0 = (w - sign - gap - textW) / 2, y0 = (h - kGlyphHeight * scale) / 2,
              mid = y0 + kGlyphHeight * scale / 2;
    c.fill(x0, mid - scale / 2 - 1, x0 + sign, mid + scale / 2 + 1, kWhite);
    if (gain)
        c.fill(x0 + sign / 2 - scale / 2 - 1, mid - sign / 2, x0 + sign / 2 + scale / 2 + 1, mid + sign / 2, kWhite);
    c.text(x0 + sign + gap, y0, figures, scale, kWhite);
}

}  // namespace

bool drawEggGame(const Asset& asset, Image& image) {
    const std::string_view p = asset.path;
    if (p == "gfx/SceneGame03/Ayam.png")
        drawHens(asset, image);
    else if (p == "gfx/SceneGame03/Keranjang.png")
        drawBasket(image);
    else if (p == "gfx/SceneGame03/ApelUtuh.png")
        drawEgg(image);
    else if (p == "gfx/SceneGame03/ApelPecah.png")
        drawBrokenEgg(image);
    else if (p == "gfx/ButtonNext.png" || p == "gfx/ButtonPrev.png")
        drawArrow(image, p == "gfx/ButtonNext.png");
    else if (p == "gfx/PoinPlus10.png")
        drawPoints(image, true, "10");
    else if (p == "gfx/PoinMinus2.png")
        drawPoints(image, false, "2");
    else
        return false;
    return true;
}

}  // namespace manifest::gen
