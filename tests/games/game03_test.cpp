#include <algorithm>
#include <cmath>

#include "front/SceneMenu.h"
#include "games/SceneGame03.h"
#include "games_fixture.h"

using namespace eng;
using gamestest::expectTimes;
using gamestest::kFrame;

// Named, so that its helpers do not meet another game's when test files are compiled together.
namespace game03_test {
namespace {

constexpr Vec2 kLeft{80, 284};
constexpr Vec2 kRight{944, 284};
constexpr Vec2 kHome{70, 708};
constexpr int kFirstEggTag = 213;
// An egg ends its fall here, 1.9 s after it was laid (0.4 s popping out, 1.5 s falling).
constexpr float kGround = 145;
constexpr double kFallTime = 1.9;
constexpr float kFallSpeed = 480.0f / 1.5f;
constexpr float kBasketSpeed = 400;
// With this seed the basket can reach every egg in time: no two in a row lie too far apart.
constexpr long kAllReachableSeed = 1;

class Game03Test : public gamestest::GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        startSeeded(1);
    }
    // The chickens follow the director's generator, which the game does not seed itself.
    void startSeeded(long seed) {
        start(&SceneGame03::scene, gamestest::kEpoch, [seed] { director().srand48(seed); });
    }

    Node* game() const {
        Node* scene = node("SceneGame03");
        return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
    }
    Node* basket() const { return node("keranjang"); }
    float basketX() const { return basket()->position().x; }
    void putBasketAt(float x) { basket()->setPosition(x, basket()->position().y); }
    std::string scoreText() const { return nodeAs<Label>("labelScore")->text(); }

    // Every egg on the layer, whole or broken, in the order laid.
    std::vector<Node*> eggs() const {
        std::vector<Node*> found;
        if (Node* layer = game())
            for (auto& c : layer->children())
                if (c->tag() >= kFirstEggTag) found.push_back(c.get());
        return found;
    }
    std::vector<Node*> wholeEggs() const {
        std::vector<Node*> found;
        for (Node* egg : eggs())
            if (egg->children().empty()) found.push_back(egg);
        return found;
    }
    // Runs until an egg has been laid and has popped out, and returns it.
    Node* nextEgg() {
        const size_t before = wholeEggs().size();
        for (int f = 0; f < 6 * 60 && wholeEggs().size() <= before; ++f) host().frame();
        runTo(now() + 0.4 + kFrame);
        auto whole = wholeEggs();
        EXPECT_GT(whole.size(), before) << "no egg laid by " << now();
        return whole.empty() ? nullptr : whole.back();
    }
    // Lets the egg in the air land: in the basket when `catchIt`, else on the ground far from it.
    void land(bool catchIt) {
        Node* egg = nextEgg();
        ASSERT_NE(egg, nullptr);
        const float x = egg->position().x;
        putBasketAt(catchIt ? x : (x < 512 ? x + 400 : x - 400));
        runTo(now() + 1.5 + kFrame);
    }

    // Plays like a child who can read where the eggs are: holds the arrow towards the lowest
    // whole egg the basket can still reach before it lands, and lets go when under it.
    void steer() {
        const float bx = basketX();
        Node* target = nullptr;
        for (Node* egg : wholeEggs()) {
            const Vec2 p = egg->position();
            const double popping = egg->scale() < 1.0f || p.y >= 625 ? 0.4 : 0.0;
            const double left = (p.y - kGround) / kFallSpeed + popping;
            const double needed = std::max(0.0f, std::fabs(p.x - bx) - 40) / kBasketSpeed;
            if (needed <= left && (!target || p.y < target->position().y)) target = egg;
        }
        const float dx = target ? target->position().x - bx : 0;
        const int want = dx > 20 ? 1 : (dx < -20 ? -1 : 0);
        if (want == held_) return;
        if (held_ != 0) host().up(held_ < 0 ? kLeft : kRight);
        if (want != 0) host().down(want < 0 ? kLeft : kRight);
        held_ = want;
    }
    // Steers frame by frame until the game has handed over to the results.
    void playUntilResults() {
        const size_t before = replaces().size();
        held_ = 0;
        for (int f = 0; f < 70 * 60 && replaces().size() == before; ++f) {
            steer();
            if (now() < 60.0 - kFrame / 2) inAirAtEnd_ = int(wholeEggs().size());
            host().frame();
        }
        ASSERT_GT(replaces().size(), before);
    }
    struct Results {
        int score, caught, broken;
    };
    // The score and stars the rules give for the catches and breaks in the trace, in their order.
    Results fromTrace() {
        std::vector<Json> landed;
        for (auto& e : host().find("effect", Json::object().set("op", "play")))
            if (e["file"].asString() == "sfx/telursrek.mp3" || e["file"].asString() == "sfx/telurpluk.mp3")
                landed.push_back(e);
        Results r{};
        for (auto& e : landed) {
            if (e["file"].asString() == "sfx/telursrek.mp3") {
                r.caught += 1;
                r.score += 10;
            } else {
                r.broken += 1;
                r.score = std::max(0, r.score - 2);
            }
        }
        return r;
    }

