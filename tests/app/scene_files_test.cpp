// A scene whose files are not there yet when it is asked for: the book waits with the platform's
// sign shown, builds it once they are in, and the trace is the one with every file there from
// the start, later by the wait.
#include "app/scene_files.h"

#include <algorithm>
#include <cmath>

#include "book_fixture.h"

using namespace booktest;
using eng::Json;

namespace {

struct Platform {
    static inline bool menuHeld = false;
    static inline std::string held;  // another scene whose files are not there
    static inline int signs = 0;     // the sign shown minus the times it was taken away
    static inline std::vector<std::string> wanted;
    static bool ready(const std::string& scene) { return !(menuHeld && scene == "SceneMenu") && scene != held; }
    static void want(const std::string& scene) { wanted.push_back(scene); }
    static void waiting(bool on) { signs += on ? 1 : -1; }
};

class SceneFiles : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        Platform::menuHeld = false;
        Platform::held.clear();
        Platform::signs = 0;
        Platform::wanted.clear();
        app::useSceneFiles({&Platform::ready, &Platform::want, &Platform::waiting});
    }
    void TearDown() override {
        app::useSceneFiles({});
        BookTest::TearDown();
    }
    static Json withoutTime(const Json& e) {
        Json out = Json::object();
        for (auto& [k, v] : e.members())
            if (k != "t") out.set(k, v);
        return out;
    }
};

TEST_F(SceneFiles, TheMenuWaitsForItsFilesThenComesAsItWouldHave) {
    start();
    at(14.0);
    const std::vector<Json> whole = host().events();
    const double leftAt = timeOf("replace", Json::object().set("scene", "SceneMenu"));
    ASSERT_GT(leftAt, 5.9);

    Platform::menuHeld = true;
    start();
    at(leftAt + 2.0);
    EXPECT_TRUE(events("replace").empty()) << "the menu was built without its files";
    EXPECT_EQ(Platform::signs, 1);
    EXPECT_EQ(Platform::wanted, std::vector<std::string>{"SceneMenu"});
    app::filesArrived();  // nothing yet for the menu: it waits on
    EXPECT_EQ(Platform::signs, 1);
    Platform::menuHeld = false;
    app::filesArrived();
    EXPECT_EQ(Platform::signs, 0);
    at(18.0);
    const std::vector<Json> waited = host().events();

    const double late = timeOf("replace", Json::object().set("scene", "SceneMenu")) - leftAt;
    EXPECT_NEAR(late, 2.0, kSlack);
    // Event for event the same: up to the leave at the same time, from the menu's build on all
    // later by the wait (within a frame).
    ASSERT_GE(waited.size(), whole.size());
    size_t moved = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(whole[i].dump());
        ASSERT_EQ(withoutTime(waited[i]).dump(), withoutTime(whole[i]).dump());
        const double d = waited[i]["t"].asNumber() - whole[i]["t"].asNumber();
        if (std::abs(d) < 0.002) {
            EXPECT_EQ(moved, 0u) << "an event after the leave came at its old time";
            EXPECT_LE(whole[i]["t"].asNumber(), leftAt);
        } else {
            ++moved;
            EXPECT_GE(d, late - 0.002);
            EXPECT_LE(d, late + kSlack);
        }
    }
    EXPECT_GT(moved, 10u);
    EXPECT_TRUE(events("texture", Json::object().set("op", "missing")).empty());
}

TEST_F(SceneFiles, NothingIsBuiltForABookThatHasEnded) {
    Platform::menuHeld = true;
    start();
    at(7.0);
    book().close();
    Platform::menuHeld = false;
    app::filesArrived();
    at(8.0);
    EXPECT_TRUE(events("replace").empty());
    EXPECT_EQ(Platform::signs, 0);
}

// Files that cannot be had: the wait is given up and the scene that was leaving is usable again,
// its sound back, with one warning; asked for again, the scene waits for its files again.
TEST_F(SceneFiles, ALeaveWhoseFilesCannotBeHadIsGivenUpAndTheSceneReArmed) {
    struct Case {
        const char* scene;
        app::Stop first;
        std::vector<const char*> taps;  // the last one leaves
        const char* music;              // what plays again once the leave is given up
    };
    for (const Case& c : {Case{"SceneRead01", app::kMenu, {"btnCerita", "btnBacaSendiri"}, "sfx/theme.mp3"},
                          Case{"SceneRead03", app::page(2), {"btnNext"}, nullptr}}) {
        SCOPED_TRACE(c.scene);
        Platform::held = c.scene;
        Platform::signs = 0;
        Platform::wanted.clear();
        start([&c] { return app::sceneFor(c.first); });
        at(3.0);
        for (const char* name : c.taps) {
            tap(name);
            at(host().now() + 1.2);
        }
        ASSERT_EQ(Platform::signs, 1);
        ASSERT_EQ(Platform::wanted, std::vector<std::string>{c.scene});
        const size_t musicBefore = events("music", Json::object().set("op", "play")).size();

        ::testing::internal::CaptureStderr();
        app::filesUnavailable("SceneRead09");  // not the scene that waits: nothing changes
        EXPECT_EQ(Platform::signs, 1);
        app::filesUnavailable(c.scene);
        app::filesUnavailable(c.scene);  // once given up, a second word changes nothing
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Platform::signs, 0);
        EXPECT_NE(warnings.find(std::string("the files of ") + c.scene + " cannot be had"), std::string::npos)
            << warnings;
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        at(host().now() + 0.5);
        if (c.music) {
            const auto plays = events("music", Json::object().set("op", "play"));
            EXPECT_GT(plays.size(), musicBefore);
            if (!plays.empty()) {
                EXPECT_EQ(plays.back()["file"].asString(), c.music);
            }
        }

        // Usable: the same way out waits for the files again and is taken once they are in.
        tap(c.taps.back());
        at(host().now() + 1.2);
        EXPECT_EQ(Platform::signs, 1);
        EXPECT_EQ(Platform::wanted.size(), 2u);
        EXPECT_TRUE(events("replace", Json::object().set("scene", c.scene)).empty());
        Platform::held.clear();
        app::filesArrived();
        at(host().now() + 0.5);
        EXPECT_EQ(Platform::signs, 0);
        EXPECT_EQ(events("replace", Json::object().set("scene", c.scene)).size(), 1u);
    }
}

}  // namespace
