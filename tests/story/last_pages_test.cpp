// Pages 10 to 12, where they differ from the other pages: the king's long bargain and its delayed
// sounds, the five-line panel of page 11 with its own places and clips, the fruit trees and the
// townspeople under the text, the rooster's re-arm, the crown, and the last page's way to the end.
#include <string>
#include <utility>
#include <vector>

#include "app/GlobalVar.h"
#include "app/choices.h"
#include "app/scene_kit.h"
#include "front/SceneMenu.h"
#include "page_fixture.h"
#include "story/SceneRead10.h"
#include "story/SceneRead11.h"
#include "story/SceneRead12.h"
#include "story_text.h"

namespace storytest {
// Named, so that its helpers do not meet another page test's when test files are compiled together.
namespace last_pages {
namespace {

struct Heard {
    std::string file;
    double t;
};

class LastPagesTest : public PageTest {
protected:
    // The picture's sounds from t0 on (no narration, no touch sound), each with its time after t0.
    std::vector<Heard> soundsSince(double t0) {
        std::vector<Heard> out;
        for (const eng::Json& e : playsUnder("sfx/"))
            if (at(e) >= t0 && e["file"].asString() != "sfx/touch.mp3")
                out.push_back({e["file"].asString(), at(e) - t0});
        return out;
    }
    void expectSounds(const std::vector<Heard>& heard, const std::vector<Heard>& want) {
        ASSERT_EQ(heard.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(heard[i].file, want[i].file) << i;
            EXPECT_NEAR(heard[i].t, want[i].t, 2 * kFrame) << i << " " << want[i].file;
        }
    }
    int playsAfter(const std::string& file, double t) {
        int n = 0;
        for (const eng::Json& e : plays(file)) n += at(e) > t;
        return n;
    }
};

// --- page 10 ---

TEST_F(LastPagesTest, TheKingsBalloonsTellTheBargainWhileTheOthersCanStillBeTapped) {
    start(&SceneRead10::scene, {false, false, true});
    auto* p = page<SceneRead10>();
    host().advanceTo(0.1);
    const double t0 = host().now();
    host().tap({240, 420});
    struct Moment {
        double t;
        int balloon, treasure, win, rope, lose;
        float hand;
    };
    const Moment moments[] = {
        {0.2, 0, 0, 0, 0, 0, -20},        // the hand turns first
        {3.0, 255, 255, 255, 0, 0, -30},  // if he wins: the treasure
        {6.3, 0, 0, 0, 0, 0, 5},          // between the two, the hand swings over
        {9.5, 255, 0, 0, 255, 255, 40},   // if he loses: the rope
        {13.2, 0, 0, 0, 0, 0, 0},         // all gone, the hand back
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.t);
        host().advanceTo(t0 + m.t);
        EXPECT_EQ(p->balonKata10->opacity(), m.balloon);
        EXPECT_EQ(p->balonKataHarta10->opacity(), m.treasure);
        EXPECT_EQ(p->balonKataTombolMenang10->opacity(), m.win);
        EXPECT_EQ(p->balonKataTaliPancung10->opacity(), m.rope);
        EXPECT_EQ(p->balonKataTombolKalah10->opacity(), m.lose);
        EXPECT_NEAR(p->rajaTangan10->rotation(), m.hand, 1.0f);
        if (m.t == 3.0) {
            // The guard, the concubine and the hero run alongside; the king does not start again.
            const double t1 = host().now();
            for (eng::Vec2 point : {eng::Vec2{87, 300}, eng::Vec2{400, 400}, eng::Vec2{812, 300}, eng::Vec2{240, 420}})
                host().tap(point);
            host().advance(kFrame);
            expectSounds(soundsSince(t1),
                         {{"sfx/10pengawal.mp3", 0}, {"sfx/10Selir.mp3", 0}, {"sfx/10Sambarunga.mp3", 0}});
            EXPECT_FALSE(p->readyRaja);
        }
    }
    EXPECT_TRUE(p->readyRaja);
    EXPECT_EQ(plays("sfx/10DapetHarta.mp3").size(), 1u);
    EXPECT_EQ(plays("sfx/10HukumanGantung.mp3").size(), 1u);
}

// The treasure sounds 1.2 s and the rope 7.7 s after a tap on the king: whatever of them has not
// sounded when the page leaves never does.
TEST_F(LastPagesTest, TheKingsDelayedSoundsNeverPlayAfterThePageHasLeft) {
    enum class Way { Next, Home, Back };
    struct Case {
        const char* what;
        Way way;
        double after;  // seconds after the tap
        bool treasure, rope;
    };
    const Case cases[] = {
        {"next before the treasure", Way::Next, 0.5, false, false},
        {"home between the two", Way::Home, 5.0, true, false},
        {"back key just before the rope", Way::Back, 7.1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(&SceneRead10::scene);
        host().advanceTo(1.0);
        const double t0 = host().now();
        host().tap({240, 420});
        host().advanceTo(t0 + c.after);
        if (c.way == Way::Back)
            host().back();
        else
            press(c.way == Way::Next ? kit().btnNext : kit().btnHome);
        host().advanceTo(t0 + 20);
        auto left = replaces();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_NEAR(at(left[0]), t0 + c.after + 0.5, 2 * kFrame);
        EXPECT_EQ(plays("sfx/10DapetHarta.mp3").size(), c.treasure ? 1u : 0u);
        EXPECT_EQ(plays("sfx/10HukumanGantung.mp3").size(), c.rope ? 1u : 0u);
    }
}

// The chain reaches the concubine only after the king's 13.1 s; the page turns 23.6 s after it
// was entered, during the king's second run, whose rope is never heard.
TEST_F(LastPagesTest, Page10InAutoModeWaitsForTheKingAndTurnsDuringTheSecondCycle) {
    start(&SceneRead10::scene, kAuto);
    host().advanceTo(30.0);
    auto turned = replaces();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]["scene"].asString(), "SceneRead11");
    EXPECT_EQ(turned[0]["transition"].asString(), "pageturn-forward");
    EXPECT_NEAR(at(turned[0]), 23.6, 2 * kFrame);
    std::vector<Heard> page10;
    for (const Heard& h : soundsSince(0))
        if (h.file.rfind("sfx/10", 0) == 0) page10.push_back(h);
    expectSounds(page10, {{"sfx/10pengawal.mp3", kFrame},
                          {"sfx/10DapetHarta.mp3", 3.0 + kFrame},
                          {"sfx/10HukumanGantung.mp3", 9.5 + kFrame},
                          {"sfx/10Selir.mp3", 14.9 + kFrame},
                          {"sfx/10Sambarunga.mp3", 16.5 + kFrame},
                          {"sfx/10pengawal.mp3", 19.9 + kFrame},
                          {"sfx/10DapetHarta.mp3", 22.9 + kFrame}});
}

// --- page 11 ---

TEST_F(LastPagesTest, Page11InAutoModeCyclesItsSevenTargetsAndTurnsAfterItsNarration) {
    start(&SceneRead11::scene, kAuto);
    EXPECT_FALSE(kit().btnVoice->isVisible());
    host().advanceTo(20.0);
    // The fruit sound only as each one lands.
    expectSounds(soundsSince(0), {{"sfx/11sambarunga.mp3", kFrame},
                                  {"sfx/11Ayam.mp3", 2.3 + kFrame},
                                  {"sfx/11pengawal.mp3", 4.3 + kFrame},
                                  {"sfx/09RajaTerhenyak2.mp3", 5.9 + kFrame},
                                  {"sfx/11SelirPanik.mp3", 7.5 + kFrame},
                                  {"sfx/mangga.mp3", 10.2 + kFrame},
                                  {"sfx/mangga.mp3", 10.4 + kFrame},
                                  {"sfx/mangga.mp3", 10.6 + kFrame},
                                  {"sfx/jambu.mp3", 12.1 + kFrame},
                                  {"sfx/jambu.mp3", 12.3 + kFrame},
                                  {"sfx/jambu.mp3", 12.5 + kFrame},
                                  {"sfx/jambu.mp3", 12.85 + kFrame},
                                  {"sfx/11sambarunga.mp3", 13.95 + kFrame},
                                  {"sfx/11Ayam.mp3", 16.25 + kFrame},
                                  {"sfx/11pengawal.mp3", 18.25 + kFrame},
                                  {"sfx/09RajaTerhenyak2.mp3", 19.85 + kFrame}});
    host().advanceTo(30.0);
    auto turned = replaces();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]["scene"].asString(), "SceneRead12");
    EXPECT_NEAR(at(turned[0]), 28.7, 2 * kFrame);
}

