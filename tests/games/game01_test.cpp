#include <algorithm>
#include <set>

#include "games/SceneGame01.h"
#include "games_fixture.h"

using namespace eng;
using gamestest::centre;
using gamestest::expectTimes;
using gamestest::inRight;
using gamestest::kDifferences;
using gamestest::kFrame;

namespace {

// A point on no difference of any pair, away from the buttons.
constexpr Vec2 kNowhere{512, 40};
constexpr Vec2 kHome{50, 718};
// The first pair takes taps from here: 1.0 s wait, 1.5 s sign.
constexpr double kFirstPairPlayable = 2.5;

class Game01Test : public gamestest::GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        start(&SceneGame01::scene);
    }

    std::string scoreText() const { return nodeAs<Label>("labelScore")->text(); }
    std::string timerText() const { return nodeAs<Label>("labelTimer")->text(); }
};

TEST_F(Game01Test, WithoutATapTheGameEndsAfter180SecondsWithNothing) {
    Ref<Label> timer(nodeAs<Label>("labelTimer"));
    struct Step {
        double t;
        const char* text;
    };
    // Each step of the countdown lasts two seconds; the label reads the steps left as mm:ss.
    for (Step s : {Step{1.9, "01:00"},
                   {2.0, "01:29"},
                   {20.0, "01:20"},
                   {42.0, "01:09"},
                   {60.0, "01:00"},
                   {62.0, "00:59"},
                   {160.0, "00:10"},
                   {162.0, "00:09"},
                   {178.0, "00:01"}}) {
        runTo(s.t + kFrame);
        EXPECT_EQ(timer->text(), s.text) << "at " << s.t;
    }
    EXPECT_TRUE(replaces().empty());

    runTo(180.0 + kFrame);
    EXPECT_EQ(timer->text(), "00:00");
    ASSERT_EQ(replaces().size(), 1u);
    const Json r = replaces()[0];
    EXPECT_EQ(r["scene"].asString(), "SceneResult");
    EXPECT_EQ(r["transition"].asString(), "fade-tr");
    EXPECT_DOUBLE_EQ(r["duration"].asNumber(), 1.0);
    EXPECT_NEAR(r["t"].asNumber(), 180.0, kFrame);

    // The tick accompanies the last nine steps, 00:08 to 00:00.
    expectTimes(effectTimes("sfx/timertick.mp3"), {164, 166, 168, 170, 172, 174, 176, 178, 180});
    expectTimes(effectTimes("sfx/timering.mp3"), {180});
    EXPECT_EQ(GlobalVar::resultsGame, 1);
    EXPECT_EQ(GlobalVar::resultsScore, 0);
    EXPECT_EQ(GlobalVar::resultsStar, 0);
    EXPECT_EQ(GlobalVar::resultsType, 1);
    EXPECT_NE(host().first("music", Json::object().set("op", "stop")), nullptr);

    runTo(181.0 + kFrame);
    EXPECT_EQ(director().runningScene()->name(), "SceneResult");
}

TEST_F(Game01Test, OpeningPlaysThemeAndPromptAndShowsTheSignBeforeThePair) {
    EXPECT_NE(
        host().first("music", Json::object().set("op", "play").set("file", "sfx/theme_play.mp3").set("loop", true)),
        nullptr);
    EXPECT_EQ(effectCount("sfx/general_dapatkah_kamu_mencari_lima_perbedaan.mp3"), 1);
    EXPECT_EQ(scoreText(), "0000");
    EXPECT_EQ(timerText(), "01:00");

    runTo(1.0 + 0.3 + kFrame);
    EXPECT_FLOAT_EQ(node("helpSprite")->scale(), 1.0f);
    EXPECT_EQ(pairOnShow(), 0);
    runTo(kFirstPairPlayable + kFrame);
    EXPECT_FLOAT_EQ(node("helpSprite")->scale(), 0.0f);
    EXPECT_NE(pairOnShow(), 0);
}

TEST_F(Game01Test, AllTwentyFiveDifferencesScore250AndFiveStars) {
    runTo(kFirstPairPlayable + kFrame);
    const char* afterPair[5] = {"0050", "0100", "0150", "0200", "0250"};
    std::set<int> played;
    double lastTap = 0;
    for (int n = 0; n < 5; ++n) {
        if (n > 0) {
            waitForNextPair();
            // The markers of the pair before have faded away and wait to be reused.
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(node("bintang[" + std::to_string(i) + "]")->opacity(), 0) << "pair " << n + 1;
                EXPECT_FLOAT_EQ(node("bintang[" + std::to_string(i) + "]")->scale(), 0.5f);
            }
        }
        played.insert(playPair());
        lastTap = now();
        EXPECT_EQ(scoreText(), afterPair[n]);
    }
    EXPECT_EQ(played, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(effectCount("sfx/star.mp3"), 25);
    EXPECT_EQ(effectCount("sfx/salah.mp3"), 0);

    // The last pair leaves 1.0 s after its last find (0.5 s shrink); the results follow 1.0 s later.
    runTo(lastTap + 3.0);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
    EXPECT_NEAR(replaces()[0]["t"].asNumber(), lastTap + 2.5, kFrame + 1e-6);
    EXPECT_EQ(GlobalVar::resultsScore, 250);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
    EXPECT_EQ(GlobalVar::resultsType, 1);
}

