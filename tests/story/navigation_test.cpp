// Leaving a page: home, previous and next after the press pulse, the back key as home, leaving
// once whatever is pressed, and auto mode turning the pages by itself.
#include "app/GlobalVar.h"
#include "app/choices.h"
#include "book/book.h"
#include "common/book_entry.h"
#include "front/SceneMenu.h"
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
#include "story_text.h"

namespace storytest {
namespace {

using Button = eng::MenuItemImage* story::PageKit::*;

// The scene of page n, as the trace names it.
std::string pageScene(int n) { return std::string(n < 10 ? "SceneRead0" : "SceneRead") + std::to_string(n); }

struct Way {
    const char* from;
    app::SceneFactory page;
    Button button;
    const char* to;
    const char* transition;
    bool depthTest;
};

const Way kWays[] = {
    {"SceneRead01", &SceneRead01::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead01", &SceneRead01::scene, &story::PageKit::btnPrev, "SceneMenu", "fade", false},
    {"SceneRead01", &SceneRead01::scene, &story::PageKit::btnNext, "SceneRead02", "pageturn-forward", true},
    {"SceneRead02", &SceneRead02::scene, &story::PageKit::btnPrev, "SceneRead01", "pageturn-backward", true},
    {"SceneRead02", &SceneRead02::scene, &story::PageKit::btnNext, "SceneRead03", "pageturn-forward", true},
    {"SceneRead02", &SceneRead02::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead03", &SceneRead03::scene, &story::PageKit::btnPrev, "SceneRead02", "pageturn-backward", true},
    {"SceneRead03", &SceneRead03::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead03", &SceneRead03::scene, &story::PageKit::btnNext, "SceneRead04", "pageturn-forward", true},
    {"SceneRead04", &SceneRead04::scene, &story::PageKit::btnPrev, "SceneRead03", "pageturn-backward", true},
    {"SceneRead04", &SceneRead04::scene, &story::PageKit::btnNext, "SceneRead05", "pageturn-forward", true},
    {"SceneRead04", &SceneRead04::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead05", &SceneRead05::scene, &story::PageKit::btnPrev, "SceneRead04", "pageturn-backward", true},
    {"SceneRead05", &SceneRead05::scene, &story::PageKit::btnNext, "SceneRead06", "pageturn-forward", true},
    {"SceneRead05", &SceneRead05::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead06", &SceneRead06::scene, &story::PageKit::btnPrev, "SceneRead05", "pageturn-backward", true},
    {"SceneRead06", &SceneRead06::scene, &story::PageKit::btnNext, "SceneRead07", "pageturn-forward", true},
    {"SceneRead06", &SceneRead06::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead07", &SceneRead07::scene, &story::PageKit::btnNext, "SceneRead08", "pageturn-forward", true},
    {"SceneRead07", &SceneRead07::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead08", &SceneRead08::scene, &story::PageKit::btnPrev, "SceneRead07", "pageturn-backward", true},
    {"SceneRead08", &SceneRead08::scene, &story::PageKit::btnNext, "SceneRead09", "pageturn-forward", true},
    {"SceneRead08", &SceneRead08::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead09", &SceneRead09::scene, &story::PageKit::btnPrev, "SceneRead08", "pageturn-backward", true},
    {"SceneRead09", &SceneRead09::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead10", &SceneRead10::scene, &story::PageKit::btnPrev, "SceneRead09", "pageturn-backward", true},
    {"SceneRead10", &SceneRead10::scene, &story::PageKit::btnNext, "SceneRead11", "pageturn-forward", true},
    {"SceneRead10", &SceneRead10::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    {"SceneRead11", &SceneRead11::scene, &story::PageKit::btnPrev, "SceneRead10", "pageturn-backward", true},
    {"SceneRead11", &SceneRead11::scene, &story::PageKit::btnNext, "SceneRead12", "pageturn-forward", true},
    {"SceneRead12", &SceneRead12::scene, &story::PageKit::btnPrev, "SceneRead11", "pageturn-backward", true},
    {"SceneRead12", &SceneRead12::scene, &story::PageKit::btnHome, "SceneMenu", "fade", false},
    // The last page ends the book: a fade to the ending, not a page turn.
    {"SceneRead12", &SceneRead12::scene, &story::PageKit::btnNext, "SceneTamat", "fade", false},
};

class NavigationTest : public PageTest {
protected:
    // The depth-test switch last made before the page was replaced.
    bool depthTestAtReplace() {
        bool on = false;
        for (const eng::Json& e : host().events()) {
            if (e["ev"].asString() == "depth-test") on = e["on"].asBool();
            if (e["ev"].asString() == "replace") break;
        }
        return on;
    }
    void expectTextShown(bool shown) {
        EXPECT_FLOAT_EQ(kit().text.panelStory->position().y, shown ? 704.f : 833.f);
        EXPECT_EQ(kit().btnNaration->selectedIndex(), shown ? 1 : 0);
    }
};

TEST_F(NavigationTest, ButtonsLeaveAfterThePressPulse) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(std::string(way.from) + " to " + way.to);
        start(way.page);
        host().advanceTo(1.0);
        eng::MenuItemImage* button = kit().*way.button;
        press(button);
        EXPECT_EQ(plays("sfx/touch.mp3").size(), 1u);
        host().advanceTo(1.15);
        EXPECT_NEAR(button->scale(), 1.3f, 0.05f) << "the pulse is under way";
        host().advanceTo(1.5 - 2 * kFrame);
        EXPECT_TRUE(replaces().empty());
        host().advanceTo(1.5 + kFrame);
        auto left = replaces();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_NEAR(at(left[0]), 1.5, kFrame + 1e-6);
        EXPECT_EQ(left[0]["scene"].asString(), way.to);
        EXPECT_EQ(left[0]["transition"].asString(), way.transition);
        EXPECT_EQ(left[0]["duration"].asNumber(), 1.0);
        EXPECT_EQ(depthTestAtReplace(), way.depthTest);
        EXPECT_FLOAT_EQ(button->scale(), 1.0f);
        // The page stopped its sound before it went.
        EXPECT_TRUE(host().first("music", eng::Json::object().set("op", "stop")));
        EXPECT_TRUE(host().first("effect", eng::Json::object().set("op", "stop-all")));
    }
}

TEST_F(NavigationTest, BackKeyIsTheHomeButtonPulseIncluded) {
    start(&SceneRead02::scene);
    host().advanceTo(1.0);
    host().back();
    EXPECT_EQ(plays("sfx/touch.mp3").size(), 1u);
    host().advanceTo(1.15);
    EXPECT_NEAR(kit().btnHome->scale(), 1.3f, 0.05f);
    host().advanceTo(1.5 + kFrame);
    auto left = replaces();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["scene"].asString(), "SceneMenu");
    EXPECT_EQ(left[0]["transition"].asString(), "fade");
    EXPECT_NEAR(at(left[0]), 1.5, kFrame + 1e-6);
}

// Reduced motion, from the grown-ups' switch or from the platform's preference, turns the page
// with a fade of the same length; the ways to the menu and the ending are fades already.
TEST_F(NavigationTest, WithReducedMotionAPageTurnIsAFadeOfTheSameLength) {
    struct Case {
        Button button;
        bool bySwitch;
        const char* to;
    };
    for (Case c :
         {Case{&story::PageKit::btnNext, true, "SceneRead03"}, Case{&story::PageKit::btnPrev, true, "SceneRead01"},
          Case{&story::PageKit::btnNext, false, "SceneRead03"}}) {
        SCOPED_TRACE(c.to);
        start(&SceneRead02::scene);
        if (c.bySwitch)
            app::set(app::kReducedMotion, true);
        else
            book::setReducedMotionPreferred(true);
        host().advanceTo(1.0);
        press(kit().*c.button);
        host().advanceTo(1.5 + kFrame);
        book::setReducedMotionPreferred(false);
        auto left = replaces();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]["scene"].asString(), c.to);
        EXPECT_EQ(left[0]["transition"].asString(), "fade");
        EXPECT_EQ(left[0]["duration"].asNumber(), 1.0);
        // Switched off again, the page curls as before.
        host().advanceTo(3.0);
        app::set(app::kReducedMotion, false);
        press(kit().btnNext);
        host().advanceTo(3.5 + kFrame);
        ASSERT_EQ(replaces().size(), 2u);
        EXPECT_EQ(replaces()[1]["transition"].asString(), "pageturn-forward");
    }
}

TEST_F(NavigationTest, ThePageLeavesOnceWhateverIsPressedDuringThePulse) {
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    press(kit().btnNext);
    host().advanceTo(1.1);
    press(kit().btnNext);
    host().advanceTo(1.2);
    host().back();
    host().advanceTo(1.3);
    press(kit().btnPrev);
    host().advanceTo(3.0);
    auto left = replaces();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["scene"].asString(), "SceneRead02");
    EXPECT_NEAR(at(left[0]), 1.5, kFrame + 1e-6);
    EXPECT_EQ(plays("sfx/touch.mp3").size(), 4u) << "every press still sounds";
}

TEST_F(NavigationTest, HomePressedJustBeforeTheAutoTurnWins) {
    start(&SceneRead01::scene, kAuto);
    host().advanceTo(21.3);
    press(kit().btnHome);
    host().advanceTo(23.0);
    auto left = replaces();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["scene"].asString(), "SceneMenu");
    EXPECT_NEAR(at(left[0]), 21.8, kFrame + 1e-6);
}

// The book's pages are its text's: a scene for every page of the text, and as many previews for
// the picker once the book is assembled.
TEST_F(NavigationTest, TheBookHasAScenePerPageOfItsText) {
    EXPECT_EQ(int(book::destinations().storyPages.size()), manifest::pageCount());
    start(&SceneMenu::scene);
    EXPECT_EQ(GlobalVar::numScene, manifest::pageCount());
}

// The last page written so far, before the first gap: its next button leads nowhere yet.
TEST_F(NavigationTest, NextOnTheLastWrittenPageLeadsNowhere) {
    const auto& pages = book::destinations().storyPages;
    int last = 1;
    while (last < int(pages.size()) && pages[size_t(last)]) ++last;
    if (last == int(pages.size()) && book::destinations().ending) GTEST_SKIP() << "every page leads on";
    SCOPED_TRACE(pageScene(last));
    start(pages[size_t(last - 1)]);
    host().advanceTo(1.0);
    press(kit().btnNext);
    host().advanceTo(2.0);
    EXPECT_TRUE(replaces().empty());
    EXPECT_EQ(plays("sfx/touch.mp3").size(), 1u);
    EXPECT_FALSE(host().first("music", eng::Json::object().set("op", "stop"))) << "the page goes on as it was";
    press(kit().btnHome);
    host().advanceTo(2.5 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
}

TEST_F(NavigationTest, AutoModeTurnsEachPageWhenItsNarrationEnds) {
    start(&SceneRead01::scene, kAuto);
    // Something of the auto chain is always running when the narration ends.
    host().advanceTo(21.5 - kFrame);
    auto* first = page<SceneRead01>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->readyGaruda && first->readyRambutan && first->readyPenjualJeruk && first->readyRaja &&
                 first->readyPermaisuri && first->readySelir);
    EXPECT_FALSE(kit().btnVoice->isVisible());

    // Each page turns when its narration ends: 21.5, 23.85, 23.6, 25.2 and 22.8 s.
    const char* next[] = {"SceneRead02", "SceneRead03", "SceneRead04", "SceneRead05", "SceneRead06"};
    const double reads[] = {21.5, 23.85, 23.6, 25.2, 22.8};
    // Page 6 reads until 139.65 s.
    host().advanceTo(139.0);
    auto turns = replaces();
    ASSERT_EQ(turns.size(), std::size(next));
    double turnedAt = 0;
    for (size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i]["scene"].asString(), next[i]);
        EXPECT_EQ(turns[i]["transition"].asString(), "pageturn-forward");
        EXPECT_NEAR(at(turns[i]) - turnedAt, reads[i], 2 * kFrame) << next[i];
        turnedAt = at(turns[i]);
    }
    // Every page reads from its start, each clip at its time.
    auto p2 = plays("voice_id/2_1.mp3");
    auto p3 = plays("voice_id/3_4add.mp3");
    auto p6 = plays("voice_id/6_4.mp3");
    ASSERT_EQ(p2.size(), 1u);
    ASSERT_EQ(p3.size(), 1u);
    ASSERT_EQ(p6.size(), 1u);
    EXPECT_NEAR(at(p2[0]) - at(turns[0]), 0.5, 2 * kFrame);
    EXPECT_NEAR(at(p3[0]) - at(turns[1]), 18.9, 2 * kFrame);
    EXPECT_NEAR(at(p6[0]) - at(turns[4]), 16.4, 2 * kFrame);
    EXPECT_TRUE(GlobalVar::autoPlay);
}

TEST_F(NavigationTest, NothingOfThePageSoundsOnceItHasLeft) {
    // Page 1's sounds are "sfx/01…" and the two fruit.
    auto pageOneSoundsAfter = [this](double t) {
        int n = 0;
        for (const eng::Json& e : playsUnder("sfx/"))
            if (at(e) > t && e["file"].asString().rfind("sfx/01", 0) == 0) ++n;
        for (const char* fruit : {"sfx/mangga.mp3", "sfx/jambu.mp3"})
            for (const eng::Json& e : plays(fruit))
                if (at(e) > t) ++n;
        return n;
    };
    // The fruit is still falling when home is pressed: its landing is not heard over the menu.
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    host().tap({288, 375});
    host().advanceTo(1.2);
    press(kit().btnHome);
    host().advanceTo(4.0);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(pageOneSoundsAfter(1.7), 0);

    // The auto chain is cut off when the narration turns the page.
    start(&SceneRead01::scene, kAuto);
    host().advanceTo(24.0);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(pageOneSoundsAfter(21.5), 0);
    EXPECT_FALSE(plays("sfx/02cerminjatuh.mp3").empty()) << "the next page's own chain has started";
}

// A page's later sound steps are cut off when it leaves: a target tapped during home's press
// pulse whose second sound is due after the page has gone, and the auto chain running on when the
// narration turns the page.
TEST_F(NavigationTest, NoLaterSoundOfPages7To9PlaysOnceThePageHasLeft) {
    struct Leave {
        const char* page;
        app::SceneFactory scene;
        bool autoTurn;
        eng::Vec2 tapDuringPulse;  // home pressed at 1.0 s, the tap at `tapAt`
        double tapAt;
        double leftAt;
        std::vector<std::string> own;  // the page's sounds, by file or folder prefix
        const char* heardFirst;        // the tap's or the chain's sound before the page left
    };
    const Leave leaves[] = {
        // The hero's second sound would come at 1.9 s.
        {"7", &SceneRead07::scene, false, {575, 250}, 1.1, 1.5, {"sfx/07"}, "sfx/07SambarungaMelemparJagung.mp3"},
        // The teapot would rattle at 1.7 s.
        {"9", &SceneRead09::scene, false, {829, 300}, 1.3, 1.5, {"sfx/09"}, "sfx/09Selir.mp3"},
        // The mother would start at 27.5 s.
        {"7", &SceneRead07::scene, true, {}, 0, 25.0, {"sfx/07"}, "sfx/07Sambarunga2.mp3"},
        // The rooster would crow at 24.6 s.
        {"8", &SceneRead08::scene, true, {}, 0, 23.9, {"sfx/08", "sfx/06AyamBerkokok.mp3"}, "sfx/08OrangDibisiki2.mp3"},
    };
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(std::string("page ") + leave.page + (leave.autoTurn ? ", auto" : ", home"));
        start(leave.scene, leave.autoTurn ? kAuto : kReadAlone);
        if (!leave.autoTurn) {
            host().advanceTo(1.0);
            press(kit().btnHome);
            host().advanceTo(leave.tapAt);
            host().tap(leave.tapDuringPulse);
        }
        host().advanceTo(leave.leftAt + 5.0);
        auto left = replaces();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_NEAR(at(left[0]), leave.leftAt, kFrame + 1e-6);
        auto heard = plays(leave.heardFirst);
        ASSERT_FALSE(heard.empty());
        EXPECT_LT(at(heard.back()), leave.leftAt);
        for (const eng::Json& e : playsUnder("sfx/"))
            for (const std::string& own : leave.own)
                EXPECT_FALSE(at(e) > leave.leftAt && e["file"].asString().rfind(own, 0) == 0)
                    << e["file"].asString() << " at " << at(e);
    }
}

// A sound some way into an animation is not heard once the page has gone: the page leaves 0.2 s
// before the sound is due (the press before or after the tap that starts it, as the pulse needs).
TEST_F(NavigationTest, NoDelayedSoundOfAnAnimationPlaysAfterThePageLeft) {
    struct Delayed {
        const char* what;
        app::SceneFactory page;
        std::vector<eng::Vec2> setUp;  // taps 2.7 s apart before the one that starts it
        eng::Vec2 tap;
        const char* started;  // the animation's first sound, at the tap
        double after;         // when the delayed sound is due after the tap
        const char* sound;
        Button leave;
    };
    const Delayed kDelayed[] = {
        {"the kneeling guard's sword",
         &SceneRead04::scene,
         {},
         {430, 230},
         "sfx/04PengawalMenunduki.mp3",
         0.5,
         "sfx/04pedang.mp3",
         &story::PageKit::btnNext},
        {"the rooster popping up",
         &SceneRead06::scene,
         {},
         {524, 100},
         "sfx/06TelurMenetas.mp3",
         2.2,
         "sfx/06dramatis.mp3",
         &story::PageKit::btnPrev},
        // The egg is opened first, so the rooster is there to crow.
        {"the egg closing",
         &SceneRead06::scene,
         {{524, 100}},
         {261, 200},
         "sfx/06AyamBerkokok.mp3",
         4.0,
         "sfx/06telurnutup.mp3",
         &story::PageKit::btnHome},
    };
    for (const Delayed& d : kDelayed) {
        SCOPED_TRACE(d.what);
        start(d.page);
        double t = 1.0;
        for (eng::Vec2 p : d.setUp) {
            host().advanceTo(t);
            host().tap(p);
            t += 2.7;
        }
        const double tapAt = t, pressAt = tapAt + d.after - 0.7;
        eng::MenuItemImage* button = kit().*d.leave;
        if (pressAt < tapAt) {
            host().advanceTo(pressAt);
            press(button);
        }
        host().advanceTo(tapAt);
        host().tap(d.tap);
        host().frame();
        ASSERT_EQ(plays(d.started).size(), 1u) << "the animation has started";
        if (pressAt >= tapAt) {
            host().advanceTo(pressAt);
            press(button);
        }
        host().advanceTo(tapAt + d.after + 2.0);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_NEAR(at(replaces()[0]), tapAt + d.after - 0.2, 2 * kFrame);
        EXPECT_TRUE(plays(d.sound).empty());
    }
}

// The menu's story picker: a preview, then auto or read-by-myself, starts that page.
TEST_F(NavigationTest, TheStoryPickerStartsEachPageInBothModes) {
    struct Pick {
        eng::Vec2 preview;
        const char* page;
        bool voiceToggleInAuto = false;
    };
    const Pick picks[] = {
        {{116, 680}, "SceneRead01"},       {{375, 680}, "SceneRead02"}, {{634, 680}, "SceneRead03"},
        {{116, 520}, "SceneRead04"},       {{375, 520}, "SceneRead05"}, {{634, 520}, "SceneRead06"},
        {{116, 360}, "SceneRead07", true}, {{375, 360}, "SceneRead08"}, {{634, 360}, "SceneRead09"},
    };
    for (const Pick& pick : picks) {
        for (bool automatic : {true, false}) {
            SCOPED_TRACE(std::string(pick.page) + (automatic ? ", auto" : ", read alone"));
            start(&SceneMenu::scene);
            host().advanceTo(1.0);
            host().tap({582, 330});  // the story button drops the picker
            host().advanceTo(2.5);
            host().tap(pick.preview);
            host().tap(automatic ? eng::Vec2{905, 437} : eng::Vec2{905, 244});
            double chosen = host().now();
            host().advanceTo(chosen + 0.5 + kFrame);
            auto opened = replaces();
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0]["scene"].asString(), pick.page);
            EXPECT_EQ(opened[0]["transition"].asString(), "fade");
            EXPECT_NEAR(at(opened[0]), chosen + 0.5, kFrame + 1e-6);
            host().advance(1.0 + kFrame);
            EXPECT_EQ(book().currentScene()->name(), pick.page);
            EXPECT_EQ(kit().btnVoice->isVisible(), !automatic || pick.voiceToggleInAuto);
            expectTextShown(!automatic);
        }
    }
}

