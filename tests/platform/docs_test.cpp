// The README and the docs hold: the build folders they name are the ones the scripts build and
// hold what they say, the repo paths exist, every option of the programs is listed and no
// option is listed that they lack, and the examples give the output shown.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = STORYBOOK_SOURCE_DIR;
const fs::path kBinary = STORYBOOK_BINARY_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Doc {
    std::string name;  // relative to the source tree
    std::string text;
};

std::vector<Doc> docs() {
    std::vector<Doc> out;
    for (const char* name : {"README.md", "assets/README.md"}) out.push_back({name, readFile(kSource / name)});
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(kSource / "docs"))
        if (e.path().extension() == ".md") names.insert("docs/" + e.path().filename().string());
    for (const std::string& n : names) out.push_back({n, readFile(kSource / n)});
    return out;
}

// Runs a shell command; its stdout and stderr together.
std::string run(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
    const int s = ::pclose(p);
    if (status) *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return out;
}

std::set<std::string> optionsIn(const std::string& text) {
    std::set<std::string> options;
    static const std::regex option(R"((^|[\s\[`(])(--[a-z][a-z-]*[a-z]))");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) options.insert((*it)[2]);
    return options;
}

// The options a program's usage lists (storybook-assets prints it on bad usage).
std::set<std::string> programOptions(const std::string& program) { return optionsIn(run("'" + program + "' --help")); }

// Code in a document: `inline spans` (which may run over a line break), blocks indented by
// four and fenced blocks.
std::string codeOf(const Doc& doc) {
    std::string code, prose;
    bool fenced = false;
    for (const std::string& line : linesOf(doc.text)) {
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced || line.rfind("    ", 0) == 0)
            code += line + '\n';
        else
            prose += line + '\n';
    }
    static const std::regex span("`([^`]+)`");
    for (std::sregex_iterator it(prose.begin(), prose.end(), span), end; it != end; ++it) code += (*it)[1].str() + '\n';
    return code;
}

std::string trimPunctuation(std::string s) {
    while (!s.empty() && std::string(".,:;)/").find(s.back()) != std::string::npos) s.pop_back();
    return s;
}

}  // namespace

TEST(Docs, BuildFoldersAreTheOnesTheScriptsBuildAndHoldWhatTheDocsSay) {
    // scripts/run.sh builds the programs into build/release; scripts/test.sh the tests into
    // build/ci, build/ci-asan and build/ci-tsan, and the phone's library through its preset into
    // build/phone.
    const std::string runScript = readFile(kSource / "scripts/run.sh"),
                      testScript = readFile(kSource / "scripts/test.sh");
    EXPECT_NE(runScript.find("-B build/release "), std::string::npos);
    EXPECT_NE(testScript.find("-B build/ci "), std::string::npos);
    EXPECT_NE(testScript.find("-B build/ci-asan "), std::string::npos);
    EXPECT_NE(testScript.find("-B build/ci-tsan "), std::string::npos);
    EXPECT_NE(testScript.find("--preset phone"), std::string::npos);
    EXPECT_NE(readFile(kSource / "CMakePresets.json").find("\"${sourceDir}/build/phone\""), std::string::npos);
    // scripts/build-web.sh builds the page into build/web/site, with the placeholder pack from a
    // host build in build/web-host.
    const std::string webScript = readFile(kSource / "scripts/build-web.sh");
    EXPECT_NE(webScript.find("-B build/web "), std::string::npos);
    EXPECT_NE(webScript.find("-B build/web-host "), std::string::npos);
    EXPECT_NE(webScript.find("site=$root/build/web/site"), std::string::npos);
    const std::set<std::string> folders{"release", "ci", "ci-asan", "ci-tsan", "ci-clang", "phone", "web", "web-host"};

    int named = 0;
    static const std::regex path(R"((^|[\s`(])build/([A-Za-z0-9_<>.-]+)(/[A-Za-z0-9_./-]*)?)");
    for (const Doc& doc : docs()) {
        for (std::sregex_iterator it(doc.text.begin(), doc.text.end(), path), end; it != end; ++it) {
            const std::string folder = (*it)[2], rest = trimPunctuation((*it)[3]);
            SCOPED_TRACE(doc.name + ": " + it->str());
            ++named;
            EXPECT_TRUE(folders.count(folder)) << "build/" << folder << " is built by no script";
            if (rest.empty()) continue;
            // The web page's folder, which the web build writes.
            if (folder == "web") {
                // The page's folder, or the figures the test command has the browser test write.
                const bool figures =
                    rest == "/figures.json" && testScript.find("build/web/figures.json") != std::string::npos;
                EXPECT_TRUE(rest.rfind("/site", 0) == 0 || figures) << rest;
                continue;
            }
            // The programs are run from where scripts/run.sh builds them, the benchmarks from
            // where scripts/test.sh builds them.
            EXPECT_EQ(folder, rest.rfind("/bench/", 0) == 0 ? "ci" : "release");
            // What lies in build/release lies at the same place in this test's build folder.
            if (rest.rfind("/bench/", 0) == 0 && !STORYBOOK_BENCH_BUILT) continue;
            EXPECT_TRUE(fs::exists(kBinary / rest.substr(1))) << "no " << rest.substr(1) << " in a build folder";
        }
    }
    EXPECT_GE(named, 10);
}

