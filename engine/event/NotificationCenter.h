// NotificationCenter: named broadcasts to whoever registered for them.
//
// An observer is a (target, name) pair with a callback; the target pointer only identifies
// the observer for removal and is never dereferenced. Observers may be added or removed
// from inside a callback: a post calls the observers registered when it began, minus those
// removed since.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Posted by the host when the application goes to the background and comes back.
inline constexpr const char* APP_ENTER_BACKGROUND_EVENT = "event_come_to_background";
inline constexpr const char* APP_ENTER_FOREGROUND_EVENT = "event_come_to_foreground";

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // A second registration of the same target and name replaces the callback.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // Calls each observer of `name` in the order they were added.
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const void* target, const std::string& name) const;
    size_t getObserverCount() const { return m_observers.size(); }
    // Forgets every observer (between tests).
    void clear();

private:
    NotificationCenter() = default;

    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    void drop(std::vector<std::shared_ptr<Observer>>::iterator it);
    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
