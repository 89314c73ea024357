// A page whose next scene cannot be built stays the page it was: no switch and the depth test as
// it stood, one warning, its music back and its buttons leading on again. The same when the
// scene's files had to be waited for first.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scene_files.h"
#include "book/book.h"
#include "page_fixture.h"
#include "story/SceneRead01.h"

namespace storytest {
namespace {

eng::Ref<eng::Scene> notBuilt() { return nullptr; }

// The platform of a web page whose files for page 2 come when it says so.
struct LateFiles {
    static inline bool page2In = true;
    static bool ready(const std::string& scene) { return page2In || scene != "SceneRead02"; }
};

class FailedLeaveTest : public PageTest {
protected:
    void TearDown() override {
        app::useSceneFiles({});
        app::useDestinations(book::destinations());
    }
    // The book as it is, but page 2 cannot be built.
    void breakPage2() {
        const auto& book = book::destinations();
        pages_.assign(book.storyPages.begin(), book.storyPages.end());
        pages_[1] = &notBuilt;
        app::Destinations broken = book;
        broken.storyPages = pages_;
        app::useDestinations(broken);
    }
    static size_t count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    std::vector<app::SceneFactory> pages_;
};

TEST_F(FailedLeaveTest, ThePageStaysUsableWithItsMusicBack) {
    for (const bool waitsForFiles : {false, true}) {
        SCOPED_TRACE(waitsForFiles ? "after waiting for its files" : "at once");
        start(&SceneRead01::scene);
        breakPage2();
        LateFiles::page2In = !waitsForFiles;
        app::useSceneFiles({&LateFiles::ready, nullptr, nullptr});
        host().advanceTo(1.0);
        const std::vector<eng::Json> music = host().find("music");
        ASSERT_FALSE(music.empty());
        const std::string track = music.front()["file"].asString();
        ASSERT_FALSE(track.empty());

        ::testing::internal::CaptureStderr();
        press(kit().btnNext);
        host().advanceTo(2.0);
        if (waitsForFiles) {
            EXPECT_EQ(host().find("music", eng::Json::object().set("op", "play")).size(), 1u)
                << "silent while it waits";
            EXPECT_TRUE(replaces().empty());
            LateFiles::page2In = true;
            app::filesArrived();
        }
        host().advanceTo(2.5);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(count(warnings, "warning: "), 1u) << warnings;
        EXPECT_EQ(count(warnings, "SceneRead02 could not be built; SceneRead01 stays"), 1u) << warnings;

        EXPECT_TRUE(replaces().empty());
        EXPECT_TRUE(host().find("depth-test").empty()) << "the depth test is as it was";
        const eng::Json last = host().find("music").back();
        EXPECT_EQ(last["op"].asString(), "play");
        EXPECT_EQ(last["file"].asString(), track);
        EXPECT_EQ(kit().btnVoice->selectedIndex(), 1) << "the voice button offers to read again";
        // The narration the leave cut short is over: a tapped word is spoken, as after its end.
        const eng::Label* line1 = kit().text.textLine[0];
        host().tap(line1->convertToWorldSpace({line1->contentSize().width / 2, line1->contentSize().height / 2}));
        host().advance(0.1);
        EXPECT_EQ(host().find("word", eng::Json::object().set("op", "tapped")).size(), 1u) << "a tapped word";

        // Its buttons lead on again: next fails once more the same way, home goes home.
        ::testing::internal::CaptureStderr();
        press(kit().btnNext);
        host().advanceTo(3.5);
        EXPECT_EQ(count(::testing::internal::GetCapturedStderr(), "could not be built"), 1u);
        press(kit().btnHome);
        host().advanceTo(4.0 + kFrame);
        const auto left = replaces();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]["scene"].asString(), "SceneMenu");
        const auto depth = host().find("depth-test");
        ASSERT_EQ(depth.size(), 1u);
        EXPECT_FALSE(depth[0]["on"].asBool());
    }
}

