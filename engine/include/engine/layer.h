// Layers receive touches and the back key; scenes are the roots the director runs.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/touch.h"

namespace eng {

class Layer : public Node {
public:
    static Ref<Layer> create() { return make<Layer>(); }
    Layer();
    ~Layer() override;

    // Registered when the layer enters the running scene, removed when it leaves.
    void setTouchEnabled(bool on);
    void setKeypadEnabled(bool on);
    int touchPriority() const { return touchPriority_; }

    // Default: a multi-touch delegate with the layer's priority.
    virtual void registerWithTouchDispatcher();

    // Single-touch delegates: return true to claim the touch (its moves and end follow).
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    // The system took the touch away (a call, a gesture of its own): by default nothing acts,
    // as if the finger had been lifted nowhere.
    virtual void onTouchCancelled(Touch*) {}
    // Multi-touch delegates.
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}

    virtual void keyBackClicked() {}

    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "Layer"; }

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    int touchPriority_ = 0;
};

class Scene : public Node {
public:
    static Ref<Scene> create() { return make<Scene>(); }
    Scene();
    const char* kind() const override { return "Scene"; }
};

}  // namespace eng
