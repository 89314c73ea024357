// The menu's settings: the volume slider's drag and its exchange with the Java side, the music
// switch and its persistence, the links out.
#include <cmath>
#include <limits>

#include "book_fixture.h"
#include "front/SceneMenu.h"

using namespace booktest;
using eng::Json;

namespace {

constexpr float kKnobY = 242;

class Settings : public BookTest {
protected:
    void open(book::BookHost::Options o) {
        start(std::move(o), &SceneMenu::scene);
        at(3.0);
        tap("btnMenu");
        at(4.1);
        ASSERT_TRUE(book().layer<SceneMenu>()->isSettingsActive());
    }
    float knobX() { return node("soundCursor")->position().x; }
    float barPercent() { return nodeAs<eng::ProgressBar>("barAudioFull")->percentage(); }
    std::vector<float> sentVolumes() {
        std::vector<float> out;
        for (auto& c : book().java().calls())
            if (c.method == "setVolume") out.push_back(std::get<float>(c.args.at(0)));
        return out;
    }
    book::BookHost::Options withVolume(float v) {
        auto o = options();
        o.javaVolume = v;
        return o;
    }
};

TEST_F(Settings, DraggingTheKnobSetsTheVolumeOnEveryMoveWithinTheBar) {
    open(withVolume(0.0f));
    EXPECT_FLOAT_EQ(knobX(), 202);
    host().down({202, kKnobY});
    host().move({512, 300});  // vertical movement is ignored
    EXPECT_FLOAT_EQ(GlobalVar::volume, 0.5f);
    EXPECT_FLOAT_EQ(knobX(), 512);
    EXPECT_FLOAT_EQ(node("soundCursor")->position().y, kKnobY);
    EXPECT_FLOAT_EQ(barPercent(), 50);

    host().move({1100, 300});  // far beyond the full end
    EXPECT_FLOAT_EQ(knobX(), 822);
    EXPECT_FLOAT_EQ(GlobalVar::volume, 1.0f);
    host().move({1000, 300});  // back towards the bar: the knob follows at once
    EXPECT_FLOAT_EQ(knobX(), 722);
    host().move({-400, 300});
    EXPECT_FLOAT_EQ(knobX(), 202);
    EXPECT_FLOAT_EQ(GlobalVar::volume, 0.0f);
    host().up({-400, 300});

    std::vector<float> sent = sentVolumes();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_FLOAT_EQ(sent[0], 0.5f);
    for (float v : sent) EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;

    // A drag that starts beside the knob does not move it.
    host().down({400, kKnobY});
    host().move({700, kKnobY});
    host().up({700, kKnobY});
    EXPECT_FLOAT_EQ(knobX(), 202);
    EXPECT_EQ(sentVolumes().size(), 4u);
}

TEST_F(Settings, ADragCutShortByTheBackgroundKeepsTheVolumeItReached) {
    open(withVolume(0.0f));
    host().down({202, kKnobY});
    host().move({512, kKnobY});
    book().background();
    host().move({700, kKnobY});
    host().up({700, kKnobY});
    book().foreground();
    EXPECT_FLOAT_EQ(GlobalVar::volume, 0.5f);
    EXPECT_FLOAT_EQ(knobX(), 512);
    // The next touch, beside the knob, drags nothing.
    host().down({300, 500});
    host().move({800, kKnobY});
    host().up({800, kKnobY});
    EXPECT_FLOAT_EQ(knobX(), 512);
    EXPECT_EQ(sentVolumes(), std::vector<float>{0.5f});
}

// What the Java side reports is brought into range before it places the slider or is kept.
TEST_F(Settings, ReportedVolumeIsClampedBeforeItPlacesTheSlider) {
    struct Case {
        float reported, kept;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.3f, 0.0f}, Case{nan, 0.0f}}) {
        SCOPED_TRACE(c.reported);
        open(withVolume(c.reported));
        EXPECT_FLOAT_EQ(GlobalVar::volume, c.kept);
        EXPECT_FLOAT_EQ(knobX(), 202 + 620 * c.kept);
        EXPECT_FLOAT_EQ(barPercent(), 100 * c.kept);
        // A small drag sends a volume inside the range, never the reported one.
        eng::Vec2 knob{knobX(), kKnobY};
        host().down(knob);
        host().move({knob.x + 10, kKnobY});
        host().up({knob.x + 10, kKnobY});
        for (float v : sentVolumes()) EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

// Points that are not finite, in pixels or once converted, never reach the slider; a knob held
// through them still follows the next real move.
TEST_F(Settings, NonFinitePointsNeverReachTheSlider) {
    auto o = withVolume(0.5f);
    o.viewSize = {1920, 1080};  // 3e38 design points are beyond a float in pixels
    open(o);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    host().down({512, kKnobY});
    for (eng::Vec2 p : {eng::Vec2{nan, kKnobY}, eng::Vec2{inf, kKnobY}, eng::Vec2{-inf, kKnobY}, eng::Vec2{512, nan},
                        eng::Vec2{3e38f, kKnobY}}) {
        host().move(p);
        EXPECT_FLOAT_EQ(GlobalVar::volume, 0.5f) << p.x << " " << p.y;
    }
    EXPECT_TRUE(sentVolumes().empty());
    host().move({574, kKnobY});
    EXPECT_FLOAT_EQ(GlobalVar::volume, 0.6f);
    // An end at such a point cancels the touch: begun on the rate button, it rates nothing.
    host().up({574, kKnobY});
    host().down(centre(node("btnRate")));
    eng::director().touchEnded(0, {nan, nan});
    EXPECT_EQ(javaCalls("showRate"), 0);
    // And a touch that begins at one never begins.
    eng::director().touchBegan(0, {inf, 100});
    eng::director().touchEnded(0, eng::director().convertToView(centre(node("btnRate"))));
    EXPECT_EQ(javaCalls("showRate"), 0);
    for (float v : sentVolumes()) EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
}

TEST_F(Settings, SliderComputesNoVolumeFromAMoveThatIsNotANumber) {
    open(withVolume(0.5f));
    auto* menu = book().layer<SceneMenu>();
    host().down({512, kKnobY});
    for (float x : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        menu->moveBtnSound({x, kKnobY});
        EXPECT_FLOAT_EQ(GlobalVar::volume, 0.5f) << x;
        EXPECT_FLOAT_EQ(knobX(), 512) << x;
    }
    EXPECT_TRUE(sentVolumes().empty());
}

TEST_F(Settings, WithoutGetVolumeTheSliderStartsSilent) {
    auto o = options();
    o.javaMissing = {"getVolume"};
    open(o);
    EXPECT_FLOAT_EQ(GlobalVar::volume, 0.0f);
    EXPECT_FLOAT_EQ(knobX(), 202);
}

TEST_F(Settings, VolumeChangeOnTheDeviceMovesTheOpenSliderWithoutSendingBack) {
    open(options());
    book().volume(0.4f);
    EXPECT_FLOAT_EQ(knobX(), 202 + 620 * 0.4f);
    EXPECT_FLOAT_EQ(barPercent(), 40);
    EXPECT_TRUE(sentVolumes().empty());
}

TEST_F(Settings, MusicSwitchStopsAndStartsTheThemeAndSurvivesARestart) {
    open(options());
    ASSERT_TRUE(eng::audio().isBackgroundMusicPlaying());
    auto* btnMusik = nodeAs<eng::Sprite>("btnMusik");
    EXPECT_EQ(btnMusik->file(), "gfx/ButtonMusikOn.png");

    tap("btnMusik");
    EXPECT_FALSE(GlobalVar::isMusicEnable());
    EXPECT_FALSE(eng::audio().isBackgroundMusicPlaying());
    EXPECT_EQ(btnMusik->file(), "gfx/ButtonMusikOff.png");
    EXPECT_EQ(events("store", Json::object().set("key", "MUSIC").set("value", false)).size(), 1u);

    tap("btnMusik");
    EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
    auto plays = events("music", Json::object().set("op", "play"));
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1]["file"].asString(), "sfx/theme.mp3");
    EXPECT_TRUE(plays[1]["loop"].asBool());

    tap("btnMusik");  // off again, then the process restarts
    start(&SceneMenu::scene);
    EXPECT_FALSE(GlobalVar::isMusicEnable());
    EXPECT_EQ(nodeAs<eng::Sprite>("btnMusik")->file(), "gfx/ButtonMusikOff.png");
    at(3.0);
    EXPECT_TRUE(events("music", Json::object().set("op", "play")).empty());
}

