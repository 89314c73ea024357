// The goodbye: the theme stops, the mascot says goodbye, and the Java side is asked once to end
// the app.
#include "book_fixture.h"
#include "front/SceneBye.h"

using namespace booktest;
using eng::Json;

namespace {

class Bye : public BookTest {
protected:
    // The goodbye as the menu leaves for it: with the theme playing.
    void startBye(book::BookHost::Options o) {
        start(o, [] {
            GlobalVar::playBackgroundMusic("sfx/theme", true);
            return SceneBye::scene();
        });
    }
};

TEST_F(Bye, StopsTheThemeSaysGoodbyeAndHandsOverOnceAtTwoSeconds) {
    startBye(options());
    EXPECT_FALSE(eng::audio().isBackgroundMusicPlaying());
    EXPECT_NEAR(timeOf("music", Json::object().set("op", "stop")), 0.0, kSlack);
    EXPECT_NEAR(timeOf("effect", effect("sfx/tamat_bye.mp3")), 0.0, kSlack);
    EXPECT_FLOAT_EQ(node("byeTiwu")->scale(), 0);
    at(1.0 + kFrame);
    EXPECT_NEAR(node("byeTiwu")->scale(), 1.0, 1e-4);

    at(1.98);
    EXPECT_EQ(javaCalls("showCloseAds"), 0);
    at(6.0);
    auto calls = events("java", Json::object().set("method", "showCloseAds"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0]["t"].asNumber(), 2.0, kSlack);
    // Nothing follows on this side: the goodbye stays until the Java side ends the app.
    EXPECT_TRUE(events("replace").empty());
    EXPECT_NE(book().layer<SceneBye>(), nullptr);
}

TEST_F(Bye, CannotBeInterrupted) {
    startBye(options());
    for (double t : {0.2, 1.0, 1.9}) {
        at(t);
        host().tap({512, 384});
        host().back();
    }
    at(3.0);
    EXPECT_TRUE(events("effect", effect("sfx/touch.mp3")).empty());
    EXPECT_TRUE(events("replace").empty());
    EXPECT_EQ(javaCalls("showCloseAds"), 1);
}

TEST_F(Bye, WithoutTheJavaMethodTheGoodbyeStays) {
    auto o = options();
    o.javaMissing = {"showCloseAds"};
    startBye(o);
    at(5.0);
    EXPECT_EQ(javaCalls("showCloseAds"), 0);
    EXPECT_NE(book().layer<SceneBye>(), nullptr);
    EXPECT_FALSE(eng::director().hasEnded());
}

}  // namespace
