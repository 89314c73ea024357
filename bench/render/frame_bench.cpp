// A frame of the menu and of the heaviest scene at 1024 × 768 on llvmpipe: our renderer, and
// SDL2's renderer drawing the same quads, in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "book_stage.h"
#include "sdl_quads.h"

namespace {

struct Stages {
    bench::BookStage book{1024, 768};
    bench::SdlStage sdl{1024, 768};
    rt::BookScene heaviest;
    int heaviestQuads = 0;
    Stages() {
        auto [scene, quads] = bench::heaviestScene(book);
        heaviest = scene;
        heaviestQuads = quads;
    }
};

Stages& stages() {
    static Stages s;
    return s;
}

rt::BookScene sceneFor(bool menu) { return menu ? rt::BookScene{"SceneMenu", &SceneMenu::scene} : stages().heaviest; }

void ours(benchmark::State& state, bool menu) {
    auto& s = stages();
    const auto scene = sceneFor(menu);
    s.sdl.release();
    s.book.show(scene.second, 1.0);
    for (auto _ : state) s.book.drawAndWait();
    const auto quads = bench::collectQuads(eng::director().runningScene(), 1024, 768);
    state.SetLabel(scene.first);
    state.counters["draw_calls"] = s.book.renderer().lastFrame().drawCalls;
    state.counters["picture_runs"] = quads.distinctRuns;
    state.counters["quads"] = double(quads.quads.size());
}

void sdl2(benchmark::State& state, bool menu) {
    auto& s = stages();
    if (!s.sdl.ok()) {
        state.SkipWithError("SDL2's renderer is not available");
        return;
    }
    const auto scene = sceneFor(menu);
    s.sdl.release();
    s.book.show(scene.second, 1.0);
    const auto quads = bench::collectQuads(eng::director().runningScene(), 1024, 768);
    s.sdl.upload(quads);
    for (auto _ : state) s.sdl.drawAndWait(quads);
    s.sdl.release();
    state.SetLabel(scene.first);
    state.counters["picture_runs"] = quads.distinctRuns;
    state.counters["quads"] = double(quads.quads.size());
}

BENCHMARK_CAPTURE(ours, menu, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sdl2, menu, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, heaviest, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sdl2, heaviest, false)->Unit(benchmark::kMillisecond);

}  // namespace
