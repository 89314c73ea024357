// Sound as samples: 16-bit mono PCM at its own rate, the WAV files it is kept in, and the two
// things a spoken take needs before it is kept: its silent ends cut away and its loudness
// brought to a level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Pcm {
    int rate = 0;  // samples a second
    std::vector<int16_t> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// A RIFF WAVE file of 8-, 16-, 24- or 32-bit integer PCM or 32-bit float, any number of channels
// (mixed down to one). Anything else, or a file cut short, is refused with the reason in `error`.
std::optional<Pcm> parseWav(const std::vector<unsigned char>& bytes, std::string& error);
// The samples as a 16-bit mono WAV file.
std::vector<unsigned char> encodeWav(const Pcm& pcm);

// Root mean square of the samples, 0 … 1 of full scale; 0 for none.
double rmsOf(const Pcm& pcm);

// Cuts the quiet before the first and after the last sound louder than `threshold` (of full
// scale, measured over short windows), keeping `margin` seconds of each end so no word's onset
// or tail is clipped. A take that is quiet throughout comes back empty.
void trimSilence(Pcm& pcm, double threshold = 0.02, double margin = 0.05);

// Scales the samples so that their RMS is `targetRms`, no further than keeps every peak below
// full scale. An empty or silent take is left as it is.
void levelTo(Pcm& pcm, double targetRms);

}  // namespace eng
