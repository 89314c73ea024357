#include "book_stage.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <set>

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
    book_.reset();
    book::BookHost::Options o;
    o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
    o.viewSize = {float(ctx_.width()), float(ctx_.height())};
    book_ = std::make_unique<book::BookHost>(o);
    auto r = std::make_unique<StageRenderer>(ctx_);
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

void BookStage::finish() { glFinish(); }

ScenePictures scenePictures(BookStage& stage) {
    ScenePictures out;
    for (const auto& [name, factory] : rt::bookScenes()) {
        stage.show(factory, 3.0);
        out[name] = eng::director().textureCache().paths();
    }
    return out;
}

std::vector<std::string> destinationsOf(const std::string& scene) {
    auto page = [](int n) {
        char name[32];
        std::snprintf(name, sizeof name, "SceneRead%02d", n);
        return std::string(name);
    };
    if (scene == "SceneSplash") return {"SceneMenu"};
    if (scene == "SceneMenu") return {page(1), "SceneGame01", "SceneGame02", "SceneGame03", "SceneGame04"};
    if (scene.rfind("SceneRead", 0) == 0) {
        const int n = std::atoi(scene.c_str() + 9);
        return {n < 12 ? page(n + 1) : "SceneTamat", n > 1 ? page(n - 1) : "SceneMenu", "SceneMenu"};
    }
    if (scene.rfind("SceneGame", 0) == 0) return {"SceneResult", "SceneMenu"};
    if (scene == "SceneResult" || scene == "SceneTamat") return {"SceneMenu"};
    return {};
}

std::vector<std::string> picturesAhead(const std::string& scene, const ScenePictures& pictures) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& d : destinationsOf(scene)) {
        auto it = pictures.find(d);
        if (it == pictures.end()) continue;
        for (const std::string& p : it->second)
            if (seen.insert(p).second) out.push_back(p);
    }
    return out;
}

eng::Ref<eng::Scene> (*factoryOf(const std::string& scene))() {
    for (const auto& [name, factory] : rt::bookScenes())
        if (name == scene) return factory;
    return nullptr;
}

std::string tourScript() { return STORYBOOK_BENCH_DIR "/book_tour.txt"; }

}  // namespace bench
