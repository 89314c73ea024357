#include <algorithm>
#include <set>
#include <utility>

#include "front/SceneMenu.h"
#include "games/SceneGame02.h"
#include "games_fixture.h"
#include "manifest.h"

using namespace eng;
using gamestest::centre;
using gamestest::expectTimes;
using gamestest::kFrame;

// Named, so that its helpers do not meet another game's when test files are compiled together.
namespace game02_test {
namespace {

constexpr Vec2 kHome{70, 708};
constexpr Vec2 kListButton{954, 708};
// Where nothing of the game lies: below the board, between the two columns.
constexpr Vec2 kNowhere{512, 60};
// The list is out and its buttons react 1.5 s after the opening.
constexpr double kListOut = 1.5;

// What each count button builds: its place in the open list, the size of a waiting piece, and
// per piece its drop rectangle and its final position.
struct Level {
    int count;
    float listY;
    float scale;
    std::vector<Rect> drop;
    std::vector<Vec2> final;
    std::vector<Vec2> tray;  // the waiting places, in two columns at the sides of the board
};
const std::vector<Level> kLevels = {
    {2, 588, 0.4f, {{312, 341, 100, 200}, {612, 341, 100, 200}}, {{398, 441}, {662, 441}}, {{100, 420}, {924, 420}}},
    {4,
     488,
     0.4f,
     {{312, 541, 100, 100}, {612, 541, 100, 100}, {312, 241, 100, 100}, {612, 241, 100, 100}},
     {{398, 591}, {662, 555}, {362, 327}, {626, 291}},
     {{100, 480}, {100, 300}, {924, 480}, {924, 300}}},
    {6,
     388,
     0.5f,
     {{272, 541, 80, 100},
      {472, 541, 80, 100},
      {672, 541, 80, 100},
      {272, 241, 80, 100},
      {472, 241, 80, 100},
      {672, 241, 80, 100}},
     {{336, 591}, {536, 591}, {712, 555}, {312, 327}, {488, 327}, {688, 291}},
     {{100, 540}, {100, 350}, {100, 160}, {924, 540}, {924, 350}, {924, 160}}},
    {9,
     288,
     0.5f,
     {{262, 601, 80, 80},
      {462, 601, 80, 80},
      {662, 601, 80, 80},
      {262, 401, 80, 80},
      {462, 401, 80, 80},
      {662, 401, 80, 80},
      {262, 201, 80, 80},
      {462, 201, 80, 80},
      {662, 201, 80, 80}},
     {{335, 641}, {535, 641}, {712, 618}, {335, 464}, {512, 441}, {689, 418}, {312, 264}, {489, 241}, {689, 241}},
     {{120, 580}, {80, 460}, {120, 340}, {80, 220}, {100, 100}, {904, 580}, {944, 460}, {904, 340}, {944, 220}}},
    {16,
     188,
     0.4f,
     {{257, 636, 60, 80},
      {407, 636, 60, 80},
      {557, 636, 60, 80},
      {707, 636, 60, 80},
      {257, 486, 60, 60},
      {407, 486, 60, 60},
      {557, 486, 60, 60},
      {707, 486, 60, 60},
      {257, 336, 60, 60},
      {407, 336, 60, 60},
      {557, 336, 60, 60},
      {707, 336, 60, 60},
      {257, 186, 60, 60},
      {407, 186, 60, 60},
      {557, 186, 60, 60},
      {707, 186, 60, 60}},
     {{305, 666},
      {455, 648},
      {605, 666},
      {737, 648},
      {287, 534},
      {419, 498},
      {569, 534},
      {719, 498},
      {305, 384},
      {455, 348},
      {605, 384},
      {737, 348},
      {287, 234},
      {419, 216},
      {569, 234},
      {719, 216}},
     {{60, 600},
      {140, 540},
      {60, 480},
      {140, 420},
      {60, 360},
      {140, 300},
      {60, 240},
      {140, 180},
      {964, 600},
      {884, 540},
      {964, 480},
      {884, 420},
      {964, 360},
      {884, 300},
      {964, 240},
      {884, 180}}},
};
const Level& levelOf(int count) {
    return *std::find_if(kLevels.begin(), kLevels.end(), [&](const Level& l) { return l.count == count; });
}

class Game02Test : public gamestest::GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        start(&SceneGame02::scene);
        runTo(kListOut + kFrame);
    }

