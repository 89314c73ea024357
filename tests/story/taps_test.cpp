// Tap targets: the tap test over the table, every animation's sounds, guard and end state, the
// falling fruit of page 1, the pages' own particular movements, and the auto chain of each page.
#include <cmath>
#include <map>
#include <set>

#include "app/GlobalVar.h"
#include "app/choices.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"
#include "story/SceneRead10.h"
#include "story/SceneRead11.h"
#include "story/SceneRead12.h"
#include "story/tap_targets.h"

namespace storytest {
namespace {

// --- the tap test alone, on a page of two overlapping targets ---

struct TwoTargets {
    bool readyA = true, readyB = true;
    bool eggClosed = true;
    std::string started;
    void playAnimA() { started += "A"; }
    void playAnimB() { started += "B"; }
    bool isEggClosed() const { return eggClosed; }
};

// B carries a further condition, and the chain runs A → B → A.
const story::TapTarget<TwoTargets> kTwo[] = {
    {{0, 0, 100, 100}, &TwoTargets::readyA, &TwoTargets::playAnimA, &TwoTargets::playAnimB},
    {{50, 50, 100, 100}, &TwoTargets::readyB, &TwoTargets::playAnimB, &TwoTargets::playAnimA, &TwoTargets::isEggClosed},
};

TEST(TapTest, FirstArmedTargetUnderThePointWins) {
    struct Case {
        eng::Vec2 point;
        bool readyA, readyB, eggClosed, autoPlay;
        const char* started;
    };
    const Case cases[] = {
        {{75, 75}, true, true, true, false, "A"},     // overlap: the one listed first
        {{75, 75}, false, true, true, false, "B"},    // the first one is running: passed over
        {{75, 75}, false, false, true, false, ""},    // both running
        {{120, 120}, true, true, true, false, "B"},   // only in the second
        {{120, 120}, true, true, false, false, ""},   // its further condition fails
        {{75, 75}, true, false, false, false, "A"},   // a failed condition changes nothing before it
        {{100, 100}, true, true, true, false, "A"},   // edges included
        {{150, 150}, false, true, true, false, "B"},  // far corner, edge included
        {{151, 75}, true, true, true, false, ""},     // outside both
        {{75, 75}, true, true, true, true, ""},       // auto mode ignores taps on the picture
    };
    for (const Case& c : cases) {
        GlobalVar::resetForNewProcess();
        GlobalVar::autoPlay = c.autoPlay;
        TwoTargets page;
        page.readyA = c.readyA;
        page.readyB = c.readyB;
        page.eggClosed = c.eggClosed;
        story::TapTargets<TwoTargets> targets;
        targets.setUp(&page, kTwo, &TwoTargets::playAnimA);
        eng::Touch touch;
        touch.location = c.point;
        targets.tapTest({&touch});
        EXPECT_EQ(page.started, c.started) << c.point.x << ", " << c.point.y;
    }
    GlobalVar::resetForNewProcess();
}

TEST(TapTest, AFinishRaisesItsFlagAndGoesOnWithTheChainOnlyInAutoMode) {
    for (bool autoPlay : {false, true}) {
        GlobalVar::resetForNewProcess();
        GlobalVar::autoPlay = autoPlay;
        TwoTargets page;
        page.readyB = false;
        page.eggClosed = false;  // the chain ignores the further condition
        story::TapTargets<TwoTargets> targets;
        targets.setUp(&page, kTwo, &TwoTargets::playAnimA);
        targets.startAutoChain();
        targets.finished(page.readyB);
        EXPECT_TRUE(page.readyB);
        EXPECT_EQ(page.started, autoPlay ? "AA" : "A");
    }
    GlobalVar::resetForNewProcess();
}

// --- every target of every page ---

struct Look {
    std::string name;
    eng::Vec2 position;
    float rotation, scaleX, scaleY;
    int opacity;
    eng::Rect frame;
    bool flippedY;
};

std::vector<Look> looks(const eng::Node* page) {
    std::vector<Look> out;
    for (const auto& child : page->children())
        if (auto* s = dynamic_cast<const eng::Sprite*>(child.get()))
            out.push_back({s->name(), s->position(), s->rotation(), s->scaleX(), s->scaleY(), s->opacity(),
                           s->textureRect(), s->isFlippedY()});
    return out;
}

// Pictures whose frames run on by themselves from the start (the beetle's wings).
const std::set<std::string> kFramesOfTheirOwn = {"kumbang"};

// Angles that differ by whole turns look the same.
float turnOf(float degrees) {
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360.f : a;
}

// `lasting` names a sprite whose change outlives its animation (checked on its own).
void expectSameLooks(const std::vector<Look>& before, const std::vector<Look>& after, const char* lasting = nullptr) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const Look &b = before[i], &a = after[i];
        if (lasting && b.name == lasting) continue;
        SCOPED_TRACE(b.name);
        EXPECT_NEAR(a.position.x, b.position.x, 1e-3);
        EXPECT_NEAR(a.position.y, b.position.y, 1e-3);
        float turn = std::fabs(turnOf(a.rotation) - turnOf(b.rotation));
        EXPECT_NEAR(std::min(turn, 360.f - turn), 0.f, 1e-3);
        EXPECT_FLOAT_EQ(a.scaleX, b.scaleX);
        EXPECT_FLOAT_EQ(a.scaleY, b.scaleY);
        EXPECT_EQ(a.opacity, b.opacity);
        if (!kFramesOfTheirOwn.count(b.name)) {
            EXPECT_EQ(a.frame, b.frame);
        }
        EXPECT_EQ(a.flippedY, b.flippedY);
    }
}

struct Sound {
    const char* file;
    double after;  // seconds after the tap
};

