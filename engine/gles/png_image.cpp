#include "gles/png_image.h"

#include <cstdio>

#ifdef STORYBOOK_LIBPNG
#include "png_libpng.h"
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace gles {

namespace {

bool decodeStb(const std::string& path, Image& out) {
    int w = 0, h = 0, n = 0;
    if (!stbi_info(path.c_str(), &w, &h, &n) || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace

void premultiply(Image& image) {
    uint8_t* p = image.rgba.data();
    const size_t n = image.rgba.size() / 4;
    for (size_t i = 0; i < n; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        // Rounded division by 255.
        for (int c = 0; c < 3; ++c) {
            unsigned v = p[c] * a + 128;
            p[c] = uint8_t((v + (v >> 8)) >> 8);
        }
    }
}

bool decodePng(const std::string& path, Image& out, PngDecoder decoder) {
    out = {};
#ifdef STORYBOOK_LIBPNG
    bool ok = decoder == PngDecoder::Stb ? decodeStb(path, out) : decodeLibpng(path, out);
#else
    // A phone build carries stb_image alone.
    (void)decoder;
    bool ok = decodeStb(path, out);
#endif
    if (!ok) {
        out = {};
        return false;
    }
    premultiply(out);
    return true;
}

}  // namespace gles
