// The book's own sentences: what the story pages show and what the narration speaks.
#pragma once

#include <string_view>
#include <vector>

namespace manifest {

// The story's pages, as many as its text has.
int pageCount();
// Lines of a story page (1-based page and line); 0 for an unknown page.
int pageLineCount(int page);
// The sentence of a line; empty for a line that does not exist.
std::string_view pageLine(int page, int line);

// The ending scene (SceneTamat): its heading and its two-line moral (the '\n' is part of it).
std::string_view endingMoralHeading();
std::string_view endingMoral();

// One narration clip: the file a page plays, the line it highlights, the words it speaks (a
// follow-up clip speaks the rest of its line, so the parts of a line add up to the sentence)
// and the slot the page leaves before its next step, in seconds.
struct NarrationClip {
    std::string_view file;
    int page;
    int line;
    std::string_view spoken;
    double slotSeconds;
};
const std::vector<NarrationClip>& narrationClips();
// The breath a slot leaves after its clip's voice: a clip is spoken in its slot less this.
constexpr double kBreathSeconds = 0.15;

// The ending's closing narration "sfx/tamat.mp3": heading words and moral, 9.7 s before the scene goes on.
std::string_view endingNarration();
constexpr double kEndingNarrationSeconds = 9.7;

}  // namespace manifest
