#include "text_raster.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/director.h"

namespace gles {

std::string systemFontFile(const std::string& family) {
    static bool inited = FcInit();
    if (!inited) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return file;
}

TextRaster::TextRaster() {
    ready_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ready_) std::fprintf(stderr, "renderer: the font rasteriser does not start: %s\n", TTF_GetError());
}

TextRaster::~TextRaster() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

static bool looksLikeFile(const std::string& font) {
    auto ext = std::filesystem::path(font).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return font.find('/') != std::string::npos || ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::string TextRaster::resolve(const std::string& font) {
    if (auto it = resolved_.find(font); it != resolved_.end()) return it->second;
    std::string file;
    if (looksLikeFile(font)) {
        // An asset: warned about once when missing, then its family name is asked for.
        file = eng::director().files().fullPath(font);
        if (file.empty()) file = systemFontFile(std::filesystem::path(font).stem().string());
    } else {
        file = systemFontFile(font);
    }
    resolved_[font] = file;
    return file;
}

TTF_Font* TextRaster::open(const std::string& font, int px) {
    if (!ready_) return nullptr;
    px = std::clamp(px, 1, 1024);
    std::string file = resolve(font);
    if (file.empty()) return nullptr;
    auto key = std::make_pair(file, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) {
        // A broken font file: fall back to the system's default face.
        std::fprintf(stderr, "renderer: cannot open font \"%s\": %s\n", file.c_str(), TTF_GetError());
        std::string fallback = systemFontFile("sans-serif");
        if (!fallback.empty() && fallback != file) f = TTF_OpenFont(fallback.c_str(), px);
    }
    fonts_[key] = f;
    return f;
}

static std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

eng::Size TextRaster::measure(const std::string& font, float size, const std::string& text) {
    TTF_Font* f = open(font, int(std::lround(size)));
    if (!f) return eng::NullRenderer().measureText(font, size, text);
    auto lines = splitLines(text);
    int widest = 0;
    for (auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return {float(widest), float(TTF_FontLineSkip(f) * int(lines.size()))};
}

bool TextRaster::render(const std::string& font, float size, const std::string& text, const TextLayout& layout,
                        float scale, Image& out) {
    out = {};
    scale = std::clamp(scale, 0.25f, 8.0f);
    TTF_Font* f = open(font, int(std::lround(size * scale)));
    if (!f) return false;
    eng::Size area = layout.box.width > 0 && layout.box.height > 0 ? layout.box : measure(font, size, text);
    out.width = std::max(1, int(std::ceil(area.width * scale)));
    out.height = std::max(1, int(std::ceil(area.height * scale)));
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    if (text.empty()) return true;

    TTF_SetFontWrappedAlign(f, layout.h == eng::HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : layout.h == eng::HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
    // A box wraps at its width; without one only at line breaks.
    const auto wrap = Uint32(layout.box.width > 0 ? out.width : 0);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!s) return true;  // nothing drawable (e.g. only spaces)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;

    int dx = layout.h == eng::HAlign::Left    ? 0
             : layout.h == eng::HAlign::Right ? out.width - rgba->w
                                              : (out.width - rgba->w) / 2;
    int dy = layout.v == eng::VAlign::Top      ? 0
             : layout.v == eng::VAlign::Bottom ? out.height - rgba->h
                                               : (out.height - rgba->h) / 2;
    // Copy what fits into the area; text larger than its box is cut off at the box.
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= out.height) continue;
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= out.width) continue;
            std::memcpy(&out.rgba[(size_t(ty) * size_t(out.width) + size_t(tx)) * 4], src + size_t(x) * 4, 4);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(out);
    return true;
}

}  // namespace gles
