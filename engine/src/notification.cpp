#include "engine/notification.h"

#include <algorithm>

#include "engine/director.h"

namespace eng {

void NotificationCenter::addObserver(const Node* owner, const std::string& name, std::function<void()> fn) {
    if (!owner || !fn) return;
    observers_.push_back({owner, name, std::move(fn)});
}

void NotificationCenter::removeObserver(const Node* owner, const std::string& name) {
    for (auto& o : observers_)
        if (o.owner == owner && o.name == name) o.removed = true;
    compact();
}

void NotificationCenter::removeAllObservers(const Node* owner) {
    for (auto& o : observers_)
        if (o.owner == owner) o.removed = true;
    compact();
}

void NotificationCenter::compact() {
    // While a post walks the list, entries are only marked; the walk's end sweeps them.
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::post(const std::string& name) {
    auto& d = Director::instance();
    if (d.tracing()) d.trace(Json::object().set("ev", "notify").set("name", name));
    ++posting_;
    // Observers added meanwhile hear the next post, not this one.
    const size_t n = observers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // A copy: the call may add observers, which can move the list.
        auto fn = observers_[i].fn;
        fn();
    }
    --posting_;
    compact();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return size_t(std::count_if(observers_.begin(), observers_.end(),
                                [&](const Observer& o) { return !o.removed && o.name == name; }));
}

}  // namespace eng
