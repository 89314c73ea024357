// A steady frame of running actions and timers allocates nothing.
#include <cstdlib>
#include <new>

#include "engine_fixture.h"

namespace {
// Counted only while a test looks.
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace eng;
using enginetest::EngineTest;

namespace {

class FrameCostTest : public EngineTest {};

struct Ticking : Node {
    int ticks = 0;
    void tick(float) { ++ticks; }
    void slowTick(float) { ++ticks; }
};

TEST_F(FrameCostTest, RunningActionsAndTimersAllocateNothingPerFrame) {
    for (int i = 0; i < 50; ++i) {
        auto n = make<Ticking>();
        layer_->addChild(n.get());
        n->runAction(forever(seq(moveBy(0.3, 10, 0), scaleTo(0.2, 1.5f), fadeOut(0.25), delay(0.1))));
        n->runAction(forever(spawn(rotateBy(0.5, 30), seq(fadeIn(0.2), delay(0.3)))));
        n->schedule(&Ticking::tick);
        n->schedule(&Ticking::slowTick, 0.25f);
    }
    // A timer whose function does not fit a std::function's own buffer.
    int bigCalls = 0;
    const double a = 1, b = 2, c = 3, d = 4;
    layer_->scheduleTimer(TimerKey::of(&Ticking::tick), [&bigCalls, a, b, c, d](float) { bigCalls += int(a + b + c + d); },
                          0);
    run(1);  // every step has started once
    g_allocations = 0;
    g_counting = true;
    run(3);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(bigCalls, 0);
}

}  // namespace
