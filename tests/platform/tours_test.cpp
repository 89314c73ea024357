// Recorded tours of the whole book: each script in tours/ replays to exactly the trace recorded
// next to it, line for line. A change of structure must leave every tour as it was; a change of
// behaviour records the tours again (STORYBOOK_RECORD_TOURS=1) and shows up in the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/runner.h"

namespace {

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
        ASSERT_EQ(got[i], want[i]) << name << ".trace, line " << i + 1;
    EXPECT_EQ(got.size(), want.size()) << name << ": the replay ends at a different line";
}

INSTANTIATE_TEST_SUITE_P(Recorded, Tour, ::testing::ValuesIn(kTours),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
