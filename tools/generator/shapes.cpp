/*
 * Computes corner lists for polygons and paints filled shapes onto a Canvas that the caller owns.
 * Star and regular only return points, while the others draw at once. A rimmed shape is two
 * passes, the larger one in ink and then the true one in colour, so the order of the calls is what
 * leaves the rim visible. No state is kept between calls.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace manifest::gen {

std::vector<Point> star(double cx, double cy, double outer, double inner, int points) {
    std::vector<Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Even corners lie on the outer radius and odd ones on the inner. With y down, -kPi / 2
        // points up; five points step by 36 degrees.
        const double r = i % 2 ? inner : outer, a = -kPi / 2 + i * kPi / points;
        corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return corners;
}

std::vector<Point> regular(double cx, double cy, double rx, double ry, int sides, double turn) {
    std::vector<Point> corners;
    for (int i = 0; i < sides; ++i) {
        const double a = turn + i * 2 * kPi / sides;
        corners.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return corners;
}

void roundRect(Canvas& c, int x0, int y0, int x1, int y1, int r, Rgb colour, int alpha) {
    // Keeps opposite corners from overlapping: a 10 by 6 box asked for r = 5 gets min(5, 5, 3) =
    // 3.
    r = std::max(0, std::min({r, (x1 - x0) / 2, (y1 - y0) / 2}));
    c.fill(x0 + r, y0, x1 - r, y1, colour, alpha);
    c.fill(x0, y0 + r, x0 + r, y1 - r, colour, alpha);
    c.fill(x1 - r, y0 + r, x1, y1 - r, colour, alpha);
    if (r == 0) return;
    // Quarter discs in the corners, each pixel once.
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < r; ++x) {
            // Measured from the pixel's centre. With r = 3, pixel (0, 0) gives 12.5 > 9 and is
            // skipped, while (1, 0) gives 8.5 and is painted, then mirrored into the other three
            // corners.
            const double dx = r - (x + 0.5), dy = r - (y + 0.5);
            if (dx * dx + dy * dy > double(r) * r) continue;
            c.fill(x0 + x, y0 + y, x0 + x + 1, y0 + y + 1, colour, alpha);
            c.fill(x1 - 1 - x, y0 + y, x1 - x, y0 + y + 1, colour, alpha);
            c.fill(x0 + x, y1 - 1 - y, x0 + x + 1, y1 - y, colour, alpha);
            c.fill(x1 - 1 - x, y1 - 1 - y, x1 - x, y1 - y, colour, alpha);
        }
}

void capsule(Canvas& c, Point a, Point b, double r, Rgb colour, int alpha) {
    // The floor on len avoids dividing by zero when a equals b; the body then collapses and the
    // end discs remain.
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(std::hypot(dx, dy), 1e-6);
    const double nx = -dy / len * r, ny = dx / len * r;
    c.polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour, alpha);
    c.ellipse(a.x, a.y, r, r, colour, alpha);
    c.ellipse(b.x, b.y, r, r, colour, alpha);
}

void rimmedEllipse(Canvas& c, double cx, double cy, double rx, double ry, double rim, Rgb colour, Rgb ink) {
    c.ellipse(cx, cy, rx + rim, ry + rim, ink);
    c.ellipse(cx, cy, rx, ry, colour);
}

void rimmedCapsule(Canvas& c, Point a, Point b, double r, double rim, Rgb colour, Rgb ink) {
    capsule(c, a, b, r + rim, ink);
    capsule(c, a, b, r, colour);
}

// Moves each corner along its ray from the centre: (3, 4) grown by 5 about (0, 0) becomes (6, 8).
// Corners nearer than one pixel move less, and one on the centre stays put.
std::vector<Point> grownFrom(const std::vector<Point>& shape, double cx, double cy, double by) {
    std::vector<Point> out;
    for (const Point& p : shape) {
        const double dx = p.x - cx, dy = p.y - cy, d = std::max(std::hypot(dx, dy), 1.0);
        out.push_back({p.x + dx / d * by, p.y + dy / d * by});
    }
    return out;
}

void rimmedPolygon(Canvas& c, const std::vector<Point>& shape, double cx, double cy, double rim, Rgb colour, Rgb ink) {
    c.polygon(grownFrom(shape, cx, cy, rim), ink);
    c.polygon(shape, colour);
}

void ring(Canvas& c, double cx, double cy, double r0, double r1, Rgb colour, int alpha) {
    const int y0 = int(std::floor(cy - r1)), y1 = int(std::ceil(cy + r1));
    for (int y = y0; y <= y1; ++y)
        for (int x = int(std::floor(cx - r1)); x <= int(std::ceil(cx + r1)); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Both radii are inclusive, and each pixel is visited once, so a translucent colour
            // stays even.
            if (d >= r0 && d <= r1) c.fill(x, y, x + 1, y + 1, colour, alpha);
        }
}

}  // namespace manifest::gen