    static std::string pieceName(int k) { return "piece[" + std::to_string(k) + "]"; }
    Node* piece(int k) const { return node(pieceName(k)); }
    int piecesOnShow() const {
        int n = 0;
        for (int k = 0; k < SceneGame02::kMaxPieces; ++k) n += piece(k) != nullptr;
        return n;
    }

    // Presses the count button of the open list, which builds the puzzle after its 0.5 s
    // pulse, and waits until the vanishing list no longer covers the pieces at the right.
    void choose(int count) {
        level_ = &levelOf(count);
        const double pressed = now();
        host().tap({954, level_->listY});
        runTo(pressed + 0.5 + kFrame);
        ASSERT_EQ(piecesOnShow(), count);
        tray_.clear();
        for (int k = 0; k < count; ++k) tray_.push_back(piece(k)->position());
        runTo(pressed + 1.1 + kFrame);
    }
    // Opens the list again and waits until its buttons react.
    void openList() {
        host().tap(kListButton);
        runTo(now() + kListOut + kFrame);
    }
    // Picks piece k up where it waits and lets go at `to`, moving there first unless it is the same point.
    void drag(int k, Vec2 to) {
        const Vec2 from = piece(k)->position();
        host().down(from);
        if (to != from) host().move(to);
        host().up(to);
    }
    // Drops piece k with the finger in the middle of its place and lets it snap in.
    void place(int k) {
        drag(k, centre(level_->drop[size_t(k)]));
        runTo(now() + 0.2 + kFrame);
    }
    // Places every piece in order; returns when the last one was dropped.
    double solve() {
        double last = 0;
        for (int k = 0; k < level_->count; ++k) {
            last = now();
            place(k);
        }
        return last;
    }
    // Is piece k back where it waits, shrunk?
    void expectWaiting(int k) {
        EXPECT_EQ(piece(k)->position(), tray_[size_t(k)]) << "piece " << k;
        EXPECT_FLOAT_EQ(piece(k)->scale(), level_->scale) << "piece " << k;
    }
    void cancel(Vec2 p) { host().director().touchCancelled(0, host().director().convertToView(p)); }

    const Level* level_ = nullptr;
    std::vector<Vec2> tray_;  // where each piece waited when the puzzle was built
};

TEST_F(Game02Test, OpensWithTheListOutAndTheSignBobbingAndNoBoard) {
    EXPECT_NE(
        host().first("music", Json::object().set("op", "play").set("file", "sfx/theme_play.mp3").set("loop", true)),
        nullptr);
    expectTimes(effectTimes("sfx/touch.mp3"), {0});
    EXPECT_FLOAT_EQ(node("btnPilihJumlah")->rotation(), -90.0f);
    EXPECT_EQ(node("panelButtonPuzzle")->opacity(), 255);
    for (const Level& l : kLevels)
        EXPECT_EQ(node("btnPuzzle[" + std::to_string(&l - kLevels.data()) + "]")->position(), Vec2(954, l.listY));
    EXPECT_FALSE(node("panelPlay")->isVisible());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(node("panelFrame[" + std::to_string(i) + "]")->isVisible());
    EXPECT_EQ(piecesOnShow(), 0);

    // The sign bobs 120 points down and up about its place, every 4 s.
    Node* sign = node("helpSprite");
    EXPECT_TRUE(sign->isVisible());
    runTo(4.0 + 1.0 + kFrame / 2);
    EXPECT_NEAR(sign->position().y, 300, 3);
    runTo(4.0 + 3.0 + kFrame / 2);
    EXPECT_NEAR(sign->position().y, 540, 3);
}

