/*
 * Turns touches into paint calls on the canvas it inherits. A listener made in initWithSize
 * forwards start, move and end to the virtual handlers. touchBegan alone tests m_enabled, because
 * a touch it refuses sends no move or end here.
 */
#include "paint/ScribbleTouchNode.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "services/AudioHelp.h"

using engine::Director;
using engine::Event;
using engine::Touch;

ScribbleTouchNode* ScribbleTouchNode::create(const engine::Size& size) {
    auto* node = new ScribbleTouchNode();
    return engine::createWith(node, node->initWithSize(size));
}

bool ScribbleTouchNode::initWithSize(const engine::Size& size) {
    if (!ScribbleNode::initWithSize(size)) return false;
    m_listener = engine::EventListenerTouchOneByOne::create();
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    // Through the virtual table, so a subclass's handlers are the ones that run.
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_listener, 1);
    return true;
}

ScribbleTouchNode::~ScribbleTouchNode() {
    // Null when the base init failed. The listener's callbacks hold a bare this, and its fixed
    // priority does not tie it to the node, so it must be removed before the node is gone.
    if (m_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

bool ScribbleTouchNode::touchBegan(Touch* touch, Event*) {
    if (!m_enabled) return false;
    if (m_paintOnBegan) {
        AudioHelp::getInstance()->playEffect("eat.mp3");
        paint(touch->getLocation());
    }
    // Claimed even when m_paintOnBegan is off, so that the moves and the end still arrive.
    return true;
}

void ScribbleTouchNode::touchMoved(Touch* touch, Event*) {
    if (m_paintOnMoved) paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribbleTouchNode::touchEnded(Touch* touch, Event*) {
    if (!m_paintOnEnded) return;
    AudioHelp::getInstance()->playEffect("eat.mp3");
    paint(touch->getLocation());
}
