// A frame draws only when something visible can have changed; time, actions and timers run on
// regardless, and a real-time loop that waits while nothing is due loses no step.
#include <cmath>
#include <functional>
#include <limits>

#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

// The director owns the renderer, so the count lives in the test and is reached by pointer; it
// must outlive the renderer.
class CountingRenderer : public NullRenderer {
public:
    explicit CountingRenderer(int* draws) : draws_(draws) {}
    void drawFrame(Scene*) override { ++*draws_; }

private:
    int* draws_;
};

// Names of timers scheduled as lambdas.
struct Keys {
    // The bodies are never run: only the functions' addresses are used, as keys that tell two
    // timers on one node apart.
    void slow(float) {}
    void everyFrame(float) {}
};

// The base SetUp must come first, as it makes the host and the layer. The counting renderer is in
// place before the sprite and label are made, and the frames that first show them are left out of
// the count.
class FrameDrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setRenderer(std::make_unique<CountingRenderer>(&draws_));
        sprite_ = Sprite::create("gfx/box.png");
        label_ = Label::create("satu", "Arial", 20);
        layer_->addChild(sprite_.get());
        layer_->addChild(label_.get());
        settle();
    }
    // Frames until the scene stands still, then the count starts from zero.
    void settle() {
        run(0.1);
        draws_ = 0;
    }
    // Clears the count first, so that each call reports its own stretch of time only.
    int drawsOver(double seconds) {
        draws_ = 0;
        run(seconds);
        return draws_;
    }

    int draws_ = 0;
    Ref<Sprite> sprite_;
    Ref<Label> label_;
};

// The cases run in order and lean on one another: a repeated value expects no draw only because
// the case before has set it, and `extra` is added, moved, removed and then moved again outside
// the scene.
TEST_F(FrameDrawTest, AStillSceneIsNotDrawnAgainUntilSomethingVisibleChanges) {
    EXPECT_EQ(drawsOver(2), 0);

    // `offStage` never gets a parent. `extra` is held here so that it can still be moved after it
    // has left the layer.
    auto offStage = Sprite::create("gfx/box.png");
    Ref<Node> extra = Node::create();
    struct Case {
        const char* what;
        std::function<void()> change;
        int draws;
    };
    const Case cases[] = {
        {"position", [&] { sprite_->setPosition(10, 20); }, 1},
        {"the same position again", [&] { sprite_->setPosition(10, 20); }, 0},
        {"scale", [&] { sprite_->setScale(2); }, 1},
        {"rotation", [&] { sprite_->setRotation(30); }, 1},
        {"anchor",
         [&] {
             sprite_->setAnchorPoint({0, 0});
         },
         1},
        {"opacity", [&] { sprite_->setOpacity(100); }, 1},
        {"opacity clamped to what it is", [&] { sprite_->setOpacity(100); }, 0},
        {"colour",
         [&] {
             label_->setColor({255, 0, 0});
         },
         1},
        {"visibility", [&] { sprite_->setVisible(false); }, 1},
        {"flip", [&] { sprite_->setFlippedY(true); }, 1},
        {"frame",
         [&] {
             sprite_->setDisplayFrame(SpriteFrame::create("gfx/sheet.png", {0, 0, 100, 100}).get());
         },
         1},
        {"text", [&] { label_->setText("dua"); }, 1},
        {"the same text", [&] { label_->setText("dua"); }, 0},
        {"z order", [&] { sprite_->setZOrder(5); }, 1},
        {"a child added", [&] { layer_->addChild(extra.get()); }, 1},
        {"a grandchild moved", [&] { extra->setPosition(1, 1); }, 1},
        {"a child removed", [&] { extra->removeFromParent(); }, 1},
        {"a node no longer in the scene", [&] { extra->setPosition(5, 5); }, 0},
        {"a node never in the scene", [&] { offStage->setPosition(5, 5); }, 0},
        {"a tag", [&] { sprite_->setTag(7); }, 0},
    };
    // Half a second is about 30 frames, so a count of 1 shows both that the change was drawn and
    // that drawing then stopped.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(drawsOver(0.5), c.draws) << c.what;
    }
}

