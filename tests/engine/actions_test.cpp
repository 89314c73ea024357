/*
 * Runs actions on nodes of a live layer and checks what they leave behind. A test adds a node,
 * hands it an action tree, moves the clock on with run(seconds) or one host_->frame(), and then
 * reads the node's properties or the times its call steps noted from host_->now(). Times are
 * compared to within a frame, since a step can only be seen to end on a frame, while end values
 * are mostly compared exactly or as floats. The later tests turn to how actions are driven,
 * removed and paused.
 */
#include <cmath>

#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

class ActionsTest : public EngineTest {};

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeSoCallsDoNotDrift) {
    auto n = addNode();
    // Stays at -1 if the call never comes, which the check at the end then rejects.
    double firedAt = -1;
    std::vector<ActionRef> steps;
    // At 60 frames a second 0.1 s is six frames. If rounding cost each step a seventh, ten steps
    // would take 70 frames, or 1.17 s, well outside the one frame allowed.
    for (int i = 0; i < 10; ++i) steps.push_back(delay(0.1));
    steps.push_back(call([&] { firedAt = host_->now(); }));
    n->runAction(seq(steps));
    run(1.5);
    EXPECT_NEAR(firedAt, 1.0, kFrame);
}

TEST_F(ActionsTest, StepsOfAwkwardLengthsEndAtTheirSum) {
    // 0.37 + 0.21 + 0.05 = 0.63 s: no step may round up to a whole frame on its own.
    auto n = addNode();
    double firedAt = -1;
    // The steps are 22.2, 12.6 and 3 frames long. Rounded up one by one they would make 39 frames,
    // or 0.65 s, more than a frame past 0.63 s; with the leftovers carried they end on frame 38.
    n->runAction(seq(delay(0.37), moveBy(0.21, 10, 0), delay(0.05), call([&] { firedAt = host_->now(); })));
    run(1);
    EXPECT_NEAR(firedAt, 0.63, kFrame);
    EXPECT_FLOAT_EQ(n->position().x, 10);
}

TEST_F(ActionsTest, RelativeStepsStartFromTheValueAtStepStart) {
    auto n = addNode();
    n->setPosition(100, 100);
    n->setRotation(30);
    // The node is moved by hand while the delay runs; the relative steps start from there.
    n->runAction(seq(delay(0.5), moveBy(0.5, 10, -20), rotateBy(0.5, -45)));
    run(0.25);
    n->setPosition(200, 300);
    n->setRotation(90);
    run(2);
    // 200 + 10, 300 - 20 and 90 - 45. Had the steps taken their start values when runAction was
    // called, the results would be 110, 80 and -15.
    EXPECT_FLOAT_EQ(n->position().x, 210);
    EXPECT_FLOAT_EQ(n->position().y, 280);
    EXPECT_FLOAT_EQ(n->rotation(), 45);
}

TEST_F(ActionsTest, ZeroLengthStepsActAtOnce) {
    auto n = addNode();
    int calls = 0;
    n->runAction(seq(place(5, 6), call([&] { ++calls; }), moveTo(0, 50, 60), scaleTo(0, 2), call([&] { ++calls; })));
    // A single frame has to get through all five steps, since none of them uses up time. Both
    // calls count, so the sequence does not stop at an instant step, and the later moveTo wins
    // over place.
    host_->frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->position(), (Vec2{50, 60}));
    EXPECT_FLOAT_EQ(n->scale(), 2);
}

TEST_F(ActionsTest, ForeverRepeatsWithoutDrift) {
    auto n = addNode();
    std::vector<double> times;
    n->runAction(forever(seq(delay(0.3), call([&] { times.push_back(host_->now()); }))));
    // A round is 18 frames, so the hundredth call is due at 30.0 s; the extra 0.05 s allows for
    // rounding but is too short for another round. Losing one frame a round would leave only 94
    // calls.
    run(30.05);
    ASSERT_EQ(times.size(), 100u);
    EXPECT_NEAR(times.back(), 30.0, kFrame);
    EXPECT_NEAR(times[49], 15.0, kFrame);
}

