// The ending: its picture and moral, the closing narration as the music whatever the switch
// says, the theme and the two characters speaking after it, and the way back to the menu by the
// close button, the back key or by itself in auto mode: once, and silent from then on.
#include "book_fixture.h"
#include "front/SceneTamat.h"
#include "story_text.h"

using namespace booktest;
using eng::Json;

namespace {

constexpr double kNarration = 9.7;
const eng::Vec2 kClose{970, 714};
const eng::Vec2 kMascot{130, 180};
const eng::Vec2 kGrandmother{866, 250};

class Tamat : public BookTest {
protected:
    // The ending as the last page leaves for it: auto mode as the menu set it, the music switch
    // as the child left it.
    void startTamat(bool autoPlay, bool musicOn = true) {
        start(options(), [autoPlay, musicOn] {
            GlobalVar::setMusicEnable(musicOn);
            GlobalVar::autoPlay = autoPlay;
            GlobalVar::playVoice = true;
            return SceneTamat::scene();
        });
    }
    SceneTamat* tamat() { return book().layer<SceneTamat>(); }
    std::vector<Json> musicPlays(const std::string& file) {
        return events("music", Json::object().set("op", "play").set("file", file));
    }
    std::vector<Json> plays(const std::string& file) { return events("effect", effect(file)); }
    std::vector<Json> menuLogs() {
        std::vector<Json> out;
        for (const Json& e : events("java", Json::object().set("method", "logEvent")))
            if (e["args"][0].asString() == "SceneMenu") out.push_back(e);
        return out;
    }
    int playsAfter(const std::string& file, double t) {
        int n = 0;
        for (const Json& e : plays(file)) n += e["t"].asNumber() > t + 1e-6;
        return n;
    }
};

TEST_F(Tamat, ShowsTheTitleAndTheMoralAndLogsItself) {
    startTamat(false);
    auto logs = events("java", Json::object().set("method", "logEvent"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["args"][0].asString(), "SceneTamat");

    eng::Node* layer = book().currentScene()->children().front().get();
    EXPECT_EQ(layer->tag(), 1) << "the volume notification finds it by its tag";
    const char* order[] = {"bgTamat", "labelMoral", "labelMoralText", "tamatTiwu", "tamatNenek", "btnCloseTamat"};
    ASSERT_EQ(layer->children().size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(layer->children()[i]->name(), order[i]);
    const auto& onBg = node("bgTamat")->children();
    ASSERT_EQ(onBg.size(), 2u);
    EXPECT_EQ(onBg[0]->name(), "panelTamat");
    EXPECT_EQ(onBg[1]->name(), "tamatTitle");
    EXPECT_EQ(onBg[1]->position(), (eng::Vec2{512, 700}));

    auto* heading = nodeAs<eng::Label>("labelMoral");
    auto* moral = nodeAs<eng::Label>("labelMoralText");
    ASSERT_TRUE(heading && moral);
    EXPECT_EQ(heading->text(), manifest::endingMoralHeading());
    EXPECT_EQ(moral->text(), manifest::endingMoral());
    EXPECT_NE(moral->text().find('\n'), std::string::npos) << "the moral in two lines";
    EXPECT_EQ(heading->color(), (eng::Color3{0, 68, 110}));
    EXPECT_EQ(moral->color(), (eng::Color3{0, 117, 191}));
    EXPECT_EQ(heading->position(), (eng::Vec2{498, 550}));
    EXPECT_EQ(moral->position(), (eng::Vec2{498, 284}));

    auto* nenek = nodeAs<eng::Sprite>("tamatNenek");
    EXPECT_EQ(nenek->anchorPoint(), (eng::Vec2{0.5f, 0.2f}));
    EXPECT_EQ(nenek->textureRect(), (eng::Rect{0, 0, 303, 345}));
    EXPECT_EQ(nodeAs<eng::Sprite>("tamatTiwu")->textureRect(), (eng::Rect{0, 0, 196, 233}));
    EXPECT_EQ(node("btnCloseTamat")->position(), (eng::Vec2{970, 714}));
}

// Every 1.2 s the mascot hops 30 points, showing frame B for the last 0.2 s; the grandmother
// rocks from 7° to −7° and back every 1.6 s, showing frame B from 0.4 s to 0.6 s.
TEST_F(Tamat, TheMascotHopsAndTheGrandmotherRocksForever) {
    startTamat(false);
    auto* tiwu = nodeAs<eng::Sprite>("tamatTiwu");
    auto* nenek = nodeAs<eng::Sprite>("tamatNenek");
    const eng::Rect tiwuB{196, 0, 196, 233}, nenekB{303, 0, 303, 345};
    EXPECT_FLOAT_EQ(nenek->rotation(), 7.f);
    for (int cycle : {0, 5}) {
        SCOPED_TRACE(cycle);
        const double hop = 1.2 * cycle, rock = 1.6 * cycle;
        at(hop + 0.4);
        EXPECT_NEAR(tiwu->position().y, 230, 1.5);
        at(hop + 1.1);
        EXPECT_EQ(tiwu->textureRect(), tiwuB);
        EXPECT_NEAR(tiwu->position().y, 200, 1e-3);
        at(hop + 1.2 + 0.05);
        EXPECT_NE(tiwu->textureRect(), tiwuB);
        at(rock + 1.6 + 0.5);
        EXPECT_NEAR(nenek->rotation(), -7.f, 0.5f);
        EXPECT_EQ(nenek->textureRect(), nenekB);
        at(rock + 1.6 + 0.7);
        EXPECT_NE(nenek->textureRect(), nenekB);
        at(rock + 1.6 + 1.4);
        EXPECT_NEAR(nenek->rotation(), 7.f, 1e-3);
    }
}

// The narration is the music track whatever the switch says; reading alone, the theme follows it
// only with the music on, and the two characters speak every 6.5 s either way.
TEST_F(Tamat, AfterTheNarrationTheThemeReturnsAndTheCharactersSpeakInTurn) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        startTamat(false, musicOn);
        auto narration = musicPlays("sfx/tamat.mp3");
        ASSERT_EQ(narration.size(), 1u);
        EXPECT_FALSE(narration[0]["loop"].asBool());
        EXPECT_TRUE(tamat()->isOpeningPlaying());
        at(kNarration - 2 * kFrame);
        EXPECT_TRUE(musicPlays("sfx/theme.mp3").empty());
        at(21.0);
        EXPECT_FALSE(tamat()->isOpeningPlaying());
        auto theme = musicPlays("sfx/theme.mp3");
        ASSERT_EQ(theme.size(), musicOn ? 1u : 0u);
        if (musicOn) {
            EXPECT_TRUE(theme[0]["loop"].asBool());
            EXPECT_NEAR(theme[0]["t"].asNumber(), kNarration, kSlack);
        }
        auto bye = plays("sfx/tamat_bye.mp3");
        auto nenek = plays("sfx/tamat_nenek.mp3");
        ASSERT_EQ(bye.size(), 2u);
        ASSERT_EQ(nenek.size(), 2u);
        EXPECT_NEAR(bye[0]["t"].asNumber(), kNarration + 2.0, kSlack);
        EXPECT_NEAR(nenek[0]["t"].asNumber(), kNarration + 4.0, kSlack);
        EXPECT_NEAR(bye[1]["t"].asNumber(), kNarration + 8.5, kSlack);
        EXPECT_NEAR(nenek[1]["t"].asNumber(), kNarration + 10.5, kSlack);
        EXPECT_TRUE(events("replace").empty()) << "reading alone, the ending waits for the child";
    }
}

// In auto mode the ending returns to the menu by itself when the narration ends, with the theme
// (music on) playing on into the menu, which does not start it again.
TEST_F(Tamat, InAutoModeItReturnsToTheMenuAfterItsNarration) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        startTamat(true, musicOn);
        at(kNarration - 2 * kFrame);
        EXPECT_TRUE(events("replace").empty());
        at(kNarration + 6.0);
        auto left = events("replace");
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]["scene"].asString(), "SceneMenu");
        EXPECT_EQ(left[0]["transition"].asString(), "fade");
        EXPECT_EQ(left[0]["duration"].asNumber(), 1.0);
        EXPECT_NEAR(left[0]["t"].asNumber(), kNarration, kSlack);
        EXPECT_TRUE(GlobalVar::autoPlay);
        EXPECT_NEAR(timeOf("music", Json::object().set("op", "stop").set("release", true)), kNarration, kSlack);
        auto theme = musicPlays("sfx/theme.mp3");
        ASSERT_EQ(theme.size(), musicOn ? 1u : 0u) << "the menu leaves a playing theme alone";
        if (musicOn) {
            EXPECT_NEAR(theme[0]["t"].asNumber(), kNarration, kSlack);
        }
        EXPECT_EQ(menuLogs().size(), 1u);
        EXPECT_TRUE(plays("sfx/tamat_bye.mp3").empty()) << "the characters never got to speak";
    }
}

