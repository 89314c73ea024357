// Reduced motion as the book is running it: on when the grown-ups' switch is on, or when the
// platform says its user prefers less motion (the browser's setting), for this session only and
// without writing the store. With it on the menu's endless floating rests and a page turn is a
// fade of the same length.
#pragma once

#include "engine/engine.h"

namespace app {

bool reducedMotion();

// The platform's own preference, for the session; a change is posted as kMotionChanged.
void setReducedMotionPreferred(bool preferred);
bool reducedMotionPreferred();
inline constexpr const char* kMotionChanged = "event_motion_changed";

// A page turn is a fade of the same length while reduced motion is on; every other transition
// stays as it is.
eng::TransitionKind withMotion(eng::TransitionKind kind);

}  // namespace app
