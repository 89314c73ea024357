/*
 * Provides two capture sources: one that refuses to start, and one that feeds a WAV file's samples
 * as poll is told time has passed. A start discards the earlier take; a stop keeps it.
 */
#include "engine/capture.h"

#include <algorithm>
#include <cmath>

#include "engine/files.h"

namespace eng {

bool NullCapture::start() { return fail(CaptureError::NoMicrophone, "no microphone on this device"); }

bool WavFileCapture::start() {
    taken_ = {};
    heard_ = 0;
    FileBytes bytes;
    if (!readPlainFile(path_, bytes, kMaxAssetBytes)) return fail(CaptureError::NoMicrophone, "cannot read " + path_);
    std::string why;
    std::optional<Pcm> pcm = parseWav(bytes, why);
    if (!pcm) return fail(CaptureError::NoMicrophone, path_ + " is " + why);
    file_ = std::move(*pcm);
    taken_.rate = file_.rate;
    error_ = CaptureError::None;
    detail_.clear();
    capturing_ = true;
    return true;
}

void WavFileCapture::stop() { capturing_ = false; }

void WavFileCapture::poll(double seconds) {
    if (!capturing_ || !(seconds > 0)) return;
    heard_ += seconds;
    // Counted from the total time, so rounding does not build up: at a rate of 8000, polls of 1/60
    // second reach 133, 267, then 400 samples.
    const size_t want = size_t(std::llround(heard_ * file_.rate));
    while (taken_.samples.size() < want) {
        const size_t at = taken_.samples.size();
        // Past the end of the file the take goes on with silence.
        taken_.samples.push_back(at < file_.samples.size() ? file_.samples[at] : int16_t(0));
    }
}

}  // namespace eng