// The close button leaves after its 0.5 s pulse, the back key after 1.0 s. During the narration
// the theme (music on) takes its place; later the theme already playing carries on.
TEST_F(Tamat, CloseButtonAndBackKeyReturnToTheMenu) {
    struct Case {
        const char* what;
        bool back;
        double at;
        bool musicOn;
        double leaves;
        bool narrationStopped;
        size_t themes;
    };
    const Case cases[] = {
        {"close during the narration", false, 3.0, true, 3.5, true, 1},
        {"close during the narration, music off", false, 3.0, false, 3.5, true, 0},
        {"back key during the narration", true, 3.0, true, 4.0, true, 1},
        {"close after the narration", false, 12.0, true, 12.5, false, 1},
        {"back key after the narration, music off", true, 12.0, false, 13.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startTamat(false, c.musicOn);
        at(c.at);
        if (c.back)
            host().back();
        else
            host().tap(kClose);
        EXPECT_EQ(plays("sfx/touch.mp3").size(), 1u);
        at(c.leaves - 2 * kFrame);
        EXPECT_TRUE(events("replace").empty());
        at(c.leaves + 3.0);
        auto left = events("replace");
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]["scene"].asString(), "SceneMenu");
        EXPECT_EQ(left[0]["transition"].asString(), "fade");
        EXPECT_NEAR(left[0]["t"].asNumber(), c.leaves, kSlack);
        double stopped = timeOf("music", Json::object().set("op", "stop"));
        if (c.narrationStopped) {
            EXPECT_NEAR(stopped, c.leaves, kSlack);
        } else {
            EXPECT_EQ(stopped, -1) << "the theme plays on";
        }
        EXPECT_EQ(musicPlays("sfx/theme.mp3").size(), c.themes);
        EXPECT_NEAR(timeOf("effect", Json::object().set("op", "stop-all")), c.leaves, kSlack);
        EXPECT_EQ(menuLogs().size(), 1u);
    }
}