TEST_F(Game02Test, EveryCountIsSolvedByDroppingEachPieceOnItsPlace) {
    for (const Level& l : kLevels) {
        SCOPED_TRACE(std::to_string(l.count) + " pieces");
        start(&SceneGame02::scene);
        runTo(kListOut + kFrame);
        choose(l.count);

        // The board and the level's frame are up, the sign is gone, the pieces wait shrunk in
        // two columns, on the level's waiting places in some order.
        EXPECT_FALSE(node("helpSprite")->isVisible());
        EXPECT_TRUE(node("panelPlay")->isVisible());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(node("panelFrame[" + std::to_string(i) + "]")->isVisible(), &l == &kLevels[size_t(i)]);
        std::set<std::pair<float, float>> places, wanted;
        for (int k = 0; k < l.count; ++k) {
            EXPECT_FLOAT_EQ(piece(k)->scale(), l.scale);
            EXPECT_EQ(piece(k)->tag(), 212 + k);
            places.insert({piece(k)->position().x, piece(k)->position().y});
            wanted.insert({l.tray[size_t(k)].x, l.tray[size_t(k)].y});
        }
        EXPECT_EQ(places, wanted);

        const double last = solve();
        EXPECT_EQ(effectCount("sfx/star.mp3"), l.count);
        EXPECT_EQ(effectCount("sfx/salah.mp3"), 0);

        // 0.5 s after the last snap the ring and the sparkle, 1.5 s later the results.
        runTo(last + 0.2 + 0.5 + kFrame);
        for (int k = 0; k < l.count; ++k) {
            const std::string file = "gfx/SceneGame02/Puzzle" + std::to_string(&l - kLevels.data() + 1) + "/" +
                                     std::to_string(k + 1) + ".png";
            auto* sprite = nodeAs<Sprite>(pieceName(k));
            ASSERT_NE(sprite->texture(), nullptr);
            EXPECT_EQ(sprite->texture()->path(), file);
            EXPECT_EQ(piece(k)->position(), l.final[size_t(k)]) << "piece " << k;
            EXPECT_FLOAT_EQ(piece(k)->scale(), 1.0f);
        }
        expectTimes(effectTimes("sfx/starall.mp3"), {last + 0.7});
        auto* sparkle = nodeAs<ParticleFlower>("sparkle");
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->position(), Vec2(512, 384));
        EXPECT_EQ(sparkle->zOrder(), 1);
        EXPECT_EQ(sparkle->texture()->path(), "gfx/ResultsBintangGold.png");
        EXPECT_TRUE(replaces().empty());
        runTo(last + 2.2 + kFrame);
        ASSERT_EQ(replaces().size(), 1u);
        const Json r = replaces()[0];
        EXPECT_EQ(r["scene"].asString(), "SceneResult");
        EXPECT_EQ(r["transition"].asString(), "fade-bl");
        EXPECT_DOUBLE_EQ(r["duration"].asNumber(), 0.5);
        EXPECT_NEAR(r["t"].asNumber(), last + 2.2, kFrame + 1e-6);
        EXPECT_EQ(GlobalVar::resultsGame, 2);
        EXPECT_EQ(GlobalVar::resultsScore, 0);
        EXPECT_EQ(GlobalVar::resultsStar, 5);
        EXPECT_EQ(GlobalVar::resultsType, 0);
        EXPECT_NE(host().first("music", Json::object().set("op", "stop")), nullptr);
    }
}

TEST_F(Game02Test, FromTheMenuEveryCountReachesTheResultsAndPlayAgainStartsThePuzzleAgain) {
    start(&SceneMenu::scene);
    runTo(1.0);
    host().tap({832, 330});  // the games button opens the picker
    runTo(2.5);
    host().tap({390, 385});  // game 2
    runTo(3.0 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneGame02");
    EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 1.0);
    EXPECT_EQ(effectCount("sfx/title_bermain_puzzle.mp3"), 1);

    // Each puzzle with one wrong drop: 5 × n ÷ (n + 1) stars; then play again.
    struct Round {
        int count, stars;
    };
    for (Round r : {Round{2, 3}, {4, 4}, {6, 4}, {9, 4}, {16, 4}}) {
        SCOPED_TRACE(std::to_string(r.count) + " pieces");
        const size_t before = replaces().size();
        runTo(now() + kListOut + kFrame);
        choose(r.count);
        drag(0, kNowhere);
        runTo(now() + 0.3 + kFrame);
        solve();
        runTo(now() + 2.0 + kFrame);
        ASSERT_EQ(replaces().size(), before + 1);
        EXPECT_EQ(replaces().back()["scene"].asString(), "SceneResult");
        EXPECT_EQ(GlobalVar::resultsStar, r.stars);
        // The verdict of the stars and no number; play again once the buttons have grown.
        runTo(now() + 1.5 + 0.5 * r.stars + 0.5 + kFrame);
        EXPECT_FALSE(node("labelScore")->isVisible());
        EXPECT_FLOAT_EQ(node("hasil[" + std::to_string(r.stars - 1) + "]")->scale(), 0.7f);
        host().tap({65, 80});
        runTo(now() + 0.5 + kFrame);
        ASSERT_EQ(replaces().size(), before + 2);
        EXPECT_EQ(replaces().back()["scene"].asString(), "SceneGame02");
        EXPECT_DOUBLE_EQ(replaces().back()["duration"].asNumber(), 1.0);
    }
}

