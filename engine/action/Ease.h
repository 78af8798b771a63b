// Eases: change the pace of an interval action without changing where it ends.
//
// An ease feeds its inner action update(f(t)) with f(0) = 0 and f(1) = 1 exactly, so the
// end value is exactly the inner action's. Some swing past the end on the way (back,
// elastic) or touch it several times (bounce); relative inner actions extrapolate there.
// The In and Out forms of a curve mirror each other, f_out(t) = 1 - f_in(1 - t), so
// reverse() of an eased action is the opposite ease over the reversed action.
#pragma once

#include "engine/action/Actions.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner; }
    // The curve itself: progress of the inner action at progress t of the ease.
    virtual float ease(float t) const = 0;

public:
    ~ActionEase() override;

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    ActionInterval* m_inner = nullptr;  // retained
};

// t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseIn() = default;
    float m_rate = 2;
};

// 1 - (1 - t)^rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseOut() = default;
    float m_rate = 2;
};

// EaseIn over the first half, EaseOut over the second.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseInOut() = default;
    float m_rate = 2;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineIn() = default;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineOut() = default;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineInOut() = default;
};

// Pulls back a little before going (overshoot 1.70158, the customary amount).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackIn() = default;
};

// Overshoots the end a little and settles back onto it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackOut() = default;
};

// Bounces on the start before leaving it.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceIn() = default;
};

// Arrives, bounces back three times, each lower, and lands on the end.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceOut() = default;
};

// Wobbles about the start, growing, then leaves (period as a share of the duration).
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseElasticIn() = default;
    float m_period = 0.3f;
};

// Shoots past the end and wobbles about it, dying away (period as a share of the duration).
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseElasticOut() = default;
    float m_period = 0.3f;
};

}  // namespace engine
