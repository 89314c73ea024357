// Placeholder pictures: a distinct colour per path, a border, the name, and frame letters.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "manifest.h"

namespace manifest::gen {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
};

Image renderPicture(const Asset& asset);
// PNG (RGBA, 8 bits per channel, no time stamp): the same asset always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Image& image);
std::vector<std::uint8_t> renderPicturePng(const Asset& asset);

std::uint64_t hashOf(std::string_view text);

}  // namespace manifest::gen
