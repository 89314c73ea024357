/*
 * Passes touches and the back key on to the layers registered for them. Each phase of a touch goes
 * through one routine, which offers it first to the targeted handlers, one touch at a time, and
 * then hands the touches that nobody swallowed to the standard handlers as a group. Handlers may
 * register or unregister layers while they run, so during a dispatch the list keeps its length:
 * removals are marked, additions wait in a second list, and the outermost dispatch settles both at
 * its end.
 */
#include "engine/touch.h"

#include <algorithm>

#include "engine/layer.h"

namespace eng {

void TouchDispatcher::insert(Handler h) {
    // The number is taken at registration, even for an entry that has to wait, so compacting can
    // still sort it by when it was registered.
    h.order = nextOrder_++;
    if (dispatching_) {
        pending_.push_back(std::move(h));
        return;
    }
    // Menus first, then single-touch delegates, then multi-touch ones; each by priority, then
    // in the order they registered.
    auto rank = [](const Handler& x) { return std::make_tuple(x.targeted ? 0 : 1, x.priority, x.order); };
    // Tuples compare left to right: a targeted handler of priority 5 ranks (0, 5, n) and goes
    // before a standard one of priority -1 at (1, -1, n). A lower priority number is served
    // earlier within its group.
    auto it = std::upper_bound(handlers_.begin(), handlers_.end(), h,
                               [&](const Handler& a, const Handler& b) { return rank(a) < rank(b); });
    handlers_.insert(it, std::move(h));
}

void TouchDispatcher::addStandardDelegate(Layer* d, int priority) {
    if (hasDelegate(d)) return;
    insert({d, priority, false, false, 0, {}});
}

void TouchDispatcher::addTargetedDelegate(Layer* d, int priority, bool swallows) {
    // A layer has one live registration, standard or targeted. A second call changes nothing, so a
    // new priority or swallow setting needs a removal first.
    if (hasDelegate(d)) return;
    insert({d, priority, true, swallows, 0, {}});
}

// Entries marked as removed do not count, so a layer taken out during a dispatch can register
// again before that dispatch ends.
bool TouchDispatcher::hasDelegate(const Layer* d) const {
    auto is = [d](const Handler& h) { return h.delegate == d && !h.removed; };
    return std::any_of(handlers_.begin(), handlers_.end(), is) || std::any_of(pending_.begin(), pending_.end(), is);
}

void TouchDispatcher::removeDelegate(Layer* d) {
    for (auto& h : handlers_)
        if (h.delegate == d) h.removed = true;
    // No dispatch walks the waiting list, so its entries can go at once, while those in the main
    // list are only marked.
    std::erase_if(pending_, [d](const Handler& h) { return h.delegate == d; });
    if (!dispatching_) compact();
}

void TouchDispatcher::removeAll() {
    for (auto& h : handlers_) h.removed = true;
    pending_.clear();
    keypad_.clear();
    // Fingers still down are forgotten: their later moves and ends are dropped until a new touch
    // begins.
    live_.clear();
    if (!dispatching_) compact();
}

// Runs only with no dispatch under way, since it shifts the positions that the dispatch loops
// index by.
void TouchDispatcher::compact() {
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& h : pending) {
        auto rank = [](const Handler& x) { return std::make_tuple(x.targeted ? 0 : 1, x.priority, x.order); };
        auto it = std::upper_bound(handlers_.begin(), handlers_.end(), h,
                                   [&](const Handler& a, const Handler& b) { return rank(a) < rank(b); });
        handlers_.insert(it, std::move(h));
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& input) {
    std::vector<Touch*> touches;
    for (Touch* t : input) {
        if (phase == Phase::Began) {
            live_.insert(t->id);
            touches.push_back(t);
        } else if (live_.count(t->id)) {
            // Moves, ends and cancels pass only for a touch whose beginning was seen here and
            // which has not ended since.
            touches.push_back(t);
        }
    }
    if (touches.empty()) return;
    // A counter rather than a flag, because a handler may cause another dispatch; only the last
    // one to leave may compact.
    ++dispatching_;
    std::vector<Touch*> forStandard;
    // Handlers registered during dispatch join at the next touch.
    size_t count = handlers_.size();
    for (Touch* t : touches) {
        bool swallowed = false;
        for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
            Handler& h = handlers_[i];
            if (!h.targeted || h.removed) continue;
            // A handler may leave the scene and let its layer go while it runs.
            Ref<Layer> d(h.delegate);
            if (phase == Phase::Began) {
                if (d->onTouchBegan(t)) {
                    // Claiming ties the touch to this handler: its later phases are delivered here
                    // by id, without asking again.
                    handlers_[i].claimed.insert(t->id);
                    if (handlers_[i].swallows) swallowed = true;
                }
            } else if (h.claimed.count(t->id)) {
                // Read before the callback, so the handler's answer for this touch is settled
                // whatever the callback does.
                bool swallows = h.swallows;
                if (phase == Phase::Moved)
                    d->onTouchMoved(t);
                else {
                    // The claim is dropped before the callback runs, so a dispatch nested in it
                    // cannot deliver the end of this touch twice.
                    handlers_[i].claimed.erase(t->id);
                    if (phase == Phase::Ended)
                        d->onTouchEnded(t);
                    else
                        d->onTouchCancelled(t);
                }
                if (swallows) swallowed = true;
            }
            if (swallowed) break;
        }
        // A claimed touch is swallowed again in each later phase its handler receives, which keeps
        // moves and ends from standard delegates too.
        if (!swallowed) forStandard.push_back(t);
    }
    if (!forStandard.empty()) {
        for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
            Handler& h = handlers_[i];
            if (h.targeted || h.removed) continue;
            Ref<Layer> d(h.delegate);
            switch (phase) {
                case Phase::Began:
                    d->onTouchesBegan(forStandard);
                    break;
                case Phase::Moved:
                    d->onTouchesMoved(forStandard);
                    break;
                case Phase::Ended:
                    d->onTouchesEnded(forStandard);
                    break;
                case Phase::Cancelled:
                    d->onTouchesCancelled(forStandard);
                    break;
            }
        }
    }
    // Ids are released only after delivery, and for cancelled touches as well, so that a reused id
    // starts afresh.
    if (phase == Phase::Ended || phase == Phase::Cancelled)
        for (Touch* t : touches) live_.erase(t->id);
    if (--dispatching_ == 0) compact();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& t) { dispatch(Phase::Began, t); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& t) { dispatch(Phase::Moved, t); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& t) { dispatch(Phase::Ended, t); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& t) { dispatch(Phase::Cancelled, t); }

void TouchDispatcher::addKeypadDelegate(Layer* d) {
    if (std::find(keypad_.begin(), keypad_.end(), d) == keypad_.end()) keypad_.push_back(d);
}

void TouchDispatcher::removeKeypadDelegate(Layer* d) { std::erase(keypad_, d); }

void TouchDispatcher::backKey() {
    // A handler may replace the scene and so unregister layers: walk a copy, skip the gone.
    auto list = keypad_;
    for (Layer* d : list)
        if (std::find(keypad_.begin(), keypad_.end(), d) != keypad_.end()) {
            // Keeps the layer alive until its handler returns, even if the handler drops the last
            // other reference to it.
            Ref<Layer> keep(d);
            d->keyBackClicked();
        }
}

}  // namespace eng
