// PNG pictures in memory: decoding into premultiplied RGBA rows (top row first) and writing
// screenshots. stb_image, the faster on the asset pack, is the decoder everywhere; desktop builds
// also carry libpng, as a second decoder to compare it with and as the screenshot writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gles {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
    bool empty() const { return width == 0 || height == 0; }
};

enum class PngDecoder { Libpng, Stb };

// Decodes any PNG colour type into 8-bit RGBA with premultiplied alpha (a build without libpng
// decodes with stb_image whichever decoder is asked for).
// Returns false (and leaves `out` empty) when the file is missing or not a readable PNG.
bool decodePng(const std::string& path, Image& out, PngDecoder decoder = PngDecoder::Stb);
void premultiply(Image& image);

// Writes straight (not premultiplied) RGBA rows, top row first, as an 8-bit RGBA PNG. Desktop
// builds only.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error = nullptr);

}  // namespace gles
