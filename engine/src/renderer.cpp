#include "engine/renderer.h"

#include <cstdio>

#include "engine/texture.h"

namespace eng {

Size Renderer::measureText(const std::string&, float size, const std::string& text) {
    // Without a font rasteriser: an average glyph is about half as wide as the font is tall.
    size_t glyphs = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++glyphs;
    return {float(glyphs) * size * 0.5f, size * 1.2f};
}

bool readPngSize(const std::string& path, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[24];
    bool ok = std::fread(h, 1, sizeof h, f) == sizeof h;
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; ok && i < 8; ++i) ok = h[i] == sig[i];
    if (!ok || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    width = int((unsigned(h[16]) << 24) | (unsigned(h[17]) << 16) | (unsigned(h[18]) << 8) | h[19]);
    height = int((unsigned(h[20]) << 24) | (unsigned(h[21]) << 16) | (unsigned(h[22]) << 8) | h[23]);
    return width > 0 && height > 0;
}

bool NullRenderer::loadTexture(Texture& t) {
    int w = 0, h = 0;
    if (!readPngSize(t.fullPath(), w, h)) return false;
    t.setPixelSize(w, h);
    return true;
}

}  // namespace eng
