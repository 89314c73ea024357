#include "gles/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

bool decodeLibpng(const std::string& path, Image& out) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    // The simplified API converts every colour type, bit depth and palette to what we ask for.
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&img, f.get())) return false;
    img.format = PNG_FORMAT_RGBA;
    // Pictures beyond what any GPU takes are refused rather than allocated.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        return false;
    }
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        out = {};
        return false;
    }
    return true;
}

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
    bool ok = decoder == PngDecoder::Stb ? decodeStb(path, out) : decodeLibpng(path, out);
    if (!ok) {
        out = {};
        return false;
    }
    premultiply(out);
    return true;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error) {
    if (width <= 0 || height <= 0 || !rgba) {
        if (error) *error = "nothing to write";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(width);
    img.height = png_uint_32(height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgba, 0, nullptr)) {
        if (error) *error = img.message[0] ? img.message : std::strerror(errno);
        png_image_free(&img);
        return false;
    }
    return true;
}

}  // namespace gles
