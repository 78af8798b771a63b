// EventDispatcher: hands touches and keys to listeners.
//
// Order: listeners with a negative fixed priority first (lowest first), then scene-graph
// listeners with the topmost-drawn node first, then positive fixed priorities. A touch
// listener that answers true to began claims the touch and gets its moves and end; if it
// swallows, no listener after it sees the touch at all. Listeners of a node that is off the
// stage (or paused) are skipped; removing or adding listeners during a dispatch is safe.
#pragma once

#include <vector>

#include "engine/event/EventListener.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
public:
    ~EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void setEnabled(bool on) { m_enabled = on; }

    void dispatchTouch(TouchPhase phase, Touch* touch, Scene* scene);
    void dispatchKey(KeyCode code, bool pressed, Scene* scene);

    size_t getListenerCount() const;

private:
    std::vector<EventListener*> sortedListeners(EventListener::Kind kind, Scene* scene);
    void purge();
    void track(EventListener* listener);
    std::vector<EventListener*> m_listeners;  // retained
    unsigned m_nextOrder = 0;
    int m_dispatching = 0;
    bool m_enabled = true;
    std::vector<EventListenerTouchOneByOne*> m_claimed;  // listeners that claimed the current touch, in order
};

}  // namespace engine