TEST_F(ActionsTest, EasingsHitTheirEndValuesExactly) {
    struct Case {
        const char* name;
        // A plain function pointer, which lambdas without captures convert to, so that easings
        // with and without a rate fit one table.
        ActionRef (*wrap)(ActionRef);
    };
    const Case cases[] = {
        {"backOut", [](ActionRef a) { return easeBackOut(a); }},
        {"backIn", [](ActionRef a) { return easeBackIn(a); }},
        {"bounceOut", [](ActionRef a) { return easeBounceOut(a); }},
        {"in2", [](ActionRef a) { return easeIn(a, 2); }},
        {"out3", [](ActionRef a) { return easeOut(a, 3); }},
        {"in0.5", [](ActionRef a) { return easeIn(a, 0.5f); }},
    };
    for (auto& c : cases) {
        auto n = addNode();
        n->setPosition(1, 2);
        // 0.77 s is 46.2 frames, so the last frame runs past the end and the eased progress must
        // stop at 1.
        n->runAction(c.wrap(moveTo(0.77, 333, -44)));
        auto s = addNode();
        s->runAction(c.wrap(scaleTo(0.5, 0.25f)));
        run(1);
        // Compared without tolerance: a curve that ended a rounding error short of 1 would leave
        // the node beside its target.
        EXPECT_EQ(n->position(), (Vec2{333, -44})) << c.name;
        EXPECT_EQ(s->scale(), 0.25f) << c.name;
    }
    EXPECT_DOUBLE_EQ(easeBackOutCurve(1), 1);
    EXPECT_DOUBLE_EQ(easeBackInCurve(1), 1);
    EXPECT_DOUBLE_EQ(easeBounceOutCurve(1), 1);
    EXPECT_GT(easeBackOutCurve(0.8), 1);  // it overshoots before it settles
}

TEST_F(ActionsTest, JumpByEndsDisplacedExactlyAndHops) {
    auto n = addNode();
    n->setPosition(10, 20);
    float highest = 0;
    n->runAction(jumpBy(1.0, 100, -5, 40, 2));
    // The jump takes 60 frames; ten more show that it stays where it landed. The height is sampled
    // after each frame, as the end position says nothing of the hops.
    for (int i = 0; i < 70; ++i) {
        host_->frame();
        highest = std::max(highest, n->position().y);
    }
    EXPECT_EQ(n->position(), (Vec2{110, 15}));
    // Each hop lasts 0.5 s, so the first top comes a quarter of the way through, when a quarter of
    // the -5 is applied: 58.75. The second top, at three quarters, reaches only 56.25.
    EXPECT_NEAR(highest, 20 + 40 - 5 * 0.25f, 1.0f);  // top of the first hop
}

TEST_F(ActionsTest, FadeInAndOutIgnoreTheOpacityBefore) {
    auto a = addNode();
    a->setOpacity(200);
    a->runAction(fadeIn(0.5));
    host_->frame();
    // One frame of a 0.5 s fade from 0 gives about 8.5; a fade starting from the old 200 would be
    // far above 20. The fadeOut below mirrors this: about 246 after one frame, whatever the 10
    // before.
    EXPECT_LT(a->opacity(), 20);
    run(1);
    EXPECT_EQ(a->opacity(), 255);
    auto b = addNode();
    b->setOpacity(10);
    b->runAction(fadeOut(0.5));
    host_->frame();
    EXPECT_GT(b->opacity(), 230);
    run(1);
    EXPECT_EQ(b->opacity(), 0);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndEndsWithTheLongest) {
    auto n = addNode();
    double doneAt = -1;
    n->runAction(
        seq(spawn(moveBy(0.5, 10, 0), rotateTo(1.0, 90), scaleTo(0.25, 3)), call([&] { doneAt = host_->now(); })));
    // By now the 0.25 s and 0.5 s parts are done while the rotation is about halfway, so the call
    // after the spawn must still be waiting.
    run(0.5);
    EXPECT_FLOAT_EQ(n->position().x, 10);
    EXPECT_FLOAT_EQ(n->scale(), 3);
    EXPECT_LT(n->rotation(), 90);
    run(1);
    EXPECT_NEAR(doneAt, 1.0, kFrame);
    EXPECT_FLOAT_EQ(n->rotation(), 90);
}