// Whatever a renderer reads of a node, for each kind of node, changed while the scene stands
// still: the next frame is drawn. A progress bar draws its picture without holding it as a
// child, so the picture's own look counts as the bar's.
TEST_F(FrameDrawTest, EveryDrawnPropertyOfEveryKindOfNodeIsDrawnWhenItChanges) {
    auto bar = ProgressBar::create(Sprite::create("gfx/box.png"));
    auto image = MenuItemImage::create("gfx/box.png", "gfx/sheet.png");
    auto toggle = MenuItemToggle::create(
        {MenuItemImage::create("gfx/box.png", "gfx/box.png"), MenuItemImage::create("gfx/sheet.png", "gfx/sheet.png")});
    auto menu = Menu::create();
    menu->addItem(image.get());
    menu->addItem(toggle.get());
    layer_->addChild(bar.get());
    layer_->addChild(menu.get());
    settle();

    auto frame = SpriteFrame::create("gfx/sheet.png", {0, 0, 40, 40});
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"sprite: another picture", [&] { sprite_->setTexture("gfx/sheet.png"); }},
        {"sprite: a frame", [&] { sprite_->setDisplayFrame(frame.get()); }},
        {"sprite: its size",
         [&] {
             sprite_->setContentSize({10, 10});
         }},
        {"label: its text", [&] { label_->setText("tiga"); }},
        {"label: its colour",
         [&] {
             label_->setColor({0, 0, 255});
         }},
        {"label: its opacity", [&] { label_->setOpacity(10); }},
        {"bar: its percentage", [&] { bar->setPercentage(40); }},
        {"bar: its type", [&] { bar->setType(ProgressBar::Type::Bar); }},
        {"bar: its midpoint",
         [&] {
             bar->setMidpoint({0, 0});
         }},
        {"bar: its change rate",
         [&] {
             bar->setBarChangeRate({1, 0});
         }},
        {"bar: its colour",
         [&] {
             bar->setColor({0, 255, 0});
         }},
        {"bar: its opacity", [&] { bar->setOpacity(50); }},
        {"bar: its picture's colour",
         [&] {
             bar->sprite()->setColor({255, 0, 0});
         }},
        {"bar: its picture's opacity", [&] { bar->sprite()->setOpacity(80); }},
        {"bar: its picture's frame", [&] { bar->sprite()->setDisplayFrame(frame.get()); }},
        {"image button: pressed", [&] { image->selected(); }},
        {"image button: let go", [&] { image->unselected(); }},
        {"toggle: its other state", [&] { toggle->setSelectedIndex(1); }},
        {"menu: moved", [&] { menu->setPosition(3, 3); }},
    };
    for (const auto& [what, change] : cases) {
        change();
        EXPECT_EQ(drawsOver(0.5), 1) << what;
    }

    // A bar that left the scene takes its picture's changes with it.
    bar->removeFromParent();
    EXPECT_EQ(drawsOver(0.5), 1);
    bar->sprite()->setOpacity(20);
    EXPECT_EQ(drawsOver(0.5), 0) << "a picture of a bar no longer shown";
}

// None of these changes touches a node, yet each must bring exactly one new picture.
TEST_F(FrameDrawTest, AroundTheSceneTheViewTheContextAndTheDepthTestDrawOnce) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"resize",
         [] {
             director().setFrameSize({1366, 768});
         }},
        {"context re-created", [] { director().contextRecreated(); }},
        {"depth test", [] { director().setDepthTest(true); }},
        {"asked for (an expose)", [] { director().setNeedsRedraw(); }},
        {"back from the background",
         [] {
             director().stopAnimation();
             director().startAnimation();
         }},
    };
    for (const auto& [what, change] : cases) {
        change();
        EXPECT_EQ(drawsOver(0.5), 1) << what;
    }
    // The first case has already set this size, so setting it again changes nothing.
    director().setFrameSize({1366, 768});
    EXPECT_EQ(drawsOver(0.5), 0) << "the same size again";
}

