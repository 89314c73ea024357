#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "front/SceneMenu.h"
#include "games/SceneGame04.h"
#include "games_fixture.h"

using namespace eng;
using gamestest::expectTimes;
using gamestest::kFrame;

// Named, so that its helpers do not meet another game's when test files are compiled together.
namespace game04_test {
namespace {

constexpr Vec2 kHome{50, 718};
// Card i's picture turns up within the first second, stays 2.0 s and turns down again, each turn
// 0.4 s: the last card of 28 is face down again 3.76 s after its grid was built.
constexpr double kPreviewShown = 1.5;
constexpr double kAllFaceDown = 3.8;
// A turned card is fully open 0.4 s after the tap and judged (or the cards react again) 0.3 s later.
constexpr double kTurned = 0.7;

struct Grid {
    int cardCount;
    float scale;
    std::vector<float> columnX, rowY;
};
const std::vector<Grid> kGrids = {
    {4, 1.0f, {387, 637}, {514, 234}},
    {6, 0.9f, {272, 512, 752}, {534, 234}},
    {12, 0.7f, {212, 412, 612, 812}, {570, 379, 188}},
    {18, 0.6f, {137, 287, 437, 587, 737, 887}, {564, 384, 204}},
    {28, 0.5f, {152, 272, 392, 512, 632, 752, 872}, {601, 455, 309, 163}},
};
const char* const kPictures[14] = {
    "gfx/SceneGame04/Gambar01Jeruk.png",   "gfx/SceneGame04/Gambar02Rambutan.png",
    "gfx/SceneGame04/Gambar03Burung.png",  "gfx/SceneGame04/Gambar04Kipas.png",
    "gfx/SceneGame04/Gambar05Cermin.png",  "gfx/SceneGame04/Gambar06Vas.png",
    "gfx/SceneGame04/Gambar07Bingkai.png", "gfx/SceneGame04/Gambar08Mangkuk.png",
    "gfx/SceneGame04/Gambar09Sigung.png",  "gfx/SceneGame04/Gambar10Buntelan.png",
    "gfx/SceneGame04/Gambar11Kumbang.png", "gfx/SceneGame04/Gambar12Kadal.png",
    "gfx/SceneGame04/Gambar13Telur.png",   "gfx/SceneGame04/Gambar14AyamJago.png",
};

class Game04Test : public gamestest::GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        startGame();
    }
    // The game on its own from t = 0, its first grid built 1.0 s later.
    void startGame(const std::function<void()>& before = {}) {
        start(&SceneGame04::scene, gamestest::kEpoch, before);
        gameBuilt_ = 0;
        built_ = 1.0;
    }

    static std::string cardName(int i) { return "card[" + std::to_string(i) + "]"; }
    Node* card(int i) const { return node(cardName(i)); }
    int cardsOnShow() const {
        int n = 0;
        for (int i = 0; i < SceneGame04::kMaxCards; ++i) n += card(i) != nullptr;
        return n;
    }
    // The picture card i shows, or "" while it is face down.
    std::string faceOf(int i) const {
        Node* c = card(i);
        if (!c || c->children().empty()) return "";
        for (auto& child : c->children())
            if (child->name() == "picture") return dynamic_cast<Sprite*>(child.get())->file();
        return "?";
    }
    std::string timerText() const { return nodeAs<Label>("labelTimer")->text(); }
    std::string scoreText() const { return nodeAs<Label>("labelScore")->text(); }
    // A tap on card i; a card that turns plays its sound in the next frame, when its turn starts.
    void turn(int i) {
        host().tap(card(i)->position());
        host().frame();
    }

