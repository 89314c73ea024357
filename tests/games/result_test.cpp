#include "games/SceneResult.h"
#include "games_fixture.h"

using namespace eng;
using gamestest::expectTimes;
using gamestest::kFrame;

namespace {

constexpr Vec2 kPlayAgain{65, 80};
constexpr Vec2 kMenu{960, 80};

class ResultTest : public gamestest::GamesTest {
protected:
    void show(int game, int type, int score, int stars) {
        start(&SceneResult::scene, gamestest::kEpoch, [=] {
            GlobalVar::resultsGame = game;
            GlobalVar::resultsType = type;
            GlobalVar::resultsScore = score;
            GlobalVar::resultsStar = stars;
        });
    }
    bool visible(const std::string& name) const { return node(name)->isVisible(); }
};

TEST_F(ResultTest, StarsPopOneByOneThenTheFinalSoundAndTheButtonsGrow) {
    struct Case {
        int stars;
        std::vector<double> star, starAll;
        double final;  // when the final sound plays and the buttons start to grow
    };
    for (const Case& c :
         {Case{0, {}, {}, 0.0}, Case{3, {1.0, 1.5, 2.0}, {}, 2.5}, Case{5, {1.0, 1.5, 2.0, 2.5}, {3.0}, 3.5}}) {
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        show(1, 1, 120, c.stars);
        runTo(c.final + 0.5 + kFrame);
        expectTimes(effectTimes("sfx/star.mp3"), c.star);
        expectTimes(effectTimes("sfx/starall.mp3"), c.starAll);
        for (int n = 1; n <= 5; ++n)
            expectTimes(effectTimes("sfx/result" + std::to_string(n) + ".mp3"),
                        n == c.stars ? std::vector<double>{c.final} : std::vector<double>{});
        for (int k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(node("bintangGold[" + std::to_string(k) + "]")->scale(), k < c.stars ? 1.0f : 0.0f);
        EXPECT_EQ(node("btnMainLagi")->scale(), 1.0f);
        EXPECT_EQ(node("btnMenu")->scale(), 1.0f);
        // Every effect the scene plays was loaded ahead.
        EXPECT_EQ(host().find("effect", Json::object().set("op", "preload")).size(), 7u);
    }
}

TEST_F(ResultTest, TheButtonsAreDeadUntilFullyGrown) {
    show(1, 1, 120, 3);
    // Buttons grow from 2.5 s to 3.0 s.
    for (double t : {0.5, 2.0, 2.75, 3.0 - 2 * kFrame}) {
        runTo(t);
        host().tap(kPlayAgain);
        host().tap(kMenu);
    }
    runTo(3.0 + kFrame);
    EXPECT_EQ(effectCount("sfx/touch.mp3"), 0);
    runTo(5.0);
    EXPECT_TRUE(replaces().empty());
}

TEST_F(ResultTest, PlayAgainRebuildsTheSameGameThroughAFade) {
    show(1, 1, 120, 3);
    runTo(3.0 + kFrame);
    const double pressed = now();
    host().tap(kPlayAgain);
    expectTimes(effectTimes("sfx/touch.mp3"), {pressed});
    // Mid-pulse the button is not at full size, so a second tap does nothing.
    runTo(pressed + 0.2);
    host().tap(kPlayAgain);
    EXPECT_EQ(effectCount("sfx/touch.mp3"), 1);

    runTo(pressed + 0.5 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneGame01");
    EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 1.0);
    EXPECT_NEAR(replaces()[0]["t"].asNumber(), pressed + 0.5, kFrame + 1e-6);
    EXPECT_EQ(host().find("effect", Json::object().set("op", "unload")).size(), 7u);
    runTo(now() + 1.0 + kFrame);
    EXPECT_EQ(director().runningScene()->name(), "SceneGame01");
    // The results stay as they were until the new game writes its own.
    EXPECT_EQ(GlobalVar::resultsScore, 120);
    EXPECT_EQ(GlobalVar::resultsStar, 3);
}

TEST_F(ResultTest, TheMenuButtonAndTheBackKeyGoToTheMenu) {
    // The button after its pulse; the back key at once, even before the buttons have grown.
    show(1, 1, 120, 3);
    runTo(3.0 + kFrame);
    double pressed = now();
    host().tap(kMenu);
    runTo(pressed + 0.5 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
    EXPECT_NEAR(replaces()[0]["t"].asNumber(), pressed + 0.5, kFrame + 1e-6);

    show(1, 1, 120, 3);
    runTo(0.5);
    pressed = now();
    host().back();
    expectTimes(effectTimes("sfx/touch.mp3"), {pressed});
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
    EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
    EXPECT_NEAR(replaces()[0]["t"].asNumber(), pressed, 1e-6);
    // A second back key before the switch does not replace the scene again.
    host().back();
    runTo(now() + 2.0);
    EXPECT_EQ(replaces().size(), 1u);
    // The stars that were still to pop stay silent through the fade.
    EXPECT_TRUE(effectTimes("sfx/star.mp3").empty());
    EXPECT_TRUE(effectTimes("sfx/result3.mp3").empty());
}

TEST_F(ResultTest, ScoreOrVerdictByResultType) {
    // Type 1 shows the number, also 0; type 0 shows the verdict of its stars instead.
    show(3, 1, 0, 2);
    runTo(3.0);
    EXPECT_TRUE(visible("labelScore"));
    EXPECT_EQ(nodeAs<Label>("labelScore")->text(), "0");
    EXPECT_FLOAT_EQ(node("hasil[1]")->scale(), 0.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(visible("gameIcon[" + std::to_string(i) + "]"), i == 2);

    show(2, 0, 0, 4);
    runTo(4.0);
    EXPECT_FALSE(visible("labelScore"));
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(node("hasil[" + std::to_string(i) + "]")->scale(), i == 3 ? 0.7f : 0.0f);

    // No star: no sound, and the upper panel stays empty.
    show(2, 0, 0, 0);
    runTo(1.0);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(node("hasil[" + std::to_string(i) + "]")->scale(), 0.0f);
    EXPECT_EQ(effectCount("sfx/result1.mp3"), 0);
}

TEST_F(ResultTest, ValuesOutOfRangeAreTolerated) {
    // More stars than five, or fewer than none, show none and go straight to the buttons;
    // an unknown game shows no icon, and play again then stays put while the menu button works.
    for (int stars : {-1, 6}) {
        show(9, 1, 10, stars);
        runTo(0.5 + kFrame);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(visible("gameIcon[" + std::to_string(i) + "]"));
        for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(node("bintangGold[" + std::to_string(k) + "]")->scale(), 0.0f);
        EXPECT_EQ(effectCount("sfx/star.mp3"), 0);
        host().tap(kPlayAgain);
        runTo(now() + 1.0);
        EXPECT_TRUE(replaces().empty());
        host().tap(kMenu);
        runTo(now() + 0.5 + kFrame);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
    }

    // Game number 0: play again leads to the menu.
    show(0, 1, 10, 0);
    runTo(0.5 + kFrame);
    host().tap(kPlayAgain);
    runTo(now() + 0.5 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
}

}  // namespace