    int held_ = 0;
    // Whole eggs on the layer in the last frame before the time ran out.
    int inAirAtEnd_ = 0;
};

TEST_F(Game03Test, WithoutTheArrowsEveryEggBreaksAndTheMinuteEndsInTheResults) {
    // Between the first two chickens the basket is under none of them.
    putBasketAt(257);
    struct Step {
        double t;
        const char* text;
    };
    Ref<Label> timer(nodeAs<Label>("labelTimer"));
    for (Step s :
         {Step{0.9, "01:00"}, {1.0, "00:59"}, {10.0, "00:50"}, {50.0, "00:10"}, {51.0, "00:09"}, {59.0, "00:01"}}) {
        runTo(s.t + kFrame);
        EXPECT_EQ(timer->text(), s.text) << "at " << s.t;
    }

    runTo(60.0 - kFrame);
    // An egg laid at 59 is still in the air, and so is the one laid as the time runs out.
    EXPECT_EQ(wholeEggs().size(), 1u);
    runTo(60.0 + kFrame);
    EXPECT_EQ(timer->text(), "00:00");
    EXPECT_TRUE(eggs().empty());

    // The interval: 4 s with the whole minute left, 3 s from 59, 2 s from 39, 1 s from 19 seconds left.
    std::vector<double> laid{1, 5, 8, 11, 14, 17, 20, 23};
    for (double t = 25; t <= 41; t += 2) laid.push_back(t);
    for (double t = 43; t <= 59; t += 1) laid.push_back(t);
    std::vector<double> popped, broke;
    for (double t : laid) popped.push_back(t + 0.4);
    for (double t : laid)
        if (t + kFallTime < 60) broke.push_back(t + kFallTime);
    expectTimes(effectTimes("sfx/ayambertelur.mp3"), popped);
    expectTimes(effectTimes("sfx/telurpluk.mp3"), broke);
    EXPECT_EQ(effectCount("sfx/telursrek.mp3"), 0);
    expectTimes(effectTimes("sfx/timetick.mp3"), {50, 51, 52, 53, 54, 55, 56, 57, 58, 59});
    EXPECT_EQ(scoreText(), "0000");

    runTo(61.2 + kFrame);
    expectTimes(effectTimes("sfx/timering.mp3"), {60.2});
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
    EXPECT_EQ(replaces()[0]["transition"].asString(), "fade-up");
    EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 0.5);
    EXPECT_NEAR(replaces()[0]["t"].asNumber(), 61.2, kFrame + 1e-6);
    EXPECT_EQ(GlobalVar::resultsGame, 3);
    EXPECT_EQ(GlobalVar::resultsScore, 0);
    EXPECT_EQ(GlobalVar::resultsStar, 0);
    EXPECT_EQ(GlobalVar::resultsType, 1);
    EXPECT_NE(host().first("music", Json::object().set("op", "stop")), nullptr);
}

