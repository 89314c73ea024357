// The opening: each page's looping track, started only when no music plays and music is on.
#include "app/GlobalVar.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"

namespace storytest {
namespace {

struct Track {
    const char* page;
    story::SceneFactory scene;
    const char* file;
};

const Track kTracks[] = {
    {"SceneRead01", &SceneRead01::scene, "sfx/07Backsound.mp3"},
    {"SceneRead02", &SceneRead02::scene, "sfx/BacksoundRead.mp3"},
    {"SceneRead03", &SceneRead03::scene, "sfx/03Backsound.mp3"},
};

class OpeningTest : public PageTest {
protected:
    std::vector<eng::Json> musicPlays() { return host().find("music", eng::Json::object().set("op", "play")); }
};

TEST_F(OpeningTest, EachPageLoopsItsTrackWhenMusicIsOnAndNothingPlays) {
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.page);
        start(t.scene);
        auto played = musicPlays();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0]["file"].asString(), t.file);
        EXPECT_TRUE(played[0]["loop"].asBool());

        start(t.scene, kReadAlone, /*musicOn=*/false);
        EXPECT_TRUE(musicPlays().empty());
    }
}

TEST_F(OpeningTest, MusicAlreadyPlayingIsLeftAlone) {
    start(&SceneRead01::scene);
    host().advanceTo(1.0);
    // Turning the page stops page 1's track first, so page 2 starts its own.
    press(kit().btnNext);
    host().advanceTo(1.5 + kFrame);
    auto played = musicPlays();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]["file"].asString(), "sfx/BacksoundRead.mp3");

    // A track still playing when a page opens carries on.
    eng::audio().playBackgroundMusic("sfx/theme.mp3", true);
    size_t before = musicPlays().size();
    eng::Ref<eng::Scene> again = SceneRead03::scene();
    EXPECT_EQ(musicPlays().size(), before);
}

}  // namespace
}  // namespace storytest