struct Animation {
    const char* page;
    app::SceneFactory scene;
    const char* target;
    eng::Vec2 tap;  // inside its hit rectangle only
    double guard;   // until b<Name>Finish
    double settle;  // until every sprite of it has stopped
    std::vector<Sound> sounds;
    const char* lasting = nullptr;  // a sprite that does not return to its first look
};

const Animation kAnimations[] = {
    {"1", &SceneRead01::scene, "Garuda", {437, 583}, 1.2, 1.2, {{"sfx/01BurungTerbang.mp3", 0}}},
    // The second sound when the fruit has landed, the orange's when it has rolled away.
    {"1", &SceneRead01::scene, "Rambutan", {288, 375}, 2.5, 2.5, {{"sfx/mangga.mp3", 0}, {"sfx/jambu.mp3", 1.3}}},
    {"1",
     &SceneRead01::scene,
     "PenjualJeruk",
     {185, 170},
     1.9,
     1.9,
     {{"sfx/01penjualjeruk.mp3", 0}, {"sfx/jambu.mp3", 1.4}}},
    {"1", &SceneRead01::scene, "Raja", {590, 234}, 1.5, 1.5, {{"sfx/01RajaTertawa.mp3", 0}}},
    {"1", &SceneRead01::scene, "Permaisuri", {470, 234}, 0.8, 0.8, {{"sfx/01PermaisuriTertawa.mp3", 0}}},
    {"1", &SceneRead01::scene, "Selir", {812, 205}, 1.0, 1.0, {{"sfx/01Kipas.mp3", 0}}},
    // The mirror and the vase break when they land.
    {"2",
     &SceneRead02::scene,
     "Cermin1",
     {699, 517},
     2.2,
     2.2,
     {{"sfx/02cerminjatuh.mp3", 0}, {"sfx/02keramikpecah.mp3", 1.2}}},
    {"2", &SceneRead02::scene, "TempatPerhiasan", {711, 427}, 1.4, 1.4, {{"sfx/09GelasdanTeko.mp3", 0}}},
    {"2",
     &SceneRead02::scene,
     "Vas",
     {733, 350},
     2.2,
     2.2,
     {{"sfx/02cerminjatuh.mp3", 0}, {"sfx/02keramikpecah.mp3", 1.2}}},
    {"2", &SceneRead02::scene, "Cermin2", {699, 268}, 0.6, 0.6, {{"sfx/02cermingoyang.mp3", 0}}},
    {"2", &SceneRead02::scene, "Tabib", {329, 359}, 2.2, 2.2, {{"sfx/02TabibBerbisik.mp3", 0}}},
    // The right hand finishes the target; the left one still comes to rest 0.1 s later.
    {"2", &SceneRead02::scene, "Raja", {472, 371}, 1.2, 1.3, {{"sfx/02RajaMarah.mp3", 0}}},
    {"2", &SceneRead02::scene, "Selir", {726, 145}, 1.4, 1.4, {{"sfx/02SelirTertawa.mp3", 0}}},
    {"3",
     &SceneRead03::scene,
     "Selir",
     {469, 443},
     1.6,
     1.6,
     {{"sfx/03SelirTertawa.mp3", 0}, {"sfx/03SelirTertawa.mp3", 0}}},
    {"3", &SceneRead03::scene, "Tabib", {558, 440}, 1.6, 1.6, {{"sfx/03TabibTertawa.mp3", 0}}},
    {"3", &SceneRead03::scene, "Raja", {231, 508}, 1.8, 1.8, {{"sfx/03RajaMarahAlternatif.mp3", 0}}},
    {"3", &SceneRead03::scene, "Pengawal", {604, 174}, 1.8, 1.8, {{"sfx/03PermaisuriBerusahaMelepaskanDiri.mp3", 0}}},
    // The skunk puffs once its tail is up.
    {"4", &SceneRead04::scene, "Sigung", {108, 210}, 2.1, 2.1, {{"sfx/04SigungKentut.mp3", 0.3}}},
    {"4", &SceneRead04::scene, "PengawalBerdiri", {300, 450}, 1.7, 1.7, {{"sfx/04Pengawal2.mp3", 0}}},
    // The sword rings when it has dropped.
    {"4",
     &SceneRead04::scene,
     "PengawalJongkok",
     {430, 230},
     1.8,
     1.8,
     {{"sfx/04PengawalMenunduki.mp3", 0}, {"sfx/04pedang.mp3", 0.5}}},
    {"4", &SceneRead04::scene, "Buntelan", {560, 230}, 1.3, 1.3, {{"sfx/04Buntelan.mp3", 0}}},
    {"4", &SceneRead04::scene, "Permaisuri", {690, 300}, 2.9, 2.9, {{"sfx/04Permaisuri2.mp3", 0}}},
    {"4", &SceneRead04::scene, "Kumbang", {720, 465}, 3.6, 3.6, {{"sfx/04SeranggaTerbang.mp3", 0}}},
    {"4", &SceneRead04::scene, "Bunglon", {957, 350}, 2.5, 2.5, {{"sfx/04KadalMerayap.mp3", 0}}},
    {"5", &SceneRead05::scene, "Badak", {120, 120}, 5.3, 5.3, {{"sfx/05Badak.mp3", 0}}},
    // The axe sounds when it has risen.
    {"5", &SceneRead05::scene, "Kapak", {230, 200}, 1.6, 1.6, {{"sfx/05Kapak.mp3", 0.8}}},
    {"5", &SceneRead05::scene, "Elang", {700, 620}, 2.6, 2.6, {{"sfx/05Elang.mp3", 0}}},
    {"5", &SceneRead05::scene, "Sambarunga", {400, 300}, 2.1, 2.1, {{"sfx/05SambarungaAlternatif.mp3", 0}}},
    {"5", &SceneRead05::scene, "Permaisuri", {700, 200}, 0.8, 0.8, {{"sfx/05IbuSambarunga.mp3", 0}}},
    {"5", &SceneRead05::scene, "Belalang", {880, 200}, 1.2, 1.2, {{"sfx/05Belalang.mp3", 0}}},
    {"5", &SceneRead05::scene, "Kincir", {580, 248}, 4.0, 4.0, {{"sfx/05Kipas.mp3", 0}}},
    // The egg and the rooster end in each other's state; they have their own test below.
    {"6", &SceneRead06::scene, "Sambarunga", {700, 250}, 1.5, 1.5, {{"sfx/06Sambarunga.mp3", 0}}},
    {"7", &SceneRead07::scene, "Jago", {267, 215}, 1.2, 1.2, {{"sfx/07AyamMakan.mp3", 0}}},
    // The arm stops after 0.8 s; the balloon keeps the target busy until it has faded.
    {"7",
     &SceneRead07::scene,
     "Sambarunga",
     {575, 250},
     4.3,
     4.3,
     {{"sfx/07SambarungaMelemparJagung.mp3", 0}, {"sfx/07Sambarunga2.mp3", 0.8}}},
    {"7", &SceneRead07::scene, "Permaisuri", {763, 259}, 4.3, 4.3, {{"sfx/07IbuMengeringkanBaju.mp3", 0}}},
    {"7", &SceneRead07::scene, "Cacing", {470, 120}, 1.2, 1.2, {{"sfx/07CacingMasukDalam Tanah.mp3", 0}}},
    {"8", &SceneRead08::scene, "PenontonKurus", {73, 300}, 2.0, 2.0, {{"sfx/08OrangBerbisik.mp3", 0}}},
    {"8", &SceneRead08::scene, "PenontonGendut", {162, 330}, 1.2, 1.2, {{"sfx/08OrangDibisiki2.mp3", 0}}},
    // The hero's rooster crows with page 6's file.
    {"8", &SceneRead08::scene, "AyamJantan", {335, 290}, 2.2, 2.2, {{"sfx/06AyamBerkokok.mp3", 0}}},
    {"8", &SceneRead08::scene, "Sambarunga", {512, 330}, 1.4, 1.4, {{"sfx/08Sambarunga.mp3", 0}}},
    {"8", &SceneRead08::scene, "AyamMusuh", {694, 200}, 2.7, 2.7, {{"sfx/08AyamSekarat.mp3", 0}}, "ayamKlengerBulu"},
    {"8", &SceneRead08::scene, "Musuh", {812, 380}, 1.2, 1.2, {{"sfx/08BapakBapakMarah.mp3", 0}}},
    {"9", &SceneRead09::scene, "Tameng", {171, 550}, 1.8, 1.8, {{"sfx/09tombak.mp3", 0}}},
    {"9", &SceneRead09::scene, "Pengawal", {192, 234}, 2.1, 2.1, {{"sfx/09pengawalngomong.mp3", 0}}},
    {"9", &SceneRead09::scene, "Raja", {480, 325}, 2.2, 2.2, {{"sfx/09RajaTerhenyak2.mp3", 0}}},
    {"9",
     &SceneRead09::scene,
     "Selir",
     {829, 300},
     2.2,
     2.2,
     {{"sfx/09Selir.mp3", 0}, {"sfx/09GelasdanTeko.mp3", 0.4}}},
    {"10", &SceneRead10::scene, "Pengawal", {87, 300}, 1.8, 1.8, {{"sfx/10pengawal.mp3", 0}}},
    // The king starts silently; the balloon sounds with the treasure and with the rope.
    {"10",
     &SceneRead10::scene,
     "Raja",
     {240, 420},
     13.1,
     13.1,
     {{"sfx/10DapetHarta.mp3", 1.2}, {"sfx/10HukumanGantung.mp3", 7.7}}},
    {"10", &SceneRead10::scene, "Selir", {400, 400}, 1.6, 1.6, {{"sfx/10Selir.mp3", 0}}},
    {"10", &SceneRead10::scene, "Sambarunga", {812, 300}, 3.4, 3.4, {{"sfx/10Sambarunga.mp3", 0}}},
    {"11", &SceneRead11::scene, "Sambarunga", {90, 300}, 2.3, 2.3, {{"sfx/11sambarunga.mp3", 0}}},
    // Armed again at 2.0 s while the tail still turns until 2.1 s.
    {"11", &SceneRead11::scene, "AyamJantan", {262, 200}, 2.0, 2.1, {{"sfx/11Ayam.mp3", 0}}},
    {"11", &SceneRead11::scene, "Pengawal", {674, 400}, 1.6, 1.6, {{"sfx/11pengawal.mp3", 0}}},
    {"11", &SceneRead11::scene, "Raja", {824, 400}, 1.6, 1.6, {{"sfx/09RajaTerhenyak2.mp3", 0}}},
    {"11", &SceneRead11::scene, "Selir", {956, 300}, 1.5, 1.5, {{"sfx/11SelirPanik.mp3", 0}}},
    // Each fruit sounds as it lands.
    {"11",
     &SceneRead11::scene,
     "Mangga",
     {200, 650},
     2.6,
     2.6,
     {{"sfx/mangga.mp3", 1.2}, {"sfx/mangga.mp3", 1.4}, {"sfx/mangga.mp3", 1.6}}},
    {"11",
     &SceneRead11::scene,
     "Jambu",
     {560, 650},
     2.35,
     2.45,
     {{"sfx/jambu.mp3", 0.5}, {"sfx/jambu.mp3", 0.7}, {"sfx/jambu.mp3", 0.9}, {"sfx/jambu.mp3", 1.25}}},
    {"12", &SceneRead12::scene, "Rakyat1", {60, 400}, 1.2, 1.2, {{"sfx/12rakyat1.mp3", 0}}},
    {"12", &SceneRead12::scene, "Rakyat2", {125, 520}, 1.2, 1.2, {{"sfx/12rakyat3.mp3", 0}}},
    {"12", &SceneRead12::scene, "Rakyat3", {198, 620}, 1.2, 1.2, {{"sfx/12rakyat2.mp3", 0}}},
    {"12", &SceneRead12::scene, "Rakyat4", {327, 600}, 1.8, 1.8, {{"sfx/12rakyat1.mp3", 0}}},
    {"12", &SceneRead12::scene, "Rakyat5", {440, 560}, 1.2, 1.2, {{"sfx/12rakyat3.mp3", 0}}},
    {"12", &SceneRead12::scene, "Sambarunga", {446, 300}, 1.1, 1.1, {{"sfx/12sambarunga.mp3", 0}}},
    {"12", &SceneRead12::scene, "Raja", {616, 250}, 2.1, 2.1, {{"sfx/12Raja2.mp3", 0}}},
    {"12", &SceneRead12::scene, "Permaisuri", {773, 450}, 1.2, 1.2, {{"sfx/12Permaisuri.mp3", 0}}},
    {"12", &SceneRead12::scene, "Pengawal", {912, 300}, 1.6, 1.6, {{"sfx/12Pengawal.mp3", 0}}},
};

