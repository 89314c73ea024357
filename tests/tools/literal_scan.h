// Finds asset-like string literals in text, for the source scan.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace toolstest {

// Quoted strings starting with gfx/, sfx/, voice_id/ or fonts/ that name a whole file:
// pictures ending in ".png", fonts with an extension, sounds with ".mp3" appended when
// missing. Prefixes such as "gfx/SceneGame02/Puzzle" or "sfx/result" + n are left out; "%d" / "%02d" forms are
// kept as they are for the caller to expand.
std::vector<std::string> assetLiterals(const std::string& text);

std::string readFile(const std::filesystem::path& file);

// The manifest paths a "%d"-form names, trying the numbers 1 to 16.
std::vector<std::string> expandNumbered(const std::string& pattern);

}  // namespace toolstest
