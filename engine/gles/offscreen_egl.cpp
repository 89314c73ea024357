/*
 * Runs GL ES 2 with no window: a surfaceless EGL context is made current without any surface, and
 * a framebuffer object stands in for the screen. Control starts at create(), which keeps each EGL
 * object in a member as soon as it exists, so that a failure at any later step can go through
 * fail() to destroy() and be undone there. After that, frames are drawn into the target, closed
 * with present() and read back with the rows turned over. Reading and binding act on whichever
 * context is current on the thread, so makeCurrent() has to come first when another one was used
 * in between.
 */
#include "gles/offscreen_egl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "gles/png_image.h"
#include "render_target.h"

namespace gles {

// The offscreen framebuffer, its colour texture in a pool of its own.
struct OffscreenContext::Screen {
    // Declared before the target, which is built with a reference to it: members are constructed
    // in this order and destroyed in reverse, so the pool outlives its user.
    TexturePool pool;
    RenderTarget target{pool};
};

namespace {

// Fences from EGL_KHR_fence_sync, when the driver has them (Mesa does).
struct Fences {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    Fences() {
        create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    }
    // All three or none: a fence that could be created but not waited for or destroyed would be of
    // no use to present().
    bool available() const { return create && wait && destroy; }
};

const Fences& fences() {
    // Looked up once, at the first call, and shared by every OffscreenContext of the process.
    static const Fences f;
    return f;
}

}  // namespace

OffscreenContext::OffscreenContext() = default;
// Defined here and not in the header because destroying target_ needs the complete Screen type.
OffscreenContext::~OffscreenContext() { destroy(); }

bool OffscreenContext::fail(const std::string& why) {
    // Stored before the clean-up, which leaves error_ alone, so the reason is still there once the
    // context is gone.
    error_ = why;
    destroy();
    return false;
}

// Whatever an earlier call built is torn down first, even when the new size is then refused.
bool OffscreenContext::create(int width, int height) {
    destroy();
    if (width <= 0 || height <= 0) return fail("the framebuffer needs a positive size");
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy =
        getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    if (dpy == EGL_NO_DISPLAY) return fail("no EGL surfaceless platform (Mesa's libegl-mesa0 is needed)");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return fail("eglInitialize failed");
    display_ = dpy;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES API in EGL");
    // No window, so no config: a context of its own drawing only into framebuffer objects.
    const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT) return fail("cannot create an OpenGL ES 2 context");
    // Kept before it is made current, so that a failure on the next line still destroys it.
    context_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) return fail("cannot make the context current");

    width_ = width;
    height_ = height;
    target_ = std::make_unique<Screen>();
    if (!target_->target.ensure(width, height)) return fail("the offscreen framebuffer is incomplete");
    target_->target.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool OffscreenContext::recreate() {
    // destroy() does not reset the size, so this also works after it; before any create() got as
    // far as setting one, the size is 0 × 0 and create() refuses it.
    const int w = width_, h = height_;
    return create(w, h);
}

void OffscreenContext::destroy() {
    auto dpy = static_cast<EGLDisplay>(display_);
    // The fence goes first, while display_ still names the display it belongs to.
    if (lastFrame_) {
        fences().destroy(dpy, static_cast<EGLSyncKHR>(lastFrame_));
        lastFrame_ = nullptr;
    }
    if (context_) {
        if (target_) target_->target.release();
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    }
    // Its names went with the context; nothing is left to delete.
    if (target_) {
        target_->target.forget();
        target_->pool.forget();
    }
    target_.reset();
    context_ = nullptr;
    // The display stays initialised: EGL hands the same one out again, and terminating it while
    // another context of the process uses it would pull that one down too.
    display_ = nullptr;
}

void OffscreenContext::makeCurrent() const {
    if (context_)
        eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(context_));
}

void OffscreenContext::present() {
    if (!context_) return;
    const Fences& f = fences();
    auto dpy = static_cast<EGLDisplay>(display_);
    // The fence is put in behind this frame's commands and before the flush, which therefore sends
    // both off together.
    EGLSyncKHR fence = f.available() ? f.create(dpy, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
    glFlush();
    // The wait is for the frame before, not this one: the first present() waits for nothing, the
    // third for the second frame. So at most one presented frame is unfinished on return. Without
    // fences this is skipped and only the flush remains.
    if (lastFrame_) {
        auto previous = static_cast<EGLSyncKHR>(lastFrame_);
        f.wait(dpy, previous, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        f.destroy(dpy, previous);
    }
    lastFrame_ = fence == EGL_NO_SYNC_KHR ? nullptr : fence;
}

void OffscreenContext::bind() const {
    if (target_) target_->target.bind();
}

std::vector<uint8_t> OffscreenContext::readPixels() const {
    // Zeroed, so without a context the caller gets transparent black of the last size.
    std::vector<uint8_t> px(size_t(width_) * size_t(height_) * 4);
    if (!context_) return px;
    GLint previous = 0;
    // The binding is put back after the read, so a read in the middle of a frame does not redirect
    // the drawing that follows.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->target.framebuffer() : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // GL's rows start at the bottom; pictures start at the top.
    const size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Rows are swapped in pairs from the outside in: with a height of 5, rows 0 and 4, then 1 and
    // 3, while row 2 stays where it is.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = px.data() + size_t(y) * row;
        uint8_t* b = px.data() + size_t(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return px;
}

std::array<uint8_t, 4> OffscreenContext::pixel(int x, int y) const {
    std::array<uint8_t, 4> out{};
    // Outside the frame, or without a context, the answer is {0, 0, 0, 0}.
    if (!context_ || x < 0 || y < 0 || x >= width_ || y >= height_) return out;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->target.framebuffer() : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Only the row is turned over: in a frame 100 high, y = 0 reads GL's row 99.
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return out;
}

bool OffscreenContext::writeScreenshot(const std::string& path, std::string* error) const {
    if (!context_) {
        if (error) *error = "no rendering context";
        return false;
    }
    auto px = readPixels();
    // The frame is opaque on screen whatever alpha the blending left behind.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return writePng(path, width_, height_, px.data(), error);
}

}  // namespace gles
