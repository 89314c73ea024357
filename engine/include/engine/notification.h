// Posting named notifications to observers. An observer is a node: its registration ends when
// the node leaves (its own onExit removes it) and, at the latest, when the node is destroyed, so a
// notification can never reach an owner that is gone. Observers may add or remove themselves or
// others while a notification is being posted.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class NotificationCenter {
public:
    void addObserver(const Node* owner, const std::string& name, std::function<void()> fn);
    void removeObserver(const Node* owner, const std::string& name);
    void removeAllObservers(const Node* owner);
    void post(const std::string& name);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const Node* owner;
        std::string name;
        std::function<void()> fn;
        bool removed = false;
    };
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace eng
