// Writes the whole placeholder pack into a folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "manifest.h"

namespace manifest::gen {

struct PackOptions {
    bool pictures = true;
    bool sounds = true;
    bool fonts = true;
    int jobs = 2;        // audio jobs at a time
    bool force = false;  // ignore the stamps
    // A folder of real assets: a file found there is copied in place of its placeholder.
    std::filesystem::path realAssets;
    // Only assets for which this returns true (all when empty).
    std::function<bool(const Asset&)> filter;
};

struct PackResult {
    int written = 0;
    int upToDate = 0;
    int fromReal = 0;
    int silent = 0;  // sounds written silent for want of a tool
    std::vector<std::string> errors;
    double seconds = 0;
};

PackResult generatePack(const std::filesystem::path& outDir, const PackOptions& options);

// Where the fonts come from: the first file that exists of a list of free Debian fonts.
std::filesystem::path fontSource(std::string_view path);

}  // namespace manifest::gen