class TapsTest : public PageTest {
protected:
    // The picture's sounds from t0 on, each with its time after t0 (the trace keeps milliseconds).
    std::vector<std::pair<std::string, double>> soundsSince(double t0) {
        std::vector<std::pair<std::string, double>> out;
        for (const eng::Json& e : playsUnder("sfx/"))
            if (at(e) >= t0 && e["file"].asString() != "sfx/touch.mp3")
                out.emplace_back(e["file"].asString(), at(e) - t0);
        return out;
    }
};

TEST_F(TapsTest, EveryAnimationSoundsGuardsItselfAndEndsWhereItStarted) {
    for (const Animation& a : kAnimations) {
        SCOPED_TRACE(std::string("page ") + a.page + ", " + a.target);
        start(a.scene, {false, false, true});
        // Each target is tapped at its middle, which on page 11 lies under a word of the text:
        // with words lit, that tap speaks the word instead.
        app::set(app::kWordsLit, false);
        host().advanceTo(0.1);
        eng::Node* page = book().currentScene()->children().front().get();
        auto before = looks(page);
        double t0 = host().now();
        host().tap(a.tap);
        host().advanceTo(t0 + a.guard - 2 * kFrame);
        host().tap(a.tap);  // still running: no second start
        host().advanceTo(t0 + a.settle + kFrame);
        auto heard = soundsSince(t0);
        ASSERT_EQ(heard.size(), a.sounds.size());
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].first, a.sounds[i].file) << i;
            EXPECT_NEAR(heard[i].second, a.sounds[i].after, kFrame + 1e-3) << a.sounds[i].file;
        }
        expectSameLooks(before, looks(page), a.lasting);

        // Tapped again the moment it is armed, run after run: nothing drifts.
        size_t starts = plays(a.sounds[0].file).size();
        for (int run = 0; run < 3; ++run) {
            double t = host().now();
            host().tap(a.tap);
            host().advanceTo(t + a.guard + kFrame);
        }
        size_t perRun = 0;
        for (const Sound& s : a.sounds) perRun += std::string(s.file) == a.sounds[0].file;
        EXPECT_EQ(plays(a.sounds[0].file).size(), starts + 3 * perRun) << "armed again at every finish";
        host().advance(a.settle - a.guard + kFrame);
        expectSameLooks(before, looks(page), a.lasting);
    }
}

