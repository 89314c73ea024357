// A game whose way home does not happen (the menu cannot be built, or its files cannot be had)
// stays the game it was: no switch, its theme playing again, and home leading on once more.
#include <string>

#include "app/scene_files.h"
#include "book/book.h"
#include "games/SceneGame01.h"
#include "games_fixture.h"

// Named, so that its helpers do not meet another game's when test files are compiled together.
namespace failed_leave_test {
namespace {

using gamestest::kFrame;

constexpr eng::Vec2 kHome{50, 718};
// The first pair can be played from here on.
constexpr double kPlaying = 4.0;

eng::Ref<eng::Scene> notBuilt() { return nullptr; }

// A web page that cannot have the menu's files.
bool menuNotReady(const std::string& scene) { return scene != "SceneMenu"; }

class GameFailedLeaveTest : public gamestest::GamesTest {
protected:
    void TearDown() override {
        app::useSceneFiles({});
        app::useDestinations(book::destinations());
    }
    std::vector<eng::Json> themePlays() {
        return host().find("music", eng::Json::object().set("op", "play").set("file", "sfx/theme_play.mp3"));
    }
};

TEST_F(GameFailedLeaveTest, TheGameGetsItsThemeBackAndMayLeaveAgain) {
    for (const bool filesUnavailable : {false, true}) {
        SCOPED_TRACE(filesUnavailable ? "the menu's files cannot be had" : "the menu cannot be built");
        start(&SceneGame01::scene);
        app::Destinations broken = book::destinations();
        if (filesUnavailable)
            app::useSceneFiles({&menuNotReady, nullptr, nullptr});
        else
            broken.menu = &notBuilt;
        app::useDestinations(broken);
        runTo(kPlaying);
        ASSERT_EQ(themePlays().size(), 1u);

        ::testing::internal::CaptureStderr();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(testing::Message() << "leave " << attempt);
            host().tap(kHome);
            runTo(now() + 0.5 + kFrame);
            EXPECT_EQ(host().find("music", eng::Json::object().set("op", "stop")).size(), size_t(attempt))
                << "the theme stops for the leave";
            if (filesUnavailable) app::filesUnavailable("SceneMenu");
            runTo(now() + 0.5);
            EXPECT_TRUE(replaces().empty());
            const eng::Json last = host().find("music").back();
            EXPECT_EQ(last["op"].asString(), "play");
            EXPECT_EQ(last["file"].asString(), "sfx/theme_play.mp3");
            EXPECT_EQ(themePlays().size(), size_t(attempt + 1));
        }
        ::testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace failed_leave_test