TEST_F(Game03Test, TheOpeningPlaysTheThemeAndTheChosenChickenLaysWithItsTwoFrames) {
    EXPECT_NE(
        host().first("music", Json::object().set("op", "play").set("file", "sfx/theme_play.mp3").set("loop", true)),
        nullptr);
    EXPECT_EQ(scoreText(), "0000");
    EXPECT_EQ(node("telurKeranjang")->opacity(), 0);
    EXPECT_EQ(basket()->position(), (Vec2{512, 130}));

    runTo(1.0 + kFrame);
    ASSERT_EQ(eggs().size(), 1u);
    Node* egg = eggs()[0];
    EXPECT_EQ(egg->tag(), kFirstEggTag);
    const int c = int(std::lround((egg->position().x - 172) / 170));
    EXPECT_EQ(egg->position(), (Vec2{172.0f + 170.0f * float(c), 625}));
    auto frameX = [&](int i) { return nodeAs<Sprite>("ayam[" + std::to_string(i) + "]")->textureRect().origin.x; };
    // Frame 0, frame 1, frame 0, half a second each; the other chickens keep frame 0. The egg
    // pops out to full size and then falls straight down.
    auto expectFrames = [&](int shown) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(frameX(i), i == c ? 144.0f * float(shown) : 0.0f) << "chicken " << i << " at " << now();
    };
    runTo(1.25);
    expectFrames(0);
    runTo(1.4 + kFrame);
    EXPECT_FLOAT_EQ(egg->scale(), 1.0f);
    runTo(1.75);
    expectFrames(1);
    runTo(1.4 + 0.75);
    EXPECT_NEAR(egg->position().y, 625 - 240, kFallSpeed * kFrame);
    EXPECT_FLOAT_EQ(egg->position().x, 172.0f + 170.0f * float(c));
    runTo(2.25);
    expectFrames(0);
}

TEST_F(Game03Test, AnEggInTheBasketScoresTenAndShowsInTheBasketWithThePopup) {
    Node* egg = nextEgg();
    ASSERT_NE(egg, nullptr);
    putBasketAt(egg->position().x);
    double caughtAt = 0;
    for (int f = 0; f < 120 && !caughtAt; ++f) {
        host().frame();
        if (eggs().empty()) caughtAt = now();
    }
    ASSERT_GT(caughtAt, 0);
    expectTimes(effectTimes("sfx/telursrek.mp3"), {caughtAt});
    EXPECT_EQ(effectCount("sfx/telurpluk.mp3"), 0);
    EXPECT_EQ(scoreText(), "0010");

    runTo(caughtAt + 0.1 + kFrame);
    EXPECT_EQ(node("telurKeranjang")->opacity(), 255);
    // Held here: the popup removes itself when it is done, which the last check looks for.
    eng::Ref<Node> plus(node("poinPlus10"));
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->opacity(), 255);
    runTo(caughtAt + 0.6 + kFrame);
    EXPECT_NEAR(plus->position().y, 130 + 80, 0.5);
    EXPECT_FLOAT_EQ(plus->position().x, basketX());
    runTo(caughtAt + 0.8 + kFrame);
    EXPECT_EQ(node("telurKeranjang")->opacity(), 0);
    EXPECT_EQ(node("poinPlus10"), nullptr);
}

TEST_F(Game03Test, AnEggOnTheGroundBreaksCostsTwoAndIsNeverCaughtAfterwards) {
    land(true);
    EXPECT_EQ(scoreText(), "0010");
    Node* egg = nextEgg();
    ASSERT_NE(egg, nullptr);
    const Vec2 ground{egg->position().x, kGround};
    const int tag = egg->tag();
    putBasketAt(egg->position().x < 512 ? 894 : 130);
    runTo(now() + 1.5 + kFrame);
    expectTimes(effectTimes("sfx/telurpluk.mp3"), {now() - kFrame});
    EXPECT_EQ(scoreText(), "0008");
    ASSERT_EQ(eggs().size(), 1u);
    EXPECT_EQ(egg->position(), ground);
    ASSERT_EQ(egg->children().size(), 1u);
    Node* pecah = egg->children()[0].get();
    EXPECT_EQ(static_cast<Sprite*>(pecah)->file(), "gfx/SceneGame03/ApelPecah.png");
    // The basket is raised over the eggs and pictures added so far.
    EXPECT_GT(basket()->zOrder(), int(game()->children().size()));

    // The egg fades, its broken picture stays; the basket over it catches nothing.
    runTo(now() + 0.1 + kFrame);
    putBasketAt(ground.x);
    EXPECT_EQ(egg->opacity(), 0);
    EXPECT_EQ(pecah->opacity(), 255);
    Node* minus = node("poinMinus2");
    ASSERT_NE(minus, nullptr);
    EXPECT_FLOAT_EQ(minus->position().x, ground.x);
    runTo(now() + 0.9);
    EXPECT_EQ(effectCount("sfx/telursrek.mp3"), 1);
    EXPECT_EQ(scoreText(), "0008");
    runTo(now() + 0.2);
    EXPECT_EQ(game()->getChildByTag(tag), nullptr);
}