// The previous button stands over a corner of the fruit seller's rectangle: the button takes the
// touch and the fruit seller stays still.
TEST_F(TapsTest, AButtonOverAHitRectangleTakesTheTouch) {
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    host().tap({90, 80});
    EXPECT_EQ(plays("sfx/touch.mp3").size(), 1u);
    EXPECT_TRUE(page<SceneRead01>()->readyPenjualJeruk);
    host().advanceTo(1.5 + kFrame);
    EXPECT_TRUE(plays("sfx/01penjualjeruk.mp3").empty());
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
}

TEST_F(TapsTest, TheFruitDropsOffTheScreenAndFadesBackOnItsBranch) {
    start(&SceneRead01::scene, {false, false, true});
    auto* p = page<SceneRead01>();
    host().advanceTo(0.1);
    double t0 = host().now();
    host().tap({288, 375});
    host().advanceTo(t0 + 1.3 + kFrame);
    EXPECT_NEAR(p->rambutanBuah->position().y, 423 - 460, 1e-3) << "below the bottom edge";
    host().advanceTo(t0 + 2.0 - 2 * kFrame);
    EXPECT_NE(p->rambutanBuah->position(), (eng::Vec2{288, 423})) << "lies on the ground for 0.7 s";
    host().advanceTo(t0 + 2.0 + kFrame);
    EXPECT_EQ(p->rambutanBuah->position(), (eng::Vec2{288, 423}));
    EXPECT_FLOAT_EQ(p->rambutanBuah->rotation(), 0.f);
    EXPECT_LT(p->rambutanBuah->opacity(), 20) << "fading in from nothing";
    host().advanceTo(t0 + 2.25);
    EXPECT_NEAR(p->rambutanBuah->opacity(), 128, 10);
    EXPECT_FALSE(p->readyRambutan) << "not tappable until it has faded in";
    host().advanceTo(t0 + 2.5 + kFrame);
    EXPECT_TRUE(p->readyRambutan);
    EXPECT_EQ(p->rambutanBuah->opacity(), 255);
}

