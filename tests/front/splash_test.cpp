// The splash: its timeline, the fade into the menu, and that nothing can skip it.
#include "book_fixture.h"
#include "front/SceneMenu.h"
#include "front/SceneSplash.h"

using namespace booktest;
using eng::Json;

namespace {

class Splash : public BookTest {};

TEST_F(Splash, TimelineFromEntrancesToTheFadeIntoTheMenu) {
    start();
    EXPECT_NEAR(timeOf("effect", effect("sfx/splash_tiwu.mp3")), 0.0, kSlack);

    // The mascot waits above the screen for a second, then drops and rests from 1.75 s.
    at(0.98);
    EXPECT_FLOAT_EQ(node("splashTiwu")->position().y, 477 + 1024);
    at(1.75 + kFrame);
    EXPECT_FLOAT_EQ(node("splashTiwu")->position().y, 477);
    EXPECT_FLOAT_EQ(node("splashTiwu")->position().x, 334);

    // The bar is empty until the star sound at 2 s and full at 3.28 s.
    auto* bar = nodeAs<eng::ProgressBar>("splashBarFull");
    at(1.98);
    EXPECT_FLOAT_EQ(bar->percentage(), 0);
    EXPECT_LT(timeOf("effect", effect("sfx/splash_star.mp3")), 0);
    at(2.0 + kFrame);
    EXPECT_NEAR(timeOf("effect", effect("sfx/splash_star.mp3")), 2.0, kSlack);
    at(3.28 - 2 * kSlack);
    EXPECT_LT(bar->percentage(), 100);
    at(3.28 + kFrame);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);

    // The star grows from 3 s and its flowers burst above every picture.
    EXPECT_GT(node("splashStar")->scale(), 0);
    auto& kids = book().layer<SceneSplash>()->children();
    EXPECT_STREQ(kids.back()->kind(), "Particles");

    at(7.5);
    auto replaces = events("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["scene"].asString(), "SceneMenu");
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 1.0);
    EXPECT_NEAR(replaces[0]["t"].asNumber(), 6.0, kSlack);
    EXPECT_NEAR(timeOf("scene", Json::object().set("scene", "SceneMenu")), 7.0, kSlack);
    EXPECT_EQ(javaCalls("logEvent"), 1);
}

TEST_F(Splash, LeavesTheMenusSoundsLoadedAndTakesItsOwnAway) {
    start();
    at(7.5);
    for (const char* file : {"sfx/touch.mp3", "sfx/title.mp3", "sfx/splash_star.mp3"}) {
        EXPECT_EQ(events("effect", Json::object().set("op", "preload").set("file", file)).size(), 1u) << file;
        EXPECT_TRUE(events("effect", Json::object().set("op", "unload").set("file", file)).empty()) << file;
    }
    EXPECT_NEAR(timeOf("effect", Json::object().set("op", "unload").set("file", "sfx/splash_tiwu.mp3")), 6.0, kSlack);
    EXPECT_NEAR(timeOf("texture", Json::object().set("op", "remove").set("file", "gfx/SplashStar.png")), 6.0, kSlack);
    EXPECT_EQ(eng::director().textureCache().find("gfx/SplashStar.png"), nullptr);
}

TEST_F(Splash, TapsAndTheBackKeyDoNothing) {
    start();
    for (double t : {0.5, 2.5, 4.0, 5.9}) {
        at(t);
        host().tap({512, 384});
        host().tap(centre(node("splashTiwu")));
        host().back();
    }
    at(7.5);
    EXPECT_TRUE(events("effect", effect("sfx/touch.mp3")).empty());
    ASSERT_EQ(events("replace").size(), 1u);
    EXPECT_NEAR(timeOf("replace"), 6.0, kSlack);
}

}  // namespace
