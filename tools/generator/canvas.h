// Drawing on a placeholder picture: colours, rectangles, filled shapes and bitmap text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace manifest::gen {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, straight (not premultiplied) alpha
};

struct Rgb {
    int r, g, b;
};

Rgb hsv(double h, double s, double v);
Rgb scaled(Rgb c, double f);
bool isLight(Rgb c);

struct Point {
    double x, y;
};

// Every shape is clipped to the picture; later shapes replace what lies beneath (no blending).
class Canvas {
public:
    explicit Canvas(Image& image) : img_(image) {}

    // The rectangle [x0, x1) x [y0, y1).
    void fill(int x0, int y0, int x1, int y1, Rgb c, int a = 255);
    // A frame of thickness t just inside the rectangle.
    void outline(int x0, int y0, int w, int h, int t, Rgb c);
    // The ellipse of centre (cx, cy) and radii rx, ry, pixels whose centres lie inside.
    void ellipse(double cx, double cy, double rx, double ry, Rgb c, int a = 255);
    // A polygon (even-odd rule), pixels whose centres lie inside.
    void polygon(const std::vector<Point>& corners, Rgb c, int a = 255);
    // Bitmap text of the embedded font, one glyph cell `scale` pixels a dot.
    void text(int x, int y, std::string_view s, int scale, Rgb c);

private:
    Image& img_;
};

}  // namespace manifest::gen
