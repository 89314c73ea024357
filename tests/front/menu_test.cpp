// The main menu: its opening, the panel state machine, armed touches, the hero and the title,
// and leaving for a page, a game or the goodbye exactly once.
#include "book_fixture.h"
#include "front/SceneMenu.h"

using namespace booktest;
using eng::Json;

namespace {

// A spot of the main screen with nothing but the background on it.
constexpr eng::Vec2 kEmpty{450, 100};

class Menu : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        start(&SceneMenu::scene);
    }
    SceneMenu* menu() { return book().layer<SceneMenu>(); }
    float panelY(const char* panel) { return node(panel)->position().y; }
    void drag(eng::Vec2 from, eng::Vec2 to) {
        host().down(from);
        host().up(to);
    }
};

TEST_F(Menu, OpeningLogsTheSceneSpeaksTheTitleAndStartsTheTheme) {
    at(3.0);
    auto logs = events("java", Json::object().set("method", "logEvent"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["args"][0].asString(), "SceneMenu");
    EXPECT_NEAR(timeOf("effect", effect("sfx/title.mp3")), 0.5, kSlack);
    auto music = events("music", Json::object().set("op", "play"));
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["file"].asString(), "sfx/theme.mp3");
    EXPECT_TRUE(music[0]["loop"].asBool());
    EXPECT_NEAR(music[0]["t"].asNumber(), 2.4, kSlack);
    EXPECT_TRUE(menu()->isMainActive());
    // The title drifts and comes back to its place every ten seconds.
    at(10.0 + kFrame);
    EXPECT_NEAR(node("titleMenu")->position().x, 662, 0.5);
    EXPECT_NEAR(node("titleMenu")->position().y, 600, 0.5);
}

TEST_F(Menu, ThemeAlreadyPlayingIsLeftAloneAndMusicOffStaysSilent) {
    start([] {
        GlobalVar::playBackgroundMusic("sfx/theme", true);
        return SceneMenu::scene();
    });
    at(3.0);
    EXPECT_EQ(events("music", Json::object().set("op", "play")).size(), 1u);  // our own, at 0

    make(options());
    eng::director().store().setBool("MUSIC", false);
    book().startAt(&SceneMenu::scene);
    at(3.0);
    EXPECT_TRUE(events("music", Json::object().set("op", "play")).empty());
    EXPECT_EQ(static_cast<eng::Sprite*>(node("btnMusik"))->file(), "gfx/ButtonMusikOff.png");
}

struct PanelCase {
    const char* button;
    const char* panel;
    const char* close;
    bool (SceneMenu::*active)() const;
};

TEST_F(Menu, EachButtonDropsItsPanelAndItsCloseButtonOrBackLiftsIt) {
    const PanelCase cases[] = {
        {"btnBermain", "panelPermainan", "btnClosePermainan", &SceneMenu::isGamesActive},
        {"btnCerita", "panelCerita", "btnHomeStory", &SceneMenu::isStoryActive},
        {"btnMenu", "panelSetting", "btnCloseSetting", &SceneMenu::isSettingsActive},
    };
    double t = 3.0;
    for (const PanelCase& c : cases) {
        for (bool byBack : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (byBack ? " / back key" : " / close button"));
            at(t);
            tap(c.button);
            EXPECT_TRUE((menu()->*c.active)());
            EXPECT_FALSE(menu()->isMainActive());
            EXPECT_FALSE(menu()->isTouchArmed());
            at(t + 1.0 + kFrame);
            EXPECT_FLOAT_EQ(panelY(c.panel), 384);
            if (byBack)
                host().back();
            else
                tap(c.close);
            EXPECT_TRUE(menu()->isMainActive());
            EXPECT_FALSE((menu()->*c.active)());
            at(t + 1.8 + 2 * kSlack);
            EXPECT_FLOAT_EQ(panelY(c.panel), 1152);
            t += 2.0;
        }
    }
    EXPECT_NEAR(timeOf("effect", effect("sfx/general_pilih_permainan.mp3")), 3.0, kSlack);
}

