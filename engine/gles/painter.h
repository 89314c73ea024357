// What the renderer keeps per GL context and the drawing of the scene graph into batches;
// transitions_gl.cpp draws the transitions with it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"
#include "gl_program.h"
#include "gles/gl_renderer.h"
#include "quad_batch.h"
#include "render_target.h"
#include "text_raster.h"

namespace gles {

// Premultiplied vertex colour of a node's colour and opacity.
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Tint of(eng::Color3 c, int opacity);
};

// What was drawn for one label; `owner` is nullptr while the entry is free.
struct LabelTexture {
    const eng::Label* owner = nullptr;
    unsigned revision = 0;
    float scale = 1;
    TextureHandle texture;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
};

// A scene as a frame found it, against what a render target holds of it.
struct SceneNow {
    eng::Node* scene = nullptr;
    eng::SceneLook look;
    bool walked = false;   // false: unchanged since the target was drawn, not walked
    bool covered = false;  // an opaque picture covers all of it
    std::vector<DrawnTriangle> triangles;
    // Where the target's pixels differ from it: the whole view when the target does not show it.
    PixelBox changed;
};

// A scene that a transition draws on its own into a render target (the turning page, the scene
// that leaves in tiles, the page beneath a turn), and what this frame made of it.
struct SceneTarget {
    explicit SceneTarget(TexturePool& pool) : target(pool) {}
    RenderTarget target;
    // What the target's pixels were drawn from. They show that look of that scene while the target's
    // texture is the one they went into (not made again, no context lost since) and the design size
    // and the depth test are still the ones they were drawn at.
    struct Pixels {
        eng::SceneLook look;
        TextureHandle texture;
        eng::Size design;
        bool depthTest = false;
        bool opaque = false;  // every pixel has full alpha
    } pixels;
    // The triangles the pixels were drawn from, kept for the next drawing of the same scene.
    std::vector<DrawnTriangle> picture;
    SceneNow now;
    // The target holds this frame's scene, as prepareTransition left it.
    bool ready = false;
    // What changed of the scene and is drawn straight onto the screen this frame, the target left
    // as it was: where the screen shows the target texel for texel, it shows what the target would.
    PixelBox straight;
};

struct GlRenderer::Impl {
    bool ensureGl();
    bool upload(eng::Texture& t, const eng::FileBytes& file);
    bool upload(eng::Texture& t, const Image& decoded);
    TextureHandle newTexture(const Image& img) { return textures.make(img.width, img.height, img.rgba.data()); }
    void release(eng::Texture& t);
    // The handle to draw a texture with, uploading again what a lost context took along.
    TextureHandle textureOf(eng::Texture* t);
    void forgetContext();

    // --- drawing ---
    void beginFrame();
    void endFrame();
    // Binds the framebuffer the frame ends up in (the window's or the offscreen one).
    void bindScreen();
    void clear(float r, float g, float b, float a);
    void applyDepthTest();
    void drawTree(eng::Node* node, const eng::Affine& parentWorld);
    void drawNode(eng::Node* node, const eng::Affine& world);
    void drawSprite(eng::Sprite* s, const eng::Affine& m, eng::Color3 color, int opacity);
    // The box that stands in for a picture that could not be loaded.
    void drawMissing(const eng::Affine& m, eng::Size size, int opacity);
    void drawBar(eng::ProgressBar* bar, const eng::Affine& m);
    void drawLabel(eng::Label* label, const eng::Affine& m);
    void drawParticles(eng::ParticleFlower* p, const eng::Affine& m);
    // A textured rectangle of node space, showing the picture's uv rectangle (v down); one that
    // lies wholly outside the design area is left out.
    // `texels`: how many of the picture's pixels the rectangle shows across and up, when they
    // start on whole pixels; with it a quad laid pixel for pixel onto the view samples nearest.
    void quad(TextureHandle tex, const eng::Affine& m, eng::Rect local, float u0, float v0, float u1, float v1,
              Tint tint, Blend blend = Blend::Premultiplied, eng::Size texels = {});
    // How a picture's quad is blended at this tint.
    static Blend blendFor(const eng::Texture& t, Tint tint) {
        return tint.a == 255 && t.opaque() ? Blend::Opaque : Blend::Premultiplied;
    }
    // Full-screen rectangle in design points, e.g. the black of a fade.
    void fill(Tint tint);
    // Walks a scene for a render target, collecting its triangles and where they differ from
    // what the target holds; an unchanged scene is not walked. False when the target cannot be
    // made. The screen is bound again afterwards.
    bool look(SceneTarget& slot, eng::Node* scene);
    // Draws what changed into the target (nothing when the scene was not walked), which then
    // holds the scene as it is now; the screen is bound again afterwards.
    void drawInto(SceneTarget& slot);
    // Draws the scene's triangles that touch the box, inside it, onto what is bound.
    void drawChanged(const SceneNow& now, PixelBox box, bool clearFirst);
    // The same straight onto the screen, over what its target shows there (counted apart).
    void drawStraight(const SceneNow& now, PixelBox box);
    // Whether the target's pixels show the scene that entered as `entry`, at whichever look of it.
    bool showsScene(const SceneTarget& slot, uint64_t entry) const;
    bool showsScene(const SceneTarget& slot, eng::Node* scene) const {
        return scene && showsScene(slot, scene->look().entry);
    }
    // Both: a scene drawn on its own into a render target, again only where it changed.
    bool renderInto(SceneTarget& slot, eng::Node* scene);
    // While a scene is drawn into a target: notes an opaque quad that covers the whole of it,
    // after which no blend of ours lowers a pixel's alpha.
    void noteCover(const eng::Vec2 (&corners)[4], Blend blend);
    // Draws what the transition shows from render targets into them, before the screen's
    // frame, so that the screen is drawn in one go after them. True when the transition will
    // then cover every pixel of the screen with opaque ones: the screen needs no clearing.
    bool prepareTransition(eng::TransitionScene& t);
    bool preparePageTurn(eng::TransitionScene& t, bool backwards);
    void drawTransition(eng::TransitionScene& t);
    void drawPageTurn(eng::TransitionScene& t, bool backwards);
    void drawTiles(eng::TransitionScene& t);
    void collectLabels();
    LabelTexture& labelEntry(const eng::Label* label);
    void dropLabel(uint32_t index);

    eng::Size design() const { return eng::director().designSize(); }

    GlProgram program;
    // Declared before whatever holds its handles: it goes last.
    TexturePool textures;
    QuadBatch batch{textures};
    TextureHandle white;
    bool glReady = false, glFailed = false, depthTest = false;
    GLint screenFbo = 0;
    int viewW = 0, viewH = 0;
    PngDecoder decoder = PngDecoder::Stb;
    std::unordered_map<eng::Texture*, size_t> live;
    std::unordered_set<eng::Texture*> unloadable;
    size_t liveBytes = 0;
    TextRaster text;
    std::vector<LabelTexture> labels;
    std::vector<uint32_t> freeLabels;
    // The scene that moves or curls in a transition, and the page beneath a turn.
    SceneTarget moving{textures}, beneath{textures};
    // The page turn's bent part, made anew each frame in memory kept from frame to frame.
    std::vector<Vertex> pageVertices;
    std::vector<uint16_t> pageIndices;
    bool watchingCover = false, covered = false;
    bool drawSavings = true;
    uint64_t frame = 0;
    long targetPixels = 0, directPixels = 0;  // this frame's
    FrameStats last;
};

}  // namespace gles
