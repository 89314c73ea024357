// The grown-ups' page: reached from the settings panel through the gate, a switch a row that is
// stored at once and kept across a restart, closed by the cross and the back key with the menu
// behind it as it was and deaf while it is open. And reduced motion on the menu: the endless
// floating rests while it is on, from the switch or from the platform's preference.
#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "app/choices.h"
#include "app/motion.h"
#include "book_fixture.h"
#include "common/book_entry.h"
#include "front/SceneMenu.h"
#include "front/grownups_page.h"

using namespace booktest;
using eng::Json;

namespace {

class GrownUps : public BookTest {
protected:
    void TearDown() override {
        app::setReducedMotionPreferred(false);
        BookTest::TearDown();
    }
    SceneMenu* menu() { return book().layer<SceneMenu>(); }
    GrownUpsPage* page() { return nodeAs<GrownUpsPage>("grownUpsPage"); }
    // The menu on `o` with the settings panel open.
    void openSettings(book::BookHost::Options o) {
        start(std::move(o), &SceneMenu::scene);
        at(3.0);
        tap("btnMenu");
        at(4.1);
        ASSERT_TRUE(menu()->isSettingsActive());
    }
    // The page, with the gate off as on the desktop.
    void openPage() {
        openSettings(options());
        tap("btnGrownUps");
        ASSERT_TRUE(page()->isOpen());
    }
    std::string switchFile(const std::string& row) { return nodeAs<eng::Sprite>(row + "Switch")->file(); }
    std::string words(const std::string& row) { return nodeAs<eng::Label>(row + "Words")->text(); }
    size_t storeWrites() { return events("store").size(); }
};

TEST_F(GrownUps, TheButtonAsksTheGateAndOnlyTheRightSumOpensThePage) {
    auto gated = options();
    gated.parentalGate = true;
    openSettings(gated);
    // Every number drawn is 0: the question is "one plus ten".
    eng::director().setRealRandomSource([] { return 0u; });
    tap("btnGrownUps");
    EXPECT_EQ(events("gate", Json::object().set("op", "open")).size(), 1u);
    EXPECT_FALSE(menu()->isGrownUpsOpen());
    EXPECT_EQ(nodeAs<eng::Label>("gateQuestion")->text(), "For grown-ups: what is one plus ten?");

    // Closed without an answer: no page.
    host().back();
    EXPECT_FALSE(menu()->isGrownUpsOpen());
    EXPECT_TRUE(menu()->isSettingsActive());

    tap("btnGrownUps");
    tap("gateKey[1]");
    EXPECT_FALSE(menu()->isGrownUpsOpen());
    tap("gateKey[1]");
    EXPECT_EQ(events("gate", Json::object().set("op", "passed")).size(), 1u);
    EXPECT_TRUE(page()->isOpen());
    EXPECT_TRUE(page()->isVisible());
    EXPECT_TRUE(menu()->isSettingsActive());
}

TEST_F(GrownUps, EachSwitchFlipsIsStoredAtOnceAndSurvivesARestart) {
    struct Case {
        const char* row;
        const app::Choice& choice;
        const char* wordsOn;
        const char* wordsOff;
    };
    const Case cases[] = {
        {"wordsLit", app::kWordsLit, "words lit as they are read", "words lit as they are read"},
        {"reducedMotion", app::kReducedMotion, "reduced motion", "reduced motion"},
        {"ownVoice", app::kOwnVoice, "read in my voice", "the book's voice"},
    };
    ASSERT_EQ(std::ranges::count_if(GrownUpsPage::rows(), &GrownUpsPage::Row::isSwitch), std::ssize(cases));
    auto expectShown = [this](const Case& c, bool on) {
        EXPECT_EQ(switchFile(c.row), on ? "gfx/SwitchOn.png" : "gfx/SwitchOff.png") << c.row;
        EXPECT_EQ(words(c.row), on ? c.wordsOn : c.wordsOff) << c.row;
    };

    openPage();
    for (const Case& c : cases) expectShown(c, c.choice.defaultValue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const size_t before = storeWrites();
        tap(std::string(c.row) + "Row");
        EXPECT_EQ(app::isOn(c.choice), !c.choice.defaultValue);
        expectShown(c, !c.choice.defaultValue);
        auto written = events("store", Json::object().set("key", c.choice.key));
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0]["value"].asBool(), !c.choice.defaultValue);
        EXPECT_EQ(storeWrites(), before + 1);  // this choice alone
        EXPECT_TRUE(page()->isOpen());
    }

    // A new app on the same store shows and keeps every choice flipped.
    openPage();
    for (const Case& c : cases) {
        EXPECT_EQ(app::isOn(c.choice), !c.choice.defaultValue) << c.row;
        expectShown(c, !c.choice.defaultValue);
    }
    // The switch takes the tap anywhere on its row, and flips back.
    host().tap({200, centre(node("wordsLitRow")).y});
    EXPECT_EQ(app::isOn(app::kWordsLit), app::kWordsLit.defaultValue);
    expectShown(cases[0], app::kWordsLit.defaultValue);
}

