#include "engine/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/texture.h"

namespace eng {

Size Renderer::measureText(const std::string&, float size, const std::string& text) {
    // Without a font rasteriser: an average glyph is about half as wide as the font is tall; a
    // text of several rows is as wide as its widest.
    size_t glyphs = 0, widest = 0, rows = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++rows;
            glyphs = 0;
        } else if ((c & 0xC0) != 0x80) {
            widest = std::max(widest, ++glyphs);
        }
    }
    return {float(widest) * size * 0.5f, float(rows) * size * 1.2f};
}

bool readPngSize(const FileBytes& file, int& width, int& height) {
    if (file.size() < 24) return false;
    const unsigned char* h = file.data();
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(h, sig, 8) != 0) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    width = int((unsigned(h[16]) << 24) | (unsigned(h[17]) << 16) | (unsigned(h[18]) << 8) | h[19]);
    height = int((unsigned(h[20]) << 24) | (unsigned(h[21]) << 16) | (unsigned(h[22]) << 8) | h[23]);
    return width > 0 && height > 0;
}

bool readPngSize(const std::string& path, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    FileBytes head(24);
    const bool ok = std::fread(head.data(), 1, head.size(), f) == head.size();
    std::fclose(f);
    return ok && readPngSize(head, width, height);
}

namespace {

uint32_t crcStep(uint32_t crc, const unsigned char* p, size_t n) {
    // The CRC-32 of the PNG chunks (and of zip), a byte at a time from a table.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Whether a PNG colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA) has this bit
// depth; each mask holds the depths (1, 2, 4, 8, 16) its type allows.
bool validDepth(unsigned colourType, unsigned depth) {
    constexpr unsigned kAllowed[7] = {1 | 2 | 4 | 8 | 16, 0, 8 | 16, 1 | 2 | 4 | 8, 8 | 16, 0, 8 | 16};
    return colourType < 7 && depth <= 16 && (depth & (depth - 1)) == 0 && (kAllowed[colourType] & depth) != 0;
}

}  // namespace

bool readWholePng(const FileBytes& file, int& width, int& height) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), sig, 8) != 0) return false;
    size_t at = 8;
    bool first = true, pixels = false;
    int w = 0, h = 0;
    for (;;) {
        if (file.size() - at < 12) return false;  // ends before its end chunk
        const unsigned char* lenType = file.data() + at;
        const uint32_t length = bigEndian(lenType);
        if (length > 0x7FFFFFFFu || file.size() - at - 12 < length) return false;
        const unsigned char* data = lenType + 8;
        const std::string type(reinterpret_cast<const char*>(lenType + 4), 4);
        if (first != (type == "IHDR")) return false;
        const uint32_t sum = crcStep(0xFFFFFFFFu, lenType + 4, 4 + size_t(length));
        if (bigEndian(data + length) != (sum ^ 0xFFFFFFFFu)) return false;
        at += 12 + size_t(length);
        if (first) {
            if (length != 13) return false;
            const uint32_t fw = bigEndian(&data[0]), fh = bigEndian(&data[4]);
            if (fw == 0 || fh == 0 || fw > 0x7FFFFFFFu || fh > 0x7FFFFFFFu) return false;
            if (!validDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 || data[12] > 1) return false;
            w = int(fw);
            h = int(fh);
            first = false;
        } else if (type == "IDAT") {
            pixels = true;
        } else if (type == "IEND") {
            if (!pixels) return false;
            width = w;
            height = h;
            return true;
        }
    }
}

bool NullRenderer::loadTexture(Texture& t, const FileBytes& file) {
    int w = 0, h = 0;
    // Headless nothing is decoded, but a file a device could not decode must not pass either.
    if (!readWholePng(file, w, h)) return false;
    t.setPixelSize(w, h);
    return true;
}

}  // namespace eng
