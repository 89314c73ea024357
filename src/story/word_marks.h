// The word being heard, marked inside its line: a soft highlight behind the word from the moment
// the sound reaches it to its end, then the next, by the audio backend's own position in the
// clip, never by a timer started beside it. The words' times come from the timings file beside
// the clip that plays (voice_id/X.words.txt); a clip without one lights its line alone.
// A word tapped while no line is read is spoken alone: its stretch of its line's clip.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "story/text_panel.h"
#include "timed_words.h"

namespace story {

// One clip of a line as the page plays it: its file, and the line's word that its first timed
// word is (a follow-up clip goes on where the one before it stopped).
struct LineClip {
    std::string file;
    std::string timings;  // the word timings file: beside a book's clip in the assets, or a recording's
    int line;
    int firstWord;
};

class WordMarks {
public:
    void setUp(eng::Node* page, TextPanel* text, int pageNumber, std::vector<LineClip> clips);

    // Marks the words of `clip`, now playing under `handle`, as they are heard.
    void follow(eng::EffectHandle handle, const LineClip& clip);
    // A tap on a word of the shown text speaks it: true when it did (the tap goes nowhere else).
    bool speakWordAt(eng::Vec2 point);
    // The mark goes; a tapped word still sounding stops.
    void stop();

    // The timings beside a clip, read once (empty: none, or a file that cannot be read).
    const std::vector<manifest::TimedWord>& timingsOf(const std::string& file);

private:
    // Every frame while a sound is followed: the words its position has reached are lit.
    void tick();
    void markWord(int line, int index);
    void unmark();
    // The line and the word of it under a point of the shown text; false when none.
    bool wordAt(eng::Vec2 point, int& line, int& index) const;
    void trace(int line, int index, const char* op) const;

    eng::Node* page_ = nullptr;
    TextPanel* text_ = nullptr;
    int pageNumber_ = 0;
    std::vector<LineClip> clips_;
    std::map<std::string, std::vector<manifest::TimedWord>, std::less<>> timings_;

    // What is followed: the sound, its line, the words it speaks (line word = firstWord + i),
    // and the next of them still to light. A tapped word is one word from the stretch's start.
    eng::EffectHandle handle_ = 0;
    bool tapped_ = false;
    int line_ = 0, firstWord_ = 0;
    std::vector<manifest::TimedWord> words_;
    size_t next_ = 0;
    eng::Ref<eng::ColorBox> mark_;
    eng::Label* markText_ = nullptr;  // the marked word, drawn on the mark
};

}  // namespace story
