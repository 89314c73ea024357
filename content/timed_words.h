// Word timings: a narration clip's words and when each is heard, as an Audacity label track (a
// line per word: start and end in seconds from the clip's start, then the word as written, each
// separated by a tab). assets/README.md says how to make them. The book reads them to light each
// word as it is heard; the asset checker holds them against the text and the clips.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace manifest {

struct TimedWord {
    double start = 0, end = 0;
    std::string text;
};

// The words of a label track; `error` says what is wrong with the first bad line (and the words
// are then empty). An empty text is an empty track.
std::vector<TimedWord> parseWordTimings(std::string_view text, std::string& error);

// A word as it is compared: lower case, without the punctuation around it ("Time," is "time").
std::string plainWord(std::string_view word);

}  // namespace manifest
