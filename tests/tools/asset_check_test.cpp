/*
 * Runs the asset checker over folders whose contents are known and compares its report, and the
 * text formatted from it, with what was put there. The first tests need nothing but temporary
 * folders, filled with rendered pictures and a few hand-written bytes. The later ones read the
 * pack generated by the build, and skip themselves when none was generated. Spoiled timings and
 * misplaced clips are always put in a temporary folder, so the pack itself is only read.
 */
#include "asset_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "../common/temp_dir.h"
#include "manifest.h"
#include "mp3_length.h"
#include "picture.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since an ofstream creates a file but not its directories. Binary
// mode keeps the bytes as given, which matters because the checker looks at file contents.
void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Matches the whole path only; a finding's detail has to be checked separately.
bool listed(const std::vector<manifest::Finding>& findings, std::string_view path) {
    return std::any_of(findings.begin(), findings.end(), [&](const manifest::Finding& f) { return f.path == path; });
}

}  // namespace

TEST(AssetCheck, AnEmptyFolderMissesEveryAsset) {
    testfiles::TempDir dir;
    const manifest::CheckReport report = manifest::checkAssets(dir.path());
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(report.assetCount, manifest::allAssets().size());
    // Stops the test here on a different count, so the indexing below stays in range. The loop
    // also pins the order: missing files are reported in the manifest's order.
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
    // Width and frames are cut together, so the one frame left still fits the narrower picture.
    // Only this copy changes: the checker still measures against the manifest's two frames, 2 x
    // 196 = 392 pixels.
    narrow.width = 196;
    narrow.frames.pop_back();
    writeFile(dir.path() / "gfx/TamatTiwu.png", manifest::gen::renderPicturePng(narrow));
    // A right sheet and a right sound are fine.
    writeFile(dir.path() / "gfx/TamatNenek.png",
              manifest::gen::renderPicturePng(*manifest::findAsset("gfx/TamatNenek.png")));
    // Two ways an MP3 may begin: straight with a frame header, whose first eleven bits are set
    // (0xff, then the top of 0xf3), or with an ID3 tag. Neither may add to the three wrong kinds
    // counted below.
    writeFile(dir.path() / "sfx/star.mp3", {0xff, 0xf3, 0x60, 0xc4, 0, 0, 0, 0});
    writeFile(dir.path() / "sfx/salah.mp3", {'I', 'D', '3', 4, 0, 0, 0, 0});

    const manifest::CheckReport r = manifest::checkAssets(dir.path());
    EXPECT_EQ(r.wrongKind.size(), 3u);
    EXPECT_TRUE(listed(r.wrongKind, "sfx/touch.mp3"));
    EXPECT_TRUE(listed(r.wrongKind, "gfx/Title.png"));
    EXPECT_TRUE(listed(r.wrongKind, "fonts/ARLRDBD.TTF"));
    ASSERT_EQ(r.tooSmall.size(), 1u);
    EXPECT_EQ(r.tooSmall[0].path, "gfx/TamatTiwu.png");
    EXPECT_EQ(r.tooSmall[0].detail, "196 x 233 pixels, its frames need 392 x 233");
    // Seven files were written above. A file of the wrong kind or size is still present, so it is
    // not reported as missing as well.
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

// The pack's own clips and word timings, copied in and then spoiled one way at a time.
TEST(AssetCheck, RefusesWordTimingsThatDifferFromTheLineAndClipsLongerThanTheirLine) {
    if (!STORYBOOK_ASSET_PACK_GENERATED) GTEST_SKIP() << "real assets in the repo: no pack is generated";
    const fs::path pack = STORYBOOK_ASSET_PACK_DIR;
    auto text = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string good = text(pack / "voice_id/1_1.words.txt");
    // Takes the first line, then what follows its second tab: "0.000<TAB>0.400<TAB>Once" would
    // give "Once". The cases below replace this word and line, so they rely on it.
    ASSERT_EQ(good.substr(0, good.find('\n')).substr(good.find('\t', good.find('\t') + 1) + 1), "Once");
    // The clip is the length its slot leaves, less a breath, and the encoder's delay and padding
    // (under a tenth of a second): the checker reads it from the frames.
    const std::optional<double> seconds = manifest::mp3Seconds(pack / "voice_id/1_1.mp3");
    const double slot = manifest::findAsset("voice_id/1_1.mp3")->seconds;
    ASSERT_TRUE(seconds.has_value());
    // For a slot of 4.00 s the clip would have to last between 3.85 and 3.95 s.
    EXPECT_GT(*seconds, slot - 0.15);
    EXPECT_LT(*seconds, slot - 0.05);

    struct Case {
        const char* what;
        std::string timings;
        const char* finding;  // "" when the timings hold
    };
    // Changes the first occurrence only. The text must occur in the track, as replace throws when
    // find returns npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The track with its line n (from 0) put in place of the pack's.
    auto withLine = [&](int n, const std::string& line) {
        // Each step moves just past the next newline, so n = 1 ends at the start of the second
        // line. The line's own newline is left in place.
        std::string t = good;
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) at = t.find('\n', at) + 1;
        t.replace(at, t.find('\n', at) - at, line);
        return t;
    };
    // Findings count words and lines from 1 while withLine counts from 0, so withLine(1, ...)
    // spoils word 2. To leave a word out, the search for a newline starts before the final one,
    // which cuts off exactly the last line.
    const Case cases[] = {
        {"the pack's own", good, ""},
        {"case and punctuation aside", replaced("Once", "ONCE!"), ""},
        {"a word not in the line", replaced("\tcalm\n", "\tquiet\n"),
         "word 8 is \"quiet\" where the line says \"calm\""},
        {"a word left out", good.substr(0, good.rfind('\n', good.size() - 2) + 1),
         "word 11 is \"\" where the line says \"kingdom\""},
        {"a word ending before it starts", withLine(0, "0.500\t0.400\tOnce"),
         "word 1 (\"Once\") ends before it starts"},
        {"times going back", withLine(1, "0.100\t0.900\tupon"),
         "word 2 (\"upon\") starts before the word ahead of it ends"},
        {"a word past the clip's end", good + "9.000\t9.500\tagain\n", "word 12 is \"again\""},
        {"not a label track", "Once upon a time\n", "line 1 is not start<TAB>end<TAB>word"},
        {"a time that is no number", withLine(0, "nan\t0.500\tOnce"), "line 1 is not start<TAB>end<TAB>word"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so no finding carries over from the one before.
        testfiles::TempDir dir;
        fs::create_directories(dir.path() / "voice_id");
        fs::copy_file(pack / "voice_id/1_1.mp3", dir.path() / "voice_id/1_1.mp3");
        std::ofstream(dir.path() / "voice_id/1_1.words.txt", std::ios::binary) << c.timings;
        const manifest::CheckReport r = manifest::checkAssets(dir.path());
        const auto found = std::find_if(r.badTimings.begin(), r.badTimings.end(),
                                        [](const manifest::Finding& f) { return f.path == "voice_id/1_1.words.txt"; });
        if (*c.finding == 0) {
            // The message is evaluated only when the expectation fails, and then found points at a
            // real finding, so reading its detail is valid.
            EXPECT_EQ(found, r.badTimings.end()) << c.what << ": " << found->detail;
        } else {
            ASSERT_NE(found, r.badTimings.end()) << c.what;
            EXPECT_NE(found->detail.find(c.finding), std::string::npos) << c.what << ": " << found->detail;
        }
    }

    // Page 1's first clip (5.65 s) where its second line's clip belongs (3.6 s before line 3).
    testfiles::TempDir dir;
    fs::create_directories(dir.path() / "voice_id");
    // The new name alone makes the clip too long, because the time allowed comes from the manifest
    // entry for its path.
    fs::copy_file(pack / "voice_id/1_1.mp3", dir.path() / "voice_id/1_2.mp3");
    const manifest::CheckReport r = manifest::checkAssets(dir.path());
    // This is the only clip in the folder, so exactly one can be too long; the missing ones are
    // not counted here.
    ASSERT_EQ(r.tooLong.size(), 1u);
    EXPECT_EQ(r.tooLong[0].path, "voice_id/1_2.mp3");
    EXPECT_NE(r.tooLong[0].detail.find("its line is given 3.60 s before the next one starts"), std::string::npos)
        << r.tooLong[0].detail;
    EXPECT_NE(manifest::formatReport(r, dir.path()).find("too long:   voice_id/1_2.mp3: 5.7"), std::string::npos);
}