struct FivePlaces {
    eng::Vec2 panel;
    std::vector<eng::Vec2> lines;
    float toggles;
};

// Built shown or hidden, and where the narration toggle slides them: the hidden lines 2 points
// higher and the shown toggles 3 points lower than where they are built.
const FivePlaces kBuiltShown{{558, 694}, {{558, 747}, {558, 721}, {558, 695}, {558, 669}, {558, 643}}, 571};
const FivePlaces kBuiltHidden{{558, 843}, {{558, 894}, {558, 868}, {558, 842}, {558, 816}, {558, 790}}, 713};
const FivePlaces kSlidShown{{558, 694}, {{558, 747}, {558, 721}, {558, 695}, {558, 669}, {558, 643}}, 568};
const FivePlaces kSlidHidden{{558, 843}, {{558, 896}, {558, 870}, {558, 844}, {558, 818}, {558, 792}}, 710};

void expectFiveAt(const story::PageKit& kit, const FivePlaces& want) {
    EXPECT_EQ(kit.text.panelStory->position(), want.panel);
    ASSERT_EQ(kit.text.lineCount(), 5);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(kit.text.textLine[i]->position(), want.lines[i]) << "line " << i + 1;
    EXPECT_EQ(kit.btnVoice->position(), (eng::Vec2{870, want.toggles}));
    EXPECT_EQ(kit.btnNaration->position(), (eng::Vec2{970, want.toggles}));
}

