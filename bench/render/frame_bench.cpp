// A frame of every scene of the book at 1024 × 768 on llvmpipe: our renderer, and SDL2's renderer
// drawing the same quads with the same choices, frame for frame in the same run; a frame half way
// through a page turn; an empty frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "render_bench.h"

namespace bench {

namespace {

// Long enough for every scene's pictures to have come in (the game's pop in at 2.5 s).
constexpr double kShownFor = 3.0;

// Processor time of the calling thread: the frame's own work, whatever else the machine runs.
double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double millisecondsOf(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The scene's frame through our renderer and through SDL2's, one after the other in every
// iteration, so both see the same machine; the benchmark's time is the pair.
void frame(benchmark::State& state, const rt::BookScene& scene) {
    auto& s = stages();
    s.sdl.release();
    s.book.show(scene.second, kShownFor);
    const auto quads = collectQuads(eng::director().runningScene(), 1024, 768);
    const bool sdl = s.sdl.ok();
    if (sdl) {
        s.sdl.upload(quads);
        s.sdl.release();
    }
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.book.drawAndWait();
        auto t1 = std::chrono::steady_clock::now();
        ours.push_back(millisecondsOf(t1 - t0));
        if (!sdl) continue;
        s.sdl.drawAndWait(quads);
        theirs.push_back(millisecondsOf(std::chrono::steady_clock::now() - t1));
        s.sdl.release();
    }
    state.counters["ours_ms"] = median(ours);
    state.counters["draw_calls"] = s.book.renderer().lastFrame().drawCalls;
    state.counters["picture_runs"] = quads.distinctRuns;
    state.counters["quads"] = double(quads.meshes.size());
    if (!sdl) return;
    state.counters["sdl2_ms"] = median(theirs);
    state.counters["ours_to_sdl2"] = median(ours) / median(theirs);
    // Both sides must have drawn the same picture for the times to compare.
    const std::vector<uint8_t> sdlFrame = s.sdl.readFrame();
    s.sdl.release();
    s.book.drawAndWait();
    const std::vector<uint8_t> mine = s.book.context().readPixels();
    int differing = 0;
    for (size_t i = 0; i + 3 < std::min(mine.size(), sdlFrame.size()); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(mine[i + c]) - int(sdlFrame[i + c])) > 2) {
                ++differing;
                break;
            }
    state.counters["differing_pixels"] = differing;
}

// Half way through the page turn from `from` to `to`, as a page turns it (depth test on).
void pageTurn(benchmark::State& state, rt::BookScene from, rt::BookScene to) {
    auto& s = stages();
    s.sdl.release();
    s.book.show(from.second, kShownFor);
    eng::director().setDepthTest(true);
    eng::director().replaceScene(eng::transitionPageTurn(1.0, to.second(), false));
    s.book.book().host().advance(0.5);
    // Each iteration draws the frame as it is and then drawn anew without the savings (both pages
    // drawn into their targets again, what the turning page hides filled too), so both see the
    // same machine; the benchmark's time is the pair.
    std::vector<double> ms, anew, cpu;
    for (auto _ : state) {
        const double c0 = threadMilliseconds();
        auto t0 = std::chrono::steady_clock::now();
        s.book.drawAndWait();
        auto t1 = std::chrono::steady_clock::now();
        cpu.push_back(threadMilliseconds() - c0);
        ms.push_back(millisecondsOf(t1 - t0));
        s.book.renderer().setDrawSavings(false);
        s.book.drawAndWait();
        anew.push_back(millisecondsOf(std::chrono::steady_clock::now() - t1));
        s.book.renderer().setDrawSavings(true);
    }
    state.counters["ours_ms"] = median(ms);
    state.counters["of_a_frame"] = median(ms) / (1000.0 / 60);
    state.counters["drawn_anew_ms"] = median(anew);
    // The frame loop's own thread, the driver's work on it included (llvmpipe rasterises on threads
    // of its own): what walking and comparing the pages costs shows here.
    state.counters["ours_thread_ms"] = median(cpu);
    state.counters["draw_calls"] = s.book.renderer().lastFrame().drawCalls;
    eng::director().setDepthTest(false);
}

// What a frame costs before anything is drawn: the clear and the wait for it.
void emptyFrame(benchmark::State& state) {
    auto& s = stages();
    s.sdl.release();
    s.book.show(&SceneMenu::scene, 0.1);
    eng::Ref<eng::Scene> empty = eng::Scene::create();
    for (auto _ : state) {
        s.book.context().makeCurrent();
        s.book.context().bind();
        s.book.renderer().drawFrame(empty.get());
        s.book.finish();
    }
}

}  // namespace

Stages& stages() {
    static Stages s;
    return s;
}

void registerFrameBenchmarks() {
    stages();  // the book is launched: its destinations are known from here on
    benchmark::RegisterBenchmark("frame/empty", emptyFrame)->Unit(benchmark::kMillisecond);
    for (const rt::BookScene& scene : rt::bookScenes())
        benchmark::RegisterBenchmark(("frame/" + scene.first + " ours + sdl2").c_str(), frame, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(200);
    const auto scenes = rt::bookScenes();
    for (size_t i = 0; i + 1 < scenes.size(); ++i)
        if (scenes[i].first.rfind("SceneRead", 0) == 0 && scenes[i + 1].first.rfind("SceneRead", 0) == 0)
            benchmark::RegisterBenchmark(
                ("frame/page turn half way " + scenes[i].first + " > " + scenes[i + 1].first).c_str(), pageTurn,
                scenes[i], scenes[i + 1])
                ->Unit(benchmark::kMillisecond)
                ->Iterations(200);
}

}  // namespace bench
