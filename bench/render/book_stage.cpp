#include "book_stage.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

BookStage::BookStage(int w, int h) {
    if (!ctx_.create(w, h)) {
        std::fprintf(stderr, "bench: no headless OpenGL ES 2: %s\n", ctx_.error().c_str());
        std::exit(2);
    }
    book::BookHost::Options o;
    o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
    o.viewSize = {float(w), float(h)};
    book_ = std::make_unique<book::BookHost>(o);
    auto r = std::make_unique<gles::GlRenderer>();
    renderer_ = r.get();
    eng::director().setRenderer(std::move(r));
    book_->launch();
}

BookStage::~BookStage() { book_.reset(); }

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
    (void)ctx_.pixel(0, 0);  // reading back waits for the frame to be done
}

std::pair<rt::BookScene, int> heaviestScene(BookStage& stage) {
    std::pair<rt::BookScene, int> best{{"", nullptr}, -1};
    for (const auto& s : rt::bookScenes()) {
        // The menu is measured on its own; of the others the one with the most picture memory.
        if (s.first == "SceneBye" || s.first == "SceneSplash" || s.first == "SceneMenu") continue;
        stage.show(s.second, 1.0);
        stage.drawAndWait();
        const int bytes = int(stage.renderer().textureBytes());
        if (bytes > best.second) best = {s, bytes};
    }
    return best;
}

}  // namespace bench
