/*
 * Parses a script into a list of timed events and supplies the number parsing and message quoting
 * that the command line uses too. parseScript splits each line into words, checks the time against
 * the previous event's, looks the verb up in kVerbs and reads as many arguments as the table says.
 * The first mistake ends parsing with a message naming the line. Text from outside passes through
 * printable or quoteToken before it enters a message.
 */
#include "headless/script.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

namespace headless {

namespace {

// The length of the UTF-8 character at `i` when it is whole and printable; 0 otherwise (a lone
// or broken byte, or a C1 control character, which a terminal may take as the start of a command).
size_t printableCharacter(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length. For C3 A9 it is 2; the mask leaves 3, and shifting
    // in the low six bits of A9 yields U+00E9.
    const size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    char32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast refuses overlong forms: C0 AF decodes to 0x2F, below the 0x80 that two bytes must
    // reach. Surrogates and values past Unicode's end are refused as well.
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp <= 0x9F) return 0;
    return len;
}

}  // namespace

// Escaping the backslash itself keeps the result unambiguous: an escape byte shows as \x1B, while
// those four characters typed literally show as \\x1B. After a bad byte it moves on by one, so a
// valid character behind it is still recognised.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
        } else if (const size_t len = printableCharacter(text, i)) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
        }
    }
    return out;
}

std::string quoteToken(const std::string& token) {
    constexpr size_t kShown = 32;
    if (token.size() <= kShown) return "'" + printable(token) + "'";
    // Cut before a UTF-8 continuation byte never splits a character.
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    // The limit counts bytes before escaping, so the shown part can grow to four times 32
    // characters. The size given is that of the whole token.
    return "'" + printable(std::string_view(token).substr(0, cut)) + "...' (" + std::to_string(token.size()) +
           " bytes)";
}

// The whole text must be a number: "1e3" and "+2" pass, "2s" and a lone "+" do not. `out` is
// unchanged on failure.
bool parseNumber(const std::string& text, double& out, bool finite) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return false;
    if (finite && !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseFloat(const std::string& text, float& out, bool finite) {
    double v = 0;
    if (!parseNumber(text, v, finite)) return false;
    // Checked before narrowing, since a value such as 1e39 fits a double but not a float.
    if (finite && (v > 3.4e38 || v < -3.4e38)) return false;
    out = float(v);
    return true;
}

namespace {

struct VerbInfo {
    const char* word;
    Verb verb;
    int args;  // 2: a point, 1: one value or name, 0: none
};

// The argument count also picks the wording from kShapes in parseScript. A new verb with one
// argument needs its own branch there to store it.
constexpr VerbInfo kVerbs[] = {
    {"tap", Verb::Tap, 2},
    {"down", Verb::Down, 2},
    {"move", Verb::Move, 2},
    {"up", Verb::Up, 2},
    {"tap-px", Verb::TapPx, 2},
    {"back", Verb::Back, 0},
    {"background", Verb::Background, 0},
    {"foreground", Verb::Foreground, 0},
    {"context-lost", Verb::ContextLost, 0},
    {"volume", Verb::Volume, 1},
    {"close", Verb::Close, 0},
    {"dump", Verb::Dump, 0},
    {"screenshot", Verb::Screenshot, 1},
    {"end", Verb::End, 0},
};

// Words of the line up to a comment: `#` at the start of a word ends the line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    // Words end at white space, so a screenshot's file name cannot contain a space.
    while (in >> w) {
        if (w[0] == '#') break;
        out.push_back(w);
    }
    return out;
}

}  // namespace

std::optional<Script> parseScript(std::istream& in, const std::string& name, std::string& error) {
    Script script;
    std::string line;
    int number = 0;
    double last = 0;
    std::string lastText = "0";
    auto fail = [&](const std::string& message) {
        error = printable(name) + ":" + std::to_string(number) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so messages match the line numbers an editor
        // shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;

        ScriptEvent e;
        e.line = number;
        if (!parseNumber(w[0], e.t) || e.t < 0)
            return fail(quoteToken(w[0]) + " is not a time in seconds (a number from 0 on)");
        if (e.t > kMaxBookTime)
            return fail("time " + quoteToken(w[0]) + " is beyond a day of book time (" +
                        std::to_string(int(kMaxBookTime)) + " s)");
        // Equal times are allowed, and such events keep their order in the file.
        if (e.t < last)
            return fail("time " + quoteToken(w[0]) + " goes back before the previous event at " + quoteToken(lastText));
        if (w.size() < 2) return fail("a verb must follow the time");

        const VerbInfo* info = nullptr;
        for (auto& v : kVerbs)
            if (w[1] == v.word) info = &v;
        if (!info) return fail("unknown verb " + quoteToken(w[1]));
        e.verb = info->verb;

        int given = int(w.size()) - 2;
        // "1 tap 10" has one argument where two are wanted, which gives "'tap' takes two numbers X
        // Y, got 1". Past this check the argument indexes below are in range.
        if (given != info->args) {
            static const char* kShapes[] = {"no arguments", "one argument", "two numbers X Y"};
            return fail("'" + std::string(info->word) + "' takes " + kShapes[info->args] + ", got " +
                        std::to_string(given));
        }
        if (info->args == 2) {
            if (!parseFloat(w[2], e.x)) return fail(quoteToken(w[2]) + " is not a number");
            if (!parseFloat(w[3], e.y)) return fail(quoteToken(w[3]) + " is not a number");
        } else if (e.verb == Verb::Volume) {
            // Any number, even one outside 0 … 1 or not a number at all: the app must cope.
            if (!parseFloat(w[2], e.value, false)) return fail(quoteToken(w[2]) + " is not a number");
        } else if (e.verb == Verb::Screenshot) {
            e.file = w[2];
        }
        last = e.t;
        lastText = w[0];
        script.events.push_back(std::move(e));
    }
    // getline stops the loop at the end of the file and on a read error alike; only bad() tells a
    // script cut short from a complete one.
    if (in.bad()) {
        error = printable(name) + ": could not be read";
        return std::nullopt;
    }
    return script;
}

}  // namespace headless
