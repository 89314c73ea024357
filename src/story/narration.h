// The narration of a story page: one sequence on the page layer that plays the clips one after
// another at their fixed waits, turns the line being read red and keeps each line's clip handle.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "story/text_panel.h"
#include "story/word_marks.h"

namespace story {

// One call of the sequence: wait, then play `file` and turn `line` red (an `_add` clip is one
// more row for the same line; its handle replaces the line's first one). An own clip is a
// grown-up's recording of the whole line, opened by its full path. `firstWord` is the line's
// word (from 0) that the clip's first word is: 0, or for a follow-up clip the count of the
// words its line's clips before it speak.
struct Clip {
    double wait;
    int line;
    std::string file;
    bool own = false;
    int firstWord = 0;
    std::string timings;  // its word timings file; "" for none
};

struct NarrationScript {
    std::vector<Clip> clips;
    double waitBeforeEnd = 0;  // after the last clip, before cekOtomatis
    int page = 0;              // the page read, for the trace
};

// A page's narration from the book's text, where each clip names its line and the slot it leaves
// before the next step: the first clip after 0.5 s, each further one after its predecessor's slot,
// cekOtomatis after the last one's.
// A line the grown-up recorded (while "read in my voice" is on) is one clip of its recording, in
// a slot of the recording's length and the usual breath; the book's clips keep theirs.
NarrationScript narrationOf(int pageNumber);

// While the voice reads, the page's track plays this much softer (ducked); it comes back to full
// when the narration ends, the voice is switched off or the page leaves. Each change takes
// kDuckSeconds. A build with ducking switched off keeps the track at full.
#ifndef STORYBOOK_DUCK_GAIN
#define STORYBOOK_DUCK_GAIN 0.35f
#endif
inline constexpr float kDuckGain = STORYBOOK_DUCK_GAIN;
inline constexpr double kDuckSeconds = 0.3;

class Narration {
public:
    // `marks` lights the words of each clip as it is heard.
    void setUp(eng::Node* layer, NarrationScript script, TextPanel* text, WordMarks* marks,
               std::function<void()> cekOtomatis);
    // The clips as the word marks know them.
    std::vector<LineClip> lineClips() const;

    // seq(delay(w1), call(clip 1), …, delay(wk), call(clip k), delay(wEnd), call(cekOtomatis)) on
    // the page layer, so that stopping the layer's actions stops it.
    void sVoice();
    // While the voice is on: the clip's line red and the others black, the clip started and its
    // handle kept. With the voice off a clip does nothing, so the sequence runs on silently.
    void play(const Clip& clip);
    // Stops the clip last started for every line.
    void stopClips();
    // From the voice's start to the narration's end (or the voice switched off): a line is read,
    // and tapped words are not spoken.
    bool reading() const { return reading_; }
    void finished() { reading_ = false; }
    // The track back to full, over a short ramp, or at once when the page leaves.
    static void unduck(double seconds = kDuckSeconds);

    // voiceClip[n - 1] is the handle of the clip last started for line n (0: none yet).
    std::vector<eng::EffectHandle> voiceClip;

private:
    eng::Node* layer_ = nullptr;
    NarrationScript script_{};
    TextPanel* text_ = nullptr;
    WordMarks* marks_ = nullptr;
    bool reading_ = false;
    std::function<void()> cekOtomatis_;
};

}  // namespace story
