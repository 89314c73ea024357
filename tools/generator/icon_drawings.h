// Placeholders of the buttons: icons a child who cannot read yet knows (a house, a speaker, a
// cross, a round arrow, a gear, a note, a star, an envelope, an open book …) on a round or
// rounded plate; the "off" state of a toggle is grey and crossed out in red. Also the story
// picker's glow (a soft ring), the sparkles the particles are made of, and the gate's pictures.
#pragma once

#include "canvas.h"
#include "manifest.h"

namespace manifest::gen {

// Draws the asset into `image` when it is one of these; false for every other asset.
bool drawIcon(const Asset& asset, Image& image);

}  // namespace manifest::gen