// Page 7's previous page and page 9's next one are written elsewhere: the way leads there once
// the page exists, and until then the press sounds and the page goes on.
TEST_F(NavigationTest, Pages7And9LeadOnToTheirNeighboursOnceTheyExist) {
    struct Edge {
        app::SceneFactory page;
        Button button;
        int neighbour;
        const char* transition;
    };
    const Edge edges[] = {
        {&SceneRead07::scene, &story::PageKit::btnPrev, 6, "pageturn-backward"},
        {&SceneRead09::scene, &story::PageKit::btnNext, 10, "pageturn-forward"},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.neighbour);
        start(edge.page);
        host().advanceTo(1.0);
        press(kit().*edge.button);
        host().advanceTo(2.0);
        if (app::hasStoryPage(edge.neighbour)) {
            ASSERT_EQ(replaces().size(), 1u);
            EXPECT_EQ(replaces()[0]["scene"].asString(), pageScene(edge.neighbour));
            EXPECT_EQ(replaces()[0]["transition"].asString(), edge.transition);
            continue;
        }
        EXPECT_TRUE(replaces().empty());
        EXPECT_EQ(plays("sfx/touch.mp3").size(), 1u);
        EXPECT_FALSE(host().first("music", eng::Json::object().set("op", "stop")));
        press(kit().btnHome);
        host().advanceTo(2.5 + kFrame);
        ASSERT_EQ(replaces().size(), 1u);
        EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
    }
}

