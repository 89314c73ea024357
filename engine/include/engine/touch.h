// Touches and their dispatch: button menus first, then single-touch delegates by priority
// (a swallowing delegate that claims a touch keeps it), then multi-touch delegates by priority.
#pragma once

#include <set>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Layer;

struct Touch {
    int id = 0;
    Vec2 location;      // design points
    Vec2 previous;      // design points
    Vec2 start;         // design points
    Vec2 viewLocation;  // view pixels, origin top left
};

constexpr int kMenuTouchPriority = -128;

class TouchDispatcher {
public:
    void addStandardDelegate(Layer* delegate, int priority);
    void addTargetedDelegate(Layer* delegate, int priority, bool swallows);
    void removeDelegate(Layer* delegate);
    void removeAll();
    bool hasDelegate(const Layer* delegate) const;

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

    // The back key goes to every layer that enabled it, in the order they entered.
    void addKeypadDelegate(Layer* delegate);
    void removeKeypadDelegate(Layer* delegate);
    void backKey();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        Layer* delegate;
        int priority;
        bool targeted;
        bool swallows;
        long order;
        std::set<int> claimed;
        bool removed = false;
    };
    void insert(Handler h);
    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    void compact();

    std::vector<Handler> handlers_;
    std::vector<Handler> pending_;  // registered while a touch is being dispatched
    std::vector<Layer*> keypad_;
    std::set<int> live_;  // touches whose beginning went through the dispatcher
    long nextOrder_ = 0;
    int dispatching_ = 0;
};

}  // namespace eng
