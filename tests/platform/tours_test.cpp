// Recorded tours of the whole book: each script in tours/ replays to exactly the trace recorded
// next to it, line for line. A change of structure must leave every tour as it was; a change of
// behaviour records the tours again (STORYBOOK_RECORD_TOURS=1) and shows up in the diff. Together
// the tours take every way out of the table of ways, each as its row says, and every sound they
// play is one the manifest lists for the scene that plays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ways.h"
#include "headless/runner.h"
#include "manifest.h"

namespace {

constexpr const char* kRecordAgain =
    "\n(a change of behaviour records the tours again: STORYBOOK_RECORD_TOURS=1 platform_tests "
    "--gtest_filter='Recorded/*', then read the diff of tests/platform/tours)";

const char* const kTours[] = {"auto", "read_alone", "game1", "game2", "game3", "game4", "settings", "exit"};

std::string tourPath(const std::string& name, const char* extension) {
    return std::string(STORYBOOK_TOURS_DIR) + "/" + name + extension;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string replay(const std::string& name) {
    std::ostringstream out, err;
    const int status = headless::runMain({"--assets", STORYBOOK_DEFAULT_ASSETS, tourPath(name, ".txt")}, out, err);
    EXPECT_EQ(status, 0) << err.str();
    return out.str();
}

class Tour : public ::testing::TestWithParam<const char*> {};

TEST_P(Tour, ReplaysLineForLine) {
    const std::string name = GetParam();
    const std::string trace = replay(name);
    if (std::getenv("STORYBOOK_RECORD_TOURS")) {
        std::ofstream(tourPath(name, ".trace")) << trace;
        GTEST_SKIP() << "recorded " << tourPath(name, ".trace");
    }
    std::ifstream recordedFile(tourPath(name, ".trace"));
    ASSERT_TRUE(recordedFile) << "no recorded trace for " << name;
    std::stringstream recorded;
    recorded << recordedFile.rdbuf();

    const auto want = linesOf(recorded.str());
    const auto got = linesOf(trace);
    for (size_t i = 0; i < want.size() && i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << name << ".trace, line " << i + 1 << kRecordAgain;
    EXPECT_EQ(got.size(), want.size()) << name << ": the replay ends at a different line" << kRecordAgain;
}

INSTANTIATE_TEST_SUITE_P(Recorded, Tour, ::testing::ValuesIn(kTours),
                         [](const auto& info) { return std::string(info.param); });

// The scene a trace names, as the table of ways names it.
std::optional<app::Stop> stopNamed(const std::string& scene) {
    static const std::pair<const char*, app::Stop> kSingles[] = {
        {"SceneSplash", app::kSplash}, {"SceneMenu", app::kMenu}, {"SceneResult", app::kResults},
        {"SceneTamat", app::kEnding},  {"SceneBye", app::kBye},
    };
    for (const auto& [name, stop] : kSingles)
        if (scene == name) return stop;
    const auto numbered = [&](const std::string& prefix) {
        return scene.rfind(prefix, 0) == 0 && scene.size() == prefix.size() + 2 ? std::stoi(scene.substr(prefix.size()))
                                                                                : 0;
    };
    if (int n = numbered("SceneRead")) return app::page(n);
    if (int n = numbered("SceneGame")) return app::game(n);
    return std::nullopt;
}

TEST(TableOfWays, EveryWayOutOfTheToursFollowsItsRowAndTheToursTakeEveryRow) {
    const auto table = app::ways();
    std::vector<int> taken(table.size(), 0);
    for (const char* name : kTours) {
        SCOPED_TRACE(name);
        std::string shown;
        // The depth test as the last change before a replace set it, Unchanged when none did.
        app::DepthTest depthTest = app::DepthTest::Unchanged;
        for (const std::string& line : linesOf(replay(name))) {
            bool ok = false;
            const eng::Json e = eng::Json::parse(line, &ok);
            ASSERT_TRUE(ok) << line;
            const std::string ev = e["ev"].asString();
            if (ev == "scene") shown = e["scene"].asString();
            if (ev == "depth-test") depthTest = e["on"].asBool() ? app::DepthTest::On : app::DepthTest::Off;
            if (ev != "replace") continue;
            SCOPED_TRACE(line);
            const auto from = stopNamed(shown);
            const auto to = stopNamed(e["scene"].asString());
            ASSERT_TRUE(from && to) << shown << " to " << e["scene"].asString();
            const app::Way* way = app::wayBetween(*from, *to);
            ASSERT_NE(way, nullptr) << "no row from " << shown;
            taken[size_t(way - table.data())] += 1;
            EXPECT_EQ(e["transition"].asString(), eng::transitionName(way->transition));
            EXPECT_DOUBLE_EQ(e["duration"].asNumber(), way->seconds);
            EXPECT_EQ(depthTest, way->depthTest);
            depthTest = app::DepthTest::Unchanged;
        }
    }
    for (size_t i = 0; i < table.size(); ++i) EXPECT_GT(taken[i], 0) << "no tour takes row " << i + 1;
}

TEST(TourSounds, EverySoundATourPlaysIsListedForTheSceneThatPlaysIt) {
    // The web page fetches a scene's files by the manifest's scenes: a sound listed for another
    // scene only would be missing there. A scene is built (and plays its first sounds) in the
    // instant before its replace (the first scene: before its scene event); until its own scene
    // event the scene it replaces still runs too.
    for (const char* name : kTours) {
        SCOPED_TRACE(name);
        std::ifstream in(tourPath(name, ".trace"));
        ASSERT_TRUE(in) << tourPath(name, ".trace");
        std::vector<eng::Json> events;
        for (std::string line; std::getline(in, line);) {
            bool ok = false;
            events.push_back(eng::Json::parse(line, &ok));
            ASSERT_TRUE(ok) << line;
        }
        std::string shown, coming;
        int checked = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            const eng::Json& e = events[i];
            const std::string ev = e["ev"].asString();
            if (ev == "scene") shown = e["scene"].asString(), coming.clear();
            if (ev == "replace") coming = e["scene"].asString();
            if ((ev != "effect" && ev != "music") || e["op"].asString() != "play") continue;
            std::vector<std::string> playing{shown, coming};
            for (size_t j = i + 1; j < events.size() && events[j]["t"].asNumber() == e["t"].asNumber(); ++j)
                if (events[j]["ev"].asString() == "replace" || events[j]["ev"].asString() == "scene")
                    playing.push_back(events[j]["scene"].asString());
            const std::string file = e["file"].asString();
            const manifest::Asset* asset = manifest::findAsset(file);
            ASSERT_NE(asset, nullptr) << file;
            bool listed = false;
            for (std::string_view s : asset->scenes)
                for (const std::string& p : playing) listed = listed || (!p.empty() && s == p);
            EXPECT_TRUE(listed) << file << " at " << e["t"].asNumber() << " s in " << shown
                                << (coming.empty() ? "" : " (going to " + coming + ")");
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