// However the leaves come together, the scene is replaced once and the menu built once.
TEST_F(Tamat, LeavesOnceWhateverComesTogether) {
    struct Step {
        double at;
        bool back;
    };
    struct Case {
        const char* what;
        bool autoPlay;
        std::vector<Step> steps;
        double leaves;
    };
    const Case cases[] = {
        {"close, then the back key", false, {{3.0, false}, {3.2, true}}, 3.5},
        {"the back key twice", false, {{3.0, true}, {3.3, true}}, 4.0},
        {"close twice", false, {{3.0, false}, {3.1, false}}, 3.5},
        {"close just before the auto return", true, {{9.6, false}}, 10.1},
        {"back key just before the auto return", true, {{9.2, true}}, 10.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startTamat(c.autoPlay);
        for (const Step& s : c.steps) {
            at(s.at);
            if (s.back)
                host().back();
            else
                host().tap(kClose);
        }
        at(14.0);
        auto left = events("replace");
        ASSERT_EQ(left.size(), 1u);
        EXPECT_NEAR(left[0]["t"].asNumber(), c.leaves, kSlack);
        EXPECT_EQ(menuLogs().size(), 1u);
        EXPECT_EQ(plays("sfx/touch.mp3").size(), c.steps.size()) << "every press still sounds";
        EXPECT_EQ(musicPlays("sfx/theme.mp3").size(), 1u);
    }
}

// Leaving stops every action of the scene's tree: the speaking cycle on bgTamat and the guards
// start nothing during the fade, after all sound was stopped.
TEST_F(Tamat, NothingSpeaksOnceItHasLeft) {
    startTamat(false);
    // The grandmother would speak at 13.7 s, in the middle of the fade.
    at(13.1);
    host().tap(kClose);
    at(20.0);
    ASSERT_EQ(events("replace").size(), 1u);
    const double left = events("replace")[0]["t"].asNumber();
    EXPECT_NEAR(left, 13.6, kSlack);
    EXPECT_EQ(playsAfter("sfx/tamat_nenek.mp3", left), 0);
    EXPECT_EQ(playsAfter("sfx/tamat_bye.mp3", left), 0);
    EXPECT_EQ(plays("sfx/tamat_nenek.mp3").size(), 0u);
    EXPECT_EQ(plays("sfx/tamat_bye.mp3").size(), 1u);
}

// A character speaks once within its 1.2 s guard, also during the narration; its picture keeps
// its endless animation.
TEST_F(Tamat, ACharacterTappedTwiceWithinItsGuardSpeaksOnce) {
    struct Case {
        eng::Vec2 point;
        const char* file;
    };
    for (const Case& c : {Case{kMascot, "sfx/tamat_bye.mp3"}, Case{kGrandmother, "sfx/tamat_nenek.mp3"}}) {
        SCOPED_TRACE(c.file);
        startTamat(false);
        at(1.0);
        host().tap(c.point);
        EXPECT_EQ(plays(c.file).size(), 1u) << "at once, during the narration";
        at(2.0);
        host().tap(c.point);
        EXPECT_EQ(plays(c.file).size(), 1u);
        at(2.2 + kFrame);
        host().tap(c.point);
        auto heard = plays(c.file);
        ASSERT_EQ(heard.size(), 2u) << "armed again after 1.2 s";
        EXPECT_NEAR(heard[1]["t"].asNumber(), 2.2 + kFrame, kSlack);
        EXPECT_TRUE(events("replace").empty());
        EXPECT_GE(node(c.point.x < 512 ? "tamatTiwu" : "tamatNenek")->numberOfRunningActions(), 1);
    }
}

// The ending claims every touch and acts when it begins: a touch that begins on the close button
// leaves even when it ends elsewhere; one that begins on nothing does nothing.
TEST_F(Tamat, ATouchActsWhenItBegins) {
    startTamat(false);
    at(1.0);
    host().down({512, 100});
    host().up(kClose);
    at(2.0);
    EXPECT_TRUE(plays("sfx/touch.mp3").empty());
    host().down(kClose);
    at(2.2);
    host().move({512, 384});
    host().up({512, 384});
    at(2.5 + 2 * kFrame);
    auto left = events("replace");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(left[0]["t"].asNumber(), 2.5, kSlack);
}

}  // namespace
