// A page's picture layers as a table: each row becomes one sprite kept in its field. The sprite's
// name in tree dumps is the field's, taken from the file: "gfx/SceneRead01/RajaBadan.png" is
// rajaBadan, and a picture used twice adds its letter (mangga11a, mangga11b).
#pragma once

#include <span>
#include <string>

#include "engine/engine.h"

namespace story {

inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};

template <class Page>
struct Picture {
    eng::Sprite* Page::*field;
    const char* file;
    eng::Vec2 position;
    eng::Vec2 anchor = kCentre;
    float rotation = 0;
    int opacity = 255;
    // A sheet shows this frame at first (picture pixels, origin top left); empty: the whole picture.
    eng::Rect frame{};
    // The letter of a picture used more than once ('a', 'b', …); 0 for one used once.
    char copy = 0;
};

// The field name a picture file stands for: its base name with the first letter in lower case.
std::string pictureName(const char* file, char copy = 0);

// Adds the pictures to the page at z 0 in table order, so a later row draws over an earlier one.
template <class Page>
void addPictures(Page* page, std::span<const Picture<Page>> table) {
    for (const Picture<Page>& row : table) {
        eng::Ref<eng::Sprite> sprite =
            row.frame.size.width > 0 ? eng::Sprite::create(row.file, row.frame) : eng::Sprite::create(row.file);
        sprite->setName(pictureName(row.file, row.copy));
        sprite->setPosition(row.position);
        sprite->setAnchorPoint(row.anchor);
        sprite->setRotation(row.rotation);
        sprite->setOpacity(row.opacity);
        page->addChild(sprite.get(), 0);
        page->*row.field = sprite.get();
    }
}

}  // namespace story
