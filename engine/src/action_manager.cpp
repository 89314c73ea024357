#include "engine/action_manager.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "walked_list.h"

namespace eng {

namespace {
// The steps' own tolerance for a frame that ends a step.
constexpr double kLaneEpsilon = 1e-9;
constexpr size_t kLookAhead = 4;
}  // namespace

Action* ActionManager::add(Node* target, ActionRef action) {
    if (!target || !action) return nullptr;
    action->start(target);
    Action* raw = action.get();
    Entry e;
    e.target = target;
    e.action = std::move(action);
    (updating_ ? added_ : entries_).push_back(std::move(e));
    return raw;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // While we walk, entries are only appended to `added_` and marked stopped, never released,
    // so every action outlives its step. Its node may not (a removeSelf can drop the last
    // reference), but the node's cleanup stops its actions first and a stopped composite goes
    // no further, so nothing touches the node after.
    // Nothing is added to or taken from `entries_` during the walk, so its memory stays put.
    Entry* const entries = entries_.data();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // The nodes and steps lie all over the heap: ask for the ones a few entries on early.
        if (i + kLookAhead < count) {
            __builtin_prefetch(entries[i + kLookAhead].target);
            __builtin_prefetch(entries[i + kLookAhead].laneStep);
        }
        Entry& e = entries[i];
        if (e.stopped || !e.target->ticks()) continue;
        const double behind = e.behind + dt;
        // Inside its lane nothing but the lane's step changes: it alone is driven.
        if (e.laneStep && behind < e.left) [[likely]] {
            e.behind = behind;
            e.laneStep->update(e.progress + behind * e.pace);
            continue;
        }
        stepWhole(e, behind);
    }
    updating_ = false;
    compact();
}

void ActionManager::stepWhole(Entry& e, double behind) {
    // The action catches up on the whole time since it was last stepped, then finds its next lane.
    Action* action = e.action.get();
    e.behind = 0;
    e.laneStep = nullptr;
    action->step(behind);
    if (e.stopped) return;
    if (action->isDone()) {
        e.stopped = true;
        action->stop();
        dirty_ = true;
        return;
    }
    ActionLane lane;
    const double now = action->elapsed();
    if (action->lane(now, true, lane)) {
        e.laneStep = lane.step;
        e.left = lane.until - now - kLaneEpsilon;
        e.progress = std::max(0.0, (now - lane.from) * lane.pace);
        e.pace = lane.pace;
    }
}

void ActionManager::compact() {
    detail::compactWalkedList(entries_, added_, dead_, dirty_, updating_, compacting_,
                              [](const Entry& e) { return e.stopped; });
}

void ActionManager::removeAllFor(const Node* target) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target && !e.stopped) {
                e.stopped = true;
                dirty_ = true;
                e.action->stop();
            }
    if (!updating_) compact();
}

void ActionManager::removeByTag(const Node* target, int tag) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target && !e.stopped && e.action->tag() == tag) {
                e.stopped = true;
                dirty_ = true;
                e.action->stop();
                if (!updating_) compact();
                return;  // one action per call, the first started
            }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target && !e.stopped && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

int ActionManager::countFor(const Node* target) const {
    int n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target && !e.stopped) ++n;
    return n;
}

double ActionManager::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list) {
            if (e.stopped || !e.target->ticks()) continue;
            // Only a lane that is a delay waits; anything else may change a node every frame.
            if (!e.laneStep || !e.laneStep->changesNothing()) return 0;
            due = std::min(due, std::max(0.0, e.left - e.behind));
        }
    return due;
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.stopped) ++n;
    return n;
}

void ActionManager::clear() {
    if (updating_) {
        // Released once the walk is over.
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list) e.stopped = true;
        dirty_ = true;
        return;
    }
    std::vector<Entry> a, b;
    a.swap(entries_);
    b.swap(added_);
    for (auto& e : a) e.stopped = true;
    for (auto& e : b) e.stopped = true;
}

}  // namespace eng