TEST_F(Game01Test, MissesCostTwoPointsButNeverTakeTheScoreBelowZero) {
    runTo(kFirstPairPlayable + kFrame);
    const Rect first = kDifferences[pairOnShow() - 1][0];
    struct Tap {
        Vec2 at;
        const char* score;
    };
    // Panels count as misses like empty background; a difference found once is a miss the second time.
    for (Tap tap : {Tap{kNowhere, "0000"},
                    {{854, 712}, "0000"},
                    {centre(first), "0010"},
                    {inRight(centre(first)), "0008"},
                    {centre(first), "0006"},
                    {kNowhere, "0004"},
                    {kNowhere, "0002"},
                    {kNowhere, "0000"},
                    {kNowhere, "0000"}}) {
        host().tap(tap.at);
        host().frame();
        EXPECT_EQ(scoreText(), tap.score) << "after a tap at " << tap.at.x << ", " << tap.at.y;
    }
    EXPECT_EQ(effectCount("sfx/star.mp3"), 1);
    EXPECT_EQ(effectCount("sfx/salah.mp3"), 8);
}

TEST_F(Game01Test, AFoundDifferenceGetsItsMarkerAndSparkleWhereTapped) {
    runTo(kFirstPairPlayable + kFrame);
    const Rect second = kDifferences[pairOnShow() - 1][1];
    // A corner counts: the areas include their edges, in the right picture as in the left.
    const Vec2 corner{second.maxX() + 490, second.maxY()};
    host().tap(corner);
    runTo(now() + 0.5 + kFrame);
    EXPECT_EQ(scoreText(), "0010");
    Node* marker = node("bintang[1]");
    EXPECT_EQ(marker->position(), corner);
    EXPECT_EQ(marker->opacity(), 255);
    EXPECT_EQ(node("bintang[0]")->opacity(), 0);
    auto* sparkle = nodeAs<ParticleFlower>("sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->position(), corner);
    EXPECT_EQ(sparkle->zOrder(), 1);
    EXPECT_FLOAT_EQ(sparkle->duration(), 1.0f);
    EXPECT_FLOAT_EQ(sparkle->speed(), 150.0f);
    EXPECT_FLOAT_EQ(sparkle->life(), 1.0f);
    ASSERT_NE(sparkle->texture(), nullptr);
    EXPECT_EQ(sparkle->texture()->path(), "gfx/SceneGame01/crystal.png");
    // The sparkle lasts a second, its petals another, then it is gone.
    runTo(now() + 2.5);
    EXPECT_EQ(node("sparkle"), nullptr);
}

TEST_F(Game01Test, EveryDifferenceCountsInEitherPictureUpToItsEdges) {
    // Once through the left pictures at each area's lower-left corner, once through the right
    // ones at its upper-right corner; a point just beyond the corner finds nothing.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right pictures" : "left pictures");
        start(&SceneGame01::scene);
        runTo(kFirstPairPlayable + kFrame);
        for (int n = 0; n < 5; ++n) {
            if (n > 0) waitForNextPair();
            const int pair = pairOnShow();
            ASSERT_NE(pair, 0);
            for (const Rect& r : kDifferences[pair - 1]) {
                const Vec2 corner = right ? Vec2{r.maxX() + 490, r.maxY()} : Vec2{r.minX(), r.minY()};
                const Vec2 beyond = right ? Vec2{corner.x + 1, corner.y + 1} : Vec2{corner.x - 1, corner.y - 1};
                host().tap(beyond);
                host().tap(corner);
            }
        }
        EXPECT_EQ(effectCount("sfx/star.mp3"), 25);
        EXPECT_EQ(effectCount("sfx/salah.mp3"), 25);
        // The very first miss finds the score at 0 already; every later one costs its 2 points.
        EXPECT_EQ(scoreText(), "0202");
    }
}

