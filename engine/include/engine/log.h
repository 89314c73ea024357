// The one log of the engine and the book. Every warning and error goes through it to the sink
// the platform was built with: stderr on the desktop and headless, the browser's console on the
// web, Android's log (tag "storybook") on the phone.
#pragma once

#include <string>

namespace eng {

enum class LogLevel { Warning, Error };

// One line, without a trailing newline.
void logLine(LogLevel level, const std::string& line);
inline void logWarning(const std::string& line) { logLine(LogLevel::Warning, line); }
inline void logError(const std::string& line) { logLine(LogLevel::Error, line); }
[[gnu::format(printf, 2, 3)]] void logFormat(LogLevel level, const char* format, ...);

// The tag of the phone's log lines.
inline constexpr const char* kLogTag = "storybook";

}  // namespace eng