TEST_F(Menu, BackKeyOpensTheExitDialogAndASecondOneClosesIt) {
    at(3.0);
    host().back();
    EXPECT_TRUE(menu()->isExitActive());
    at(4.0 + kFrame);
    EXPECT_FLOAT_EQ(panelY("panelKeluar"), 384);
    host().back();
    EXPECT_TRUE(menu()->isMainActive());
    at(5.0);
    EXPECT_FLOAT_EQ(panelY("panelKeluar"), 1152);
    EXPECT_EQ(events("effect", effect("sfx/touch.mp3")).size(), 2u);
}

TEST_F(Menu, TheEndOfAnArmedTouchDecides) {
    at(3.0);
    // Begins on the games button, ends on the stories button: the story picker opens.
    drag(centre(node("btnBermain")), centre(node("btnCerita")));
    EXPECT_TRUE(menu()->isStoryActive());
    host().back();

    // Begins on the background: nothing, whatever it ends on.
    drag(kEmpty, centre(node("btnCerita")));
    EXPECT_TRUE(menu()->isMainActive());

    // A title tap arms the menu and its own end does not disarm it.
    host().tap(centre(node("titleMenu")));
    EXPECT_TRUE(menu()->isTouchArmed());
    drag(kEmpty, centre(node("btnCerita")));
    EXPECT_TRUE(menu()->isStoryActive());
}

TEST_F(Menu, StoriesButtonAlwaysReselectsPageOne) {
    at(3.0);
    tap("btnCerita");
    at(4.1);  // the picker's children are hit where they stand once it is open
    tap("preview[5]");
    EXPECT_EQ(menu()->getSelectedStory(), 5);
    EXPECT_EQ(node("glowPreview1")->position(), node("preview[5]")->position());
    tap("btnHomeStory");
    at(5.0);
    tap("btnCerita");
    EXPECT_EQ(menu()->getSelectedStory(), 0);
    EXPECT_EQ(node("glowPreview2")->position(), node("preview[0]")->position());
    EXPECT_FLOAT_EQ(node("preview[5]")->scale(), 1.0f);
}

TEST_F(Menu, TitleAnswersFromTwoPointFourSecondsAtMostOncePerThreePointOne) {
    for (double t : {1.0, 2.2, 2.5, 3.0, 5.5, 5.7}) {
        at(t);
        host().tap(centre(node("titleMenu")));
    }
    at(6.0);
    auto plays = events("effect", effect("sfx/title.mp3"));
    ASSERT_EQ(plays.size(), 3u);  // the opening's, then 2.5 and 5.7
    EXPECT_NEAR(plays[1]["t"].asNumber(), 2.5, kSlack);
    EXPECT_NEAR(plays[2]["t"].asNumber(), 5.7, kSlack);
}

TEST_F(Menu, HeroBobsOnItsTimerOnlyOnTheMainScreenAndNeverTwiceAtOnce) {
    at(3.2);
    EXPECT_NEAR(timeOf("effect", effect("sfx/10Sambarunga.mp3")), 3.0, kSlack);
    host().tap(centre(node("charaA")));  // still bobbing
    at(4.1);
    EXPECT_FLOAT_EQ(node("charaA")->position().y, 284);
    EXPECT_EQ(events("effect", effect("sfx/10Sambarunga.mp3")).size(), 1u);
    host().tap(centre(node("charaA")));  // done: bobs again
    EXPECT_EQ(events("effect", effect("sfx/10Sambarunga.mp3")).size(), 2u);

    at(6.0);
    tap("btnMenu");
    at(16.0);  // the timer fired at 9 and 15 with the settings open
    EXPECT_EQ(events("effect", effect("sfx/10Sambarunga.mp3")).size(), 2u);
}

