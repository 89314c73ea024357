// Word timings: a narration clip's words and when each is heard, as an Audacity label track (a
// line per word: start and end in seconds from the clip's start, then the word as written, each
// separated by a tab). assets/README.md says how to make them.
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

// What is wrong with a clip's timings against the words it speaks and its length in seconds:
// "" when they hold (the same words in order, times that rise, every word inside the clip).
std::string checkWordTimings(const std::vector<TimedWord>& words, std::string_view spoken, double clipSeconds);

}  // namespace manifest