TEST(Docs, TheRepoPathsTheyNameExist) {
    static const std::regex path(
        R"((^|[\s`(])((scripts|docs|tools|engine|platform|src|tests|bench|content|\.ci)/[A-Za-z0-9_./-]*|assets/README\.md))");
    int named = 0;
    for (const Doc& doc : docs()) {
        for (std::sregex_iterator it(doc.text.begin(), doc.text.end(), path), end; it != end; ++it) {
            const std::string p = trimPunctuation((*it)[2]);
            SCOPED_TRACE(doc.name + ": " + p);
            ++named;
            // Programs under bench/ and tests/ are named as they lie in a build folder.
            const bool built = fs::exists(kBinary / p) || (p.rfind("bench/", 0) == 0 && !STORYBOOK_BENCH_BUILT);
            // "engine/gles/offscreen_egl.*" names the files of that stem.
            bool stem = false;
            std::error_code ec;
            if (doc.text.compare(size_t(it->position(2)) + p.size(), 2, ".*") == 0)
                for (const auto& e : fs::directory_iterator((kSource / p).parent_path(), ec))
                    stem = stem || e.path().stem() == (kSource / p).filename();
            EXPECT_TRUE(fs::exists(kSource / p) || built || stem);
        }
    }
    EXPECT_GE(named, 20);
    for (const char* script : {"scripts/run.sh", "scripts/test.sh", "scripts/setup.sh", ".ci/run"}) {
        const fs::perms perms = fs::status(kSource / script).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << script << " is not executable";
    }
}

TEST(Docs, EveryOptionOfTheProgramsIsListedAndNoOtherOne) {
    struct Program {
        std::string path;
        std::vector<std::string> docs;  // where all its options must be listed
    };
    std::vector<Program> programs{{STORYBOOK_HEADLESS, {"README.md", "docs/headless.md"}},
                                  {STORYBOOK_ASSETS, {"README.md", "assets/README.md"}}};
    if (std::string(STORYBOOK_DESKTOP).size()) programs.push_back({STORYBOOK_DESKTOP, {"README.md"}});
    std::set<std::string> known;
    for (const Program& program : programs) {
        const std::set<std::string> options = programOptions(program.path);
        EXPECT_GE(options.size(), 4u) << program.path;
        known.insert(options.begin(), options.end());
        for (const std::string& name : program.docs) {
            const std::set<std::string> listed = optionsIn(codeOf({name, readFile(kSource / name)}));
            for (const std::string& o : options)
                EXPECT_TRUE(listed.count(o)) << name << " leaves out " << o << " of " << program.path;
        }
    }
    // Options of the build tools that the docs show in their commands.
    for (const char* o : {"--build", "--test-dir", "--target", "--output-on-failure", "--option", "--preset"})
        known.insert(o);
    // Emscripten's and Binaryen's own flags and passes, which docs/web.md names where it says how
    // the WebAssembly is made small.
    for (const char* o : {"--post-emscripten", "--low-memory-unused", "--zero-filled-memory", "--profiling-funcs",
                          "--merge-similar-functions"})
        known.insert(o);
    // The web page's scripts (the browser test, the load benchmark, the local server), the
    // screenshots and figures scripts, each checked against the script itself, and the Chromium
    // flags the browser test passes.
    for (const auto& [script, options] : std::vector<std::pair<const char*, std::vector<const char*>>>{
             {"tests/web/browser_test.py", {"--shots", "--figures", "--assets"}},
             {"tests/web/browser_session.py", {"--use-angle", "--enable-unsafe-swiftshader", "--no-sandbox"}},
             {"bench/web/load_bench.py", {"--docs"}},
             {"scripts/serve-web.py", {"--port"}},
             {"scripts/check-format.sh", {"--fix"}},
             {"tools/align/align.mjs", {"--dict", "--compare", "--json"}},
             {"scripts/screenshots.sh", {"--readme", "--build"}},
             {"scripts/figures.sh", {"--test-command-only"}}}) {
        const std::string text = readFile(kSource / script);
        for (const char* o : options) {
            EXPECT_NE(text.find(o), std::string::npos) << script << " has no " << o;
            known.insert(o);
        }
    }
    for (const Doc& doc : docs())
        for (const std::string& o : optionsIn(codeOf(doc))) EXPECT_TRUE(known.count(o)) << doc.name << " shows " << o;
}