// The scene must stay undrawn while its clock moves on: in 2 s the half-second timer fires at 0.5,
// 1.0, 1.5 and 2.0, four times, without a single draw.
TEST_F(FrameDrawTest, DelaysAndTimersAloneDoNotDrawButRunAtTheirTimes) {
    double calledAt = -1;
    int fired = 0;
    sprite_->runAction(seq(delay(1.0), call([&] { calledAt = director().animationTime(); })));
    label_->scheduleTimer(
        TimerKey::of(&Keys::slow), [&](float) { ++fired; }, 0.5f);
    const double start = director().animationTime();
    EXPECT_EQ(drawsOver(2.0), 0);
    // Steps run only at frames, so a call may be off by up to one frame from its nominal time.
    EXPECT_NEAR(calledAt - start, 1.0, kFrame);
    EXPECT_EQ(fired, 4);
    // What a step then changes is drawn, once.
    sprite_->runAction(seq(delay(0.5), place(300, 300)));
    EXPECT_EQ(drawsOver(1.0), 1);
}

// One second holds 60 frames, and each must be drawn while something moves. Once the movement has
// ended, the count has to fall back to zero.
TEST_F(FrameDrawTest, AnimationsTransitionsAndParticlesDrawEveryFrame) {
    sprite_->runAction(forever(seq(rotateBy(0.5, 90), rotateBy(0.5, -90))));
    EXPECT_EQ(drawsOver(1.0), 60);
    // Stopping leaves the sprite at the angle last drawn, so there is nothing new to show.
    sprite_->stopAllActions();
    EXPECT_EQ(drawsOver(1.0), 0);

    // A fade of 1 s: every frame of it, then the incoming scene stands still.
    auto next = Scene::create();
    director().replaceScene(transitionFade(1.0, next));
    // The bounds are loose by a frame or two because the fade may start or end just beside the
    // edge of the measured second.
    EXPECT_GE(drawsOver(1.0), 59);
    EXPECT_LE(drawsOver(1.0), 2);
    EXPECT_EQ(drawsOver(1.0), 0);

    auto petals = ParticleFlower::create("gfx/box.png");
    petals->setDuration(0.2f);
    petals->setLife(0.3f);
    next->addChild(petals.get());
    EXPECT_GE(drawsOver(2.0), 60);
    EXPECT_EQ(drawsOver(1.0), 0) << "the petals are gone";
}

// The answer is the time to the nearest event: infinity when there is none, 0 when the next frame
// is needed at once.
TEST_F(FrameDrawTest, SecondsUntilDueTellsHowLongTheLoopMayWait) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(director().secondsUntilDue(), kNever);

    sprite_->runAction(seq(delay(2.0), call([] {})));
    host_->frame();
    // The frame just run has already used up one frame of the delay.
    EXPECT_NEAR(director().secondsUntilDue(), 2.0 - kFrame, 1e-6);

    label_->scheduleTimer(
        TimerKey::of(&Keys::slow), [](float) {}, 0.5f);
    host_->frame();
    // The timer is now nearer than the delay, which still has almost 2 s to go, so the timer sets
    // the answer.
    EXPECT_NEAR(director().secondsUntilDue(), 0.5 - kFrame, 1e-6);

    // Anything that may change a node every frame, and anything waiting to be drawn.
    const std::pair<const char*, std::function<void()>> busy[] = {
        {"a move", [&] { sprite_->runAction(moveBy(1.0, 10, 0)); }},
        {"a timer of every frame",
         [&] {
             label_->scheduleTimer(
                 TimerKey::of(&Keys::everyFrame), [](float) {}, 0);
         }},
        {"the music's ramp", [] { audio().rampMusicGain(0.3f, 1.0); }},
        {"a change not yet drawn", [&] { sprite_->setPosition(40, 40); }},
        {"a pending switch", [] { director().replaceScene(Scene::create()); }},
    };
    // No frame runs between the cases, so they pile up, and the answer has to stay 0 as each is
    // added.
    for (const auto& [what, start] : busy) {
        start();
        EXPECT_EQ(director().secondsUntilDue(), 0) << what;
    }
    director().stopAnimation();
    // Stopping outweighs all the work still pending from the cases above.
    EXPECT_EQ(director().secondsUntilDue(), kNever) << "in the background";
}

