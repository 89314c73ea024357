/*
 * Decides from three environment variables, and later from the driver SDL picked, whether a window
 * could be seen. Both checks return an empty string when there is nothing to report, and a named
 * video driver silences both.
 */
#include "display_check.h"

#include <cstdlib>

namespace desktop {
namespace {

std::string variable(const char* name) {
    // Unset and set-but-empty variables come out the same.
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string message(const std::string& cause) {
    return "storybook: no display to show the window on (" + cause +
           "); set DISPLAY, or run it on a virtual display: scripts/setup.sh && xvfb-run -a scripts/run.sh";
}

}  // namespace

DisplayEnvironment displayEnvironment() {
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("SDL_VIDEODRIVER")};
}

std::string missingDisplay(const DisplayEnvironment& env) {
    if (!env.videoDriver.empty() || !env.display.empty() || !env.wayland.empty()) return {};
    return message("DISPLAY and WAYLAND_DISPLAY are not set");
}

std::string unseenDriver(const DisplayEnvironment& env, std::string_view driver) {
    if (!env.videoDriver.empty() || (driver != "offscreen" && driver != "dummy")) return {};
    // With both variables set, the cause reads "cannot reach DISPLAY=:0,
    // WAYLAND_DISPLAY=wayland-0".
    std::string named = !env.display.empty() ? "DISPLAY=" + env.display : "";
    if (!env.wayland.empty()) named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + env.wayland);
    return message("cannot reach " + named);
}

}  // namespace desktop
