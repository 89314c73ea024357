// Placeholders that must show what a child looks for, not only a name: the pairs of the
// find-the-differences game, the results' gold and grey stars, the egg game (egg_drawings.h)
// and the memory cards (card_drawings.h).
#pragma once

#include "canvas.h"
#include "manifest.h"

namespace manifest::gen {

// Draws the asset into `image` (already of its size, all transparent) when it is one of these
// pictures; false for every other asset.
bool drawSpecial(const Asset& asset, Image& image);

}  // namespace manifest::gen
