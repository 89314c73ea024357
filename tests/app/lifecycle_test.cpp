// Launch, the trip to the background and back, the re-created rendering context, closing, and
// the activity's volume notification.
#include <cmath>
#include <limits>

#include "app/GlobalVar.h"
#include "app/volume.h"
#include "book_fixture.h"
#include "common/book_entry.h"
#include "front/SceneMenu.h"
#include "front/SceneSplash.h"

using namespace booktest;
using eng::Json;

namespace {

class Lifecycle : public BookTest {};

TEST_F(Lifecycle, LaunchSetsTheScreenUpAndRunsTheSplashWithoutATransition) {
    start();
    auto& d = eng::director();
    EXPECT_TRUE(d.hasView());
    EXPECT_EQ(d.designSize(), eng::Size(1024, 768));
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    ASSERT_NE(book().layer<SceneSplash>(), nullptr);
    EXPECT_EQ(events("scene").size(), 1u);
    EXPECT_TRUE(events("replace").empty());
    EXPECT_NE(book::storyApp(), nullptr);
}

TEST_F(Lifecycle, MusicPlayingWhenLeavingComesBackWithTheApp) {
    start(&SceneMenu::scene);
    at(3.0);  // the theme started at 2.4 s
    ASSERT_TRUE(eng::audio().isBackgroundMusicPlaying());
    host().clearEvents();
    book().background();
    EXPECT_FALSE(eng::director().isAnimating());
    EXPECT_EQ(events("music", Json::object().set("op", "pause")).size(), 1u);
    EXPECT_EQ(events("effect", Json::object().set("op", "pause-all")).size(), 1u);
    at(10.0);
    book().foreground();
    EXPECT_TRUE(eng::director().isAnimating());
    EXPECT_EQ(events("effect", Json::object().set("op", "resume-all")).size(), 1u);
    EXPECT_EQ(events("music", Json::object().set("op", "resume")).size(), 1u);
    EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());

    // A second trip with the music stopped in between brings nothing back.
    eng::audio().stopBackgroundMusic();
    host().clearEvents();
    book().background();
    book().foreground();
    EXPECT_TRUE(events("music", Json::object().set("op", "resume")).empty());
}

TEST_F(Lifecycle, MusicSwitchedOffStaysOffAndPausedEffectsResume) {
    make(options());
    eng::director().store().setBool("MUSIC", false);
    book().startAt(&SceneMenu::scene);
    at(3.0);
    ASSERT_FALSE(eng::audio().isBackgroundMusicPlaying());
    book().background();
    at(5.0);
    book().foreground();
    EXPECT_TRUE(events("music", Json::object().set("op", "pause")).empty());
    EXPECT_TRUE(events("music", Json::object().set("op", "resume")).empty());
    EXPECT_EQ(events("effect", Json::object().set("op", "resume-all")).size(), 1u);
    EXPECT_FALSE(eng::audio().isBackgroundMusicPlaying());
}

// A minimised window still delivers clicks and keys, and an event may be queued before the pause:
// none of it reaches the scene standing still in the background.
TEST_F(Lifecycle, TouchesAndTheBackKeyInTheBackgroundAreDropped) {
    start(&SceneMenu::scene);
    at(3.0);
    tap("btnMenu");
    at(4.1);
    auto* menu = book().layer<SceneMenu>();
    ASSERT_TRUE(menu->isSettingsActive());
    eng::Vec2 music = centre(node("btnMusik")), knob = centre(node("soundCursor"));
    book().background();
    host().clearEvents();
    host().tap(music);
    host().down(knob);
    host().move({knob.x - 300, knob.y});
    host().up({knob.x - 300, knob.y});
    host().back();
    EXPECT_TRUE(host().events().empty()) << host().events().front().dump();
    EXPECT_TRUE(GlobalVar::isMusicEnable());
    EXPECT_EQ(javaCalls("setVolume"), 0);

    book().foreground();
    EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(menu->isSettingsActive());
    // A touch that began before the trip and ends after it was dropped with the trip.
    host().up(music);
    EXPECT_TRUE(GlobalVar::isMusicEnable());
    // Back in the foreground the panel answers again.
    tap("btnMusik");
    EXPECT_FALSE(GlobalVar::isMusicEnable());
}

TEST_F(Lifecycle, MusicSwitchedOffWhileAwayIsNotResumed) {
    start(&SceneMenu::scene);
    at(3.0);
    ASSERT_TRUE(eng::audio().isBackgroundMusicPlaying());
    book().background();
    GlobalVar::setMusicEnable(false);
    host().clearEvents();
    book().foreground();
    EXPECT_TRUE(events("music", Json::object().set("op", "resume")).empty());
    EXPECT_FALSE(eng::audio().isBackgroundMusicPlaying());
    // The paused track is let go, so nothing can bring it back later.
    EXPECT_EQ(events("music", Json::object().set("op", "stop")).size(), 1u);
}

TEST_F(Lifecycle, TimeStandsStillInTheBackground) {
    start();
    at(1.0);
    book().background();
    at(4.0);
    book().foreground();
    at(12.0);
    // The splash's six seconds resume where they stopped: three seconds away, menu three later.
    EXPECT_NEAR(timeOf("replace", Json::object().set("scene", "SceneMenu")), 9.0, 2 * kSlack);
}