TEST_F(GrownUps, TheCrossAndTheBackKeyCloseItAndTheMenuIsAsItWas) {
    for (bool byCross : {true, false}) {
        SCOPED_TRACE(byCross ? "cross" : "back key");
        openPage();
        const float panelY = node("panelSetting")->position().y;
        if (byCross)
            tap("btnCloseGrownUps");
        else
            host().back();
        EXPECT_FALSE(page()->isOpen());
        EXPECT_FALSE(page()->isVisible());
        at(6.0);
        EXPECT_TRUE(menu()->isSettingsActive());
        EXPECT_FLOAT_EQ(node("panelSetting")->position().y, panelY);
        EXPECT_TRUE(events("store").empty());
        // The panel behind answers again: the next back key lifts it.
        host().back();
        EXPECT_TRUE(menu()->isMainActive());
    }
}

TEST_F(GrownUps, NothingBehindTheOpenPageAnswersATouch) {
    openPage();
    const float volume = GlobalVar::volume;
    const eng::Vec2 knob = centre(node("soundCursor"));
    for (const char* behind : {"btnMusik", "btnRate", "btnMail", "btnMore", "btnCloseSetting", "btnGrownUps"})
        host().tap(centre(node(behind)));
    host().down(knob);
    host().move({knob.x - 300, knob.y});
    host().up({knob.x - 300, knob.y});
    // A touch that slides from one row onto another flips neither.
    host().down(centre(node("wordsLitRow")));
    host().up(centre(node("ownVoiceRow")));
    at(6.0);
    EXPECT_TRUE(page()->isOpen());
    EXPECT_TRUE(menu()->isSettingsActive());
    EXPECT_TRUE(GlobalVar::isMusicEnable());
    EXPECT_FLOAT_EQ(GlobalVar::volume, volume);
    EXPECT_TRUE(events("store").empty());
    for (const char* method : {"showRate", "showMail", "showMore", "setVolume"})
        EXPECT_EQ(javaCalls(method), 0) << method;
}

TEST_F(GrownUps, TheRecordRowOpensTheRecordingScreenAndTheBackKeyGoesToItFirst) {
    openPage();
    EXPECT_EQ(words("record"), "record the story in my voice");
    EXPECT_EQ(nodeAs<eng::Sprite>("recordButton")->file(), "gfx/ButtonNext.png");
    tap("recordRow");
    front::RecordingScreen* screen = page()->recordingScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(node("recordingScreen"), screen);
    EXPECT_TRUE(events("store").empty());

    // The screen takes the touches: the switch row under it stays as it was.
    tap("wordsLitRow");
    EXPECT_EQ(app::isOn(app::kWordsLit), app::kWordsLit.defaultValue);
    EXPECT_TRUE(page()->recordingScreen());

    // The back key closes the screen, then the page.
    screen->choosePage(2);
    host().back();
    EXPECT_FALSE(page()->recordingScreen());
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_TRUE(page()->isOpen());
    host().back();
    EXPECT_FALSE(page()->isOpen());
    EXPECT_TRUE(menu()->isSettingsActive());

    // Opened again, and closed by its own button: the page answers its rows again.
    tap("btnGrownUps");
    tap("recordRow");
    ASSERT_TRUE(page()->recordingScreen());
    tap("recClose");
    EXPECT_FALSE(page()->recordingScreen());
    tap("wordsLitRow");
    EXPECT_EQ(app::isOn(app::kWordsLit), !app::kWordsLit.defaultValue);
}