// In auto mode page 7 turns after 25.0 s, page 8 after 23.9 s and page 9 after 22.8 s, each in
// the middle of its chain; pages 8 and 9 hide the voice toggle.
TEST_F(NavigationTest, AutoModeReadsOnFromPage7ThroughPage9) {
    start(&SceneRead07::scene, kAuto);
    host().advanceTo(10.0);
    EXPECT_TRUE(kit().btnVoice->isVisible());
    host().advanceTo(30.0);
    ASSERT_NE(page<SceneRead08>(), nullptr);
    EXPECT_FALSE(kit().btnVoice->isVisible());
    host().advanceTo(55.0);
    ASSERT_NE(page<SceneRead09>(), nullptr);
    EXPECT_FALSE(kit().btnVoice->isVisible());
    host().advanceTo(25.0 + 23.9 + 22.8 + 0.5);

    auto turns = replaces();
    const bool tenExists = app::hasStoryPage(10);
    ASSERT_EQ(turns.size(), tenExists ? 3u : 2u);
    const char* to[] = {"SceneRead08", "SceneRead09", "SceneRead10"};
    const double after[] = {25.0, 23.9, 22.8};
    double was = 0;
    for (size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i]["scene"].asString(), to[i]);
        EXPECT_EQ(turns[i]["transition"].asString(), "pageturn-forward");
        EXPECT_NEAR(at(turns[i]) - was, after[i], 2 * kFrame) << to[i];
        was = at(turns[i]);
    }
    // Each page reads from its start.
    auto p8 = plays("voice_id/8_1.mp3");
    auto p9 = plays("voice_id/9_4.mp3");
    ASSERT_EQ(p8.size(), 1u);
    ASSERT_EQ(p9.size(), 1u);
    EXPECT_NEAR(at(p8[0]) - at(turns[0]), 0.5, 2 * kFrame);
    EXPECT_NEAR(at(p9[0]) - at(turns[1]), 18.3, 2 * kFrame);
}

// In auto mode the book turns through every written page by itself, from page 1 on, as far as
// the pages go without a gap.
TEST_F(NavigationTest, AutoModeReadsThroughEveryWrittenPageFromPage1) {
    start(&SceneRead01::scene, kAuto);
    int last = 1;
    while (last < app::pageCount() && app::hasStoryPage(last + 1)) ++last;
    // No page reads for longer than 30 s.
    host().advanceTo(30.0 * last);
    std::vector<std::string> turnedTo;
    for (const eng::Json& turn : replaces())
        if (turn["scene"].asString().rfind("SceneRead", 0) == 0) turnedTo.push_back(turn["scene"].asString());
    std::vector<std::string> pages;
    for (int n = 2; n <= last; ++n) pages.push_back(pageScene(n));
    EXPECT_EQ(turnedTo, pages);
}

}  // namespace
}  // namespace storytest
