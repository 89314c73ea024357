#include "text_raster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"

// stb_truetype is compiled into this file only; its include dir is a system one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
// The library's asserts are debugging aids that abort; a font that could reach one is refused by
// the font check before it is used, and where the library clamps a read it goes on safely.
#define STBTT_assert(x) ((void)sizeof(x))
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "font_check.h"

namespace gles {

// A font file in memory; stb_truetype reads the outlines straight from these bytes.
struct TextRaster::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units; descent is negative
    int glyphs = 0;
};

namespace {

// Font files beyond this are not fonts the book ships; they are refused rather than read.
constexpr size_t kMaxFontBytes = 64u << 20;

// The fonts of the asset pack are read through the engine's file source; their keys in the
// tables of faces start with this, the system's fonts are plain paths.
constexpr std::string_view kAssetFont = "asset:";

bool isAssetKey(const std::string& key) { return key.starts_with(kAssetFont); }

std::string shownName(const std::string& key) { return isAssetKey(key) ? key.substr(kAssetFont.size()) : key; }

// The face of a font file, or nothing with the reason in `why`.
std::unique_ptr<TextRaster::Face> openFace(const std::string& key, std::string& why) {
    auto face = std::make_unique<TextRaster::Face>();
    // Larger than any font could be: read up to one byte past the bound, to tell it apart.
    const bool read = isAssetKey(key) ? eng::director().files().peek(shownName(key), face->data)
                                      : eng::readPlainFile(key, face->data, kMaxFontBytes + 1);
    if (!read || face->data.empty()) {
        why = "it cannot be read or is empty";
        return nullptr;
    }
    if (face->data.size() > kMaxFontBytes) {
        why = "it is larger than any font the book uses";
        return nullptr;
    }
    why = fontProblem(face->data.data(), face->data.size());
    if (!why.empty()) return nullptr;
    // A collection (.ttc) holds several faces: the first one is the regular face.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        why = "its tables cannot be read";
        return nullptr;
    }
    face->glyphs = face->info.numGlyphs;
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return face;
}

bool looksLikeFile(const std::string& font) {
    auto ext = std::filesystem::path(font).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return font.find('/') != std::string::npos || ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// The code points of UTF-8 text; a broken sequence stands for one U+FFFD.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are broken too.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// A face at one pixel size: the size is the em, as font sizes are everywhere else.
struct Sized {
    const TextRaster::Face& face;
    float scale;
    int ascent, lineSkip;

    Sized(const TextRaster::Face& f, int px)
        : face(f),
          scale(stbtt_ScaleForMappingEmToPixels(&f.info, float(px))),
          ascent(int(std::ceil(float(f.ascent) * scale))),
          lineSkip(std::max(1, int(std::ceil(float(f.ascent - f.descent + f.lineGap) * scale)))) {}

    // A character map may name a glyph the font does not have: that one is drawn as glyph 0.
    int glyph(char32_t cp) const {
        const int g = stbtt_FindGlyphIndex(&face.info, int(cp));
        return g > 0 && g < face.glyphs ? g : 0;
    }
    float advance(int glyph) const {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&face.info, glyph, &adv, &lsb);
        return float(adv) * scale;
    }
    float kern(int left, int right) const { return float(stbtt_GetGlyphKernAdvance(&face.info, left, right)) * scale; }

    // Pen advance across a run of glyphs, kerning included.
    float width(const std::vector<int>& glyphs, size_t from, size_t to) const {
        float w = 0;
        for (size_t i = from; i < to; ++i) w += advance(glyphs[i]) + (i > from ? kern(glyphs[i - 1], glyphs[i]) : 0.0f);
        return w;
    }
};

struct Line {
    std::vector<int> glyphs;
    float width = 0;
};

