// The library's load hook and the activity's two notifications. The notifications may come from
// any thread: they run on the rendering thread (book_thread.h).
#include <jni.h>

#include <memory>

#include "app/java_side.h"
#include "audio/jni_audio.h"
#include "audio/jni_capture.h"
#include "book_thread.h"
#include "common/book_entry.h"
#include "engine/director.h"
#include "jni_env.h"
#include "jni_files.h"
#include "jni_java_side.h"
#include "jni_trace.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    jni::setJavaVM(vm);
    // Lives as long as the library: the bridge reaches the wrapper class through it from now on.
    static jni::JniJavaSide javaSide;
    app::setJavaSide(&javaSide);
    // The book sounds through the engine's Java audio class, and reads the APK's assets through
    // its Java asset class (unless nativeSetPaths names a folder).
    eng::audio().setBackend(std::make_unique<jni::JavaAudioBackend>());
    eng::director().files().setSource(std::make_shared<jni::JavaFileSource>());
    // A grown-up records their own voice through the engine's Java microphone class.
    eng::director().setCapture(std::make_unique<jni::JavaCapture>());
    // The tests' trace file, when they name one.
    jni::installTraceFromEnvironment();
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_mirvalo_tiwusambarungaen_TiwuSambarungaEN_closeApp(JNIEnv* /*env*/,
                                                                                   jobject /*activity*/) {
    jni::bookThread().runOrQueue(&book::closeApp);
}

JNIEXPORT void JNICALL Java_com_mirvalo_tiwusambarungaen_TiwuSambarungaEN_updateVolume(JNIEnv* /*env*/,
                                                                                       jobject /*activity*/,
                                                                                       jfloat volume) {
    jni::bookThread().runOrQueue([volume] { book::updateVolume(float(volume)); });
}

}  // extern "C"
