// The phone's microphone: every operation is one static method of the engine's Java class
// org.storybook.engine.BookMicrophone, which on Android records through AudioRecord (16-bit mono
// PCM at kRate) once the user has allowed RECORD_AUDIO (docs/android.md has the contract):
//   int start(int sampleRate)  0: recording; kRefused: the permission is not given;
//                              anything else: no microphone (none, busy, or it would not open)
//   int read(short[] buffer)   the samples that arrived since the last read, never waiting for
//                              more (at most buffer.length); below 0: the recording stopped
//   void stop()                lets the microphone go (called after a refused start too)
// The class and its methods are looked up on the first start. Every call runs in its own local
// reference frame and leaves no exception pending: a missing class or method, or one that
// throws, is no microphone at the start and a failed take later.
#pragma once

#include <jni.h>

#include "engine/capture.h"

namespace jni {

inline constexpr const char* kMicrophoneClass = "org/storybook/engine/BookMicrophone";

class JavaCapture final : public eng::Capture {
public:
    // The one rate every Android device records at.
    static constexpr int kRate = 44100;
    // start()'s answer when RECORD_AUDIO is refused.
    static constexpr int kRefused = 1;

    // `javaClass` is the JNI name of the class of static methods; tests hand in others.
    explicit JavaCapture(const char* javaClass = kMicrophoneClass) : javaClass_(javaClass) {}
    ~JavaCapture() override;
    JavaCapture(const JavaCapture&) = delete;
    JavaCapture& operator=(const JavaCapture&) = delete;

    bool start() override;
    void stop() override;
    void poll(double seconds) override;

private:
    enum Method : int { Start, Read, Stop, kMethodCount };
    bool lookUp(JNIEnv* env);
    void callStop(JNIEnv* env);

    const char* javaClass_;
    bool lookedUp_ = false;
    jclass class_ = nullptr;  // a global reference
    jmethodID methods_[kMethodCount] = {};
};

}  // namespace jni
