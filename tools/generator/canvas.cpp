/*
 * Draws placeholder pictures straight into an image's RGBA bytes. Ellipses, polygons, frames and
 * text are all broken down into rectangles, often one pixel row high, and passed to fill, the one
 * place that clips to the picture and writes pixels. Because fill overwrites colour and alpha
 * together, the order of calls decides what is seen, and a shape with alpha 0 cuts a hole.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bitmap_font.h"

namespace manifest::gen {

// Takes h in degrees from 0 to 360, s and v from 0 to 1. For h 30, s 1, v 1: c is 1, x is 0.5 and
// m is 0, which gives 255, 128, 0.
Rgb hsv(double h, double s, double v) {
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    auto to8 = [&](double u) { return static_cast<int>(std::lround((u + m) * 255)); };
    return {to8(r), to8(g), to8(b)};
}

Rgb scaled(Rgb c, double f) {
    auto s = [&](int u) { return std::clamp(static_cast<int>(u * f), 0, 255); };
    return {s(c.r), s(c.g), s(c.b)};
}

// Weighs the channels by how bright they look: pure yellow comes to about 226 and is light, pure
// blue to about 29 and is not.
bool isLight(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 140; }

void Canvas::fill(int x0, int y0, int x1, int y1, Rgb c, int a) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, img_.width), y1 = std::min(y1, img_.height);
    // Has to come before the row is sized, as a negative width would turn into a huge unsigned
    // one. Callers rely on it too, passing empty or wholly outside spans.
    if (x0 >= x1 || y0 >= y1) return;
    // One row of the colour, copied into every row: full-screen pictures are many pixels.
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(a)};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(x1 - x0) * 4);
    for (std::size_t i = 0; i < row.size(); i += 4) std::memcpy(&row[i], px, 4);
    for (int y = y0; y < y1; ++y)
        std::memcpy(&img_.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img_.width) +
                                static_cast<std::size_t>(x0)) *
                               4],
                    row.data(), row.size());
}

void Canvas::outline(int x0, int y0, int w, int h, int t, Rgb c) {
    fill(x0, y0, x0 + w, y0 + t, c);
    fill(x0, y0 + h - t, x0 + w, y0 + h, c);
    fill(x0, y0, x0 + t, y0 + h, c);
    fill(x0 + w - t, y0, x0 + w, y0 + h, c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgb c, int a) {
    // Avoids dividing by zero, and lets a shape whose radius has shrunk to nothing vanish.
    if (rx <= 0 || ry <= 0) return;
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))),
              y1 = std::min(img_.height, static_cast<int>(std::ceil(cy + ry)) + 1);
    for (int y = y0; y < y1; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1) continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        // Pixel centres x + 0.5 within [cx - half, cx + half].
        const int x0 = static_cast<int>(std::ceil(cx - half - 0.5)), x1 = static_cast<int>(std::floor(cx + half - 0.5));
        // With cx 5 and half 2 the span is 3 to 7, so x0 is 3 and x1 is 6; the + 1 makes the
        // inclusive end exclusive for fill.
        fill(x0, y, x1 + 1, y + 1, c, a);
    }
}

void Canvas::polygon(const std::vector<Point>& corners, Rgb c, int a) {
    if (corners.size() < 3) return;
    double top = corners[0].y, bottom = corners[0].y;
    for (const Point& p : corners) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int y0 = std::max(0, static_cast<int>(std::floor(top))),
              y1 = std::min(img_.height, static_cast<int>(std::ceil(bottom)) + 1);
    std::vector<double> crossings;
    for (int y = y0; y < y1; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point& p = corners[i];
            const Point& q = corners[(i + 1) % corners.size()];
            // Counting a corner on the scan line as above it for both its edges keeps the number
            // of crossings even. Level edges never pass the test, so the division cannot be by
            // zero.
            if ((p.y <= sy) != (q.y <= sy)) crossings.push_back(p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x));
        }
        // Edges come in corner order, but the inside lies between the 1st and 2nd crossing from
        // the left, the 3rd and 4th, and so on.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int x0 = static_cast<int>(std::ceil(crossings[i] - 0.5)),
                      x1 = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            fill(x0, y, x1 + 1, y + 1, c, a);
        }
    }
}

void Canvas::text(int x, int y, std::string_view s, int scale, Rgb c) {
    for (char ch : s) {
        const auto& g = glyph(ch);
        for (int col = 0; col < kGlyphWidth; ++col)
            for (int row = 0; row < kGlyphHeight; ++row)
                if (g[static_cast<std::size_t>(col)] & (1u << row))
                    fill(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c);
        // At scale 2 a glyph is 10 pixels wide and the next starts 12 further on. Unset dots are
        // not painted, so the background shows through.
        x += kGlyphAdvance * scale;
    }
}

}  // namespace manifest::gen
