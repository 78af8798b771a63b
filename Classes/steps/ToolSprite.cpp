/*
 * Lets a sprite be dragged by touch, judges one point of it against a list of world rects and
 * reports to a delegate. onEnter stores where the parent lies and registers the touch listener, so
 * the tool answers only after entering the stage. A press goes to the delegate, a move shifts the
 * tool within its move rect and reports a hit or a miss, and a release reports again and may send
 * the tool back. Positions are in the parent's space and rects in world points; getJudgePosition
 * joins the two. m_cancelled shuts out all three touch handlers.
 */
#include "steps/ToolSprite.h"

#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using engine::Rect;
using engine::Vec2;

ToolSprite::~ToolSprite() = default;

ToolSprite* ToolSprite::create(const std::string& file, const char* restFile) {
    return create(file, restFile ? std::string(restFile) : file);
}

ToolSprite* ToolSprite::create(const std::string& file, const std::string& restFile) {
    auto* tool = new ToolSprite();
    return engine::createWith(tool, tool->initWithFiles(file, restFile));
}

// The response point starts at the anchor, so the judge point is the position itself until one is
// set. An empty move rect means no limit to dragging, and an empty no-back rect never keeps a tool
// from going back.
bool ToolSprite::initWithFiles(const std::string& file, const std::string& restFile) {
    // At rest the tool shows its rest picture.
    if (!initWithFile(restFile)) return false;
    if (!loadTextures(file, restFile)) return false;
    m_responsePoint = getAnchorPoint();
    m_parentOrigin = Vec2();
    m_moveRect = Rect();
    m_noBackRect = Rect();
    return true;
}

// Members are assigned only when both pictures have loaded, so a failure leaves the earlier pair
// whole.
bool ToolSprite::loadTextures(const std::string& file, const std::string& restFile) {
    auto* cache = engine::Director::getInstance()->getTextureCache();
    engine::Texture2D* texture = cache->addImage(file);
    engine::Texture2D* rest = texture && restFile != file ? cache->addImage(restFile) : texture;
    if (!texture || !rest) return false;
    m_toolTexture = texture;
    m_restTexture = rest;
    m_textureRect = Rect(Vec2(), texture->getContentSize());
    m_restTextureRect = Rect(Vec2(), rest->getContentSize());
    return true;
}

bool ToolSprite::setTextureByFileName(const std::string& file, const char* restFile) {
    return setTextureByFileName(file, restFile ? std::string(restFile) : file);
}

// Only the stored pair changes here, not the picture on show; moveBack puts the new rest picture
// on at its end.
bool ToolSprite::setTextureByFileName(const std::string& file, const std::string& restFile) {
    return loadTextures(file, restFile);
}

Rect ToolSprite::worldBoundingBox(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyRect(Rect(0, 0, size.width, size.height));
}

void ToolSprite::addRect(const Rect& rect, engine::Node* debugParent) {
    m_targetRects.push_back(rect);
    if (debugParent) {
        auto* box = engine::LayerColor::create(engine::Color4B(255, 0, 0, 100), rect.size.width, rect.size.height);
        box->setPosition(rect.origin);
        debugParent->addChild(box);
    }
}

// The box is worked out once, so the node should already stand where it will be judged; later
// movement does not carry the rect along.
void ToolSprite::addRectByNode(engine::Node* node, engine::Node* debugParent) {
    if (!node) return;
    if (!node->getParent()) engine::log("this node has not been added to parent,rect maybe incorrect!");
    Rect box = worldBoundingBox(node);
    engine::log("====================>minX:%f  minY:%f  maxX:%f    maxY:%f", box.getMinX(), box.getMinY(),
                box.getMaxX(), box.getMaxY());
    addRect(box, debugParent);
}

// For a size of 100 x 80, a centred anchor and the point (0.25, 1), the offset is (-25, 40). It
// depends on size and anchor at the time of the call, so it must be set again when either changes.
void ToolSprite::setResponsePoint(const Vec2& point) {
    m_responsePoint = point;
    const engine::Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    m_responseOffset = Vec2(size.width * (point.x - anchor.x), size.height * (point.y - anchor.y));
}