// In auto mode the narration's end turns the page; when the next one cannot be built the page
// is finished with all the same (its last line black, the voice button offering to read again)
// and stays with its music, its buttons leading on.
TEST_F(FailedLeaveTest, AnAutoTurnThatFailsLeavesTheFinishedPageShowing) {
    start(&SceneRead01::scene, kAuto);
    breakPage2();
    ::testing::internal::CaptureStderr();
    host().advanceTo(21.5 + 2 * kFrame);
    EXPECT_EQ(count(::testing::internal::GetCapturedStderr(), "could not be built"), 1u);
    EXPECT_TRUE(replaces().empty());
    EXPECT_TRUE(host().find("depth-test").empty());
    EXPECT_EQ(lineColour(kit(), kit().text.lineCount()), "black");
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1);
    const eng::Json last = host().find("music").back();
    EXPECT_EQ(last["op"].asString(), "play");
    EXPECT_EQ(eng::audio().musicGain(), 1.0f) << "the track comes back at full";

    press(kit().btnHome);
    host().advanceTo(22.5 + kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
}

// A page whose turn does not happen goes on where it stood: the auto chain's pictures show at
// time t plus the time the leave took what they would have shown at t, within a frame; the
// narration, whose voice the leave cut, stays stopped; and the page still leaves.
TEST_F(FailedLeaveTest, ThePicturesGoOnWhereTheyStoodLateByTheTimeTheLeaveTook) {
    constexpr double kPress = 1.0, kWaited = 3.0, kWatch = 3.0;
    // The pictures the auto chain moves first, read as one number.
    auto pictures = [this] {
        double sum = 0;
        std::function<void(const eng::Node*)> add = [&](const eng::Node* n) {
            static const std::set<std::string> moved = {"garudaKecilBurung",  "garudaKecilSayap",  "rambutanBuah",
                                                        "penjualJerukTangan", "penjualJerukBadan", "penjualJerukJeruk"};
            if (moved.count(n->name()))
                sum += n->position().x + n->position().y + n->rotation() + n->scaleX() + n->scaleY();
            for (const auto& c : n->children()) add(c.get());
        };
        add(page<SceneRead01>());
        return sum;
    };
    start(&SceneRead01::scene, kAuto);
    std::map<long, double> undisturbed;
    while (host().now() < kPress + 0.5 + kWaited + kWatch) {
        host().advanceTo(host().now() + kFrame);
        undisturbed[std::lround(host().now() / kFrame)] = pictures();
    }

    start(&SceneRead01::scene, kAuto);
    breakPage2();
    LateFiles::page2In = false;
    app::useSceneFiles({&LateFiles::ready, nullptr, nullptr});
    host().advanceTo(kPress);
    press(kit().btnNext);
    host().advanceTo(kPress + 0.5 + kFrame + kWaited);
    ::testing::internal::CaptureStderr();
    app::filesUnavailable("SceneRead02");
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(replaces().empty());
    const auto stops = host().find("music", eng::Json::object().set("op", "stop"));
    ASSERT_EQ(stops.size(), 1u);
    const double resumed = host().now(), took = resumed - at(stops[0]);
    const size_t voices = playsUnder("voice_id/").size();

    const double atResume = pictures();
    int differing = 0;
    while (host().now() < resumed + kWatch) {
        host().advanceTo(host().now() + kFrame);
        const long then = std::lround((host().now() - took) / kFrame);
        const auto [lo, hi] = std::minmax({undisturbed[then - 1], undisturbed[then], undisturbed[then + 1]});
        const double shown = pictures();
        if (shown < lo - 1e-3 || shown > hi + 1e-3) ++differing;
    }
    EXPECT_EQ(differing, 0) << "frames that show what the undisturbed page did not show " << took << " s earlier";
    EXPECT_NE(pictures(), atResume) << "the pictures moved on";
    EXPECT_EQ(playsUnder("voice_id/").size(), voices) << "the narration stays stopped";
    EXPECT_EQ(kit().btnVoice->selectedIndex(), 1);

    app::useSceneFiles({});
    press(kit().btnHome);
    host().advanceTo(host().now() + 0.5 + 2 * kFrame);
    ASSERT_EQ(replaces().size(), 1u);
    EXPECT_EQ(replaces()[0]["scene"].asString(), "SceneMenu");
}

}  // namespace
}  // namespace storytest
