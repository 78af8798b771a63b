// Action: something that changes a node over time, run by the ActionManager.
//
// The concrete actions (moves, scales, fades, sequences, eases, frame animations...)
// are in Actions.h. An action is started on a target with startWithTarget(), advanced
// with step(dt) and is done when isDone(); it is used once (clone() for another node).
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target) { m_target = m_originalTarget = target; }
    virtual void stop() { m_target = nullptr; }
    virtual bool isDone() const { return true; }
    // dt: seconds since the last step.
    virtual void step(float dt) { (void)dt; }
    // t: progress 0..1.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

// An action with a duration (seconds).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float m_duration = 0;
};

}  // namespace engine
