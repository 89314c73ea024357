// The page's copy of the book for a screen reader (common/reader_mirror.h says what it holds): the
// page is told whenever it changes, and its buttons press the book's.
#pragma once

#include <string>

namespace web {

// Tells the page when the running scene's mirror has changed since it was last told.
void updateMirror();

// A tap on the running scene's button kept in the field `name`, at its centre (false: there is no
// such button on the screen now).
bool pressButton(const std::string& name);

}  // namespace web
