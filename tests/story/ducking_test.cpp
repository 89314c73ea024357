// The page's track under the voice: lowered from the first clip, back to full when the
// narration ends, when the voice goes off and when the page leaves; the ending is not lowered.
#include "app/destinations.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"

namespace storytest {
namespace {

using eng::Json;

class DuckingTest : public PageTest {
protected:
    std::vector<Json> gains() { return book().host().find("music", Json::object().set("op", "gain")); }
    static float trackVolume() {
        return dynamic_cast<eng::RecordingAudioBackend&>(eng::audio().backend()).musicVolume();
    }
    void expectGain(const Json& e, double t, double gain, double seconds) {
        EXPECT_NEAR(at(e), t, kFrame + 1e-3) << e.dump();
        EXPECT_NEAR(e["gain"].asNumber(), gain, 1e-6) << e.dump();
        EXPECT_NEAR(e["seconds"].asNumber(), seconds, 1e-9) << e.dump();
    }
};

TEST_F(DuckingTest, TheTrackIsLoweredFromTheFirstClipToTheNarrationsEnd) {
    start(&SceneRead01::scene);
    host().advanceTo(0.5 + 0.3 + kFrame);
    EXPECT_NEAR(trackVolume(), story::kDuckGain, 1e-6);
    host().advanceTo(21.5 + 0.3 + kFrame);
    auto g = gains();
    ASSERT_EQ(g.size(), 2u);  // one duck for the four clips, one return
    expectGain(g[0], 0.5, story::kDuckGain, 0.3);
    expectGain(g[1], 21.5, 1.0, 0.3);
    EXPECT_FLOAT_EQ(trackVolume(), 1.0f);
}

TEST_F(DuckingTest, TheVoiceSwitchedOffBringsTheTrackBackAndOnAgainLowersItAgain) {
    start(&SceneRead01::scene);
    host().advanceTo(3.0);
    press(kit().btnVoice);  // off
    host().advanceTo(5.0);
    EXPECT_FLOAT_EQ(trackVolume(), 1.0f);
    press(kit().btnVoice);  // on: line 1 again after 0.5 s
    host().advanceTo(6.0);
    auto g = gains();
    ASSERT_EQ(g.size(), 3u);
    expectGain(g[1], 3.0, 1.0, 0.3);
    expectGain(g[2], 5.5, story::kDuckGain, 0.3);
    EXPECT_NEAR(trackVolume(), story::kDuckGain, 1e-6);
}

TEST_F(DuckingTest, ALeavingPageRestoresTheTrackAtOnceAndTheNextPageLowersItAgain) {
    // Home in the middle of the narration.
    start(&SceneRead01::scene);
    host().advanceTo(3.0);
    press(kit().btnHome);
    host().advanceTo(4.0);
    auto g = gains();
    ASSERT_EQ(g.size(), 2u);
    expectGain(g[1], 3.5, 1.0, 0.0);
    EXPECT_FLOAT_EQ(eng::audio().musicGain(), 1.0f);

    // Auto mode: page 1 turns at 21.5 s with the track at full; page 2 lowers its own.
    start(&SceneRead01::scene, kAuto);
    host().advanceTo(21.5 + 0.5 + kFrame);
    g = gains();
    ASSERT_EQ(g.size(), 3u);
    expectGain(g[1], 21.5, 1.0, 0.0);
    expectGain(g[2], 22.0, story::kDuckGain, 0.3);
}

TEST_F(DuckingTest, TheDuckMultipliesTheTracksVolume) {
    start(&SceneRead01::scene);
    eng::audio().setBackgroundMusicVolume(0.5f);
    host().advanceTo(1.0);
    EXPECT_NEAR(trackVolume(), 0.5f * story::kDuckGain, 1e-6);
}

TEST_F(DuckingTest, TheEndingsNarrationIsItsTrackAndIsNotLowered) {
    start(&app::endingScene, kAuto);
    host().advanceTo(12.0);
    EXPECT_TRUE(gains().empty());
}

}  // namespace
}  // namespace storytest
