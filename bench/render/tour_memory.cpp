// tour_memory: the book's tour (book_tour.txt) through storybook-headless --render, the program
// itself, as a child process: its peak resident memory and CPU time, set against the pictures
// the textures hold (read from the trace's texture events), and against the runner doing nothing.
//   tour_memory [RUNNER]   another build's storybook-headless, to compare
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/renderer.h"

extern char** environ;

namespace {

struct Child {
    std::string out;
    rusage usage{};
    int status = -1;
};

// Runs the runner with these arguments; its trace is read from its standard output.
Child runRunner(const std::string& runner, std::vector<std::string> args) {
    Child c;
    args.insert(args.begin(), runner);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return c;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return c;
    }
    char buf[1 << 16];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) c.out.append(buf, size_t(n));
    close(pipeFds[0]);
    wait4(pid, &c.status, 0, &c.usage);
    return c;
}

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }
double megabytes(double bytes) { return bytes / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    // Another build's runner may be given, to compare.
    const std::string runner = argc > 1 ? argv[1] : STORYBOOK_HEADLESS;
    const std::string assets = STORYBOOK_DEFAULT_ASSETS;
    const std::string tour = std::string(STORYBOOK_BENCH_DIR) + "/book_tour.txt";
    const double until = 195;
    Child run = runRunner(runner, {"--render", "--assets", assets, "--until", std::to_string(until), tour});
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        std::fprintf(stderr, "tour_memory: the runner failed (status %d)\n", run.status);
        return 1;
    }
    // The empty script: the runner launched, the splash built, and ended at once.
    const std::string empty = "/tmp/tour-memory-empty-" + std::to_string(getpid()) + ".txt";
    if (FILE* f = std::fopen(empty.c_str(), "w")) std::fclose(f);
    Child idle = runRunner(runner, {"--render", "--assets", assets, "--until", "0", empty});
    std::remove(empty.c_str());

    // Texture memory along the tour: what the cache holds, in RGBA bytes.
    std::map<std::string, double> live;
    double liveBytes = 0, peakLive = 0, largestScene = 0;
    std::string largestName, current;
    double lastT = -1;
    auto settle = [&] {
        // After the frame's events: a scene switch has dropped what the old scene left behind.
        peakLive = std::max(peakLive, liveBytes);
        if (!current.empty() && liveBytes > largestScene) largestScene = liveBytes, largestName = current;
        current.clear();
    };
    size_t pos = 0;
    while (pos < run.out.size()) {
        size_t nl = run.out.find('\n', pos);
        if (nl == std::string::npos) nl = run.out.size();
        bool ok = false;
        const eng::Json e = eng::Json::parse(std::string_view(run.out).substr(pos, nl - pos), &ok);
        pos = nl + 1;
        if (!ok) continue;
        const double t = e["t"].asNumber();
        if (t != lastT) settle();
        lastT = t;
        const std::string ev = e["ev"].asString();
        if (ev == "scene") current = e["scene"].asString();
        if (ev != "texture") continue;
        const std::string file = e["file"].asString(), op = e["op"].asString();
        if (op == "add") {
            int w = 0, h = 0;
            eng::readPngSize(assets + "/" + file, w, h);
            live[file] = double(w) * double(h) * 4;
            liveBytes += live[file];
        } else if (op == "remove" && live.count(file)) {
            liveBytes -= live[file];
            live.erase(file);
        }
    }
    settle();

    const double peak = double(run.usage.ru_maxrss) * 1024, idlePeak = double(idle.usage.ru_maxrss) * 1024;
    const double cpu = seconds(run.usage.ru_utime) + seconds(run.usage.ru_stime);
    std::printf("storybook-headless --render, the tour of %.0f s of book at 1024 x 768\n", until);
    std::printf("peak resident memory            %8.1f MB\n", megabytes(peak));
    std::printf("  the runner doing nothing      %8.1f MB (launched, the splash built, ended)\n", megabytes(idlePeak));
    std::printf("largest scene's textures        %8.1f MB (%s, right after its switch)\n", megabytes(largestScene),
                largestName.c_str());
    std::printf("most textures held at once      %8.1f MB (two scenes during a transition)\n", megabytes(peakLive));
    std::printf("peak / largest scene's textures %8.1f\n", peak / largestScene);
    std::printf("(peak - doing nothing) / largest scene's textures %.1f\n", (peak - idlePeak) / largestScene);
    std::printf("CPU time                        %8.1f s for %.0f s of book (%.2f s a second)\n", cpu, until,
                cpu / until);
    return 0;
}