TEST_F(Lifecycle, ReCreatedContextReloadsEveryTextureAndPostsOnce) {
    start();
    at(2.5);
    auto* splash = book().layer<SceneSplash>();
    book().background();
    host().clearEvents();
    book().contextLost();
    book().foreground();
    size_t cached = eng::director().textureCache().size();
    ASSERT_GT(cached, 0u);
    EXPECT_EQ(events("texture", Json::object().set("op", "reload")).size(), cached);
    EXPECT_EQ(events("notify", Json::object().set("name", "event_come_to_foreground")).size(), 1u);
    // The same scene goes on from where it was; nothing was rebuilt.
    EXPECT_EQ(book().layer<SceneSplash>(), splash);
    EXPECT_TRUE(events("scene").empty());
    at(7.0);
    EXPECT_NEAR(timeOf("replace", Json::object().set("scene", "SceneMenu")), 6.0, 2 * kSlack);
}

TEST_F(Lifecycle, CloseEndsTheAudioThenTheDirector) {
    start(&SceneMenu::scene);
    at(3.0);
    host().clearEvents();
    book().close();
    auto& ev = host().events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0]["ev"].asString(), "audio");
    EXPECT_EQ(ev[1]["ev"].asString(), "director");
    EXPECT_EQ(ev[1]["op"].asString(), "end");
    EXPECT_EQ(eng::director().runningScene(), nullptr);
    at(10.0);
    EXPECT_EQ(host().events().size(), 2u);  // nothing runs any more
}

// Closing while the fade into the menu runs: the incoming menu leaves through its exit path too,
// so the device's next volume change finds no observer (it used to call into the freed menu).
TEST_F(Lifecycle, CloseDuringTheFadeIntoTheMenuLeavesNoObserverBehind) {
    start();
    at(6.5);
    ASSERT_TRUE(eng::director().isTransitionRunning());
    ASSERT_EQ(eng::director().notificationCenter().observerCount(app::kVolumeChanged), 1u);
    book().close();
    EXPECT_EQ(eng::director().notificationCenter().observerCount(app::kVolumeChanged), 0u);
    host().clearEvents();
    at(7.0);
    book().volume(0.5f);
    EXPECT_TRUE(host().events().empty()) << host().events().front().dump();
    EXPECT_FLOAT_EQ(GlobalVar::volume, 1.0f);
}

// Whatever arrives after the close is dropped at the entry: the trace shows the end and nothing
// after it, and nothing reaches the Java side. Closed in the menu, during a fade, in the
// background.
TEST_F(Lifecycle, EveryEventAfterTheCloseIsDropped) {
    struct Moment {
        const char* what;
        double at;
        bool background;
    };
    for (Moment m : {Moment{"the menu", 8.0, false}, Moment{"the fade into the menu", 6.4, false},
                     Moment{"the background", 8.0, true}}) {
        SCOPED_TRACE(m.what);
        start();
        at(m.at);
        if (m.background) book().background();
        book().close();
        const int javaBefore = int(book().java().calls().size());
        host().clearEvents();
        const eng::Vec2 settings{960, 64};
        host().down(settings);
        host().move({100, 100});
        host().up(settings);
        host().tap(settings);
        host().back();
        book().volume(0.3f);
        book().background();
        book().foreground();
        book().contextLost();
        book().foreground();
        book().close();
        at(m.at + 5);
        book::mainLoop(100.0);
        EXPECT_TRUE(host().events().empty()) << host().events().front().dump();
        EXPECT_EQ(int(book().java().calls().size()), javaBefore);
        EXPECT_TRUE(book::ended());
    }
}

TEST_F(Lifecycle, WideScreenStretchesTheDesignAreaAndTouchesFollow) {
    auto o = options();
    o.viewSize = {1920, 1080};
    start(o, &SceneMenu::scene);
    auto& d = eng::director();
    EXPECT_FLOAT_EQ(d.convertToDesign({1920, 540}).x, 1024);
    EXPECT_FLOAT_EQ(d.convertToDesign({0, 1080}).y, 0);
    // A tap in view pixels on the settings button opens the settings.
    eng::Vec2 px = d.convertToView(centre(node("btnMenu")));
    EXPECT_NEAR(px.x, 960 * 1920.0 / 1024, 1);
    host().tapPx(px);
    EXPECT_TRUE(book().layer<SceneMenu>()->isSettingsActive());
}

// The activity's volume notification reaches a running menu only, brought into 0.0 … 1.0.
TEST_F(Lifecycle, VolumeNotificationMovesTheMenusSliderOnly) {
    start();
    at(1.0);
    book().volume(0.2f);  // the splash
    EXPECT_FLOAT_EQ(GlobalVar::volume, 1.0f);
    at(6.5);  // the fade into the menu
    ASSERT_TRUE(eng::director().isTransitionRunning());
    book().volume(0.2f);
    EXPECT_FLOAT_EQ(GlobalVar::volume, 1.0f);
    at(7.5);
    auto* menu = book().layer<SceneMenu>();
    ASSERT_NE(menu, nullptr);

    struct Case {
        float reported, kept;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Case c : {Case{0.3f, 0.3f}, Case{1.7f, 1.0f}, Case{-0.4f, 0.0f}, Case{nan, 0.0f},
                   Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        book().volume(c.reported);
        EXPECT_FLOAT_EQ(GlobalVar::volume, c.kept) << c.reported;
        EXPECT_FLOAT_EQ(node("soundCursor")->position().x, 202 + 620 * c.kept) << c.reported;
        EXPECT_FLOAT_EQ(nodeAs<eng::ProgressBar>("barAudioFull")->percentage(), 100 * c.kept) << c.reported;
    }
    // The Java side reported the change itself: nothing goes back.
    EXPECT_EQ(javaCalls("setVolume"), 0);
}

}  // namespace
