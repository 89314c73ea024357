// A font file is outside input: before the rasteriser is given one, its table directory and every
// table the rasteriser reads (head, maxp, hhea, hmtx, cmap, loca and glyf or CFF, kern, GPOS) are
// checked against the file's size, with the glyph locations, the glyph data and the character
// map's arrays inside their tables, so the rasteriser never reads beyond them.
#pragma once

#include <cstddef>
#include <string>

namespace gles {

// Why the font cannot be drawn from safely, in a few words ("" when it can).
std::string fontProblem(const unsigned char* data, size_t size);

}  // namespace gles
