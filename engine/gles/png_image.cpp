#include "gles/png_image.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/files.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
// Pictures beyond what any GPU takes are refused rather than allocated, from the header alone.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace gles {

// ---------------------------------------------------------------- pixel memory

PixelBuffer::PixelBuffer(const PixelBuffer& o) {
    if (o.size_) {
        assign(o.size_, 0);
        std::memcpy(data_, o.data_, o.size_);
    }
}

PixelBuffer::PixelBuffer(PixelBuffer&& o) noexcept : data_(o.data_), size_(o.size_) {
    o.data_ = nullptr;
    o.size_ = 0;
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& o) {
    if (this != &o) *this = PixelBuffer(o);
    return *this;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& o) noexcept {
    if (this != &o) {
        std::free(data_);
        data_ = o.data_;
        size_ = o.size_;
        o.data_ = nullptr;
        o.size_ = 0;
    }
    return *this;
}

PixelBuffer::~PixelBuffer() { std::free(data_); }

PixelBuffer PixelBuffer::adopt(uint8_t* data, size_t size) {
    PixelBuffer b;
    b.data_ = data;
    b.size_ = data ? size : 0;
    return b;
}

void PixelBuffer::assign(size_t size, uint8_t value) {
    clear();
    if (size == 0) return;
    data_ = static_cast<uint8_t*>(std::malloc(size));
    if (!data_) throw std::bad_alloc();
    size_ = size;
    std::memset(data_, value, size);
}

void PixelBuffer::clear() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
}

bool PixelBuffer::operator==(const PixelBuffer& o) const {
    return size_ == o.size_ && (size_ == 0 || std::memcmp(data_, o.data_, size_) == 0);
}

// ---------------------------------------------------------------- decoding

namespace {

bool decodeStb(const uint8_t* file, size_t size, Image& out) {
    // The header's size check is the decoder's own (STBI_MAX_DIMENSIONS).
    if (size == 0 || size > size_t(INT32_MAX)) return false;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(file, int(size), &w, &h, &n, 4);
    if (!data) return false;
    out.rgba = PixelBuffer::adopt(data, size_t(w) * size_t(h) * 4);
    out.width = w;
    out.height = h;
    return w > 0 && h > 0;
}

// One RGBA pixel (red in the lowest byte) premultiplied, red and blue side by side in one word:
// each channel becomes round(c * a / 255), exactly, and stays c when a is 255.
inline uint32_t premultiplied(uint32_t px) {
    const uint32_t a = px >> 24;
    uint32_t rb = (px & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((px >> 8) & 0xFFu) * a + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8) | (a << 24);
}

// Premultiplies `pixels` RGBA pixels in place; true when every one was fully opaque. Two opaque
// pixels at a time are passed over untouched.
bool premultiplyPixels(uint8_t* p, size_t pixels) {
    static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
    uint32_t allAlpha = 0xFF000000u;
    size_t i = 0;
    for (; i + 2 <= pixels; i += 2, p += 8) {
        uint64_t two;
        std::memcpy(&two, p, 8);
        if ((two & 0xFF000000FF000000ull) == 0xFF000000FF000000ull) continue;
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + 4, 4);
        allAlpha &= a & b;
        a = premultiplied(a);
        b = premultiplied(b);
        std::memcpy(p, &a, 4);
        std::memcpy(p + 4, &b, 4);
    }
    for (; i < pixels; ++i, p += 4) {
        uint32_t a;
        std::memcpy(&a, p, 4);
        allAlpha &= a;
        a = premultiplied(a);
        std::memcpy(p, &a, 4);
    }
    return (allAlpha & 0xFF000000u) == 0xFF000000u;
}

}  // namespace

void premultiply(Image& image) { image.opaque = premultiplyPixels(image.rgba.data(), image.rgba.size() / 4); }

void keepPictureMemory() {
#if defined(__GLIBC__)
    // glibc hands a block above its mmap threshold (128 KB at first) straight to the kernel and
    // gives the top of the heap back once 128 KB of it are free, so every picture-sized buffer
    // came as fresh pages, each one a page fault, and decoding cost several times what the
    // decoder does. Pictures (and the decoder's inflate buffers) now come from the heap, which
    // keeps up to a scene's worth of pictures when they go.
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
#endif
}

bool decodePng(const std::string& path, Image& out, PngDecoder decoder) {
    keepPictureMemory();
    eng::FileBytes file;
    if (!eng::readPlainFile(path, file)) {
        out = {};
        return false;
    }
    return decodePng(file.data(), file.size(), out, decoder);
}

bool decodePng(const uint8_t* file, size_t size, Image& out, PngDecoder decoder) {
    keepPictureMemory();
    out = {};
#ifdef STORYBOOK_LIBPNG
    bool ok = decoder == PngDecoder::Stb ? decodeStb(file, size, out) : decodeLibpng(file, size, out);
#else
    // A phone build carries stb_image alone.
    (void)decoder;
    bool ok = decodeStb(file, size, out);
#endif
    if (!ok) {
        out = {};
        return false;
    }
    premultiply(out);
    return true;
}

}  // namespace gles
