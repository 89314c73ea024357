// What a screen reader is given of the book: the running scene's words, the line being read and
// the buttons on the screen, each with a name a reader can say. The book draws only pixels; a
// platform that can reach a reader (the web page) keeps these in elements of its own and presses a
// button through the same touches a finger gives.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace eng {
class Node;
}

namespace book {

// The touch id of a press from a reader, apart from the mouse's 0 and the fingers'.
inline constexpr int kReaderTouch = 0x20000;

// One thing a reader reaches: a line of the scene's words or a button, where it shows in design
// points.
struct ReaderItem {
    std::string field;  // the node's name ("textLine1", "btnCerita", "preview[3]")
    std::string name;   // the words, or the button's spoken name
    eng::Rect rect;
};

// What a reader is told of `scene`: its name, its name as a reader hears it ("Page 3"), its
// words, the line being read ("" when none is) and its buttons, in drawing order.
struct ReaderView {
    std::string scene, title, reading;
    std::vector<ReaderItem> lines, buttons;
};
ReaderView readerViewOf(const eng::Node* scene);

// The mirror of `scene` as JSON: {"scene", "title", "lines": [...], "reading",
// "buttons": [[field name, spoken name], ...]}.
std::string mirrorOf(const eng::Node* scene);

// Where the button of `scene` kept in the field `name` shows, in design points (false: it is not
// on the screen, or something covers it).
bool readerButton(const eng::Node* scene, const std::string& name, eng::Rect& rect);

// Presses the running scene's button kept in the field `name` as a finger would, a touch that
// begins and ends at its centre (false: it is not on the screen).
bool pressReaderButton(const std::string& name);

}  // namespace book