TEST_F(Game03Test, OnlyTheBasketBetweenItsRimsCatches) {
    // The egg overlaps the catch area (basket less 80 points each side) by a point, or misses it
    // by a point while still overlapping the rim: that one breaks on the ground.
    const float catchHalf = basket()->contentSize().width * 0.5f - 80;
    struct Case {
        float side;
        float gap;
        bool caught;
    };
    for (Case c : {Case{+1, -1, true}, {-1, -1, true}, {+1, +1, false}, {-1, +1, false}}) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " gap " << c.gap);
        startSeeded(1);
        Node* egg = nextEgg();
        ASSERT_NE(egg, nullptr);
        const float eggHalf = egg->contentSize().width * 0.5f;
        putBasketAt(egg->position().x + c.side * (catchHalf + eggHalf + c.gap));
        runTo(now() + 1.5 + kFrame);
        EXPECT_EQ(effectCount("sfx/telursrek.mp3"), c.caught ? 1 : 0);
        EXPECT_EQ(effectCount("sfx/telurpluk.mp3"), c.caught ? 0 : 1);
    }
}

TEST_F(Game03Test, TheScoreNeverFallsBelowZero) {
    struct Landing {
        bool caught;
        const char* score;
    };
    for (Landing l : {Landing{false, "0000"},
                      {false, "0000"},
                      {true, "0010"},
                      {false, "0008"},
                      {true, "0018"},
                      {false, "0016"},
                      {false, "0014"},
                      {false, "0012"},
                      {false, "0010"},
                      {false, "0008"},
                      {false, "0006"},
                      {false, "0004"},
                      {false, "0002"},
                      {false, "0000"},
                      {false, "0000"}}) {
        land(l.caught);
        EXPECT_EQ(scoreText(), l.score) << "at " << now();
    }
}

TEST_F(Game03Test, HoldingAnArrowMovesTheBasketUntilHalfItsWidthFromTheEdge) {
    struct Case {
        Vec2 arrow;
        const char* name;
        float direction;
    };
    for (Case c : {Case{kLeft, "btnKiri", -1}, {kRight, "btnKanan", +1}}) {
        SCOPED_TRACE(c.name);
        startSeeded(1);
        const float half = basket()->contentSize().width * 0.5f;
        host().down(c.arrow);
        EXPECT_FLOAT_EQ(node(c.name)->scale(), 0.75f);
        runTo(0.5);
        EXPECT_NEAR(basketX(), 512 + c.direction * 200, kBasketSpeed * kFrame + 0.01);
        // 382 points to the edge take just under a second; held on, the basket stays there.
        runTo(3.0);
        EXPECT_FLOAT_EQ(basketX(), c.direction < 0 ? half : 1024 - half);
        host().up(c.arrow);
        EXPECT_FLOAT_EQ(node(c.name)->scale(), 1.0f);
        // Pressed again at the edge, it does not move past it.
        host().down(c.arrow);
        runTo(3.5);
        EXPECT_FLOAT_EQ(basketX(), c.direction < 0 ? half : 1024 - half);
        host().up(c.arrow);
        expectTimes(effectTimes("sfx/touch.mp3"), {0, 3.0});
    }
}

