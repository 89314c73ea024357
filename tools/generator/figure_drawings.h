// Placeholders of the story's characters, drawn from their parts: the character comes from the
// start of the picture's name (Raja, Permaisuri, AyamJago, Sigung …) and the part from the rest
// (Badan body, Kepala head, Tangan arm, Mata eyes …). Every character has one palette, so its
// parts, where the pages put them, read as one figure; every part is a shape with clear space
// around it.
#pragma once

#include <string>
#include <string_view>

#include "canvas.h"
#include "manifest.h"

namespace manifest::gen {

struct Palette {
    Rgb main;    // the clothes, the feathers, the hide
    Rgb second;  // trim, belly, stripes
    Rgb skin;    // face and hands (beak and legs of birds)
    Rgb hair;    // hair, comb, horn
};

// The character a story picture's name begins with, its palette, and what is left of the name
// (the part); false for names that are no character's.
struct CharacterPart {
    std::string character;
    std::string part;
    Palette palette;
    enum class Body { Human, Bird, Skunk, Rhino, Insect, Lizard } body = Body::Human;
};
bool characterPartOf(std::string_view path, CharacterPart& out);

// Draws the asset into `image` when it is part of a character; false for every other asset.
bool drawFigurePart(const Asset& asset, Image& image);

// The picture's own name, small, in its bottom-left corner (only where it fits clear of the edge).
void smallName(Canvas& c, const Image& img, std::string_view path);

}  // namespace manifest::gen
