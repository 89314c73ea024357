// The action system against a plain loop doing the same tweens, and the cost of timers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_host.h"

using namespace eng;

namespace {

constexpr int kSprites = 1000;
constexpr double kFrame = 1.0 / 60;

// The tweens of forever(seq(moveBy(0.5; 10, 0), scaleTo(0.2; 1.2), fadeOut(0.4))), written out
// by hand: what the same animation costs without an action system.
struct PlainTweens {
    struct State {
        Node* node;
        int step = 0;
        double elapsed = 0;
        Vec2 from;
        float scaleFrom = 1;
    };
    static constexpr double kLength[3] = {0.5, 0.2, 0.4};
    std::vector<State> states;

    void begin(State& s) {
        if (s.step == 0) s.from = s.node->position();
        if (s.step == 1) s.scaleFrom = s.node->scaleX();
        if (s.step == 2) s.node->setOpacity(255);
    }
    void apply(State& s, double t) {
        switch (s.step) {
            case 0:
                s.node->setPosition(float(s.from.x + 10 * t), s.from.y);
                break;
            case 1: {
                const float v = float(s.scaleFrom + (1.2 - s.scaleFrom) * t);
                s.node->setScaleX(v);
                s.node->setScaleY(v);
                break;
            }
            default:
                s.node->setOpacity(int(255 * (1 - t) + 0.5));
        }
    }
    void frame(double dt) {
        for (State& s : states) {
            s.elapsed += dt;
            while (s.elapsed >= kLength[s.step]) {
                apply(s, 1);
                s.elapsed -= kLength[s.step];
                s.step = (s.step + 1) % 3;
                begin(s);
            }
            apply(s, s.elapsed / kLength[s.step]);
        }
    }
};

struct World {
    HeadlessHost host{HeadlessHost::Options{}};
    Ref<Scene> scene = Scene::create();
    std::vector<Ref<Node>> plainNodes;
    PlainTweens plain;

    World() {
        director().runWithScene(scene);
        for (int i = 0; i < kSprites; ++i) {
            auto s = Sprite::create("");  // no picture needed to step actions
            s->setPosition(float(i % 40) * 25, float(i / 40) * 25);
            scene->addChild(s.get());
            s->runAction(forever(seq(moveBy(0.5, 10, 0), scaleTo(0.2, 1.2f), fadeOut(0.4))));
            // The plain loop's sprites live in the same scene, so both walk nodes alike.
            auto p = Sprite::create("");
            p->setPosition(s->position());
            scene->addChild(p.get());
            plainNodes.push_back(p);
            plain.states.push_back(PlainTweens::State{p.get(), 0, 0, {}, 1});
            plain.begin(plain.states.back());
        }
    }
};

double nanoseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

// A frame of 1,000 sprites each running forever(seq(moveBy, scaleTo, fadeOut)), and the same
// tweens as a plain loop, interleaved frame by frame in the same run.
void BM_ActionsAgainstPlainLoop(benchmark::State& state) {
    World w;
    double ours = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        director().drawScene(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        w.plain.frame(kFrame);
        auto t2 = std::chrono::steady_clock::now();
        ours += nanoseconds(t1 - t0);
        plain += nanoseconds(t2 - t1);
    }
    const double frames = double(state.iterations());
    state.counters["ns_per_action"] = ours / frames / kSprites;
    state.counters["plain_ns_per_action"] = plain / frames / kSprites;
    state.counters["ratio_to_plain"] = ours / plain;
}
BENCHMARK(BM_ActionsAgainstPlainLoop)->Unit(benchmark::kMicrosecond);

// Starting and finishing actions: 1,000 press pulses, each a fresh seq of five scaleTo steps.
void BM_PressPulsesStartedAndFinished(benchmark::State& state) {
    HeadlessHost host{HeadlessHost::Options{}};
    Ref<Scene> scene = Scene::create();
    director().runWithScene(scene);
    std::vector<Node*> nodes;
    for (int i = 0; i < kSprites; ++i) {
        auto n = Node::create();
        scene->addChild(n.get());
        nodes.push_back(n.get());
    }
    for (auto _ : state) {
        for (Node* n : nodes)
            n->runAction(seq(scaleTo(0.15, 1.3f), scaleTo(0.1, 0.5f), scaleTo(0.1, 1.0f), scaleTo(0.075, 0.7f),
                             scaleTo(0.075, 1.0f)));
        for (int f = 0; f < 31; ++f) director().drawScene(kFrame);
    }
    state.counters["pulses_per_s"] =
        benchmark::Counter(double(state.iterations()) * kSprites, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PressPulsesStartedAndFinished)->Unit(benchmark::kMillisecond);

// Timers: 1,000 nodes with a member function called every frame (a particle system's tick); the
// scheduler's walk alone is timed, so the figure is what one timer call costs.
struct Ticking : Node {
    int ticks = 0;
    void tick(float) { ++ticks; }
};

void BM_TimerCalls(benchmark::State& state) {
    HeadlessHost host{HeadlessHost::Options{}};
    Ref<Scene> scene = Scene::create();
    director().runWithScene(scene);
    for (int i = 0; i < kSprites; ++i) {
        auto n = make<Ticking>();
        scene->addChild(n.get());
        n->schedule(&Ticking::tick);
    }
    director().drawScene(kFrame);
    Scheduler& timers = director().scheduler();
    for (auto _ : state) timers.update(kFrame);
    if (static_cast<Ticking*>(scene->children().front().get())->ticks < int(state.iterations())) {
        state.SkipWithError("the timers were not called every frame");
        return;
    }
    state.counters["seconds_per_call"] = benchmark::Counter(double(state.iterations()) * kSprites,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimerCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