TEST_F(LastPagesTest, Page11PanelIsTallerAndSlidesToItsOwnPlaces) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "entered shown" : "entered hidden");
        start(&SceneRead11::scene, {false, true, shown});
        EXPECT_FLOAT_EQ(kit().text.panelStory->scaleX(), 1.f);
        EXPECT_FLOAT_EQ(kit().text.panelStory->scaleY(), 1.17f);
        expectFiveAt(kit(), shown ? kBuiltShown : kBuiltHidden);
        EXPECT_EQ(kit().text.textLine[4]->text(), manifest::pageLine(11, 5));

        // Toggled twice: back where the page was entered, but at the slide's places.
        host().advanceTo(1.0);
        press(kit().btnNaration);
        host().advance(1.0 + kFrame);
        expectFiveAt(kit(), shown ? kSlidHidden : kSlidShown);
        press(kit().btnNaration);
        host().advance(1.0 + kFrame);
        expectFiveAt(kit(), shown ? kSlidShown : kSlidHidden);
        EXPECT_EQ(GlobalVar::showNaration, shown);
    }
}

// Switching the voice off stops the clip last started for each of the five lines, so a follow-up
// clip of line 4 stops like any other.
TEST_F(LastPagesTest, Page11VoiceOffStopsTheClipOfEachOfItsFiveLines) {
    struct Case {
        double at;
        const char* sounding;
        int redLine;
    };
    const Case cases[] = {
        {17.5, "voice_id/11_3add1.mp3", 4},
        {21.0, "voice_id/11_3add2.mp3", 4},
        {25.0, "voice_id/11_4.mp3", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounding);
        start(&SceneRead11::scene);
        host().advanceTo(c.at);
        EXPECT_EQ(lineColour(kit(), c.redLine), "red");
        // The last clip of every line so far, by the line the book's text gives it.
        std::vector<eng::Json> last(5);
        for (const manifest::NarrationClip& clip : manifest::narrationClips())
            if (clip.page == 11)
                for (const eng::Json& e : plays(std::string(clip.file))) last[size_t(clip.line - 1)] = e;
        ASSERT_EQ(last[size_t(c.redLine - 1)]["file"].asString(), c.sounding);
        press(kit().btnVoice);
        int stopped = 0;
        for (const eng::Json& e : last) {
            if (e["file"].asString().empty()) continue;
            EXPECT_TRUE(host().first("effect", eng::Json::object().set("op", "stop").set("handle", e["handle"])))
                << e["file"].asString();
            ++stopped;
        }
        EXPECT_EQ(stopped, c.redLine);
        size_t clips = playsUnder("voice_id/").size();
        host().advanceTo(29.0);
        EXPECT_EQ(playsUnder("voice_id/").size(), clips) << "nothing more is read";
        EXPECT_EQ(lineColour(kit(), 5), "black") << "the end still resets the last line";
    }
}

