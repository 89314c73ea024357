// Transitions between two scenes. While one runs it is the running scene: both scenes run their
// actions and timers, no touch or back key reaches either, and the outgoing scene leaves and is
// cleaned up when it ends.
#pragma once

#include <string_view>

#include "engine/layer.h"

namespace eng {

enum class TransitionKind { None, Fade, PageTurnForward, PageTurnBackward, FadeTR, FadeBL, FadeUp };

std::string_view transitionName(TransitionKind kind);

class TransitionScene : public Scene {
public:
    static Ref<TransitionScene> create(TransitionKind kind, double duration, Ref<Scene> incoming);

    TransitionKind transitionKind() const { return kind_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // 0 … 1
    double progress() const;
    Scene* incoming() const { return in_.get(); }
    Scene* outgoing() const { return out_.get(); }
    bool isFinished() const { return finished_; }

    // Director use.
    void begin(Ref<Scene> outgoing);
    void advance(double dt);
    void finish();

    const char* kind() const override { return "Transition"; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    TransitionKind kind_ = TransitionKind::Fade;
    double duration_ = 0, elapsed_ = 0;
    Ref<Scene> in_, out_;
    bool finished_ = false;
};

Ref<TransitionScene> transitionFade(double t, Ref<Scene> scene);
Ref<TransitionScene> transitionPageTurn(double t, Ref<Scene> scene, bool backwards);
Ref<TransitionScene> transitionFadeTR(double t, Ref<Scene> scene);
Ref<TransitionScene> transitionFadeBL(double t, Ref<Scene> scene);
Ref<TransitionScene> transitionFadeUp(double t, Ref<Scene> scene);

}  // namespace eng
