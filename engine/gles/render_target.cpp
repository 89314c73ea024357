/*
 * Builds a framebuffer from a pool texture and a 16-bit depth renderbuffer, and rebuilds it when
 * another size is asked for. Ensure has to succeed before bind, which also sets the viewport to
 * the target's size.
 */
#include "render_target.h"

#include <cstdio>

#include "engine/log.h"

namespace gles {

bool RenderTarget::ensure(int w, int h) {
    if (fbo_ && w == width_ && h == height_) return true;
    release();
    // Read after release, because deleting a bound framebuffer resets the binding to 0; the name
    // restored below is thus not the one just deleted.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    texture_ = pool_.make(w, h, nullptr);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pool_.name(texture_), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!ok) {
        eng::logFormat(eng::LogLevel::Error, "renderer: cannot create a %d x %d render target", w, h);
        release();
        return false;
    }
    // Stored only on success, so a failed target stays at 0 x 0 without a framebuffer and the next
    // call tries again.
    width_ = w;
    height_ = h;
    return true;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    pool_.release(texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    forget();
}

}  // namespace gles
