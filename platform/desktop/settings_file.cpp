/*
 * Picks the settings path; an existing current file wins, and the old one is renamed only without
 * it.
 */
#include "settings_file.h"

namespace desktop {

std::string settingsFileIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path current = folder / kSettingsFile, old = folder / kOldSettingsFile;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link at the current name blocks the
    // rename.
    if (fs::exists(fs::symlink_status(current, ec)) || !fs::is_regular_file(fs::symlink_status(old, ec)))
        return current.string();
    fs::rename(old, current, ec);
    return ec ? old.string() : current.string();
}

}  // namespace desktop
