// Drawing for the headless runner: the GL ES 2 renderer on Mesa's surfaceless EGL context.
// A "context-lost" in a script throws the real context away and builds a new one.
#include <memory>

#include "gles/gl_renderer.h"
#include "gles/offscreen_egl.h"
#include "headless/render_backend.h"

namespace headless {

namespace {

// The context lives as long as whichever of the renderer and the backend goes last, so GL
// objects are always released while it still exists.
class EglRenderer : public gles::GlRenderer {
public:
    explicit EglRenderer(std::shared_ptr<gles::OffscreenContext> ctx) : ctx_(std::move(ctx)) {}
    void contextRecreated() override {
        ctx_->recreate();
        GlRenderer::contextRecreated();
    }
    void drawFrame(eng::Scene* scene) override {
        ctx_->bind();
        GlRenderer::drawFrame(scene);
        ctx_->present();
    }

private:
    std::shared_ptr<gles::OffscreenContext> ctx_;
};

class EglBackend : public RenderBackend {
public:
    std::unique_ptr<eng::Renderer> createRenderer(eng::Size px, std::string& error) override {
        ctx_ = std::make_shared<gles::OffscreenContext>();
        if (!ctx_->create(int(px.width), int(px.height))) {
            error = ctx_->error();
            ctx_ = nullptr;
            return nullptr;
        }
        return std::make_unique<EglRenderer>(ctx_);
    }
    bool screenshot(const std::string& file, std::string& error) override {
        if (!ctx_) {
            error = "nothing has been drawn";
            return false;
        }
        return ctx_->writeScreenshot(file, &error);
    }

private:
    std::shared_ptr<gles::OffscreenContext> ctx_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeRenderBackend() { return std::make_unique<EglBackend>(); }

}  // namespace headless
