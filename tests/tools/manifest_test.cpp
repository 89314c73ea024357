/*
 * Tests the manifest's asset table and the helpers around it. Some tests walk allAssets() and hold
 * each entry to the rules of its kind; others look up chosen paths with findAsset() and compare
 * them with numbers written out here, so a change to those assets needs a change in both places.
 * The last test feeds parseWordTimings() one line at a time. The tests share no state and can run
 * in any order.
 */
#include "manifest.h"
#include "timed_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using manifest::Asset;
using manifest::Fill;
using manifest::Kind;

namespace {

// The size test must come first: with s shorter than tail the unsigned subtraction would wrap to a
// huge offset and substr would throw.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

TEST(Manifest, PathsAreUniqueAndFoundByLookup) {
    std::set<std::string_view> seen;
    for (const Asset& a : manifest::allAssets()) {
        // insert() reports false in second when the path is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(a.path).second) << "listed twice: " << a.path;
        // Compares addresses, not contents: the lookup must give back the table's own entry, so a
        // copy with equal fields would fail.
        EXPECT_EQ(manifest::findAsset(a.path), &a);
    }
    EXPECT_EQ(manifest::findAsset("gfx/NoSuchPicture.png"), nullptr);
}

TEST(Manifest, EveryKindHasItsFolderExtensionAndSaneSize) {
    for (const Asset& a : manifest::allAssets()) {
        SCOPED_TRACE(std::string(a.path));
        // rfind(prefix, 0) can only match at index 0, so comparing its result with 0 means "starts
        // with".
        switch (a.kind) {
            case Kind::Picture:
            case Kind::Sheet:
                EXPECT_TRUE(a.path.rfind("gfx/", 0) == 0 && endsWith(a.path, ".png"));
                EXPECT_GE(a.width, 1);
                EXPECT_GE(a.height, 1);
                EXPECT_LE(a.width, 1024);
                EXPECT_LE(a.height, 768);
                if (a.fill == Fill::Opaque) {
                    EXPECT_EQ(a.width, 1024);  // backgrounds and full-screen panels
                    EXPECT_EQ(a.height, 768);
                }
                // Holds both ways: a sheet must have frames and a plain picture must have none.
                EXPECT_EQ(a.frames.empty(), a.kind == Kind::Picture);
                break;
            case Kind::Music:
            case Kind::Effect:
                EXPECT_TRUE(a.path.rfind("sfx/", 0) == 0 && endsWith(a.path, ".mp3"));
                // Only music has a least length; an effect passes whatever its seconds are.
                EXPECT_TRUE(a.kind == Kind::Effect || a.seconds >= 2.0) << "a loop of a few seconds";
                break;
            case Kind::Narration:
                // One narration clip lives among the sounds, so its path is allowed by name
                // instead of by folder.
                EXPECT_TRUE((a.path.rfind("voice_id/", 0) == 0 || a.path == "sfx/tamat.mp3") &&
                            endsWith(a.path, ".mp3"));
                EXPECT_FALSE(a.speech.empty());
                EXPECT_GT(a.seconds, 1.0);
                break;
            case Kind::Font:
                EXPECT_TRUE(a.path.rfind("fonts/", 0) == 0);
                break;
            case Kind::WordTimings: {
                // Beside its clip, speaking the same words.
                const Asset* clip = manifest::findAsset(manifest::timingsClip(a.path));
                // The lines below dereference clip, so a missing one has to end the test here; the
                // assets after it then go unchecked.
                ASSERT_NE(clip, nullptr);
                EXPECT_EQ(clip->kind, Kind::Narration);
                EXPECT_EQ(clip->speech, a.speech);
                // timingsClip() and timingsFile() must undo each other, or the checker would look
                // for a timings file's clip under another name.
                EXPECT_EQ(manifest::timingsFile(clip->path), a.path);
                break;
            }
        }
    }
}

TEST(Manifest, SheetsAreExactlyLargeEnoughForTheirFrames) {
    int sheets = 0;
    for (const Asset& a : manifest::allAssets()) {
        if (a.kind != Kind::Sheet) continue;
        ++sheets;
        SCOPED_TRACE(std::string(a.path));
        // The furthest right and bottom edges of the frames, measured from the sheet's top left
        // corner. In gfx/TamatTiwu.png frame B starts at x 196 and is 196 wide, which takes right
        // to 392.
        int right = 0, bottom = 0;
        char letter = 'A';
        for (const manifest::Frame& f : a.frames) {
            // Frames are stored in letter order from A without gaps, so the index gives the
            // letter: frames[1] is B.
            EXPECT_EQ(f.letter, letter++);
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            right = std::max(right, f.x + f.width);
            bottom = std::max(bottom, f.y + f.height);
        }
        // Equality, not a lower bound: spare pixels beyond the last frame fail as well.
        EXPECT_EQ(a.width, right);
        EXPECT_EQ(a.height, bottom);
    }
    // A sheet added or removed needs this number changed; the table in FramesMatchTheParts lists
    // the same number of sheets.
    EXPECT_EQ(sheets, 7);
}

// Spaces, capitals and near twins such as timertick and timetick are part of these names; tidying
// one in the table would break its lookup.
TEST(Manifest, HoldsTheAwkwardNamesAsSpelled) {
    for (const char* path :
         {"sfx/07CacingMasukDalam Tanah.mp3", "sfx/12Rakyat Bersorak.mp3", "gfx/SceneRead09/Selirbadan9.png",
          "fonts/ARLRDBD.TTF", "fonts/MarkerFelt.ttf", "voice_id/11_3add2.mp3", "gfx/SceneGame02/Puzzle5/16.png",
          "sfx/timertick.mp3", "sfx/timetick.mp3"})
        EXPECT_NE(manifest::findAsset(path), nullptr) << path;
}

TEST(Manifest, FramesMatchTheParts) {
    struct Case {
        const char* path;
        int x, y, w, h;  // frame B
    };
    for (const Case& c :
         {Case{"gfx/TamatTiwu.png", 196, 0, 196, 233}, Case{"gfx/TamatNenek.png", 303, 0, 303, 345},
          Case{"gfx/SceneGame03/Ayam.png", 144, 0, 144, 156}, Case{"gfx/SceneRead01/PermaisuriMata.png", 53, 0, 53, 33},
          Case{"gfx/SceneRead04/Kumbang.png", 43, 0, 43, 51}, Case{"gfx/SceneRead10/SelirMulut10.png", 19, 0, 19, 12},
          Case{"gfx/SceneRead11/PengawalMulut11.png", 11, 0, 11, 7}}) {
        const Asset* a = manifest::findAsset(c.path);
        ASSERT_NE(a, nullptr) << c.path;
        // Guards the index below, and fixes these sheets at two frames.
        ASSERT_EQ(a->frames.size(), 2u) << c.path;
        const manifest::Frame& b = a->frames[1];
        EXPECT_EQ(b.letter, 'B');
        EXPECT_EQ(b.x, c.x) << c.path;
        EXPECT_EQ(b.y, c.y) << c.path;
        EXPECT_EQ(b.width, c.w) << c.path;
        EXPECT_EQ(b.height, c.h) << c.path;
    }
}

// Adding the extension must be repeatable: a name that already ends in .mp3 comes back unchanged.
TEST(Manifest, SoundNamesGetTheirExtensionOnce) {
    EXPECT_EQ(manifest::soundFile("sfx/touch"), "sfx/touch.mp3");
    EXPECT_EQ(manifest::soundFile("sfx/touch.mp3"), "sfx/touch.mp3");
    EXPECT_EQ(manifest::soundFile("sfx/12Rakyat Bersorak"), "sfx/12Rakyat Bersorak.mp3");
}

TEST(Manifest, PuzzlePiecesTileTheirPictureAndTheFramesOutlineTheirCells) {
    struct Puzzle {
        // count is cols times rows, as in level 3 with 6 pieces in 3 columns and 2 rows. It also
        // picks the frame's file, here Panel6.png, while the level picks the folder of the pieces,
        // Puzzle3.
        int level, count, cols, rows;
    };
    for (Puzzle p : {Puzzle{1, 2, 2, 1}, {2, 4, 2, 2}, {3, 6, 3, 2}, {4, 9, 3, 3}, {5, 16, 4, 4}}) {
        const int level = p.level;
        SCOPED_TRACE("puzzle " + std::to_string(level));
        const Asset* frame = manifest::findAsset("gfx/SceneGame02/Panel" + std::to_string(p.count) + ".png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->grid.cols, p.cols);
        EXPECT_EQ(frame->grid.rows, p.rows);

        // Every pixel of the picture lies in exactly one piece's cell; a piece never reaches
        // beyond the picture.
        int side = 0;
        std::vector<int> covered;
        for (int k = 1; k <= p.count; ++k) {
            const Asset* a = manifest::findAsset("gfx/SceneGame02/Puzzle" + std::to_string(level) + "/" +
                                                 std::to_string(k) + ".png");
            ASSERT_NE(a, nullptr) << k;
            const manifest::PuzzlePiece& c = a->piece;
            EXPECT_EQ(c.number, k);
            // The first piece sets the size of the square picture; the others must agree with it,
            // as they share one covered grid.
            if (side == 0) {
                side = c.pictureSize;
                covered.assign(size_t(side * side), 0);
            }
            EXPECT_EQ(c.pictureSize, side);
            // The piece's whole image must lie inside the picture, and its cell inside that image.
            // The image may be larger than the cell, so images may overlap where cells may not.
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + a->width <= side && c.y + a->height <= side) << k;
            EXPECT_TRUE(c.cellX >= 0 && c.cellY >= 0 && c.cellX + c.cellWidth <= a->width &&
                        c.cellY + c.cellHeight <= a->height)
                << k;
            // cellX and cellY count from the piece's own corner, so adding x and y turns them into
            // picture coordinates. The grid is stored row by row.
            for (int y = c.y + c.cellY; y < c.y + c.cellY + c.cellHeight; ++y)
                for (int x = c.x + c.cellX; x < c.x + c.cellX + c.cellWidth; ++x) covered[size_t(y * side + x)] += 1;
        }
        // A gap leaves a 0 and an overlap a 2 or more; either one brings the count of ones below
        // side * side.
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), side * side);
    }
}

