// The score text the games show on their score panels.
#pragma once

#include <string>

namespace games {

// The score with four digits: "0000", "0040", "0250"; from 1000 on as it is.
std::string fourDigitScore(int score);

}  // namespace games
