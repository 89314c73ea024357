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

int textWidth(std::size_t chars, int scale) {
    return chars == 0 ? 0 : (static_cast<int>(chars) * kGlyphAdvance - 1) * scale;
}

std::uint8_t* pixel(Image& img, int x, int y) {
    return &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) *
                     4];
}

// The whole picture of a puzzle: a wash from sky to ground, rings about its centre and its name
// across the middle, so that every piece carries lines that must meet its neighbours' lines.
Image puzzlePicture(std::string_view puzzle, int side) {
    Image img;
    img.width = img.height = side;
    img.rgba.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 0);
    Canvas canvas(img);
    const double hue = static_cast<double>(hashOf(puzzle) % 360);
    const Rgb sky = hsv(hue, 0.3, 0.98), ground = hsv(std::fmod(hue + 60, 360), 0.65, 0.7);
    for (int y = 0; y < side; ++y) {
        const double f = static_cast<double>(y) / side;
        const Rgb c{static_cast<int>(sky.r + (ground.r - sky.r) * f), static_cast<int>(sky.g + (ground.g - sky.g) * f),
                    static_cast<int>(sky.b + (ground.b - sky.b) * f)};
        canvas.fill(0, y, side, y + 1, c, 255);
    }
    const Rgb ring = hsv(std::fmod(hue + 180, 360), 0.7, 0.8);
    const double mid = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - mid, y + 0.5 - mid);
            if (std::fmod(d, 60.0) < 14.0) canvas.fill(x, y, x + 1, y + 1, ring, 255);
        }
    // Corner marks tell the top left from the rest at a glance.
    canvas.ellipse(side * 0.12, side * 0.12, side * 0.07, side * 0.07, hsv(50, 0.9, 1.0));
    std::string title = labelOf(puzzle, false);
    if (const auto slash = title.rfind('/'); slash != std::string::npos) title.erase(0, slash + 1);
    const int scale = std::max(1, (side * 4 / 5) / (static_cast<int>(title.size()) * kGlyphAdvance));
    const int w = textWidth(title.size(), scale), h = kGlyphHeight * scale;
    canvas.fill((side - w) / 2 - scale * 2, (side - h) / 2 - scale * 2, (side + w) / 2 + scale * 2,
                (side + h) / 2 + scale * 2, {250, 250, 250}, 255);
    canvas.text((side - w) / 2, (side - h) / 2, title, scale, {30, 30, 30});
    return img;
}

// A piece: its cell of the whole picture and round tabs on the sides where it reaches beyond
// its cell, outlined, with its number on a badge in the middle of the cell.
Image renderPiece(const Asset& asset) {
    const PuzzlePiece& p = asset.piece;
    Image whole = puzzlePicture(p.puzzle, p.pictureSize);
    Image img;
    img.width = std::max(asset.width, 1);
    img.height = std::max(asset.height, 1);
    img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);

    struct Tab {
        double cx, cy, r;
    };
    std::vector<Tab> tabs;
    const int cellRight = p.cellX + p.cellWidth, cellBottom = p.cellY + p.cellHeight;
    const double midX = p.cellX + p.cellWidth / 2.0, midY = p.cellY + p.cellHeight / 2.0;
    // A tab reaches exactly to the piece's edge: a disc of 0.6 of its reach, its centre 0.4 out.
    auto addTab = [&](double reach, double cx, double cy, double outX, double outY) {
        if (reach > 0) tabs.push_back({cx + outX * 0.4 * reach, cy + outY * 0.4 * reach, 0.6 * reach});
    };
    addTab(p.cellX, p.cellX, midY, -1, 0);
    addTab(img.width - cellRight, cellRight, midY, 1, 0);
    addTab(p.cellY, midX, p.cellY, 0, -1);
    addTab(img.height - cellBottom, midX, cellBottom, 0, 1);
    auto inPiece = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return false;
        if (x >= p.cellX && x < cellRight && y >= p.cellY && y < cellBottom) return true;
        for (const Tab& t : tabs)
            if ((x + 0.5 - t.cx) * (x + 0.5 - t.cx) + (y + 0.5 - t.cy) * (y + 0.5 - t.cy) <= t.r * t.r) return true;
        return false;
    };

    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (!inPiece(x, y)) continue;
            const int sx = std::clamp(p.x + x, 0, whole.width - 1), sy = std::clamp(p.y + y, 0, whole.height - 1);
            std::uint8_t* to = pixel(img, x, y);
            const std::uint8_t* from = pixel(whole, sx, sy);
            std::copy(from, from + 4, to);
            // The outline: two pixels inside the piece's own edge.
            bool edge = false;
            for (int d = 1; d <= 2 && !edge; ++d)
                edge = !inPiece(x - d, y) || !inPiece(x + d, y) || !inPiece(x, y - d) || !inPiece(x, y + d);
            if (edge) to[0] = to[1] = to[2] = 40;
        }

    Canvas canvas(img);
    const std::string number = std::to_string(p.number);
    const int scale = std::clamp(std::min(p.cellWidth, p.cellHeight) / 40, 1, 6);
    const int w = textWidth(number.size(), scale), h = kGlyphHeight * scale;
    const double badge = std::max(w, h) * 0.75 + scale;
    canvas.ellipse(midX, midY, badge, badge, {250, 250, 250});
    canvas.text(static_cast<int>(midX) - w / 2, static_cast<int>(midY) - h / 2, number, scale, {20, 20, 20});
    return img;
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
    if (asset.piece.number != 0) return renderPiece(asset);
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
    if (asset.grid.cols > 0) {
        // The cells the pieces go in, so the frame shows the child where each one belongs.
        const CellGrid& g = asset.grid;
        const int w = img.width - 2 * g.margin, h = img.height - 2 * g.margin;
        canvas.outline(g.margin, g.margin, w, h, 2, edge);
        for (int c = 1; c < g.cols; ++c)
            canvas.fill(g.margin + w * c / g.cols - 1, g.margin, g.margin + w * c / g.cols + 1, g.margin + h, edge,
                        255);
        for (int r = 1; r < g.rows; ++r)
            canvas.fill(g.margin, g.margin + h * r / g.rows - 1, g.margin + w, g.margin + h * r / g.rows + 1, edge,
                        255);
    }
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
