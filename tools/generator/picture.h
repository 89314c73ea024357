// Placeholder pictures: a distinct colour per path, a border, the name (large in the middle, or
// small in a corner of pictures that others cover), frame letters on sheets, and real drawings
// where a child must see something (drawings.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "manifest.h"

namespace manifest::gen {

Image renderPicture(const Asset& asset);
// PNG (RGBA, 8 bits per channel, no time stamp): the same asset always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Image& image);
std::vector<std::uint8_t> renderPicturePng(const Asset& asset);

std::uint64_t hashOf(std::string_view text);

}  // namespace manifest::gen
