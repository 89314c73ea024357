#include "audio/jni_audio.h"

#include <algorithm>
#include <cmath>

#include "jni_env.h"
#include "jni_log.h"

namespace jni {

const JavaAudioBackend::MethodName JavaAudioBackend::kMethods[kMethodCount] = {
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"stopMusic", "(Z)V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"isMusicPlaying", "()Z"},
    {"setMusicVolume", "(F)V"},
    {"preloadEffect", "(Ljava/lang/String;)V"},
    {"unloadEffect", "(Ljava/lang/String;)V"},
    {"playEffect", "(Ljava/lang/String;Z)I"},
    {"stopEffect", "(I)V"},
    {"pauseAllEffects", "()V"},
    {"resumeAllEffects", "()V"},
    {"stopAllEffects", "()V"},
    {"setEffectsVolume", "(F)V"},
    {"playEffectStretch", "(Ljava/lang/String;DD)I"},
    {"effectPosition", "(I)D"},
};

namespace {

// A call holds at most the file name's string; the VM grows the frame if it must.
constexpr jint kFrameCapacity = 4;

float unitVolume(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

JavaAudioBackend::~JavaAudioBackend() {
    // Only on a thread the VM knows already: attaching one to let go of a class is not worth it,
    // and a library that lives as long as the process never gets here.
    JavaVM* vm = javaVM();
    void* env = nullptr;
    if (class_ && vm && vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) static_cast<JNIEnv*>(env)->DeleteGlobalRef(class_);
}

bool JavaAudioBackend::lookUp(JNIEnv* env) const {
    if (lookedUp_) return class_ != nullptr;
    lookedUp_ = true;
    class_ = globalClass(env, javaClass_);
    if (!class_) {
        logLine("class %s not found: the book stays silent", javaClass_);
        return false;
    }
    for (int m = 0; m < kMethodCount; ++m) {
        methods_[m] = env->GetStaticMethodID(class_, kMethods[m].name, kMethods[m].signature);
        if (!methods_[m]) {
            clearPendingException(env, "GetStaticMethodID");
            logLine("no static method %s %s in %s; it is never called", kMethods[m].name, kMethods[m].signature,
                    javaClass_);
        }
    }
    return true;
}

template <class Invoke>
bool JavaAudioBackend::call(Method m, Invoke&& invoke) const {
    JNIEnv* env = currentEnv();
    // An exception pending on entry is the caller's to handle; no JNI call may run past it.
    if (!env || env->ExceptionCheck() || !lookUp(env) || !methods_[m]) return false;
    if (env->PushLocalFrame(kFrameCapacity) != JNI_OK) {
        clearPendingException(env, "PushLocalFrame");
        return false;
    }
    bool ok = invoke(env, class_, methods_[m]);
    // Also clears what a failed NewStringUTF left pending.
    if (clearPendingException(env, kMethods[m].name)) ok = false;
    env->PopLocalFrame(nullptr);
    return ok;
}

void JavaAudioBackend::callWithPath(Method m, const std::string& path) const {
    call(m, [&path](JNIEnv* env, jclass cls, jmethodID id) {
        jstring s = env->NewStringUTF(path.c_str());
        if (!s) return false;
        env->CallStaticVoidMethod(cls, id, s);
        return true;
    });
}

void JavaAudioBackend::callPlain(Method m) const {
    call(m, [](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id);
        return true;
    });
}

// ---------------------------------------------------------------- music

void JavaAudioBackend::playMusic(const std::string& path, bool loop) {
    if (ended_) return;
    call(PlayMusic, [&](JNIEnv* env, jclass cls, jmethodID id) {
        jstring s = env->NewStringUTF(path.c_str());
        if (!s) return false;
        env->CallStaticVoidMethod(cls, id, s, jboolean(loop ? JNI_TRUE : JNI_FALSE));
        return true;
    });
}

void JavaAudioBackend::stopMusic(bool release) {
    if (ended_) return;
    call(StopMusic, [release](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, jboolean(release ? JNI_TRUE : JNI_FALSE));
        return true;
    });
}

void JavaAudioBackend::pauseMusic() {
    if (!ended_) callPlain(PauseMusic);
}

void JavaAudioBackend::resumeMusic() {
    if (!ended_) callPlain(ResumeMusic);
}

bool JavaAudioBackend::isMusicPlaying() const {
    if (ended_) return false;
    bool playing = false;
    const bool ok = call(IsMusicPlaying, [&playing](JNIEnv* env, jclass cls, jmethodID id) {
        playing = env->CallStaticBooleanMethod(cls, id) == JNI_TRUE;
        return true;
    });
    return ok && playing;
}

void JavaAudioBackend::setMusicVolume(float volume) {
    if (ended_) return;
    const jfloat v = unitVolume(volume);
    call(SetMusicVolume, [v](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, v);
        return true;
    });
}

