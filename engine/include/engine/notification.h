// Posting named notifications to observers.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class NotificationCenter {
public:
    void addObserver(const void* observer, const std::string& name, std::function<void()> fn);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    void post(const std::string& name);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* owner;
        std::string name;
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace eng
