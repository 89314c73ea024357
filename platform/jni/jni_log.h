// One warning of the JNI glue in the book's log (Android's log on a phone).
#pragma once

namespace jni {

[[gnu::format(printf, 1, 2)]] void logLine(const char* format, ...);

}  // namespace jni
