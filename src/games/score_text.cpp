/*
 * Pads by testing rising limits, so 7 stops at the first and gives "0007".
 */
#include "games/score_text.h"

namespace games {

std::string fourDigitScore(int score) {
    std::string digits = std::to_string(score);
    if (score < 10) return "000" + digits;
    if (score < 100) return "00" + digits;
    if (score < 1000) return "0" + digits;
    return digits;
}

}  // namespace games
