/*
 * Turns touches into highlight changes and callback reports, and picks and scales the button
 * picture that matches the state. onTouchBegan() opens a press by setting m_tracking; the later
 * handlers do nothing without it, and the end or cancel clears it. The state setters change a flag
 * and call the virtual updateLook(), which Button overrides to show one picture. Button sizes go
 * through layoutPictures(), which sets the content size before updateLook() computes scales from
 * it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- Widget ---

Widget::~Widget() = default;

bool Widget::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Fading or tinting a widget fades or tints its pictures.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_listener.bind(this);
    setTouchEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool on) { m_listener.setEnabled(on); }

void Widget::onEnter() {
    Node::onEnter();
    m_listener.restore();
}

bool Widget::isTouchEnabled() const { return m_listener.isEnabled(); }

void Widget::setEnabled(bool on) {
    // The early return matters for brightness: setEnabled(true) on a widget that is enabled but
    // dimmed by setBright(false) leaves it dimmed.
    if (on == m_enabled) return;
    m_enabled = on;
    m_bright = on;
    // Disabling drops a press in progress: with m_tracking false, the remaining moves and the end
    // of that touch are ignored and report nothing.
    if (!on) {
        m_highlighted = false;
        m_tracking = false;
    }
    updateLook();
}

void Widget::setBright(bool on) {
    if (on == m_bright) return;
    m_bright = on;
    updateLook();
}

void Widget::setHighlighted(bool on) {
    if (on == m_highlighted) return;
    m_highlighted = on;
    updateLook();
}

bool Widget::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::hitTest(const Vec2& world) const {
    // In node space the box starts at (0, 0) whatever the anchor is.
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

void Widget::report(int type) {
    if (!m_touchCallback) return;
    // The callback may remove the widget: keep it alive until it returns.
    retain();
    // Calling a copy lets the callback replace m_touchCallback without destroying the function
    // that is running.
    TouchCallback cb = m_touchCallback;
    cb(this, type);
    release();
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    m_tracking = false;
    if (!touch || !m_enabled || !isShown() || !hitTest(touch->getLocation())) return false;
    m_tracking = true;
    setHighlighted(true);
    report(BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!m_tracking || !touch) return;
    setHighlighted(hitTest(touch->getLocation()));
    report(MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!m_tracking) return;
    m_tracking = false;
    bool inside = touch && hitTest(touch->getLocation());
    // The highlight goes before the report, so a callback already sees the released look. Nothing
    // here touches the widget after the report, which may have removed it.
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        report(CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
    if (!m_tracking) return;
    m_tracking = false;
    setHighlighted(false);
    report(CANCELED);
}

// --- Button ---

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* b = new Button();
    return createWith(b, b->initWithFiles(normal, pressed, disabled));
}

bool Button::initWithFiles(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto load = [this](Sprite*& slot, const std::string& file) {
        if (slot) removeChild(slot, true);
        slot = file.empty() ? nullptr : Sprite::create(file);
        if (slot) addChild(slot);
    };
    load(m_normal, normal);
    load(m_pressed, pressed);
    load(m_disabled, disabled);
    layoutPictures();
}

Sprite* Button::getShownRenderer() const {
    // A dimmed button without a disabled picture falls through to the normal one, even while
    // highlighted, since the pressed picture needs m_bright.
    if (!m_bright && m_disabled) return m_disabled;
    if (m_bright && m_highlighted && m_pressed) return m_pressed;
    return m_normal;
}

void Button::setPressedActionEnabled(bool on) {
    m_pressedAction = on;
    updateLook();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    m_ignoreSize = ignore;
    layoutPictures();
}

void Button::setContentSize(const Size& s) {
    m_customSize = s;
    layoutPictures();
}

void Button::layoutPictures() {
    Size picture = m_normal ? m_normal->getContentSize() : Size();
    Size size = m_ignoreSize ? picture : m_customSize;
    // The qualified call is needed: Button::setContentSize() calls layoutPictures() and would
    // recurse without end.
    Node::setContentSize(size);
    for (Sprite* s : {m_normal, m_pressed, m_disabled}) {
        if (!s) continue;
        s->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    updateLook();
}

void Button::updateLook() {
    Sprite* shown = getShownRenderer();
    bool grow = m_pressedAction && m_highlighted && m_bright;
    for (Sprite* s : {m_normal, m_pressed, m_disabled}) {
        if (!s) continue;
        s->setVisible(s == shown);
        Size own = s->getContentSize();
        float sx = 1, sy = 1;
        // Stretches each picture from its own size: a 100x50 picture in a 200x50 button gets 2 and
        // 1, and a grow of 0.1 makes that 2.2 and 1.1. The size check avoids dividing by zero.
        // Only the pictures are scaled, so the touch box does not grow.
        if (!m_ignoreSize && own.width > 0 && own.height > 0) {
            sx = m_contentSize.width / own.width;
            sy = m_contentSize.height / own.height;
        }
        float k = grow ? 1 + m_zoomScale : 1;
        s->setScale(sx * k, sy * k);
    }
}

}  // namespace engine
