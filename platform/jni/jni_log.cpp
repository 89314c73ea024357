/*
 * Formats a printf-style message, cut to 1023 characters, and logs it as an engine warning; if
 * formatting fails, the bare format is logged.
 */
#include "jni_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace jni {

void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char buf[1024];
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    eng::logWarning(n < 0 ? std::string(format) : std::string(buf));
}

}  // namespace jni
