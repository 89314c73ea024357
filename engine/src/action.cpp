/*
 * Changes nodes over time: a step adds up frame time, turns it into a fraction of the duration,
 * and update applies that fraction to the target node. Containers are actions too: they rescale
 * the fraction and hand it to their children through update, never through step, so they can be
 * nested. An action must be started before it is updated, because start records the node's state
 * that the later fractions build on. When a child's time is up, its container gives it update(1)
 * and then stop before anything else is started. The classes are private to this file, and the
 * functions at the end build them.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace eng {

namespace {

// Sums of frame steps drift by a few ulps; a step whose end lies within this is over.
constexpr double kEpsilon = 1e-9;

}  // namespace

// With a duration of 0.5 and 0.25 elapsed, update gets 0.5. An action without length gets
// update(1) on its first step and is done.
void Action::step(double dt) {
    const double d = duration_;
    elapsed_ += dt;
    if (d <= 0 || elapsed_ >= d - kEpsilon) {
        update(1);
        done_ = true;
        return;
    }
    update(elapsed_ / d);
}

// Describes a stretch of time in which one action alone runs at an even pace: from 0 to its
// duration, with 1 / duration as the fraction per unit of time. Refused for an action with no
// length, an endless one, or one that is already over. Containers shift the window into their own
// time.
bool Action::lane(double now, bool, ActionLane& out) {
    if (!(duration_ > 0) || duration_ == kForever || now >= duration_ - kEpsilon) return false;
    out = {this, 0, duration_, 1 / duration_};
    return true;
}

namespace {

class Interval : public Action {
public:
    // A negative duration becomes 0, so the action finishes on its first step.
    explicit Interval(double d) : Action(std::max(0.0, d)) {}
};

class MoveBy : public Interval {
public:
    MoveBy(double t, Vec2 delta) : Interval(t), delta_(delta) {}
    void start(Node* n) override {
        Interval::start(n);
        start_ = previous_ = n->position();
    }
    void update(double t) override {
        // Moves made by others while this runs (a jump alongside) are kept.
        Vec2 cur = target_->position();
        // With a delta of 100 from x = 0, the node stands at 20 when t is 0.2. If another action
        // pushes it to 25, the start shifts to 5, and at t = 0.4 the node is put at 45.
        start_ = start_ + (cur - previous_);
        Vec2 p{float(start_.x + delta_.x * t), float(start_.y + delta_.y * t)};
        target_->setPosition(p);
        previous_ = p;
    }

protected:
    Vec2 delta_, start_, previous_;
};

// Unlike MoveBy, this works from the position recorded at the start, so moves made by others
// meanwhile are overwritten.
class MoveTo : public Interval {
public:
    MoveTo(double t, Vec2 to) : Interval(t), to_(to) {}
    void start(Node* n) override {
        Interval::start(n);
        from_ = n->position();
    }
    void update(double t) override {
        // Sets the exact target at the end, so float rounding cannot leave the node slightly off.
        if (t >= 1) {
            target_->setPosition(to_);
            return;
        }
        target_->setPosition(float(from_.x + (to_.x - from_.x) * t), float(from_.y + (to_.y - from_.y) * t));
    }

private:
    Vec2 to_, from_;
};

class RotateBy : public Interval {
public:
    RotateBy(double t, float a) : Interval(t), by_(a) {}
    void start(Node* n) override {
        Interval::start(n);
        from_ = n->rotation();
    }
    // Works from the recorded angle each time, so rounding does not add up over the frames. The
    // fraction is not limited: an easing value above 1 turns past the end angle.
    void update(double t) override { target_->setRotation(float(from_ + by_ * t)); }

private:
    float by_, from_ = 0;
};

// Goes by the plain difference of the angles, not the shorter way round: from 350 to 10 it turns
// back through 180.
class RotateTo : public Interval {
public:
    RotateTo(double t, float a) : Interval(t), to_(a) {}
    void start(Node* n) override {
        Interval::start(n);
        from_ = n->rotation();
    }
    void update(double t) override { target_->setRotation(t >= 1 ? to_ : float(from_ + (to_ - from_) * t)); }

private:
    float to_, from_ = 0;
};

class ScaleTo : public Interval {
public:
    ScaleTo(double t, float sx, float sy) : Interval(t), toX_(sx), toY_(sy) {}
    void start(Node* n) override {
        Interval::start(n);
        fromX_ = n->scaleX();
        fromY_ = n->scaleY();
    }
    void update(double t) override {
        if (t >= 1) {
            target_->setScaleX(toX_);
            target_->setScaleY(toY_);
            return;
        }
        target_->setScaleX(float(fromX_ + (toX_ - fromX_) * t));
        target_->setScaleY(float(fromY_ + (toY_ - fromY_) * t));
    }

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// A MoveBy with arcs added to y. Each arc is height * 4 * frac * (1 - frac), which is 0 at both
// ends and the full height at frac 0.5. With 2 jumps, height 40 and a delta y of 20, t = 0.25 is
// the top of the first jump: 40 + 5 = 45 above the start. At least one jump is made.
class JumpBy : public MoveBy {
public:
    JumpBy(double t, Vec2 delta, float height, int jumps)
        : MoveBy(t, delta), height_(height), jumps_(std::max(1, jumps)) {}
    void update(double t) override {
        Vec2 cur = target_->position();
        start_ = start_ + (cur - previous_);
        double frac = std::fmod(t * jumps_, 1.0);
        if (t >= 1) frac = 0;
        double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
        Vec2 p{float(start_.x + delta_.x * t), float(start_.y + y)};
        target_->setPosition(p);
        previous_ = p;
    }

private:
    float height_;
    int jumps_;
};

class FadeTo : public Interval {
public:
    FadeTo(double t, int from, int to) : Interval(t), from_(from), to_(to) {}
    void start(Node* n) override {
        Interval::start(n);
        // A negative from_ means starting at the node's present opacity. Otherwise the given
        // opacity is set at once, before the first update.
        if (from_ < 0)
            fromValue_ = n->opacity();
        else {
            fromValue_ = from_;
            n->setOpacity(from_);
        }
    }
    void update(double t) override {
        // Between the two opacities, so never negative: rounding is adding a half.
        double v = fromValue_ + (to_ - fromValue_) * std::clamp(t, 0.0, 1.0);
        // The fraction is clamped above, so an easing curve that overshoots cannot leave the
        // range. Halfway from 255 to 0 is 127.5, which becomes 128.
        target_->setOpacity(int(v + 0.5));
    }

private:
    int from_, to_, fromValue_ = 0;
};

// Only takes up time, which holds back the steps after it in a Sequence.
class Delay : public Interval {
public:
    using Interval::Interval;
    void update(double) override {}
    bool changesNothing() const override { return true; }
};

class Animate : public Interval {
public:
    // The base is initialised before frames_, so frames.size() is read before the vector is moved
    // away.
    Animate(std::vector<Ref<SpriteFrame>> frames, double per)
        : Interval(per * double(frames.size())), frames_(std::move(frames)) {}
    void start(Node* n) override {
        Interval::start(n);
        shown_ = -1;
        // On a node that is not a sprite the action runs its time and changes nothing. Resetting
        // shown_ makes the first frame be set again on every start.
        sprite_ = n && n->drawKind() == DrawKind::Sprite ? static_cast<Sprite*>(n) : nullptr;
    }
    void update(double t) override {
        if (!sprite_ || frames_.empty()) return;
        int n = int(frames_.size());
        // With 4 frames, t = 0.5 gives index 2. The epsilon lets a product just under a whole
        // number count as that number, so a frame is not shown late, and the clamp keeps the index
        // in range for fractions below 0.
        int i = t >= 1 ? n - 1 : std::clamp(int(std::floor(t * n + kEpsilon)), 0, n - 1);
        if (i != shown_) {
            sprite_->setDisplayFrame(frames_[size_t(i)].get());
            shown_ = i;
        }
    }

private:
    std::vector<Ref<SpriteFrame>> frames_;
    int shown_ = -1;
    Sprite* sprite_ = nullptr;
};

class ProgressTo : public Interval {
public:
    ProgressTo(double t, float to) : Interval(t), to_(to) {}
    void start(Node* n) override {
        Interval::start(n);
        bar_ = n && n->drawKind() == DrawKind::ProgressBar ? static_cast<ProgressBar*>(n) : nullptr;
        from_ = bar_ ? bar_->percentage() : 0;
    }
    void update(double t) override {
        if (bar_) bar_->setPercentage(t >= 1 ? to_ : float(from_ + (to_ - from_) * t));
    }

private:
    float to_, from_ = 0;
    ProgressBar* bar_ = nullptr;
};

// Calls its function once per start, whatever the fraction. The flag is set before the call, so an
// update made from inside the function does not call it again.
class Instant : public Action {
public:
    explicit Instant(std::function<void(Node*)> fn) : Action(0), fn_(std::move(fn)) {}
    void start(Node* n) override {
        Action::start(n);
        fired_ = false;
    }
    void update(double) override {
        if (fired_) return;
        fired_ = true;
        fn_(target_);
    }

private:
    std::function<void(Node*)> fn_;
    bool fired_ = false;
};

// Runs its steps one after another. begin_ is the time the current step begins, counted from the
// start of the sequence, and started_ tells whether that step has been started.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionRef> steps) : Action(0), steps_(std::move(steps)) {
        for (auto& s : steps_) total_ += s->duration();
        duration_ = total_;
    }
    void start(Node* n) override {
        Action::start(n);
        current_ = 0;
        started_ = false;
        stopped_ = false;
        begin_ = 0;
    }
    // Runs every step whose time has come, so leftover time passes into the next step and a
    // zero-length step acts in the same frame as the step before it ends.
    void update(double t) override {
        // Without any length, time stands at 0 for a fraction of 0 or more. A fraction below 0
        // gives -1, which keeps the first step from starting.
        const double now = total_ > 0 ? t * total_ : (t >= 0 ? 0 : -1);
        // Most frames fall inside the running step: its end and pace are kept at hand.
        if (started_ && t < 1 && now < end_ - kEpsilon) {
            running_->update(std::max(0.0, (now - begin_) * pace_));
            return;
        }
        // With steps of 0.2, 0 and 0.3, a jump to time 0.25 finishes the first, runs the second
        // and starts the third at (0.25 - 0.2) / 0.3, about 0.17.
        while (current_ < steps_.size()) {
            Action* s = steps_[current_].get();
            const double d = s->duration();
            const double end = begin_ + d;
            if (!started_) {
                if (now < begin_ - kEpsilon && !(t >= 1)) return;
                s->start(target_);
                started_ = true;
                running_ = s;
                end_ = end;
                pace_ = d > 0 ? 1 / d : 0;
            }
            if (t >= 1 || now >= end - kEpsilon) {
                s->update(1);
                s->stop();
                ++current_;
                started_ = false;
                begin_ = end;
                // The step may have stopped this sequence from inside its own update, so the next
                // one must not start. In that case the step has been stopped twice: by stop()
                // below and by the call above.
                if (stopped_) return;
                continue;
            }
            // A step may start up to kEpsilon early; the max keeps its fraction from going below
            // 0.
            s->update(d > 0 ? std::max(0.0, (now - begin_) * pace_) : 1);
            return;
        }
    }
    void stop() override {
        stopped_ = true;
        if (started_ && current_ < steps_.size()) steps_[current_]->stop();
    }
    // Moves the running step's window into the sequence's time and cuts it off at the step's end.
    // After a delay of 0.2, a move of 0.3 gives 0 to 0.3, which becomes 0.2 to 0.5.
    bool lane(double now, bool topLevel, ActionLane& out) override {
        if (stopped_ || !started_ || (topLevel && total_ == kForever)) return false;
        if (!running_->lane(now - begin_, false, out)) return false;
        out.from += begin_;
        out.until = std::min(out.until + begin_, end_);
        return true;
    }

private:
    std::vector<ActionRef> steps_;
    double total_ = 0, begin_ = 0;
    // The running step, where it ends and 1 / its length.
    Action* running_ = nullptr;
    double end_ = 0, pace_ = 0;
    size_t current_ = 0;
    bool started_ = false, stopped_ = false;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionRef> steps) : Action(0), steps_(std::move(steps)) {
        for (auto& s : steps_) total_ = std::max(total_, s->duration());
        duration_ = total_;
    }
    void start(Node* n) override {
        Action::start(n);
        stopped_ = false;
        finished_.assign(steps_.size(), false);
        // All steps start before any is updated, so none records a position already moved by
        // another's update.
        for (auto& s : steps_) s->start(n);
    }
    void update(double t) override {
        double now = t * total_;
        for (size_t i = 0; i < steps_.size(); ++i) {
            if (finished_[i]) continue;
            double d = steps_[i]->duration();
            if (t >= 1 || d <= 0 || now >= d - kEpsilon) {
                steps_[i]->update(1);
                steps_[i]->stop();
                finished_[i] = true;
            } else {
                steps_[i]->update(now / d);
            }
            // A call step stopped or removed the node: the other steps must not touch it.
            if (stopped_) return;
        }
    }
    // Finished steps were stopped when they ended and are not stopped again. The size check covers
    // a stop before the first start, when finished_ is still empty.
    void stop() override {
        stopped_ = true;
        for (size_t i = 0; i < steps_.size(); ++i)
            if (i < finished_.size() && !finished_[i]) steps_[i]->stop();
    }
    // Several steps may run at once, and a lane names a single action.
    bool lane(double, bool, ActionLane&) override { return false; }

private:
    std::vector<ActionRef> steps_;
    std::vector<bool> finished_;
    double total_ = 0;
    bool stopped_ = false;
};

class Repeat : public Action {
public:
    // The order matters: the base reads the length from the parameter before it is moved away, and
    // pace_ reads it from inner_, which is declared, and so initialised, earlier.
    Repeat(ActionRef inner, int times)
        : Action(times < 0 ? kForever : inner->duration() * times),
          inner_(std::move(inner)),
          times_(times),
          pace_(inner_->duration() > 0 ? 1 / inner_->duration() : 0) {}
    void start(Node* n) override {
        Action::start(n);
        count_ = 0;
        innerElapsed_ = 0;
        stopped_ = false;
        if (times_ != 0) inner_->start(n);
    }
    void update(double t) override {
        // Only reached when nested in a finite container.
        if (times_ < 0) return;
        double target = t * duration_;
        advanceTo(target, t >= 1);
    }
    // A counted repeat goes through Action::step and update to advanceTo. An endless one keeps its
    // own time within the round and never sets done_.
    void step(double dt) override {
        if (times_ >= 0) {
            Action::step(dt);
            return;
        }
        elapsed_ += dt;
        const double d = inner_->duration();
        if (d <= 0) {
            // An empty loop body runs once a frame instead of forever within one.
            inner_->update(1);
            inner_->stop();
            if (!stopped_) inner_->start(target_);
            return;
        }
        innerElapsed_ += dt;
        // Most frames fall inside one round.
        if (innerElapsed_ < d - kEpsilon) {
            inner_->update(innerElapsed_ * pace_);
            return;
        }
        // A long frame may finish several rounds: with a length of 0.3 and 0.65 elapsed, two
        // rounds end and the third is updated at 0.05 / 0.3.
        while (innerElapsed_ >= d - kEpsilon) {
            inner_->update(1);
            inner_->stop();
            // Checked before the restart, so a round that stopped this action does not begin again
            // on the node.
            if (stopped_) return;
            innerElapsed_ -= d;
            // A round may end up to kEpsilon early, which would leave a tiny negative remainder.
            if (innerElapsed_ < 0) innerElapsed_ = 0;
            inner_->start(target_);
        }
        inner_->update(innerElapsed_ * pace_);
    }
    void stop() override {
        stopped_ = true;
        inner_->stop();
    }
    // Endless repeats run in rounds of the inner action, and only when stepped themselves.
    bool lane(double now, bool topLevel, ActionLane& out) override {
        if (times_ >= 0 || !topLevel || stopped_ || !(pace_ > 0)) return false;
        if (!inner_->lane(innerElapsed_, false, out)) return false;
        // The time at which the present round began: at 1.0 with 0.1 spent in the round it is 0.9,
        // so an inner window of 0 to 0.3 becomes 0.9 to 1.2.
        const double round = now - innerElapsed_;
        out.from += round;
        out.until = std::min(out.until, inner_->duration()) + round;
        return true;
    }

private:
    // Brings a counted repeat up to the target time. With 3 rounds of 0.5 and a target of 1.2, two
    // rounds are finished and the third is updated at 0.4. `last` finishes every remaining round
    // whatever the rounding, and also runs all rounds of an action without length at once.
    void advanceTo(double target, bool last) {
        const double d = inner_->duration();
        while (count_ < times_) {
            double end = (count_ + 1) * d;
            if (last || target >= end - kEpsilon) {
                inner_->update(1);
                inner_->stop();
                if (stopped_) return;
                ++count_;
                // Not started again after the last round, which would record the node's state and
                // leave an action running.
                if (count_ < times_) inner_->start(target_);
                continue;
            }
            inner_->update(d > 0 ? (target - count_ * d) / d : 1);
            return;
        }
    }

    ActionRef inner_;
    int times_;
    double pace_;  // 1 / the inner action's length
    int count_ = 0;
    double innerElapsed_ = 0;
    bool stopped_ = false;
};

// An easing curve with its rate (the curves without one ignore it).
using Curve = double (*)(double t, float rate);

// Bends the fraction with a curve before the inner action sees it; the length stays the same.
class Ease : public Action {
public:
    Ease(ActionRef inner, Curve curve, float rate)
        : Action(inner->duration()), inner_(std::move(inner)), curve_(curve), rate_(rate) {}
    void start(Node* n) override {
        Action::start(n);
        inner_->start(n);
    }
    // The end skips the curve, so the inner action gets exactly 1. A curve ending a hair below 1
    // could leave it unfinished.
    void update(double t) override { inner_->update(t >= 1 ? 1.0 : curve_(t, rate_)); }
    void stop() override { inner_->stop(); }
    // A lane has an even pace, which cannot describe a curve.
    bool lane(double, bool, ActionLane&) override { return false; }

private:
    ActionRef inner_;
    Curve curve_;
    float rate_;
};

}  // namespace

// Runs past 1 and comes back: 0 at t = 0, about 1.088 at 0.5 and 1 at t = 1.
double easeBackOutCurve(double t) {
    constexpr double s = 1.70158;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
// Pulls back below 0 before going forward: about -0.088 at t = 0.5.
double easeBackInCurve(double t) {
    constexpr double s = 1.70158;
    return t * t * ((s + 1) * t - s);
}
// Four pieces of one parabola that meet at 1. Since 7.5625 is 2.75 squared, the first reaches 1 at
// t = 1 / 2.75; the others dip to 0.75, 0.9375 and 0.984375 and climb back to 1.
double easeBounceOutCurve(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

ActionRef moveBy(double t, float dx, float dy) { return make<MoveBy>(t, Vec2{dx, dy}); }
ActionRef moveTo(double t, float x, float y) { return make<MoveTo>(t, Vec2{x, y}); }
ActionRef rotateBy(double t, float a) { return make<RotateBy>(t, a); }
ActionRef rotateTo(double t, float a) { return make<RotateTo>(t, a); }
ActionRef scaleTo(double t, float s) { return make<ScaleTo>(t, s, s); }
ActionRef scaleTo(double t, float sx, float sy) { return make<ScaleTo>(t, sx, sy); }
ActionRef jumpBy(double t, float dx, float dy, float h, int jumps) { return make<JumpBy>(t, Vec2{dx, dy}, h, jumps); }
// Begins at opacity 0 even when the node is already partly visible; fadeTo goes on from the
// present opacity.
ActionRef fadeIn(double t) { return make<FadeTo>(t, 0, 255); }
ActionRef fadeOut(double t) { return make<FadeTo>(t, 255, 0); }
ActionRef fadeTo(double t, int o) { return make<FadeTo>(t, -1, o); }
ActionRef delay(double t) { return make<Delay>(t); }
ActionRef animate(std::vector<Ref<SpriteFrame>> frames, double per) { return make<Animate>(std::move(frames), per); }
ActionRef progressTo(double t, float p) { return make<ProgressTo>(t, p); }

ActionRef place(float x, float y) {
    return make<Instant>([x, y](Node* n) { n->setPosition(x, y); });
}
ActionRef call(std::function<void()> fn) {
    return make<Instant>([fn = std::move(fn)](Node*) { fn(); });
}
// The function gets the node given here, not the one the action runs on. Only a plain pointer is
// kept, so that node must still exist when the call is made.
ActionRef callWith(std::function<void(Node*)> fn, Node* node) {
    return make<Instant>([fn = std::move(fn), node](Node*) { fn(node); });
}
ActionRef removeSelf() {
    return make<Instant>([](Node* n) { n->removeFromParent(); });
}
ActionRef flipY(bool on) {
    return make<Instant>([on](Node* n) { n->setFlippedY(on); });
}
ActionRef show() {
    return make<Instant>([](Node* n) { n->setVisible(true); });
}
ActionRef hide() {
    return make<Instant>([](Node* n) { n->setVisible(false); });
}

ActionRef seq(std::vector<ActionRef> steps) { return make<Sequence>(std::move(steps)); }
ActionRef spawn(std::vector<ActionRef> steps) { return make<Spawn>(std::move(steps)); }
// Has to be stepped itself: inside another container its update does nothing.
ActionRef forever(ActionRef inner) { return make<Repeat>(std::move(inner), -1); }
// A negative count becomes 0, as Repeat would take it for endless.
ActionRef repeat(ActionRef inner, int times) { return make<Repeat>(std::move(inner), std::max(0, times)); }

ActionRef easeBackOut(ActionRef a) {
    return make<Ease>(
        std::move(a), [](double t, float) { return easeBackOutCurve(t); }, 1.f);
}
ActionRef easeBackIn(ActionRef a) {
    return make<Ease>(
        std::move(a), [](double t, float) { return easeBackInCurve(t); }, 1.f);
}
ActionRef easeBounceOut(ActionRef a) {
    return make<Ease>(
        std::move(a), [](double t, float) { return easeBounceOutCurve(t); }, 1.f);
}
// Raises the fraction to the rate: with rate 2, t = 0.5 gives 0.25, a slow start.
ActionRef easeIn(ActionRef a, float rate) {
    return make<Ease>(
        std::move(a), [](double t, float r) { return std::pow(t, double(r)); }, rate);
}
// Uses the inverse power: with rate 2, t = 0.5 gives about 0.71, a quick start that slows down.
ActionRef easeOut(ActionRef a, float rate) {
    return make<Ease>(
        std::move(a), [](double t, float r) { return std::pow(t, 1.0 / r); }, rate);
}

}  // namespace eng
