#include "engine/scheduler.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double kEpsilon = 1e-9;
}

void Scheduler::schedule(Node* target, TimerKey key, std::function<void(float)> fn, float interval) {
    // Scheduling the same method again only changes its interval.
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (t.target == target && t.key == key && !t.dead) {
                t.interval = interval;
                return;
            }
    (updating_ ? added_ : timers_).push_back({target, key, std::move(fn), interval});
}

void Scheduler::unschedule(const Node* target, TimerKey key) {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (t.target == target && t.key == key) {
                t.dead = true;
                dirty_ = true;
            }
    if (!updating_) compact();
}

void Scheduler::unscheduleAllFor(const Node* target) {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (t.target == target) {
                t.dead = true;
                dirty_ = true;
            }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, TimerKey key) const {
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (t.target == target && t.key == key && !t.dead) return true;
    return false;
}

void Scheduler::update(double dt) {
    updating_ = true;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead || !timers_[i].target->isRunning()) continue;
        Ref<Node> keep(timers_[i].target);
        if (timers_[i].interval <= 0) {
            auto fn = timers_[i].fn;
            fn(float(dt));
            continue;
        }
        timers_[i].elapsed += dt;
        // Leftover time carries over, so a one-second timer fires at 1, 2, 3 … without drift.
        if (timers_[i].elapsed >= timers_[i].interval - kEpsilon) {
            timers_[i].elapsed -= timers_[i].interval;
            if (timers_[i].elapsed < 0) timers_[i].elapsed = 0;
            auto fn = timers_[i].fn;
            fn(float(timers_[i].interval));
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (dirty_) {
        std::vector<Timer> dead;
        auto it = std::stable_partition(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; });
        dead.assign(std::make_move_iterator(it), std::make_move_iterator(timers_.end()));
        timers_.erase(it, timers_.end());
        std::erase_if(added_, [](const Timer& t) { return t.dead; });
        dirty_ = false;
    }
    if (!added_.empty() && !updating_) {
        for (auto& t : added_) timers_.push_back(std::move(t));
        added_.clear();
    }
}

size_t Scheduler::size() const {
    size_t n = 0;
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t.dead) ++n;
    return n;
}

void Scheduler::clear() {
    std::vector<Timer> a, b;
    a.swap(timers_);
    b.swap(added_);
}

}  // namespace eng
