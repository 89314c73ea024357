// Placeholders of the egg game that a child must tell apart while it plays: the hens and their
// laying frame, the basket, the whole and the broken egg, the two arrows and the points that
// pop up.
#pragma once

#include "canvas.h"
#include "manifest.h"

namespace manifest::gen {

// Draws the asset into `image` (already of its size, all transparent) when it is one of these
// pictures; false for every other asset.
bool drawEggGame(const Asset& asset, Image& image);

}  // namespace manifest::gen
