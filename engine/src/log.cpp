#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#if defined(STORYBOOK_LOG_ANDROID)
#include <android/log.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#if defined(__EMSCRIPTEN__) && !defined(STORYBOOK_LOG_ANDROID)
// console.warn and console.error, so the browser's tools show them as what they are. The line is
// handed over as it is: Emscripten's own logging would bring its printf in JavaScript along, bytes
// the page's first frame waits for.
EM_JS(void, storybook_log_line, (int error, const char* line), {
    if (error)
        console.error(UTF8ToString(line));
    else
        console.warn(UTF8ToString(line));
});
#endif

namespace eng {

void logLine(LogLevel level, const std::string& line) {
#if defined(STORYBOOK_LOG_ANDROID)
    __android_log_write(level == LogLevel::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_WARN, kLogTag, line.c_str());
#elif defined(__EMSCRIPTEN__)
    storybook_log_line(level == LogLevel::Error ? 1 : 0, line.c_str());
#else
    // One write per line, so lines of two threads never interleave.
    const std::string text = (level == LogLevel::Error ? "error: " : "warning: ") + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
#endif
}

void logFormat(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, again);
        line.assign(buf.data(), size_t(n));
    }
    va_end(again);
    logLine(level, line);
}

}  // namespace eng