TEST_F(Game01Test, TapsDuringTheSignAndThePausesAreIgnored) {
    const Vec2 anyFirst[5] = {centre(kDifferences[0][0]), centre(kDifferences[1][0]), centre(kDifferences[2][0]),
                              centre(kDifferences[3][0]), centre(kDifferences[4][0])};
    auto tapAll = [&] {
        for (Vec2 p : anyFirst) host().tap(p);
    };
    // Before the first pair, and while its sign shows (up to 2.5 s).
    runTo(0.5);
    tapAll();
    runTo(kFirstPairPlayable - 2 * kFrame);
    tapAll();
    EXPECT_EQ(effectCount("sfx/star.mp3") + effectCount("sfx/salah.mp3"), 0);

    // In the 1.0 s after a completed pair, and during the next sign.
    runTo(kFirstPairPlayable + kFrame);
    playPair();
    runTo(now() + 0.9);
    tapAll();
    runTo(now() + 1.9);
    tapAll();
    EXPECT_EQ(effectCount("sfx/star.mp3"), 5);
    EXPECT_EQ(effectCount("sfx/salah.mp3"), 0);
    EXPECT_EQ(scoreText(), "0050");

    // After the fifth pair, until the results take over.
    for (int n = 1; n < 5; ++n) {
        waitForNextPair();
        playPair();
    }
    runTo(now() + 2.0);
    tapAll();
    EXPECT_EQ(effectCount("sfx/star.mp3"), 25);
    EXPECT_EQ(effectCount("sfx/salah.mp3"), 0);
    EXPECT_EQ(scoreText(), "0250");
}

TEST_F(Game01Test, ThePairOrderFollowsTheClockAndPlaysEveryPairOnce) {
    auto orderAt = [&](long epoch) {
        start(&SceneGame01::scene, epoch);
        std::vector<int> order;
        runTo(kFirstPairPlayable + kFrame);
        for (int n = 0; n < 5; ++n) {
            if (n > 0) waitForNextPair();
            order.push_back(playPair());
        }
        return order;
    };
    std::set<std::vector<int>> orders;
    for (long epoch : {gamestest::kEpoch, gamestest::kEpoch + 1, gamestest::kEpoch + 2, gamestest::kEpoch + 3}) {
        std::vector<int> order = orderAt(epoch);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5})) << "epoch " << epoch;
        orders.insert(order);
        // The same clock reading gives the same order again.
        EXPECT_EQ(orderAt(epoch), order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(Game01Test, TheHomeButtonAndTheBackKeyLeaveForTheMenuWithoutAResult) {
    for (bool backKey : {false, true}) {
        start(&SceneGame01::scene);
        runTo(kFirstPairPlayable + kFrame);
        const double pressed = now();
        if (backKey)
            host().back();
        else
            host().tap(kHome);
        // The press pulse runs on the button; the touch never reaches the tap test.
        runTo(pressed + 0.25);
        EXPECT_NE(node("btnHome")->scale(), 1.0f);
        EXPECT_EQ(effectCount("sfx/salah.mp3"), 0);
        expectTimes(effectTimes("sfx/touch.mp3"), {pressed});

        runTo(pressed + 0.5 + kFrame);
        ASSERT_EQ(replaces().size(), 1u) << (backKey ? "back key" : "home button");
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
        EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
        EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 1.0);
        EXPECT_NEAR(replaces()[0]["t"].asNumber(), pressed + 0.5, kFrame + 1e-6);
        EXPECT_EQ(effectCount("sfx/timering.mp3"), 0);
        EXPECT_EQ(GlobalVar::resultsGame, 0);
    }
}

TEST_F(Game01Test, PressingHomeTwiceOrAsTheTimeRunsOutLeavesOnce) {
    // Home is pressed in the last half second: the countdown ends the game first, and the pulse's
    // own call finds the scene already leaving.
    runTo(179.8);
    host().tap(kHome);
    host().back();
    runTo(181.0);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
    EXPECT_EQ(GlobalVar::resultsGame, 1);
}

TEST_F(Game01Test, HomeAfterTheLastPairStillLeadsToTheMenuWithoutAResult) {
    // The last pair is done 1.5 s after its last find and the results would follow 1.0 s later.
    // Home pressed in that second wins over them: at the end of its pulse, or at the game's own
    // leave when that comes first.
    struct Case {
        double pressedAfter, leavesAfter;
    };
    for (Case c : {Case{1.6, 2.1}, {2.2, 2.5}}) {
        SCOPED_TRACE(testing::Message() << "home " << c.pressedAfter << " s after the last find");
        start(&SceneGame01::scene);
        runTo(kFirstPairPlayable + kFrame);
        for (int n = 0; n < 5; ++n) {
            if (n > 0) waitForNextPair();
            playPair();
        }
        const double lastTap = now();
        runTo(lastTap + c.pressedAfter);
        host().tap(kHome);
        runTo(lastTap + 3.5);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
        EXPECT_NEAR(replaces()[0]["t"].asNumber(), lastTap + c.leavesAfter, kFrame + 1e-6);
        EXPECT_EQ(effectCount("sfx/timering.mp3"), 0);
        EXPECT_EQ(GlobalVar::resultsGame, 0);
    }
}

TEST(Game01Stars, TheStarTableAtItsEdges) {
    struct Case {
        int score, stars;
    };
    for (Case c :
         {Case{0, 0}, {1, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}, {149, 3}, {150, 4}, {199, 4}, {200, 5}, {250, 5}})
        EXPECT_EQ(SceneGame01::starsForScore(c.score), c.stars) << "score " << c.score;
}

}  // namespace
