// The book on the headless GL context, drawn as storybook-headless --render draws it, for the
// rendering benchmarks: one scene at a time, or the tour of book_tour.txt frame by frame.
#pragma once

#include <map>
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

// Every scene's own pictures, by scene name: what the texture cache holds once the scene has
// been shown for a while on its own.
using ScenePictures = std::map<std::string, std::vector<std::string>>;
ScenePictures scenePictures(BookStage& stage);

// Where each scene can lead, most likely first, as the book's scene graph has it: the
// benchmarks' stand-in for the page kit asking the texture cache to decode ahead.
std::vector<std::string> destinationsOf(const std::string& scene);
// The pictures of a scene's destinations, in that order, each once.
std::vector<std::string> picturesAhead(const std::string& scene, const ScenePictures& pictures);

// The factory of a scene of this build by name; nullptr when it does not exist.
eng::Ref<eng::Scene> (*factoryOf(const std::string& scene))();

// The tour script next to this program's sources.
std::string tourScript();

}  // namespace bench
