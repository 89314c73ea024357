// Compares an asset folder with the manifest: what is missing, of the wrong kind, a sheet too
// small for its frames, a narration clip longer than the time its line is given, word timings
// that do not match their clip.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace manifest {

struct Finding {
    std::string path;    // as in the manifest
    std::string detail;  // e.g. "expected MP3, found PNG"
};

struct CheckReport {
    std::size_t assetCount = 0;  // assets in the manifest
    std::vector<std::string> missing;
    std::vector<Finding> wrongKind;
    std::vector<Finding> tooSmall;
    std::vector<Finding> tooLong;     // a clip that would still speak when its line's time is up
    std::vector<Finding> badTimings;  // word timings whose words or times do not fit their clip

    bool complete() const {
        return missing.empty() && wrongKind.empty() && tooSmall.empty() && tooLong.empty() && badTimings.empty();
    }
};

CheckReport checkAssets(const std::filesystem::path& dir);

// A readable report, one finding a line, ending in a summary line.
std::string formatReport(const CheckReport& report, const std::filesystem::path& dir);

// What a file's first bytes say it is: "PNG", "MP3", "font" or "unknown" (also for unreadable).
std::string sniffFileType(const std::filesystem::path& file);

}  // namespace manifest
