// The desktop's settings file in the user's data folder: "settings.txt", the store's plain
// "key=value" lines. Earlier versions called it "settings.json"; such a file is taken over.
#pragma once

#include <filesystem>
#include <string>

namespace desktop {

inline constexpr const char* kSettingsFile = "settings.txt";
inline constexpr const char* kOldSettingsFile = "settings.json";

// The settings file to open in `folder`. When only the old file is there it is renamed to the
// new name, so the music switch carries over; when the rename fails, the old file is used.
std::string settingsFileIn(const std::filesystem::path& folder);

}  // namespace desktop
