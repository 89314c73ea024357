// Every way from one scene of the book to the next, in one table, and the one call through which
// a scene leaves: it names where to, and the table says how. The first scene is no way out: the
// platform starts the book with it, without a transition; the goodbye scene ends the app.
#pragma once

#include <functional>
#include <span>

#include "app/destinations.h"
#include "engine/engine.h"

namespace app {

// In a row, a page or game number may also stand for more than one scene.
inline constexpr int kEvery = 0;     // every page, or every game
inline constexpr int kEarlier = -1;  // a page before the one that is left
inline constexpr int kLater = -2;    // a page after the one that is left

// What happens to the director's depth test as the scene leaves.
enum class DepthTest { Unchanged, On, Off };

struct Way {
    Stop from;
    Stop to;
    eng::TransitionKind transition;
    double seconds;
    DepthTest depthTest;
};

// The table, in the order the book is met.
std::span<const Way> ways();

// The row that takes `from` to `to`; nullptr when there is none.
const Way* wayBetween(Stop from, Stop to);
// Whether the scene `from` can leave for `to` now: a row leads there and the book has the scene.
bool canLeave(Stop from, Stop to);
// The one place where a destination is built and handed to the director: the scene built, the
// depth test as the row says, and the running scene replaced by it through the row's transition
// (at the start of the next frame). False, and the running scene stays, when the scene cannot
// leave for `to` or `to` could not be built (with one warning). When the platform has not all of
// the files of `to` yet, all of this happens once they are there (app/scene_files.h), and the
// answer is true. Whenever the running scene stays, now or after the wait, `failed` runs: a
// scene that went silent for its leave passes its Leaving's failure() to be given back.
bool leave(Stop from, Stop to, std::function<void()> failed = {});

}  // namespace app
