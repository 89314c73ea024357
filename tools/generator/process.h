// Runs external tools from argument vectors (never through a shell: names hold blanks).
#pragma once

#include <string>
#include <vector>

namespace manifest::gen {

// The full path of an executable found on PATH, or "" when there is none.
std::string findTool(const std::string& name);
// Runs argv[0] (searched on PATH) with its output discarded; true when it exits with 0.
bool runTool(const std::vector<std::string>& argv);

}  // namespace manifest::gen
