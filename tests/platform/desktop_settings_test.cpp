// The desktop's settings file: its name, and a settings file of an earlier version taken over.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../common/temp_dir.h"
#include "settings_file.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened also reads as "", so check that it exists before trusting an empty
// result.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesktopSettings, TheFileIsSettingsTxtAndAnOldSettingsJsonIsTakenOver) {
    struct Case {
        const char* what;
        bool current, old;
        std::string want;  // the file's content after, "" when it is not there
        bool oldStays;
    };
    // An existing settings.txt wins: with both files present it keeps "current" and settings.json
    // stays beside it.
    const Case cases[] = {
        {"a first run", false, false, "", false},
        {"only the old file", false, true, "old", false},
        {"both", true, true, "current", true},
        {"only the new file", true, false, "current", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testfiles::TempDir dir;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // settingsFileIn looks.
        if (c.current) std::ofstream(dir.path() / "settings.txt") << "current";
        if (c.old) std::ofstream(dir.path() / "settings.json") << "old";
        const std::string path = desktop::settingsFileIn(dir.path());
        EXPECT_EQ(path, (dir.path() / "settings.txt").string());
        // On a first run the path is returned although no file is created there.
        EXPECT_EQ(fs::exists(path), !c.want.empty());
        if (!c.want.empty()) {
            EXPECT_EQ(contentOf(path), c.want);
        }
        // With only the old file, "old" must now be in settings.txt and settings.json gone: a
        // move, not a copy.
        EXPECT_EQ(fs::exists(dir.path() / "settings.json"), c.oldStays);
    }
}

TEST(DesktopSettings, AFolderUnderTheOldNameIsLeftAlone) {
    const testfiles::TempDir dir;
    // A directory passes a bare existence check, so this catches a takeover that would rename it
    // to settings.txt.
    fs::create_directory(dir.path() / "settings.json");
    EXPECT_EQ(desktop::settingsFileIn(dir.path()), (dir.path() / "settings.txt").string());
    EXPECT_TRUE(fs::is_directory(dir.path() / "settings.json"));
}

}  // namespace
