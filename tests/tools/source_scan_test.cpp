// Every file name a scene can load is in the manifest: scans src/ for asset-like literals.
#include <gtest/gtest.h>

#include <filesystem>

#include "literal_scan.h"
#include "manifest.h"

namespace {

namespace fs = std::filesystem;

void expectKnown(const std::string& literal, const std::string& where) {
    // A name holding % is a number pattern rather than one path, so it passes when its expansion
    // yields at least one entry.
    if (literal.find('%') != std::string::npos) {
        EXPECT_FALSE(toolstest::expandNumbered(literal).empty()) << where << ": " << literal;
    } else {
        EXPECT_NE(manifest::findAsset(literal), nullptr) << where << ": \"" << literal << "\" is not in the manifest";
    }
}

}  // namespace

TEST(SourceScan, FindsAssetLiterals) {
    const auto found = toolstest::assetLiterals(
        R"(play("sfx/touch"); load("gfx/Title.png"); prefix("gfx/SceneGame02/Puzzle"); "voice_id/1_1.mp3" "fonts/" "sfx/result" + n)");
    // The bare sfx/touch gains .mp3, while the argument of prefix, the plain folder and the name
    // joined to n are left out, because none of them is a whole file name.
    EXPECT_EQ(found, (std::vector<std::string>{"sfx/touch.mp3", "gfx/Title.png", "voice_id/1_1.mp3"}));
}

TEST(SourceScan, EveryAssetNamedInSrcIsInTheManifest) {
    const fs::path src = fs::path(STORYBOOK_SOURCE_DIR) / "src";
    int literals = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        // The walk yields folders as well as files, so both the file type and the extension decide
        // what is read.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".inc")) continue;
        for (const std::string& literal : toolstest::assetLiterals(toolstest::readFile(entry.path()))) {
            ++literals;
            expectKnown(literal, fs::relative(entry.path(), src).string());
        }
    }
    RecordProperty("literals", literals);
}
