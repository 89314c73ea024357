// The runner's script: one event a line, `<seconds> <verb> [args]`, `#` starts a comment.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

enum class Verb {
    Tap,
    Down,
    Move,
    Up,
    TapPx,
    Back,
    Background,
    Foreground,
    ContextLost,
    Volume,
    Close,
    Dump,
    Screenshot,
    End,
};

// The longest run the book is asked for: a day of book time. Times and --until beyond it are bad
// input (a run of a day is five million frames).
constexpr double kMaxBookTime = 24 * 60 * 60;

struct ScriptEvent {
    int line = 0;
    double t = 0;  // seconds from launch, on the runner's clock
    Verb verb = Verb::End;
    float x = 0, y = 0;  // tap, down, move, up (design points); tap-px (view pixels)
    float value = 0;     // volume
    std::string file;    // screenshot
};

struct Script {
    std::vector<ScriptEvent> events;
};

// Parses the whole script; on bad input returns nothing and sets `error` to a message that names
// the line ("script.txt:3: unknown verb 'tapp'").
std::optional<Script> parseScript(std::istream& in, const std::string& name, std::string& error);

// A bad token as a message quotes it: in quotes, cut to a short prefix ("'abc...'") so a huge
// token never makes a huge message, with every byte that is not printable shown as \xNN (and a
// backslash or quote behind a backslash), so nothing of it reaches the terminal as a control.
std::string quoteToken(const std::string& token);
// Text from outside (a token, a path) as it is safe to print: see quoteToken.
std::string printable(std::string_view text);

// Numbers as the command line and the script write them. `finite` refuses nan and inf.
bool parseNumber(const std::string& text, double& out, bool finite = true);
bool parseFloat(const std::string& text, float& out, bool finite = true);

}  // namespace headless
