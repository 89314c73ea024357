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
