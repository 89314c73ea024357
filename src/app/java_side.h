// "Call a static Java method of the wrapper class": the one thing the bridge needs from the
// platform. On Android it is JNI; on desktop and headless an in-process table (JavaTable).
#pragma once

#include <span>
#include <string>
#include <variant>

namespace app {

inline constexpr const char* kWrapperClass = "com/mirvalo/wrapper/QuellithWrapper";

using JavaArg = std::variant<int, float, std::string>;

enum class JavaResult {
    Ok,
    Missing,  // class or method not found: logged, nothing called
    Threw,    // the method threw: logged and cleared
    Pending,  // an exception was already pending: nothing called, the exception left pending
};

class JavaSide {
public:
    virtual ~JavaSide() = default;
    virtual JavaResult callVoid(const char* method, const char* sig, std::span<const JavaArg> args) = 0;
    virtual JavaResult callFloat(const char* method, const char* sig, std::span<const JavaArg> args, float& out) = 0;
    virtual JavaResult callBoolean(const char* method, const char* sig, std::span<const JavaArg> args, bool& out) = 0;
    virtual JavaResult callString(const char* method, const char* sig, std::span<const JavaArg> args,
                                  std::string& out) = 0;
};

// The Java side the bridge talks to; nullptr makes every bridge call return its default.
void setJavaSide(JavaSide* side);
JavaSide* javaSide();

}  // namespace app
