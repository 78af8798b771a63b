/*
 * Moves a container node behind a fixed window and keeps the offset, speed and touch state that
 * all the handlers share. A touch runs from began through moved to ended; the end starts a glide,
 * and the glide hands over to relocate, which animates the content back inside its bounds.
 * Scrolling changes the position through applyOffset, so the delegate hears of each real change.
 * The glide and the timed animation are callbacks under two keys, and starting either one stops
 * both, so they don't pull on the container together.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
const char* const kGlideKey = "scrollview.glide";
const char* const kAnimateKey = "scrollview.animate";
// A release this long after the last move throws nothing: the finger had stopped.
constexpr double kStillTime = 0.1;

double now() { return Director::getInstance()->getTotalTime(); }
}  // namespace

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* v = new ScrollView();
    return createWith(v, v->initWithViewSize(viewSize, container));
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    m_viewSize = viewSize;
    if (!container) {
        container = Node::create();
        // With equal sizes both offset limits come out as (0, 0), so nothing scrolls until the
        // content grows.
        container->setContentSize(viewSize);
    }
    setContainer(container);

    m_listener.bind(this);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    // Passing the current container must do nothing: going on would remove it with cleanup and
    // then add the same node again. Null keeps the old container.
    if (!container || container == m_container) return;
    if (m_container) removeChild(m_container, true);
    m_container = container;
    addChild(m_container);
    m_container->setAnchorPoint(Vec2(0, 0));
    m_container->setPosition(Vec2(0, 0));
    Node::setContentSize(m_container->getContentSize());
}

void ScrollView::setContentSize(const Size& s) {
    Node::setContentSize(s);
    if (m_container) m_container->setContentSize(s);
}

void ScrollView::setTouchEnabled(bool on) { m_listener.setEnabled(on); }

void ScrollView::onEnter() {
    Layer::onEnter();
    m_listener.restore();
}

bool ScrollView::isTouchEnabled() const { return m_listener.isEnabled(); }

Rect ScrollView::getViewRect() const {
    // Uses m_viewSize and not the content size, which follows the container and may be far larger
    // than the window.
    return getNodeToWorldTransform().applyRect(Rect(0, 0, m_viewSize.width, m_viewSize.height));
}

// --- offsets ---

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

// The offset at which the container's top right corner meets the view's. A 100x100 view over a
// 300x250 container gives (-200, -150). With a height of only 60, y is 40 here and in
// maxContainerOffset, which pins the content to the top.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return Vec2();
    Size c = m_container->getContentSize();
    float w = c.width * m_container->getScaleX(), h = c.height * m_container->getScaleY();
    return Vec2(std::min(0.0f, m_viewSize.width - w), m_viewSize.height - h);
}

Vec2 ScrollView::maxContainerOffset() const {
    if (!m_container) return Vec2();
    float h = m_container->getContentSize().height * m_container->getScaleY();
    return Vec2(0, std::max(0.0f, m_viewSize.height - h));
}

Vec2 ScrollView::clampToBounds(Vec2 o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // std::clamp needs lo <= hi. That holds on x, where lo is at most 0 and hi is 0, and on y,
    // where hi is the larger of 0 and lo.
    return Vec2(std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y));
}

Vec2 ScrollView::mask(Vec2 v) const {
    switch (m_direction) {
        case Direction::Horizontal: return Vec2(v.x, 0);
        case Direction::Vertical: return Vec2(0, v.y);
        case Direction::Both: return v;
        case Direction::None: break;
    }
    // Direction::None masks everything to zero, so a drag never reaches the move threshold.
    return Vec2();
}

void ScrollView::applyOffset(const Vec2& offset) {
    // An unchanged offset returns before the delegate is called. On a change the container moves
    // first, so the delegate reads the new offset.
    if (!m_container || m_container->getPosition() == offset) return;
    m_container->setPosition(offset);
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    Vec2 target = m_bounceable ? offset : clampToBounds(offset);
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
        return;
    }
    // A glide left running would carry the content away from the target on its next tick.
    stopScrolling();
    applyOffset(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopScrolling();
    // Zero or negative time jumps at once, which also keeps the division by m_animDuration below
    // away from zero.
    if (seconds <= 0) {
        applyOffset(offset);
        return;
    }
    m_animFrom = getContentOffset();
    m_animTo = offset;
    m_animDuration = seconds;
    m_animElapsed = 0;
    schedule(
        [this](float dt) {
            m_animElapsed += dt;
            // Frame times add up with rounding: land exactly on the target at the given time.
            if (m_animElapsed + 1e-4f >= m_animDuration) {
                // Unscheduled before the last applyOffset: a delegate that starts a new animation
                // from its callback uses the same key, and unscheduling afterwards would cancel
                // it.
                unschedule(kAnimateKey);
                applyOffset(m_animTo);
                return;
            }
            float k = m_animElapsed / m_animDuration;
            applyOffset(m_animFrom + (m_animTo - m_animFrom) * k);
        },
        kAnimateKey);
}

bool ScrollView::isScrolling() const { return isScheduled(kGlideKey) || isScheduled(kAnimateKey); }

void ScrollView::stopScrolling() {
    unschedule(kGlideKey);
    unschedule(kAnimateKey);
}

// --- glide and bounce ---

void ScrollView::startDeceleration() {
    stopScrolling();
    schedule([this](float dt) { decelerate(dt); }, kGlideKey);
}

// One glide step: move at the current speed, then slow down. Raising the factor to dt * 60 makes
// the slowing independent of frame rate: 0.95 for 1/60 s, about 0.90 for 1/30 s. From 600 points
// per second the speed drops below kMinSpeed after about 67 frames, a little over a second.
void ScrollView::decelerate(float dt) {
    Vec2 offset = getContentOffset() + mask(m_velocity) * dt;
    float keep = std::pow(kDecelerationPerFrame, dt * 60);
    m_velocity = m_velocity * keep;
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 clamped = clampToBounds(offset);
    if (!m_bounceable) {
        // Only the axis that hit its end loses its speed; the other one glides on.
        if (clamped.x != offset.x) m_velocity.x = 0;
        if (clamped.y != offset.y) m_velocity.y = 0;
        offset = clamped;
    } else {
        // Past an end the content is braked hard, then springs back.
        float brake = std::pow(0.5f, dt * 60);
        // On top of the normal slowing, so past an end about 0.475 of the speed is left after each
        // 1/60 s.
        if (offset.x < lo.x || offset.x > hi.x) m_velocity.x *= brake;
        if (offset.y < lo.y || offset.y > hi.y) m_velocity.y *= brake;
    }
    applyOffset(offset);
    if (mask(m_velocity).length() < kMinSpeed) {
        m_velocity = Vec2();
        unschedule(kGlideKey);
        relocate();
    }
}

void ScrollView::relocate() {
    Vec2 offset = getContentOffset();
    Vec2 inside = clampToBounds(offset);
    if (inside == offset) return;
    setContentOffsetInDuration(inside, kBounceDuration);
}

// --- touches ---

bool ScrollView::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!touch || !isShown() || !getViewRect().containsPoint(touch->getLocation())) return false;
    stopScrolling();
    m_dragging = true;
    m_touchMoved = false;
    // Measured in the view's own space, not the container's, because the container shifts under
    // the finger during the drag.
    m_touchStart = m_touchLast = convertToNodeSpace(touch->getLocation());
    m_moveCount = 0;
    // A zero move that marks the touch-down time, so the first real move has an earlier time to be
    // measured from.
    m_moves[0] = Move{Vec2(), now()};
    m_velocity = Vec2();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!m_dragging || !touch) return;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!m_touchMoved) {
        // Travel across the scroll direction doesn't count. m_touchLast stays at the start
        // meanwhile, so the first accepted move includes the distance held back.
        if (mask(p - m_touchStart).length() < kMoveThreshold) return;
        m_touchMoved = true;
    }
    Vec2 delta = mask(p - m_touchLast);
    m_touchLast = p;
    // Keep the last few moves; the newest is at [0].
    std::copy_backward(m_moves, m_moves + 3, m_moves + 4);
    m_moves[0] = Move{delta, now()};
    // At most three moves count, though there are four slots: m_moves[m_moveCount] must still hold
    // the time at which the oldest counted move began.
    m_moveCount = std::min(m_moveCount + 1, 3);
    applyOffset(m_bounceable ? getContentOffset() + delta : clampToBounds(getContentOffset() + delta));
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!m_dragging) return;
    m_dragging = false;
    m_velocity = Vec2();
    if (m_touchMoved && m_moveCount > 0 && now() - m_moves[0].time <= kStillTime) {
        // Speed over the recorded moves: their travel over the time they took.
        Vec2 travel;
        for (int i = 0; i < m_moveCount; ++i) travel += m_moves[i].delta;
        // Three moves of 12 points, one per 1/60 s, travel 36 points in 0.05 s: 720 points per
        // second.
        double span = m_moves[0].time - m_moves[m_moveCount].time;
        // Moves handled at the same time give no span, so one frame is assumed instead of dividing
        // by zero.
        if (span <= 0) span = 1.0 / 60;
        m_velocity = travel / static_cast<float>(span);
    }
    // Started even without speed: its first tick then ends the glide and calls relocate, which
    // brings back content left past an end.
    startDeceleration();
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
    if (!m_dragging) return;
    m_dragging = false;
    m_velocity = Vec2();
    relocate();
}

// --- drawing ---

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!m_visible) return;
    if (!m_clipping) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    AffineTransform t = parentTransform * getNodeToParentTransform();
    // t serves only the scissor; Layer::visit gets the parent's transform, just as this method
    // did. The pop after it must match this push.
    renderer->pushScissor(t.applyRect(Rect(0, 0, m_viewSize.width, m_viewSize.height)));
    Layer::visit(renderer, parentTransform);
    renderer->popScissor();
}

}  // namespace engine
