// ScribbleTouchNode: a ScribbleNode that paints by itself where the player touches.
//
// It listens at fixed priority 1 (not tied to its place in the scene) and swallows the
// touches it claims, but claims none until enable(). A touch start and a touch end each
// stamp once with "eat.mp3"; a move paints a stroke from the finger back to where it was.
#pragma once

#include "Depends/utils/Scribble/ScribbleNode.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class ScribbleTouchNode : public ScribbleNode {
public:
    static ScribbleTouchNode* create(const engine::Size& size);

    void enable() { m_enabled = true; }
    bool isEnabled() const { return m_enabled; }
    void enableTouchMoved(bool flag) { m_paintOnMoved = flag; }
    void enableTouchEnded(bool flag) { m_paintOnEnded = flag; }

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

    ~ScribbleTouchNode() override;

protected:
    ScribbleTouchNode() = default;
    bool initWithSize(const engine::Size& size);

    bool m_enabled = false;
    bool m_paintOnBegan = true;
    bool m_paintOnMoved = true;
    bool m_paintOnEnded = true;
    engine::EventListenerTouchOneByOne* m_listener = nullptr;  // retained
};
