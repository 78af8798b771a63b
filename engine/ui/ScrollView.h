// ScrollView: a clipped window onto a larger container node that the finger drags.
//
// The content offset is the container's position in the scroll view (its bottom-left corner,
// in points); (0, 0) shows the container's bottom-left corner at the view's bottom-left.
// Offsets are kept within [minContainerOffset, maxContainerOffset] except while a bounceable
// view is dragged past its ends or animated there on purpose. A container smaller than the
// view rests against the view's top-left corner.
//
// Touch: a touch that begins inside the view starts a drag; once the finger has gone a few
// points along the scroll direction the content follows it. On release the content glides on
// with the speed of the last moves, slowing down every frame, and a bounceable view springs
// back inside its bounds. Everything that moves the content is a scheduled callback on the
// view (no actions), so unscheduleAllCallbacks() stops any glide or animated scroll.
//
// The touch handlers are public: a container that dispatches touches itself turns the view's
// own listener off (setTouchEnabled(false)) and calls them.
#pragma once

#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;
class ScrollView;

struct ScrollViewDelegate {
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    enum class Direction : int { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

    // A null container gets a plain node of the view's size.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& s) { m_viewSize = s; }
    const Size& getViewSize() const { return m_viewSize; }
    // The view's rectangle in world points.
    Rect getViewRect() const;

    Node* getContainer() const { return m_container; }
    // Replaces the container (the old one is removed); the offset goes back to (0, 0).
    void setContainer(Node* container);
    // Sizes the container; getContentSize() then reports it too.
    void setContentSize(const Size& s) override;

    void setDirection(Direction d) { m_direction = d; }
    Direction getDirection() const { return m_direction; }

    void setContentOffset(const Vec2& offset, bool animated = false);
    // Linear glide to `offset` in `seconds`, not limited by the bounds.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setBounceable(bool on) { m_bounceable = on; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool on) { m_clipping = on; }
    bool isClippingToBounds() const { return m_clipping; }
    void setDelegate(ScrollViewDelegate* d) { m_delegate = d; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // Adds or removes the view's own touch listener.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const;
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    // Is a glide or an animated scroll under way?
    bool isScrolling() const;
    void stopScrolling();

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

    // Tuning, in points and seconds.
    static constexpr float kMoveThreshold = 5;       // finger travel before the content follows
    static constexpr float kDecelerationPerFrame = 0.95f;  // speed kept per 1/60 s of glide
    static constexpr float kMinSpeed = 20;           // points per second: the glide stops below
    static constexpr float kBounceDuration = 0.2f;   // springing back inside the bounds

public:
    ~ScrollView() override;
    void onEnter() override;

protected:
    ScrollView() = default;
    Vec2 mask(Vec2 v) const;
    Vec2 clampToBounds(Vec2 offset) const;
    bool isShown() const;
    void applyOffset(const Vec2& offset);
    void startDeceleration();
    void decelerate(float dt);
    void relocate();

    Node* m_container = nullptr;  // a child
    Size m_viewSize;
    Direction m_direction = Direction::Both;
    bool m_bounceable = true;
    bool m_clipping = true;
    ScrollViewDelegate* m_delegate = nullptr;
    OwnTouchListener m_listener;

    bool m_dragging = false, m_touchMoved = false;
    Vec2 m_touchStart, m_touchLast;  // node space
    struct Move { Vec2 delta; double time; };
    Move m_moves[4] = {};
    int m_moveCount = 0;
    Vec2 m_velocity;  // points per second

    Vec2 m_animFrom, m_animTo;
    float m_animDuration = 0, m_animElapsed = 0;
};

}  // namespace engine
