/*
 * Calls functions on behalf of nodes, on every update or at an interval. update() walks timers_,
 * and the functions it calls may schedule and unschedule freely: meanwhile new timers go to added_
 * and ended ones are only marked dead, until compact() runs after the walk. Queries therefore look
 * through both lists and pass over the dead.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "walked_list.h"

namespace eng {

namespace {
// Ten steps of 0.1 add up to slightly less than 1; this slack lets a one-second timer fire on the
// tenth all the same.
constexpr double kEpsilon = 1e-9;
}

// For a timer already running, the new `fn` is dropped and the elapsed time kept. A dead entry
// does not match, so unscheduling and scheduling again within one update starts afresh.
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
                // Marked rather than erased, as the function being called may be this very
                // timer's.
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
    // Timers are only appended to `added_` and marked dead while we walk, so each one's function
    // is called where it lies: no copy, no allocation per call.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.dead || !t.target->ticks()) continue;
        Ref<Node> keep(t.target);  // a timer may remove its own node
        if (t.interval <= 0) {
            t.fn(float(dt));
            continue;
        }
        t.elapsed += dt;
        // Leftover time carries over, so a one-second timer fires at 1, 2, 3 … without drift.
        if (t.elapsed >= t.interval - kEpsilon) {
            // Fires at most once per update: after a step of 2.5 a one-second timer fires once,
            // and the 1.5 left over make it fire again at the next.
            t.elapsed -= t.interval;
            if (t.elapsed < 0) t.elapsed = 0;
            t.fn(float(t.interval));
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    detail::compactWalkedList(timers_, added_, dead_, dirty_, updating_, compacting_,
                              [](const auto& t) { return t.dead; });
}

// Infinity when nothing is waiting, 0 when some timer runs on every update. Timers of nodes that
// do not tick are left out, as in update().
double Scheduler::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list) {
            if (t.dead || !t.target->ticks()) continue;
            if (t.interval <= 0) return 0;
            due = std::min(due, std::max(0.0, t.interval - t.elapsed));
        }
    return due;
}

size_t Scheduler::size() const {
    size_t n = 0;
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t.dead) ++n;
    return n;
}

void Scheduler::clear() {
    if (updating_) {
        for (auto* list : {&timers_, &added_})
            for (auto& t : *list) t.dead = true;
        dirty_ = true;
        return;
    }
    // Swapped out first, so the lists are already empty when the functions are destroyed and a
    // destructor among their captures calls back in here.
    std::vector<Timer> a, b;
    a.swap(timers_);
    b.swap(added_);
}

}  // namespace eng
