/*
 * Decides each frame whether a pointing hand should appear, and moves it. The free functions turn
 * a tool or a button into a Hint: a subject plus a start and an end in world points. IdleHint, a
 * child of the step, asks the step's function from update(), filters the answer through usable()
 * and adds up idle time until show() starts one trip. A touch, a lost or changed subject, leaving
 * the stage and the trip's own last action all end in hide(), which restarts the wait.
 */
#include "steps/StepKitHint.h"

#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "steps/GameLayer.h"
#include "steps/StepKitStove.h"
#include "steps/StepLayer.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace kit {

namespace {
// The picture's fingertip, 0..1 of its size (the finger points down to the left).
const Vec2 kFingertip{0.12f, 0.1f};
// The same, the picture mirrored (the finger points down to the right).
const Vec2 kMirroredFingertip{0.88f, 0.1f};
// Before every step's own listeners, and without claiming the touch from them.
constexpr int kListenerPriority = -50;
constexpr int kTravelTag = 7302;
}  // namespace

Hint carry(ToolSprite* tool, int index) {
    // The sign is tested before the cast, because -1 turned into size_t would be a huge index. An
    // empty Hint has no subject, so usable() rejects it.
    if (!tool || index < 0 || static_cast<size_t>(index) >= tool->getTargetRects().size()) return {};
    const Rect& r = tool->getTargetRects()[static_cast<size_t>(index)];
    return carryTo(tool, Vec2(r.getMidX(), r.getMidY()));
}

Hint carryTo(ToolSprite* tool, Vec2 to) {
    if (!tool) return {};
    return {tool, tool->getJudgePosition(), to};
}

// The first tool that is on and has a parent decides alone: if it has no target rects the answer
// is empty, and later tools are not tried.
Hint firstCarry(const std::vector<RefPtr<ToolSprite>>& tools) {
    for (const auto& t : tools)
        if (t && !t->isCancelled() && t->getParent()) return carry(t.get());
    return {};
}

namespace {
Vec2 worldMiddle(Node* n) {
    const Size& s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}
}  // namespace

Node* Hint::subject() const { return tool ? static_cast<Node*>(tool) : node; }

Hint press(ToolSprite* tool) {
    if (!tool) return {};
    Vec2 middle = worldMiddle(tool);
    // From a little above and to the right, down onto the middle.
    return {tool, middle + Vec2(60, 60), middle};
}

Hint tap(Node* button) {
    if (!button) return {};
    Vec2 middle = worldMiddle(button);
    Hint h;
    h.node = button;
    h.from = middle + Vec2(60, 60);
    h.to = middle;
    return h;
}

Hint tapTo(Node* button, Vec2 to) {
    if (!button) return {};
    Hint h;
    h.node = button;
    h.from = worldMiddle(button);
    h.to = to;
    return h;
}

Hint next(Node* button) {
    if (!button) return {};
    Vec2 middle = worldMiddle(button);
    Hint h;
    h.node = button;
    // The button is drawn above the step's hand: the finger stops at its rim.
    h.from = middle + Vec2(-110, 110);
    // With the middle at (900, 100) the finger starts at (790, 210) and stops at (858, 142), on
    // the same diagonal.
    h.to = middle + Vec2(-42, 42);
    h.mirrored = true;
    return h;
}

IdleHint::~IdleHint() = default;

IdleHint* IdleHint::attach(Node* step, std::function<Hint()> nextHint) {
    // Attaching again keeps the one hint node, with its timer and hand, and swaps only the
    // function it asks.
    if (IdleHint* existing = of(step)) {
        existing->m_next = std::move(nextHint);
        return existing;
    }
    auto* hint = new IdleHint();
    if (!engine::createWith(hint, hint->init())) return nullptr;
    hint->m_next = std::move(nextHint);
    hint->m_hand = Sprite::create(kHandPicture);
    if (hint->m_hand) {
        // The anchor sits on the fingertip, so setting the hand's position places the fingertip
        // itself; fingertip() relies on this too.
        hint->m_hand->setAnchorPoint(kFingertip);
        hint->m_hand->setVisible(false);
        hint->addChild(hint->m_hand.get());
    }
    hint->setTag(kTag);
    if (step) step->addChild(hint, 10000);
    return hint;
}

IdleHint* IdleHint::of(Node* step) { return step ? dynamic_cast<IdleHint*>(step->getChildByTag(kTag)) : nullptr; }

bool IdleHint::isShowing() const { return m_hand && m_hand->isVisible(); }

