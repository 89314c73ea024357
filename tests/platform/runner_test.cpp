// The headless runner as a program: its options, its script and its errors, and the trace of a
// plain run from launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless/render_backend.h"
#include "headless/runner.h"

namespace {

// Runs the headless program inside the test process, with string streams in place of its output
// and error. A test writes a script, passes its path to run, and then reads the events with trace,
// which parses whatever the last run left in out_.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("runner-test-" + std::to_string(getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids come round again, so a folder left by a run that broke off could have the
        // same name; it is cleared before use.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Each call overwrites the same script.txt and returns the same path, so a script has to be
    // run before the next one is written.
    std::string script(const std::string& text) {
        auto path = (dir_ / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    int run(std::vector<std::string> args) {
        // Both streams are emptied first, so a test may call run in a loop and see only the latest
        // output and errors.
        out_.str("");
        err_.str("");
        // The default assets go in front of the test's own arguments, so a test can still name
        // another folder later in the list, as the case with "nowhere" does.
        args.insert(args.begin(), {"--assets", STORYBOOK_DEFAULT_ASSETS});
        return headless::runMain(args, out_, err_);
    }
    // A line that is not JSON fails the test but still adds an entry, so the number of events
    // stays equal to the number of lines.
    std::vector<eng::Json> trace() const {
        std::vector<eng::Json> events;
        std::istringstream in(out_.str());
        std::string line;
        while (std::getline(in, line)) {
            bool ok = false;
            events.push_back(eng::Json::parse(line, &ok));
            EXPECT_TRUE(ok) << line;
        }
        return events;
    }
    // Returns the first event, in the order of the trace, that has the given fields; the event may
    // have more, such as its time. The pointer leads into the caller's vector and is good only
    // while that vector lives unchanged. Null means no match.
    static const eng::Json* find(const std::vector<eng::Json>& events, const eng::Json& fields) {
        for (auto& e : events)
            if (eng::jsonMatches(e, fields)) return &e;
        return nullptr;
    }

    std::filesystem::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(Runner, EmptyScriptRunsFromTheSplashIntoTheMenu) {
    ASSERT_EQ(run({"--until", "10", script("")}), 0) << err_.str();
    auto events = trace();
    using eng::Json;
    struct Expect {
        Json fields;
        double t;
    };
    // The order of the rows doesn't matter, since each is looked up from the start of the trace.
    // The times hang together: the fade begins at 6.0 and lasts 1 s, so the menu becomes the scene
    // at 7.0, while its title sound already plays at 6.5 during the fade.
    const Expect expected[] = {
        {Json::object().set("ev", "scene").set("scene", "SceneSplash"), 0.0},
        {Json::object().set("ev", "replace").set("scene", "SceneMenu").set("transition", "fade").set("duration", 1),
         6.0},
        {Json::object().set("ev", "java").set("method", "logEvent").set("args", Json::array({Json("SceneMenu")})), 6.0},
        {Json::object().set("ev", "scene").set("scene", "SceneMenu"), 7.0},
        {Json::object().set("ev", "effect").set("op", "play").set("file", "sfx/title.mp3"), 6.5},
        {Json::object().set("ev", "music").set("op", "play").set("file", "sfx/theme.mp3").set("loop", true), 8.4},
    };
    for (const Expect& e : expected) {
        const Json* got = find(events, e.fields);
        ASSERT_NE(got, nullptr) << e.fields.dump();
        // An event may be off by one frame at 60 frames a second, about 0.017 s.
        EXPECT_NEAR((*got)["t"].asNumber(), e.t, 1.0 / 60) << e.fields.dump();
    }
    // The event was parsed and is printed again by dump, which writes 10 without decimals. The
    // three decimals exist only in the raw output, so the checks below look at that.
    EXPECT_EQ(events.back().dump(), R"({"t":10,"ev":"end"})");
    // Every line starts with its time, three decimals.
    EXPECT_EQ(out_.str().rfind("{\"t\":0.000,", 0), 0u);
    EXPECT_NE(out_.str().find("{\"t\":10.000,\"ev\":\"end\"}"), std::string::npos);
}

TEST_F(Runner, ScriptDrivesTheAppAndDumpsTheTree) {
    auto path = script(
        "# the menu shows from 7 s: open the settings and drag the knob halfway\n"
        "10.0 tap 960 64\n"
        "11.0 down 202 242\n"
        "11.1 move 512 242\n"
        "11.2 up 512 242\n"
        "11.5 dump   # the state now\n"
        "12.0 end\n"
        "13.0 back\n");
    // The volume starts at 0, so the 0.5 expected below can only come from the drag: moving the
    // knob from x 202 to x 512 takes it halfway.
    ASSERT_EQ(run({"--java-volume", "0", path}), 0) << err_.str();
    auto events = trace();
    const eng::Json* set = find(events, eng::Json::object().set("ev", "java").set("method", "setVolume"));
    ASSERT_NE(set, nullptr);
    EXPECT_FLOAT_EQ(float((*set)["args"][0].asNumber()), 0.5f);

    // The dump comes at 11.5, after the knob is let go at 11.2, so it must show the same 0.5 that
    // the setVolume call was given.
    const eng::Json* dump = find(events, eng::Json::object().set("ev", "dump"));
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ((*dump)["scene"].asString(), "SceneMenu");
    EXPECT_FLOAT_EQ(float((*dump)["globals"]["volume"].asNumber()), 0.5f);
    for (const char* field : {"autoPlay", "playVoice", "showNaration", "numScene", "volume", "resultsGame",
                              "resultsScore", "resultsStar", "resultsType"})
        EXPECT_NE((*dump)["globals"].find(field), nullptr) << field;
    const eng::Json& layer = (*dump)["tree"]["children"][0];
    EXPECT_EQ(layer["name"].asString(), "SceneMenu");
    for (const char* key : {"name", "kind", "pos", "anchor", "scale", "rotation", "opacity", "color", "visible", "z",
                            "tag", "size", "children"})
        EXPECT_NE(layer.find(key), nullptr) << key;
    EXPECT_EQ(layer["tag"].asNumber(), 1);

    // The run stops at `end`: the back key after it never comes.
    EXPECT_EQ(events.back()["t"].asNumber(), 12.0);
    // As find gives the first match, this also says that no touch sound plays before the tap at
    // 10.
    EXPECT_EQ(find(events, eng::Json::object().set("ev", "effect").set("op", "play").set("file", "sfx/touch.mp3"))
                  ->find("t")
                  ->asNumber(),
              10.0);
}

TEST_F(Runner, DumpDuringATransitionShowsTheIncomingSceneAndTheKind) {
    // 6.5 lies in the middle of the fade, which runs from 6.0 to 7.0. The dump already names the
    // menu as the scene then, and the transition field tells that the change is still under way.
    ASSERT_EQ(run({script("6.5 dump\n")}), 0) << err_.str();
    auto events = trace();
    const eng::Json* dump = find(events, eng::Json::object().set("ev", "dump"));
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ((*dump)["scene"].asString(), "SceneMenu");
    EXPECT_EQ((*dump)["transition"].asString(), "fade");
}

// Closed while the fade into the menu runs, then the device's volume changes (this used to call
// into the freed menu), then one event of every other kind: after the end the trace holds only
// the run's own last line.
TEST_F(Runner, NothingAfterCloseReachesTheApp) {
    // The close at 6.5 falls inside the fade. The second close at 8.1 is there because closing
    // twice must not add anything to the trace either.
    const std::string replay =
        "6.5 close\n7 volume 0.5\n"
        "7.2 tap 960 64\n7.3 down 500 300\n7.4 move 600 300\n7.5 up 600 300\n7.6 tap-px 10 10\n7.7 back\n"
        "7.8 background\n7.9 context-lost\n8 foreground\n8.1 close\n9 end\n";
    ASSERT_EQ(run({script(replay)}), 0) << err_.str();
    auto events = trace();
    // The size of the list stands for "not found". The loop keeps the last match, so if the second
    // close ended the director again, the time found would be 8.1 and the check for 6.5 would
    // fail.
    size_t end = events.size();
    for (size_t i = 0; i < events.size(); ++i)
        if (eng::jsonMatches(events[i], eng::Json::object().set("ev", "director").set("op", "end"))) end = i;
    ASSERT_LT(end, events.size());
    EXPECT_EQ(events[end]["t"].asNumber(), 6.5);
    // Two lines from that index to the end of the list: the director's end and the run's own last
    // line. One line from any of the events between them would make the count larger.
    ASSERT_EQ(events.size(), end + 2) << events[end + 1].dump();
    EXPECT_EQ(events.back()["ev"].asString(), "end");
}

TEST_F(Runner, BadInputNamesTheLineAndExitsWithTwo) {
    struct Case {
        std::string text, message;
    };
    // Line numbers count blank lines and comments too: in the case with "# fine", the fourth line
    // of the file is at fault although it holds only the second event. Equally, 86400.5 is half a
    // second past the limit.
    const Case cases[] = {
        {"1 tap 1 2\n2 tapp 3 4\n", "script.txt:2: unknown verb 'tapp'"},
        {"1 tap 1 x2\n", "script.txt:1: 'x2' is not a number"},
        {"one back\n", "script.txt:1: 'one' is not a time"},
        {"-1 back\n", "script.txt:1: '-1' is not a time"},
        {"2 back\n\n# fine\n1.5 back\n", "script.txt:4: time '1.5' goes back before the previous event at '2'"},
        {"1 back\n86400.5 back\n", "script.txt:2: time '86400.5' is beyond a day of book time (86400 s)"},
        {"1e20 back\n", "script.txt:1: time '1e20' is beyond a day"},
        {"1 tap 5\n", "script.txt:1: 'tap' takes two numbers X Y, got 1"},
        {"1 back now\n", "script.txt:1: 'back' takes no arguments, got 1"},
        {"1\n", "script.txt:1: a verb must follow the time"},
        {"1 volume loud\n", "script.txt:1: 'loud' is not a number"},
        {"1 screenshot a.png\n", "script.txt:1: screenshot needs --render"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run({script(c.text)}), headless::kExitBadInput) << c.text;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        // No output at all, even where the first line is good and the second bad: the whole script
        // is checked before anything runs, so a typing error late in a script can't leave half a
        // trace.
        EXPECT_TRUE(out_.str().empty()) << c.text;
    }
}

TEST_F(Runner, BadOptionsAndUnreadableScriptsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A good, empty script, so that in the cases that pass it only the option can be the reason
    // for the refusal. With "/settings.txt" added, its path also serves as a folder that is really
    // a file.
    std::string ok = script("");
    // The two large epochs fail for different reasons. 9223372036854775807 is the largest signed
    // 64-bit number, so it can be read but leaves the clock no room; 99999999999999999999 doesn't
    // fit in 64 bits and is not accepted as a number.
    const Case cases[] = {
        {{(dir_ / "missing.txt").string()}, "cannot read the script"},
        {{dir_.string()}, "cannot read the script"},
        {{}, "no script given"},
        {{"--size", "1024", ok}, "--size: '1024' is not a size"},
        {{"--size", "0x768", ok}, "--size: '0x768' is not a size"},
        {{"--until", "soon", ok}, "--until: 'soon' is not a time"},
        {{"--epoch", "1.5", ok}, "--epoch: '1.5' is not a whole number"},
        {{"--java-missing", "getVolumes", ok}, "--java-missing: 'getVolumes' is not a method"},
        {{"--assets", (dir_ / "nowhere").string(), ok}, "--assets: '"},
        {{"--frobnicate", ok}, "unknown option '--frobnicate'"},
        {{"--until", "1e20", ok}, "--until: '1e20' is not within a day of book time (at most 86400 s)"},
        {{"--until", "86401", ok}, "--until: '86401' is not within a day"},
        {{"--epoch", "9223372036854775807", ok}, "--epoch: '9223372036854775807' is not an epoch the clock can hold"},
        {{"--epoch", "99999999999999999999", ok}, "--epoch: '99999999999999999999' is not a whole number"},
        {{"--until"}, "--until needs a value"},
        {{"--parental-gate", "yes", ok}, "--parental-gate: 'yes' is not on or off"},
        {{ok, ok}, "only one script"},
        {{"--store", (dir_ / "no/such/settings.txt").string(), ok}, "its folder does not exist"},
        {{"--store=" + (dir_ / "no/such/settings.txt").string(), ok}, "its folder does not exist"},
        {{"--store", ok + "/settings.txt", ok}, "what should be its folder is not a folder"},
        {{"--store", dir_.string(), ok}, "it is a folder, not a file"},
        {{"--render=yes", ok}, "--render takes no value"},
        {{"--help=me", ok}, "--help takes no value"},
        {{"--density", "0", ok}, "--density: '0' is not view pixels per dp, from 0.5 to 8"},
        {{"--density", "3dp", ok}, "--density: '3dp' is not view pixels per dp"},
        {{"--density", "12", ok}, "--density: '12' is not view pixels per dp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), headless::kExitBadInput) << c.message;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        // One line, the usage left to --help.
        const std::string err = err_.str();
        // The count must be exactly 1: the message ends its line, and nothing follows it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(out_.str().empty()) << c.message;
    }
    // The two refused --store paths below "no" must not have created that folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "no"));
}

TEST_F(Runner, EveryValueOptionTakesItsValueEitherWay) {
    const std::string assets = STORYBOOK_DEFAULT_ASSETS, store = (dir_ / "store.txt").string();
    const std::vector<std::pair<std::string, std::string>> given = {
        {"--assets", assets},          {"--store", store},        {"--size", "640x480"},
        {"--epoch", "1000"},           {"--java-volume", "0.25"}, {"--java-missing", "logEvent"},
        {"--java-throws", "showRate"}, {"--parental-gate", "on"}, {"--until", "3"},
        {"--density", "2.75"},
    };
    std::vector<std::string> apart, joined;
    // Each pair goes in twice, as "--until" followed by "3" and as "--until=3", and both lists
    // must give the same options.
    for (auto& [option, value] : given) {
        apart.insert(apart.end(), {option, value});
        joined.push_back(option + "=" + value);
    }
    // The loop goes over pointers so that push_back reaches the lists themselves. The script's
    // name comes last, after all the options.
    for (auto* args : {&apart, &joined}) {
        args->push_back("s.txt");
        std::string error;
        bool help = false;
        // This calls the parser directly instead of going through run, so the parsed values can be
        // read and no app starts. Nothing here writes s.txt: parsing takes the script's name
        // without opening the file.
        auto o = headless::parseOptions(*args, error, help);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->host.assetRoot, assets);
        EXPECT_EQ(o->host.storePath, store);
        EXPECT_EQ(o->host.viewSize, (eng::Size{640, 480}));
        EXPECT_FLOAT_EQ(o->host.density, 2.75f);
        EXPECT_EQ(o->host.epoch, 1000);
        EXPECT_FLOAT_EQ(o->host.javaVolume, 0.25f);
        EXPECT_EQ(o->host.javaMissing, std::vector<std::string>{"logEvent"});
        EXPECT_EQ(o->host.javaThrows, std::vector<std::string>{"showRate"});
        EXPECT_TRUE(o->host.parentalGate);
        EXPECT_EQ(o->until, 3.0);
        EXPECT_EQ(o->scriptPath, "s.txt");
    }
}

// A huge bad token is quoted by a short prefix only, on the line, in an option and as an option.
TEST_F(Runner, MessagesQuoteOnlyAShortPrefixOfABadToken) {
    // 1 << 20 is 1048576 bytes. In the last check of this test the token is 31 + 2 + 1048576 =
    // 1048609 bytes long; the two-byte character would end at byte 33, so the cut falls before it,
    // at 31.
    const std::string huge(1 << 20, 'z');
    const std::string ok = script("");
    const std::vector<std::vector<std::string>> runs = {
        {script("1 " + huge + "\n")},
        {script("1 tap 1 " + huge + "\n")},
        {script(huge + " back\n")},
        {"--size", huge, ok},
        {"--" + huge, ok},
        {"--java-missing", huge, ok},
    };
    for (const auto& args : runs) {
        EXPECT_EQ(run(args), headless::kExitBadInput);
        // The limit holds for the whole message, with the script's path or the option's name
        // around the quoted part.
        EXPECT_LT(err_.str().size(), 2000u);
        // Thirty letters, because a token that starts with "--" has room for only 30 of them in a
        // prefix of 32 bytes. The length is left open after 104857, since it is 1048576 for the
        // bare token and 1048578 with the two dashes.
        EXPECT_NE(err_.str().find(std::string(30, 'z') + "...' (104857"), std::string::npos)
            << err_.str().substr(0, 300);
    }
    // A cut never splits a character.
    EXPECT_EQ(headless::quoteToken(std::string(31, 'a') + "\xc3\xa4" + huge),
              "'" + std::string(31, 'a') + "...' (1048609 bytes)");
}

// A bad token with control characters or broken UTF-8 is shown escaped: nothing of it reaches
// the terminal as a control (a NUL, an escape sequence, a C1 control), while a whole character
// such as "ä" is shown as it is.
TEST_F(Runner, BadTokensAreQuotedWithTheirUnprintableBytesEscaped) {
    struct Case {
        std::string token, shown;
    };
    // The first token needs its length of 3, or the string would end at the NUL. The literal with
    // "2J" is split because a hex escape would take the 2 as one more digit. Its bytes C2 9B are
    // well-formed UTF-8 but encode a control, so both are escaped; FF never occurs in UTF-8, and a
    // C3 at the end lacks its second byte.
    const Case cases[] = {
        {std::string("a\0b", 3), "'a\\x00b'"},
        {"t\x1b[31mred\x1b]0;title\x07", "'t\\x1B[31mred\\x1B]0;title\\x07'"},
        {"del\x7f", "'del\\x7F'"},
        {"\xc2\x9b"
         "2J",
         "'\\xC2\\x9B2J'"},
        {"lone\xff\xc3", "'lone\\xFF\\xC3'"},
        {"k\xc3\xa4se", "'k\xc3\xa4se'"},
        {"back\\slash'quote", "'back\\\\slash\\'quote'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headless::quoteToken(c.token), c.shown);
        // None of the tokens holds a space or a line break, so each reaches the script parser in
        // one piece as the verb after the time 1, and its message must quote it just as quoteToken
        // does.
        EXPECT_EQ(run({script("1 " + c.token + "\n")}), headless::kExitBadInput);
        EXPECT_NE(err_.str().find("unknown verb " + c.shown), std::string::npos) << err_.str();
        // Read as unsigned char, so bytes above 0x7F are not negative and pass the comparison with
        // 0x20. The line break is the only control allowed; the C3 A4 of "ä" passes, a raw 9B does
        // not.
        for (unsigned char ch : err_.str())
            EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch != 0x7F && ch != 0x9B)) << int(ch);
    }
    // The script's own name is shown the same way.
    const std::string odd = (dir_ / "odd\x1b[2Jname.txt").string();
    // The file is never created, so the run fails on reading it and has to print its name.
    EXPECT_EQ(run({odd}), headless::kExitBadInput);
    EXPECT_NE(err_.str().find("odd\\x1B[2Jname.txt: cannot read the script"), std::string::npos) << err_.str();
}

TEST(RunnerScript, ADayOfBookTimeIsTheLongestRun) {
    std::string error;
    // The limit itself is allowed: an event at exactly 86400 parses, where 86400.5 is refused in
    // the test of bad input.
    std::istringstream day("0 back\n86400 end\n");
    auto script = headless::parseScript(day, "day.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events.back().t, headless::kMaxBookTime);
    std::string ok;
    bool help = false;
    // This epoch plus a whole day of 86400 s is 9223372036854775806, one below the largest signed
    // 64-bit number, so the clock can still hold the end of the longest run.
    auto options = headless::parseOptions({"--until", "86400", "--epoch", "9223372036854689406", "s.txt"}, ok, help);
    ASSERT_TRUE(options) << ok;
    EXPECT_EQ(*options->until, 86400);
}

TEST_F(Runner, OptionsReachTheApp) {
    auto store = (dir_ / "store.txt").string();
    // tap-px takes view pixels, while tap takes the book's own coordinates. The settings button
    // that other scripts reach with "tap 960 64" is hit here at 1800 1020, which works only if
    // --size took effect.
    auto path = script(
        "10.0 tap-px 1800 1020\n"  // the settings button on a 1920 x 1080 view
        "11.0 tap 281 360\n"       // music off
        "11.5 dump\n");
    ASSERT_EQ(run({"--size=1920x1080", "--store", store, "--java-missing", "logEvent", "--java-throws", "showRate",
                   "--java-volume", "7", "--until", "12", path}),
              0)
        << err_.str();
    auto events = trace();
    // A plain run traces a logEvent call when the menu comes up, as the first test shows. With the
    // method named as missing, no such line may appear.
    EXPECT_EQ(find(events, eng::Json::object().set("ev", "java").set("method", "logEvent")), nullptr);
    const eng::Json* dump = find(events, eng::Json::object().set("ev", "dump"));
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ((*dump)["globals"]["volume"].asNumber(), 1.0);  // 7 brought into range
    EXPECT_FALSE((*dump)["globals"]["MUSIC"].asBool());
    std::ifstream in(store);
    std::stringstream saved;
    saved << in.rdbuf();
    // Looks only for the key in the store file, which shows that the switch was saved to the path
    // given with --store. That the music is off is checked in the dump above.
    EXPECT_NE(saved.str().find("MUSIC"), std::string::npos);
}

// The rate button of the settings: at once without the gate, behind the question with it.
TEST_F(Runner, ParentalGateOptionPutsTheQuestionBeforeRate) {
    // The first tap opens the settings, the second hits the rate button. The back key then closes
    // the question, which gives the "closed" event when the gate is on.
    auto path = script(
        "10.0 tap 960 64\n"
        "11.5 tap 435 360\n"
        "12.0 back\n");
    for (const char* gate : {"off", "on"}) {
        SCOPED_TRACE(gate);
        ASSERT_EQ(run({"--parental-gate", gate, path}), 0) << err_.str();
        auto events = trace();
        // One flag turns all three checks round: with the gate off, showRate is called and no gate
        // event appears; with it on, the question opens and closes and showRate is never reached.
        const bool on = std::string(gate) == "on";
        EXPECT_EQ(find(events, eng::Json::object().set("ev", "java").set("method", "showRate")) != nullptr, !on);
        EXPECT_EQ(find(events, eng::Json::object().set("ev", "gate").set("op", "open")) != nullptr, on);
        EXPECT_EQ(find(events, eng::Json::object().set("ev", "gate").set("op", "closed")) != nullptr, on);
    }
}

TEST_F(Runner, RenderIsRefusedClearlyWhenTheBuildCannotDraw) {
    // The refusal can be tested only in a build without a renderer; a build that gives a backend
    // skips the rest.
    if (headless::makeRenderBackend()) GTEST_SKIP() << "this build renders";
    // The script asks for a screenshot, which is an error of its own without --render. As the
    // option is given, the message has to be about the build.
    EXPECT_EQ(run({"--render", script("1 screenshot a.png\n")}), headless::kExitBadInput);
    EXPECT_NE(err_.str().find("--render: this build has no renderer"), std::string::npos) << err_.str();
}

TEST(RunnerTrace, LinesCarryTheTimeWithThreeDecimalsFirst) {
    eng::Json e = eng::Json::object().set("t", 6.0).set("ev", "scene").set("scene", "SceneMenu");
    // The time is written as 6.000 though it was set as 6.0; traceLine gives it the fixed three
    // decimals and leaves the other fields as they are.
    EXPECT_EQ(headless::traceLine(e), R"({"t":6.000,"ev":"scene","scene":"SceneMenu"})");
    // Setting "t" again replaces its value and keeps it first in the line. 0.0166667, about one
    // frame, rounds up to 0.017, and the first 11 characters run up to the comma after it.
    e.set("t", 0.0166667);
    EXPECT_EQ(headless::traceLine(e).substr(0, 11), R"({"t":0.017,)");
}

}  // namespace