TEST_F(Game02Test, ThePiecePicturesAreCutSoTheirCentresFallOnTheFinalPositions) {
    // Each puzzle's picture is centred on the board; a piece's picture, put at its final
    // position, covers exactly the part of that picture it was cut from.
    for (const Level& l : kLevels) {
        for (int k = 0; k < l.count; ++k) {
            const std::string file = "gfx/SceneGame02/Puzzle" + std::to_string(&l - kLevels.data() + 1) + "/" +
                                     std::to_string(k + 1) + ".png";
            SCOPED_TRACE(file);
            const manifest::Asset* a = manifest::findAsset(file);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(a->piece.number, 0);
            EXPECT_EQ(a->piece.number, k + 1);
            const float half = a->piece.pictureSize / 2.0f;
            const Vec2 onBoard{512 - half + a->piece.x + a->width / 2.0f, 441 + half - a->piece.y - a->height / 2.0f};
            EXPECT_EQ(onBoard, l.final[size_t(k)]);
            // Its own cell holds its drop rectangle.
            const Rect& drop = l.drop[size_t(k)];
            const Rect cell{512 - half + a->piece.x + a->piece.cellX,
                            441 + half - a->piece.y - a->piece.cellY - a->piece.cellHeight, float(a->piece.cellWidth),
                            float(a->piece.cellHeight)};
            EXPECT_TRUE(cell.contains(drop.origin) && cell.contains({drop.maxX(), drop.maxY()}));
        }
    }
}

TEST_F(Game02Test, TheFingerNotThePieceDecidesTheDrop) {
    choose(4);
    const Rect& own = level_->drop[0];
    struct Drop {
        const char* what;
        Vec2 finger;
        bool right;
    };
    // Piece 0 is 372 × 300 and its place 100 × 100: at a corner of the place most of the piece
    // lies outside it, yet it counts; a point beyond the corner does not, nor another's place.
    for (const Drop& d :
         {Drop{"just beyond the corner", {own.minX() - 1, own.minY() - 1}, false},
          Drop{"on another piece's place", centre(level_->drop[1]), false}, Drop{"anywhere", kNowhere, false},
          Drop{"on the corner of its place", {own.minX(), own.minY()}, true}}) {
        SCOPED_TRACE(d.what);
        const int stars = effectCount("sfx/star.mp3"), wrong = effectCount("sfx/salah.mp3");
        drag(0, d.finger);
        runTo(now() + 0.3 + kFrame);
        EXPECT_EQ(effectCount("sfx/star.mp3"), stars + (d.right ? 1 : 0));
        EXPECT_EQ(effectCount("sfx/salah.mp3"), wrong + (d.right ? 0 : 1));
        if (d.right)
            EXPECT_EQ(piece(0)->position(), level_->final[0]);
        else
            expectWaiting(0);
    }
}

