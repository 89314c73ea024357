/*
 * Records the default capture device into taken_ through SDL's audio queue. start() opens the
 * device and sets it running, poll() moves the queued samples over, and stop() polls once more and
 * then closes it. SDL gathers sound between polls, so poll() needs no callback or lock of its own.
 */
#include "audio/sdl_capture.h"

#include <SDL.h>

#include <string>

namespace sdlaudio {

namespace {
constexpr int kRate = 44100;
}  // namespace

SdlCapture::~SdlCapture() { close(); }

bool SdlCapture::start() {
    close();
    taken_ = {};
    // The subsystem is started only when it is not yet running, so repeated takes do not add to
    // SDL's count of users.
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(eng::CaptureError::NoMicrophone, std::string("no audio system: ") + SDL_GetError());
    if (SDL_GetNumAudioDevices(1) <= 0) return fail(eng::CaptureError::NoMicrophone, "no capture device");
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // With no changes allowed (the last 0), SDL converts to 16-bit mono whatever the hardware
    // delivers.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) {
        // A system that asks the user may refuse on their behalf; SDL reports both the same way,
        // so the message names the permission when it says so.
        const std::string why = SDL_GetError();
        // Leaving out the first letter matches both "Permission" and "permission".
        const bool refused = why.find("ermission") != std::string::npos || why.find("denied") != std::string::npos;
        return fail(refused ? eng::CaptureError::Refused : eng::CaptureError::NoMicrophone, why);
    }
    taken_.rate = have.freq;
    error_ = eng::CaptureError::None;
    detail_.clear();
    capturing_ = true;
    // SDL opens devices paused; recording begins here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlCapture::poll(double) {
    if (!capturing_ || device_ == 0) return;
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        fail(eng::CaptureError::Failed, "the capture device stopped");
        close();
        return;
    }
    int16_t buffer[4096];
    for (;;) {
        const Uint32 got = SDL_DequeueAudio(device_, buffer, sizeof buffer);
        if (got == 0) break;
        taken_.samples.insert(taken_.samples.end(), buffer, buffer + got / sizeof(int16_t));
    }
}

void SdlCapture::stop() {
    // Closing the device discards its queue, so the rest is fetched first.
    poll(0);
    capturing_ = false;
    close();
}

void SdlCapture::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace sdlaudio
