#include "engine/event/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    for (auto& o : m_observers) {
        if (o->target == target && o->name == name) {
            // Replaced in a fresh record, so a post already running keeps calling the old
            // callback object it holds rather than one being reassigned under it.
            o->removed = true;
            o = std::make_shared<Observer>(Observer{target, name, std::move(callback)});
            return;
        }
    }
    m_observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it != m_observers.end()) drop(it);
}

void NotificationCenter::removeAllObservers(const void* target) {
    // Callbacks may hold the last reference to something whose destructor removes
    // observers too: take them out of the list first, let them go afterwards.
    std::vector<std::shared_ptr<Observer>> gone;
    for (auto& o : m_observers)
        if (o->target == target) {
            o->removed = true;
            gone.push_back(o);
        }
    std::erase_if(m_observers, [](const auto& o) { return o->removed; });
}

void NotificationCenter::drop(std::vector<std::shared_ptr<Observer>>::iterator it) {
    std::shared_ptr<Observer> gone = *it;
    gone->removed = true;
    m_observers.erase(it);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A snapshot: the records stay alive (shared) even if removed during the post, and
    // their flag says whether to still call them.
    std::vector<std::shared_ptr<Observer>> calls;
    for (const auto& o : m_observers)
        if (o->name == name) calls.push_back(o);
    for (const auto& o : calls)
        if (!o->removed && o->callback) o->callback(object);
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::clear() {
    std::vector<std::shared_ptr<Observer>> gone;
    gone.swap(m_observers);
    for (auto& o : gone) o->removed = true;
}

}  // namespace engine
