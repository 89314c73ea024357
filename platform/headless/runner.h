// storybook-headless: runs the real app from launch on a virtual clock from a script and prints
// what it did, one JSON object a line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "common/book_host.h"
#include "headless/script.h"

namespace headless {

// Bad input (options or script): one line that says what is wrong, and exit status 2.
constexpr int kExitBadInput = 2;

struct RunOptions {
    book::BookHost::Options host;
    std::string scriptPath;
    std::optional<double> until;
    bool render = false;
};

// Parses the command line (without the program name). Returns nothing and sets `error` on bad
// input; sets `help` when usage was asked for.
std::optional<RunOptions> parseOptions(const std::vector<std::string>& args, std::string& error, bool& help);

// The asset folder used without --assets: the repo's assets/ when it holds real pictures, else
// the generated placeholder pack.
std::string defaultAssets();

const char* usage();

// One trace event as its output line: `t` with three decimals first, then the event's members.
std::string traceLine(const eng::Json& event);

// Runs the script; the trace goes to `out`, messages to `err`. Returns the exit status.
int run(const RunOptions& options, const Script& script, std::ostream& out, std::ostream& err);

// The whole program: options, script, run.
int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace headless
