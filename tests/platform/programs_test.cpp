// The two programs from the command line, as a shell runs them: --help, and bad options and
// paths, which stop the program with one line before it opens a window or runs a script.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the fork or the wait fails or a signal ends the program, so such a run
// can't pass for an exit with 0 or 2.
struct Ran {
    int status = -1;
    std::string out, err;
};

// A file that can't be opened gives an empty string, not an error.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program` with `args`, no display in its environment, its output caught in files of `dir`.
Ran runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dir) {
    // The same two files serve every run in a folder. Opening them with O_TRUNC below drops what
    // an earlier, longer run wrote.
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Descriptors 1 and 2 now lead to the files and stay open across execv, so the program
        // writes there without knowing it.
        dup2(o, 1);
        dup2(e, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // execv wants the program's name first and a null pointer last: {"--size", "0x0"} becomes
        // four pointers. They point into strings the caller holds, which live until execv replaces
        // the process.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv fails. _exit leaves without running the exit handlers or flushing
        // the stream buffers that the child copied from the test process; 127 is the shell's
        // status for a command it can't run.
        _exit(127);
    }
    Ran ran;
    int status = 0;
    // The wait comes before the files are read, so their content is complete.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ran.status = WEXITSTATUS(status);
    ran.out = contentOf(out);
    ran.err = contentOf(err);
    return ran;
}

// The parameter is the path of a program, and every TEST_P below runs once for each. GoogleTest
// builds a new fixture per test, so each one gets its own folder.
class Programs : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no attempt is made to start a
        // program without a path.
        if (std::string(GetParam()).empty()) GTEST_SKIP() << "this build has no desktop program";
    }
    Ran run(const std::vector<std::string>& args) { return runProgram(GetParam(), args, dir_.path()); }
    const testfiles::TempDir dir_;
};

TEST_P(Programs, HelpPrintsTheUsageAndExitsWithZero) {
    for (const char* help : {"--help", "-h"}) {
        const Ran ran = run({help});
        EXPECT_EQ(ran.status, 0) << ran.err;
        // Searching backwards from position 0 can only match at the very start, so this asks that
        // the output begins with the usage.
        EXPECT_EQ(ran.out.rfind("usage: ", 0), 0u) << ran.out;
        EXPECT_NE(ran.out.find("--store FILE"), std::string::npos);
        EXPECT_EQ(ran.err, "");
    }
}

TEST_P(Programs, ABadOptionOrPathGetsOneLineAndExitsWithTwo) {
    const fs::path script = dir_.path() / "script.txt";
    // The script exists and is empty, so a refusal by the headless runner comes from the option or
    // path under test and not from a missing script.
    std::ofstream(script) << "";
    const fs::path missing = dir_.path() / "no" / "such";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The two programs word their errors differently, for example in the quotes around an unknown
    // option, so the cases hold only text common to both.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option"},
        {{"--store", (missing / "settings.txt").string()}, "its folder does not exist"},
        {{"--store=" + (missing / "settings.txt").string()}, "its folder does not exist"},
        {{"--size", "0x0"}, "0x0"},
        {{"--assets=" + missing.string()}, "folder"},
        {{"--assets"}, "--assets needs a value"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The headless runner gets a script to run; the desktop program takes none.
        if (std::string(GetParam()).find("headless") != std::string::npos) args.insert(args.begin(), script.string());
        SCOPED_TRACE(c.args[0]);
        const Ran ran = run(args);
        EXPECT_EQ(ran.status, 2) << ran.err;
        EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
        // Exactly one line break means one line of error, with no usage text after it.
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
        EXPECT_EQ(ran.out, "");
    }
    EXPECT_FALSE(fs::exists(dir_.path() / "no"));
}

// The name generator goes by position: index 0 is the headless program, the other the desktop one.
// A change to the order of the values must be made in the lambda too.
INSTANTIATE_TEST_SUITE_P(, Programs, ::testing::Values(STORYBOOK_HEADLESS, STORYBOOK_DESKTOP),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Headless" : "Desktop");
                         });

}  // namespace
