// The placeholder pack's voice: Flite's "rms", of the voices at hand the one a recogniser follows
// best over the book's lines (bench/tools/voice_clarity.py, assets/README.md), synthesised in
// process so that the time of every word is known exactly, not guessed from the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace manifest::gen {

// One word as written in the text ("time," keeps its comma), with the seconds from the start of
// the sound at which it begins and ends.
struct SpokenWord {
    double start = 0, end = 0;
    std::string text;
};

struct Speech {
    int rate = 0;  // samples a second
    std::vector<std::int16_t> samples;
    std::vector<SpokenWord> words;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// False when this build has no Flite.
bool canSpeak();

// Speaks `text`; `stretch` scales every sound's length (1: the voice's own pace, 1.2: a fifth
// slower). The words are the text's own, split at blanks, each given the time of the words Flite
// made of it (a number or a hyphenated word may be spoken as several). Empty on failure.
Speech speak(std::string_view text, double stretch);

}  // namespace manifest::gen