// The times of a label track are plain decimal numbers of seconds; anything else makes the line bad.
TEST(WordTimings, TimesAreReadAsPlainDecimalSecondsAndNothingElse) {
    const struct {
        const char* time;
        // The mark lies far below zero because negative times such as -0.5 are themselves accepted
        // by the parser.
        double seconds;  // < -1000: the line is refused
    } cases[] = {{"0.25", 0.25},   {"1", 1.0},      {"12.000000", 12.0}, {"2e-3", 0.002}, {"-0.5", -0.5},
                 {"", -9999},      {" 1", -9999},   {"+1", -9999},       {"inf", -9999},  {"nan", -9999},
                 {"0x1p3", -9999}, {"1.5s", -9999}, {"1,5", -9999},      {"1 ", -9999}};
    for (const auto& c : cases) {
        std::string error;
        // Only the start varies. A start of 12 with an end of 3 still parses, so the order of the
        // two times is not the parser's concern.
        const auto words = manifest::parseWordTimings(std::string(c.time) + "\t3\tTiwu\n", error);
        if (c.seconds < -1000) {
            EXPECT_TRUE(words.empty()) << '"' << c.time << '"';
            // The message must name the line, counted from 1, and no words may come back with it.
            EXPECT_EQ(error, "line 1 is not start<TAB>end<TAB>word") << '"' << c.time << '"';
        } else {
            ASSERT_EQ(words.size(), 1u) << '"' << c.time << "\": " << error;
            EXPECT_DOUBLE_EQ(words[0].start, c.seconds) << '"' << c.time << '"';
            EXPECT_DOUBLE_EQ(words[0].end, 3.0);
            EXPECT_EQ(words[0].text, "Tiwu");
        }
    }
}
