// Runs the actions of every running node, one step per frame.
#pragma once

#include <vector>

#include "engine/action.h"

namespace eng {

class ActionManager {
public:
    Action* add(Node* target, ActionRef action);
    void update(double dt);
    void removeAllFor(const Node* target);
    void removeByTag(const Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    int countFor(const Node* target) const;
    size_t size() const;
    void clear();
    // 0 when an action steps in the next frame; else the time until the first delay ends
    // (infinity when none runs).
    double secondsUntilDue() const;

private:
    struct Entry {
        Node* target = nullptr;
        ActionRef action;
        // Time since the action itself was last stepped; meanwhile its lane's step is driven
        // directly, at progress `progress + behind * pace`, while `behind` stays below `left`.
        double behind = 0;
        Action* laneStep = nullptr;
        double left = 0, progress = 0, pace = 0;
        bool stopped = false;
    };
    // Out of the frame's walk: most frames never come here.
    [[gnu::noinline]] void stepWhole(Entry& e, double behind);
    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // actions started while a frame's update runs
    std::vector<Entry> dead_;   // stopped, waiting to be released; kept to keep its memory
    bool updating_ = false;
    bool dirty_ = false;
    bool compacting_ = false;
};

}  // namespace eng
