// How fast the engine steps actions, and how much faster than real time a headless scene runs.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/headless_host.h"

using namespace eng;

namespace {

struct World {
    HeadlessHost host{HeadlessHost::Options{}};
    Ref<Scene> scene = Scene::create();

    World(int sprites, int actionsPerSprite) {
        director().runWithScene(scene);
        for (int i = 0; i < sprites; ++i) {
            auto s = Sprite::create("gfx/none.png");  // no picture needed to step actions
            s->setPosition(float(i % 40) * 25, float(i / 40) * 25);
            scene->addChild(s.get());
            for (int a = 0; a < actionsPerSprite; ++a)
                s->runAction(forever(seq(moveBy(0.5, 10, 0), rotateBy(0.3, 45), scaleTo(0.2, 1.2f), fadeIn(0.4),
                                         fadeOut(0.4))));
        }
    }
};

// One frame's update of 1,000 sprites each running forever(seq(moveBy, rotateBy, scaleTo, fadeIn, fadeOut)).
void BM_FrameOf1000RunningActions(benchmark::State& state) {
    World w(1000, 1);
    for (auto _ : state) director().drawScene(1.0 / 60);
    state.counters["ns_per_action"] =
        benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000RunningActions)->Unit(benchmark::kMicrosecond);

// A game-sized scene: 40 sprites, 60 running actions; how many seconds of play per second of CPU.
void BM_HeadlessSpeedOf40SpritesWith60Actions(benchmark::State& state) {
    World w(40, 1);
    for (int i = 0; i < 20; ++i)
        w.scene->children()[size_t(i)]->runAction(forever(seq(delay(0.25), jumpBy(0.5, 0, 0, 20, 1))));
    for (auto _ : state) director().drawScene(1.0 / 60);
    state.counters["x_real_time"] = benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessSpeedOf40SpritesWith60Actions)->Unit(benchmark::kMicrosecond);

// An idle scene: the cost of the frame loop itself.
void BM_HeadlessIdleFrame(benchmark::State& state) {
    World w(40, 0);
    for (auto _ : state) director().drawScene(1.0 / 60);
    state.counters["x_real_time"] = benchmark::Counter(double(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