TEST_F(ActionsTest, StoppingAllActionsInsideItsOwnCallIsSafe) {
    auto n = addNode();
    int after = 0;
    // The stop comes from within the sequence being stepped, so the steps behind it must be
    // dropped although the sequence is in the middle of its own update. The separate rotation goes
    // too, as the count of 0 shows.
    n->runAction(seq(delay(0.1), call([&] { n->stopAllActions(); }), call([&] { ++after; }), moveBy(1, 100, 0)));
    n->runAction(forever(rotateBy(1, 360)));
    run(1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(n->position().x, 0);
}

TEST_F(ActionsTest, ARemovedNodeIsCleanedUpWithoutADanglingCall) {
    int calls = 0;
    {
        // The block lets go of this reference before time runs, so the removal at 0.2 s can free
        // the node while the other sequence still has a call due at 0.5 s.
        auto n = addNode();
        n->runAction(seq(delay(0.5), call([&] { ++calls; })));
        n->runAction(seq(delay(0.2), removeSelf()));
    }
    run(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director().actionManager().size(), 0u);
    EXPECT_TRUE(layer_->children().empty());
}

TEST_F(ActionsTest, StopByTagStopsOnlyThatAction) {
    auto n = addNode();
    n->runAction(moveBy(1, 100, 0))->setTag(7);
    n->runAction(rotateBy(1, 90))->setTag(8);
    run(0.5);
    ASSERT_NE(n->getActionByTag(7), nullptr);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    run(1);
    // The move covers 100 points a second, about 1.7 a frame, so the tolerance of 2 allows for one
    // frame around the stop. The rotation carries on to its end.
    EXPECT_NEAR(n->position().x, 50, 2);
    EXPECT_FLOAT_EQ(n->rotation(), 90);
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsTimeAndLeavesTheLast) {
    auto sprite = Sprite::create("gfx/sheet.png", Rect(0, 0, 100, 100));
    layer_->addChild(sprite.get());
    std::vector<Ref<SpriteFrame>> frames;
    // The x origin of 0, 100 or 200 tells the frames apart in the checks below.
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create("gfx/sheet.png", Rect(100.f * i, 0, 100, 100)));
    sprite->runAction(animate(frames, 0.2));
    // The looks come at 0.1 s and 0.3 s, in the middle of the first and second frame's 0.2 s, so
    // rounding at a change cannot matter. At 1.3 s the animation is long over.
    run(0.1);
    EXPECT_FLOAT_EQ(sprite->textureRect().origin.x, 0);
    run(0.2);
    EXPECT_FLOAT_EQ(sprite->textureRect().origin.x, 100);
    run(1);
    EXPECT_FLOAT_EQ(sprite->textureRect().origin.x, 200);
}

TEST_F(ActionsTest, ProgressToAndFlipYAndVisibility) {
    auto bar = ProgressBar::create(Sprite::create("gfx/box.png"));
    layer_->addChild(bar.get());
    bar->setPercentage(20);
    bar->runAction(seq(progressTo(1, 80), flipY(true)));
    run(0.5);
    // Halfway from 20 to 80; one frame is worth one percent, hence the tolerance. The flip has to
    // wait for the full second.
    EXPECT_NEAR(bar->percentage(), 50, 1);
    EXPECT_FALSE(bar->isFlippedY());
    run(1);
    EXPECT_FLOAT_EQ(bar->percentage(), 80);
    EXPECT_TRUE(bar->isFlippedY());
}

TEST_F(ActionsTest, ActionsOfANodeWaitUntilItRuns) {
    auto scene = Scene::create();
    auto n = Node::create();
    scene->addChild(n.get());
    n->runAction(moveBy(0.5, 10, 0));
    // Twice the length of the move, so any time counted before the scene runs would show in the
    // position.
    run(1);
    EXPECT_FLOAT_EQ(n->position().x, 0);  // its scene is not running
    director().replaceScene(scene);
    run(1);
    EXPECT_FLOAT_EQ(n->position().x, 10);
}

}  // namespace

