// frame_tour: the book's tour (book_tour.txt) on the GL ES 2 renderer as storybook-headless
// --render draws it, every frame timed from its start until the GPU has finished it. Prints the
// slowest frame of every scene, of every transition and of every frame in which a scene was
// built (the build and the first frame of its transition), and how many frames missed 16.7 ms.
//   frame_tour            the book as it is: each scene has the pictures of the scenes it leads
//                         to decoded ahead while it is shown
//   --nothing-ahead       the texture cache holds nothing ahead (a budget of 0): every build
//                         decodes its pictures in its own frame
//   --runs N              tours played (3): the machine is shared, so the figures are medians
//   --slow                also lists every frame over 16.7 ms as it comes
//   --json FILE           also writes the tour's figures there (scripts/figures.sh reads them)
// A frame in which nothing visible changed is not drawn; such frames are counted on their own,
// so a scene's figures are those of the frames it drew.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "book_stage.h"
#include "headless/script.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
const std::string kNotDrawn = "nothing changed: not drawn";

struct Times {
    std::vector<double> ms;
    double worstAt = 0;
    void add(double v, double t) {
        if (ms.empty() || v > *std::max_element(ms.begin(), ms.end())) worstAt = t;
        ms.push_back(v);
    }
    double worst() const { return *std::max_element(ms.begin(), ms.end()); }
    double median() const {
        std::vector<double> s = ms;
        std::nth_element(s.begin(), s.begin() + std::ptrdiff_t(s.size() / 2), s.end());
        return s[s.size() / 2];
    }
};

std::string sceneName(eng::Scene* s) { return s ? s->name() : "-"; }

// What the frame just drawn showed.
std::string frameKind(const std::vector<eng::Json>& events) {
    for (const eng::Json& e : events)
        if (e["ev"].asString() == "replace")
            return "build " + e["scene"].asString() + " (" + e["transition"].asString() + ")";
    auto& d = eng::director();
    if (auto* t = dynamic_cast<eng::TransitionScene*>(d.runningScene()))
        return std::string(eng::transitionName(t->transitionKind())) + " " + sceneName(t->outgoing()) + " > " +
               sceneName(t->incoming());
    return sceneName(d.runningScene());
}

bool deliver(const headless::ScriptEvent& e, eng::HeadlessHost& host) {
    const eng::Vec2 p{e.x, e.y};
    switch (e.verb) {
        case headless::Verb::Tap:
            host.tap(p);
            return true;
        case headless::Verb::Down:
            host.down(p);
            return true;
        case headless::Verb::Move:
            host.move(p);
            return true;
        case headless::Verb::Up:
            host.up(p);
            return true;
        case headless::Verb::Back:
            host.back();
            return true;
        case headless::Verb::End:
            return true;
        default:
            std::fprintf(stderr, "frame_tour: line %d: only touches and the back key are played\n", e.line);
            return false;
    }
}

// One tour from launch: the frames of each kind, in the order the kinds first came.
struct Tour {
    std::map<std::string, Times> byKind;
    std::vector<std::string> order;
    Times all;
};