TEST_F(Menu, GameButtonStartsTheGameHalfASecondLaterEvenIfTheFingerLeaves) {
    at(3.0);
    tap("btnBermain");
    at(4.1);
    host().down(centre(node("btnPermainan[0]")));
    host().up({512, 100});
    // A second choice within the half second does not replace the menu again.
    host().tap(centre(node("btnPermainan[0]")));
    at(4.6 - 2 * kSlack);
    EXPECT_TRUE(events("replace").empty());
    at(8.0);
    auto replaces = events("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["scene"].asString(), "SceneGame01");
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 2.0);
    EXPECT_NEAR(replaces[0]["t"].asNumber(), 4.6, kSlack);
    EXPECT_NEAR(timeOf("effect", effect("sfx/title_mencari_perbedaan.mp3")), 4.6, kSlack);
}

TEST_F(Menu, NothingOfTheMenuSoundsOnceItLeavesNorAfterItsPickerClosed) {
    // The hero's timer fires at 9 s; the page is asked for at 8.6 s and the fade lasts until 9.6 s.
    at(7.0);
    tap("btnCerita");
    at(8.1);
    tap("btnBacaSendiri");
    at(12.0);
    ASSERT_EQ(events("replace").size(), 1u);
    for (const char* file : {"sfx/10Sambarunga.mp3", "sfx/title.mp3"})
        for (const Json& e : events("effect", effect(file))) EXPECT_LT(e["t"].asNumber(), 8.6) << file;

    // A game chosen and its picker closed within the half second: the game never starts.
    start(&SceneMenu::scene);
    at(3.0);
    tap("btnBermain");
    at(4.1);
    tap("btnPermainan[1]");
    host().back();
    at(6.0);
    EXPECT_TRUE(events("replace").empty());
    EXPECT_TRUE(menu()->isMainActive());
}

TEST_F(Menu, StartButtonsSetTheReadingSwitchesAndOpenTheChosenPageOnce) {
    struct Case {
        const char* button;
        bool autoPlay, playVoice, showNaration;
    };
    for (Case c : {Case{"btnOtomatis", true, true, false}, Case{"btnBacaSendiri", false, true, true}}) {
        SCOPED_TRACE(c.button);
        start(&SceneMenu::scene);
        at(3.0);
        tap("btnCerita");
        at(4.1);
        tap("preview[2]");
        tap(c.button);
        tap(c.button);  // a second press in the half second
        EXPECT_EQ(GlobalVar::autoPlay, c.autoPlay);
        EXPECT_EQ(GlobalVar::playVoice, c.playVoice);
        EXPECT_EQ(GlobalVar::showNaration, c.showNaration);
        at(6.0);
        auto replaces = events("replace");
        ASSERT_EQ(replaces.size(), 1u);
        EXPECT_EQ(replaces[0]["scene"].asString(), "SceneRead03");
        EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
        EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 1.0);
        EXPECT_NEAR(replaces[0]["t"].asNumber(), 4.6, kSlack);
        // The theme stopped before the page was built.
        EXPECT_NEAR(timeOf("music", Json::object().set("op", "stop")), 4.6, kSlack);
    }
}

TEST_F(Menu, ExitDialogReviewsOrLeavesForTheGoodbyeOnce) {
    at(3.0);
    host().back();
    at(4.1);
    tap("btnReview");
    EXPECT_EQ(javaCalls("showRate"), 1);
    EXPECT_TRUE(menu()->isExitActive());  // the dialog stays open
    tap("btnCloseKeluar");
    EXPECT_TRUE(menu()->isMainActive());
    at(5.0);
    EXPECT_FLOAT_EQ(panelY("panelKeluar"), 1152);
    host().back();
    at(6.1);
    tap("btnKeluar");
    tap("btnKeluar");
    at(6.5);
    auto replaces = events("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["scene"].asString(), "SceneBye");
    EXPECT_EQ(replaces[0]["transition"].asString(), "none");
    EXPECT_EQ(book().currentScene()->name(), "SceneBye");
}

}  // namespace