// The rooster is armed again at 2.0 s while its tail still turns; a new run starts the tail from
// rest. The rose apples are armed at 2.35 s while the third still fades in.
TEST_F(LastPagesTest, Page11ReArmsBeforeEveryPartHasStopped) {
    start(&SceneRead11::scene, {false, false, true});
    // The rose apples are tapped under the text's last line, which with words lit is a word's.
    app::set(app::kWordsLit, false);
    auto* p = page<SceneRead11>();
    host().advanceTo(0.1);
    double t0 = host().now();
    host().tap({262, 200});
    host().advanceTo(t0 + 2.0 + kFrame);
    EXPECT_TRUE(p->readyAyamJantan);
    EXPECT_GT(p->ayamJagoEkor11->rotation(), 1.f) << "the tail is still turning back";
    host().tap({262, 200});
    EXPECT_EQ(p->ayamJagoEkor11->rotation(), 0.f);
    host().advance(2.1 + kFrame);
    EXPECT_EQ(plays("sfx/11Ayam.mp3").size(), 2u);
    EXPECT_EQ(p->ayamJagoEkor11->rotation(), 0.f);

    t0 = host().now();
    host().tap({560, 650});
    host().advanceTo(t0 + 2.35 + kFrame);
    EXPECT_TRUE(p->readyJambu);
    EXPECT_LT(p->jambu11c->opacity(), 255);
    EXPECT_EQ(p->jambu11c->position(), (eng::Vec2{500, 600})) << "back on the tree";
    host().advanceTo(t0 + 2.45 + kFrame);
    EXPECT_EQ(p->jambu11c->opacity(), 255);
}

// With words lit off the text panel takes no touches: a tap on a line, or on the panel beside it,
// inside a target's rectangle starts that target.
TEST_F(LastPagesTest, ATapOnTheTextStartsTheTargetUnderIt) {
    struct Case {
        const char* what;
        app::SceneFactory scene;
        int line;  // 0: the panel beside the lines
        eng::Vec2 point;
        Heard first;
    };
    const Case cases[] = {
        {"page 11, rose apples", &SceneRead11::scene, 4, {560, 669}, {"sfx/jambu.mp3", 0.5}},
        {"page 11, mangoes", &SceneRead11::scene, 2, {330, 721}, {"sfx/mangga.mp3", 1.2}},
        {"page 12, townsperson 3", &SceneRead12::scene, 0, {200, 680}, {"sfx/12rakyat2.mp3", 0}},
        {"page 12, townsperson 4", &SceneRead12::scene, 3, {365, 695}, {"sfx/12rakyat1.mp3", 0}},
        {"page 12, townsperson 5", &SceneRead12::scene, 2, {440, 721}, {"sfx/12rakyat3.mp3", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.scene, {false, false, true});
        app::set(app::kWordsLit, false);
        const eng::Node* under =
            c.line ? static_cast<const eng::Node*>(kit().text.textLine[size_t(c.line - 1)]) : kit().text.panelStory;
        ASSERT_TRUE(app::hitsBoundingBox(under, c.point)) << "on the text";
        host().advanceTo(0.1);
        const double t0 = host().now();
        host().tap(c.point);
        host().advanceTo(t0 + c.first.t + kFrame);
        auto heard = soundsSince(t0);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].file, c.first.file);
        EXPECT_NEAR(heard[0].t, c.first.t, 2 * kFrame);
    }
}

// --- page 12 ---

TEST_F(LastPagesTest, Page12WidensItsPanelAndNarrowsItsLongLastLine) {
    start(&SceneRead12::scene);
    EXPECT_FLOAT_EQ(kit().text.panelStory->scaleX(), 1.002f);
    EXPECT_FLOAT_EQ(kit().text.panelStory->scaleY(), 1.f);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FLOAT_EQ(kit().text.textLine[size_t(n - 1)]->scaleX(), n == 4 ? 0.96f : 1.f) << n;
        EXPECT_FLOAT_EQ(kit().text.textLine[size_t(n - 1)]->scaleY(), 1.f) << n;
    }
    EXPECT_EQ(kit().text.panelStory->position(), (eng::Vec2{558, 704}));
}

