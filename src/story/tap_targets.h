// The tap targets of a page as a table, tested in table order when a touch begins.
#pragma once

#include <span>
#include <vector>

#include "app/GlobalVar.h"
#include "app/scene_kit.h"
#include "engine/engine.h"

namespace story {

template <class Page>
struct TapTarget {
    eng::Rect rect;  // x, y of the lower-left corner, width, height; edges included
    bool Page::*ready;
    void (Page::*playAnim)();
};

// In auto mode taps on the picture are ignored. Otherwise the first target whose rectangle holds
// the point and whose guard flag is up starts; a target still running is passed over, and the
// ones after it are still tested.
template <class Page>
void tapTest(Page* page, std::span<const TapTarget<Page>> targets, const std::vector<eng::Touch*>& touches) {
    if (GlobalVar::autoPlay || touches.empty()) return;
    eng::Vec2 point = touches.front()->location;
    for (const TapTarget<Page>& target : targets) {
        if (app::hitsRect(target.rect, point) && page->*target.ready) {
            (page->*target.playAnim)();
            return;
        }
    }
}

}  // namespace story
