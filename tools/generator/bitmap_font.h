// A small embedded 5 x 7 bitmap font, so labelling placeholder pictures needs no font files.
#pragma once

#include <array>
#include <cstdint>

namespace manifest::gen {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6;  // one column of space between glyphs
constexpr int kLineAdvance = 9;

// Columns of a glyph, left to right; bit 0 is the top row. Unknown characters are a box.
const std::array<std::uint8_t, kGlyphWidth>& glyph(char c);

}  // namespace manifest::gen
