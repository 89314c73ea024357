// A frame of the menu and of the heaviest scene at 1024 × 768 on llvmpipe: our renderer, and
// SDL2's renderer drawing the same quads, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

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

// Long enough for the scene's pictures to have come in (the game's pop in at 2.5 s).
constexpr double kShownFor = 3.0;

rt::BookScene sceneFor(bool menu) { return menu ? rt::BookScene{"SceneMenu", &SceneMenu::scene} : stages().heaviest; }

void ours(benchmark::State& state, bool menu) {
    auto& s = stages();
    const auto scene = sceneFor(menu);
    s.sdl.release();
    s.book.show(scene.second, kShownFor);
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
    s.book.show(scene.second, kShownFor);
    const auto quads = bench::collectQuads(eng::director().runningScene(), 1024, 768);
    s.sdl.upload(quads);
    for (auto _ : state) s.sdl.drawAndWait(quads);
    // Both sides must have drawn the same picture for the times to compare.
    const std::vector<uint8_t> theirs = s.sdl.readFrame();
    s.sdl.release();
    s.book.drawAndWait();
    const std::vector<uint8_t> mine = s.book.context().readPixels();
    int differing = 0;
    for (size_t i = 0; i + 3 < std::min(mine.size(), theirs.size()); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(mine[i + c]) - int(theirs[i + c])) > 2) {
                ++differing;
                break;
            }
    state.counters["differing_pixels"] = differing;
    state.SetLabel(scene.first);
    state.counters["picture_runs"] = quads.distinctRuns;
    state.counters["quads"] = double(quads.quads.size());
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
        (void)s.book.context().pixel(0, 0);
    }
}

BENCHMARK(emptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, menu, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sdl2, menu, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, heaviest, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sdl2, heaviest, false)->Unit(benchmark::kMillisecond);

}  // namespace
