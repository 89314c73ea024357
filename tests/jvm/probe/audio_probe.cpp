// Test natives that drive the Java side's audio backend directly (a copy of it linked into this
// library), so that the JVM tests reach what the book never asks for: volumes, forced and
// broken ids, throwing and lacking classes, thousands of calls within one native call.
#include <jni.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/jni_audio.h"
#include "jni_env.h"

namespace {

std::string chars(JNIEnv* env, jstring s) {
    const char* c = env->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

// One step of a run, e.g. "play /a/b.mp3 3"; answers of the asking steps go to `answers`.
void step(jni::JavaAudioBackend& audio, const std::string& line, std::ostringstream& answers) {
    std::istringstream in(line);
    std::string verb, path;
    in >> verb;
    if (verb == "play" || verb == "play-loop") {
        eng::EffectHandle h = 0;
        in >> path >> h;
        audio.playEffect(path, h, verb == "play-loop");
    } else if (verb == "stop") {
        eng::EffectHandle h = 0;
        in >> h;
        audio.stopEffect(h);
    } else if (verb == "id") {
        eng::EffectHandle h = 0;
        in >> h;
        answers << "id " << h << "=" << audio.javaIdOf(h) << "\n";
    } else if (verb == "stop-all") {
        audio.stopAllEffects();
    } else if (verb == "pause-all") {
        audio.pauseAllEffects();
    } else if (verb == "resume-all") {
        audio.resumeAllEffects();
    } else if (verb == "preload" || verb == "unload") {
        in >> path;
        verb == "preload" ? audio.preloadEffect(path) : audio.unloadEffect(path);
    } else if (verb == "music" || verb == "music-once") {
        in >> path;
        audio.playMusic(path, verb == "music");
    } else if (verb == "music-stop") {
        audio.stopMusic(false);
    } else if (verb == "music-release") {
        audio.stopMusic(true);
    } else if (verb == "music-pause") {
        audio.pauseMusic();
    } else if (verb == "music-resume") {
        audio.resumeMusic();
    } else if (verb == "playing?") {
        answers << "playing=" << (audio.isMusicPlaying() ? 1 : 0) << "\n";
    } else if (verb == "music-volume" || verb == "effects-volume") {
        std::string v;
        in >> v;
        const float volume = v == "nan" ? std::nanf("") : std::stof(v);
        verb == "music-volume" ? audio.setMusicVolume(volume) : audio.setEffectsVolume(volume);
    } else if (verb == "many") {
        // As a long scene would: every call makes a string or answers an id.
        int count = 0;
        in >> count >> path;
        for (int i = 0; i < count; ++i) {
            const auto h = eng::EffectHandle(100000 + i);
            audio.preloadEffect(path);
            audio.playEffect(path, h, false);
            (void)audio.isMusicPlaying();
            audio.stopEffect(h);
        }
    } else if (verb == "end") {
        audio.end();
    } else {
        answers << "unknown step: " << line << "\n";
    }
}

}  // namespace

extern "C" {

// Runs the steps on a new backend calling the static methods of `javaClass` (a JNI class name),
// all within this one native call; returns the answers, one a line. The step "pending" throws an
// IllegalArgumentException and leaves it pending for the steps after it and for the caller.
JNIEXPORT jstring JNICALL Java_storybook_jvmtest_AudioProbe_run(JNIEnv* env, jclass /*cls*/, jstring javaClass,
                                                                jobjectArray steps) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    jni::setJavaVM(vm);
    const std::string className = chars(env, javaClass);
    std::vector<std::string> lines;
    for (jsize i = 0; i < env->GetArrayLength(steps); ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(steps, i));
        lines.push_back(chars(env, s));
        env->DeleteLocalRef(s);
    }
    std::ostringstream answers;
    {
        jni::JavaAudioBackend audio(className.c_str());
        for (const auto& line : lines) {
            if (line == "pending") {
                jclass error = env->FindClass("java/lang/IllegalArgumentException");
                if (error) env->ThrowNew(error, "pending on purpose");
                continue;
            }
            step(audio, line, answers);
        }
    }
    if (env->ExceptionCheck()) return nullptr;
    return env->NewStringUTF(answers.str().c_str());
}

}  // extern "C"
