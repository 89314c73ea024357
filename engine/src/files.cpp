#include "engine/files.h"

#include <cstdio>
#include <filesystem>

namespace eng {

bool FileUtils::exists(const std::string& assetPath) const {
    std::error_code ec;
    return !assetPath.empty() && std::filesystem::is_regular_file(std::filesystem::path(root_) / assetPath, ec);
}

std::string FileUtils::lookUp(const std::string& assetPath) const {
    return exists(assetPath) ? (std::filesystem::path(root_) / assetPath).string() : std::string();
}

std::string FileUtils::fullPath(const std::string& assetPath) {
    requested_.insert(assetPath);
    std::string full = lookUp(assetPath);
    if (full.empty()) warnMissing(assetPath);
    return full;
}

void FileUtils::warnMissing(const std::string& assetPath) {
    warnOnce(assetPath, "missing asset \"" + assetPath + "\"");
}

void FileUtils::warnOnce(const std::string& assetPath, const std::string& message) {
    if (warned_.insert(assetPath).second) std::fprintf(stderr, "warning: %s\n", message.c_str());
}

}  // namespace eng
