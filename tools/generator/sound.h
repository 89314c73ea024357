// Placeholder sounds: music loops, effect chirps and spoken narration, all as MP3.
#pragma once

#include <filesystem>
#include <string>

#include "manifest.h"

namespace manifest::gen {

struct Speech;

struct SoundTools {
    bool flite = false, espeak = false, sox = false, lame = false;
    bool complete() const { return (flite || espeak) && sox && lame; }
    static SoundTools find();
};

// Writes the sound of `asset` to `out`, using `work` as a scratch file prefix. Without the
// tools it needs, it writes a silent MP3 of the right length instead; `note` says so.
bool makeSound(const Asset& asset, const SoundTools& tools, const std::filesystem::path& out,
               const std::filesystem::path& work, std::string& note);

// A narration clip's word timings (an Audacity label track: start, end, word), exactly as the
// voice spoke them into its clip; an empty file, and a note, without Flite.
bool makeWordTimings(const Asset& asset, const std::filesystem::path& out, std::string& note);

// What the pack's voice speaks for a narration clip: its samples and the time of every word.
Speech narrationSpeech(const Asset& asset);

// The length a sound aims for: a clip's slot less a short breath, an effect's own length.
double targetSeconds(const Asset& asset);

}  // namespace manifest::gen
