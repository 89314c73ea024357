// An offscreen colour texture with a depth buffer that a whole scene can be drawn into.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "target_picture.h"

namespace gles {

class RenderTarget {
public:
    ~RenderTarget() { release(); }
    // (Re)creates the target when the size changed; false when the driver refuses it.
    bool ensure(int width, int height);
    void bind() const;
    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void release();
    // The context that owned the target is gone: drop the names without deleting them.
    void forget() {
        fbo_ = texture_ = depth_ = 0;
        width_ = height_ = 0;
        shows_ = nullptr;
        opaque_ = false;
    }
    // Which scene, at which of its change counts, the target's pixels show (nullptr: none).
    bool shows(const void* scene, uint64_t changes) const {
        return shows_ && shows_ == scene && showsChanges_ == changes;
    }
    // `opaque`: every pixel of the target is known to have full alpha.
    void setShows(const void* scene, uint64_t changes, bool opaque = false) {
        shows_ = scene;
        showsChanges_ = changes;
        opaque_ = scene && opaque;
    }
    bool opaque() const { return opaque_; }
    // Whether the pixels show this scene, at whichever of its change counts.
    bool showsScene(const void* scene) const { return shows_ && shows_ == scene; }
    // The triangles the pixels were drawn from, kept for the next drawing of the same scene.
    std::vector<DrawnTriangle>& picture() { return picture_; }

private:
    const void* shows_ = nullptr;
    uint64_t showsChanges_ = 0;
    bool opaque_ = false;
    std::vector<DrawnTriangle> picture_;
    GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace gles
