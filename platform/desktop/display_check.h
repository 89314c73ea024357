// Whether the window can be seen at all. Without a display SDL falls back to its offscreen
// driver, and the book would run where nobody sees it; the program stops with a message instead.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

struct DisplayEnvironment {
    std::string display;      // DISPLAY (X11)
    std::string wayland;      // WAYLAND_DISPLAY
    std::string videoDriver;  // SDL_VIDEODRIVER: a driver asked for by name is taken as meant
};

DisplayEnvironment displayEnvironment();

// Before SDL starts: the one-line message when there is plainly no display, else empty.
std::string missingDisplay(const DisplayEnvironment& env);
// After SDL has started with `driver`: the message when it fell back to a driver that shows
// nothing (the display named could not be reached), else empty.
std::string unseenDriver(const DisplayEnvironment& env, std::string_view driver);

}  // namespace desktop