bool playTour(bench::BookStage& stage, const headless::Script& script, bool nothingAhead, bool listSlow, Tour& tour) {
    stage.restart();
    if (nothingAhead) eng::director().textureCache().setPrefetchBudget(0);
    auto& host = stage.book().host();
    host.clearEvents();
    const double end = script.events.empty() ? 0 : script.events.back().t + 3;
    size_t next = 0;
    while (host.now() < end - 1e-9) {
        for (; next < script.events.size() && script.events[next].t <= host.now() + 1e-9; ++next)
            if (!deliver(script.events[next], host)) return false;
        host.clearEvents();
        const auto t0 = std::chrono::steady_clock::now();
        host.frame();
        stage.finish();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const std::string kind = eng::director().lastFrameDrawn() ? frameKind(host.events()) : kNotDrawn;
        if (!tour.byKind.count(kind)) tour.order.push_back(kind);
        tour.byKind[kind].add(ms, host.now());
        tour.all.add(ms, host.now());
        if (listSlow && ms > kBudgetMs) std::printf("  %8.3f s  %6.2f ms  %s\n", host.now(), ms, kind.c_str());
        if (eng::director().hasEnded()) break;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool nothingAhead = false, listSlow = false;
    std::string jsonFile;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--nothing-ahead") == 0)
            nothingAhead = true;
        else if (std::strcmp(argv[i], "--slow") == 0)
            listSlow = true;
        else if (std::strcmp(argv[i], "--json") == 0 && i + 1 < argc)
            jsonFile = argv[++i];
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: frame_tour [--nothing-ahead] [--runs N] [--slow] [--json FILE]\n");
            return 2;
        }
    }
    std::ifstream in(bench::tourScript());
    std::string error;
    auto script = headless::parseScript(in, bench::tourScript(), error);
    if (!script) {
        std::fprintf(stderr, "frame_tour: %s\n", error.c_str());
        return 2;
    }

    bench::BookStage stage(1024, 768);
    std::vector<Tour> tours(static_cast<size_t>(runs));
    for (Tour& t : tours)
        if (!playTour(stage, *script, nothingAhead, listSlow, t)) return 2;

    // Other programs share the machine: of each kind, the worst frame of every run, and the
    // median of those.
    auto medianOf = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf(
        "%s; %d runs of %zu frames at 1024 x 768; per kind of frame the median over the runs of\n"
        "its median and of its worst frame, and the worst of all runs\n",
        nothingAhead ? "nothing decoded ahead" : "as the book is", runs, tours[0].all.ms.size());
    std::printf("%-46s %6s %10s %10s %10s\n", "frames of", "count", "median ms", "worst ms", "worst ever");
    std::map<std::string, double> medianByKind;
    for (const std::string& k : tours[0].order) {
        std::vector<double> medians, worsts;
        for (const Tour& t : tours)
            if (auto it = t.byKind.find(k); it != t.byKind.end()) {
                medians.push_back(it->second.median());
                worsts.push_back(it->second.worst());
            }
        medianByKind[k] = medianOf(medians);
        std::printf("%-46s %6zu %10.2f %10.2f %10.2f\n", k.c_str(), tours[0].byKind[k].ms.size(), medianOf(medians),
                    medianOf(worsts), *std::max_element(worsts.begin(), worsts.end()));
    }
    // Each page turn's median frame against the median drawn frame of the page it leaves.
    double turnLow = 0, turnHigh = 0;
    int turns = 0;
    const std::string turnPrefix = "pageturn";
    for (const auto& [k, ms] : medianByKind) {
        if (k.rfind(turnPrefix, 0) != 0) continue;
        const size_t from = k.find(' ') + 1, to = k.find(" > ");
        auto page = medianByKind.find(k.substr(from, to - from));
        if (page == medianByKind.end() || page->second <= 0) continue;
        const double r = ms / page->second;
        turnLow = turns ? std::min(turnLow, r) : r;
        turnHigh = turns ? std::max(turnHigh, r) : r;
        ++turns;
    }
    if (turns)
        std::printf("a page turn's median frame against its page's: %.2f - %.2f x (%d turns)\n", turnLow, turnHigh,
                    turns);
    std::vector<double> worsts, overs;
    for (const Tour& t : tours) {
        worsts.push_back(t.all.worst());
        overs.push_back(
            double(std::count_if(t.all.ms.begin(), t.all.ms.end(), [](double v) { return v > kBudgetMs; })));
    }
    std::printf(
        "worst frame of a tour: %.2f ms, %.2f of a 16.7 ms frame (median of the runs); frames over 16.7 ms in "
        "a tour: %.0f (median)\n",
        medianOf(worsts), medianOf(worsts) / kBudgetMs, medianOf(overs));
    if (!jsonFile.empty()) {
        std::ofstream out(jsonFile);
        out << "{\"runs\": " << runs << ", \"frames\": " << tours[0].all.ms.size()
            << ", \"worst_frame_share\": " << medianOf(worsts) / kBudgetMs << ", \"frames_over\": " << medianOf(overs)
            << ", \"not_drawn\": " << tours[0].byKind[kNotDrawn].ms.size() << ", \"page_turn_ratio_low\": " << turnLow
            << ", \"page_turn_ratio_high\": " << turnHigh << "}\n";
    }
    return 0;
}
