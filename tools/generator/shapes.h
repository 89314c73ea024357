// Shapes the placeholder drawings share: stars, regular polygons, rounded rectangles, thick
// strokes, and outlined shapes (an ink rim under the colour).
#pragma once

#include <vector>

#include "canvas.h"

namespace manifest::gen {

constexpr double kPi = 3.14159265358979323846;

// A box to draw in (a picture less its clear margin, a prop's place), y down.
struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double r() const { return x + w; }
    double b() const { return y + h; }
};

// A five-pointed star, its first point straight up.
std::vector<Point> star(double cx, double cy, double outer, double inner, int points = 5);
std::vector<Point> regular(double cx, double cy, double rx, double ry, int sides, double turn);
// A rectangle with round corners of radius r.
void roundRect(Canvas& c, int x0, int y0, int x1, int y1, int r, Rgb colour, int alpha = 255);
// A stroke of width 2r with round ends from a to b.
void capsule(Canvas& c, Point a, Point b, double r, Rgb colour, int alpha = 255);
// An ellipse with an ink rim `rim` wide outside it.
void rimmedEllipse(Canvas& c, double cx, double cy, double rx, double ry, double rim, Rgb colour, Rgb ink);
void rimmedCapsule(Canvas& c, Point a, Point b, double r, double rim, Rgb colour, Rgb ink);
// The polygon grown outwards by `by` pixels from (cx, cy), for a rim drawn under it.
std::vector<Point> grownFrom(const std::vector<Point>& shape, double cx, double cy, double by);
void rimmedPolygon(Canvas& c, const std::vector<Point>& shape, double cx, double cy, double rim, Rgb colour, Rgb ink);
// A ring between radii r0 and r1 about (cx, cy).
void ring(Canvas& c, double cx, double cy, double r0, double r1, Rgb colour, int alpha = 255);

}  // namespace manifest::gen
