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

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool readWholePng(const std::string& path, int& width, int& height) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[8];
    if (std::fread(head, 1, 8, f.get()) != 8 || std::memcmp(head, sig, 8) != 0) return false;
    std::vector<unsigned char> data;
    bool first = true, pixels = false;
    int w = 0, h = 0;
    for (;;) {
        unsigned char lenType[8], crc[4];
        if (std::fread(lenType, 1, 8, f.get()) != 8) return false;  // ends before its end chunk
        const uint32_t length = bigEndian(lenType);
        if (length > 0x7FFFFFFFu) return false;
        const std::string type(reinterpret_cast<const char*>(lenType + 4), 4);
        if (first != (type == "IHDR")) return false;
        // Read in pieces, so a length that lies about the file costs no memory.
        uint32_t sum = crcStep(0xFFFFFFFFu, lenType + 4, 4);
        data.clear();
        for (uint32_t left = length; left > 0;) {
            unsigned char buf[16384];
            const size_t n = std::min<size_t>(left, sizeof buf);
            if (std::fread(buf, 1, n, f.get()) != n) return false;
            sum = crcStep(sum, buf, n);
            if (first) data.insert(data.end(), buf, buf + n);
            left -= uint32_t(n);
        }
        if (std::fread(crc, 1, 4, f.get()) != 4 || bigEndian(crc) != (sum ^ 0xFFFFFFFFu)) return false;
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

bool NullRenderer::loadTexture(Texture& t) {
    int w = 0, h = 0;
    // Headless nothing is decoded, but a file a device could not decode must not pass either.
    if (!readWholePng(t.fullPath(), w, h)) return false;
    t.setPixelSize(w, h);
    return true;
}

}  // namespace eng
