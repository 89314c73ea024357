// A scene whose files are not there yet when it is asked for: the book waits with the platform's
// sign shown, builds it once they are in, and the trace is the one with every file there from
// the start, later by the wait.
#include "app/scene_files.h"

#include <cmath>

#include "book_fixture.h"

using namespace booktest;
using eng::Json;

namespace {

struct Platform {
    static inline bool menuHeld = false;
    static inline int signs = 0;  // the sign shown minus the times it was taken away
    static inline std::vector<std::string> wanted;
    static bool ready(const std::string& scene) { return !(menuHeld && scene == "SceneMenu"); }
    static void want(const std::string& scene) { wanted.push_back(scene); }
    static void waiting(bool on) { signs += on ? 1 : -1; }
};

class SceneFiles : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        Platform::menuHeld = false;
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

}  // namespace
