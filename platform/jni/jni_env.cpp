#include "jni_env.h"

#include <atomic>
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

}  // namespace jni
