// What a screen reader is given of the book: the running scene's words, the line being read and
// the buttons on the screen, each with a name a reader can say. The book draws only pixels; a
// platform that can reach a reader (the web page) keeps these in elements of its own and presses a
// button through the same touches a finger gives.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace eng {
class Node;
}

namespace book {

// The mirror of `scene` as JSON: {"scene", "title", "lines": [...], "reading",
// "buttons": [[field name, spoken name], ...]}.
std::string mirrorOf(const eng::Node* scene);

// Where the button of `scene` kept in the field `name` shows, in design points (false: it is not
// on the screen, or something covers it).
bool readerButton(const eng::Node* scene, const std::string& name, eng::Rect& rect);

}  // namespace book