// The settings cannot be saved (the store's path is a folder): the warning says so, and the
// switch goes on working with the choice in memory.
TEST_F(Settings, MusicSwitchWorksOnWhenTheChoiceCannotBeSaved) {
    auto o = options();
    o.storePath = dir_.string();
    open(o);
    ::testing::internal::CaptureStderr();
    tap("btnMusik");
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("cannot save the settings to \"" + dir_.string() + "\": Is a directory"), std::string::npos)
        << warning;
    EXPECT_FALSE(GlobalVar::isMusicEnable());
    EXPECT_FALSE(eng::audio().isBackgroundMusicPlaying());
    EXPECT_EQ(nodeAs<eng::Sprite>("btnMusik")->file(), "gfx/ButtonMusikOff.png");
}

TEST_F(Settings, MenuStaysArmedAfterTheMusicSwitch) {
    open(options());
    tap("btnMusik");
    EXPECT_TRUE(book().layer<SceneMenu>()->isTouchArmed());
    // Begins on a bare part of the panel, ends on the rate button: it acts.
    host().down({100, 600});
    host().up(centre(node("btnRate")));
    EXPECT_EQ(javaCalls("showRate"), 1);
    EXPECT_FALSE(book().layer<SceneMenu>()->isTouchArmed());
}

TEST_F(Settings, LinksOutCallTheirJavaMethods) {
    open(options());
    struct Case {
        const char* button;
        const char* method;
    };
    for (Case c : {Case{"btnRate", "showRate"}, Case{"btnMail", "showMail"}, Case{"btnMore", "showMore"}}) {
        tap(c.button);
        EXPECT_EQ(javaCalls(c.method), 1) << c.button;
    }
    EXPECT_TRUE(book().layer<SceneMenu>()->isSettingsActive());
}

}  // namespace
