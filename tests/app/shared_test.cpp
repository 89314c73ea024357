// The pieces every scene shares: the sound helpers' file names, the random numbers, the music
// switch on a fresh install, the hit tests at the edges of a picture, and the in-process Java
// side's memory of calls.
#include <climits>
#include <set>
#include <string>

#include "app/GlobalVar.h"
#include "app/bridge.h"
#include "app/choices.h"
#include "app/java_table.h"
#include "app/scene_kit.h"
#include "book_fixture.h"

using namespace booktest;
using eng::Json;

namespace {

class Shared : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        make(options());
        book().startAt(eng::Scene::create());
        host().clearEvents();
    }
};

TEST_F(Shared, SoundHelpersAppendTheExtensionAndRefuseANameThatWouldNotFit) {
    GlobalVar::playEffect("sfx/touch");
    GlobalVar::preloadEffect("sfx/title");
    GlobalVar::unloadEffect("sfx/title");
    GlobalVar::playBackgroundMusic("sfx/theme", true);
    GlobalVar::playBackgroundMusic("sfx/theme_play", false);
    EXPECT_EQ(events("effect", effect("sfx/touch.mp3")).size(), 1u);
    EXPECT_EQ(events("effect", Json::object().set("op", "preload").set("file", "sfx/title.mp3")).size(), 1u);
    EXPECT_EQ(events("effect", Json::object().set("op", "unload").set("file", "sfx/title.mp3")).size(), 1u);
    auto music = events("music", Json::object().set("op", "play"));
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]["file"].asString(), "sfx/theme.mp3");
    EXPECT_TRUE(music[0]["loop"].asBool());
    EXPECT_EQ(music[1]["file"].asString(), "sfx/theme_play.mp3");
    EXPECT_FALSE(music[1]["loop"].asBool());

    // The 1024-byte buffer holds the name, ".mp3" and the terminating zero: 1019 characters of
    // name fit exactly, one more is refused by every helper and nothing reaches the player.
    const std::string fits(1019, 'a'), tooLong(1020, 'a');
    host().clearEvents();
    GlobalVar::playEffect(fits);
    auto played = events("effect", Json::object().set("op", "play"));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["file"].asString(), fits + ".mp3");
    host().clearEvents();
    GlobalVar::playEffect(tooLong);
    GlobalVar::preloadEffect(tooLong);
    GlobalVar::unloadEffect(tooLong);
    GlobalVar::playBackgroundMusic(tooLong, true);
    EXPECT_TRUE(host().events().empty());
}

TEST_F(Shared, GetRandomStaysWithinItsBounds) {
    struct Case {
        int32_t a, b;
    };
    for (Case c : {Case{3, 3}, Case{1, 6}, Case{-5, 5}, Case{INT32_MIN, INT32_MAX}}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 600; ++i) {
            int32_t r = GlobalVar::getRandom(c.a, c.b);
            ASSERT_TRUE(r >= c.a && r <= c.b) << r << " outside [" << c.a << ", " << c.b << "]";
            seen.insert(r);
        }
        // A small range shows every value in it.
        if (int64_t(c.b) - c.a < 20) {
            EXPECT_EQ(seen.size(), size_t(c.b - c.a + 1)) << c.a << ".." << c.b;
        }
    }
}

TEST_F(Shared, MusicIsOnOnAFreshInstallUntilSwitchedOff) {
    EXPECT_TRUE(GlobalVar::isMusicEnable());
    GlobalVar::setMusicEnable(false);
    EXPECT_FALSE(GlobalVar::isMusicEnable());
    EXPECT_EQ(events("store", Json::object().set("key", "MUSIC").set("value", false)).size(), 1u);
}

// The grown-ups' choices keep their defaults until set, and are stored like the music switch.
TEST_F(Shared, GrownUpsChoicesHaveTheirDefaultsUntilSetAndAreStored) {
    for (const app::Choice* c : {&app::kWordsLit, &app::kReducedMotion, &app::kOwnVoice}) {
        SCOPED_TRACE(c->key);
        EXPECT_EQ(app::isOn(*c), c->defaultValue);
        app::set(*c, !c->defaultValue);
        EXPECT_EQ(app::isOn(*c), !c->defaultValue);
        EXPECT_EQ(events("store", Json::object().set("key", c->key).set("value", !c->defaultValue)).size(), 1u);
    }
}

// A picture 100 x 60 centred at (200, 300): isTouches is strict and unscaled, the scaled form
// follows the scale, bounding boxes and fixed rectangles include their edges.
TEST_F(Shared, HitTestsAtThePicturesEdges) {
    auto picture = eng::Node::create();
    picture->setContentSize({100, 60});
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(200, 300);
    const eng::Rect rect{150, 270, 100, 60};

    struct Case {
        float scale;
        eng::Vec2 p;
        bool plain, scaled, box, fixed;
    };
    const Case cases[] = {
        {1.0f, {200, 300}, true, true, true, true},    // the centre
        {1.0f, {250, 300}, false, false, true, true},  // the right edge
        {1.0f, {200, 270}, false, false, true, true},  // the bottom edge
        {1.0f, {150, 330}, false, false, true, true},  // the top left corner
        {1.0f, {249.9f, 329.9f}, true, true, true, true},
        {1.0f, {250.1f, 300}, false, false, false, false},
        // Half size: the menu's test still sees the whole picture, the others half of it.
        {0.5f, {240, 300}, true, false, false, true},
        {0.5f, {225, 300}, true, false, true, true},
        {0.5f, {220, 310}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at (" << c.p.x << ", " << c.p.y << ")");
        picture->setScale(c.scale);
        EXPECT_EQ(app::isTouches(picture.get(), c.p), c.plain);
        EXPECT_EQ(app::isTouchesScaled(picture.get(), c.p), c.scaled);
        EXPECT_EQ(app::hitsBoundingBox(picture.get(), c.p), c.box);
        EXPECT_EQ(app::hitsRect(rect, c.p), c.fixed);
    }
}

// A long session of knob moves: every call is counted, only the newest are kept.
TEST_F(Shared, TheInProcessJavaSideKeepsTheNewestCallsAndCountsThemAll) {
    host().setEcho({});
    const int moves = 3 * int(app::JavaTable::kKeptCalls) + 7;
    for (int i = 0; i < moves; ++i) setVolume(float(i % 101) / 100);
    logEvent("SceneMenu");
    auto& java = book().java();
    EXPECT_EQ(java.count("setVolume"), moves);
    EXPECT_EQ(java.count("logEvent"), 1);
    ASSERT_EQ(java.calls().size(), app::JavaTable::kKeptCalls);
    EXPECT_EQ(java.calls().back().method, "logEvent");
    EXPECT_EQ(std::get<float>(java.calls()[java.calls().size() - 2].args.at(0)), float((moves - 1) % 101) / 100);
    java.clearCalls();
    EXPECT_EQ(java.count("setVolume"), 0);
    EXPECT_TRUE(java.calls().empty());
}

}  // namespace
