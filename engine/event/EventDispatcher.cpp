/*
 * Keeps a retained list of listeners and hands each touch or key to a snapshot of it, sorted
 * afresh for that event. Removal only flags an entry; purge() takes flagged entries out and
 * releases them once no dispatch is running. A began touch records its takers in m_claimed, and
 * the later phases go to those listeners alone, so they reach nobody without a began before them.
 * OwnTouchListener registers a widget's listener here through the Director.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Touch::setTouchInfo(int id, Vec2 location, bool start) {
    m_id = id;
    // Must be read before m_location is overwritten. A start at (10, 10) gives a zero delta; a
    // move to (13, 10) then leaves previous at (10, 10), so the delta is (3, 0), and m_start stays
    // put.
    m_previous = start ? location : m_location;
    m_location = location;
    if (start) m_start = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

OwnTouchListener::~OwnTouchListener() {
    if (!m_listener) return;
    // The dispatcher holds a reference of its own, so releasing ours would not stop the calls: the
    // handlers keep a raw pointer to the owner and must be unregistered before it goes.
    if (m_listener->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
    m_listener->release();
}

void OwnTouchListener::setEnabled(bool on) {
    // Stored before the early return, since restore() relies on the wish even when nothing can
    // change now.
    m_wanted = on;
    if (!m_listener || on == isEnabled()) return;
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    if (on) d->addEventListenerWithSceneGraphPriority(m_listener, m_owner);
    else d->removeEventListener(m_listener);
}

EventDispatcher::~EventDispatcher() {
    for (auto* l : m_listeners) l->release();
}

// Each entry in m_listeners owns exactly one reference, which purge() or the destructor gives
// back. m_removed stays set after a purge, so the flag alone cannot tell whether the entry is
// still there; hence the search.
void EventDispatcher::track(EventListener* listener) {
    // Removed during this dispatch and added back: it still has its entry (and our
    // reference) until the purge, and a second entry would call it twice per event.
    if (!listener->m_removed || std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        listener->retain();
        m_listeners.push_back(listener);
    }
    listener->m_registered = true;
    listener->m_removed = false;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: listener or node is null");
        return;
    }
    if (listener->m_registered) {
        log("EventDispatcher: listener is registered already");
        return;
    }
    track(listener);
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_order = m_nextOrder++;
    // A listener added while its node is off the stage starts paused and is skipped until it is
    // resumed.
    listener->m_paused = !node->isRunning();
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        log("Assert failed: %s", "fixed priority 0 is kept for scene-graph listeners");
        priority = 1;
    }
    if (listener->m_registered) return;
    track(listener);
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_order = m_nextOrder++;
    listener->m_paused = false;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    listener->m_registered = false;
    listener->m_removed = true;
    // m_claimed holds plain pointers without references, so the entry has to go before purge() may
    // free the listener.
    std::erase(m_claimed, listener);
    purge();
}

// The node itself counts as being under root; a null node gives false.
static bool isUnder(Node* node, Node* root) {
    for (Node* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}

// Fixed-priority listeners have no node and are never matched. Entries are only flagged inside the
// loop, because purge() alters the very list it walks.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    for (auto* l : m_listeners)
        if (l->m_node && (l->m_node == node || (recursive && isUnder(l->m_node, node)))) {
            l->m_registered = false;
            l->m_removed = true;
            std::erase(m_claimed, l);
        }
    purge();
}

// Claims are kept: a paused listener that holds the touch gets a cancel in place of its end, and
// one resumed before then carries on with the touch.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto* l : m_listeners)
        if (l->m_node && (l->m_node == node || (recursive && isUnder(l->m_node, node)))) l->m_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto* l : m_listeners)
        if (l->m_node && (l->m_node == node || (recursive && isUnder(l->m_node, node)))) l->m_paused = false;
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* l : m_listeners) {
        l->m_registered = false;
        l->m_removed = true;
    }
    m_claimed.clear();
    purge();
}

size_t EventDispatcher::getListenerCount() const {
    size_t n = 0;
    for (auto* l : m_listeners)
        if (!l->m_removed) ++n;
    return n;
}

void EventDispatcher::purge() {
    // A counter, not a flag, since a callback may dispatch again; only the outermost dispatch
    // brings it back to 0 and lets the purge run.
    if (m_dispatching > 0) return;
    std::vector<EventListener*> dead;
    std::erase_if(m_listeners, [&](EventListener* l) {
        if (l->m_removed) dead.push_back(l);
        return l->m_removed;
    });
    // Released only after the list is settled, as a release can destroy a listener and what its
    // callbacks hold, and that may call back into the dispatcher.
    for (auto* l : dead) l->release();
}

// Drawing order of every node under root: children below (z < 0), the node, then the rest.
static void collectDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& counter) {
    // The loops below rely on children being sorted by z. Childless children at z -1, 0 and 2
    // give: first child 0, the node 1, the others 2 and 3.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], order, counter);
    order[node] = counter++;
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order, counter);
}

std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Kind kind, Scene* scene) {
    std::unordered_map<const Node*, int> drawOrder;
    int counter = 0;
    // Without a scene the map stays empty, so every scene-graph listener is skipped and only fixed
    // priorities remain.
    if (scene) collectDrawOrder(scene, drawOrder, counter);
    std::vector<EventListener*> below, graph, above;
    for (auto* l : m_listeners) {
        if (l->m_kind != kind || l->m_removed || !l->m_enabled || l->m_paused) continue;
        if (l->m_node) {
            if (!l->m_node->isRunning() || !drawOrder.count(l->m_node)) continue;
            graph.push_back(l);
        } else if (l->m_fixedPriority < 0) {
            below.push_back(l);
        } else {
            above.push_back(l);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        if (a->m_fixedPriority != b->m_fixedPriority) return a->m_fixedPriority < b->m_fixedPriority;
        return a->m_order < b->m_order;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
        // Both lookups find an entry, because nodes missing from the map were left out above.
        int oa = drawOrder[a->m_node], ob = drawOrder[b->m_node];
        if (oa != ob) return oa > ob;  // topmost drawn first
        return a->m_order > b->m_order;  // later registration on the same node first
    });
    std::vector<EventListener*> all;
    all.reserve(below.size() + graph.size() + above.size());
    all.insert(all.end(), below.begin(), below.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), above.begin(), above.end());
    return all;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch, Scene* scene) {
    if (!m_enabled || !touch) return;
    ++m_dispatching;
    Event event(Event::Type::Touch);
    if (phase == TouchPhase::Began) {
        m_claimed.clear();
        auto listeners = sortedListeners(EventListener::Kind::Touch, scene);
        for (auto* l : listeners) l->retain();
        for (auto* base : listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // Checked again although the snapshot was filtered: an earlier callback may have
            // removed, paused or disabled this listener since.
            if (l->m_removed || l->m_paused || !l->m_enabled || !l->onTouchBegan) continue;
            if (l->onTouchBegan(touch, &event)) {
                m_claimed.push_back(l);
                // Swallowing counts only together with a claim. Without it the touch goes on, so
                // several listeners can claim the same one.
                if (l->m_swallow) break;
            }
            if (event.isStopped()) break;
        }
        for (auto* l : listeners) l->release();
    } else {
        // A copy, because callbacks may erase from m_claimed. The search below also drops a
        // listener that was removed and added back mid-touch: it is registered again but has lost
        // its claim.
        auto claimed = m_claimed;
        for (auto* l : claimed) l->retain();
        for (auto* l : claimed) {
            if (l->m_removed || std::find(m_claimed.begin(), m_claimed.end(), l) == m_claimed.end()) continue;
            if (l->m_paused) {
                // Its node left the stage mid-touch: it hears once that the touch is over,
                // so a pressed button does not stay pressed.
                if (phase != TouchPhase::Moved && l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                continue;
            }
            switch (phase) {
                case TouchPhase::Moved:
                    if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                    break;
                case TouchPhase::Ended:
                    if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                    break;
                case TouchPhase::Cancelled:
                    if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                    break;
                default:
                    break;
            }
            if (event.isStopped()) break;
        }
        for (auto* l : claimed) l->release();
        // The touch is over, so its claims end here; moves keep them for the next phase.
        if (phase != TouchPhase::Moved) m_claimed.clear();
    }
    --m_dispatching;
    purge();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed, Scene* scene) {
    if (!m_enabled) return;
    ++m_dispatching;
    Event event(Event::Type::Keyboard);
    // Keys have no claims: press and release are each sorted anew and reach every listener in turn
    // until one stops the event.
    auto listeners = sortedListeners(EventListener::Kind::Keyboard, scene);
    for (auto* l : listeners) l->retain();
    for (auto* base : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (l->m_removed || l->m_paused) continue;
        if (pressed && l->onKeyPressed) l->onKeyPressed(code, &event);
        if (!pressed && l->onKeyReleased) l->onKeyReleased(code, &event);
        if (event.isStopped()) break;
    }
    for (auto* l : listeners) l->release();
    --m_dispatching;
    purge();
}

}  // namespace engine