namespace {

// The action manager drives a lone interval step directly while a frame stays inside it; every
// value must be what stepping the whole tree frame by frame gives. A spawn of one is never
// driven that way, so it serves as the reference.
TEST_F(ActionsTest, StepsDrivenDirectlyMatchTheWholeTreeSteppedEachFrame) {
    // A function, so that the two nodes get separate action trees and share no progress. One round
    // lasts 2.08 s, about 125 frames.
    auto steps = [] {
        return seq(moveBy(0.37, 10, -4), scaleTo(0.21, 2), fadeOut(0.4), delay(0.05), rotateBy(0.3, 90),
                   jumpBy(0.5, 20, 0, 15, 2), fadeTo(0.25, 128));
    };
    auto direct = addNode(), reference = addNode();
    direct->runAction(forever(steps()));
    reference->runAction(forever(spawn(steps())));
    for (int frame = 0; frame < 400; ++frame) {
        host_->frame();
        // By the end of this frame about 1.68 s have passed, inside the jumpBy, which spans 1.33
        // to 1.83 s. That step writes the position itself and must keep the extra 50.
        if (frame == 100) {
            // Moved by hand halfway through a step: the step keeps the move in both.
            direct->setPosition(direct->position() + Vec2{50, 0});
            reference->setPosition(reference->position() + Vec2{50, 0});
        }
        // The local references keep both nodes alive, so the remaining frames compare what the
        // removal left in each.
        if (frame == 200) layer_->removeChild(direct.get()), layer_->removeChild(reference.get());
        SCOPED_TRACE(frame);
        ASSERT_NEAR(direct->position().x, reference->position().x, 1e-3);
        ASSERT_NEAR(direct->position().y, reference->position().y, 1e-3);
        ASSERT_NEAR(direct->scaleX(), reference->scaleX(), 1e-5);
        ASSERT_NEAR(direct->rotation(), reference->rotation(), 1e-3);
        ASSERT_NEAR(direct->opacity(), reference->opacity(), 1);  // a half may round either way
    }
}

// A step of a spawn that removes the node: the steps beside it must not touch the freed node
// (the sanitizer build would see it).
TEST_F(ActionsTest, ANodeRemovedByItsOwnSpawnIsTouchedNoMore) {
    Node* n = addNode().get();  // only the layer holds it
    n->runAction(spawn(seq(delay(0.2), removeSelf()), moveBy(1, 100, 0), rotateBy(1, 90)));
    n->runAction(forever(seq(delay(0.1), removeSelf())));
    // The raw pointer is not used after this, as the node may be gone; the checks ask the layer
    // and the action manager instead.
    run(1);
    EXPECT_TRUE(layer_->children().empty());
    EXPECT_EQ(director().actionManager().size(), 0u);
}

}  // namespace

namespace {

// A paused node holds its actions, timers and children's with their elapsed times: after a
// resume each goes on from where it stood, late by exactly the time spent paused.
TEST_F(ActionsTest, APausedTreeWaitsAndGoesOnWhereItStood) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child.get());
    double calledAt = -1;
    std::vector<double> ticks;
    parent->runAction(seq(delay(1.0), call([&] { calledAt = host_->now(); })));
    child->runAction(moveBy(1.0, 100, 0));
    parent->scheduleTimer(
        TimerKey{}, [&](float) { ticks.push_back(host_->now()); }, 0.75f);

    run(0.5);
    parent->pause();
    EXPECT_TRUE(child->isPaused()) << "children are paused with their parent";
    const float stoodAt = child->position().x;
    EXPECT_NEAR(stoodAt, 50, 2);
    // A child added while paused waits with the rest.
    auto late = Node::create();
    late->runAction(moveBy(0.5, 0, 10));
    parent->addChild(late.get());
    // Longer than what any of the actions or the timer has left, so each would finish here if the
    // pause did not hold it.
    run(2.0);
    EXPECT_FLOAT_EQ(child->position().x, stoodAt);
    EXPECT_FLOAT_EQ(late->position().y, 0);
    EXPECT_LT(calledAt, 0);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(parent->numberOfRunningActions() + child->numberOfRunningActions(), 2) << "held, not dropped";

    parent->resume();
    EXPECT_FALSE(child->isPaused());
    // The timer had 0.25 s to go when the pause came, so it ticks at 2.75 s; the call and both
    // moves had 0.5 s and end at 3.0 s.
    run(0.25);
    // The -1 stands in for a missing tick, so that front() is not called on an empty vector.
    EXPECT_NEAR(ticks.empty() ? -1 : ticks.front(), 0.75 + 2.0, kFrame + 1e-9);
    run(0.5);
    EXPECT_NEAR(calledAt, 1.0 + 2.0, kFrame + 1e-9);
    EXPECT_FLOAT_EQ(child->position().x, 100);
    EXPECT_FLOAT_EQ(late->position().y, 10);
}

}  // namespace
