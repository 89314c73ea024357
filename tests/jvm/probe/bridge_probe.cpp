// Test natives that call the bridge functions of libstorybook.so from inside the VM, the way the
// scenes do: through the library's exported symbols, on the thread that called into native code.
#include <jni.h>

#include <cstdio>
#include <string>
#include <thread>

#include "app/bridge.h"
#include "jni_env.h"

extern "C" {

// Calls all 27 bridge functions once, in the order of the wrapper class's list, and returns the
// answers as "name=value" lines.
JNIEXPORT jstring JNICALL Java_storybook_jvmtest_BridgeProbe_callEveryBridgeFunction(JNIEnv* env, jclass /*cls*/) {
    showBanner();
    hideBanner();
    showRectangleAds();
    hideRectangleAds();
    loadAds();
    showVideo(7, -3, "vid\xc3\xa9o \xe2\x9c\x93");  // "vidéo ✓"
    changeBannerToTop();
    changeBannerToBottom();
    showInterstitial();
    showCrossPromotion();
    showCloseAds();
    logEvent("SceneMenu");
    shareFB();
    showRate();
    showFacebook();
    showTwitter();
    showUrl("https://mirvalo.com/\xc3\xa4?a=1&b=2");  // "https://mirvalo.com/ä?a=1&b=2"
    showMore();
    showMail();
    restartApp();
    setVolume(0.625f);
    float volume = getVolume();
    bool banner = isBannerLoaded();
    bool rectangle = isRectangleLoaded();
    bool tablet = isTablet();
    copyScreenShot();
    std::string package = getPackageName();

    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "getVolume=%.6f\nisBannerLoaded=%d\nisRectangleLoaded=%d\nisTablet=%d\n",
                  double(volume), int(banner), int(rectangle), int(tablet));
    std::string answers = std::string(numbers) + "getPackageName=" + package + "\n";
    return env->NewStringUTF(answers.c_str());
}

// A long run of calls within one native call, as a long knob drag makes: every call makes a new
// string and looks the class up again.
JNIEXPORT void JNICALL Java_storybook_jvmtest_BridgeProbe_callMany(JNIEnv* /*env*/, jclass /*cls*/, jint count) {
    for (jint i = 0; i < count; ++i) {
        logEvent("drag");
        setVolume(float(i % 101) / 100.0f);
        (void)getPackageName();
    }
}

namespace {
std::string g_pendingAnswers;
}

// An exception is pending when the bridge is entered (a native caller has not dealt with it):
// the bridge calls nothing, answers its defaults and leaves the exception to reach the caller.
JNIEXPORT void JNICALL Java_storybook_jvmtest_BridgeProbe_callWithExceptionPending(JNIEnv* env, jclass /*cls*/) {
    jclass type = env->FindClass("java/lang/IllegalArgumentException");
    if (!type || env->ThrowNew(type, "pending on purpose") != 0) return;
    logEvent("while an exception is pending");
    setVolume(0.5f);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "getVolume=%.6f\nisTablet=%d\n", double(getVolume()), int(isTablet()));
    g_pendingAnswers = std::string(numbers) + "getPackageName=" + getPackageName() + "\n";
}

JNIEXPORT jstring JNICALL Java_storybook_jvmtest_BridgeProbe_answersWithExceptionPending(JNIEnv* env, jclass /*cls*/) {
    return env->NewStringUTF(g_pendingAnswers.c_str());
}

// A thread the VM has never seen calls the bridge: the library attaches it for the call and
// detaches it when the thread ends (a thread left attached would keep the VM from exiting).
JNIEXPORT void JNICALL Java_storybook_jvmtest_BridgeProbe_callFromNewThread(JNIEnv* /*env*/, jclass /*cls*/) {
    std::thread([] { logEvent("from a new thread"); }).join();
}

// The library's Java string of the bytes, as a name the screen reader is given would cross.
JNIEXPORT jstring JNICALL Java_storybook_jvmtest_BridgeProbe_javaString(JNIEnv* env, jclass /*cls*/, jbyteArray bytes) {
    std::string text(size_t(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, jsize(text.size()), reinterpret_cast<jbyte*>(text.data()));
    return jni::javaString(env, text);
}

}  // extern "C"
