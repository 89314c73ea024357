/*
 * Records a take through a Java microphone class and gathers the samples in taken_. start()
 * resolves the class and its static methods once, then asks Java to record. While capturing_
 * holds, poll() has to be called again and again to drain what has arrived, and stop() polls one
 * last time before it lets the microphone go. Java's stop is also called when its start or read
 * fails, so a failed take does not keep the device.
 */
#include "audio/jni_capture.h"

#include <string>

#include "jni_env.h"
#include "jni_log.h"

namespace jni {

namespace {

constexpr struct {
    const char* name;
    const char* signature;
} kMethods[] = {
    {"start", "(I)I"},
    {"read", "([S)I"},
    {"stop", "()V"},
};

// Samples taken from the Java side in one read: about a tenth of a second.
constexpr jsize kChunk = 4096;
// Reads in one poll at most: a frame's worth many times over, and never an endless loop on a
// Java side that keeps answering full buffers.
constexpr int kMaxReadsPerPoll = 64;

}  // namespace

JavaCapture::~JavaCapture() {
    JavaVM* vm = javaVM();
    void* env = nullptr;
    // GetEnv succeeds only on a thread that is already attached to the VM; on another thread
    // neither Java's stop nor the release of the reference is attempted.
    if (class_ && vm && vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) {
        if (capturing_) callStop(static_cast<JNIEnv*>(env));
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(class_);
    }
}

bool JavaCapture::lookUp(JNIEnv* env) {
    if (lookedUp_) return class_ != nullptr;
    // Set before the search, so a missing class is looked for and logged once and later starts
    // fail at once.
    lookedUp_ = true;
    class_ = globalClass(env, javaClass_);
    if (!class_) {
        logLine("class %s not found: nothing can be recorded", javaClass_);
        return false;
    }
    for (int m = 0; m < kMethodCount; ++m) {
        methods_[m] = env->GetStaticMethodID(class_, kMethods[m].name, kMethods[m].signature);
        if (!methods_[m]) {
            clearPendingException(env, "GetStaticMethodID");
            logLine("no static method %s %s in %s: nothing can be recorded", kMethods[m].name, kMethods[m].signature,
                    javaClass_);
        }
    }
    // True says only that the class was found; start() checks the method IDs itself.
    return true;
}

void JavaCapture::callStop(JNIEnv* env) {
    // JNI does not allow a method call while an exception is pending.
    if (!methods_[Stop] || env->ExceptionCheck()) return;
    env->CallStaticVoidMethod(class_, methods_[Stop]);
    clearPendingException(env, "stop");
}

bool JavaCapture::start() {
    if (capturing_) stop();
    taken_ = {};
    JNIEnv* env = currentEnv();
    if (!env || env->ExceptionCheck()) return fail(eng::CaptureError::NoMicrophone, "no Java VM on this thread");
    if (!lookUp(env) || !methods_[Start] || !methods_[Read] || !methods_[Stop])
        return fail(eng::CaptureError::NoMicrophone, std::string("no microphone class ") + javaClass_);
    const jint answer = env->CallStaticIntMethod(class_, methods_[Start], jint(kRate));
    if (clearPendingException(env, "start")) {
        callStop(env);
        return fail(eng::CaptureError::NoMicrophone, "the microphone's start threw");
    }
    if (answer != 0) {
        callStop(env);
        if (answer == kRefused) return fail(eng::CaptureError::Refused, "RECORD_AUDIO is not allowed");
        return fail(eng::CaptureError::NoMicrophone, "the microphone did not start (" + std::to_string(answer) + ")");
    }
    taken_.rate = kRate;
    error_ = eng::CaptureError::None;
    detail_.clear();
    capturing_ = true;
    return true;
}

void JavaCapture::poll(double) {
    if (!capturing_) return;
    JNIEnv* env = currentEnv();
    if (!env || env->ExceptionCheck()) return;
    // The frame releases the buffer's local reference on each poll, so references do not pile up
    // over a long take.
    if (env->PushLocalFrame(2) != JNI_OK) {
        clearPendingException(env, "PushLocalFrame");
        return;
    }
    jshortArray buffer = env->NewShortArray(kChunk);
    if (!buffer) {
        clearPendingException(env, "NewShortArray");
        env->PopLocalFrame(nullptr);
        return;
    }
    const char* failure = nullptr;
    for (int reads = 0; reads < kMaxReadsPerPoll; ++reads) {
        const jint got = env->CallStaticIntMethod(class_, methods_[Read], buffer);
        if (clearPendingException(env, "read")) {
            failure = "the microphone's read threw";
            break;
        }
        if (got < 0) {
            failure = "the microphone stopped";
            break;
        }
        // The count comes from Java, so it is cut to the buffer's length before it sizes a copy.
        const jsize n = got > kChunk ? kChunk : got;
        if (n > 0) {
            const size_t at = taken_.samples.size();
            taken_.samples.resize(at + size_t(n));
            env->GetShortArrayRegion(buffer, 0, n, reinterpret_cast<jshort*>(taken_.samples.data() + at));
        }
        // A short read means nothing more is waiting: 10000 samples arrive as 4096, 4096 and 1808,
        // and the third read ends the loop.
        if (n < kChunk) break;
    }
    env->PopLocalFrame(nullptr);
    if (failure) {
        callStop(env);
        fail(eng::CaptureError::Failed, failure);
    }
}

void JavaCapture::stop() {
    if (!capturing_) return;
    // poll() does nothing once capturing_ is false, so the last samples are fetched before the
    // flag is cleared.
    poll(0);
    if (!capturing_) return;  // the last read failed, and let the microphone go
    capturing_ = false;
    if (JNIEnv* env = currentEnv()) callStop(env);
}

}  // namespace jni