void ToolSprite::setMoveRectByNode(engine::Node* node) {
    if (node) m_moveRect = worldBoundingBox(node);
}

void ToolSprite::setNoBackRectByNode(engine::Node* node) {
    if (node) m_noBackRect = worldBoundingBox(node);
}

// Position (200, 150), offset (-25, 40) and parent origin (10, 0) give (185, 190). A plain sum
// fits a tool and parent without scale or rotation, and a parent that has not moved since onEnter.
Vec2 ToolSprite::getJudgePosition() const {
    return getPosition() + m_responseOffset + m_parentOrigin;
}

// Where rects overlap, the one added first answers. -1 means none was hit.
int ToolSprite::isInRect(const Vec2& point) const {
    for (size_t i = 0; i < m_targetRects.size(); ++i)
        if (m_targetRects[i].containsPoint(point)) return static_cast<int>(i);
    return -1;
}

// The goal is the position stored by onEnter, not where this drag began. Switching the tool off
// first blocks touches and a second return during the 0.3 s.
void ToolSprite::moveBack() {
    if (!m_dragBack || m_cancelled) return;
    m_cancelled = true;
    runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, m_returnPoint), engine::CallFunc::create([this] {
        setScale(1.0f);
        setTexture(m_restTexture.get());
        setTextureRect(m_restTextureRect);
        // Cleared even if the step cancelled the tool on the way back.
        m_cancelled = false;
    })));
}

namespace {
constexpr int kGlideTag = 7310;
}

// While a release is being handled, the tool is set home at once, so the delegate's remaining
// calls read its resting place. The visible glide waits until onToolTouchEnded is through with
// them.
void ToolSprite::glideBack(const Vec2& point) {
    if (m_releasing) {
        m_glidePending = true;
        m_glideFrom = getPosition();
        m_glideTo = point;
        setPosition(point);
        return;
    }
    startGlide(getPosition(), point);
}

bool ToolSprite::isGliding() const { return getActionByTag(kGlideTag) != nullptr; }

// An earlier glide is stopped first, or two moves would fight over the position. Equal points
// start no action, so isGliding stays false.
void ToolSprite::startGlide(const Vec2& from, const Vec2& to) {
    stopActionByTag(kGlideTag);
    m_glideTo = to;
    if (from == to) {
        setPosition(to);
        return;
    }
    // After a postponed glide the tool already stands at home, so it is put back where it was let
    // go before it travels.
    setPosition(from);
    auto* glide = engine::EaseOut::create(engine::MoveTo::create(kGlideSeconds, to), 2.0f);
    glide->setTag(kGlideTag);
    runAction(glide);
}

void ToolSprite::onEnter() {
    engine::Sprite::onEnter();
    // Anchor, size and parent may all have changed since the last time on the stage.
    setResponsePoint(m_responsePoint);
    if (engine::Node* parent = getParent()) m_parentOrigin = worldBoundingBox(parent).origin;
    // Whoever adds the tool must set its position beforehand, since moveBack returns to this
    // point.
    m_returnPoint = getPosition();

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // One listener at a time, however often the tool comes back on the stage.
    if (m_listener) dispatcher->removeEventListener(m_listener.get());
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onToolTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onToolTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onToolTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onToolTouchEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    m_listener = listener;
}

