// The media volume as the app keeps it: always within 0.0 (silent) to 1.0 (full).
#pragma once

#include <cmath>

namespace app {

// What the Java side reports is trusted only after this: a value outside the range is brought to
// its nearer end, and a value that is not a number counts as silent, as an unreachable Java side
// does.
inline float clampVolume(float v) {
    if (std::isnan(v)) return 0.0f;
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}

}  // namespace app

namespace app {

// The activity's volume notification reaches the scenes through the notification centre; the
// menu, while it is the running scene, takes the reported value.
inline constexpr const char* kVolumeChanged = "event_volume_changed";
void postVolumeChanged(float volume);
// What the last notification reported, as the device gave it (not clamped yet).
float reportedVolume();

}  // namespace app
