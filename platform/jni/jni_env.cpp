#include "jni_env.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "jni_log.h"

namespace jni {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that we attached ourselves when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread t_attached;

// How many exceptions each method (or JNI function) has thrown; the names are the wrapper's
// methods and a few JNI functions, so the table stays small.
long countThrow(const char* during) {
    static std::mutex mutex;
    static std::map<std::string, long> thrown;
    std::lock_guard<std::mutex> lock(mutex);
    return ++thrown[during];
}

}  // namespace

bool isPowerOfTen(long n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

void setJavaVM(JavaVM* vm) { g_vm = vm; }
JavaVM* javaVM() { return g_vm; }

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm;
    if (!vm) {
        logLine("no Java VM: the library was not loaded by one");
        return nullptr;
    }
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        logLine("GetEnv failed (%d)", int(status));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    status = vm->AttachCurrentThread(&attached, nullptr);
#else
    status = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr);
#endif
    if (status != JNI_OK) {
        logLine("AttachCurrentThread failed (%d)", int(status));
        return nullptr;
    }
    t_attached.vm = vm;
    return attached;
}

jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        clearPendingException(env, "FindClass");
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) clearPendingException(env, "NewGlobalRef");
    return global;
}

bool clearPendingException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return false;
    // One stack trace per method tells what is wrong; a method that throws on every knob move
    // must not fill the log, so the rest are only counted (and the count told now and then).
    const long n = countThrow(during);
    if (n == 1) {
        logLine("a Java exception was thrown during %s; it is cleared and the default answer used", during);
        env->ExceptionDescribe();
    } else if (isPowerOfTen(n)) {
        logLine("%s has thrown %ld times; only the first stack trace was logged", during, n);
    }
    env->ExceptionClear();
    return true;
}

jstring javaString(JNIEnv* env, const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        bool ok = length > 0 && i + size_t(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            ok = (s[i + size_t(k)] & 0xC0) == 0x80;
            code = (code << 6) | (s[i + size_t(k)] & 0x3F);
        }
        // Overlong forms, surrogates and what lies beyond U+10FFFF are not characters.
        static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += char16_t(0xD800 + (code >> 10));
            out += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
        i += size_t(length);
    }
    jstring s16 = env->NewString(reinterpret_cast<const jchar*>(out.data()), jsize(out.size()));
    if (!s16) clearPendingException(env, "NewString");
    return s16;
}

}  // namespace jni
