#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "../common/temp_dir.h"
#include "asset_check.h"
#include "literal_scan.h"
#include "manifest.h"
#include "pack.h"
#include "picture.h"
#include "sound.h"

namespace {

namespace fs = std::filesystem;

// The up-to-date test counts on exactly these three: 3 written at first, then 1 taken from the
// real folder plus 2 left alone.
bool pickFew(const manifest::Asset& a) {
    return a.path == "gfx/ButtonHome.png" || a.path == "gfx/TamatTiwu.png" || a.path == "gfx/SceneRead01/Backdrop1.png";
}

// One of each kind of drawing: an icon, a figure's sheet and parts, a place, a prop, the glow.
constexpr const char* kDrawings[] = {"gfx/ButtonHome.png",
                                     "gfx/TamatTiwu.png",
                                     "gfx/SceneRead01/Backdrop1.png",
                                     "gfx/SceneRead01/PermaisuriBadan.png",
                                     "gfx/SceneRead01/PermaisuriMata.png",
                                     "gfx/SceneRead02/Vas.png",
                                     "gfx/GlowPreviewScene.png"};

bool pickDrawings(const manifest::Asset& a) {
    for (const char* p : kDrawings)
        if (a.path == p) return true;
    return false;
}

}  // namespace

TEST(Generator, PicturesAreByteIdenticalRunAfterRun) {
    // Two directories, because a second run into the same one would find its files up to date and
    // write nothing to compare.
    testfiles::TempDir first, second;
    manifest::gen::PackOptions options;
    options.sounds = options.fonts = false;
    options.filter = pickDrawings;
    EXPECT_EQ(manifest::gen::generatePack(first.path(), options).written, int(std::size(kDrawings)));
    EXPECT_EQ(manifest::gen::generatePack(second.path(), options).written, int(std::size(kDrawings)));
    for (const char* p : kDrawings) {
        const std::string a = toolstest::readFile(first.path() / p), b = toolstest::readFile(second.path() / p);
        // readFile gives an empty string for a file it can't open, so without this two missing
        // files would pass as identical.
        EXPECT_FALSE(a.empty()) << p;
        EXPECT_EQ(a, b) << p;
        EXPECT_EQ(manifest::sniffFileType(first.path() / p), "PNG");
    }
    // Different paths give different pictures, even of the same size.
    EXPECT_NE(manifest::gen::renderPicturePng(*manifest::findAsset("gfx/ButtonVoice1.png")),
              manifest::gen::renderPicturePng(*manifest::findAsset("gfx/ButtonVoice2.png")));
}

// The narration and its word timings are the same bytes whatever else was spoken before them and
// however many were spoken side by side (the voice draws its breath noise from a shared source).
TEST(Generator, NarrationAndItsWordTimingsAreByteIdenticalRunAfterRun) {
    const manifest::gen::SoundTools tools = manifest::gen::SoundTools::find();
    if (!tools.flite || !tools.sox || !tools.lame) GTEST_SKIP() << "no Flite, sox or lame";
    // The pages are copied into the filter: an initializer list's numbers end with its statement.
    auto onPages = [](std::initializer_list<int> list) {
        return [pages = std::vector<int>(list)](const manifest::Asset& a) {
            if (a.kind != manifest::Kind::Narration && a.kind != manifest::Kind::WordTimings) return false;
            for (int p : pages)
                if (a.page == p) return true;
            return false;
        };
    };
    testfiles::TempDir first, second;
    manifest::gen::PackOptions options;
    options.pictures = options.fonts = false;
    options.jobs = 1;
    options.filter = onPages({1});
    ASSERT_TRUE(manifest::gen::generatePack(first.path(), options).errors.empty());
    options.jobs = 4;
    options.filter = onPages({2, 1});
    ASSERT_TRUE(manifest::gen::generatePack(second.path(), options).errors.empty());
    int compared = 0;
    for (const manifest::Asset& a : manifest::allAssets()) {
        if (!onPages({1})(a)) continue;
        const std::string x = toolstest::readFile(first.path() / a.path),
                          y = toolstest::readFile(second.path() / a.path);
        EXPECT_FALSE(x.empty()) << a.path;
        EXPECT_EQ(x, y) << a.path;
        ++compared;
    }
    EXPECT_EQ(compared, 8) << "page 1's four clips and their four timings";
}

TEST(Generator, PicturesHaveTheManifestSize) {
    for (const char* p : {"gfx/TamatNenek.png", "gfx/SceneGame02/Puzzle1/1.png", "gfx/BackgroundNotif.png"}) {
        const manifest::Asset* a = manifest::findAsset(p);
        const manifest::gen::Image img = manifest::gen::renderPicture(*a);
        EXPECT_EQ(img.width, a->width) << p;
        EXPECT_EQ(img.height, a->height) << p;
        const std::vector<std::uint8_t> png = manifest::gen::encodePng(img);
        ASSERT_GT(png.size(), 24u);
        // The PNG header holds the width as four bytes from offset 16, highest byte first: a width
        // of 303 is 0, 0, 1, 47. Offset 25 holds the colour type.
        EXPECT_EQ((png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19], a->width) << p;
        EXPECT_EQ(png[25], 6) << "RGBA";
    }
}

