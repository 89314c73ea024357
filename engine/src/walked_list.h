// Lists that are walked every frame while what they call may add to them or stop entries: an
// entry that goes is only marked, new ones wait in `added` while a walk is under way, and
// compacting later puts both right in order. Releasing what goes may come back here (a released
// action or timer may hold the last reference to a node, whose cleanup stops more entries):
// that is picked up by the same loop, never by a nested call.
#pragma once

#include <cstddef>
#include <vector>

namespace eng::detail {

template <class T, class IsGone>
void compactWalkedList(std::vector<T>& live, std::vector<T>& added, std::vector<T>& dead, bool& dirty, bool updating,
                       bool& compacting, IsGone gone) {
    if (compacting) return;
    compacting = true;
    while (dirty || (!added.empty() && !updating)) {
        if (dirty) {
            dirty = false;
            // In place and in order; what goes is released only once the lists are whole again.
            size_t kept = 0;
            for (size_t i = 0; i < live.size(); ++i) {
                if (gone(live[i]))
                    dead.push_back(std::move(live[i]));
                else if (kept++ != i)
                    live[kept - 1] = std::move(live[i]);
            }
            live.erase(live.begin() + std::ptrdiff_t(kept), live.end());
        }
        if (!added.empty() && !updating) {
            for (auto& e : added) (gone(e) ? dead : live).push_back(std::move(e));
            added.clear();
        }
        dead.clear();
    }
    compacting = false;
}

}  // namespace eng::detail
