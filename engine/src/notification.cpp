#include "engine/notification.h"

#include <algorithm>

#include "engine/director.h"

namespace eng {

void NotificationCenter::addObserver(const void* owner, const std::string& name, std::function<void()> fn) {
    observers_.push_back({owner, name, std::move(fn)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (auto& o : observers_)
        if (o.owner == owner && o.name == name) o.removed = true;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (auto& o : observers_)
        if (o.owner == owner) o.removed = true;
    if (!posting_) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::post(const std::string& name) {
    auto& d = Director::instance();
    if (d.tracing()) d.trace(Json::object().set("ev", "notify").set("name", name));
    ++posting_;
    size_t n = observers_.size();
    for (size_t i = 0; i < n && i < observers_.size(); ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        auto fn = observers_[i].fn;
        fn();
    }
    if (--posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return size_t(std::count_if(observers_.begin(), observers_.end(),
                                [&](const Observer& o) { return !o.removed && o.name == name; }));
}

}  // namespace eng
