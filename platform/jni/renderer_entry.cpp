// The natives of the engine's Java renderer, org.storybook.engine.BookRenderer; touch locations
// are view pixels, origin top left. nativeInit makes its thread the rendering thread, and
// nativeRender draws only there; every other native may come from any thread and runs on the
// rendering thread (book_thread.h).
#include <jni.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>

#include "book_thread.h"
#include "common/book_entry.h"
#include "common/own_voice_setup.h"
#include "engine/director.h"
#include "jni_env.h"
#include "jni_files.h"
#include "reader_tree.h"

#ifdef STORYBOOK_JNI_GLES
#include "gles/gl_renderer.h"
#endif

namespace {

// The characters of a Java string; false for a null string or when the VM is out of memory.
bool stringFrom(JNIEnv* env, jstring s, std::string& out) {
    if (!s) return false;
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        jni::clearPendingException(env, "GetStringUTFChars");
        return false;
    }
    out.assign(chars, size_t(env->GetStringUTFLength(s)));
    env->ReleaseStringUTFChars(s, chars);
    return true;
}

// The latest answer of nativeSecondsUntilFrame on the rendering thread, for a thread that asks
// elsewhere.
std::atomic<double> g_secondsUntilFrame{0.0};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeSetPaths(JNIEnv* env, jclass /*cls*/,
                                                                             jstring assetRoot, jstring dataDir) {
    // The strings are read here, on the calling thread: they are its local references.
    std::string root, data;
    const bool hasRoot = stringFrom(env, assetRoot, root) && !root.empty();
    const bool hasData = stringFrom(env, dataDir, data);
    jni::bookThread().runOrQueue([hasRoot, hasData, root = std::move(root), data = std::move(data)] {
        if (book::ended()) return;
        auto& director = eng::director();
        // No folder: the APK's assets, through the Java side. A folder (an unpacked or side-loaded
        // pack, the tests' pack) is read as plain files.
        if (hasRoot)
            director.files().setAssetRoot(root);
        else
            director.files().setSource(std::make_shared<jni::JavaFileSource>());
        if (hasData) {
            // The app's own files folder: the settings, and beside them a grown-up's recordings,
            // which stay on the device.
            const std::string settings = data + "/settings.store";
            director.store().open(settings);
            book::setUpOwnVoice(settings, "");
        }
    });
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeSetDensity(JNIEnv* /*env*/, jclass /*cls*/,
                                                                               jfloat pixelsPerDp) {
    // DisplayMetrics.density: the director refuses what is not a positive number.
    jni::bookThread().runOrQueue([pixelsPerDp] {
        if (!book::ended()) eng::director().setViewDensity(float(pixelsPerDp));
    });
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeInit(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                         jint width, jint height) {
    // The surface's GL ES 2 context is current on this thread: from now on the book runs here.
    jni::bookThread().adopt([width, height] {
#ifdef STORYBOOK_JNI_GLES
        if (!eng::director().hasView()) eng::director().setRenderer(std::make_unique<gles::GlRenderer>());
#endif
        book::firstFrameInit(int(width), int(height));
    });
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeRender(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                           jdouble frameTimeSeconds) {
    // Only where the surface's context is current.
    jni::bookThread().runHere("nativeRender", [frameTimeSeconds] {
        // GLSurfaceView swaps after every onDrawFrame and keeps no back buffer, so a frame it asks
        // for is drawn whole; it asks only when nativeSecondsUntilFrame says so, or on input.
        eng::director().setNeedsRedraw();
        book::mainLoop(double(frameTimeSeconds));
        // What a screen reader is told, as this frame shows it.
        jni::readerTree().refresh();
    });
}

JNIEXPORT jdouble JNICALL Java_org_storybook_engine_BookRenderer_nativeSecondsUntilFrame(JNIEnv* /*env*/,
                                                                                         jobject /*renderer*/) {
    // 0: request the next frame at once; more: request one that much later; below 0: nothing
    // is due, only input or a return to the foreground needs a frame. Elsewhere than on the
    // rendering thread: the rendering thread's latest answer.
    jni::bookThread().runHere(nullptr, [] {
        const double due = eng::director().secondsUntilDue();
        g_secondsUntilFrame = std::isinf(due) ? -1.0 : due;
    });
    // Calls waiting for the rendering thread want a frame to take them.
    return jni::bookThread().hasWaiting() ? 0.0 : g_secondsUntilFrame.load();
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchBegan(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                               jint id, jfloat x, jfloat y) {
    jni::bookThread().runOrQueue([id, x, y] { book::touchBegan(int(id), float(x), float(y)); });
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchMoved(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                               jint id, jfloat x, jfloat y) {
    jni::bookThread().runOrQueue([id, x, y] { book::touchMoved(int(id), float(x), float(y)); });
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchEnded(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                               jint id, jfloat x, jfloat y) {
    jni::bookThread().runOrQueue([id, x, y] { book::touchEnded(int(id), float(x), float(y)); });
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchCancelled(JNIEnv* /*env*/,
                                                                                   jobject /*renderer*/, jint id,
                                                                                   jfloat x, jfloat y) {
    jni::bookThread().runOrQueue([id, x, y] { book::touchCancelled(int(id), float(x), float(y)); });
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeBackKey(JNIEnv* /*env*/, jobject /*renderer*/) {
    jni::bookThread().runOrQueue(&book::backKey);
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeOnPause(JNIEnv* /*env*/, jobject /*renderer*/) {
    jni::bookThread().runOrQueue(&book::enterBackground);
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeOnResume(JNIEnv* /*env*/, jobject /*renderer*/) {
    jni::bookThread().runOrQueue(&book::enterForeground);
}

}  // extern "C"
