// The book on the headless GL context, stopped on one scene, for benchmarks and the memory tour.
#pragma once

#include <memory>
#include <string>

#include "book_scenes.h"
#include "common/book_host.h"
#include "gles/gl_renderer.h"
#include "gles/offscreen_egl.h"

namespace bench {

class BookStage {
public:
    // 1024 × 768 unless told otherwise; aborts with a message when there is no GL ES 2.
    explicit BookStage(int width = 1024, int height = 768);
    ~BookStage();
    // Replaces the running scene (without a transition) and lets it play for `seconds`.
    void show(eng::Ref<eng::Scene> (*factory)(), double seconds);
    // Draws the running scene once more and waits until the GPU has finished it.
    void drawAndWait();
    gles::GlRenderer& renderer() { return *renderer_; }
    gles::OffscreenContext& context() { return ctx_; }
    book::BookHost& book() { return *book_; }

private:
    gles::OffscreenContext ctx_;
    std::unique_ptr<book::BookHost> book_;
    gles::GlRenderer* renderer_ = nullptr;
};

// Of the scenes besides the splash, the menu and the goodbye, the one whose pictures take the most
// memory, and that size in bytes.
std::pair<rt::BookScene, int> heaviestScene(BookStage& stage);

}  // namespace bench
