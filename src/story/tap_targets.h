// The tap targets of a page as a table, in the order of the tap test, each with the target that
// follows it in the auto chain. A page's animation ends in bFinish(ready<Name>): the target's
// flag goes up and, in auto mode, the next animation of the chain starts.
#pragma once

#include <span>
#include <vector>

#include "app/GlobalVar.h"
#include "app/scene_kit.h"
#include "engine/engine.h"
#include "engine/touch_area.h"

namespace story {

template <class Page>
struct TapTarget {
    eng::Rect rect;  // x, y of the lower-left corner, width, height; edges included
    bool Page::*ready;
    void (Page::*playAnim)();
    // The target the auto chain goes on with when this one finishes; nullptr: the chain stops.
    void (Page::*next)() = nullptr;
    // A further condition a few targets have (an egg that must be closed): while it fails, the
    // target is passed over exactly like one whose flag is down. The auto chain ignores it.
    bool (Page::*also)() const = nullptr;
};

template <class Page>
class TapTargets {
public:
    // `first` starts the auto chain.
    void setUp(Page* page, std::span<const TapTarget<Page>> targets, void (Page::*first)()) {
        page_ = page;
        targets_ = targets;
        first_ = first;
    }

    // In auto mode taps on the picture are ignored. Otherwise the first target whose rectangle
    // holds the point and whose guard flag is up starts; a target still running is passed over,
    // and the ones after it are still tested. On a small screen a tap beside every rectangle
    // then reaches the one whose touch area holds it, unless it lies in or nearer another's.
    void tapTest(const std::vector<eng::Touch*>& touches) const {
        if (GlobalVar::autoPlay || touches.empty()) return;
        eng::Vec2 point = touches.front()->location;
        for (const TapTarget<Page>& target : targets_) {
            if (!target.rect.contains(point) || !canStart(target)) continue;
            (page_->*target.playAnim)();
            return;
        }
        const eng::Vec2 minimum = eng::director().minTouchSize();
        if (minimum.x <= 0 && minimum.y <= 0) return;
        for (size_t i = 0; i < targets_.size(); ++i) {
            std::vector<eng::Rect> others;
            for (size_t j = 0; j < targets_.size(); ++j)
                if (j != i) others.push_back(targets_[j].rect);
            if (!eng::reachesGrown(targets_[i].rect, others, point, minimum) || !canStart(targets_[i])) continue;
            (page_->*targets_[i].playAnim)();
            return;
        }
    }

    void startAutoChain() const { (page_->*first_)(); }

    // b<Name>Finish: the target whose flag this is may start again; in auto mode the chain goes
    // on with the next target.
    void finished(const bool& ready) const {
        for (const TapTarget<Page>& target : targets_) {
            if (&(page_->*target.ready) != &ready) continue;
            page_->*target.ready = true;
            if (GlobalVar::autoPlay && target.next) (page_->*target.next)();
            return;
        }
    }
    // The last step of an animation: call(b<Name>Finish).
    eng::ActionRef bFinish(const bool& ready) const {
        return eng::call([this, &ready] { finished(ready); });
    }

private:
    bool canStart(const TapTarget<Page>& target) const {
        return page_->*target.ready && (!target.also || (page_->*target.also)());
    }

    Page* page_ = nullptr;
    std::span<const TapTarget<Page>> targets_;
    void (Page::*first_)() = nullptr;
};

}  // namespace story
