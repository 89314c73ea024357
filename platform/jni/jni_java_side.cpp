/*
 * Calls a static Java method by name and signature and brings its result back as a C++ value. The
 * public methods differ in the Returns they pass: each gives call() a fresh Answer, call() checks
 * the environment and opens the local frame, and callIn() does the lookup, the argument conversion
 * and the call itself. The caller's out is written only on Ok, so a default put there beforehand
 * survives every other result. No class or method id is kept between calls.
 */
#include "jni_java_side.h"

#include <atomic>
#include <string>
#include <vector>

#include "jni_env.h"
#include "jni_log.h"

namespace jni {

namespace {

// The class, the method and at most a few strings live in a call's frame; the VM grows it if needed.
constexpr jint kFrameCapacity = 8;

// A null Java string gives empty text with failed left false, so the flag is what tells it from
// running out of memory.
std::string stringFrom(JNIEnv* env, jstring s, bool& failed) {
    failed = false;
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        failed = true;  // out of memory: an exception is pending
        return {};
    }
    // The length counts bytes of modified UTF-8, not characters: "é" counts 2. The copy has to be
    // made before the release, after which chars may no longer be used.
    std::string copy(chars, size_t(env->GetStringUTFLength(s)));
    env->ReleaseStringUTFChars(s, chars);
    return copy;
}

}  // namespace

app::JavaResult JniJavaSide::call(Returns returns, const char* method, const char* sig,
                                  std::span<const app::JavaArg> args, Answer& answer) {
    JNIEnv* env = currentEnv();
    if (!env) return app::JavaResult::Missing;
    // An exception our caller has not dealt with yet is theirs: no JNI call may run beside it,
    // so nothing is called and it stays pending for them.
    if (env->ExceptionCheck()) {
        // One counter serves all threads and objects. The first hit names its method; later ones
        // are logged only at the counts isPowerOfTen accepts, so a call repeated every frame does
        // not flood the log.
        static std::atomic<long> pending{0};
        const long n = ++pending;
        if (n == 1)
            logLine("a Java exception is pending on entry; %s %s is not called and the exception is left pending",
                    method, sig);
        else if (isPowerOfTen(n))
            logLine("%ld bridge calls so far found a Java exception pending and called nothing", n);
        return app::JavaResult::Pending;
    }
    // A failed push leaves no frame behind, so this path returns without a pop.
    if (env->PushLocalFrame(kFrameCapacity) != JNI_OK) {
        clearPendingException(env, "PushLocalFrame");
        return app::JavaResult::Missing;
    }
    // callIn() has many early returns; keeping it apart lets the single pop below serve them all.
    app::JavaResult result = callIn(env, returns, method, sig, args, answer);
    env->PopLocalFrame(nullptr);  // releases the class, the strings and the answer
    return result;
}

// Expects an open local frame and no pending exception. Missing means the method was not called;
// Threw means it ran, but threw or returned text that could not be copied out.
app::JavaResult JniJavaSide::callIn(JNIEnv* env, Returns returns, const char* method, const char* sig,
                                    std::span<const app::JavaArg> args, Answer& answer) {
    jclass cls = env->FindClass(app::kWrapperClass);
    if (!cls) {
        clearPendingException(env, "FindClass");
        logLine("class %s not found; %s %s is not called", app::kWrapperClass, method, sig);
        return app::JavaResult::Missing;
    }
    // The signature has to agree with both args and returns, as it decides how the VM reads the
    // values: (IF)V goes with an int, then a float, and Returns::Void.
    jmethodID id = env->GetStaticMethodID(cls, method, sig);
    if (!id) {
        clearPendingException(env, "GetStaticMethodID");
        logLine("no static method %s %s in %s", method, sig, app::kWrapperClass);
        return app::JavaResult::Missing;
    }

    // Each jvalue is a union, so the member set below must be the one the signature names at that
    // position. With no arguments the vector is empty and the VM reads nothing from it.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (auto* n = std::get_if<int>(&args[i])) {
            values[i].i = jint(*n);
        } else if (auto* f = std::get_if<float>(&args[i])) {
            values[i].f = jfloat(*f);
        } else {
            // The text is handed over as modified UTF-8.
            jstring s = env->NewStringUTF(std::get<std::string>(args[i]).c_str());
            // Strings already made for earlier arguments need no release here; they go with the
            // frame.
            if (!s) {
                clearPendingException(env, "NewStringUTF");
                logLine("could not make a Java string for %s; it is not called", method);
                return app::JavaResult::Missing;
            }
            values[i].l = s;
        }
    }

    jobject object = nullptr;
    switch (returns) {
        case Returns::Void:
            env->CallStaticVoidMethodA(cls, id, values.data());
            break;
        case Returns::Float:
            answer.f = float(env->CallStaticFloatMethodA(cls, id, values.data()));
            break;
        case Returns::Boolean:
            answer.b = env->CallStaticBooleanMethodA(cls, id, values.data()) == JNI_TRUE;
            break;
        case Returns::String:
            object = env->CallStaticObjectMethodA(cls, id, values.data());
            break;
    }
    // Checked before the result is used, since a call that threw returns nothing meaningful. A
    // float or boolean already stored in answer does no harm: the wrappers ignore it unless the
    // result is Ok.
    if (clearPendingException(env, method)) return app::JavaResult::Threw;

    if (returns == Returns::String) {
        bool failed = false;
        // The object is still a local reference of this frame, so its text must be copied before
        // call() pops it.
        answer.s = stringFrom(env, static_cast<jstring>(object), failed);
        if (failed) {
            clearPendingException(env, "GetStringUTFChars");
            return app::JavaResult::Threw;
        }
    }
    return app::JavaResult::Ok;
}

app::JavaResult JniJavaSide::callVoid(const char* method, const char* sig, std::span<const app::JavaArg> args) {
    Answer answer;
    return call(Returns::Void, method, sig, args, answer);
}

app::JavaResult JniJavaSide::callFloat(const char* method, const char* sig, std::span<const app::JavaArg> args,
                                       float& out) {
    Answer answer;
    app::JavaResult r = call(Returns::Float, method, sig, args, answer);
    if (r == app::JavaResult::Ok) out = answer.f;
    return r;
}

app::JavaResult JniJavaSide::callBoolean(const char* method, const char* sig, std::span<const app::JavaArg> args,
                                         bool& out) {
    Answer answer;
    app::JavaResult r = call(Returns::Boolean, method, sig, args, answer);
    if (r == app::JavaResult::Ok) out = answer.b;
    return r;
}

app::JavaResult JniJavaSide::callString(const char* method, const char* sig, std::span<const app::JavaArg> args,
                                        std::string& out) {
    Answer answer;
    app::JavaResult r = call(Returns::String, method, sig, args, answer);
    if (r == app::JavaResult::Ok) out = std::move(answer.s);
    return r;
}

}  // namespace jni