    // Reads the grid on show from its preview, as a child looks at it: the picture of every card.
    std::vector<std::string> readPreview() {
        runTo(built_ + kPreviewShown);
        std::vector<std::string> faces;
        for (int i = 0; i < cardsOnShow(); ++i) faces.push_back(faceOf(i));
        return faces;
    }
    // The places of each picture: every picture of a grid on exactly two cards.
    std::vector<std::pair<int, int>> pairsOf(const std::vector<std::string>& faces) {
        std::map<std::string, std::vector<int>> places;
        for (int i = 0; i < int(faces.size()); ++i) places[faces[size_t(i)]].push_back(i);
        std::vector<std::pair<int, int>> pairs;
        for (auto& [face, at] : places) {
            EXPECT_EQ(at.size(), 2u) << face;
            if (at.size() == 2) pairs.push_back({at[0], at[1]});
        }
        return pairs;
    }
    // Turns a pair: both open, judged 0.7 s after the second; returns when the cards react again
    // (or the next grid was built at the judging).
    void turnPair(int a, int b) {
        turn(a);
        runTo(now() + kTurned + kFrame);
        turn(b);
        runTo(now() + kTurned + kFrame);
    }
    // Turns every pair of the grid on show but the last, and the last pair's first card; returns
    // the last card, which is left for the caller to turn.
    int openAllButTheLastCard() {
        const auto pairs = pairsOf(readPreview());
        runTo(built_ + kAllFaceDown);
        for (size_t k = 0; k + 1 < pairs.size(); ++k) turnPair(pairs[k].first, pairs[k].second);
        turn(pairs.back().first);
        runTo(now() + kTurned + kFrame);
        return pairs.back().second;
    }
    // Clears the grid on show pair by pair; `beforeLast` runs before the last card is turned.
    // The next grid is built when the last pair is judged.
    void clearGrid(const std::function<void()>& beforeLast = {}) {
        const int last = openAllButTheLastCard();
        if (beforeLast) beforeLast();
        turn(last);
        lastJudged_ = now() + kTurned;
        runTo(lastJudged_ + kFrame);
        built_ = lastJudged_;
    }

    double gameBuilt_ = 0;  // when the game was built: the clock counts from here
    double built_ = 0;      // when the grid on show was built
    double lastJudged_ = 0;
};

TEST_F(Game04Test, OpensWithTheThemeThePanelsAndNoCardsForASecond) {
    EXPECT_NE(
        host().first("music", Json::object().set("op", "play").set("file", "sfx/theme_play.mp3").set("loop", true)),
        nullptr);
    EXPECT_EQ(timerText(), "01:00");
    EXPECT_EQ(scoreText(), "0000");
    EXPECT_EQ(node("labelTimer")->tag(), 2);
    EXPECT_EQ(node("labelScore")->tag(), 1);
    EXPECT_EQ(node("btnHome")->position(), Vec2(50, 718));
    runTo(1.0 - kFrame);
    EXPECT_EQ(cardsOnShow(), 0);
    runTo(1.0 + kFrame);
    EXPECT_EQ(cardsOnShow(), 4);
}

TEST_F(Game04Test, TheClockCountsUpFromTheStartThroughTheDelayAndEveryPreview) {
    Ref<Label> timer(nodeAs<Label>("labelTimer"));
    struct Step {
        double t;
        const char* text;
    };
    // The start delay, then grid 1's preview and on into the minutes, without a single tap.
    for (Step s : {Step{0.9, "01:00"},
                   {1.0, "00:01"},
                   {2.0, "00:02"},
                   {3.0, "00:03"},
                   {9.0, "00:09"},
                   {10.0, "00:10"},
                   {59.0, "00:59"},
                   {60.0, "01:00"},
                   {61.0, "01:01"},
                   {70.0, "01:10"},
                   {599.0, "09:59"},
                   {600.0, "10:00"},
                   {605.0, "10:05"}}) {
        runTo(s.t + kFrame);
        EXPECT_EQ(timer->text(), s.text) << "at " << s.t;
    }
    EXPECT_TRUE(replaces().empty());

    // Every later grid's preview runs on the same clock.
    startGame();
    for (int stage = 1; stage <= 4; ++stage) {
        clearGrid();
        runTo(built_ + kPreviewShown);
        EXPECT_EQ(timerText(), SceneGame04::clockText(int(std::floor(now() - gameBuilt_))))
            << "grid " << stage + 1 << " at " << now();
    }
}

TEST(Game04Clock, MinutesAndSecondsKeepTwoDigitsEach) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (Case c : {Case{0, "00:00"},
                   {9, "00:09"},
                   {10, "00:10"},
                   {59, "00:59"},
                   {60, "01:00"},
                   {69, "01:09"},
                   {599, "09:59"},
                   {600, "10:00"},
                   {3599, "59:59"},
                   {6000, "100:00"}})
        EXPECT_EQ(SceneGame04::clockText(c.seconds), c.text) << c.seconds;
}

TEST(Game04Stars, TheTimeTakenDecidesTheStars) {
    struct Case {
        int seconds, stars;
    };
    for (Case c : {Case{0, 5},
                   {99, 5},
                   {100, 4},
                   {149, 4},
                   {150, 3},
                   {199, 3},
                   {200, 2},
                   {249, 2},
                   {250, 1},
                   {299, 1},
                   {300, 0},
                   {5000, 0}})
        EXPECT_EQ(SceneGame04::starsForSeconds(c.seconds), c.stars) << c.seconds << " s";
}