// A loop that waits as long as it is told, then is woken late, gets the same steps at the same
// virtual times as one that ran every frame.
TEST_F(FrameDrawTest, AWaitingLoopRunsEveryStepAtTheFrameItWouldHaveHad) {
    std::vector<double> calls;
    int ticks = 0;
    auto note = [&] { calls.push_back(director().animationTime()); };
    sprite_->runAction(seq(delay(1.0), call(note), delay(2.0), call(note), moveBy(0.5, 100, 0), call(note)));
    label_->scheduleTimer(
        TimerKey::of(&Keys::slow), [&](float) { ++ticks; }, 1.0f);
    const double start = director().animationTime();

    // Real time is just a number the test moves forward, so no waiting takes place.
    double now = 100;
    director().mainLoop(now);
    int loops = 0;
    // The limit on loops ends the test should virtual time stop moving.
    while (director().animationTime() - start < 5.5 && loops < 10'000) {
        const double due = director().secondsUntilDue();
        // A woken loop is a little late, never early.
        now += std::max(director().animationInterval(), std::isinf(due) ? 1.0 : due) + 0.004;
        draws_ = 0;
        director().mainLoop(now);
        // One late wake may catch up on many steps, but they share a single draw.
        EXPECT_LE(draws_, 1);
        ++loops;
    }
    ASSERT_EQ(calls.size(), 3u);
    // The delays add up to 1 and 3 s and the move ends at 3.5. The last tolerance is wider, as the
    // move adds a further start and end that fall on frames.
    EXPECT_NEAR(calls[0] - start, 1.0, kFrame + 0.005);
    EXPECT_NEAR(calls[1] - start, 3.0, kFrame + 0.005);
    EXPECT_NEAR(calls[2] - start, 3.5, 2 * kFrame + 0.01);
    // A one-second timer fired once for every second that went by.
    EXPECT_EQ(ticks, int(std::floor(director().animationTime() - start + 1e-6)));
    EXPECT_FLOAT_EQ(sprite_->position().x, 100);
    // It waited through the delays instead of running every frame.
    EXPECT_LT(loops, 60);
}

// What a renderer keeps of a scene is keyed on its look: one look can never be another's, not
// for the same scene entering again nor for a scene made where a freed one lay.
TEST_F(FrameDrawTest, AScenesLookIsNeverAnotherOnes) {
    const SceneLook first = scene_->look();
    EXPECT_NE(first.entry, 0u);
    sprite_->setPosition(10, 10);
    const SceneLook moved = scene_->look();
    EXPECT_EQ(moved.entry, first.entry);
    EXPECT_NE(moved, first);

    // Each scene that enters, one after the other, freed as the next comes: never an earlier look.
    std::vector<SceneLook> seen{first, moved};
    for (int i = 0; i < 3; ++i) {
        Ref<Scene> next = Scene::create();
        director().replaceScene(next);
        run(kFrame);
        seen.push_back(next->look());
    }
    // The first scene comes back and counts as many changes as it had: still another look.
    director().replaceScene(scene_);
    run(kFrame);
    for (float x = 20; scene_->look().changes < moved.changes; ++x) sprite_->setPosition(x, 10);
    ASSERT_EQ(scene_->look().changes, moved.changes);
    seen.push_back(scene_->look());
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
}

}  // namespace
