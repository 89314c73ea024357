// Placeholders of the memory cards: one back for every card, a plain front, and fourteen
// pictures that a child tells apart at a glance by shape, colour and a large number.
#pragma once

#include "canvas.h"
#include "manifest.h"

namespace manifest::gen {

// Draws the asset into `image` (already of its size, all transparent) when it is a card's back,
// front or picture; false for every other asset.
bool drawCard(const Asset& asset, Image& image);

// The number written on a card picture, 1 … 14; 0 for any other path.
int cardPictureNumber(std::string_view path);

}  // namespace manifest::gen