TEST_F(Game02Test, APlacedPieceStaysButOneStillTravellingIsPickedUpAndJudgedAgain) {
    choose(2);
    place(0);
    // Placed: a touch on it picks nothing up and a move carries nothing.
    const int touches = effectCount("sfx/touch.mp3");
    host().down(level_->final[0]);
    host().move(kNowhere);
    host().up(kNowhere);
    runTo(now() + 0.5);
    EXPECT_EQ(effectCount("sfx/touch.mp3"), touches);
    EXPECT_EQ(effectCount("sfx/salah.mp3"), 0);
    EXPECT_EQ(piece(0)->position(), level_->final[0]);

    // Dropped right, grabbed again 0.1 s into its 0.2 s trip and let go nowhere: it follows the
    // finger, flies back, and the puzzle is not solved.
    drag(1, level_->drop[1].origin);
    runTo(now() + 0.1);
    const Vec2 halfway = piece(1)->position();
    EXPECT_NE(halfway, level_->final[1]);
    host().down(halfway);
    EXPECT_EQ(effectCount("sfx/touch.mp3"), touches + 2);
    host().move({300, 100});
    runTo(now() + 0.2);
    EXPECT_EQ(piece(1)->position(), Vec2(300, 100));
    host().up({300, 100});
    runTo(now() + 0.3 + kFrame);
    expectWaiting(1);
    runTo(now() + 3.0);
    ASSERT_TRUE(replaces().empty());
    EXPECT_EQ(effectCount("sfx/starall.mp3"), 0);

    // Placed once more, it completes the puzzle: three drops on a right place of four pick-ups.
    place(1);
    runTo(now() + 2.0 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(GlobalVar::resultsStar, 3);
}

TEST_F(Game02Test, StarsCountTheWrongDrops) {
    struct Case {
        int count, taps, stars;
    };
    // A tap on a waiting piece is a pick-up and a wrong drop where it waits.
    for (Case c : {Case{2, 0, 5}, {2, 1, 3}, {4, 1, 4}, {2, 3, 2}, {2, 8, 1}, {16, 16, 2}}) {
        SCOPED_TRACE(std::to_string(c.count) + " pieces, " + std::to_string(c.taps) + " taps");
        start(&SceneGame02::scene);
        runTo(kListOut + kFrame);
        choose(c.count);
        for (int i = 0; i < c.taps; ++i) {
            const int k = i % c.count;
            drag(k, piece(k)->position());
            runTo(now() + 0.3 + kFrame);
            expectWaiting(k);
        }
        EXPECT_EQ(effectCount("sfx/salah.mp3"), c.taps);
        solve();
        runTo(now() + 2.0 + kFrame);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(GlobalVar::resultsStar, c.stars);
    }
}

TEST(Game02Stars, TheRuleAtItsBoundariesNeverDividesByZero) {
    struct Case {
        int right, pickUps, stars;
    };
    for (Case c : {Case{0, 0, 0},
                   {1, 1, 5},
                   {4, 5, 4},
                   {2, 3, 3},
                   {3, 5, 3},
                   {1, 5, 1},
                   {1, 6, 0},
                   {16, 17, 4},
                   {16, 20, 4},
                   {16, 21, 3}})
        EXPECT_EQ(SceneGame02::starsFor(c.right, c.pickUps), c.stars) << c.right << " of " << c.pickUps;
}

TEST_F(Game02Test, ANewCountMidGameRebuildsThePuzzleFromScratch) {
    choose(4);
    drag(0, kNowhere);  // a wrong drop, forgotten by the rebuild
    runTo(now() + 0.3 + kFrame);
    place(1);
    openList();
    choose(9);
    EXPECT_EQ(piecesOnShow(), 9);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(nodeAs<Sprite>(pieceName(k))->texture()->path(),
                  "gfx/SceneGame02/Puzzle4/" + std::to_string(k + 1) + ".png");
        EXPECT_FLOAT_EQ(piece(k)->scale(), 0.5f);
    }
    EXPECT_TRUE(node("panelFrame[3]")->isVisible());
    EXPECT_FALSE(node("panelFrame[1]")->isVisible());
    solve();
    runTo(now() + 2.0 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
}

TEST_F(Game02Test, HomeBetweenCompletionAndResultsGoesToTheResultsOnce) {
    struct Case {
        double after;  // seconds after the last snap
        bool backKey;
        double results;  // when the results are asked for, after the last snap
    };
    // The pulse ends first, or the completion's own leave comes first while the pulse runs.
    for (Case c : {Case{0.1, false, 0.6}, {1.6, true, 2.0}, {1.8, false, 2.0}}) {
        SCOPED_TRACE("home " + std::to_string(c.after) + " s after the last snap");
        start(&SceneGame02::scene);
        runTo(kListOut + kFrame);
        choose(2);
        place(0);
        drag(1, centre(level_->drop[1]));
        const double snap = now() + 0.2;
        runTo(snap + c.after);
        if (c.backKey)
            host().back();
        else
            host().tap(kHome);
        runTo(snap + 3.0);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
        EXPECT_NEAR(replaces()[0]["t"].asNumber(), snap + c.results, kFrame + 1e-6);
        EXPECT_EQ(GlobalVar::resultsStar, 5);
    }
}

TEST_F(Game02Test, HomeAndTheBackKeyLeaveForTheMenuWithoutAResult) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        start(&SceneGame02::scene);
        runTo(kListOut + kFrame);
        choose(6);
        place(2);
        const double pressed = now();
        if (backKey)
            host().back();
        else
            host().tap(kHome);
        host().tap(kHome);  // a second press changes nothing
        runTo(pressed + 0.25);
        EXPECT_NE(node("btnHome")->scale(), 1.0f);
        runTo(pressed + 1.0);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
        EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
        EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 0.5);
        EXPECT_NEAR(replaces()[0]["t"].asNumber(), pressed + 0.5, kFrame + 1e-6);
        EXPECT_EQ(GlobalVar::resultsGame, 0);
        EXPECT_NE(host().first("music", Json::object().set("op", "stop")), nullptr);
    }
}

