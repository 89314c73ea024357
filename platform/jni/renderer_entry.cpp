// The natives of the engine's Java renderer, org.storybook.engine.BookRenderer. The renderer
// calls them on its rendering thread; touch locations are view pixels, origin top left.
#include <jni.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/book_entry.h"
#include "engine/director.h"
#include "jni_env.h"
#include "jni_files.h"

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

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeSetPaths(JNIEnv* env, jclass /*cls*/,
                                                                             jstring assetRoot, jstring dataDir) {
    if (book::ended()) return;
    auto& director = eng::director();
    std::string path;
    // No folder: the APK's assets, through the Java side. A folder (an unpacked or side-loaded
    // pack, the tests' pack) is read as plain files.
    if (stringFrom(env, assetRoot, path) && !path.empty())
        director.files().setAssetRoot(path);
    else
        director.files().setSource(std::make_shared<jni::JavaFileSource>());
    if (stringFrom(env, dataDir, path)) director.store().open(path + "/settings.store");
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeInit(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                         jint width, jint height) {
#ifdef STORYBOOK_JNI_GLES
    // The surface's GL ES 2 context is current on this thread from the first frame on.
    if (!eng::director().hasView()) eng::director().setRenderer(std::make_unique<gles::GlRenderer>());
#endif
    book::firstFrameInit(int(width), int(height));
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeRender(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                           jdouble frameTimeSeconds) {
    // GLSurfaceView swaps after every onDrawFrame and keeps no back buffer, so a frame it asks
    // for is drawn whole; it asks only when nativeSecondsUntilFrame says so, or on input.
    eng::director().setNeedsRedraw();
    book::mainLoop(double(frameTimeSeconds));
}

JNIEXPORT jdouble JNICALL Java_org_storybook_engine_BookRenderer_nativeSecondsUntilFrame(JNIEnv* /*env*/,
                                                                                         jobject /*renderer*/) {
    // 0: request the next frame at once; more: request one that much later; below 0: nothing
    // is due, only input or a return to the foreground needs a frame.
    const double due = eng::director().secondsUntilDue();
    return std::isinf(due) ? -1.0 : due;
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchBegan(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                               jint id, jfloat x, jfloat y) {
    book::touchBegan(int(id), float(x), float(y));
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchMoved(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                               jint id, jfloat x, jfloat y) {
    book::touchMoved(int(id), float(x), float(y));
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchEnded(JNIEnv* /*env*/, jobject /*renderer*/,
                                                                               jint id, jfloat x, jfloat y) {
    book::touchEnded(int(id), float(x), float(y));
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeTouchCancelled(JNIEnv* /*env*/,
                                                                                   jobject /*renderer*/, jint id,
                                                                                   jfloat x, jfloat y) {
    book::touchCancelled(int(id), float(x), float(y));
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeBackKey(JNIEnv* /*env*/, jobject /*renderer*/) {
    book::backKey();
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeOnPause(JNIEnv* /*env*/, jobject /*renderer*/) {
    book::enterBackground();
}

JNIEXPORT void JNICALL Java_org_storybook_engine_BookRenderer_nativeOnResume(JNIEnv* /*env*/, jobject /*renderer*/) {
    book::enterForeground();
}

}  // extern "C"