Vec2 IdleHint::fingertip() const { return m_hand ? convertToWorldSpace(m_hand->getPosition()) : Vec2(); }

void IdleHint::onEnter() {
    Node::onEnter();
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // The listener's callbacks capture this node, so an old one is removed before another is
    // registered, and onExit removes it again.
    if (m_listener) dispatcher->removeEventListener(m_listener.get());
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch*, Event*) {
        ++m_fingers;
        hide();
        // Claiming the touch is what brings its end or cancel here, which keeps m_fingers
        // balanced; without swallowing, the step's tools still receive it.
        return true;
    };
    auto up = [this](Touch*, Event*) {
        if (m_fingers > 0) --m_fingers;
        m_idle = 0;
    };
    listener->onTouchEnded = up;
    listener->onTouchCancelled = up;
    dispatcher->addEventListenerWithFixedPriority(listener, kListenerPriority);
    m_listener = listener;
    // A touch that ended while the node was off the stage was never counted down, so the count
    // starts afresh.
    m_fingers = 0;
    m_idle = 0;
    scheduleUpdate();
}

void IdleHint::onExit() {
    unscheduleUpdate();
    if (m_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
    m_listener = nullptr;
    hide();
    Node::onExit();
}

bool IdleHint::usable(const Hint& h) const {
    if (ToolSprite* t = h.tool)
        return t->isRunning() && t->getParent() && t->isVisible() && !t->isCancelled() &&
               t->getNumberOfRunningActions() == 0;
    // A button: shown and still, and so is all it stands in up to the step (no slide-in).
    Node* n = h.node;
    if (!n || !n->isRunning()) return false;
    // Climbs from the button and stops before the step itself, whose own actions therefore do not
    // matter.
    for (Node* up = n; up && up != getParent(); up = up->getParent())
        if (!up->isVisible() || up->getNumberOfRunningActions() != 0) return false;
    return true;
}

Hint IdleHint::wanted() const {
    Hint h = m_next ? m_next() : Hint{};
    // An unusable hint may be returned as it is; update() tests it again.
    if (usable(h) || !m_pointsAtNext) return h;
    // A finished step: a child who does not know the arrow would wait there for ever.
    auto* step = dynamic_cast<StepLayer*>(getParent());
    GameLayer* game = step ? step->gameLayer : nullptr;
    if (game && game->nextButton && game->nextButton->isEnabled() && game->currentStep == step)
        return next(game->nextButton);
    return h;
}

void IdleHint::update(float dt) {
    if (!m_hand) return;
    Hint h = wanted();
    // The subjects are compared before usable(m_shown) because a Hint holds raw pointers: the
    // stored one is followed only when the fresh hint names the same object. A changed end point
    // alone does not interrupt the trip.
    if (m_travelling) {
        // The tool went off or away under the hand, or something else is next now: it goes.
        if (m_fingers > 0 || h.subject() != m_shown.subject() || !usable(m_shown)) hide();
        return;
    }
    if (m_fingers > 0 || !usable(h)) {
        m_idle = 0;
        return;
    }
    // Time counts only while a hint is usable and no finger is down; either one failing resets it
    // to zero. An undisturbed hint thus repeats after 6 s of waiting and a 2.3 s trip (0.3 + 1.2 +
    // 0.5 + 0.3).
    m_idle += dt;
    if (m_idle >= kIdleSeconds) show(h);
}

void IdleHint::show(const Hint& h) {
    m_shown = h;
    m_travelling = true;
    m_hand->stopAllActions();
    m_hand->setFlippedX(h.mirrored);
    m_hand->setAnchorPoint(h.mirrored ? kMirroredFingertip : kFingertip);
    m_hand->setPosition(convertToNodeSpace(h.from));
    // The previous trip may have faded the hand to nothing, so full opacity is restored.
    m_hand->setOpacity(255);
    m_hand->setVisible(true);
    auto* trip = Sequence::create(DelayTime::create(0.3f),
                                  EaseInOut::create(MoveTo::create(kTravelSeconds, convertToNodeSpace(h.to)), 2.0f),
                                  DelayTime::create(0.5f), FadeOut::create(0.3f), CallFunc::create([this] { hide(); }));
    trip->setTag(kTravelTag);
    m_hand->runAction(trip);
}

void IdleHint::hide() {
    if (m_hand) {
        m_hand->stopAllActions();
        m_hand->setVisible(false);
    }
    m_travelling = false;
    m_idle = 0;
}

}  // namespace kit
