// The audio player's backend in the JNI library: every operation is one static method of the
// engine's Java class org.storybook.engine.BookAudio, which on Android plays the music through
// MediaPlayer and the effects through SoundPool (docs/android.md has the contract).
//
// The class and its methods are looked up once, on the first call. Each call runs in its own
// local reference frame and never leaves an exception pending: a missing class or method, or a
// method that throws, is logged and the call answers its default (silence, not playing).
#pragma once

#include <jni.h>

#include <map>
#include <set>
#include <string>

#include "engine/audio.h"

namespace jni {

inline constexpr const char* kAudioClass = "org/storybook/engine/BookAudio";

class JavaAudioBackend : public eng::AudioBackend {
public:
    // `javaClass` is the JNI name of the class of static methods; tests hand in others.
    explicit JavaAudioBackend(const char* javaClass = kAudioClass) : javaClass_(javaClass) {}
    ~JavaAudioBackend() override;
    JavaAudioBackend(const JavaAudioBackend&) = delete;
    JavaAudioBackend& operator=(const JavaAudioBackend&) = delete;

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& fullPath, eng::EffectHandle handle, bool loop) override;
    void playEffectStretch(const std::string& fullPath, eng::EffectHandle handle, double from, double to) override;
    // BookAudio.effectPosition(id): the player's own position in the sound, in seconds.
    std::optional<double> effectPosition(eng::EffectHandle handle) const override;
    void stopEffect(eng::EffectHandle handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    // Stops everything and unloads every sound handed over; after it nothing reaches Java.
    void end() override;

    // The Java id an engine handle was given (0: none, or its sound can no longer be stopped).
    jint javaIdOf(eng::EffectHandle handle) const;

    enum Method : int {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        IsMusicPlaying,
        SetMusicVolume,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        SetEffectsVolume,
        PlayEffectStretch,
        EffectPosition,
        kMethodCount
    };
    struct MethodName {
        const char* name;
        const char* signature;
    };
    // Every static method of the class, by Method.
    static const MethodName kMethods[kMethodCount];

    // Handles mapped at most; beyond this the oldest are forgotten (see playEffect).
    static constexpr size_t kMaxMapped = 256;

private:
    // Keeps the Java id of a sound that started under `handle`.
    void keep(eng::EffectHandle handle, jint javaId);
    bool lookUp(JNIEnv* env) const;
    // Calls `invoke(env, cls, method)` inside a local frame; false when the call could not be
    // made or threw.
    template <class Invoke>
    bool call(Method m, Invoke&& invoke) const;
    void callWithPath(Method m, const std::string& path) const;
    void callPlain(Method m) const;

    const char* javaClass_;
    mutable bool lookedUp_ = false;
    mutable jclass class_ = nullptr;  // a global reference
    mutable jmethodID methods_[kMethodCount] = {};

    bool ended_ = false;
    // The Java id each handle was given while its effect may still sound.
    std::map<eng::EffectHandle, jint> javaIds_;
    // Every file handed over to load (by a preload or a play) and not unloaded since.
    std::set<std::string> loaded_;
};

}  // namespace jni
