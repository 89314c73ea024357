/*
 * Reads assets by calling two static methods of a Java class through JNI. Both exists and read
 * first go through ready, which looks up the class and its method IDs once, caches them and ties
 * the object to the thread that did so. Each then makes its Java call inside a local reference
 * frame and turns a Java exception into false.
 */
#include "jni_files.h"

#include "jni_env.h"
#include "jni_log.h"

namespace jni {

JavaFileSource::~JavaFileSource() {
    JavaVM* vm = javaVM();
    void* env = nullptr;
    // GetEnv alone, not currentEnv, so that destruction never attaches a thread to the VM.
    if (class_ && vm && vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) static_cast<JNIEnv*>(env)->DeleteGlobalRef(class_);
}

JNIEnv* JavaFileSource::ready() const {
    if (lookedUp_ && std::this_thread::get_id() != thread_) {
        // A thread of our own would be attached with the system class loader, which does not
        // know the app's classes; the rendering thread reads for everyone.
        if (!warnedThread_.exchange(true)) logLine("assets are only read on the rendering thread");
        return nullptr;
    }
    JNIEnv* env = currentEnv();
    // Returning before lookedUp_ is set leaves the lookup to be tried again by a later call.
    if (!env || env->ExceptionCheck()) return nullptr;
    if (lookedUp_) return class_ ? env : nullptr;
    // Set before the lookup, so a missing class is logged once and not searched for again.
    lookedUp_ = true;
    thread_ = std::this_thread::get_id();
    class_ = globalClass(env, javaClass_);
    if (!class_) {
        logLine("class %s not found: no asset can be read", javaClass_);
        return nullptr;
    }
    read_ = env->GetStaticMethodID(class_, "readAsset", "(Ljava/lang/String;)[B");
    if (!read_) {
        clearPendingException(env, "GetStaticMethodID");
        logLine("no static method readAsset (Ljava/lang/String;)[B in %s: no asset can be read", javaClass_);
    }
    has_ = env->GetStaticMethodID(class_, "hasAsset", "(Ljava/lang/String;)Z");
    if (!has_) {
        clearPendingException(env, "GetStaticMethodID");
        logLine("no static method hasAsset (Ljava/lang/String;)Z in %s: assets are read to be found", javaClass_);
    }
    return env;
}

bool JavaFileSource::exists(const std::string& assetPath) const {
    JNIEnv* env = ready();
    if (!env) return false;
    if (!has_) {
        eng::FileBytes bytes;
        return read(assetPath, bytes);
    }
    // Room for two local references: the name and, in read, the returned array.
    if (env->PushLocalFrame(2) != JNI_OK) {
        clearPendingException(env, "PushLocalFrame");
        return false;
    }
    bool found = false;
    if (jstring name = env->NewStringUTF(assetPath.c_str())) found = env->CallStaticBooleanMethod(class_, has_, name);
    // Also clears what a failed NewStringUTF left pending.
    if (clearPendingException(env, "hasAsset")) found = false;
    env->PopLocalFrame(nullptr);
    return found;
}

bool JavaFileSource::read(const std::string& assetPath, eng::FileBytes& out) const {
    out.clear();
    JNIEnv* env = ready();
    if (!env || !read_) return false;
    if (env->PushLocalFrame(2) != JNI_OK) {
        clearPendingException(env, "PushLocalFrame");
        return false;
    }
    bool ok = false;
    if (jstring name = env->NewStringUTF(assetPath.c_str())) {
        auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(class_, read_, name));
        // A null array without an exception means failure, while an empty array is a successful
        // read of zero bytes.
        if (!clearPendingException(env, "readAsset") && bytes) {
            const jsize n = env->GetArrayLength(bytes);
            if (n >= 0 && size_t(n) <= eng::kMaxAssetBytes) {
                out.resize(size_t(n));
                env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(out.data()));
                ok = !clearPendingException(env, "GetByteArrayRegion");
            }
        }
    }
    // Matters when the name could not be made, since the block above was then skipped.
    clearPendingException(env, "NewStringUTF");
    env->PopLocalFrame(nullptr);
    if (!ok) out.clear();
    return ok;
}

}  // namespace jni