TEST_F(TapsTest, TheOrangeWaitsAfterItsJumpAndIsPutBackAtOnce) {
    start(&SceneRead01::scene, {false, false, true});
    auto* orange = page<SceneRead01>()->penjualJerukJeruk;
    eng::Vec2 home = orange->position();
    host().advanceTo(0.1);
    double t0 = host().now();
    host().tap({185, 170});
    host().advanceTo(t0 + 1.9 - 2 * kFrame);
    EXPECT_NEAR(orange->position().x, home.x + 80, 1e-3);
    EXPECT_NEAR(orange->position().y, home.y - 100, 1e-3);
    host().advanceTo(t0 + 1.9 + kFrame);
    EXPECT_EQ(orange->position(), home);
}

// --- the auto chain: which target follows which, and when ---

struct Link {
    const char* file;  // the target's first sound
    double length;     // until its finish starts the next target
    double soundAfter = 0;
};

struct Chain {
    const char* page;
    app::SceneFactory scene;
    // Each target in chain order.
    std::vector<Link> links;
};

const Chain kChains[] = {
    {"1",
     &SceneRead01::scene,
     {{"sfx/01BurungTerbang.mp3", 1.2},
      {"sfx/mangga.mp3", 2.5},
      {"sfx/01penjualjeruk.mp3", 1.9},
      {"sfx/01RajaTertawa.mp3", 1.5},
      {"sfx/01PermaisuriTertawa.mp3", 0.8},
      {"sfx/01Kipas.mp3", 1.0}}},
    {"2",
     &SceneRead02::scene,
     {{"sfx/02cerminjatuh.mp3", 2.2},
      {"sfx/09GelasdanTeko.mp3", 1.4},
      {"sfx/02cerminjatuh.mp3", 2.2},
      {"sfx/02cermingoyang.mp3", 0.6},
      {"sfx/02TabibBerbisik.mp3", 2.2},
      {"sfx/02RajaMarah.mp3", 1.2},
      {"sfx/02SelirTertawa.mp3", 1.4}}},
    // The guards first, not the first row of the tap table.
    {"3",
     &SceneRead03::scene,
     {{"sfx/03PermaisuriBerusahaMelepaskanDiri.mp3", 1.8},
      {"sfx/03SelirTertawa.mp3", 1.6},
      {"sfx/03TabibTertawa.mp3", 1.6},
      {"sfx/03RajaMarahAlternatif.mp3", 1.8}}},
    {"4",
     &SceneRead04::scene,
     {{"sfx/04SigungKentut.mp3", 2.1, 0.3},
      {"sfx/04Pengawal2.mp3", 1.7},
      {"sfx/04PengawalMenunduki.mp3", 1.8},
      {"sfx/04Buntelan.mp3", 1.3},
      {"sfx/04Permaisuri2.mp3", 2.9},
      {"sfx/04SeranggaTerbang.mp3", 3.6},
      {"sfx/04KadalMerayap.mp3", 2.5}}},
    {"5",
     &SceneRead05::scene,
     {{"sfx/05Badak.mp3", 5.3},
      {"sfx/05Kapak.mp3", 1.6, 0.8},
      {"sfx/05Elang.mp3", 2.6},
      {"sfx/05SambarungaAlternatif.mp3", 2.1},
      {"sfx/05IbuSambarunga.mp3", 0.8},
      {"sfx/05Belalang.mp3", 1.2},
      {"sfx/05Kipas.mp3", 4.0}}},
    // The boy first; the chain calls the egg and the rooster whatever their state.
    {"6",
     &SceneRead06::scene,
     {{"sfx/06Sambarunga.mp3", 1.5}, {"sfx/06TelurMenetas.mp3", 2.2}, {"sfx/06AyamBerkokok.mp3", 3.9}}},
    {"7",
     &SceneRead07::scene,
     {{"sfx/07AyamMakan.mp3", 1.2},
      {"sfx/07SambarungaMelemparJagung.mp3", 4.3},
      {"sfx/07IbuMengeringkanBaju.mp3", 4.3},
      {"sfx/07CacingMasukDalam Tanah.mp3", 1.2}}},
    {"8",
     &SceneRead08::scene,
     {{"sfx/08OrangBerbisik.mp3", 2.0},
      {"sfx/08OrangDibisiki2.mp3", 1.2},
      {"sfx/06AyamBerkokok.mp3", 2.2},
      {"sfx/08Sambarunga.mp3", 1.4},
      {"sfx/08AyamSekarat.mp3", 2.7},
      {"sfx/08BapakBapakMarah.mp3", 1.2}}},
    {"9",
     &SceneRead09::scene,
     {{"sfx/09tombak.mp3", 1.8},
      {"sfx/09pengawalngomong.mp3", 2.1},
      {"sfx/09RajaTerhenyak2.mp3", 2.2},
      {"sfx/09Selir.mp3", 2.2}}},
    {"12",
     &SceneRead12::scene,
     {{"sfx/12sambarunga.mp3", 1.1},
      {"sfx/12Raja2.mp3", 2.1},
      {"sfx/12Permaisuri.mp3", 1.2},
      {"sfx/12Pengawal.mp3", 1.6},
      {"sfx/12rakyat1.mp3", 1.2},
      {"sfx/12rakyat3.mp3", 1.2},
      {"sfx/12rakyat2.mp3", 1.2},
      {"sfx/12rakyat1.mp3", 1.8},
      {"sfx/12rakyat3.mp3", 1.2}}},
};

