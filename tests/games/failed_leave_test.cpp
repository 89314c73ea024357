// A game whose way home does not happen (the menu cannot be built, or its files cannot be had)
// stays the game it was: no switch, its theme playing again, and home leading on once more.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/scene_files.h"
#include "book/book.h"
#include "games/SceneGame01.h"
#include "games/SceneGame02.h"
#include "games/SceneGame03.h"
#include "games/SceneGame04.h"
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

// The clock's reading in seconds ("01:05" is 65).
double clockSeconds(eng::Node* label) {
    const std::string text = dynamic_cast<eng::Label*>(label)->text();
    const size_t colon = text.find(':');
    return std::stod(text.substr(0, colon)) * 60 + std::stod(text.substr(colon + 1));
}

struct GameInPlay {
    const char* name;
    StoryApp::SceneFactory scene;
    eng::Vec2 home;
    double tapAt;
    // What is watched going on: the game's clock, or an animation where the game has none.
    const char* watched;
    double (*reading)(eng::Node*);
};

const GameInPlay kGamesInPlay[] = {
    {"game 1's clock", &SceneGame01::scene, {50, 718}, 4.3, "labelTimer", &clockSeconds},
    {"game 2's bobbing hand",
     &SceneGame02::scene,
     {70, 708},
     1.3,
     "helpSprite",
     [](eng::Node* n) { return double(n->position().y); }},
    {"game 3's clock", &SceneGame03::scene, {70, 708}, 3.3, "labelTimer", &clockSeconds},
    {"game 4's clock", &SceneGame04::scene, {50, 718}, 3.3, "labelTimer", &clockSeconds},
};

// A game whose leave does not happen goes on exactly where it stood: what it would have shown at
// time t it shows at t plus the time the leave took, within a frame; and it can still leave.
TEST_F(GameFailedLeaveTest, TheGameGoesOnWhereItStoodLateByTheTimeTheLeaveTook) {
    constexpr double kWatch = 3.0;
    for (const GameInPlay& game : kGamesInPlay) {
        for (const double waited : {0.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << game.name << (waited > 0 ? ", after a wait for files" : ", at once"));
            // The game played on undisturbed: its reading frame by frame.
            start(game.scene);
            std::map<long, double> undisturbed;
            const double leaveAt = game.tapAt + 0.5 + kFrame;
            while (now() < leaveAt + kWatch + 1) {
                runTo(now() + kFrame);
                undisturbed[std::lround(now() / kFrame)] = game.reading(node(game.watched));
            }

            start(game.scene);
            app::Destinations broken = book::destinations();
            if (waited > 0)
                app::useSceneFiles({&menuNotReady, nullptr, nullptr});
            else
                broken.menu = &notBuilt;
            app::useDestinations(broken);
            runTo(game.tapAt);
            ::testing::internal::CaptureStderr();
            host().tap(game.home);
            runTo(leaveAt + waited);
            if (waited > 0) app::filesUnavailable("SceneMenu");
            ::testing::internal::GetCapturedStderr();
            ASSERT_TRUE(replaces().empty());

            const double resumed = now();
            // The leave began when the theme stopped for it.
            const auto stops = host().find("music", eng::Json::object().set("op", "stop"));
            ASSERT_EQ(stops.size(), 1u);
            const double took = resumed - stops[0]["t"].asNumber();
            EXPECT_NEAR(took, waited, 2 * kFrame);
            const double atResume = game.reading(node(game.watched));
            int differing = 0;
            while (now() < resumed + kWatch) {
                runTo(now() + kFrame);
                const long then = std::lround((now() - took) / kFrame);
                const double shown = game.reading(node(game.watched));
                const auto [lo, hi] = std::minmax({undisturbed[then - 1], undisturbed[then], undisturbed[then + 1]});
                if (shown < lo - 1e-3 || shown > hi + 1e-3) ++differing;
            }
            EXPECT_EQ(differing, 0) << "frames that show what the undisturbed game did not show " << took
                                    << " s earlier";
            EXPECT_NE(game.reading(node(game.watched)), atResume) << "it moved on";

            // Its way home leads on once the menu can be had.
            app::useSceneFiles({});
            app::useDestinations(book::destinations());
            host().tap(game.home);
            runTo(now() + 0.5 + 2 * kFrame);
            ASSERT_EQ(replaces().size(), 1u);
            EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
        }
    }
}

}  // namespace
}  // namespace failed_leave_test
