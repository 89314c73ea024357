/*
 * Pulls quoted asset paths out of source text in the manifest's own spelling, so that they can be
 * looked up there. Numbered patterns come through with their placeholder intact, and
 * expandNumbered turns them into paths that exist.
 */
#include "literal_scan.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "manifest.h"

namespace toolstest {

std::vector<std::string> assetLiterals(const std::string& text) {
    // Built once, as compiling a regex is slow. The name may not contain a backslash or newline,
    // so a literal with an escape in it is not found.
    static const std::regex literal("\"((?:gfx|sfx|voice_id|fonts)/[^\"\\\\\\n]*)\"");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        std::string s = (*it)[1];
        if (s.empty() || s.back() == '/') continue;
        // A literal that is concatenated ("sfx/result" + n) is a prefix, not a name.
        const auto after = text.find_first_not_of(" \t\r\n", static_cast<std::size_t>(it->position() + it->length()));
        if (after != std::string::npos && text[after] == '+') continue;
        if (s.rfind("gfx/", 0) == 0) {
            if (s.size() < 4 || s.compare(s.size() - 4, 4, ".png") != 0) continue;
        } else if (s.rfind("fonts/", 0) == 0) {
            if (s.find('.') == std::string::npos) continue;
        } else {
            s = manifest::soundFile(s);
        }
        found.push_back(s);
    }
    return found;
}

// A file that can't be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> expandNumbered(const std::string& pattern) {
    std::vector<std::string> out;
    // "%02d" doesn't contain "%d", so a pattern with one placeholder is expanded in one form: n =
    // 3 gives "3" or "03", never both.
    for (const char* format : {"%d", "%02d"}) {
        const auto at = pattern.find(format);
        if (at == std::string::npos) continue;
        for (int n = 1; n <= 16; ++n) {
            char num[8];
            std::snprintf(num, sizeof num, format, n);
            std::string candidate = pattern;
            candidate.replace(at, std::string(format).size(), num);
            if (manifest::findAsset(candidate)) out.push_back(candidate);
        }
    }
    return out;
}

}  // namespace toolstest