// Every node of the menu where it stands, turns and grows, by name.
std::map<std::string, std::array<float, 5>> poses(const eng::Node* n) {
    std::map<std::string, std::array<float, 5>> out;
    out[n->name()] = {n->position().x, n->position().y, n->rotation(), n->scaleX(), n->scaleY()};
    for (auto& c : n->children()) out.merge(poses(c.get()));
    return out;
}

// The names of the nodes that moved at some frame over ten seconds.
class ReducedMotion : public GrownUps {
protected:
    std::set<std::string> movedOver10s(double from) {
        std::set<std::string> moved;
        const auto first = poses(book().currentScene());
        for (double t = from; t <= from + 10.0; t += 0.25) {
            at(t);
            for (auto& [name, pose] : poses(book().currentScene()))
                if (pose != first.at(name)) moved.insert(name);
        }
        return moved;
    }
    void startMenu(bool reduced) {
        make(options());
        if (reduced) app::set(app::kReducedMotion, true);
        book().startAt(&SceneMenu::scene);
    }
};

TEST_F(ReducedMotion, TheMenuRestsWithItOnAndFloatsWithItOff) {
    startMenu(false);
    EXPECT_TRUE(movedOver10s(0.0).count("titleMenu"));
    EXPECT_TRUE(movedOver10s(10.0).count("charaA"));

    startMenu(true);
    EXPECT_EQ(movedOver10s(0.0), std::set<std::string>{});
    EXPECT_FLOAT_EQ(node("titleMenu")->position().x, 662);
    EXPECT_FLOAT_EQ(node("titleMenu")->position().y, 600);
    // The hero still calls out on its timer, without its bob.
    EXPECT_NEAR(timeOf("effect", effect("sfx/10Sambarunga.mp3")), 3.0, kSlack);
    EXPECT_EQ(events("effect", effect("sfx/10Sambarunga.mp3")).size(), 2u);

    // The story picker's glows and its chosen page rest too.
    tap("btnCerita");
    at(12.0);
    ASSERT_TRUE(menu()->isStoryActive());
    EXPECT_EQ(movedOver10s(12.0), std::set<std::string>{});
}

TEST_F(ReducedMotion, TheSwitchOnThePageStopsAndRestartsTheFloatingAtOnce) {
    openPage();
    tap("reducedMotionRow");
    tap("btnCloseGrownUps");
    EXPECT_FLOAT_EQ(node("titleMenu")->position().x, 662);
    EXPECT_FLOAT_EQ(node("titleMenu")->position().y, 600);
    EXPECT_FLOAT_EQ(node("glowPreview1")->rotation(), 0);
    EXPECT_EQ(movedOver10s(5.0), std::set<std::string>{});

    tap("btnGrownUps");
    tap("reducedMotionRow");
    tap("btnCloseGrownUps");
    EXPECT_TRUE(movedOver10s(16.0).count("titleMenu"));
}

// The platform's preference (the browser's "reduce motion") turns it on for the session alone.
TEST_F(ReducedMotion, ThePlatformsPreferenceRestsTheMenuWithoutWritingTheStore) {
    startMenu(false);
    at(1.0);
    book::setReducedMotionPreferred(true);
    EXPECT_TRUE(app::reducedMotion());
    EXPECT_FALSE(app::isOn(app::kReducedMotion));
    EXPECT_EQ(movedOver10s(1.0), std::set<std::string>{});
    EXPECT_TRUE(events("store").empty());

    book::setReducedMotionPreferred(false);
    EXPECT_TRUE(movedOver10s(12.0).count("titleMenu"));
}

}  // namespace