TEST_F(Game04Test, EveryGridStandsInItsPlacesAndHoldsEachOfItsPicturesTwice) {
    for (const Grid& g : kGrids) {
        SCOPED_TRACE(std::to_string(g.cardCount) + " cards");
        runTo(built_ + kFrame);
        ASSERT_EQ(cardsOnShow(), g.cardCount);
        const size_t columns = g.columnX.size();
        for (int i = 0; i < g.cardCount; ++i) {
            Node* c = card(i);
            EXPECT_EQ(c->tag(), 212 + i);
            EXPECT_EQ(c->position(), Vec2(g.columnX[size_t(i) % columns], g.rowY[size_t(i) / columns])) << i;
            EXPECT_FLOAT_EQ(c->scaleY(), g.scale);
            EXPECT_EQ(dynamic_cast<Sprite*>(c)->file(), "gfx/SceneGame04/KartuTertutup.png");
        }
        const auto faces = readPreview();
        std::set<std::string> used(faces.begin(), faces.end());
        EXPECT_EQ(used.size(), size_t(g.cardCount / 2));
        for (const std::string& f : used)
            EXPECT_NE(std::find(std::begin(kPictures), std::end(kPictures), f), std::end(kPictures)) << f;
        // Front and picture sit at the card's centre and turn with it.
        Node* front = card(0)->children().front().get();
        EXPECT_EQ(front->name(), "front");
        EXPECT_EQ(dynamic_cast<Sprite*>(front)->file(), "gfx/SceneGame04/KartuTerbuka.png");
        EXPECT_EQ(front->position(), Vec2(card(0)->contentSize().width * 0.5f, card(0)->contentSize().height * 0.5f));
        clearGrid();
    }
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneResult");
}

TEST_F(Game04Test, PicturesAndPlacesAreDealtFromTheProcesssRandomSequence) {
    // Replays the deal on the C library's generator from the same seed: 14 pictures shuffled
    // without repeats, then the first half of them each put on two free places.
    for (long seed : {1L, 42L, 1'700'000'000L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        startGame([seed] { director().srand48(seed); });
        ::srand48(seed);
        for (const Grid& g : kGrids) {
            SCOPED_TRACE(std::to_string(g.cardCount) + " cards");
            int order[14];
            for (int i = 0; i < 14; ++i) {
                bool again;
                do {
                    order[i] = int(std::labs(::lrand48() % 14));
                    again = false;
                    for (int k = 0; k < i; ++k) again = again || order[k] == order[i];
                } while (again);
            }
            std::vector<std::string> want(size_t(g.cardCount));
            for (int i = 0; i < g.cardCount / 2; ++i)
                for (int twice = 0; twice < 2; ++twice) {
                    size_t j;
                    do j = size_t(std::labs(::lrand48() % g.cardCount));
                    while (!want[j].empty());
                    want[j] = kPictures[order[i]];
                }
            EXPECT_EQ(readPreview(), want);
            clearGrid();
        }
    }
}

TEST_F(Game04Test, ThePreviewShowsEveryCardInTurnForTwoSecondsAndTheCardsReactAfterThree) {
    // Card i of 4 narrows from i / 4 s on, shows its picture from 0.2 s later until 2.6 s later,
    // and is back at full width 0.4 s after each turn began; frame by frame, away from the
    // instants of change.
    const int n = 4;
    auto near = [](double t, double at) { return std::abs(t - at) < 1.5 * kFrame; };
    for (double t = built_; t < built_ + kAllFaceDown; t += kFrame) {
        runTo(t);
        for (int i = 0; i < n; ++i) {
            const double s = now() - built_ - double(i) / n;
            if (near(s, 0) || near(s, 0.2) || near(s, 0.4) || near(s, 2.4) || near(s, 2.6) || near(s, 2.8)) continue;
            SCOPED_TRACE("card " + std::to_string(i) + " at " + std::to_string(now()));
            EXPECT_EQ(faceOf(i) != "", s > 0.2 && s < 2.6);
            const bool fullWidth = s < 0 || (s > 0.4 && s < 2.4) || s > 2.8;
            EXPECT_EQ(card(i)->scaleX() == 1.0f, fullWidth);
            EXPECT_FLOAT_EQ(card(i)->scaleY(), 1.0f);
        }
    }
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 0);

    // Card 0 is face down from 2.6 s, yet a tap on it turns it only from 3.0 s on.
    startGame();
    runTo(built_ + 3.0 - kFrame);
    turn(0);
    runTo(built_ + 3.0 + kFrame);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 0);
    turn(0);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 1);
}

