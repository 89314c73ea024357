// Test natives that stand in for a phone's drawing surface: a GL ES 2 context (EGL on Mesa's
// surfaceless platform) current on the calling thread, drawing into a framebuffer of the view's
// size, and a look at its pixels.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

int g_width = 0, g_height = 0;

// The pixels of a view rectangle (origin top left), straight RGBA, for which `keep` holds.
int count(int x, int y, int w, int h, const std::function<bool(const GLubyte*)>& keep) {
    x = std::clamp(x, 0, g_width);
    y = std::clamp(y, 0, g_height);
    w = std::clamp(w, 0, g_width - x);
    h = std::clamp(h, 0, g_height - y);
    if (w == 0 || h == 0) return 0;
    std::vector<GLubyte> px(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, g_height - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += keep(&px[i]) ? 1 : 0;
    return n;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_storybook_jvmtest_GlProbe_makeCurrent(JNIEnv* env, jclass /*cls*/, jint width,
                                                                     jint height) {
    auto fail = [env](const char* why) { return env->NewStringUTF(why); };
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy =
        getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    if (dpy == EGL_NO_DISPLAY) return fail("no EGL surfaceless platform");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return fail("eglInitialize failed");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES API");
    const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT) return fail("cannot create a GL ES 2 context");
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) return fail("cannot make the context current");
    // The "surface": a colour and a depth buffer, left bound for the renderer to draw into.
    GLuint colour = 0, depth = 0, fbo = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("incomplete framebuffer");
    glViewport(0, 0, width, height);
    g_width = width;
    g_height = height;
    return nullptr;
}

JNIEXPORT jint JNICALL Java_storybook_jvmtest_GlProbe_countReddish(JNIEnv* /*env*/, jclass /*cls*/, jint x, jint y,
                                                                   jint w, jint h, jint minRed, jint maxOther) {
    return count(x, y, w, h, [=](const GLubyte* p) { return p[0] > minRed && p[1] < maxOther && p[2] < maxOther; });
}

JNIEXPORT jint JNICALL Java_storybook_jvmtest_GlProbe_countDark(JNIEnv* /*env*/, jclass /*cls*/, jint x, jint y, jint w,
                                                                jint h, jint maxLevel) {
    return count(x, y, w, h, [=](const GLubyte* p) { return p[0] < maxLevel && p[1] < maxLevel && p[2] < maxLevel; });
}

JNIEXPORT jint JNICALL Java_storybook_jvmtest_GlProbe_pixel(JNIEnv* /*env*/, jclass /*cls*/, jint x, jint y) {
    if (x < 0 || y < 0 || x >= g_width || y >= g_height) return -1;
    GLubyte p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, g_height - y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return jint((p[0] << 16) | (p[1] << 8) | p[2]);
}

}  // extern "C"
