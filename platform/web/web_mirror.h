// What the page mirrors of the book for a screen reader: the running scene's words, the line being
// read and the buttons on the screen, each with a name a reader can say. The canvas holds only
// pixels; the page keeps these in its own elements (a hidden text, a polite live region, a list of
// real buttons) and presses a button through the same touches a finger gives.
#pragma once

#include <string>

namespace eng {
class Node;
}

namespace web {

// The mirror of the running scene, as the JSON the page reads: {"scene", "title", "lines": [...],
// "reading", "buttons": [[field name, spoken name], ...]}.
std::string mirrorOf(const eng::Node* scene);

// Tells the page when the running scene's mirror has changed since it was last told.
void updateMirror();

// A tap on the running scene's button kept in the field `name`, at its centre (false: there is no
// such button on the screen now).
bool pressButton(const std::string& name);

}  // namespace web
