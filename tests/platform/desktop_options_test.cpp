// The desktop program's command line, read without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../common/temp_dir.h"
#include "desktop_options.h"

namespace {

namespace fs = std::filesystem;

// The error text is emptied before each parse, so one string can serve several calls and a message
// left from an earlier failure can't be taken for the result of the next one.
std::optional<desktop::Options> parse(const std::vector<std::string>& args, std::string& error) {
    error.clear();
    return desktop::parseOptions(args, error);
}

TEST(DesktopOptions, EveryValueOptionTakesItsValueEitherWay) {
    const testfiles::TempDir dir;
    // The test only names settings.txt and trace.jsonl inside the temporary folder and never
    // creates them, so the parser has to accept a file that is not there yet as long as its folder
    // is.
    const std::string store = (dir.path() / "settings.txt").string(), assets = dir.path().string();
    const std::string trace = (dir.path() / "trace.jsonl").string();
    const std::vector<std::pair<std::string, std::string>> given = {
        {"--assets", assets},      {"--store", store},      {"--size", "1280x720"}, {"--check-assets", assets},
        {"--parental-gate", "on"}, {"--quit-after", "2.5"}, {"--trace", trace},
    };
    std::vector<std::string> apart, joined;
    for (auto& [option, value] : given) {
        // The size pair adds the two arguments "--size" and "1280x720" to apart, but the single
        // argument "--size=1280x720" to joined. Seven pairs thus become fourteen arguments in one
        // list and seven in the other, with the same expected result.
        apart.insert(apart.end(), {option, value});
        joined.push_back(option + "=" + value);
    }
    for (const auto& args : {apart, joined}) {
        SCOPED_TRACE(args[0]);
        std::string error;
        auto o = parse(args, error);
        // ASSERT rather than EXPECT, because the lines below dereference the optional and must not
        // run when the parse failed.
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->assets, assets);
        EXPECT_EQ(o->store, store);
        EXPECT_EQ(o->width, 1280);
        EXPECT_EQ(o->height, 720);
        EXPECT_EQ(o->checkAssets, assets);
        EXPECT_TRUE(o->parentalGate);
        EXPECT_EQ(o->quitAfter, 2.5);
        EXPECT_EQ(o->trace, trace);
        EXPECT_FALSE(o->help);
    }
    std::string error;
    // Both ends of the size range belong to it: 64x48 and 16384x16384 pass, while the next test
    // has 10x10 and 16385x100 refused. A lone --size also shows that no other option is required.
    EXPECT_TRUE(parse({"--size=64x48"}, error)) << error;
    EXPECT_TRUE(parse({"--size", "16384x16384"}, error)) << error;
    // Asking for help counts as a successful parse with the help flag set, not as an error.
    auto help = parse({"-h"}, error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
}

TEST(DesktopOptions, BadInputGetsOneLineThatSaysWhatIsWrong) {
    const testfiles::TempDir dir;
    // Nothing creates the folder "no", so the check at the end of the test can tell whether
    // parsing made one.
    const fs::path missing = dir.path() / "no" / "such" / "folder";
    const std::string file = (dir.path() / "a-file").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // cases run. Its path then stands where a folder is needed, as in a-file/settings.txt.
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A message is searched for inside the error, so a case may give the whole line or just the
    // part that matters.
    const Case cases[] = {
        {{"--size", "10x10"},
         "--size wants WIDTHxHEIGHT in pixels, from 64x48 to 16384x16384, e.g. 1280x720 (got \"10x10\")"},
        {{"--size=16385x100"}, "from 64x48 to 16384x16384"},
        {{"--size", "big"}, "from 64x48 to 16384x16384"},
        {{"--store", (missing / "settings.txt").string()}, "its folder does not exist"},
        {{"--store=" + (missing / "settings.txt").string()}, "its folder does not exist"},
        {{"--store", file + "/settings.txt"}, "is not a folder"},
        {{"--store", dir.path().string()}, "it is a folder, not a file"},
        {{"--trace", (missing / "trace.jsonl").string()},
         "--trace \"" + (missing / "trace.jsonl").string() + "\": its folder does not exist"},
        {{"--assets="}, "--assets needs a value"},
        {{"--assets"}, "--assets needs a value"},
        {{"--help=please"}, "--help takes no value"},
        {{"--parental-gate=yes"}, "--parental-gate wants on or off (got \"yes\")"},
        {{"--frobnicate=1"}, "unknown option \"--frobnicate\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The error string carries no line break at all, not even a closing one.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // Refusing a path must leave the disk as it was: the missing parent folders are not made on
    // the way.
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

}  // namespace
