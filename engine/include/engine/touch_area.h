// How far a finger reaches around what is drawn. On a small screen (a phone) a button drawn for
// the tablet is smaller than a fingertip: its touch area grows about its centre to the platform's
// minimum, but only as far as it does not reach into another target.
#pragma once

#include <span>

#include "engine/geometry.h"

namespace eng {

// The platform's smallest touch area: Android's 48 dp.
inline constexpr float kMinTouchDp = 48;

// The rectangle grown about its centre to at least `minimum` across and up; never shrunk.
Rect grownTo(const Rect& drawn, Vec2 minimum);

// How far p lies outside the rectangle (0 on or inside it).
float distanceOutside(const Rect& rect, Vec2 p);

// Which target a touch at p reaches, by the targets' drawn rectangles in the order they are tested
// (the first that holds p wins, as before anything grew); failing that, of the targets whose
// touch area (grown to `minimum`) holds p, the one drawn nearest to p, the earlier one on a tie.
// -1: none. With a minimum of zero this is the plain first-hit test.
int targetAt(std::span<const Rect> drawn, Vec2 p, Vec2 minimum);

// p lies in the touch area of `own` and no other target takes it: it is in none of the others'
// drawn rectangles, and none of those whose touch area holds it is drawn nearer.
bool reachesGrown(const Rect& own, std::span<const Rect> others, Vec2 p, Vec2 minimum);

}  // namespace eng
