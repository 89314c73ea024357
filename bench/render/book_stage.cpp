/*
 * Creates an offscreen OpenGL ES context, then a book whose director draws through a renderer tied
 * to it. show() sets the director's running scene and drawAndWait() draws whichever scene is
 * running there. The context comes first because the renderer keeps a reference to it.
 */
#include "book_stage.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// As the runner draws: into the offscreen framebuffer, each frame presented.
class StageRenderer : public gles::GlRenderer {
public:
    explicit StageRenderer(gles::OffscreenContext& ctx) : ctx_(ctx) {}
    void drawFrame(eng::Scene* scene) override {
        ctx_.bind();
        GlRenderer::drawFrame(scene);
        ctx_.present();
    }

private:
    gles::OffscreenContext& ctx_;
};

}  // namespace

BookStage::BookStage(int w, int h) {
    if (!ctx_.create(w, h)) {
        std::fprintf(stderr, "bench: no headless OpenGL ES 2: %s\n", ctx_.error().c_str());
        std::exit(2);
    }
    restart();
}

BookStage::~BookStage() { book_.reset(); }

void BookStage::restart() {
    // The old book goes before its successor is built, so the two never coexist.
    book_.reset();
    book::BookHost::Options o;
    o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
    o.viewSize = {float(ctx_.width()), float(ctx_.height())};
    book_ = std::make_unique<book::BookHost>(o);
    auto r = std::make_unique<StageRenderer>(ctx_);
    // The director takes ownership below, so this plain pointer is kept for drawAndWait().
    renderer_ = r.get();
    eng::director().setRenderer(std::move(r));
    book_->launch();
}

void BookStage::show(eng::Ref<eng::Scene> (*factory)(), double seconds) {
    ctx_.makeCurrent();
    ctx_.bind();
    eng::director().replaceScene(factory());
    book_->host().advance(seconds);
}

void BookStage::drawAndWait() {
    ctx_.makeCurrent();
    ctx_.bind();
    renderer_->drawFrame(eng::director().runningScene());
    finish();
}

// Without this wait a timer could stop while the GPU still has commands queued.
void BookStage::finish() { glFinish(); }

std::string tourScript() { return STORYBOOK_BENCH_DIR "/book_tour.txt"; }

}  // namespace bench