TEST_F(TapsTest, AutoChainCyclesThroughTheTargetsInItsOrderAndIgnoresTaps) {
    for (const Chain& c : kChains) {
        SCOPED_TRACE(std::string("page ") + c.page);
        start(c.scene, kAuto);
        std::set<std::string> firsts;
        for (const Link& link : c.links) firsts.insert(link.file);
        // Taps on every target's point do nothing.
        for (const Animation& a : kAnimations)
            if (a.scene == c.scene) host().tap(a.tap);
        host().advanceTo(20.0);
        // One start per target: a target that plays its first sound twice at once counts once.
        std::vector<eng::Json> starts;
        for (const eng::Json& e : playsUnder("sfx/"))
            if (firsts.count(e["file"].asString()) && (starts.empty() || at(starts.back()) != at(e) ||
                                                       starts.back()["file"].asString() != e["file"].asString()))
                starts.push_back(e);
        double expected = kFrame;
        size_t i = 0;
        for (; expected < 19.0; ++i) {
            const Link& link = c.links[i % c.links.size()];
            ASSERT_LT(i, starts.size());
            EXPECT_EQ(starts[i]["file"].asString(), link.file) << "link " << i;
            EXPECT_NEAR(at(starts[i]), expected + link.soundAfter, 2 * kFrame) << "link " << i;
            expected += link.length;
        }
        EXPECT_GT(i, c.links.size()) << "the last target leads back to the first";
    }
}

// In auto mode with the voice off the page never turns, so the chain comes round again and again:
// each time its first target sounds, the picture is just as it was the time before. (The first
// round starts from rest; the later ones start while the last round's tails still run, such as
// page 6's egg closing.)
TEST_F(TapsTest, AutoChainComesRoundToTheSamePictureCycleAfterCycle) {
    for (const Chain& c : kChains) {
        SCOPED_TRACE(std::string("page ") + c.page);
        start(c.scene, {true, false, false});
        eng::Node* page = book().currentScene()->children().front().get();
        double cycle = 0;
        for (const Link& link : c.links) cycle += link.length;
        const Link& first = c.links.front();
        std::vector<Look> firstTime;
        for (int k = 1; k < 5; ++k) {
            SCOPED_TRACE(k);
            // Frame by frame up to the first sound of this round.
            const double due = k * cycle + first.soundAfter;
            auto heard = [&] {
                for (const eng::Json& e : plays(first.file))
                    if (at(e) > due - 3 * kFrame) return true;
                return false;
            };
            host().advanceTo(due - 3 * kFrame);
            for (int n = 0; n < 10 && !heard(); ++n) host().frame();
            ASSERT_TRUE(heard());
            if (k == 1)
                firstTime = looks(page);
            else
                expectSameLooks(firstTime, looks(page));
        }
    }
}

// --- pages 4 to 6 ---

// The skunk's hops carry it 300 points to the left; it is put back exactly where it stood.
TEST_F(TapsTest, TheSkunkHopsAwayAndIsPutBackExactly) {
    start(&SceneRead04::scene, {false, false, true});
    auto* p = page<SceneRead04>();
    host().advanceTo(0.1);
    double t0 = host().now();
    host().tap({108, 210});
    host().advanceTo(t0 + 2.1 - 2 * kFrame);
    EXPECT_LT(p->sigungBadan->position().x, 108 - 290);
    EXPECT_LT(p->sigungEkor->position().x, 168 - 290);
    EXPECT_FALSE(p->readySigung);
    host().advanceTo(t0 + 2.1 + kFrame);
    EXPECT_EQ(p->sigungBadan->position(), (eng::Vec2{108, 200}));
    EXPECT_EQ(p->sigungEkor->position(), (eng::Vec2{168, 207}));
    EXPECT_FLOAT_EQ(p->sigungEkor->rotation(), 0.f);
    EXPECT_EQ(p->sigungAsepKentut->opacity(), 0) << "the smell has gone";
    EXPECT_TRUE(p->readySigung);
}

// The beetle's wings beat from the moment the page is built, with nothing tapped, and on through
// its flight, in which it is upside down on the way down.
TEST_F(TapsTest, TheBeetlesWingsBeatFromTheStartAndThroughItsFlight) {
    start(&SceneRead04::scene, {false, false, true});
    auto* kumbang = page<SceneRead04>()->kumbang;
    const eng::Rect a{0, 0, 43, 51}, b{43, 0, 43, 51};
    EXPECT_EQ(kumbang->textureRect(), a);
    auto frameAt = [&](double t) {
        host().advanceTo(t);
        return kumbang->textureRect();
    };
    EXPECT_EQ(frameAt(0.1), a);
    EXPECT_EQ(frameAt(0.3), b);
    EXPECT_EQ(frameAt(0.5), a);
    EXPECT_EQ(frameAt(0.7), b);

    host().advanceTo(0.9);
    const double t0 = host().now();
    host().tap({720, 465});
    struct During {
        double after;  // seconds after the tap
        bool upsideDown;
        float minY, maxY;
    };
    const During kFlight[] = {
        {0.6, false, 466, 564},  // flying up
        {2.0, true, 426, 564},   // on the way down
        {3.2, false, 426, 464},  // up again to its place
    };
    for (const During& d : kFlight) {
        SCOPED_TRACE(d.after);
        eng::Rect now = frameAt(t0 + d.after);
        EXPECT_TRUE(now == a || now == b);
        EXPECT_NE(frameAt(t0 + d.after + 0.2), now) << "the wings beat on";
        EXPECT_EQ(kumbang->isFlippedY(), d.upsideDown);
        EXPECT_GT(kumbang->position().y, d.minY);
        EXPECT_LT(kumbang->position().y, d.maxY);
        EXPECT_FLOAT_EQ(kumbang->position().x, 720.f);
    }
    host().advanceTo(t0 + 3.6 + kFrame);
    EXPECT_EQ(kumbang->position(), (eng::Vec2{720, 465}));
    EXPECT_FALSE(kumbang->isFlippedY());
    EXPECT_TRUE(page<SceneRead04>()->readyKumbang);
    eng::Rect rest = kumbang->textureRect();
    EXPECT_NE(frameAt(t0 + 3.6 + 0.2 + kFrame), rest) << "and on after it has landed";
}

