// The scene graph node: transform, look, children in drawing order, actions and timers.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/json.h"
#include "engine/ref.h"

namespace eng {

class Action;
class Scheduler;

constexpr int kNoTag = -1;

// What a renderer draws for a node, fixed by the node's class, so drawing needs no type look-up.
enum class DrawKind : uint8_t { Nothing, Sprite, ProgressBar, Label, Particles, Box };

// A key that identifies a scheduled member function, so it can be unscheduled by the same name.
struct TimerKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const TimerKey&) const = default;
    template <class M>
    static TimerKey of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes));
        TimerKey k;
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }
};

// One look of one scene: the scene's entry into the running tree, numbered by the director and
// never numbered twice (a scene made where a freed one lay, or the same scene entering again,
// has another), and the changes counted in its tree since then. Equal looks show the same.
struct SceneLook {
    uint64_t entry = 0;  // 0: no scene
    uint64_t changes = 0;
    bool operator==(const SceneLook&) const = default;
};

class Node : public RefCounted {
public:
    static Ref<Node> create() { return make<Node>(); }
    Node() = default;
    ~Node() override;

    // --- hierarchy: children are kept in drawing order (z, then order of insertion) ---
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // Removing a child stops every action and timer of its subtree first.
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeFromParent();
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    const std::vector<Ref<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }
    void reorderChild(Node* child, int z);

    // --- transform and look ---
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { set(position_, p); }
    void setPosition(float x, float y) { set(position_, Vec2{x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { set(anchor_, a); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale (scale x) as read by code that only sets one factor.
    float scale() const { return scaleX_; }
    void setScale(float s) {
        set(scaleX_, s);
        set(scaleY_, s);
    }
    void setScaleX(float s) { set(scaleX_, s); }
    void setScaleY(float s) { set(scaleY_, s); }
    // Degrees, positive clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { set(rotation_, degrees); }
    int opacity() const { return opacity_; }
    void setOpacity(int o) { set(opacity_, o < 0 ? 0 : (o > 255 ? 255 : o)); }
    Color3 color() const { return color_; }
    void setColor(Color3 c) { set(color_, c); }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v); }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    int zOrder() const { return z_; }
    void setZOrder(int z);
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { set(contentSize_, s); }
    // Mirroring top to bottom about the node's centre; passes to children like any transform.
    bool isFlippedY() const { return flipY_; }
    void setFlippedY(bool f) { set(flipY_, f); }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's coordinates, with anchor, scale and rotation applied.
    Rect boundingBox() const;

    // --- actions ---
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- timers: a member function called every `interval` seconds (0: every frame) ---
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0) {
        T* self = static_cast<T*>(this);
        scheduleTimer(
            TimerKey::of(method), [self, method](float dt) { (self->*method)(dt); }, interval);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleTimer(TimerKey::of(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isTimerScheduled(TimerKey::of(method));
    }
    void scheduleTimer(TimerKey key, std::function<void(float)> fn, float interval);
    void unscheduleTimer(TimerKey key);
    bool isTimerScheduled(TimerKey key) const;
    void unscheduleAllTimers();

    // --- holding still: a paused node keeps its actions and timers with their elapsed times, and
    // they go on from there when it resumes. Its children are paused and resumed with it, and a
    // child added to a paused node is paused too. New actions and timers may be started on a
    // paused node; they wait with the rest.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Whether the node's actions and timers advance with the frame.
    bool ticks() const { return running_ && !paused_; }

    // --- lifecycle: a node runs while it is part of the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and timer of this subtree; called when the node leaves for good.
    virtual void cleanup();

    DrawKind drawKind() const { return drawKind_; }

    // --- what drawing needs to know: whether anything visible can have changed ---
    // One look of the scene this node heads while it is a running root: which of its entries into
    // the running tree, and the changes anywhere in its tree since then.
    SceneLook look() const { return {entry_, changes_}; }

    // --- description for tree dumps ---
    virtual const char* kind() const { return "Node"; }
    virtual void describe(Json& out) const;
    Json dumpTree() const;

protected:
    void insertChild(Node* child);
    // Something this node shows changed: the scene it runs in has to be drawn again.
    void changed() {
        if (root_) ++root_->changes_;
    }
    template <class T>
    void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed();
    }
    // A node this one draws without holding it as a child (a progress bar's picture): while
    // `owner` runs, what changes in `part` counts on the scene `owner` runs in; nullptr: nowhere.
    static void countChangesOn(Node* part, const Node* owner) { part->root_ = owner ? owner->root_ : nullptr; }

    // What every frame reads first, together: whether the node runs, its look and transform.
    bool running_ = false;
    bool paused_ = false;
    bool visible_ = true;
    bool flipY_ = false;
    DrawKind drawKind_ = DrawKind::Nothing;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int opacity_ = 255;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    Color3 color_;
    int tag_ = kNoTag;
    int z_ = 0;
    Node* parent_ = nullptr;
    // The running scene this node is part of (itself for a scene); set while it runs.
    Node* root_ = nullptr;
    uint64_t entry_ = 0, changes_ = 0;
    std::vector<Ref<Node>> children_;
    std::string name_;
};

}  // namespace eng
