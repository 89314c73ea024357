// Timers: node methods called every frame or at a fixed interval, after the frame's actions.
#pragma once

#include <functional>
#include <vector>

#include "engine/node.h"

namespace eng {

class Scheduler {
public:
    void schedule(Node* target, TimerKey key, std::function<void(float)> fn, float interval);
    void unschedule(const Node* target, TimerKey key);
    void unscheduleAllFor(const Node* target);
    bool isScheduled(const Node* target, TimerKey key) const;
    void update(double dt);
    size_t size() const;
    void clear();
    // 0 when a timer runs every frame; else the time until the first one fires (infinity when
    // none is scheduled).
    double secondsUntilDue() const;

private:
    struct Timer {
        Node* target;
        TimerKey key;
        std::function<void(float)> fn;
        double interval;
        double elapsed = 0;
        bool dead = false;
    };
    void compact();

    std::vector<Timer> timers_;
    std::vector<Timer> added_;
    std::vector<Timer> dead_;
    bool updating_ = false;
    bool dirty_ = false;
    bool compacting_ = false;
};

}  // namespace eng