// Splits one paragraph into lines of at most `wrap` pixels (0: no limit) at spaces; a word wider
// than a whole line is split between characters. The spaces at a break are dropped.
void wrapParagraph(const Sized& s, const std::u32string& text, float wrap, std::vector<Line>& lines) {
    std::vector<int> glyphs(text.size());
    for (size_t i = 0; i < text.size(); ++i) glyphs[i] = s.glyph(text[i]);
    auto isSpace = [&text](size_t i) { return text[i] == U' ' || text[i] == U'\t'; };
    auto emit = [&](size_t from, size_t to) {
        Line line;
        line.glyphs.assign(glyphs.begin() + std::ptrdiff_t(from), glyphs.begin() + std::ptrdiff_t(to));
        line.width = s.width(glyphs, from, to);
        lines.push_back(std::move(line));
    };
    if (wrap <= 0 || s.width(glyphs, 0, glyphs.size()) <= wrap) {
        emit(0, glyphs.size());
        return;
    }
    size_t start = 0;
    while (start < glyphs.size()) {
        // The longest run from `start` that fits and ends before a space (or at the end).
        size_t end = start, fitEnd = start;
        while (end < glyphs.size()) {
            size_t wordEnd = end;
            while (wordEnd < glyphs.size() && isSpace(wordEnd)) ++wordEnd;
            while (wordEnd < glyphs.size() && !isSpace(wordEnd)) ++wordEnd;
            if (s.width(glyphs, start, wordEnd) > wrap) break;
            end = fitEnd = wordEnd;
        }
        if (fitEnd == start) {
            // Not even the first word fits: as many of its characters as do, at least one.
            fitEnd = start + 1;
            while (fitEnd < glyphs.size() && !isSpace(fitEnd) && s.width(glyphs, start, fitEnd + 1) <= wrap) ++fitEnd;
        }
        emit(start, fitEnd);
        start = fitEnd;
        while (start < glyphs.size() && isSpace(start)) ++start;
    }
}

std::vector<Line> layOut(const Sized& s, const std::string& text, float wrap) {
    std::vector<Line> lines;
    const std::u32string all = decodeUtf8(text);
    size_t from = 0;
    for (;;) {
        const size_t nl = all.find(U'\n', from);
        wrapParagraph(s, all.substr(from, nl == std::u32string::npos ? std::u32string::npos : nl - from), wrap, lines);
        if (nl == std::u32string::npos) break;
        from = nl + 1;
    }
    return lines;
}

// A glyph's coverage, in a picture as large as its outline: the box comes from the outline's
// own points, not from the box the font states, so no point can fall outside the picture.
// False for a glyph with nothing to draw or an outline larger than any text the book shows.
bool rasterise(const Sized& s, int glyph, float shift, std::vector<uint8_t>& pixels, int& x0, int& y0, int& w, int& h) {
    constexpr int kMaxGlyphPixels = 4096;
    stbtt_vertex* points = nullptr;
    const int count = stbtt_GetGlyphShape(&s.face.info, glyph, &points);
    bool drawn = false;
    if (count > 0) {
        float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (int i = 0; i < count; ++i) {
            const stbtt_vertex& v = points[i];
            minX = std::min({minX, float(v.x), float(v.cx)});
            maxX = std::max({maxX, float(v.x), float(v.cx)});
            minY = std::min({minY, float(v.y), float(v.cy)});
            maxY = std::max({maxY, float(v.y), float(v.cy)});
        }
        x0 = int(std::floor(minX * s.scale + shift));
        y0 = int(std::floor(-maxY * s.scale));
        w = int(std::ceil(maxX * s.scale + shift)) - x0;
        h = int(std::ceil(-minY * s.scale)) - y0;
        if (w > 0 && h > 0 && w <= kMaxGlyphPixels && h <= kMaxGlyphPixels) {
            pixels.assign(size_t(w) * size_t(h), 0);
            stbtt__bitmap bitmap{w, h, w, pixels.data()};
            stbtt_Rasterize(&bitmap, 0.35f, points, count, s.scale, s.scale, shift, 0, x0, y0, 1, nullptr);
            drawn = true;
        }
    }
    stbtt_FreeShape(&s.face.info, points);
    return drawn;
}

// Draws one line with its pen starting at `x` and its baseline at `baseline`, adding each
// glyph's coverage into `cover` (width × height); what falls outside is cut off.
void drawLine(const Sized& s, const Line& line, float x, int baseline, std::vector<uint8_t>& cover, int width,
              int height) {
    std::vector<uint8_t> glyphPixels;
    float pen = x;
    for (size_t i = 0; i < line.glyphs.size(); ++i) {
        const int g = line.glyphs[i];
        if (i > 0) pen += s.kern(line.glyphs[i - 1], g);
        const float whole = std::floor(pen);
        const float shift = pen - whole;
        int x0 = 0, y0 = 0, gw = 0, gh = 0;
        if (rasterise(s, g, shift, glyphPixels, x0, y0, gw, gh)) {
            const int left = int(whole) + x0, top = baseline + y0;
            for (int gy = 0; gy < gh; ++gy) {
                const int ty = top + gy;
                if (ty < 0 || ty >= height) continue;
                for (int gx = 0; gx < gw; ++gx) {
                    const int tx = left + gx;
                    if (tx < 0 || tx >= width) continue;
                    // Where two glyphs overlap, their coverage joins as a union does.
                    const unsigned a = cover[size_t(ty) * size_t(width) + size_t(tx)];
                    const unsigned b = glyphPixels[size_t(gy) * size_t(gw) + size_t(gx)];
                    cover[size_t(ty) * size_t(width) + size_t(tx)] = uint8_t(a + b - (a * b + 127) / 255);
                }
            }
        }
        pen += s.advance(g);
    }
}

}  // namespace