TEST(Generator, UpToDateFilesAreLeftAloneAndRealFilesTakeTheirPlace) {
    testfiles::TempDir out, real;
    manifest::gen::PackOptions options;
    options.sounds = options.fonts = false;
    options.filter = pickFew;
    ASSERT_EQ(manifest::gen::generatePack(out.path(), options).written, 3);
    manifest::gen::PackResult again = manifest::gen::generatePack(out.path(), options);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.upToDate, 3);

    fs::create_directories(real.path() / "gfx");
    // Bytes of a different picture plus a tail, so the content can't be mistaken for the
    // ButtonHome.png already in the output.
    const std::string realPicture = toolstest::readFile(out.path() / "gfx/TamatTiwu.png") + "real";
    std::ofstream(real.path() / "gfx/ButtonHome.png", std::ios::binary) << realPicture;
    options.realAssets = real.path();
    manifest::gen::PackResult withReal = manifest::gen::generatePack(out.path(), options);
    EXPECT_EQ(withReal.fromReal, 1);
    EXPECT_EQ(withReal.upToDate, 2);
    EXPECT_EQ(toolstest::readFile(out.path() / "gfx/ButtonHome.png"), realPicture);
}

TEST(Generator, WithoutAudioToolsSoundsAreSilentButValidMp3) {
    // emptyPath holds nothing, so with PATH pointing at it alone, a program looked up by name
    // isn't found.
    testfiles::TempDir out, emptyPath;
    const char* oldPath = std::getenv("PATH");
    // Copied at once, since setenv may invalidate the text that getenv points to.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", emptyPath.path().c_str(), 1);
    manifest::gen::PackOptions options;
    options.pictures = options.fonts = false;
    options.filter = [](const manifest::Asset& a) { return a.path == "sfx/touch.mp3" || a.path == "voice_id/1_1.mp3"; };
    const manifest::gen::PackResult r = manifest::gen::generatePack(out.path(), options);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.silent, 2);
    EXPECT_EQ(manifest::sniffFileType(out.path() / "voice_id/1_1.mp3"), "MP3");
    // 5.65 s of 26.1 ms frames of 417 bytes.
    EXPECT_EQ(fs::file_size(out.path() / "voice_id/1_1.mp3") % 417, 0u);
    // 5.65 s divided by 0.0261 s is about 216.5, so at least 216 whole frames are needed.
    EXPECT_GE(fs::file_size(out.path() / "voice_id/1_1.mp3") / 417, 216u);
}

TEST(Generator, PuzzlePiecesAreCutFromOnePictureWithRoundTabs) {
    // The first piece of the two-piece puzzle reaches into the second one's cell with a tab at
    // mid-height; there both show the same pixels of the picture.
    const manifest::Asset& left = *manifest::findAsset("gfx/SceneGame02/Puzzle1/1.png");
    const manifest::Asset& right = *manifest::findAsset("gfx/SceneGame02/Puzzle1/2.png");
    const manifest::gen::Image a = manifest::gen::renderPicture(left), b = manifest::gen::renderPicture(right);
    auto at = [](const manifest::gen::Image& img, int x, int y) {
        const std::uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
        return std::vector<std::uint8_t>(p, p + 4);
    };
    // The left piece has its cell at its own left edge, so whatever its width has beyond the cell
    // is the tab.
    const int reach = left.width - left.piece.cellWidth;
    ASSERT_GT(reach, 0);
    // Well inside the tab, in the picture's pixels, and where that lands in the other piece.
    const int px = left.piece.x + left.piece.cellWidth + reach / 3, py = left.height / 2 + 20;
    // px and py are positions in the whole picture; taking off a piece's x and y gives the pixel
    // in that piece's image. With a left piece at 0, a cell 300 wide and a reach of 60, px is 320,
    // which is column 20 of a right piece that starts at 300.
    EXPECT_EQ(at(a, px - left.piece.x, py - left.piece.y), at(b, px - right.piece.x, py - right.piece.y));
    // Equality alone would also hold for two clear pixels, so the tab must be opaque too.
    EXPECT_EQ(at(a, px - left.piece.x, py - left.piece.y)[3], 255);
    // Beside the tab the piece is see-through; its cell is solid to the corners.
    EXPECT_EQ(at(a, left.width - 1, 0)[3], 0);
    EXPECT_EQ(at(a, left.width - 1, left.height - 1)[3], 0);
    EXPECT_EQ(at(a, 0, 0)[3], 255);
    EXPECT_EQ(at(a, left.piece.cellWidth - 1, left.height - 1)[3], 255);
    // The two puzzles' pictures differ.
    const manifest::gen::Image other =
        manifest::gen::renderPicture(*manifest::findAsset("gfx/SceneGame02/Puzzle2/1.png"));
    EXPECT_NE(at(a, 30, 30), at(other, 30, 30));
}