TEST_F(Game04Test, ACardStillShowingItsPreviewPictureDoesNotTurn) {
    // At 3.0 s card 3 of 4 still shows its picture until 3.35 s; turned now it would show its
    // back while it counts as open.
    runTo(built_ + 3.0 + kFrame);
    ASSERT_NE(faceOf(3), "");
    turn(3);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 0);
    runTo(built_ + 0.75 + 2.8 + kFrame);
    ASSERT_EQ(faceOf(3), "");
    turn(3);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 1);
    runTo(now() + 0.4 + kFrame);
    EXPECT_NE(faceOf(3), "");
}

TEST_F(Game04Test, APairStaysOpenAndScoresTenWhileTapsDuringTurnsAndOnOpenCardsDoNothing) {
    const auto pairs = pairsOf(readPreview());
    runTo(built_ + kAllFaceDown);
    const auto [a, b] = pairs[0];
    const auto [c, d] = pairs[1];

    const double first = now();
    turn(a);
    expectTimes(effectTimes("sfx/kartu.mp3"), {first + kFrame});
    // The card narrows, shows its picture and widens; meanwhile and in the pause after it, taps
    // on other cards do nothing.
    runTo(first + 0.2 - kFrame);
    EXPECT_EQ(faceOf(a), "");
    turn(b);
    runTo(first + 0.2 + kFrame);
    EXPECT_NE(faceOf(a), "");
    turn(c);
    runTo(first + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(card(a)->scaleX(), 1.0f);
    turn(d);
    runTo(first + kTurned - kFrame);
    turn(b);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 1);
    runTo(first + kTurned + kFrame);
    // The card already open in this turn does nothing.
    turn(a);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 1);

    const double second = now();
    turn(b);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 2);
    runTo(second + kTurned - kFrame);
    EXPECT_EQ(scoreText(), "0000");
    EXPECT_EQ(effectCount("sfx/star.mp3"), 0);
    turn(c);
    runTo(second + kTurned + kFrame);
    expectTimes(effectTimes("sfx/star.mp3"), {second + kTurned});
    EXPECT_EQ(scoreText(), "0010");
    EXPECT_EQ(effectCount("sfx/kartu_back.mp3"), 0);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 2);

    // Matched cards stay open and do nothing when tapped.
    runTo(now() + 2.0);
    EXPECT_EQ(faceOf(a), faceOf(b));
    EXPECT_NE(faceOf(a), "");
    turn(a);
    turn(b);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 2);

    // The second pair clears the grid: the next one is built at once.
    turnPair(c, d);
    EXPECT_EQ(scoreText(), "0020");
    EXPECT_EQ(cardsOnShow(), 6);
    EXPECT_FLOAT_EQ(card(0)->scaleY(), 0.9f);
}

TEST_F(Game04Test, TwoDifferentPicturesTurnBackAfterThePauseAndCostNothing) {
    const auto pairs = pairsOf(readPreview());
    runTo(built_ + kAllFaceDown);
    const int a = pairs[0].first, b = pairs[1].first;
    const double first = now();
    turn(a);
    runTo(now() + kTurned + kFrame);
    const double second = now();
    turn(b);
    // Both are on show together for 0.3 s, then turn back with their sounds.
    runTo(second + kTurned - kFrame);
    EXPECT_NE(faceOf(a), "");
    EXPECT_NE(faceOf(b), "");
    EXPECT_NE(faceOf(a), faceOf(b));
    EXPECT_EQ(effectCount("sfx/kartu_back.mp3"), 0);
    runTo(second + kTurned + kFrame);
    expectTimes(effectTimes("sfx/kartu_back.mp3"), {second + kTurned});
    expectTimes(effectTimes("sfx/kartu.mp3"), {first + kFrame, second + kFrame, second + kTurned});
    runTo(second + kTurned + 0.2 - kFrame);
    EXPECT_NE(faceOf(a), "");
    runTo(second + kTurned + 0.2 + kFrame);
    EXPECT_EQ(faceOf(a), "");
    EXPECT_EQ(faceOf(b), "");
    EXPECT_EQ(scoreText(), "0000");
    EXPECT_EQ(effectCount("sfx/star.mp3"), 0);

    // The cards react again 0.4 s after the turn back began, and a turned-back card can be
    // turned again.
    runTo(second + kTurned + 0.4 - kFrame);
    turn(a);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 3);
    runTo(second + kTurned + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(card(a)->scaleX(), 1.0f);
    turn(a);
    EXPECT_EQ(effectCount("sfx/kartu.mp3"), 4);
    runTo(now() + 0.4 + kFrame);
    EXPECT_NE(faceOf(a), "");
}

