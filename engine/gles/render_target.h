// An offscreen colour texture with a depth buffer that a whole scene can be drawn into.
#pragma once

#include <GLES2/gl2.h>

#include "texture_pool.h"

namespace gles {

class RenderTarget {
public:
    // The colour texture lives in `pool`, which outlives the target.
    explicit RenderTarget(TexturePool& pool) : pool_(pool) {}
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget() { release(); }
    // (Re)creates the target when the size changed; false when the driver refuses it.
    bool ensure(int width, int height);
    void bind() const;
    // The colour texture as it is now: a new handle after the target is made again or drawn into.
    TextureHandle texture() const { return texture_; }
    GLuint framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Something was drawn into the target: its texture's handle moves on.
    void repainted() { texture_ = pool_.repainted(texture_); }
    void release();
    // The context that owned the target is gone: drop the names without deleting them.
    void forget() {
        fbo_ = depth_ = 0;
        texture_ = {};
        width_ = height_ = 0;
    }

private:
    TexturePool& pool_;
    TextureHandle texture_;
    GLuint fbo_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace gles
