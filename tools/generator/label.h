// Placeholder labels: a picture's name broken into lines where a reader expects a break and
// written as large as its box allows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace manifest::gen {

// The pieces of a name between the places a line may break: after '/', '_', '-' or a blank,
// before a capital that follows a small letter or a digit ("Button|Cerita", "Gambar4|A"), before
// the last capital of a run that goes on in small letters ("TTF|File"), and before a number
// that follows a letter ("Preview|Scene|12"). The pieces joined give the name back.
std::vector<std::string> labelPieces(std::string_view text);

struct LabelLayout {
    int scale = 1;  // pixels a dot of the 5 x 7 font
    std::vector<std::string> lines;
    int width() const;   // of the widest line, in pixels
    int height() const;  // of all lines, in pixels
};

// The largest scale up to `maxScale` at which the pieces, filled into lines, fit a box of w x h
// pixels without cutting a piece; the lines are as even as their number allows. When not even scale 1 fits, pieces are
// cut at the box's edge and lines below its bottom are kept (the canvas clips them).
LabelLayout layoutLabel(std::string_view text, int w, int h, int maxScale);

// The label laid out in (x, y, w, h) and centred there.
void drawLabel(Canvas& canvas, int x, int y, int w, int h, std::string_view text, Rgb ink, int maxScale);

}  // namespace manifest::gen