TEST_F(Game04Test, ATapOnACardsExactEdgeDoesNotTurnIt) {
    clearGrid();  // grid 2: cards of 220 × 260 at scale 0.9
    runTo(built_ + kAllFaceDown);
    const Vec2 p = card(0)->position();  // (272, 534)
    const float halfW = 220 * 0.9f / 2, halfH = 260 * 0.9f / 2;
    struct Tap {
        const char* what;
        Vec2 at;
        bool turns;
    };
    for (Tap t : {Tap{"left edge", {p.x - halfW, p.y}, false},
                  {"right edge", {p.x + halfW, p.y}, false},
                  {"top edge", {p.x, p.y + halfH}, false},
                  {"bottom edge", {p.x, p.y - halfH}, false},
                  {"inside the picture but outside the scaled card", {p.x - halfW - 5, p.y}, false},
                  {"just inside the corner", {p.x + halfW - 0.5f, p.y + halfH - 0.5f}, true}}) {
        SCOPED_TRACE(t.what);
        const int before = effectCount("sfx/kartu.mp3");
        host().tap(t.at);
        host().frame();
        EXPECT_EQ(effectCount("sfx/kartu.mp3"), before + (t.turns ? 1 : 0));
    }
}

TEST_F(Game04Test, FromTheMenuAllFiveGridsScore340AndTheResultsOfferPlayAgain) {
    start(&SceneMenu::scene);
    runTo(1.0);
    host().tap({832, 330});  // the games button opens the picker
    runTo(2.5);
    host().tap({864, 385});  // game 4
    runTo(3.0 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneGame04");
    EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 1.0);
    EXPECT_EQ(effectCount("sfx/title_bermain_tebak_gambar.mp3"), 1);
    gameBuilt_ = replaces()[0]["t"].asNumber();
    built_ = gameBuilt_ + 1.0;

    const char* afterGrid[5] = {"0020", "0050", "0110", "0200", "0340"};
    for (int stage = 0; stage < 5; ++stage) {
        clearGrid();
        if (stage < 4) {
            EXPECT_EQ(scoreText(), afterGrid[stage]);
        }
    }
    EXPECT_EQ(effectCount("sfx/star.mp3"), 34);
    EXPECT_EQ(effectCount("sfx/kartu_back.mp3"), 0);

    ASSERT_EQ(replaces().size(), 2u);
    const Json r = replaces()[1];
    EXPECT_EQ(r["scene"].asString(), "SceneResult");
    EXPECT_EQ(r["transition"].asString(), "fade-tr");
    EXPECT_DOUBLE_EQ(r["duration"].asNumber(), 1.0);
    EXPECT_NEAR(r["t"].asNumber(), lastJudged_, kFrame + 1e-6);
    expectTimes(effectTimes("sfx/timering.mp3"), {lastJudged_});
    const int taken = int(std::floor(lastJudged_ - gameBuilt_));
    EXPECT_EQ(GlobalVar::resultsGame, 4);
    EXPECT_EQ(GlobalVar::resultsScore, 340);
    EXPECT_EQ(GlobalVar::resultsStar, SceneGame04::starsForSeconds(taken));
    EXPECT_EQ(GlobalVar::resultsStar, 5) << taken << " s";
    EXPECT_EQ(GlobalVar::resultsType, 1);
    EXPECT_NE(host().first("music", Json::object().set("op", "stop")), nullptr);

    // Five stars: the buttons are full size 4.0 s after the results were built.
    runTo(now() + 4.0 + kFrame);
    EXPECT_EQ(nodeAs<Label>("labelScore")->text(), "340");
    host().tap({65, 80});
    runTo(now() + 0.5 + kFrame);
    ASSERT_EQ(replaces().size(), 3u);
    EXPECT_EQ(replaces()[2]["scene"].asString(), "SceneGame04");
    EXPECT_DOUBLE_EQ(replaces()[2]["duration"].asNumber(), 1.0);
    EXPECT_EQ(nodeAs<Label>("labelScore")->text(), "0000");
    EXPECT_EQ(nodeAs<Label>("labelTimer")->text(), "01:00");
}

