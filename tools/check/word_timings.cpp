/*
 * Checks a clip's timed words in two passes, first the wording and then the times, and returns a
 * message for the first fault met or "" when both passes hold.
 */
#include "word_timings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace manifest {
namespace {

std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

std::string checkWordTimings(const std::vector<TimedWord>& words, std::string_view spoken, double clipSeconds) {
    std::vector<std::string> want;
    std::istringstream in{std::string(spoken)};
    // A token that plainWord reduces to nothing, needs no timing of its own.
    for (std::string w; in >> w;)
        if (!plainWord(w).empty()) want.push_back(plainWord(w));
    // Running to the longer list catches missing and extra words: with three spoken and two timed,
    // the third round compares "" with the last word and reports word 3.
    for (std::size_t i = 0; i < std::max(want.size(), words.size()); ++i) {
        const std::string got = i < words.size() ? plainWord(words[i].text) : "";
        const std::string need = i < want.size() ? want[i] : "";
        if (got != need)
            return "word " + std::to_string(i + 1) + " is \"" + (i < words.size() ? words[i].text : "") +
                   "\" where the line says \"" + need + "\"";
    }
    // A label track rounds to the millisecond: allow that much at the clip's end.
    constexpr double kRounding = 0.0015;
    double before = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const TimedWord& w = words[i];
        const std::string which = "word " + std::to_string(i + 1) + " (\"" + w.text + "\")";
        if (w.start < 0 || w.end < w.start) return which + " ends before it starts";
        // Gaps pass, and so does a tiny overlap: after an end of 1.001, a start of 1.000 passes
        // but 0.999 fails.
        if (w.start + kRounding < before) return which + " starts before the word ahead of it ends";
        if (w.end > clipSeconds + kRounding)
            return which + " ends at " + fmt(w.end) + " s, after the clip's end at " + fmt(clipSeconds) + " s";
        before = w.end;
    }
    return "";
}

}  // namespace manifest
