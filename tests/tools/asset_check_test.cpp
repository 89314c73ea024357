/*
 * Runs the asset checker over three folders: an empty one, one filled by hand with right and wrong
 * files, and the pack made by the build. The first two are temporary, so the real assets are never
 * touched. Expected counts come from the manifest's own asset list, which lets that list grow
 * without edits here.
 */
#include "asset_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../common/temp_dir.h"
#include "manifest.h"
#include "picture.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // An output stream does not create folders, so sfx, gfx and fonts must exist before the open.
    // Binary mode keeps newline bytes inside a PNG from being translated on Windows.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool listed(const std::vector<manifest::Finding>& findings, std::string_view path) {
    return std::any_of(findings.begin(), findings.end(), [&](const manifest::Finding& f) { return f.path == path; });
}

}  // namespace

TEST(AssetCheck, AnEmptyFolderMissesEveryAsset) {
    testfiles::TempDir dir;
    const manifest::CheckReport report = manifest::checkAssets(dir.path());
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(report.assetCount, manifest::allAssets().size());
    // The sizes must match before the loop, which uses one index for both lists; the loop then
    // also pins the report to manifest order.
    ASSERT_EQ(report.missing.size(), manifest::allAssets().size());
    for (std::size_t i = 0; i < report.missing.size(); ++i) EXPECT_EQ(report.missing[i], manifest::allAssets()[i].path);
    const std::string text = manifest::formatReport(report, dir.path());
    EXPECT_NE(text.find("missing:    sfx/07CacingMasukDalam Tanah.mp3\n"), std::string::npos);
    EXPECT_NE(text.find("incomplete: " + std::to_string(report.missing.size()) + " missing"), std::string::npos);
}

TEST(AssetCheck, FindsWrongKindsAndSheetsTooSmall) {
    testfiles::TempDir dir;
    const manifest::Asset* png = manifest::findAsset("gfx/ButtonHome.png");
    const std::vector<std::uint8_t> pngBytes = manifest::gen::renderPicturePng(*png);
    // A picture where a sound belongs, text where a picture belongs, a font that is a PNG.
    writeFile(dir.path() / "sfx/touch.mp3", pngBytes);
    writeFile(dir.path() / "gfx/Title.png", {'h', 'e', 'l', 'l', 'o'});
    writeFile(dir.path() / "fonts/ARLRDBD.TTF", pngBytes);
    // A two-frame sheet of 2 x 196 x 233 pixels cut down to one frame's width.
    manifest::Asset narrow = *manifest::findAsset("gfx/TamatTiwu.png");
    // This changes a copy, so the checker still expects both frames: 2 x 196 = 392 pixels wide
    // against the 196 on disk.
    narrow.width = 196;
    narrow.frames.pop_back();
    writeFile(dir.path() / "gfx/TamatTiwu.png", manifest::gen::renderPicturePng(narrow));
    // A right sheet and a right sound are fine.
    writeFile(dir.path() / "gfx/TamatNenek.png",
              manifest::gen::renderPicturePng(*manifest::findAsset("gfx/TamatNenek.png")));
    // Eight bytes are enough to pass as MP3, either from a bare frame sync (0xff, then three set
    // bits) or from an ID3 tag.
    writeFile(dir.path() / "sfx/star.mp3", {0xff, 0xf3, 0x60, 0xc4, 0, 0, 0, 0});
    writeFile(dir.path() / "sfx/salah.mp3", {'I', 'D', '3', 4, 0, 0, 0, 0});

    const manifest::CheckReport r = manifest::checkAssets(dir.path());
    // With exactly three findings, the three lookups below fix the whole set whatever its order.
    EXPECT_EQ(r.wrongKind.size(), 3u);
    EXPECT_TRUE(listed(r.wrongKind, "sfx/touch.mp3"));
    EXPECT_TRUE(listed(r.wrongKind, "gfx/Title.png"));
    EXPECT_TRUE(listed(r.wrongKind, "fonts/ARLRDBD.TTF"));
    ASSERT_EQ(r.tooSmall.size(), 1u);
    EXPECT_EQ(r.tooSmall[0].path, "gfx/TamatTiwu.png");
    EXPECT_EQ(r.tooSmall[0].detail, "196 x 233 pixels, its frames need 392 x 233");
    // Seven files were written. The wrong and the undersized ones exist, so they do not count as
    // missing too.
    EXPECT_EQ(r.missing.size(), manifest::allAssets().size() - 7);
    const std::string text = manifest::formatReport(r, dir.path());
    EXPECT_NE(text.find("wrong kind: sfx/touch.mp3: expected MP3 (effect), found PNG"), std::string::npos);
    EXPECT_EQ(manifest::sniffFileType(dir.path() / "sfx/salah.mp3"), "MP3");
}

TEST(AssetCheck, TheBuildsPackIsComplete) {
    if (!STORYBOOK_ASSET_PACK_GENERATED) GTEST_SKIP() << "real assets in the repo: no pack is generated";
    const manifest::CheckReport r = manifest::checkAssets(STORYBOOK_ASSET_PACK_DIR);
    EXPECT_TRUE(r.complete()) << manifest::formatReport(r, STORYBOOK_ASSET_PACK_DIR);
}
