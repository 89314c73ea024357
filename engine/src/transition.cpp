/*
 * Runs the change from one scene to another as a scene of its own that holds both. It is created
 * around the incoming scene, given the outgoing one through begin, and then advanced by time until
 * it marks itself finished. The incoming scene is entered along with the transition, while the
 * outgoing one is exited and cleaned up with it.
 */
#include "engine/transition.h"

#include <algorithm>

#include "engine/director.h"

namespace eng {

std::string_view transitionName(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::None:
            return "none";
        case TransitionKind::Fade:
            return "fade";
        case TransitionKind::PageTurnForward:
            return "pageturn-forward";
        case TransitionKind::PageTurnBackward:
            return "pageturn-backward";
        case TransitionKind::FadeTR:
            return "fade-tr";
        case TransitionKind::FadeBL:
            return "fade-bl";
        case TransitionKind::FadeUp:
            return "fade-up";
    }
    return "none";
}

// Returns null without an incoming scene. A negative duration becomes zero, and the transition
// takes the incoming scene's name.
Ref<TransitionScene> TransitionScene::create(TransitionKind kind, double duration, Ref<Scene> incoming) {
    if (!incoming) return nullptr;
    auto t = make<TransitionScene>();
    t->kind_ = kind;
    t->duration_ = std::max(0.0, duration);
    t->in_ = std::move(incoming);
    t->setName(t->in_->name());
    return t;
}

// A zero duration counts as complete, which also avoids dividing by zero.
double TransitionScene::progress() const { return duration_ <= 0 ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0); }

void TransitionScene::begin(Ref<Scene> outgoing) { out_ = std::move(outgoing); }

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The incoming scene starts running now: its opening plays while the transition shows.
    in_->onEnter();
}

void TransitionScene::advance(double dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The tolerance absorbs rounding in the summed steps: ten steps of 0.1 add up to slightly less
    // than 1.0 and still finish a one-second transition.
    if (elapsed_ >= duration_ - 1e-9) finish();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    // Overshoot is cut off, so elapsed time never stays beyond the duration.
    elapsed_ = duration_;
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The check keeps a scene that has already been exited from being exited twice. The incoming
    // scene is not exited here.
    if (out_ && out_->isRunning()) out_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    // Lets go of the outgoing scene once it is cleaned up, so a second cleanup does not reach it.
    out_ = nullptr;
}

Ref<TransitionScene> transitionFade(double t, Ref<Scene> s) {
    return TransitionScene::create(TransitionKind::Fade, t, std::move(s));
}
Ref<TransitionScene> transitionPageTurn(double t, Ref<Scene> s, bool backwards) {
    return TransitionScene::create(backwards ? TransitionKind::PageTurnBackward : TransitionKind::PageTurnForward, t,
                                   std::move(s));
}
Ref<TransitionScene> transitionFadeTR(double t, Ref<Scene> s) {
    return TransitionScene::create(TransitionKind::FadeTR, t, std::move(s));
}
Ref<TransitionScene> transitionFadeBL(double t, Ref<Scene> s) {
    return TransitionScene::create(TransitionKind::FadeBL, t, std::move(s));
}
Ref<TransitionScene> transitionFadeUp(double t, Ref<Scene> s) {
    return TransitionScene::create(TransitionKind::FadeUp, t, std::move(s));
}

}  // namespace eng