TextRaster::TextRaster() = default;
TextRaster::~TextRaster() = default;

std::string TextRaster::resolve(const std::string& font) {
    if (auto it = resolved_.find(font); it != resolved_.end()) return it->second;
    std::string file;
    if (looksLikeFile(font)) {
        // An asset: warned about once when missing, then its family name is asked for.
        auto& files = eng::director().files();
        files.noteAsked(font);
        if (files.exists(font)) {
            file = std::string(kAssetFont) + font;
        } else {
            files.warnMissing(font);
            file = systemFontFile(std::filesystem::path(font).stem().string());
        }
    } else {
        file = systemFontFile(font);
    }
    resolved_[font] = file;
    return file;
}

const TextRaster::Face* TextRaster::face(const std::string& font) { return faceOfFile(resolve(font)); }

const TextRaster::Face* TextRaster::faceOfFile(std::string file) {
    if (auto it = standIn_.find(file); it != standIn_.end()) file = it->second;
    if (file.empty()) return nullptr;
    if (auto it = faces_.find(file); it != faces_.end()) return it->second.get();
    std::string why;
    if (auto f = openFace(file, why)) return (faces_[file] = std::move(f)).get();
    // A broken or damaged font file: the system's default face stands in for it from now on.
    eng::logFormat(eng::LogLevel::Warning, "renderer: the font \"%s\" is not used: %s", shownName(file).c_str(),
                   why.c_str());
    std::string fallback = systemFontFile("sans-serif");
    if (fallback == file || standIn_.count(fallback)) fallback.clear();
    standIn_[file] = fallback;
    return fallback.empty() ? nullptr : faceOfFile(fallback);
}

eng::Size TextRaster::measure(const std::string& font, float size, const std::string& text, float scale) {
    const Face* f = face(font);
    if (!f) return eng::NullRenderer().measureText(font, size, text);
    scale = std::clamp(scale, 0.25f, 8.0f);
    const Sized s(*f, std::clamp(int(std::lround(size * scale)), 1, 1024));
    const auto lines = layOut(s, text, 0);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    return {std::ceil(widest) / scale, float(s.lineSkip * int(lines.size())) / scale};
}

bool TextRaster::render(const std::string& font, float size, const std::string& text, const TextLayout& layout,
                        float scale, Image& out) {
    out = {};
    scale = std::clamp(scale, 0.25f, 8.0f);
    const Face* f = face(font);
    if (!f) return false;
    const bool boxed = layout.box.width > 0 && layout.box.height > 0;
    const eng::Size area = boxed ? layout.box : measure(font, size, text, scale);
    out.width = std::max(1, int(std::ceil(area.width * scale)));
    out.height = std::max(1, int(std::ceil(area.height * scale)));
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    if (text.empty()) return true;

    const Sized s(*f, std::clamp(int(std::lround(size * scale)), 1, 1024));
    // A box wraps at its width; without one only at line breaks.
    const auto lines = layOut(s, text, boxed ? float(out.width) : 0.0f);
    const int block = s.lineSkip * int(lines.size());
    const int top = layout.v == eng::VAlign::Top      ? 0
                    : layout.v == eng::VAlign::Bottom ? out.height - block
                                                      : (out.height - block) / 2;
    std::vector<uint8_t> cover(size_t(out.width) * size_t(out.height), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = int(std::ceil(lines[i].width));
        const int left = layout.h == eng::HAlign::Left    ? 0
                         : layout.h == eng::HAlign::Right ? out.width - w
                                                          : (out.width - w) / 2;
        drawLine(s, lines[i], float(left), top + int(i) * s.lineSkip + s.ascent, cover, out.width, out.height);
    }
    // White glyphs with premultiplied alpha: every channel is the coverage.
    for (size_t i = 0; i < cover.size(); ++i) std::fill_n(&out.rgba[i * 4], 4, cover[i]);
    return true;
}

}  // namespace gles
