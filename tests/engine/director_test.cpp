/*
 * Drives the director through scene changes, timers, transitions, stopping and ending, and through
 * its mapping between view pixels and design points. Tests look at the outcome from two sides: the
 * state of the scenes and nodes, and the trace events the host has recorded, found by name and by
 * matching fields. A scene change waits for the next frame, so a frame is stepped before the new
 * scene is looked for. Ending is final: after end() the director drops further calls.
 */
#include "engine/touch_area.h"
#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

class DirectorTest : public EngineTest {
protected:
    // The scene's name is what the trace's scene event is looked up by. The layer is also handed
    // out if layerOut is given; the scene holds it as a child either way.
    Ref<Scene> namedScene(const char* name, Ref<Layer>* layerOut = nullptr) {
        auto s = Scene::create();
        s->setName(name);
        auto l = make<Layer>();
        l->setName(name);
        s->addChild(l.get());
        if (layerOut) *layerOut = l;
        return s;
    }
};

class Timed : public Layer {
public:
    std::vector<double> ticks;
    // Must be set before the first tick, which reads through it without a check. It points at a
    // local of the test, which has to outlive the last tick.
    double* clock = nullptr;
    void tick(float) { ticks.push_back(*clock); }
};

TEST_F(DirectorTest, AReplacementTakesEffectInTheNextFrame) {
    auto next = namedScene("Next");
    director().replaceScene(next);
    // The old scene is still the running one, since the request only takes effect when a frame
    // begins or passes.
    EXPECT_EQ(director().runningScene(), scene_.get());
    host_->frame();
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_FALSE(scene_->isRunning());
    ASSERT_NE(host_->first("scene", Json::object().set("scene", "Next")), nullptr);
}

TEST_F(DirectorTest, ACallStepSeesItsFrameBeforeATimerDueInTheSameFrame) {
    auto t = make<Timed>();
    double clock = 0;
    t->clock = &clock;
    layer_->addChild(t.get());
    std::vector<std::string> order;
    // The timer is set up before the action and both are due at 0.5 s, so the expected order comes
    // from the frame, which steps actions ahead of timers, and not from who was added first.
    t->scheduleTimer(
        TimerKey::of(&Timed::tick), [&](float) { order.push_back("timer"); }, 0.5f);
    t->runAction(seq(delay(0.5), call([&] { order.push_back("call"); })));
    run(0.6);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "call");
    EXPECT_EQ(order[1], "timer");
}

TEST_F(DirectorTest, TimersFireAtTheirIntervalWithoutDriftAndStopWhenUnscheduled) {
    auto t = make<Timed>();
    double clock = 0;
    t->clock = &clock;
    layer_->addChild(t.get());
    t->schedule(&Timed::tick, 1.0f);
    // Five seconds of frames and one to spare for rounding, which is far too few for a sixth tick.
    for (int i = 0; i < 60 * 5 + 1; ++i) {
        host_->frame();
        // Set after the frame, so a tick reads the time of the frame before: one on frame 300
        // notes 299/60, or 4.983 s. The tolerance of a frame covers this.
        clock = host_->now();
    }
    ASSERT_EQ(t->ticks.size(), 5u);
    EXPECT_NEAR(t->ticks[4], 5.0, kFrame);
    t->unschedule(&Timed::tick);
    run(3);
    EXPECT_EQ(t->ticks.size(), 5u);
}

