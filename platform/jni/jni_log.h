// One line in the platform log: logcat on Android, stderr elsewhere.
#pragma once

namespace jni {

[[gnu::format(printf, 1, 2)]] void logLine(const char* format, ...);

}  // namespace jni