TEST_F(Game04Test, TheStarsFollowTheClockWhenTheLastPairIsJudged) {
    struct Case {
        double judgedAt;  // seconds after the game was built
        int stars;
    };
    // The clock ticks on whole seconds from the start; a slow game still scores all 340 points.
    for (Case c : {Case{99.5, 5}, {100.5, 4}, {299.5, 1}, {300.5, 0}}) {
        SCOPED_TRACE("judged at " + std::to_string(c.judgedAt));
        startGame();
        for (int stage = 0; stage < 4; ++stage) clearGrid();
        clearGrid([&] { runTo(gameBuilt_ + c.judgedAt - kTurned); });
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(GlobalVar::resultsScore, 340);
        EXPECT_EQ(GlobalVar::resultsStar, c.stars);
    }
}

TEST_F(Game04Test, HomeAndTheBackKeyLeaveForTheMenuOnceAndWriteNoResults) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        startGame();
        runTo(built_ + kAllFaceDown);
        turn(0);
        const double pressed = now() + 0.1;
        runTo(pressed);
        if (backKey)
            host().back();
        else
            host().tap(kHome);
        host().back();  // a second press changes nothing
        expectTimes(effectTimes("sfx/touch.mp3"), {pressed, pressed});
        runTo(pressed + 0.25);
        EXPECT_NE(node("btnHome")->scale(), 1.0f);
        runTo(pressed + 3.0);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
        EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
        EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 1.0);
        EXPECT_NEAR(replaces()[0]["t"].asNumber(), pressed + 0.5, kFrame + 1e-6);
        EXPECT_EQ(GlobalVar::resultsGame, 0);
        EXPECT_NE(host().first("music", Json::object().set("op", "stop")), nullptr);
    }
}

TEST_F(Game04Test, HomeRightAfterTheLastCardLeavesOnceWithTheClockAndEveryCardStopped) {
    struct Case {
        double pressedAfter;  // seconds after the last card was tapped; it is judged 0.7 s after
        const char* scene;
    };
    // The pulse ends before the judging: to the menu, and the judging never comes, not even
    // during the fade. It ends after: the judging leaves for the results and the pulse's end
    // changes nothing.
    for (Case c : {Case{0.0, "SceneMenu"}, {0.15, "SceneMenu"}, {0.3, "SceneResult"}, {0.6, "SceneResult"}}) {
        SCOPED_TRACE("home " + std::to_string(c.pressedAfter) + " s after the last card");
        startGame();
        for (int stage = 0; stage < 4; ++stage) clearGrid();
        // The scene and its layer carry the same name: the layer is the scene's child.
        auto* game = dynamic_cast<SceneGame04*>(node("SceneGame04")->children().front().get());
        ASSERT_NE(game, nullptr);
        Ref<Node> layer(game);
        std::vector<Ref<Node>> cards;
        for (int i = 0; i < 28; ++i) cards.emplace_back(card(i));
        Ref<Label> timer(nodeAs<Label>("labelTimer"));

        const int last = openAllButTheLastCard();
        const double lastTap = now();
        turn(last);
        runTo(lastTap + c.pressedAfter);
        host().tap(kHome);
        const bool toMenu = std::string(c.scene) == "SceneMenu";
        const double leaves = toMenu ? now() + 0.5 : lastTap + kTurned;
        runTo(leaves + kFrame);
        const std::string shown = timer->text();
        runTo(lastTap + 4.0);

        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), c.scene);
        EXPECT_NEAR(replaces()[0]["t"].asNumber(), leaves, kFrame + 1e-6);
        // The last pair's point is scored only when it is judged; the results' own stars come later.
        int pairStars = 0;
        for (double t : effectTimes("sfx/star.mp3")) pairStars += t <= leaves + kFrame;
        EXPECT_EQ(pairStars, toMenu ? 33 : 34);
        EXPECT_EQ(effectCount("sfx/timering.mp3"), toMenu ? 0 : 1);
        EXPECT_EQ(GlobalVar::resultsGame, toMenu ? 0 : 4);
        // The game that left is still: its clock stands and no card moves.
        EXPECT_EQ(timer->text(), shown);
        EXPECT_FALSE(game->isScheduled(&SceneGame04::updateTimer));
        EXPECT_EQ(layer->numberOfRunningActions(), 0);
        for (auto& each : cards) EXPECT_EQ(each->numberOfRunningActions(), 0) << each->name();
    }
}

}  // namespace
}  // namespace game04_test