// The axe turns −720 degrees in all, so it ends upright; the windmill turns exactly four times;
// the two branch pieces are back in place and upright the moment their fall ends, 1.7 s and
// 1.9 s after the tap, and the target finishes with the hand's return after 2.1 s.
TEST_F(TapsTest, TheAxeTheWindmillAndTheBranchesComeOutWhole) {
    start(&SceneRead05::scene, {false, false, true});
    auto* p = page<SceneRead05>();
    host().advanceTo(0.1);
    double t0 = host().now();
    host().tap({230, 200});
    host().tap({580, 248});
    host().tap({400, 300});

    host().advanceTo(t0 + 1.7 - 2 * kFrame);
    EXPECT_NE(p->sambarungaUlatPotonganBatang->position(), (eng::Vec2{263, 500})) << "still falling";
    host().advanceTo(t0 + 1.7 + kFrame);
    EXPECT_EQ(p->sambarungaUlatPotonganBatang->position(), (eng::Vec2{263, 500}));
    EXPECT_FLOAT_EQ(p->sambarungaUlatPotonganBatang->rotation(), 0.f);
    EXPECT_FLOAT_EQ(p->kapak->rotation(), -720.f);
    EXPECT_EQ(p->kapak->position(), (eng::Vec2{220, 200}));
    EXPECT_NE(p->sambarungaDaunPotonganBatang->position(), (eng::Vec2{307, 504}));
    host().advanceTo(t0 + 1.9 + kFrame);
    EXPECT_EQ(p->sambarungaDaunPotonganBatang->position(), (eng::Vec2{307, 504}));
    EXPECT_FLOAT_EQ(p->sambarungaDaunPotonganBatang->rotation(), 0.f);
    EXPECT_FALSE(p->readySambarunga);
    host().advanceTo(t0 + 2.1 + kFrame);
    EXPECT_TRUE(p->readySambarunga);
    EXPECT_NEAR(p->kincirRumah->rotation(), 1440.f * 2.1f / 4, 10.f) << "turning evenly";
    host().advanceTo(t0 + 4.0 + kFrame);
    EXPECT_FLOAT_EQ(p->kincirRumah->rotation(), 1440.f);
}

// The egg and the rooster take turns: the rooster answers only while it is fully shown, the egg
// only while it is closed. A round of both leaves the picture as it was, round after round.
TEST_F(TapsTest, TheEggAndTheRoosterTakeTurns) {
    start(&SceneRead06::scene, {false, false, true});
    auto* p = page<SceneRead06>();
    eng::Node* page = book().currentScene()->children().front().get();
    const eng::Vec2 rooster{261, 200}, egg{524, 100};
    auto crows = [&] { return plays("sfx/06AyamBerkokok.mp3").size(); };
    auto hatches = [&] { return plays("sfx/06TelurMenetas.mp3").size(); };
    // A tap's first step runs in the next frame.
    auto tap = [&](eng::Vec2 point) {
        host().tap(point);
        host().frame();
    };
    host().advanceTo(0.1);
    const auto before = looks(page);
    for (size_t round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The rooster is invisible: tapping it does nothing.
        tap(rooster);
        EXPECT_EQ(crows(), round);
        EXPECT_TRUE(p->readyAyamJago);

        const double t0 = host().now();
        tap(egg);
        EXPECT_EQ(hatches(), round + 1);
        host().advanceTo(t0 + 1.0);
        tap(egg);
        tap(rooster);
        host().advanceTo(t0 + 2.2 + kFrame);
        auto dramatic = plays("sfx/06dramatis.mp3");
        ASSERT_EQ(dramatic.size(), round + 1);
        EXPECT_NEAR(at(dramatic.back()) - t0, 2.2, kFrame + 1e-3) << "the rooster pops up";
        EXPECT_GT(p->ayamJagoBadan->opacity(), 0);
        tap(rooster);  // not fully shown yet
        EXPECT_EQ(crows(), round);
        host().advanceTo(t0 + 2.4 + kFrame);
        EXPECT_EQ(p->ayamJagoBadan->opacity(), 255);
        EXPECT_TRUE(p->readyTelur);
        tap(egg);  // open: nothing
        EXPECT_EQ(hatches(), round + 1);

        host().advanceTo(t0 + 3.0);
        const double t1 = host().now();
        tap(rooster);
        EXPECT_EQ(crows(), round + 1);
        host().advanceTo(t1 + 2.0);
        tap(rooster);  // fading away
        tap(egg);      // still open
        host().advanceTo(t1 + 4.0 - 2 * kFrame);
        tap(egg);
        EXPECT_EQ(crows(), round + 1);
        EXPECT_EQ(hatches(), round + 1);
        host().advanceTo(t1 + 4.1 + kFrame);
        EXPECT_EQ(plays("sfx/06telurnutup.mp3").size(), round + 1) << "the egg has closed";
        EXPECT_TRUE(p->readyAyamJago);
        tap(rooster);  // faded out: nothing until the egg has brought it back
        EXPECT_EQ(crows(), round + 1);
        expectSameLooks(before, looks(page));
    }
}

