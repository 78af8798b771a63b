// Widget and Button: touchable controls that report each phase of a press.
//
// A widget owns a single-touch listener with swallowing and scene-graph priority. It claims a
// touch that begins inside its content box (in world space, rotation and scale included)
// while it is enabled, touch-enabled and shown (itself and all its parents visible). Then:
//
//   began      highlighted; BEGAN is reported
//   moved      highlighted while the finger is inside; MOVED is reported
//   ended      inside: ENDED is reported; outside: CANCELED is reported
//   cancelled  CANCELED is reported
//
// The types are the ints BEGAN 0, MOVED 1, ENDED 2, CANCELED 3. A disabled widget shows its
// disabled look (setBright(false) gives that look alone, without disabling). Opacity and colour
// pass on to the widget's pictures.
#pragma once

#include <functional>
#include <string>

#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Event;
class Sprite;

class Widget : public Node {
public:
    enum TouchEventType : int { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using TouchCallback = std::function<void(Ref* sender, int type)>;

    bool init() override;

    void addTouchEventListener(const TouchCallback& callback) { m_touchCallback = callback; }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    virtual void setBright(bool on);
    bool isBright() const { return m_bright; }
    // Adds or removes the widget's own touch listener.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const;
    bool isHighlighted() const { return m_highlighted; }
    // Inside the content box, in world points.
    virtual bool hitTest(const Vec2& world) const;
    // Visible, and so are all the parents.
    bool isShown() const;

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

public:
    ~Widget() override;
    void onEnter() override;

protected:
    Widget() = default;
    void setHighlighted(bool on);
    void report(int type);
    // What a press does when it ends inside; the default reports ENDED.
    virtual void releaseUpEvent() { report(ENDED); }
    // Look changes: highlight, brightness, enabling.
    virtual void updateLook() {}

    TouchCallback m_touchCallback;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_tracking = false;  // between a claimed began and its end
    OwnTouchListener m_listener;
};

// A push button made of up to three pictures: normal, pressed and disabled. A missing
// pressed or disabled picture falls back to the normal one.
class Button : public Widget {
public:
    // Empty names mean "no such picture". A normal picture that cannot be loaded gives an
    // empty button (and the sprite's log line).
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool initWithFiles(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // A slight grow of the face while it is held; off by default.
    void setPressedActionEnabled(bool on);
    bool isPressedActionEnabled() const { return m_pressedAction; }
    void setZoomScale(float extra) { m_zoomScale = extra; }

    // While the content adapts to the picture (the default), setContentSize only records a
    // wish; turning adaptation off applies it, stretching the pictures to that size.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    void setContentSize(const Size& s) override;

    Sprite* getNormalRenderer() const { return m_normal; }
    Sprite* getPressedRenderer() const { return m_pressed; }
    Sprite* getDisabledRenderer() const { return m_disabled; }
    // The picture that shows now.
    Sprite* getShownRenderer() const;

protected:
    Button() = default;
    void updateLook() override;
    void layoutPictures();
    Sprite* m_normal = nullptr;  // children
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    bool m_pressedAction = false;
    float m_zoomScale = 0.1f;
    bool m_ignoreSize = true;
    Size m_customSize;
};

}  // namespace engine