// ---------------------------------------------------------------- effects

void JavaAudioBackend::playEffect(const std::string& path, eng::EffectHandle handle, bool loop) {
    if (ended_) return;
    loaded_.insert(path);
    jint javaId = 0;
    const bool ok = call(PlayEffect, [&](JNIEnv* env, jclass cls, jmethodID id) {
        jstring s = env->NewStringUTF(path.c_str());
        if (!s) return false;
        javaId = env->CallStaticIntMethod(cls, id, s, jboolean(loop ? JNI_TRUE : JNI_FALSE));
        return true;
    });
    if (ok) keep(handle, javaId);
}

void JavaAudioBackend::playEffectStretch(const std::string& path, eng::EffectHandle handle, double from, double to) {
    if (ended_) return;
    loaded_.insert(path);
    jint javaId = 0;
    const bool ok = call(PlayEffectStretch, [&](JNIEnv* env, jclass cls, jmethodID id) {
        jstring s = env->NewStringUTF(path.c_str());
        if (!s) return false;
        javaId = env->CallStaticIntMethod(cls, id, s, jdouble(from), jdouble(to));
        return true;
    });
    if (ok) keep(handle, javaId);
}

std::optional<double> JavaAudioBackend::effectPosition(eng::EffectHandle handle) const {
    if (ended_) return std::nullopt;
    const jint javaId = javaIdOf(handle);
    if (javaId <= 0) return std::nullopt;
    double heard = -1;
    const bool ok = call(EffectPosition, [&](JNIEnv* env, jclass cls, jmethodID id) {
        heard = env->CallStaticDoubleMethod(cls, id, javaId);
        return true;
    });
    // Negative (or not a number): the sound is not playing.
    if (!ok || !(heard >= 0)) return std::nullopt;
    return heard;
}

void JavaAudioBackend::keep(eng::EffectHandle handle, jint javaId) {
    // 0 (or less): nothing plays, so there is nothing to stop later.
    if (javaId <= 0) return;
    // The Java side gives an id out again once the sound it named has ended. A handle that still
    // holds it is stale: its sound is over, and stopping it must not stop this one.
    std::erase_if(javaIds_, [javaId](const auto& entry) { return entry.second == javaId; });
    javaIds_[handle] = javaId;
    // Sounds that end by themselves are never reported; the oldest handles are forgotten rather
    // than kept for ever (effects are short, and every scene stops them all when it leaves).
    while (javaIds_.size() > kMaxMapped) javaIds_.erase(javaIds_.begin());
}

void JavaAudioBackend::stopEffect(eng::EffectHandle handle) {
    if (ended_) return;
    auto it = javaIds_.find(handle);
    if (it == javaIds_.end()) return;  // never sounded, already stopped, or its id went to a newer sound
    const jint javaId = it->second;
    javaIds_.erase(it);
    call(StopEffect, [javaId](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, javaId);
        return true;
    });
}

void JavaAudioBackend::stopAllEffects() {
    if (ended_) return;
    javaIds_.clear();
    callPlain(StopAllEffects);
}

void JavaAudioBackend::pauseAllEffects() {
    if (!ended_) callPlain(PauseAllEffects);
}

void JavaAudioBackend::resumeAllEffects() {
    if (!ended_) callPlain(ResumeAllEffects);
}

void JavaAudioBackend::preloadEffect(const std::string& path) {
    if (ended_) return;
    loaded_.insert(path);
    callWithPath(PreloadEffect, path);
}

void JavaAudioBackend::unloadEffect(const std::string& path) {
    if (ended_) return;
    loaded_.erase(path);
    callWithPath(UnloadEffect, path);
}

void JavaAudioBackend::setEffectsVolume(float volume) {
    if (ended_) return;
    const jfloat v = unitVolume(volume);
    call(SetEffectsVolume, [v](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, v);
        return true;
    });
}

jint JavaAudioBackend::javaIdOf(eng::EffectHandle handle) const {
    auto it = javaIds_.find(handle);
    return it == javaIds_.end() ? 0 : it->second;
}

void JavaAudioBackend::end() {
    if (ended_) return;
    stopMusic(true);
    stopAllEffects();
    // SoundPool keeps a loaded sound until it is unloaded.
    for (const std::string& path : loaded_) callWithPath(UnloadEffect, path);
    loaded_.clear();
    ended_ = true;
}

}  // namespace jni