// --- pages 7 to 9 ---

// The hero's and the worm's rectangles share the edge x 524: the hero, listed first, takes the
// touch there; while his balloon is still up, long after his arm has stopped, the worm does.
TEST_F(TapsTest, OnTheSharedEdgeTheHeroWinsAndTheWormWhileHeIsBusy) {
    start(&SceneRead07::scene, {false, false, true});
    auto* p = page<SceneRead07>();
    host().advanceTo(0.1);
    double t0 = host().now();
    host().tap({524, 120});
    EXPECT_FALSE(p->readySambarunga);
    EXPECT_TRUE(p->readyCacing);
    host().advanceTo(t0 + 1.0);
    EXPECT_FLOAT_EQ(p->sambarungaTangan7->rotation(), 0.f) << "the arm has stopped";
    host().tap({575, 250});  // inside the hero alone: nothing
    EXPECT_EQ(plays("sfx/07SambarungaMelemparJagung.mp3").size(), 1u);
    host().tap({524, 120});
    EXPECT_FALSE(p->readyCacing) << "the worm starts instead";
    host().advance(kFrame);
    EXPECT_EQ(plays("sfx/07CacingMasukDalam Tanah.mp3").size(), 1u);
    EXPECT_EQ(plays("sfx/07SambarungaMelemparJagung.mp3").size(), 1u);
    host().advanceTo(t0 + 2.5);
    EXPECT_GT(p->balonKataSambarunga->opacity(), 200) << "the balloon is up";
    EXPECT_GT(p->rajaSiluet->opacity(), 200) << "with the king's shadow in it";
    host().advanceTo(t0 + 4.3 + kFrame);
    EXPECT_TRUE(p->readySambarunga);
    EXPECT_EQ(p->balonKataSambarunga->opacity(), 0);
    EXPECT_EQ(p->rajaSiluet->opacity(), 0);
}

// The beaten rooster's feather lies visible until it first falls; from then on it shows only
// while it falls, also in later rounds of the auto chain.
TEST_F(TapsTest, TheFeatherShowsUntilItFirstFallsAndThenOnlyWhileFalling) {
    start(&SceneRead08::scene, {false, false, true});
    auto* p = page<SceneRead08>();
    EXPECT_FLOAT_EQ(p->ayamKlengerEkor->rotation(), -20.f);
    host().advanceTo(0.1);
    EXPECT_EQ(p->ayamKlengerBulu->opacity(), 255);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        double t0 = host().now();
        host().tap({694, 200});
        host().advanceTo(t0 + 0.8);
        EXPECT_EQ(p->ayamKlengerBulu->opacity(), 255);
        EXPECT_LT(p->ayamKlengerBulu->position().y, 300 - 50) << "swaying down";
        host().advanceTo(t0 + 2.7 + kFrame);
        EXPECT_EQ(p->ayamKlengerBulu->opacity(), 0);
        EXPECT_EQ(p->ayamKlengerBulu->position(), (eng::Vec2{600, 300}));
        EXPECT_NEAR(p->ayamKlengerEkor->rotation(), -20.f, 1e-3) << "the tail lies turned again";
    }

    // The chain reaches the rooster at 6.8 s and again one round of 10.7 s later.
    start(&SceneRead08::scene, kAuto);
    p = page<SceneRead08>();
    const std::pair<double, int> seen[] = {{6.7, 255}, {7.6, 255}, {12.0, 0}, {18.3, 255}, {21.0, 0}};
    for (auto [t, opacity] : seen) {
        host().advanceTo(t);
        EXPECT_EQ(p->ayamKlengerBulu->opacity(), opacity) << t;
    }
}

// The trophy's rectangle reaches into the text panel, which takes no touches.
TEST_F(TapsTest, ATapOnTheTextPanelOverTheTrophySpinsIt) {
    start(&SceneRead09::scene, {false, false, true});
    host().advanceTo(0.1);
    eng::Vec2 onPanel{200, 685};
    ASSERT_TRUE(app::hitsBoundingBox(kit().text.panelStory, onPanel));
    host().tap(onPanel);
    EXPECT_FALSE(page<SceneRead09>()->readyTameng);
    host().advance(kFrame);
    EXPECT_EQ(plays("sfx/09tombak.mp3").size(), 1u);
}

// One spin at a time, for as long as the spears turn: the shield stops first.
TEST_F(TapsTest, TheTrophySpinsOnceUntilTheSpearsHaveStopped) {
    start(&SceneRead09::scene, {false, false, true});
    auto* p = page<SceneRead09>();
    host().advanceTo(0.1);
    double t0 = host().now();
    host().tap({171, 550});
    host().advanceTo(t0 + 0.1);
    host().tap({171, 550});
    EXPECT_GT(p->tombak1->rotation(), 720 * 0.2f) << "fast at first";
    host().advanceTo(t0 + 1.5);
    EXPECT_FLOAT_EQ(p->tameng9->rotation(), 360.f) << "the shield has finished";
    EXPECT_LT(p->tombak2->rotation(), 720.f) << "the spears have not";
    host().tap({171, 550});
    EXPECT_EQ(plays("sfx/09tombak.mp3").size(), 1u);
    host().advanceTo(t0 + 1.8 + kFrame);
    EXPECT_TRUE(p->readyTameng);
    EXPECT_FLOAT_EQ(p->tombak1->rotation(), 720.f);
    host().tap({171, 550});
    EXPECT_FALSE(p->readyTameng);
    host().advance(kFrame);
    EXPECT_EQ(plays("sfx/09tombak.mp3").size(), 2u) << "a new spin";
}

}  // namespace
}  // namespace storytest
