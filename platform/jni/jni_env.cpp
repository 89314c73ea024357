#include "jni_env.h"

#include <atomic>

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

}  // namespace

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

bool clearPendingException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return false;
    logLine("a Java exception was thrown during %s; it is cleared and the default answer used", during);
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

}  // namespace jni
