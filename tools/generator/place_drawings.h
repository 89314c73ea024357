// Placeholders of the places and things of the story: backdrops drawn as simple places (palace
// hall, palace garden, village, forest, waterfall, arena), foregrounds as bushes and grass along
// the bottom, the story picker's previews as small pictures of their pages, and the props the
// characters use (mirror, vase, jewel box, fruit, axe, windmill, spears, shield, balloons …).
#pragma once

#include "canvas.h"
#include "manifest.h"

namespace manifest::gen {

// Draws the asset into `image` when it is one of these; false for every other asset.
bool drawPlaceOrProp(const Asset& asset, Image& image);

}  // namespace manifest::gen
