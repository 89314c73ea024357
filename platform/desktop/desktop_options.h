// The desktop program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    std::string assets;  // empty: the default folder
    std::string store;   // empty: the user's data folder
    int width = 1024, height = 768;
    float density = 1;                // --density D: view pixels per dp
    std::string checkAssets;          // --check-assets DIR
    std::optional<double> quitAfter;  // --quit-after SECONDS (smoke tests)
    bool parentalGate = false;        // --parental-gate on|off
    std::string microphone;           // --microphone FILE.wav; empty: the system's microphone
    std::string trace;                // --trace FILE: the trace as JSON lines; empty: none
    bool help = false;
};

// Parses the arguments after the program name (a value follows its option or an equals sign);
// nullopt with a one-line message on bad input, a --store file whose folder is missing included.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
// assets/ of the repository when it holds real pictures, else the generated pack.
std::string defaultAssets();
// tools/align/align.mjs of the repository.
std::string alignScript();

}  // namespace desktop