bool ToolSprite::onToolTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_cancelled) return false;
    engine::Node* parent = getParent();
    if (!parent || !isVisible()) return false;
    Vec2 at = parent->convertTouchToNodeSpace(touch);
    // On its way back the tool answers where it is and where it is going. The step sees it
    // at home when pressed, so it keeps its resting place; caught on the way it stays under
    // the finger.
    bool gliding = isGliding();
    bool underFinger = getBoundingBox().containsPoint(at);
    Vec2 caughtAt = getPosition();
    if (gliding) {
        // The same box shifted to the goal: with its origin at (50, 60), the tool at (100, 100)
        // and the goal at (300, 100), home starts at (250, 60).
        Rect home = getBoundingBox();
        home.origin = home.origin + (m_glideTo - getPosition());
        if (!underFinger && !home.containsPoint(at)) return false;
        stopActionByTag(kGlideTag);
        setPosition(m_glideTo);
    } else if (!underFinger) {
        return false;
    }
    // The delegate may take the tool off the stage; keep it alive until we are done.
    engine::RefPtr<ToolSprite> keep(this);
    if (m_delegate) {
        // A tool that cannot be dragged reports its press through onTouchCancel, and its moves and
        // release go unreported.
        if (m_drag)
            m_delegate->onTouchDown(this, touch);
        else
            m_delegate->onTouchCancel(this, touch);
    }
    // Only a tool still at its goal returns under the finger; if the delegate moved it during the
    // press, that position stands.
    if (gliding && underFinger && getPosition() == m_glideTo) setPosition(caughtAt);
    return true;
}

void ToolSprite::onToolTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_cancelled || !m_drag) return;
    engine::RefPtr<ToolSprite> keep(this);
    Vec2 d = touch->getDelta();
    // The judge point is tested before the tool moves, and the same point then picks the target
    // rect.
    Vec2 next = getJudgePosition() + d;
    if (m_moveRect.isEmpty() || m_moveRect.containsPoint(next)) {
        setPosition(getPosition() + d);
        if (!m_delegate) return;
        int i = isInRect(next);
        if (i >= 0) {
            // A copy: the delegate may add rects and move the list.
            Rect hit = m_targetRects[static_cast<size_t>(i)];
            m_delegate->onTouchMoveInRect(this, touch, hit, i);
        } else {
            m_delegate->onTouchMoveOutRect(this, touch);
        }
        return;
    }
    // Held at the edge the finger crossed; a coordinate still inside does not slide along it.
    Vec2 p = getPosition();
    // Solves the judge sum for the position: with a right edge of 500, an offset of -25 and a
    // parent origin of 10, x becomes 515, and 515 - 25 + 10 = 500. The delegate hears nothing of a
    // move held at the edge.
    if (next.x > m_moveRect.getMaxX())
        p.x = m_moveRect.getMaxX() - m_responseOffset.x - m_parentOrigin.x;
    else if (next.x < m_moveRect.getMinX())
        p.x = m_moveRect.getMinX() - m_responseOffset.x - m_parentOrigin.x;
    if (next.y > m_moveRect.getMaxY())
        p.y = m_moveRect.getMaxY() - m_responseOffset.y - m_parentOrigin.y;
    else if (next.y < m_moveRect.getMinY())
        p.y = m_moveRect.getMinY() - m_responseOffset.y - m_parentOrigin.y;
    setPosition(p);
}

void ToolSprite::onToolTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_cancelled || !m_drag) return;
    engine::RefPtr<ToolSprite> keep(this);
    // Must be set before the first delegate call, because glideBack reads it to decide whether to
    // postpone.
    m_releasing = true;
    m_glidePending = false;
    if (m_delegate) m_delegate->onTouchUp(this, touch);
    // Read after onTouchUp, so a tool the delegate has just moved is judged at its new place. The
    // no-back test below uses this same point, whatever the rect callbacks do to the position.
    Vec2 p = getJudgePosition();
    if (m_delegate) {
        int i = isInRect(p);
        if (i >= 0) {
            Rect hit = m_targetRects[static_cast<size_t>(i)];
            m_delegate->onTouchUpInRect(this, touch, hit, i);
        } else {
            m_delegate->onTouchUpOutRect(this, touch);
        }
    }
    if (m_noBackRect.isEmpty() || !m_noBackRect.containsPoint(p)) moveBack();
    m_releasing = false;
    if (m_glidePending) {
        m_glidePending = false;
        // The glide is dropped if the delegate has since taken the tool off its parent or placed
        // it elsewhere.
        if (getParent() && getPosition() == m_glideTo) startGlide(m_glideFrom, m_glideTo);
    }
}
