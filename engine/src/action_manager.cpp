#include "engine/action_manager.h"

#include <algorithm>

namespace eng {

Action* ActionManager::add(Node* target, ActionRef action) {
    if (!target || !action) return nullptr;
    action->start(target);
    Action* raw = action.get();
    (updating_ ? added_ : entries_).push_back({target, std::move(action)});
    return raw;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Entries are only appended to `added_` and marked stopped while we walk them.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || !e.target->isRunning()) continue;
        ActionRef keepAction = e.action;
        Ref<Node> keepTarget(e.target);  // a removeSelf step may drop the last reference
        keepAction->step(dt);
        // `e` may have moved? No: entries_ does not grow during the walk.
        if (!entries_[i].stopped && keepAction->isDone()) {
            entries_[i].stopped = true;
            keepAction->stop();
            dirty_ = true;
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (dirty_) {
        std::vector<Entry> dead;
        auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
        dead.assign(std::make_move_iterator(it), std::make_move_iterator(entries_.end()));
        entries_.erase(it, entries_.end());
        dirty_ = false;
        // `dead` releases its actions here, after the vector is consistent again.
    }
    if (!added_.empty() && !updating_) {
        std::vector<Entry> fresh;
        fresh.swap(added_);
        for (auto& e : fresh)
            if (!e.stopped) entries_.push_back(std::move(e));
    }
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

void ActionManager::remove(Action* action) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.action.get() == action && !e.stopped) {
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

size_t ActionManager::size() const {
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.stopped) ++n;
    return n;
}

void ActionManager::clear() {
    std::vector<Entry> a, b;
    a.swap(entries_);
    b.swap(added_);
    for (auto& e : a) e.stopped = true;
    for (auto& e : b) e.stopped = true;
}

}  // namespace eng
