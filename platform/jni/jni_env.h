// The Java VM handed over when the library is loaded, and the calling thread's environment.
#pragma once

#include <jni.h>

namespace jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The environment of the calling thread. A thread the VM does not know yet is attached (and
// detached again when it ends); nullptr when there is no VM or attaching fails.
JNIEnv* currentEnv();

// If a Java exception is pending: describe it to the log, clear it and return true. Every JNI
// call that can throw is followed by this, so no later JNI call ever runs with one pending.
bool clearPendingException(JNIEnv* env, const char* during);

}  // namespace jni
