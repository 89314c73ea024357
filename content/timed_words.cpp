#include "timed_words.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace manifest {
namespace {

// A plain decimal number of seconds ("1.25", "-0.5", "2e-3"). Read with strtod, which every
// toolchain the book is built with has for floating point (not every one's from_chars does); the
// characters are checked first so that no space, "inf", "nan" or hex form gets through, and the
// book never changes the "C" locale strtod reads by.
bool toSeconds(std::string_view field, double& out) {
    if (field.empty() || field.front() == '+') return false;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
    }
    const std::string text(field);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

std::vector<TimedWord> parseWordTimings(std::string_view text, std::string& error) {
    std::vector<TimedWord> words;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        TimedWord w;
        if (tab2 == std::string_view::npos || !toSeconds(line.substr(0, tab1), w.start) ||
            !toSeconds(line.substr(tab1 + 1, tab2 - tab1 - 1), w.end)) {
            error = "line " + std::to_string(lineNumber) + " is not start<TAB>end<TAB>word";
            return {};
        }
        w.text = std::string(line.substr(tab2 + 1));
        words.push_back(std::move(w));
    }
    return words;
}

std::string plainWord(std::string_view word) {
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    while (!word.empty() && !letter(word.front())) word.remove_prefix(1);
    while (!word.empty() && !letter(word.back())) word.remove_suffix(1);
    std::string out(word);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace manifest
