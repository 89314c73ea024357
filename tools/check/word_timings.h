// The checker's part of the word timings (content/timed_words.h reads them): a clip's timings held
// against the words it speaks and its length.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "timed_words.h"

namespace manifest {

// What is wrong with a clip's timings against the words it speaks and its length in seconds:
// "" when they hold (the same words in order, times that rise, every word inside the clip).
std::string checkWordTimings(const std::vector<TimedWord>& words, std::string_view spoken, double clipSeconds);

}  // namespace manifest