TEST_F(Game03Test, AnArrowLetsGoWhenTheFingerSlidesOffIsLiftedOrCancelled) {
    enum class Release { SlideOff, SecondFingerLifted, Cancelled, LiftedInTheBackground };
    struct Case {
        Vec2 arrow;
        const char* name;
        Release release;
    };
    for (Case c : {Case{kLeft, "btnKiri", Release::SlideOff},
                   {kRight, "btnKanan", Release::SlideOff},
                   {kLeft, "btnKiri", Release::SecondFingerLifted},
                   {kRight, "btnKanan", Release::SecondFingerLifted},
                   {kLeft, "btnKiri", Release::Cancelled},
                   {kRight, "btnKanan", Release::Cancelled},
                   {kLeft, "btnKiri", Release::LiftedInTheBackground},
                   {kRight, "btnKanan", Release::LiftedInTheBackground}}) {
        SCOPED_TRACE(testing::Message() << c.name << " release " << int(c.release));
        startSeeded(1);
        host().down(c.arrow, 0);
        runTo(0.3);
        switch (c.release) {
            case Release::SlideOff:
                host().move({c.arrow.x, c.arrow.y + 100}, 0);
                break;
            case Release::SecondFingerLifted:
                // A second finger on the held arrow adds no second move, so its release stops the basket.
                host().down(c.arrow, 1);
                runTo(0.4);
                host().up(c.arrow, 1);
                break;
            case Release::Cancelled:
                director().touchCancelled(0, director().convertToView(c.arrow));
                break;
            case Release::LiftedInTheBackground:
                // Leaving cancels the touch; the lift that comes while away reaches no one.
                background();
                host().up(c.arrow, 0);
                foreground();
                break;
        }
        EXPECT_FLOAT_EQ(node(c.name)->scale(), 1.0f);
        const float stoppedAt = basketX();
        EXPECT_NE(stoppedAt, 512.0f);
        runTo(2.0);
        EXPECT_FLOAT_EQ(basketX(), stoppedAt);
        EXPECT_EQ(effectCount("sfx/touch.mp3"), 1);
        // The finger still down, if any, is lifted without effect; the arrow then works as before.
        host().up(c.arrow, 0);
        host().down(c.arrow, 2);
        runTo(2.1 + kFrame);
        EXPECT_NE(basketX(), stoppedAt);
        host().up(c.arrow, 2);
    }
}

TEST_F(Game03Test, HomeAndTheBackKeyLeaveForTheMenuAndNothingSoundsDuringTheFade) {
    // Pressed at 50.3 the game leaves at 50.8: the tick at 51, the egg laid at 51 and the egg
    // laid at 49 breaking at 50.9 would all fall into the fade.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        startSeeded(1);
        runTo(50.3);
        const double pressed = now();
        Ref<Node> keranjang(basket());
        if (backKey)
            host().back();
        else
            host().tap(kHome);
        // The home button keeps its touch: no arrow is pressed and the basket stays.
        EXPECT_FLOAT_EQ(node("btnKiri")->scale(), 1.0f);
        EXPECT_FLOAT_EQ(node("btnKanan")->scale(), 1.0f);
        runTo(pressed + 0.5 + kFrame);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
        EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
        EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 0.5);
        const double left = replaces()[0]["t"].asNumber();
        EXPECT_NEAR(left, pressed + 0.5, kFrame + 1e-6);
        EXPECT_FLOAT_EQ(keranjang->position().x, 512.0f);

        runTo(left + 1.0);
        for (const char* file : {"sfx/timetick.mp3", "sfx/ayambertelur.mp3", "sfx/telursrek.mp3", "sfx/telurpluk.mp3"})
            for (double t : effectTimes(file)) EXPECT_LT(t, left + 1e-6) << file;
        EXPECT_EQ(replaces().size(), 1u);
        EXPECT_EQ(GlobalVar::resultsGame, 0);
        EXPECT_EQ(director().runningScene()->name(), "SceneMenu");
    }
}

TEST_F(Game03Test, HomeDuringTheTimeOverSequenceLeavesOnceForTheResults) {
    // 60.5: the pulse ends before the game's own leave at 61.2; 60.9: it ends after.
    struct Case {
        double pressed;
        double leaves;
    };
    for (Case c : {Case{60.5, 61.0}, {60.9, 61.2}}) {
        SCOPED_TRACE(testing::Message() << "pressed at " << c.pressed);
        startSeeded(1);
        runTo(c.pressed);
        host().tap(kHome);
        host().back();
        runTo(62.5);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
        EXPECT_NEAR(replaces()[0]["t"].asNumber(), c.leaves, kFrame + 1e-6);
        EXPECT_EQ(GlobalVar::resultsGame, 3);
    }
}

