// The OpenGL ES 2 renderer. It needs a current GL ES 2 context (a window's or the headless EGL
// one) whenever the engine loads a texture or draws a frame.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/renderer.h"
#include "gles/png_image.h"

namespace gles {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    // Pixels of render targets drawn again (a whole target is the view's size).
    long targetPixels = 0;
    // Pixels of the screen drawn from what changed of a scene, its render target left as it was.
    long directPixels = 0;
};

class GlRenderer : public eng::Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    bool loadTexture(eng::Texture& texture, const eng::FileBytes& file) override;
    bool loadDecodedTexture(eng::Texture& texture, std::unique_ptr<eng::DecodedPicture> decoded) override;
    eng::PictureDecoder pictureDecoder() const override;
    void releaseTexture(eng::Texture& texture) override;
    void forgetLabel(const eng::Label& label) override;
    eng::Size measureText(const std::string& font, float size, const std::string& text) override;
    void setDepthTest(bool on) override;
    void contextRecreated() override;
    void drawFrame(eng::Scene* scene) override;

    const FrameStats& lastFrame() const;
    // Pictures uploaded in the current context and their size in GPU memory (RGBA, 4 bytes a pixel).
    int liveTextures() const;
    size_t textureBytes() const;
    // Rasterised labels and the render targets of transitions currently held.
    int cachedLabels() const;
    // What a transition leaves out: a scene drawn into a render target is drawn again only where
    // it changed, and what an opaque turning page hides is not filled. On unless turned off, when
    // every frame draws everything anew, so that frames drawn both ways can be compared.
    void setDrawSavings(bool on);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace gles
