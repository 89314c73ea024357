// The page's WebGL context, which the browser may take away at any moment (a reset of the
// graphics processor, a driver update, too many pages drawing at once) and give back later. Left
// alone, the browser never gives it back. Here the loss is taken in hand: nothing is drawn while
// the context is gone, and once it is back the renderer rebuilds its GL state and every texture is
// uploaded again, as on the phone when its surface is re-created. Time, sound and input go on
// meanwhile.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <memory>

#include "engine/renderer.h"

namespace web {

// The GL ES 2 renderer on `gl`; its frames are skipped while that context is lost.
std::unique_ptr<eng::Renderer> contextRenderer(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl);

// Lets the browser give the canvas's context back after a loss; `restored` runs, with the
// context current again, once it has.
void keepContext(const char* canvas, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl, std::function<void()> restored);

}  // namespace web
