// The Java VM handed over when the library is loaded, and the calling thread's environment.
#pragma once

#include <jni.h>

#include <string>

namespace jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The environment of the calling thread. A thread the VM does not know yet is attached (and
// detached again when it ends); nullptr when there is no VM or attaching fails.
JNIEnv* currentEnv();

// If a Java exception is pending: log it, clear it and return true. Every JNI call that can
// throw is followed by this, so no later JNI call ever runs with one pending. The first exception
// of each `during` is described with its stack trace; later ones are counted.
bool clearPendingException(JNIEnv* env, const char* during);

// The class named (slashes between packages) as a global reference the caller keeps, or nullptr
// when it is not there or cannot be kept, with the exception that said so cleared.
jclass globalClass(JNIEnv* env, const char* name);

// `text` (UTF-8) as a Java string. Made from UTF-16, so that no text can hand the VM a string
// that is not modified UTF-8 (a character beyond the first 65536, a zero byte, a broken
// sequence): a byte that starts no well-formed character becomes U+FFFD. Null when the VM is out
// of memory (the exception is cleared and logged).
jstring javaString(JNIEnv* env, const std::string& text);

// 1, 10, 100, ...: when a repeated log line is worth printing again with its count.
bool isPowerOfTen(long n);

}  // namespace jni
