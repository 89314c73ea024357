// The libpng decoder, built into desktop builds only (STORYBOOK_LIBPNG).
#pragma once

#include <string>

#include "gles/png_image.h"

namespace gles {

bool decodeLibpng(const std::string& path, Image& out);

}  // namespace gles
