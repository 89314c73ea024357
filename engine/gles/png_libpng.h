// The libpng decoder, built into desktop builds only (STORYBOOK_LIBPNG).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gles/png_image.h"

namespace gles {

bool decodeLibpng(const uint8_t* file, size_t size, Image& out);

}  // namespace gles
