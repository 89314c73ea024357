#include "../common/temp_dir.h"
#include "front/SceneMenu.h"
#include "games_fixture.h"

using namespace eng;
using gamestest::kFrame;

namespace {

class MenuToResultsTest : public gamestest::GamesTest {
protected:
    void playFromTheMenuToTheResultsAndBack();
};

// From the menu's game picker through a whole game to the results, and back to the menu.
TEST_F(MenuToResultsTest, TheFirstGamePlaysFromTheMenuToTheResultsAndBack) { playFromTheMenuToTheResultsAndBack(); }

// Without a single picture every button keeps the size the manifest gives it: the same touches
// take the same way.
TEST_F(MenuToResultsTest, TheSameWayWorksWithAnEmptyAssetFolder) {
    const testfiles::TempDir empty;
    assetRoot = empty.path().string();
    playFromTheMenuToTheResultsAndBack();
}

void MenuToResultsTest::playFromTheMenuToTheResultsAndBack() {
    start(&SceneMenu::scene);
    runTo(1.0);
    host().tap({832, 330});  // the games button opens the picker
    runTo(2.5);
    const double chosen = now();
    host().tap({153, 385});  // game 1
    runTo(chosen + 0.5 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneGame01");
    EXPECT_EQ(replaces()[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces()[0]["duration"].asNumber(), 2.0);
    EXPECT_NEAR(replaces()[0]["t"].asNumber(), chosen + 0.5, kFrame + 1e-6);
    EXPECT_EQ(effectCount("sfx/title_mencari_perbedaan.mp3"), 1);

    // The game opens while the fade runs: its first pair can be played 2.5 s after it was built.
    runTo(now() + 2.5 + kFrame);
    for (int n = 0; n < 5; ++n) {
        if (n > 0) waitForNextPair();
        playPair();
    }
    runTo(now() + 2.5 + kFrame);
    ASSERT_EQ(replaces().size(), 2u);
    EXPECT_EQ(replaces()[1]["scene"].asString(), "SceneResult");

    // Five stars: the buttons are full size 4.0 s after the results were built.
    runTo(now() + 4.0 + kFrame);
    EXPECT_EQ(nodeAs<Label>("labelScore")->text(), "250");
    EXPECT_EQ(effectCount("sfx/result5.mp3"), 1);
    host().tap({960, 80});
    runTo(now() + 0.5 + kFrame);
    ASSERT_EQ(replaces().size(), 3u);
    EXPECT_EQ(replaces()[2]["scene"].asString(), "SceneMenu");
    runTo(now() + 1.0 + kFrame);
    EXPECT_EQ(director().runningScene()->name(), "SceneMenu");
}

}  // namespace
