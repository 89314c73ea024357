// PNG pictures in memory: decoding into premultiplied RGBA rows (top row first) and writing
// screenshots. stb_image, the faster on the asset pack, is the decoder everywhere; desktop builds
// also carry libpng, as a second decoder to compare it with and as the screenshot writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gles {

// Pixel memory from malloc, so the buffer a decoder fills is the buffer that is uploaded: no copy.
class PixelBuffer {
public:
    using value_type = uint8_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;

    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer& o);
    PixelBuffer(PixelBuffer&& o) noexcept;
    PixelBuffer& operator=(const PixelBuffer& o);
    PixelBuffer& operator=(PixelBuffer&& o) noexcept;
    ~PixelBuffer();

    // Takes over `size` bytes allocated with malloc (nullptr: none).
    static PixelBuffer adopt(uint8_t* data, size_t size);
    // `size` bytes, every one `value` (std::bad_alloc when the memory is not there, as a vector).
    void assign(size_t size, uint8_t value);
    void clear();

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](size_t i) { return data_[i]; }
    const uint8_t& operator[](size_t i) const { return data_[i]; }
    uint8_t* begin() { return data_; }
    uint8_t* end() { return data_ + size_; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }
    bool operator==(const PixelBuffer& o) const;

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

struct Image {
    int width = 0, height = 0;
    PixelBuffer rgba;  // width * height * 4, top row first
    // Not one see-through pixel: set by premultiply().
    bool opaque = false;
    bool empty() const { return width == 0 || height == 0; }
};

enum class PngDecoder { Libpng, Stb };

// Decodes any PNG colour type into 8-bit RGBA with premultiplied alpha, in one buffer: the
// decoder's rows are premultiplied where they lie, and whether the picture is opaque is found
// in the same pass (a build without libpng decodes with stb_image whichever decoder is asked for).
// Returns false (and leaves `out` empty) when the bytes are not a readable PNG.
bool decodePng(const uint8_t* file, size_t size, Image& out, PngDecoder decoder = PngDecoder::Stb);
// The same for a file of the file system (tools, tests); false also when it cannot be read.
bool decodePng(const std::string& path, Image& out, PngDecoder decoder = PngDecoder::Stb);
// Tells the heap to keep picture-sized blocks when they are freed (glibc; elsewhere nothing), so
// decoding reuses memory instead of taking new pages from the kernel; decodePng does it first.
void keepPictureMemory();
// Premultiplies straight RGBA in place and sets `opaque`.
void premultiply(Image& image);

// Writes straight (not premultiplied) RGBA rows, top row first, as an 8-bit RGBA PNG. Desktop
// builds only.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error = nullptr);

}  // namespace gles
