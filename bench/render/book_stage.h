// The book on the headless GL context, drawn as storybook-headless --render draws it, for the
// rendering benchmarks: one scene at a time, or the tour of book_tour.txt frame by frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
    // A fresh app from launch (the shared state as a new process has it).
    void restart();
    // Replaces the running scene (without a transition) and lets it play for `seconds`.
    void show(eng::Ref<eng::Scene> (*factory)(), double seconds);
    // Draws the running scene once more and waits until the GPU has finished it.
    void drawAndWait();
    // Waits until the GPU has finished everything asked of it.
    void finish();
    gles::GlRenderer& renderer() { return *renderer_; }
    gles::OffscreenContext& context() { return ctx_; }
    book::BookHost& book() { return *book_; }

private:
    gles::OffscreenContext ctx_;
    std::unique_ptr<book::BookHost> book_;
    gles::GlRenderer* renderer_ = nullptr;
};

// The tour script next to this program's sources.
std::string tourScript();

}  // namespace bench
