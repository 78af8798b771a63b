/*
 * Bends the timing of a wrapped interval action by passing its progress through a curve before the
 * wrapped action sees it. ActionEase holds the inner action, takes over its duration and forwards
 * start, stop and update to it; the concrete eases add the curve and their own create, clone and
 * reverse. Progress enters update(), which clamps it, asks ease() for a value between the ends and
 * hands the result to the inner update(). Back, bounce and elastic have one helper each, and the
 * opposite form flips it as 1 - f(1 - t).
 */
#include "engine/action/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;
constexpr float kDefaultElasticPeriod = 0.3f;

// 7.5625 is 2.75 squared, so each piece is (2.75t - c)^2 plus a floor, and neighbouring pieces
// meet at 1. At t = 0.5 the second piece applies: 2.75t - 1.5 = -0.125, squared 0.015625, plus
// 0.75 gives 0.765625.
double bounceOut(double t) {
    // Four parabolas of falling heights, the first reaching 1 at t = 1 / 2.75.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    // The last piece ends on 1 as well: at t = 1 it is 0.125 squared, 0.015625, plus 0.984375.
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// A sine around 1 whose swing shrinks by 2^(-10t). The shift by a quarter period makes the sine -1
// at t = 0, so the curve starts at 0. At t = 1 a swing of 2^-10 is left: with period 0.3 the
// result is about 1.0005, which is why update() does not ask the curve for its ends.
double elasticOut(double t, double period) {
    return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
}

// Negative until t = 1.70158 / 2.70158, about 0.63, and lowest near t = 0.42, at about -0.1. At t
// = 1 the bracket is 1, so the curve ends on 1.
double backIn(double t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

// elasticOut divides by the period, so zero, negative and NaN periods fall back to the default.
float sanePeriod(float period) { return period > 0 ? period : kDefaultElasticPeriod; }
}  // namespace

// --- ActionEase --------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("Ease: no action to ease");
        return false;
    }
    // The reference taken here is given back by the destructor. A null action returns before this,
    // leaving m_inner null.
    action->retain();
    m_inner = action;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    // Null when initWithAction refused its argument.
    if (m_inner) m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action is stopped before the base class, and only while the ease has a target.
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Without a target no progress reaches the inner action.
    if (!m_target) return;
    // An ease inside another ease may be handed an overshoot: the curves are defined on 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's rounding.
    m_inner->update(t >= 1 ? 1.0f : t <= 0 ? 0.0f : ease(t));
}

