// Timed actions, written at the call site like the book's own notation:
//   node->runAction(seq(delay(0.5), call(this, &Page::sVoice1), moveBy(0.2, 0, 10)));
#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace eng {

class SpriteFrame;

class Action;

// A stretch of an action's running time in which one interval step alone changes anything: from
// `from` until `until` (seconds of the action's own running time) that step stands at
// (time - from) * pace. The action manager drives the step directly while a frame stays inside
// it, so a frame of forever(seq(…)) costs one call, not one per level of nesting.
struct ActionLane {
    Action* step = nullptr;
    double from = 0, until = 0, pace = 0;
};

// The action manager holds every running action and its target for the whole of a frame's
// update (what is stopped meanwhile is released after it), so steps keep plain pointers and a
// frame's step costs no reference counting. A composite whose step may have stopped it (a call
// step that stops or removes its node) looks at its stopped flag before it touches anything else.
class Action : public RefCounted {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    Node* target() const { return target_; }

    // Seconds, fixed when the action is made; 0 for instant steps, kForever for endless ones.
    double duration() const { return duration_; }
    // Captures the values a relative step starts from.
    virtual void start(Node* target) { target_ = target; }
    // Progress 0 … 1 of the step (easings may overshoot).
    virtual void update(double t) = 0;
    virtual void stop() {}

    // Advances by dt seconds of running time; used by the action manager at the top level.
    virtual void step(double dt);
    bool isDone() const { return done_; }
    // Running time stepped through so far.
    double elapsed() const { return elapsed_; }
    // The lane this action runs in from `now` on (its own running time, stepped up to there);
    // false when there is none: instant steps, easings, steps run side by side. `topLevel`: run
    // by the action manager itself rather than inside another action. An interval step is its
    // own lane.
    virtual bool lane(double now, bool topLevel, ActionLane& out);
    // A step that changes nothing while it runs (a delay): a lane of it needs no frames.
    virtual bool changesNothing() const { return false; }

protected:
    explicit Action(double duration) : duration_(duration) {}

    Node* target_ = nullptr;
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
    int tag_ = kNoTag;
};

using ActionRef = Ref<Action>;

// --- interval steps ---
ActionRef moveBy(double t, float dx, float dy);
ActionRef moveTo(double t, float x, float y);
ActionRef rotateBy(double t, float degrees);
ActionRef rotateTo(double t, float degrees);
ActionRef scaleTo(double t, float s);
ActionRef scaleTo(double t, float sx, float sy);
ActionRef jumpBy(double t, float dx, float dy, float height, int jumps);
ActionRef fadeIn(double t);
ActionRef fadeOut(double t);
ActionRef fadeTo(double t, int opacity);
ActionRef delay(double t);
ActionRef animate(std::vector<Ref<SpriteFrame>> frames, double perFrame);
ActionRef progressTo(double t, float percent);

// --- instant steps ---
ActionRef place(float x, float y);
ActionRef call(std::function<void()> fn);
template <class T>
ActionRef call(T* self, void (T::*method)()) {
    return call([self, method] { (self->*method)(); });
}
ActionRef callWith(std::function<void(Node*)> fn, Node* node);
template <class T, class N>
ActionRef callWith(T* self, void (T::*method)(N*), Node* node) {
    return callWith([self, method](Node* n) { (self->*method)(static_cast<N*>(n)); }, node);
}
ActionRef removeSelf();
ActionRef flipY(bool on);
ActionRef show();
ActionRef hide();

// --- composition ---
ActionRef seq(std::vector<ActionRef> steps);
template <class... A>
ActionRef seq(A... steps) {
    return seq(std::vector<ActionRef>{ActionRef(steps)...});
}
ActionRef spawn(std::vector<ActionRef> steps);
template <class... A>
ActionRef spawn(A... steps) {
    return spawn(std::vector<ActionRef>{ActionRef(steps)...});
}
ActionRef forever(ActionRef inner);
ActionRef repeat(ActionRef inner, int times);

// --- easings of an interval step ---
ActionRef easeBackOut(ActionRef inner);
ActionRef easeBackIn(ActionRef inner);
ActionRef easeBounceOut(ActionRef inner);
ActionRef easeIn(ActionRef inner, float rate);
ActionRef easeOut(ActionRef inner, float rate);

// Plain easing curves, exposed for tests and for the renderer's transitions.
double easeBackOutCurve(double t);
double easeBackInCurve(double t);
double easeBounceOutCurve(double t);

}  // namespace eng
