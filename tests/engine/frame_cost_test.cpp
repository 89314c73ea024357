// A steady frame of running actions and timers allocates nothing.
#include "engine_fixture.h"

#include "../common/counting_new.h"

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
    layer_->scheduleTimer(
        TimerKey::of(&Ticking::tick), [&bigCalls, a, b, c, d](float) { bigCalls += int(a + b + c + d); }, 0);
    run(1);  // every step has started once
    counting_new::allocations = 0;
    counting_new::counting = true;
    run(3);
    counting_new::counting = false;
    EXPECT_EQ(counting_new::allocations, 0);
    EXPECT_GT(bigCalls, 0);
}

}  // namespace
