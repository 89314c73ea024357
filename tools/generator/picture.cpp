#include "picture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bitmap_font.h"
#include "drawings.h"
#include "label.h"

namespace manifest::gen {
namespace {

// What a label says: the file name without its folder and extension, or with the folder for
// the names written in a corner, where the scene is not obvious from around it.
std::string labelOf(std::string_view path, bool withFolder) {
    std::string s(path);
    if (s.rfind("gfx/", 0) == 0) s.erase(0, 4);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.erase(s.size() - 4);
    if (!withFolder) s.erase(0, s.rfind('/') == std::string::npos ? 0 : s.rfind('/') + 1);
    return s;
}

// A small name on a plate of the picture's own colour, in one corner: pictures that others
// cover keep it out of the middle, where it would show through everything in front.
void cornerLabel(Canvas& canvas, const Image& img, const Asset& asset, int border, Rgb base, Rgb ink) {
    const std::string name = labelOf(asset.path, true);
    const int w = static_cast<int>(name.size()) * kGlyphAdvance - 1, h = kGlyphHeight, pad = 2;
    int x = border + 3, y = border + 3;
    if (asset.fill == Fill::Opaque || asset.fill == Fill::Outline) {
        // Full-screen pictures: along the bottom edge, past the buttons that the story pages
        // keep in the corners; backdrops at the left, overlays at the right.
        const int inset = img.width >= 1000 ? 100 : border + 3;
        x = asset.fill == Fill::Opaque ? inset : img.width - inset - w;
        y = img.height - border - 3 - h;
    }
    if (asset.fill != Fill::Paper) canvas.fill(x - pad, y - pad, x + w + pad, y + h + pad, base, 255);
    canvas.text(x, y, name, 1, ink);
}

}  // namespace

std::uint64_t hashOf(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

Image renderPicture(const Asset& asset) {
    Image img;
    img.width = std::max(asset.width, 1);
    img.height = std::max(asset.height, 1);
    img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
    if (drawSpecial(asset, img)) return img;
    Canvas canvas(img);

    const std::uint64_t h = hashOf(asset.path);
    const double hue = static_cast<double>(h % 360);
    Rgb base = hsv(hue, 0.45 + static_cast<double>((h >> 12) % 20) / 100.0,
                   0.78 + static_cast<double>((h >> 20) % 18) / 100.0);
    Rgb edge = scaled(base, 0.45);
    if (asset.fill == Fill::Paper) {
        // Text is drawn on these: white gives black and coloured lines the most contrast.
        base = {255, 255, 255};
        edge = hsv(hue, 0.35, 0.55);
    }
    const Rgb ink = isLight(base) ? Rgb{20, 20, 20} : Rgb{250, 250, 250};
    const int alpha = asset.fill == Fill::Translucent ? 215 : asset.fill == Fill::Outline ? 56 : 255;
    const int border = std::clamp(std::min(img.width, img.height) / 40, 1, 6);

    canvas.fill(0, 0, img.width, img.height, base, alpha);
    if (asset.fill == Fill::Opaque) {
        // A coarse grid shows stretching and offsets on full-screen pictures.
        const Rgb grid = scaled(base, 0.85);
        for (int x = 128; x < img.width; x += 128) canvas.fill(x - 1, 0, x + 1, img.height, grid, 255);
        for (int y = 128; y < img.height; y += 128) canvas.fill(0, y - 1, img.width, y + 1, grid, 255);
    }

    if (asset.kind == Kind::Sheet) {
        // Each frame its own shade, border and big letter, so a wrong frame is plain to see.
        for (std::size_t i = 0; i < asset.frames.size(); ++i) {
            const Frame& f = asset.frames[i];
            const Rgb shade = hsv(std::fmod(hue + 50.0 * static_cast<double>(i), 360.0), 0.55, 0.9);
            const Rgb letterInk = isLight(shade) ? Rgb{20, 20, 20} : Rgb{250, 250, 250};
            const int t = std::clamp(std::min(f.width, f.height) / 30, 1, 4);
            canvas.fill(f.x, f.y, f.x + f.width, f.y + f.height, shade, 225);
            canvas.outline(f.x, f.y, f.width, f.height, t, edge);
            const int scale = std::max(1, std::min((f.width * 2 / 3) / kGlyphWidth, (f.height / 2) / kGlyphHeight));
            const char letter[2] = {f.letter, 0};
            canvas.text(f.x + (f.width - kGlyphWidth * scale) / 2, f.y + (f.height - kGlyphHeight * scale) / 2, letter,
                        scale, letterInk);
            if (f.height >= 40)
                drawLabel(canvas, f.x + t + 1, f.y + t + 1, f.width - 2 * t - 2, f.height / 5,
                          labelOf(asset.path, false), letterInk, 2);
        }
        return img;
    }

    canvas.outline(0, 0, img.width, img.height, border, edge);
    if (asset.label == LabelPlace::Corner) {
        cornerLabel(canvas, img, asset, border, base, asset.fill == Fill::Outline ? edge : ink);
        return img;
    }
    const int maxScale = std::clamp(std::min(img.width, img.height) / 40, 1, 5);
    drawLabel(canvas, border + 1, border + 1, img.width - 2 * border - 2, img.height - 2 * border - 2,
              labelOf(asset.path, false), ink, maxScale);
    return img;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t len) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + len);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> renderPicturePng(const Asset& asset) { return encodePng(renderPicture(asset)); }

}  // namespace manifest::gen