TEST_F(DirectorTest, ATransitionRunsBothScenesThenCleansUpTheOutgoing) {
    auto out = addNode();
    int outCalls = 0;
    out->runAction(forever(seq(delay(0.1), call([&] { ++outCalls; }))));
    auto in = namedScene("In");
    auto mover = Node::create();
    in->addChild(mover.get());
    mover->runAction(moveBy(0.5, 50, 0));

    director().replaceScene(transitionFade(1.0, in));
    // This frame only lets the replacement take effect. From here on currentScene() already names
    // the incoming scene, though the transition is still running.
    host_->frame();
    ASSERT_TRUE(director().isTransitionRunning());
    EXPECT_EQ(director().currentScene(), in.get());
    // Long enough for the 0.5 s move to end and for about six calls at 0.1 s; asking for five
    // leaves room for rounding.
    run(0.6);
    EXPECT_FLOAT_EQ(mover->position().x, 50);  // the incoming scene runs during the transition
    EXPECT_GE(outCalls, 5);                    // and so does the outgoing one
    // Brings the total to 1.1 s, past the transition's end, where the outgoing scene must stop and
    // lose its endless action.
    run(0.5);
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(director().runningScene(), in.get());
    EXPECT_FALSE(scene_->isRunning());
    EXPECT_EQ(out->numberOfRunningActions(), 0);
    const Json* rep = host_->first("replace");
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ((*rep)["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ((*rep)["duration"].asNumber(), 1.0);
    const Json* sc = host_->first("scene", Json::object().set("scene", "In"));
    ASSERT_NE(sc, nullptr);
    // The scene event belongs to the end of the transition, not its start: one frame to begin plus
    // 1.0 s.
    EXPECT_NEAR((*sc)["t"].asNumber(), 1.0 + kFrame, kFrame);
}

TEST_F(DirectorTest, EveryTransitionKindHasItsTraceName) {
    struct Case {
        // The page turns take a direction as a third argument, so lambdas bring them to this
        // two-argument form.
        Ref<TransitionScene> (*make)(double, Ref<Scene>);
        const char* name;
    };
    const Case cases[] = {
        {transitionFade, "fade"},
        {[](double t, Ref<Scene> s) { return transitionPageTurn(t, s, false); }, "pageturn-forward"},
        {[](double t, Ref<Scene> s) { return transitionPageTurn(t, s, true); }, "pageturn-backward"},
        {transitionFadeTR, "fade-tr"},
        {transitionFadeBL, "fade-bl"},
        {transitionFadeUp, "fade-up"},
    };
    for (auto& c : cases) {
        // Without this, first("replace") would find the event of the case before.
        host_->clearEvents();
        director().replaceScene(c.make(0.5, namedScene("X")));
        // Outlasts the 0.5 s transition, so the scene event has been written and the next case
        // does not cut this one short.
        run(0.6);
        const Json* rep = host_->first("replace");
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ((*rep)["transition"].asString(), c.name);
        EXPECT_NE(host_->first("scene"), nullptr) << c.name;
    }
}

TEST_F(DirectorTest, AReplacementDuringATransitionEndsThatTransitionFirst) {
    auto a = namedScene("A");
    auto b = namedScene("B");
    director().replaceScene(transitionFade(1.0, a));
    run(0.3);
    // The fade has 0.7 s to go. One frame must be enough to end it and bring in the new scene,
    // leaving neither the half-shown scene nor the outgoing one running.
    director().replaceScene(b);
    host_->frame();
    EXPECT_EQ(director().runningScene(), b.get());
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(scene_->isRunning());
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeAndRestartsWithOneFrame) {
    auto n = addNode();
    n->runAction(moveBy(1.0, 60, 0));
    run(0.5);
    float x = n->position().x;
    director().stopAnimation();
    // Ten seconds would carry the move to its end several times over if frames still counted.
    run(10);
    EXPECT_FLOAT_EQ(n->position().x, x);
    director().startAnimation();
    // The real-time loop: the first step after a restart is one frame, not the pause.
    director().mainLoop(1000.0);
    // The move makes 60 points in a second, one for each frame. Had the jump to 1000 s counted as
    // elapsed time, the node would be at 60 already.
    EXPECT_NEAR(n->position().x, x + 1, 1e-3);
    director().mainLoop(1000.0 + 1.0 / 60);
    EXPECT_NEAR(n->position().x, x + 2, 1e-3);
    // The stop and the start together leave two director events.
    ASSERT_EQ(host_->find("director").size(), 2u);
}

TEST_F(DirectorTest, ExactFitStretchesEachAxisOnItsOwn) {
    struct Case {
        Size view;
        Vec2 px, design;
    };
    const Case cases[] = {
        {{1024, 768}, {0, 0}, {0, 768}},         {{1024, 768}, {512, 384}, {512, 384}},
        {{1920, 1080}, {1920, 1080}, {1024, 0}},  // 16:9: the right edge is x = 1024
        {{1920, 1080}, {960, 270}, {512, 576}},  {{800, 1280}, {400, 1280}, {512, 0}},
    };
    for (auto& c : cases) {
        director().setFrameSize(c.view);
        // The design area is 1024 x 768 for every view, with y counted up from the bottom while
        // view y counts down. For pixel (960, 270) of 1920 x 1080: x = 960 * 1024 / 1920 = 512 and
        // y = 768 - 270 * 768 / 1080 = 576.
        Vec2 d = director().convertToDesign(c.px);
        EXPECT_NEAR(d.x, c.design.x, 1e-3) << c.view.width;
        EXPECT_NEAR(d.y, c.design.y, 1e-3) << c.view.width;
        // The way back must undo both the stretch and the flip of y.
        Vec2 back = director().convertToView(d);
        EXPECT_NEAR(back.x, c.px.x, 1e-3);
        EXPECT_NEAR(back.y, c.px.y, 1e-3);
    }
}

// 48 dp on a phone held sideways (2532 x 1170 pixels at 3 per dp) against a tablet's 1024 x 768
// at 1: the same finger covers fewer design points on the tablet.
TEST_F(DirectorTest, ALengthInDpIsMeasuredInDesignPointsThroughTheDensityAndTheStretch) {
    EXPECT_FLOAT_EQ(director().viewDensity(), 1.0f);
    director().setFrameSize({1024, 768});
    EXPECT_NEAR(director().dpInDesign(48).x, 48, 1e-4);
    EXPECT_NEAR(director().dpInDesign(48).y, 48, 1e-4);
    director().setFrameSize({2532, 1170});
    director().setViewDensity(3);
    // 48 dp are 144 pixels here. Across, that is 144 * 1024 / 2532, about 58.2 design points;
    // down, 144 * 768 / 1170, about 94.5. The two differ because each axis has its own stretch.
    EXPECT_NEAR(director().dpInDesign(48).x, 48 * 3 * 1024 / 2532.0, 1e-3);
    EXPECT_NEAR(director().dpInDesign(48).y, 48 * 3 * 768 / 1170.0, 1e-3);
    director().setViewDensity(0);  // refused: the density stays
    EXPECT_FLOAT_EQ(director().viewDensity(), 3.0f);
}

TEST_F(DirectorTest, EndTearsTheSceneDownAndStopsEverything) {
    auto n = addNode();
    int calls = 0;
    n->runAction(forever(seq(delay(0.1), call([&] { ++calls; }))));
    run(0.35);
    director().end();
    // Read after end(), so the check is that no call comes later, whatever happened during the
    // teardown.
    int before = calls;
    run(1);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_FALSE(scene_->isRunning());
    EXPECT_NE(host_->first("director", Json::object().set("op", "end")), nullptr);
}

// A layer that, like the menu, listens for a notification while it runs.
class Listening : public Layer {
public:
    int exits = 0, heard = 0;
    void onEnter() override {
        Layer::onEnter();
        // The observer holds a bare this, so it has to be removed before the layer is freed, or a
        // later post would call into a dead object. onExit undoes the steps in reverse: observer
        // first, then the base class.
        director().notificationCenter().addObserver(this, "n", [this] { ++heard; });
    }
    void onExit() override {
        ++exits;
        director().notificationCenter().removeObserver(this, "n");
        Layer::onExit();
    }
    // Empty, as the test only needs a member function to schedule and to ask about.
    void tick(float) {}
};

// Ending the app while a transition runs: the outgoing and the incoming scene both leave
// through their exit path, with their actions and timers stopped, as a replaced scene does.
TEST_F(DirectorTest, EndDuringATransitionTearsBothScenesDown) {
    auto outLayer = make<Listening>();
    layer_->addChild(outLayer.get());
    outLayer->runAction(forever(delay(1)));
    auto in = Scene::create();
    auto inLayer = make<Listening>();
    in->addChild(inLayer.get());
    inLayer->schedule(&Listening::tick, 0.1f);
    inLayer->runAction(forever(delay(1)));
    director().replaceScene(transitionFade(1.0, in));
    run(0.5);
    ASSERT_TRUE(director().isTransitionRunning());
    auto& nc = director().notificationCenter();
    // Both layers have entered and neither has left, so each is listening.
    ASSERT_EQ(nc.observerCount("n"), 2u);

    director().end();
    // Exactly one: the exit path must run for each layer, and must not run again when the
    // transition itself is taken down.
    EXPECT_EQ(outLayer->exits, 1);
    EXPECT_EQ(inLayer->exits, 1);
    EXPECT_FALSE(in->isRunning());
    EXPECT_FALSE(inLayer->isRunning());
    EXPECT_EQ(nc.observerCount("n"), 0u);
    EXPECT_EQ(outLayer->numberOfRunningActions() + inLayer->numberOfRunningActions(), 0);
    EXPECT_FALSE(inLayer->isScheduled(&Listening::tick));
    // Once the scenes are gone, a notification finds no one.
    in = nullptr;
    // With its scene gone as well, this was the last reference the test had, so an observer left
    // behind would be called on a freed layer. outLayer is kept so that its count can still be
    // read.
    inLayer = nullptr;
    nc.post("n");
    EXPECT_EQ(outLayer->heard, 0);
}

// After the end nothing moves: input, frames, the trip to the background and back, a new
// context and a new first scene are all dropped, and the trace stays as the end left it.
TEST_F(DirectorTest, AfterTheEndEveryCallIsDropped) {
    auto l = make<Listening>();
    // Gives the back key a layer that would receive it if the director still passed it on.
    l->setKeypadEnabled(true);
    layer_->addChild(l.get());
    director().end();
    // Drops what the end itself wrote, so anything found afterwards comes from the calls below,
    // the second end() among them.
    host_->clearEvents();
    auto& d = director();
    d.touchBegan(0, {10, 10});
    d.touchMoved(0, {20, 20});
    d.touchEnded(0, {20, 20});
    d.backKey();
    d.stopAnimation();
    d.startAnimation();
    d.contextRecreated();
    d.replaceScene(Scene::create());
    d.runWithScene(Scene::create());
    d.end();
    run(1);
    d.mainLoop(5.0);
    // The message is built only if the check fails, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(host_->events().empty()) << host_->events().front().dump();
    EXPECT_EQ(d.runningScene(), nullptr);
}

TEST_F(DirectorTest, DepthTestAndContextRecreationAreTraced) {
    director().setDepthTest(true);
    EXPECT_TRUE(director().depthTest());
    // Puts a texture in use, so that recreating the context has something to reload.
    auto s = Sprite::create("gfx/box.png");
    layer_->addChild(s.get());
    director().contextRecreated();
    EXPECT_NE(host_->first("depth-test", Json::object().set("on", true)), nullptr);
    EXPECT_NE(host_->first("texture", Json::object().set("op", "reload").set("file", "gfx/box.png")), nullptr);
    // The scene lives on through the new context; it is not torn down and entered again.
    EXPECT_TRUE(layer_->isRunning());
}

TEST_F(DirectorTest, TimeAndRandomNumbersArePinnable) {
    director().setTimeSource([] { return 42L; });
    EXPECT_EQ(director().time(), 42);
    // The standard generator: seeded with 0, the C library gives these first values.
    director().srand48(0);
    EXPECT_EQ(director().lrand48(), 366850414);
    EXPECT_EQ(director().lrand48(), 1610402240);
    // Seeding again starts the sequence over, so a test can repeat a run number for number.
    director().srand48(0);
    EXPECT_EQ(director().lrand48(), 366850414);
}

}  // namespace

// Touch areas grow on a phone only: a view whose shorter side is under 600 dp.
TEST_F(DirectorTest, TouchAreasGrowToFortyEightDpOnlyOnAPhone) {
    struct Case {
        Size view;
        float density;
        bool grows;
    };
    const Case cases[] = {
        {{1024, 768}, 1, false}, {{1280, 720}, 1, false}, {{2048, 1536}, 2, false},
        {{2532, 1170}, 3, true}, {{1280, 720}, 3, true},
    };
    // Pixels divided by density give dp. 1280 x 720 has a shorter side of 720 dp at density 1 but
    // 240 at density 3, so the same pixels count as a tablet and then as a phone. 2048 x 1536 at 2
    // gives 768, 2532 x 1170 at 3 gives 390.
    for (const Case& c : cases) {
        director().setFrameSize(c.view);
        director().setViewDensity(c.density);
        const Vec2 least = director().minTouchSize();
        if (c.grows) {
            EXPECT_NEAR(least.x, director().dpInDesign(48).x, 1e-3) << c.view.width << " at " << c.density;
            EXPECT_NEAR(least.y, director().dpInDesign(48).y, 1e-3) << c.view.width << " at " << c.density;
        } else {
            // Zero is the value for no growth, leaving the drawn size to decide.
            EXPECT_EQ(least, (Vec2{0, 0})) << c.view.width << " at " << c.density;
        }
    }
    director().setViewDensity(1);
    director().setFrameSize({1024, 768});
}

// Two buttons 20 points apart, each 40 wide, grown to 60: the gap between them is split halfway,
// a drawing is never taken by its neighbour's area, and the first drawn hit wins as it always has.
TEST_F(DirectorTest, AFingerBetweenTwoButtonsReachesTheNearerOne) {
    const Rect buttons[] = {{0, 0, 40, 40}, {60, 0, 40, 40}};
    const Vec2 least{60, 60};
    // Growing from 40 to 60 adds 10 on each side, so the areas run from -10 to 50 and from 50 to
    // 110. That puts 45 in the first and 55 in the second, and -11 just outside both, for which
    // the answer is -1.
    EXPECT_EQ(targetAt(buttons, {45, 20}, least), 0);
    EXPECT_EQ(targetAt(buttons, {55, 20}, least), 1);
    EXPECT_EQ(targetAt(buttons, {-9, 20}, least), 0);
    EXPECT_EQ(targetAt(buttons, {-11, 20}, least), -1);
    EXPECT_EQ(targetAt(buttons, {45, 20}, {0, 0}), -1);  // nothing grows: only the drawings
    // The span holds the other buttons, without the one asked about. At 45 the finger is 5 points
    // from the first and 15 from the second; at 55 it is the reverse, and 61 lies on the second's
    // own drawing.
    EXPECT_TRUE(reachesGrown(buttons[0], std::span(buttons + 1, 1), {45, 20}, least));
    EXPECT_FALSE(reachesGrown(buttons[0], std::span(buttons + 1, 1), {55, 20}, least));
    EXPECT_FALSE(reachesGrown(buttons[0], std::span(buttons + 1, 1), {61, 20}, least));
}
