/*
 * Stores the reported volume before posting, so observers that call reportedVolume find the new
 * value.
 */
#include "app/volume.h"

#include "engine/engine.h"

namespace app {

namespace {
float g_reported = 1.0f;
}  // namespace

void postVolumeChanged(float volume) {
    g_reported = volume;
    eng::director().notificationCenter().post(kVolumeChanged);
}

float reportedVolume() { return g_reported; }

}  // namespace app
