// libpng on the desktop: the second PNG decoder (to compare with stb_image) and the PNG writer
// of screenshots. A phone build has neither.
#include "png_libpng.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gles {

bool decodeLibpng(const uint8_t* file, size_t size, Image& out) {
    // The simplified API converts every colour type, bit depth and palette to what we ask for.
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, file, size)) return false;
    img.format = PNG_FORMAT_RGBA;
    // Pictures beyond what any GPU takes are refused rather than allocated.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        return false;
    }
    // Decoded straight into the buffer that is uploaded.
    const size_t bytes = PNG_IMAGE_SIZE(img);
    auto* rows = static_cast<uint8_t*>(std::malloc(bytes));
    if (!rows) {
        png_image_free(&img);
        return false;
    }
    out.rgba = PixelBuffer::adopt(rows, bytes);
    out.width = int(img.width);
    out.height = int(img.height);
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        out = {};
        return false;
    }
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
