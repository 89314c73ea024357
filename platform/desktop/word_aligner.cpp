/*
 * Makes word timings for a recording by running the aligner script on Node.js as a child process.
 * The factory checks once that the script, its packages and node are present, and returns an empty
 * function if not. Otherwise each call starts a detached thread that spawns node, waits for it and
 * puts the result in place, so the caller does not wait.
 */
#include "word_aligner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace desktop {

namespace {

bool nodeOnPath() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all(path);
    size_t from = 0;
    // An empty entry, even at the end, means the current folder, hence <= and not <.
    while (from <= all.size()) {
        size_t end = all.find(':', from);
        if (end == std::string::npos) end = all.size();
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(all.substr(from, end - from)) / "node", ec))
            return true;
        from = end + 1;
    }
    return false;
}

// Runs the aligner into a temporary file and renames it over the timings once it has finished,
// so the book never reads half a file. It runs beside the book, which goes on meanwhile.
void align(std::string script, std::string clip, std::string text, std::string out) {
    const std::string tmp = out + ".tmp";
    std::vector<std::string> args{"node", script, clip, text, tmp};
    std::vector<char*> argv;
    // These pointers lead into `args`, which must not change before the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "node", nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    // A signal can interrupt the wait, so it is taken up again.
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::rename(tmp.c_str(), out.c_str()) == 0) return;
    std::remove(tmp.c_str());
    eng::logFormat(eng::LogLevel::Warning, "no word timings for the recording \"%s\": the aligner failed",
                   clip.c_str());
}

}  // namespace

app::Aligner wordAligner(const std::string& alignScript) {
    std::error_code ec;
    const auto folder = std::filesystem::path(alignScript).parent_path();
    if (!std::filesystem::is_regular_file(alignScript, ec) ||
        !std::filesystem::is_directory(folder / "node_modules", ec) || !nodeOnPath())
        return {};
    return [alignScript](const std::string& clip, const std::string& text, const std::string& out) {
        // The thread gets its own copies, as the caller's strings may be gone before it finishes.
        std::thread(align, alignScript, clip, text, out).detach();
    };
}

}  // namespace desktop
