// Leaving a page: home, previous and next after the press pulse, the back key as home, leaving
// once whatever is pressed, and auto mode turning the pages by itself.
#include "app/GlobalVar.h"
#include "front/SceneMenu.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"

namespace storytest {
namespace {

using Button = eng::MenuItemImage* story::PageKit::*;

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

TEST_F(NavigationTest, NextOnTheLastWrittenPageLeadsNowhere) {
    start(&SceneRead03::scene);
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

    host().advanceTo(75.0);
    auto turns = replaces();
    ASSERT_EQ(turns.size(), 2u) << "page 3 has no next page yet";
    EXPECT_EQ(turns[0]["scene"].asString(), "SceneRead02");
    EXPECT_EQ(turns[1]["scene"].asString(), "SceneRead03");
    for (auto& t : turns) EXPECT_EQ(t["transition"].asString(), "pageturn-forward");
    EXPECT_NEAR(at(turns[0]), 21.5, kFrame + 1e-6);
    EXPECT_NEAR(at(turns[1]) - at(turns[0]), 23.85, 2 * kFrame);
    // Every page reads from its start, each clip at its time.
    auto p2 = plays("voice_id/2_1.mp3");
    auto p3 = plays("voice_id/3_4add.mp3");
    ASSERT_EQ(p2.size(), 1u);
    ASSERT_EQ(p3.size(), 1u);
    EXPECT_NEAR(at(p2[0]) - at(turns[0]), 0.5, 2 * kFrame);
    EXPECT_NEAR(at(p3[0]) - at(turns[1]), 18.9, 2 * kFrame);
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1) << "page 3's narration has ended";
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

// The menu's story picker: a preview, then auto or read-by-myself, starts that page.
TEST_F(NavigationTest, TheStoryPickerStartsEachPageInBothModes) {
    const eng::Vec2 previews[] = {{116, 680}, {375, 680}, {634, 680}};
    const char* pages[] = {"SceneRead01", "SceneRead02", "SceneRead03"};
    for (int i = 0; i < 3; ++i) {
        for (bool automatic : {true, false}) {
            SCOPED_TRACE(std::string(pages[i]) + (automatic ? ", auto" : ", read alone"));
            start(&SceneMenu::scene);
            host().advanceTo(1.0);
            host().tap({582, 330});  // the story button drops the picker
            host().advanceTo(2.5);
            host().tap(previews[i]);
            host().tap(automatic ? eng::Vec2{905, 437} : eng::Vec2{905, 244});
            double chosen = host().now();
            host().advanceTo(chosen + 0.5 + kFrame);
            auto opened = replaces();
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0]["scene"].asString(), pages[i]);
            EXPECT_EQ(opened[0]["transition"].asString(), "fade");
            EXPECT_NEAR(at(opened[0]), chosen + 0.5, kFrame + 1e-6);
            host().advance(1.0 + kFrame);
            EXPECT_EQ(book().currentScene()->name(), pages[i]);
            EXPECT_EQ(kit().btnVoice->isVisible(), !automatic);
            expectTextShown(!automatic);
        }
    }
}

}  // namespace
}  // namespace storytest