TEST_F(Game02Test, TheCountButtonsDoNothingOnceThePuzzleIsComplete) {
    // The list is out while the last piece goes in (the one waiting at the left, clear of the
    // list); a count is chosen during its trip (the rebuild would come after the completion) or
    // after the completion.
    for (double chosenAfterDrop : {0.05, 0.3, 1.0}) {
        SCOPED_TRACE("count chosen " + std::to_string(chosenAfterDrop) + " s after the last drop");
        start(&SceneGame02::scene);
        runTo(kListOut + kFrame);
        choose(2);
        const int left = tray_[0].x < 512 ? 0 : 1;
        place(1 - left);
        openList();
        const int touches = effectCount("sfx/touch.mp3");
        drag(left, centre(level_->drop[size_t(left)]));
        const double dropped = now();
        runTo(dropped + chosenAfterDrop);
        host().tap({954, levelOf(16).listY});
        // The finished puzzle stands until the results take over.
        runTo(dropped + 0.2 + 1.9);
        ASSERT_EQ(piecesOnShow(), 2);
        EXPECT_EQ(piece(left)->position(), level_->final[size_t(left)]);
        runTo(dropped + 0.2 + 2.0 + kFrame);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
        EXPECT_EQ(GlobalVar::resultsStar, 5);
        // After the completion the press is not even heard.
        EXPECT_EQ(effectCount("sfx/touch.mp3"), touches + 1 + (chosenAfterDrop < 0.2 ? 1 : 0));
    }
}

TEST_F(Game02Test, ACancelledDragSendsThePieceBackUnjudged) {
    // Cancelled by the system, or by leaving for the background (the lift comes while away).
    for (bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "background" : "cancel");
        SetUp();
        choose(2);
        const Vec2 from = piece(0)->position();
        host().down(from);
        host().move(centre(level_->drop[0]));
        if (leaving) {
            background();
            host().up(centre(level_->drop[0]));
            foreground();
        } else {
            cancel(centre(level_->drop[0]));
        }
        runTo(now() + 0.3 + kFrame);
        expectWaiting(0);
        EXPECT_EQ(effectCount("sfx/star.mp3") + effectCount("sfx/salah.mp3"), 0);

        // The next touch begins on nothing and drags nothing.
        host().down(kNowhere);
        host().move(centre(level_->drop[0]));
        host().up(centre(level_->drop[0]));
        runTo(now() + 0.3 + kFrame);
        expectWaiting(0);
        EXPECT_EQ(effectCount("sfx/star.mp3") + effectCount("sfx/salah.mp3"), 0);

        // Not a wrong drop either: the solved puzzle earns all five stars.
        solve();
        runTo(now() + 2.0 + kFrame);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(GlobalVar::resultsStar, 5);
    }
}

TEST_F(Game02Test, TheListButtonTurnsAndTheListSlidesInOrderWhateverTheTiming) {
    auto expectList = [&](bool open) {
        EXPECT_FLOAT_EQ(node("btnPilihJumlah")->rotation(), open ? -90.0f : 0.0f);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(node("btnPuzzle[" + std::to_string(i) + "]")->position(),
                      Vec2(954, open ? kLevels[size_t(i)].listY : 838))
                << "button " << i;
        EXPECT_EQ(node("panelButtonPuzzle")->opacity(), open ? 255 : 0);
    };
    // Closed and opened again by its own button, each taking 1.5 s; presses meanwhile are ignored.
    host().tap(kListButton);
    runTo(now() + 0.7);
    host().tap(kListButton);
    runTo(now() + 0.8 + kFrame);
    expectList(false);
    openList();
    expectList(true);

    // After a choice the list is hidden and the button turns back for 1.1 s; pressing it
    // meanwhile, or right after, leaves it turned and the list in place.
    for (double pressAfter : {0.6, 1.0, 1.2}) {
        SCOPED_TRACE("pressed " + std::to_string(pressAfter) + " s after a choice");
        const double chosen = now();
        host().tap({954, levelOf(4).listY});
        runTo(chosen + pressAfter);
        host().tap(kListButton);
        runTo(chosen + 1.2);
        host().tap(kListButton);
        runTo(chosen + 1.2 + kListOut + 0.2);
        expectList(true);
    }
}

}  // namespace
}  // namespace game02_test
