/*
 * Keeps a tree of retained children, carries enter, exit and cleanup calls down it, and draws it
 * in z order with accumulated transforms. Adding to a running parent enters the child at once,
 * while removal runs its exit calls, then the optional cleanup, and only then unlinks it. Walks
 * that call out to enter, exit or cleanup code use a retained copy of the child list, because that
 * code may change the list. Colour and opacity are pushed down when they change, whereas
 * transforms are worked out on each request and sorting waits for the next visit. Actions, timers
 * and listeners live in the Director's services under the node's address, so they are paused on
 * exit and dropped on cleanup or destruction.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// One rising counter shared by all nodes; it settles the order of siblings with equal z.
unsigned g_orderOfArrival = 1;
}

Node::Node() = default;

Node::~Node() {
    // Anything still registered for this node must not call into freed memory.
    Director* d = Director::getInstance();
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        // A child may outlive its parent through other references, so its back pointer is cleared
        // before the release.
        child->m_parent = nullptr;
        child->release();
    }
    if (m_userObject) m_userObject->release();
    if (m_program) m_program->release();
}

Node* Node::create() {
    auto* n = new Node();
    return createWith(n, n->init());
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int z, int tag) {
    addChild(child, z);
    // A child refused because it belongs to another parent keeps its tag. The tag is set after the
    // add, so an onEnter run by that add still sees the old one.
    if (child && child->m_parent == this) child->m_tag = tag;
}

void Node::addChild(Node* child, int z, const std::string& name) {
    addChild(child, z);
    if (child && child->m_parent == this) child->m_name = name;
}

void Node::addChild(Node* child, int z) {
    if (!child) {
        log("Node::addChild: child is null, ignored");
        return;
    }
    if (child->m_parent) {
        log("Node::addChild: child already has a parent, ignored");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, z);
    if (m_running) {
        // Its onEnter may remove it again; it must live through both calls.
        RefPtr<Node> keep(child);
        child->onEnter();
        // Added during a transition, it finishes with the rest of the scene, once.
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
    // The child's displayed colour was worked out without this parent, so it is worked out again
    // here.
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
}

// Links the child without entering it. The parent holds one reference until detachChild or the
// destructor gives it up, and the new child goes to the end of the list until the next sort.
void Node::insertChild(Node* child, int z) {
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = z;
    child->m_orderOfArrival = g_orderOfArrival++;
    m_children.push_back(child);
    m_reorderDirty = true;
}

// Looks at direct children only and returns the first match in the present list order, which a
// sort can change when tags repeat.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    // Null when the topmost node is not a Scene, as in a tree that has not been put on one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // Membership is checked by pointer, so removing a node that is not a child here, or has
    // already gone, does nothing.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit, even if exit code drops other references.
    child->retain();
    // Exit and cleanup run while the child is still linked, so their code can still reach the
    // parent and the scene.
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have changed the list: find it again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        // Gives up the parent's reference; the guard taken at the top keeps the child alive until
        // the last statement.
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children removed one by one from a copy, so exit code may touch the list.
    std::vector<Node*> children = m_children;
    // The copy needs references of its own, since one child's exit code may remove and free
    // another that is still to come. removeChild then ignores the one already gone.
    for (Node* c : children) c->retain();
    for (Node* c : children) removeChild(c, cleanup);
    for (Node* c : children) c->release();
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = z;
    // A new arrival number even for the same z: if A and B both have z 0, reordering A to 0 draws
    // it after B.
    child->m_orderOfArrival = g_orderOfArrival++;
    m_reorderDirty = true;
}

void Node::setLocalZOrder(int z) {
    // With a parent the change has to go through it, or its list would not be marked for sorting.
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::sortAllChildren() {
    if (!m_reorderDirty) return;
    // Pairs of z and arrival (0, 5), (-1, 7), (0, 3) end up as (-1, 7), (0, 3), (0, 5). visit
    // relies on negative z coming first.
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

void Node::setUserObject(Ref* object) {
    // Retained before the old one is released, so setting the same object again cannot free it.
    if (object) object->retain();
    if (m_userObject) m_userObject->release();
    m_userObject = object;
}

void Node::setPosition(const Vec2& p) { m_position = p; }

void Node::setAnchorPoint(const Vec2& p) { m_anchorPoint = p; }

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& s) { m_contentSize = s; }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

AffineTransform Node::getNodeToParentTransform() const {
    // p_parent = base + R * S * (p - anchorInPoints); rotation is clockwise. A node that
    // ignores its anchor for positioning still scales and turns about it, with its
    // unscaled lower-left corner at its position.
    Vec2 anchor = getAnchorPointInPoints();
    // Size 100x50, anchor (0.5, 0.5), scale 2 and position (10, 10) give an offset of (-90, -40).
    // With the anchor ignored the base is (60, 35) and the offset (-40, -15).
    Vec2 base = m_ignoreAnchor ? m_position + anchor : m_position;
    // The minus sign makes positive angles clockwise with y up: at 90 degrees the point (1, 0)
    // turns to (0, -1).
    float rad = -degreesToRadians(m_rotation);
    float cs = std::cos(rad), sn = std::sin(rad);
    if (m_rotation == 0) {
        cs = 1;
        sn = 0;
    }
    AffineTransform t;
    t.a = cs * m_scaleX;
    t.b = sn * m_scaleX;
    t.c = -sn * m_scaleY;
    t.d = cs * m_scaleY;
    t.tx = base.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = base.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last. Nothing is cached, so the cost grows with depth.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

// Measured from the anchor point instead of the lower-left corner: with a centred anchor, the
// world position of the node's centre gives (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    // The anchor is added before the transform because it is in local, unscaled units.
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

void Node::setColor(const Color3B& c) {
    m_color = c;
    // White is the neutral parent: multiplying by 255 and dividing by 255 leaves the node's own
    // colour as it is.
    Color3B parent = (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::white();
    updateDisplayedColor(parent);
}

void Node::setOpacity(uint8_t o) {
    m_opacity = o;
    uint8_t parent = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parent);
}

void Node::updateDisplayedColor(const Color3B& p) {
    // Each channel is scaled and rounded down: 128 under a parent's 200 gives 100. The own colour
    // in m_color is kept, so repeated updates do not darken it further.
    m_displayedColor = Color3B{static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
                               static_cast<uint8_t>(m_color.b * p.b / 255)};
    if (m_cascadeColor)
        for (Node* c : m_children) c->updateDisplayedColor(m_displayedColor);
}

void Node::updateDisplayedOpacity(uint8_t p) {
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * p / 255);
    if (m_cascadeOpacity)
        for (Node* c : m_children) c->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeColorEnabled(bool on) {
    m_cascadeColor = on;
    // Switching off passes white down, so that children return to their own colours instead of
    // keeping the last tint.
    for (Node* c : m_children) c->updateDisplayedColor(on ? m_displayedColor : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool on) {
    m_cascadeOpacity = on;
    // As with colour, 255 takes this node's opacity out of the children's result.
    for (Node* c : m_children) c->updateDisplayedOpacity(on ? m_displayedOpacity : 255);
}

void Node::onEnter() {
    // Set before the walk, so a child added by another child's onEnter is entered by addChild at
    // once. It is not in the copy, and the check for m_running keeps other children from entering
    // twice.
    m_running = true;
    // Children may be added or removed by a child's onEnter: walk a retained copy.
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children)
        if (c->m_parent == this && !c->m_running) c->onEnter();
    for (Node* c : children) c->release();
    // Last, so the node's own timers, actions and listeners start only after its children have
    // entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so addChild gives the call to children added during the walk, which the copy does
    // not hold.
    m_transitionFinished = true;
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children)
        if (c->m_parent == this) c->onEnterTransitionDidFinish();
    for (Node* c : children) c->release();
}

void Node::onExitTransitionDidStart() {
    // Cleared first, so a child added by exit code is not told that the transition has finished.
    m_transitionFinished = false;
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children)
        if (c->m_parent == this) c->onExitTransitionDidStart();
    for (Node* c : children) c->release();
}

void Node::onExit() {
    // Only pauses: a node removed without cleanup keeps its actions and timers, and onEnter
    // resumes them when it is added again.
    pause();
    // Cleared before the children exit, so a child added by their exit code is linked but not
    // entered.
    m_running = false;
    m_transitionFinished = false;
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children)
        if (c->m_parent == this && c->m_running) c->onExit();
    for (Node* c : children) c->release();
}

// Drops what onExit only paused, for this node and everything below it. A node used again after
// this has to schedule and listen anew.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> children = m_children;
    for (Node* c : children) c->retain();
    for (Node* c : children) c->cleanup();
    for (Node* c : children) c->release();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: action is null");
        return nullptr;
    }
    // Tells the manager whether the node is off stage, so an action given to it before it is added
    // waits for the resume in onEnter.
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Shares the key space of the other callbacks, so a caller's own callback must not use this name.
static const char* kUpdateKey = "__update__";

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0, REPEAT_FOREVER, 0, kUpdateKey);
}
void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::schedule(const ScheduleCallback& cb, const std::string& key) { schedule(cb, 0, REPEAT_FOREVER, 0, key); }
void Node::schedule(const ScheduleCallback& cb, float interval, const std::string& key) {
    schedule(cb, interval, REPEAT_FOREVER, 0, key);
}
void Node::schedule(const ScheduleCallback& cb, float interval, unsigned repeat, float delay, const std::string& key) {
    // A callback may remove (and so free) its own node: keep it alive until the call returns.
    // Safe because a dying node unschedules everything before it could be called again.
    auto keepAlive = [this, cb](float dt) {
        RefPtr<Node> self(this);
        cb(dt);
    };
    // The wrapper holds a bare pointer to the node. Passing the node as target lets cleanup and
    // the destructor find the entry and remove it.
    Director::getInstance()->getScheduler()->schedule(keepAlive, this, interval, repeat, delay, !m_running, key);
}
void Node::scheduleOnce(const ScheduleCallback& cb, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made after the delay.
    schedule(cb, 0, 0, delay, key);
}
void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// Covers this node only; onExit reaches the children by its own walk, and a direct call leaves
// them running.
void Node::pause() {
    Director* d = Director::getInstance();
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
    d->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* d = Director::getInstance();
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
    d->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::listTextures(std::vector<Texture2D*>& out) const {
    // Adds nothing for the node itself and does not test visibility, so hidden children are asked
    // too.
    for (const Node* child : m_children) child->listTextures(out);
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!m_visible) return;
    AffineTransform t = parentTransform * getNodeToParentTransform();
    // Has to come before the loops: the first one stops at the first z that is not negative, so an
    // unsorted list would draw in the wrong order.
    sortAllChildren();
    size_t i = 0;
    // Children with z -1, 0 and 2 are drawn as -1, then the node itself, then 0 and 2, so negative
    // z lies behind the node.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) m_children[i]->visit(renderer, t);
    draw(renderer, t);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, t);
}

void Node::setGLProgram(GLProgram* program) {
    // Retained first, so passing the current program again does not free it. Null is accepted and
    // clears the node's own program.
    if (program) program->retain();
    if (m_program) m_program->release();
    m_program = program;
}

}  // namespace engine
