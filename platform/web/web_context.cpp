#include "web_context.h"

#include <emscripten.h>

#include <string>

#include "engine/log.h"
#include "gles/gl_renderer.h"

namespace web {

namespace {

class WebGlRenderer : public gles::GlRenderer {
public:
    explicit WebGlRenderer(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl) : gl_(gl) {}
    // A lost context draws nothing anyway; skipped, a page turn asks for no render target that
    // cannot be made. The frame after the context's return draws everything.
    void drawFrame(eng::Scene* scene) override {
        if (!emscripten_is_webgl_context_lost(gl_)) GlRenderer::drawFrame(scene);
    }

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_;
};

// clang-format off
// Without its context the canvas holds no pixels, and the browser paints it as it sees fit each time
// anything of the page changes (Chromium: white, with a broken picture's sign). Transparent until the
// book draws again, it shows the page's own black; it still takes the touches meanwhile.
EM_JS(void, storybook_canvas_shown, (const char* canvas, int shown), {
  const c = document.querySelector(UTF8ToString(canvas));
  if (c) c.style.opacity = shown ? "" : "0";
});
// clang-format on

struct Keeper {
    std::string canvas;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl;
    std::function<void()> restored;
};

// Handled: the browser is told so (its default prevented), which is what lets it restore.
EM_BOOL onLost(int, const void*, void* data) {
    storybook_canvas_shown(static_cast<Keeper*>(data)->canvas.c_str(), 0);
    eng::logWarning("storybook: the drawing context was lost; the book draws again once the browser gives it back");
    return EM_TRUE;
}

EM_BOOL onRestored(int, const void*, void* data) {
    auto* keeper = static_cast<Keeper*>(data);
    if (emscripten_webgl_make_context_current(keeper->gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        eng::logError("storybook: the drawing context came back but cannot be used");
        return EM_TRUE;
    }
    eng::logWarning("storybook: the drawing context is back; every picture is uploaded again");
    if (keeper->restored) keeper->restored();
    storybook_canvas_shown(keeper->canvas.c_str(), 1);
    return EM_TRUE;
}

}  // namespace

std::unique_ptr<eng::Renderer> contextRenderer(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl) {
    return std::make_unique<WebGlRenderer>(gl);
}

void keepContext(const char* canvas, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl, std::function<void()> restored) {
    // Lives as long as the page, as the canvas's listeners do.
    auto* keeper = new Keeper{canvas, gl, std::move(restored)};
    emscripten_set_webglcontextlost_callback(canvas, keeper, EM_FALSE, onLost);
    emscripten_set_webglcontextrestored_callback(canvas, keeper, EM_FALSE, onRestored);
}

}  // namespace web
