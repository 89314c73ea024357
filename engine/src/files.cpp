#include "engine/files.h"

#include <cstdio>
#include <filesystem>

namespace eng {

bool FileUtils::exists(const std::string& assetPath) const {
    std::error_code ec;
    return !assetPath.empty() && std::filesystem::is_regular_file(std::filesystem::path(root_) / assetPath, ec);
}

std::string FileUtils::fullPath(const std::string& assetPath) {
    requested_.insert(assetPath);
    if (!exists(assetPath)) {
        warnMissing(assetPath);
        return {};
    }
    return (std::filesystem::path(root_) / assetPath).string();
}

void FileUtils::warnMissing(const std::string& assetPath) {
    if (warned_.insert(assetPath).second) std::fprintf(stderr, "warning: missing asset \"%s\"\n", assetPath.c_str());
}

}  // namespace eng