TEST_F(Game03Test, AMinuteOfPlayEndsWithTheScoreAndStarsOfWhatWasCaughtAndBroken) {
    for (long seed : {2L, 5L, 11L}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        startSeeded(seed);
        playUntilResults();
        const Results r = fromTrace();
        EXPECT_GT(r.caught, 20);
        EXPECT_EQ(GlobalVar::resultsScore, r.score);
        EXPECT_EQ(GlobalVar::resultsStar, SceneGame03::starsFor(r.caught, r.caught + r.broken));
        EXPECT_EQ(GlobalVar::resultsGame, 3);
    }
}

TEST_F(Game03Test, CatchingEveryEggThatLandsGivesFiveStarsThoughEggsAreStillInTheAir) {
    // The egg laid in the last second is still falling at the end: counted as laid, it would
    // cost a star to a child who caught every egg that could be caught.
    startSeeded(kAllReachableSeed);
    playUntilResults();
    const Results r = fromTrace();
    EXPECT_EQ(r.broken, 0);
    EXPECT_EQ(r.score, 10 * r.caught);
    EXPECT_GT(inAirAtEnd_, 0);
    EXPECT_EQ(GlobalVar::resultsScore, r.score);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
}

TEST_F(Game03Test, FromTheMenuAMinuteOfPlayReachesTheResultsAndPlayAgainStartsAFreshGame) {
    start(&SceneMenu::scene, gamestest::kEpoch, [] { director().srand48(2); });
    runTo(1.0);
    host().tap({832, 330});  // the games button opens the picker
    runTo(2.5);
    host().tap({627, 385});  // game 3
    runTo(3.0 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneGame03");
    EXPECT_EQ(effectCount("sfx/title_bermain_tangkap_telur.mp3"), 1);

    playUntilResults();
    ASSERT_EQ(replaces().size(), 2u);
    EXPECT_EQ(replaces()[1]["scene"].asString(), "SceneResult");
    const Results r = fromTrace();
    const int stars = SceneGame03::starsFor(r.caught, r.caught + r.broken);
    EXPECT_EQ(GlobalVar::resultsScore, r.score);
    EXPECT_EQ(GlobalVar::resultsStar, stars);

    // The results show the score; their buttons are full size once the stars have popped.
    runTo(now() + 4.0 + kFrame);
    EXPECT_EQ(nodeAs<Label>("labelScore")->text(), std::to_string(r.score));
    EXPECT_EQ(effectCount("sfx/result" + std::to_string(stars) + ".mp3"), 1);
    host().tap({65, 80});
    runTo(now() + 0.5 + kFrame);
    ASSERT_EQ(replaces().size(), 3u);
    EXPECT_EQ(replaces()[2]["scene"].asString(), "SceneGame03");
    EXPECT_DOUBLE_EQ(replaces()[2]["duration"].asNumber(), 1.0);
    EXPECT_EQ(scoreText(), "0000");
    EXPECT_EQ(nodeAs<Label>("labelTimer")->text(), "01:00");
    EXPECT_EQ(GlobalVar::resultsScore, r.score);
}

TEST(Game03Rules, TheIntervalShortensAsTheTimeRunsOut) {
    struct Case {
        int timeLeft, seconds;
    };
    for (Case c : {Case{60, 4}, {59, 3}, {40, 3}, {39, 2}, {20, 2}, {19, 1}, {1, 1}})
        EXPECT_EQ(SceneGame03::layInterval(c.timeLeft), c.seconds) << c.timeLeft << " s left";
}

TEST(Game03Rules, StarsAreTheShareOfLandedEggsCaughtWithTheFractionDropped) {
    struct Case {
        int caught, landed, stars;
    };
    for (Case c : {Case{0, 0, 0}, {0, 33, 0}, {10, 20, 2}, {33, 33, 5}, {32, 33, 4}, {1, 5, 1}, {6, 33, 0}, {7, 33, 1}})
        EXPECT_EQ(SceneGame03::starsFor(c.caught, c.landed), c.stars) << c.caught << " of " << c.landed;
}

}  // namespace
}  // namespace game03_test