// --- The curves --------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* e = new EaseIn();
    e->m_rate = rate;
    return createWith(e, e->initWithAction(action));
}
// The inner action is cloned too, so the copy wraps its own action and shares only the rate's
// value.
EaseIn* EaseIn::clone() const { return EaseIn::create(m_inner->clone(), m_rate); }
// Playing backwards, the inner action should stand at f(1 - t), which is progress 1 - f(1 - t) of
// its reversed form: the Out curve at the same rate. If the inner action gives no reverse, neither
// does the ease.
ActionEase* EaseIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseOut::create(r, m_rate) : nullptr;
}
// A rate above 1 starts slowly, 1 keeps the pace and a rate between 0 and 1 starts fast. With rate
// 2, t = 0.5 gives 0.25.
float EaseIn::ease(float t) const { return static_cast<float>(std::pow(static_cast<double>(t), m_rate)); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseOut();
    e->m_rate = rate;
    return createWith(e, e->initWithAction(action));
}
EaseOut* EaseOut::clone() const { return EaseOut::create(m_inner->clone(), m_rate); }
ActionEase* EaseOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseIn::create(r, m_rate) : nullptr;
}
float EaseOut::ease(float t) const { return static_cast<float>(1 - std::pow(1 - static_cast<double>(t), m_rate)); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseInOut();
    e->m_rate = rate;
    return createWith(e, e->initWithAction(action));
}
EaseInOut* EaseInOut::clone() const { return EaseInOut::create(m_inner->clone(), m_rate); }
// This curve is its own mirror image, so the reverse keeps the same class and rate.
ActionEase* EaseInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseInOut::create(r, m_rate) : nullptr;
}
float EaseInOut::ease(float t) const {
    // Each half is squeezed into half the time and half the height, and both give 0.5 at the
    // middle. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    double u = t;
    if (u < 0.5) return static_cast<float>(0.5 * std::pow(2 * u, m_rate));
    return static_cast<float>(1 - 0.5 * std::pow(2 * (1 - u), m_rate));
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* e = new EaseSineIn();
    return createWith(e, e->initWithAction(action));
}
EaseSineIn* EaseSineIn::clone() const { return EaseSineIn::create(m_inner->clone()); }
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineOut::create(r) : nullptr;
}
// A quarter of a cosine wave: t = 0.5 gives about 0.293, where EaseSineOut gives 0.707.
float EaseSineIn::ease(float t) const { return static_cast<float>(1 - std::cos(t * kPi / 2)); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* e = new EaseSineOut();
    return createWith(e, e->initWithAction(action));
}
EaseSineOut* EaseSineOut::clone() const { return EaseSineOut::create(m_inner->clone()); }
ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineIn::create(r) : nullptr;
}
float EaseSineOut::ease(float t) const { return static_cast<float>(std::sin(t * kPi / 2)); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* e = new EaseSineInOut();
    return createWith(e, e->initWithAction(action));
}
EaseSineInOut* EaseSineInOut::clone() const { return EaseSineInOut::create(m_inner->clone()); }
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineInOut::create(r) : nullptr;
}
float EaseSineInOut::ease(float t) const { return static_cast<float>(0.5 * (1 - std::cos(t * kPi))); }

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* e = new EaseBackIn();
    return createWith(e, e->initWithAction(action));
}
EaseBackIn* EaseBackIn::clone() const { return EaseBackIn::create(m_inner->clone()); }
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}
float EaseBackIn::ease(float t) const { return static_cast<float>(backIn(t)); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* e = new EaseBackOut();
    return createWith(e, e->initWithAction(action));
}
EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(m_inner->clone()); }
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}
// The dip of backIn becomes an overshoot here, to about 1.1 near t = 0.58.
float EaseBackOut::ease(float t) const { return static_cast<float>(1 - backIn(1 - static_cast<double>(t))); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* e = new EaseBounceIn();
    return createWith(e, e->initWithAction(action));
}
EaseBounceIn* EaseBounceIn::clone() const { return EaseBounceIn::create(m_inner->clone()); }
ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBounceOut::create(r) : nullptr;
}
float EaseBounceIn::ease(float t) const { return static_cast<float>(1 - bounceOut(1 - static_cast<double>(t))); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* e = new EaseBounceOut();
    return createWith(e, e->initWithAction(action));
}
EaseBounceOut* EaseBounceOut::clone() const { return EaseBounceOut::create(m_inner->clone()); }
ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBounceIn::create(r) : nullptr;
}
float EaseBounceOut::ease(float t) const { return static_cast<float>(bounceOut(t)); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticIn();
    e->m_period = sanePeriod(period);
    return createWith(e, e->initWithAction(action));
}
EaseElasticIn* EaseElasticIn::clone() const { return EaseElasticIn::create(m_inner->clone(), m_period); }
ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseElasticOut::create(r, m_period) : nullptr;
}
// The leftover swing of elasticOut falls at the start here: t = 0 would give about -0.0005 with
// period 0.3, but update() sends exactly 0 there.
float EaseElasticIn::ease(float t) const {
    return static_cast<float>(1 - elasticOut(1 - static_cast<double>(t), m_period));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticOut();
    e->m_period = sanePeriod(period);
    return createWith(e, e->initWithAction(action));
}
EaseElasticOut* EaseElasticOut::clone() const { return EaseElasticOut::create(m_inner->clone(), m_period); }
ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseElasticIn::create(r, m_period) : nullptr;
}
float EaseElasticOut::ease(float t) const { return static_cast<float>(elasticOut(t, m_period)); }

}  // namespace engine