// Fenced blocks that start with "$ " are commands and the output they give: "..." alone skips
// lines, "..." in a line stands for any text. A fenced block whose first line is "# NAME" is a
// file the following commands use. Commands run in a scratch folder, build/release/ being this
// test's build folder.
TEST(Docs, TheExamplesGiveTheOutputShown) {
    int examples = 0;
    for (const Doc& doc : docs()) {
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> block;
        bool fenced = false;
        for (const std::string& line : linesOf(doc.text)) {
            if (line.rfind("```", 0) != 0) {
                if (fenced) block.push_back(line);
                continue;
            }
            fenced = !fenced;
            if (fenced) {
                block.clear();
                continue;
            }
            if (!block.empty() && std::regex_match(block[0], std::regex(R"(# [A-Za-z0-9_.-]+)"))) {
                std::string content;
                for (const std::string& l : block) content += l + '\n';
                files.push_back({block[0].substr(2), content});
                continue;
            }
            if (block.empty() || block[0].rfind("$ ", 0) != 0) continue;

            ++examples;
            SCOPED_TRACE(doc.name + ": " + block[0]);
            std::string commands;
            size_t i = 0;
            for (; i < block.size() && block[i].rfind("$ ", 0) == 0; ++i)
                commands +=
                    std::regex_replace(block[i].substr(2), std::regex("build/release/"), kBinary.string() + "/") + '\n';
            const std::vector<std::string> want(block.begin() + long(i), block.end());

            const fs::path scratch =
                fs::temp_directory_path() / ("storybook-docs-" + std::to_string(std::random_device{}()));
            fs::create_directories(scratch);
            for (const auto& [name, content] : files) std::ofstream(scratch / name) << content;
            std::ofstream(scratch / "commands.sh") << commands;
            const std::vector<std::string> got = linesOf(run("cd '" + scratch.string() + "' && sh commands.sh"));
            fs::remove_all(scratch);

            // got[j...] against want[k...], with "..." lines skipping any number of lines.
            auto lineMatches = [](const std::string& pattern, const std::string& line) {
                std::vector<std::string> pieces;
                for (size_t p = 0;;) {
                    const size_t dots = pattern.find("...", p);
                    pieces.push_back(pattern.substr(p, dots == std::string::npos ? std::string::npos : dots - p));
                    if (dots == std::string::npos) break;
                    p = dots + 3;
                }
                if (pieces.size() == 1) return line == pattern;
                const std::string &first = pieces.front(), &last = pieces.back();
                if (line.size() < first.size() + last.size() || line.compare(0, first.size(), first) != 0 ||
                    line.compare(line.size() - last.size(), last.size(), last) != 0)
                    return false;
                size_t at = first.size();
                for (size_t m = 1; m + 1 < pieces.size(); ++m) {
                    at = line.find(pieces[m], at);
                    if (at == std::string::npos || at + pieces[m].size() > line.size() - last.size()) return false;
                    at += pieces[m].size();
                }
                return true;
            };
            std::vector<std::vector<char>> memo(want.size() + 1, std::vector<char>(got.size() + 1, -1));
            std::function<bool(size_t, size_t)> matches = [&](size_t k, size_t j) -> bool {
                if (memo[k][j] >= 0) return memo[k][j];
                bool ok;
                if (k == want.size())
                    ok = j == got.size();
                else if (want[k] == "...")
                    ok = matches(k + 1, j) || (j < got.size() && matches(k, j + 1));
                else
                    ok = j < got.size() && lineMatches(want[k], got[j]) && matches(k + 1, j + 1);
                memo[k][j] = ok;
                return ok;
            };
            std::string output;
            for (const std::string& l : got) output += l.substr(0, 160) + '\n';
            EXPECT_TRUE(matches(0, 0)) << "the commands gave:\n" << output;
        }
    }
    EXPECT_GE(examples, 2);
}
