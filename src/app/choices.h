// The grown-ups' choices beyond the book's own settings, each persisted in the store like the
// music switch, each on the grown-ups' page behind the gate.
#pragma once

namespace app {

struct Choice {
    const char* key;    // the store's key
    bool defaultValue;  // when never stored
};

// "words lit as they are read": each word of the line being read is marked while it is heard.
inline constexpr Choice kWordsLit{"WORDS_LIT", true};
// Reduced motion: the menu's endless floating stops and a page turn is a fade.
inline constexpr Choice kReducedMotion{"REDUCED_MOTION", false};
// "read in my voice" / "the book's voice": lines a grown-up recorded are read in that recording.
inline constexpr Choice kOwnVoice{"OWN_VOICE", true};

bool isOn(const Choice& choice);
void set(const Choice& choice, bool on);

}  // namespace app
