/*
 * Maintains the scene tree: ownership, order, running state and transforms. A parent holds
 * references to its children sorted by z, and each child points back without owning. Entering and
 * leaving spread downwards, and a child added to a running parent enters at once; removal runs
 * onExit, then cleanup, then detaches. Actions, timers and observers are kept by the Director's
 * services under the node's address, so the destructor must withdraw them.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/director.h"

namespace eng {

Node::~Node() {
    // Children outlive nothing: detach them so none points back at a dead parent.
    for (auto& c : children_) c->parent_ = nullptr;
    // Nothing that keeps a callback to this node may call it any more.
    if (auto* d = Director::existing()) {
        d->actionManager().removeAllFor(this);
        d->scheduler().unscheduleAllFor(this);
        d->notificationCenter().removeAllObservers(this);
    }
}

void Node::addChild(Node* child) { addChild(child, child->z_, child->tag_); }
void Node::addChild(Node* child, int z) { addChild(child, z, child->tag_); }

void Node::addChild(Node* child, int z, int tag) {
    // A child that already has a parent stays where it is; remove it there first to move it.
    if (!child || child->parent_) return;
    child->z_ = z;
    child->tag_ = tag;
    insertChild(child);
    // Must precede onEnter, which takes root_ from the parent.
    child->parent_ = this;
    if (running_) child->onEnter();
    changed();
}

void Node::insertChild(Node* child) {
    // A paused parent pauses whatever joins it, but a paused child stays paused under a parent
    // that is not.
    if (paused_) child->pause();
    // Stable: after every sibling with the same or a lower z.
    auto it = std::upper_bound(children_.begin(), children_.end(), child->z_,
                               [](int z, const Ref<Node>& n) { return z < n->z_; });
    // Among z values 0, 0, 1 a new 0 lands third, just before the 1.
    children_.insert(it, Ref<Node>(child));
}

void Node::removeChild(Node* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    Ref<Node> keep = *it;  // alive until we are done with it
    if (child->running_) child->onExit();
    child->cleanup();
    child->parent_ = nullptr;
    // Searched again, because onExit or cleanup may have changed children_ and made the first
    // iterator stale.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    changed();
}

void Node::removeChildByTag(int tag) {
    if (Node* c = getChildByTag(tag)) removeChild(c);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// The child is neither exited nor cleaned up, so it keeps running with its actions and timers.
void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The list may hold the last reference, and the erase would then destroy the child.
    Ref<Node> keep = *it;
    children_.erase(it);
    child->z_ = z;
    insertChild(child);
    changed();
}

void Node::setZOrder(int z) {
    // The parent's list is sorted by z, so a changed z needs a new place in it.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        z_ = z;
}

Affine Node::nodeToParentTransform() const {
    double rad = rotation_ * std::numbers::pi / 180.0;
    float c = float(std::cos(rad)), s = float(std::sin(rad));
    // Clockwise rotation with y up, then scale; the anchor point sits at the position.
    Affine m{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, position_.x, position_.y};
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Moves the origin so that the anchor point lands on position_. With scale 2, no rotation,
    // width 100, anchor 0.5 and x = 300, tx becomes 300 - 2 * 50 = 200.
    m.tx -= m.a * ap.x + m.c * ap.y;
    m.ty -= m.b * ap.x + m.d * ap.y;
    if (flipY_) {
        // Local y becomes height - y, which mirrors the content inside its own box. As the
        // right-hand factor it applies before scale and rotation.
        Affine f{1.f, 0, 0, -1.f, 0, contentSize_.height};
        m = m * f;
    }
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

// The chain up to the root is rebuilt on each call, so the result follows any ancestor that has
// moved.
Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(Ref<Action> action) {
    return Director::instance().actionManager().add(this, std::move(action));
}
void Node::stopAllActions() { Director::instance().actionManager().removeAllFor(this); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeByTag(this, tag); }
Action* Node::getActionByTag(int tag) const { return Director::instance().actionManager().getByTag(this, tag); }
int Node::numberOfRunningActions() const { return Director::instance().actionManager().countFor(this); }

void Node::scheduleTimer(TimerKey key, std::function<void(float)> fn, float interval) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval);
}
void Node::unscheduleTimer(TimerKey key) { Director::instance().scheduler().unschedule(this, key); }
bool Node::isTimerScheduled(TimerKey key) const { return Director::instance().scheduler().isScheduled(this, key); }
void Node::unscheduleAllTimers() { Director::instance().scheduler().unscheduleAllFor(this); }

void Node::pause() {
    paused_ = true;
    for (auto& c : children_) c->pause();
}

// Clears the flag in the whole subtree, even on a child that had been paused on its own.
void Node::resume() {
    paused_ = false;
    for (auto& c : children_) c->resume();
}

void Node::onEnter() {
    // Inner nodes copy root_, so a parent has to enter before its children. A node without a
    // parent is the root and gets a new entry number and a change count from zero.
    if (parent_) {
        root_ = parent_->root_;
    } else {
        root_ = this;
        entry_ = Director::instance().newSceneEntry();
        changes_ = 0;
    }
    // Set before the children enter, so a child added meanwhile enters through addChild. The loop
    // below skips those already running and those removed since the copy.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    root_ = nullptr;
    auto kids = children_;
    for (auto& c : kids)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    // onExit leaves actions and timers in place; this call is what drops them, for the whole
    // subtree.
    stopAllActions();
    unscheduleAllTimers();
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

static Json pair(float a, float b) { return Json::array({Json(a), Json(b)}); }

void Node::describe(Json& out) const {
    out.set("name", name_);
    out.set("kind", kind());
    out.set("pos", pair(position_.x, position_.y));
    out.set("anchor", pair(anchor_.x, anchor_.y));
    out.set("scale", pair(scaleX_, scaleY_));
    out.set("rotation", rotation_);
    out.set("opacity", opacity_);
    out.set("color", Json::array({Json(int(color_.r)), Json(int(color_.g)), Json(int(color_.b))}));
    out.set("visible", visible_);
    out.set("z", z_);
    out.set("tag", tag_);
    out.set("size", pair(contentSize_.width, contentSize_.height));
    // Written only when set, so a missing flipY means false.
    if (flipY_) out.set("flipY", true);
}

Json Node::dumpTree() const {
    Json j = Json::object();
    // Derived kinds such as MenuItemToggle extend describe, and their fields come before the
    // children.
    describe(j);
    Json kids = Json::array();
    // Children appear in list order, lowest z first.
    for (auto& c : children_) kids.push(c->dumpTree());
    j.set("children", std::move(kids));
    return j;
}

}  // namespace eng
