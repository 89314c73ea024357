// The wrapper class's static methods reached through JNI. Each call looks the class and the
// method up on the calling thread's environment, runs inside its own local reference frame (so
// no number of calls can fill the local reference table) and never leaves an exception of its own
// pending: a missing class or method, or a method that throws, is logged and the caller gets its
// default. An exception already pending on entry is left alone, and nothing is called.
#pragma once

#include <jni.h>

#include "app/java_side.h"

namespace jni {

class JniJavaSide : public app::JavaSide {
public:
    app::JavaResult callVoid(const char* method, const char* sig, std::span<const app::JavaArg> args) override;
    app::JavaResult callFloat(const char* method, const char* sig, std::span<const app::JavaArg> args,
                              float& out) override;
    app::JavaResult callBoolean(const char* method, const char* sig, std::span<const app::JavaArg> args,
                                bool& out) override;
    app::JavaResult callString(const char* method, const char* sig, std::span<const app::JavaArg> args,
                               std::string& out) override;

private:
    enum class Returns { Void, Float, Boolean, String };
    struct Answer {
        float f = 0.0f;
        bool b = false;
        std::string s;
    };
    app::JavaResult call(Returns returns, const char* method, const char* sig, std::span<const app::JavaArg> args,
                         Answer& answer);
    app::JavaResult callIn(JNIEnv* env, Returns returns, const char* method, const char* sig,
                           std::span<const app::JavaArg> args, Answer& answer);
};

}  // namespace jni