TEST_F(LastPagesTest, TheCrownSlipsOffAndSnapsBackAndTheKingIsNotRestartedBeforeThen) {
    start(&SceneRead12::scene, {false, false, true});
    auto* p = page<SceneRead12>();
    host().advanceTo(0.1);
    const double t0 = host().now();
    host().tap({616, 250});
    host().advanceTo(t0 + 2.1 - 2 * kFrame);
    EXPECT_EQ(p->rajaMahkota12->position(), (eng::Vec2{555 - 65, 432 - 36}));
    host().tap({616, 250});
    host().advanceTo(t0 + 2.1 + kFrame);
    EXPECT_EQ(p->rajaMahkota12->position(), (eng::Vec2{555, 432}));
    EXPECT_TRUE(p->readyRaja);
    EXPECT_EQ(plays("sfx/12Raja2.mp3").size(), 1u);
}

// In auto mode the last page hides its voice toggle before its first animation and leaves by
// itself for the ending 27.4 s after it was entered: a fade of 1 s with the depth test off.
TEST_F(LastPagesTest, Page12InAutoModeEndsTheBookByItself) {
    start(&SceneRead12::scene, kAuto);
    EXPECT_FALSE(kit().btnVoice->isVisible());
    EXPECT_FALSE(page<SceneRead12>()->readySambarunga) << "the chain starts with the hero";
    host().advanceTo(27.4 - 2 * kFrame);
    EXPECT_TRUE(replaces().empty());
    GlobalVar::playVoice = false;  // as if switched off on the way; leaving in auto mode turns it on
    host().advanceTo(27.4 + 2 * kFrame);
    auto left = replaces();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["scene"].asString(), "SceneTamat");
    EXPECT_EQ(left[0]["transition"].asString(), "fade");
    EXPECT_EQ(left[0]["duration"].asNumber(), 1.0);
    EXPECT_NEAR(at(left[0]), 27.4, 2 * kFrame);
    bool depthTest = true;
    for (const eng::Json& e : host().events()) {
        if (e["ev"].asString() == "depth-test") depthTest = e["on"].asBool();
        if (e["ev"].asString() == "replace") break;
    }
    EXPECT_FALSE(depthTest);
    EXPECT_TRUE(GlobalVar::autoPlay) << "the ending decides what auto mode does there";
    EXPECT_TRUE(GlobalVar::playVoice);
    // The page's track stopped, and the ending's narration took its place.
    auto music = host().find("music", eng::Json::object().set("op", "play"));
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]["file"].asString(), "sfx/12Rakyat Bersorak.mp3");
    EXPECT_EQ(music[1]["file"].asString(), "sfx/tamat.mp3");
}

// --- the picker ---

TEST_F(LastPagesTest, TheStoryPickerOpensPages10To12InBothModes) {
    struct Pick {
        const char* page;
        eng::Vec2 preview;
        float panelShown, panelHidden;
    };
    const Pick picks[] = {
        {"SceneRead10", {116, 200}, 704, 833},
        {"SceneRead11", {375, 200}, 694, 843},
        {"SceneRead12", {634, 200}, 704, 833},
    };
    for (const Pick& pick : picks) {
        for (bool automatic : {true, false}) {
            SCOPED_TRACE(std::string(pick.page) + (automatic ? ", auto" : ", read alone"));
            start(&SceneMenu::scene);
            host().advanceTo(1.0);
            host().tap({582, 330});
            host().advanceTo(2.5);
            host().tap(pick.preview);
            host().tap(automatic ? eng::Vec2{905, 437} : eng::Vec2{905, 244});
            host().advance(0.5 + 1.0 + 2 * kFrame);
            auto opened = replaces();
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0]["scene"].asString(), pick.page);
            EXPECT_EQ(book().currentScene()->name(), pick.page);
            EXPECT_EQ(kit().btnVoice->isVisible(), !automatic);
            EXPECT_EQ(kit().text.panelStory->position().y, automatic ? pick.panelHidden : pick.panelShown);
        }
    }
}

}  // namespace
}  // namespace last_pages
}  // namespace storytest
