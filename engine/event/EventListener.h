// Listeners: a single-touch listener (began claims the touch; moved, ended and cancelled go
// to the listener that claimed it) and a keyboard listener.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/event/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { Touch, Keyboard };
    Kind getKind() const { return m_kind; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool p) { m_paused = p; }
    Node* getSceneGraphNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Kind k) : m_kind(k) {}
    friend class EventDispatcher;
    Kind m_kind;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    bool m_removed = false;
    Node* m_node = nullptr;     // scene-graph priority when set
    int m_fixedPriority = 0;    // used when m_node is null
    unsigned m_order = 0;       // registration order
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool on) { m_swallow = on; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::Touch) {}
    friend class EventDispatcher;
    bool m_swallow = false;
    bool m_claimed = false;  // claimed the current touch
};

// A new single-touch listener whose four phases call the handler's own
// onTouchBegan/Moved/Ended/Cancelled(Touch*, Event*) (widgets that dispatch to themselves).
template <class T>
EventListenerTouchOneByOne* bindTouchHandlers(T* handler, bool swallow = true) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [handler](Touch* t, Event* e) { return handler->onTouchBegan(t, e); };
    l->onTouchMoved = [handler](Touch* t, Event* e) { handler->onTouchMoved(t, e); };
    l->onTouchEnded = [handler](Touch* t, Event* e) { handler->onTouchEnded(t, e); };
    l->onTouchCancelled = [handler](Touch* t, Event* e) { handler->onTouchCancelled(t, e); };
    return l;
}

// A widget's own touch listener, on or off as the widget asks. Taking the widget off the
// stage with cleanup drops its listeners; restore() (from the widget's onEnter) puts this
// one back, so a widget moved elsewhere keeps answering touches.
class OwnTouchListener {
public:
    OwnTouchListener() = default;
    OwnTouchListener(const OwnTouchListener&) = delete;
    OwnTouchListener& operator=(const OwnTouchListener&) = delete;
    ~OwnTouchListener();
    template <class T>
    void bind(T* owner) {
        m_owner = owner;
        m_listener = bindTouchHandlers(owner);
        m_listener->retain();
    }
    void setEnabled(bool on);
    bool isEnabled() const { return m_listener && m_listener->isRegistered(); }
    void restore() {
        if (m_wanted && !isEnabled()) setEnabled(true);
    }

private:
    Node* m_owner = nullptr;
    EventListenerTouchOneByOne* m_listener = nullptr;  // retained
    bool m_wanted = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace engine
