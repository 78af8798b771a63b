/*
 * Implements the concrete actions, which turn a progress value into changes on a node. Interval
 * actions add up time in step() and pass progress to update(); instant ones do their work in a
 * single update(1). Sequence, Spawn, Repeat and TargetedAction drive their children through
 * startWithTarget(), update() and stop(), while RepeatForever steps its child so that leftover
 * time carries over. Start values are read from the node in startWithTarget(), which must
 * therefore come before update(). A callback can stop a container in the middle of an update,
 * which clears m_target, so loops over children test it again.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Time differences below this are float rounding, not time: a child that ends within a
// microsecond of "now" has ended.
constexpr double kTimeEpsilon = 1e-6;
// A repeat forever of a very short action in a very long frame stops catching up here.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

// --- ActionInterval ----------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    m_duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

// At least one step is needed, so an action of duration 0 still gets its update(1) before it
// counts as done.
bool ActionInterval::isDone() const { return !m_firstTick && m_elapsed + kTimeEpsilon >= m_duration; }

// Returns exactly 1 at the end, which update() methods compare against to set an exact final
// value. With duration 2, 0.5 s elapsed gives 0.25.
float ActionInterval::currentProgress() const {
    if (m_elapsed + kTimeEpsilon >= m_duration) return 1;  // also a duration of 0
    return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

void ActionInterval::step(float dt) {
    if (!(dt > 0)) dt = 0;  // negative or NaN
    // The first step counts in full: the action was waiting for this frame since it was run.
    m_elapsed = m_firstTick ? dt : m_elapsed + dt;
    m_firstTick = false;
    update(currentProgress());
}

// Time stepped beyond the end: duration 1 and 1.25 s elapsed give 0.25. RepeatForever feeds it to
// its next cycle.
float ActionInterval::getOvershoot() const {
    return m_firstTick ? 0.0f : static_cast<float>(std::max(0.0, m_elapsed - m_duration));
}

// --- ActionInstant -----------------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

// Used when the action runs on its own. Inside a Sequence, Spawn or Repeat the container calls
// update(1) directly and m_done stays false.
void ActionInstant::step(float dt) {
    (void)dt;
    update(1);
    m_done = true;
}

// --- MoveBy / MoveTo ---------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return createWith(a, a->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    m_delta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(m_duration, m_delta); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(m_duration, -m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
    m_drift = Vec2();
    m_end = m_start + m_delta;
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Whatever moved the node since our last update is kept (stacked moves, drags).
    m_drift += m_target->getPosition() - m_previous;
    // Moving by (100, 0) from (0, 0), t 0.5 sets x to 50. If something else then pushes the node
    // to 60, the drift is 10 and t 0.6 sets x to 60 + 10 = 70.
    Vec2 p = (t == 1.0f ? m_end : m_start + m_delta * t) + m_drift;
    m_target->setPosition(p);
    m_previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->m_destination = position;
    // Qualified because MoveBy's two-argument initWithDuration hides this one. The delta has to
    // wait for the start, when the node's position is known.
    return createWith(a, a->ActionInterval::initWithDuration(duration));
}

MoveTo* MoveTo::clone() const { return MoveTo::create(m_duration, m_destination); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_destination - m_start;
    // The destination itself, as m_start + m_delta can differ from it by rounding. Drift is still
    // added, so a node dragged by 10 on the way ends 10 off the destination.
    m_end = m_destination;
}

// --- ScaleTo / ScaleBy -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    return createWith(a, a->initWithDuration(duration, sx, sy));
}

// The factors are kept apart from the end values so that ScaleBy can store multipliers here and
// turn them into end scales at each start.
bool ScaleTo::initWithDuration(float duration, float sx, float sy) {
    m_factorX = sx;
    m_factorY = sy;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(m_duration, m_factorX, m_factorY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_endX = m_factorX;
    m_endY = m_factorY;
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    if (t == 1.0f) {
        m_target->setScaleX(m_endX);
        m_target->setScaleY(m_endY);
    } else {
        m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
        m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    auto* a = new ScaleBy();
    return createWith(a, a->initWithDuration(duration, fx, fy));
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(m_duration, m_factorX, m_factorY); }

ScaleBy* ScaleBy::reverse() const {
    if (m_factorX == 0 || m_factorY == 0) return nullptr;  // nothing scales back from 0
    return ScaleBy::create(m_duration, 1 / m_factorX, 1 / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the end values ScaleTo has just set: start 2 and factor 1.5 end at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

// --- RotateBy / RotateTo -----------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float delta) {
    auto* a = new RotateBy();
    a->m_delta = delta;
    return createWith(a, a->initWithDuration(duration));
}

RotateBy* RotateBy::clone() const { return RotateBy::create(m_duration, m_delta); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(m_duration, -m_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

// Computed from the start angle, so unlike MoveBy it overwrites a rotation set by anything else in
// the meantime.
void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->m_destination = degrees;
    return createWith(a, a->initWithDuration(duration));
}

RotateTo* RotateTo::clone() const { return RotateTo::create(m_duration, m_destination); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Picks the shorter way round. fmod keeps the sign and leaves a value between -360 and 360, so
    // one correction is enough: from 10 to 350 the difference 340 becomes -20.
    float diff = std::fmod(m_destination - m_start, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    m_diff = diff;
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // The way there may end a whole turn away from the destination: it looks the same, and
    // the last update sets the destination itself.
    m_target->setRotation(t == 1.0f ? m_destination : m_start + m_diff * t);
}

// --- FadeTo / FadeIn / FadeOut -----------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return createWith(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    m_to = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(m_duration, m_to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    if (t == 1.0f) {
        m_target->setOpacity(m_to);
        return;
    }
    float v = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
    // Clamped because progress can leave 0..1 and an out-of-range float has no defined conversion
    // to uint8_t. Fading from 0 to 255, t 0.5 gives 127.5, rounded to 128; t 1.2 gives 306, held
    // at 255.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return createWith(a, a->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const { return FadeIn::create(m_duration); }
// The reverse aims at 0, not at the opacity the node had before this fade.
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return createWith(a, a->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const { return FadeOut::create(m_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

// --- DelayTime ---------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    return createWith(a, a->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return DelayTime::create(m_duration); }
// A wait is the same backwards, so a reversed Sequence keeps its pauses.
DelayTime* DelayTime::reverse() const { return DelayTime::create(m_duration); }

// --- Sequence ----------------------------------------------------------------------------

namespace {
// Takes one reference per listed action, duplicates included; the containers' destructors give
// them back. Null pointers are dropped, so indexes in the result can differ from those in the
// input.
std::vector<FiniteTimeAction*> retainedNonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : actions)
        if (a) {
            a->retain();
            out.push_back(a);
        }
    return out;
}
}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    return createWith(s, s->initWithActions(actions));
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// m_starts holds the second at which each child begins: durations 1, 0 and 2 give starts 0, 1 and
// 1 and a total of 3. Summing in double keeps rounding from piling up over many short children.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_actions = retainedNonNull(actions);
    double start = 0;
    for (FiniteTimeAction* a : m_actions) {
        m_starts.push_back(start);
        start += std::max(0.0f, a->getDuration());
    }
    m_total = start;
    m_states.assign(m_actions.size(), ChildState::Idle);
    return ActionInterval::initWithDuration(static_cast<float>(m_total));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = m_actions.size(); i-- > 0;) {
        FiniteTimeAction* r = m_actions[i]->reverse();
        // One child without a reverse makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

// Children are not started here but when their turn comes in update(), so each reads the node as
// the previous ones left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_states.assign(m_actions.size(), ChildState::Idle);
    m_current = 0;
}

void Sequence::stop() {
    // Only the child at m_current can be Running, as update() finishes the earlier ones before
    // moving on. Idle children were not started and need no stop().
    if (m_current < m_actions.size() && m_states[m_current] == ChildState::Running) {
        m_states[m_current] = ChildState::Ended;
        m_actions[m_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::startChild(size_t i) {
    m_states[i] = ChildState::Running;
    m_actions[i]->startWithTarget(m_target);
}

// Ends child i at exactly progress 1, starting it first if a long frame skipped it, so no callback
// or end value is lost. Ended is set before update(1): a callback that stops this sequence then
// does not stop the child a second time.
void Sequence::finishChild(size_t i) {
    if (m_states[i] == ChildState::Ended) return;
    if (m_states[i] == ChildState::Idle) startChild(i);
    m_states[i] = ChildState::Ended;
    m_actions[i]->update(1);
    m_actions[i]->stop();
}

// With durations 1, 0 and 2, t 0.5 means 1.5 s: k becomes 2, children 0 and 1 are finished on the
// way, and child 2 gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    const size_t n = m_actions.size();
    if (n == 0 || !m_target) return;
    const double now = static_cast<double>(t) * m_total;
    // The child playing now: the last one that has started. Never goes back.
    size_t k = n - 1;
    if (t < 1) {
        k = m_current;
        while (k + 1 < n && m_starts[k + 1] <= now + kTimeEpsilon) ++k;
    }
    for (size_t i = m_current; i < k; ++i) {
        finishChild(i);
        if (!m_target) return;  // a callback stopped us
    }
    // Set before the child starts, because stop() finds the Running child through m_current.
    m_current = k;
    // A last child of duration 0 that has fired stays Ended, so later updates do not fire it
    // again.
    if (m_states[k] == ChildState::Ended) return;
    if (m_states[k] == ChildState::Idle) startChild(k);
    const double d = m_actions[k]->getDuration();
    if (d <= 0) {
        finishChild(k);
        return;
    }
    double local = (now - m_starts[k]) / d;
    if (t == 1.0f) local = 1;
    // Only the first child sees time before its start and only the last one time after its
    // end (eases that pull back or overshoot).
    if (k > 0) local = std::max(local, 0.0);
    if (k + 1 < n) local = std::min(local, 1.0);
    m_actions[k]->update(static_cast<float>(local));
}

// --- Spawn -------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    return createWith(s, s->initWithActions(actions));
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Lasts as long as its longest child; an empty spawn has duration 0 and is done after one step.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_actions = retainedNonNull(actions);
    float longest = 0;
    for (FiniteTimeAction* a : m_actions) longest = std::max(longest, a->getDuration());
    m_ended.assign(m_actions.size(), false);
    return ActionInterval::initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : m_actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        // A child that ended early must begin late in the reverse: beside a 3 s child, a 1 s child
        // gets a 2 s wait in front, so both end together.
        float wait = m_duration - a->getDuration();
        if (wait > 0) r = Sequence::create(DelayTime::create(wait), r);
        reversed.push_back(r);
    }
    return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_ended.assign(m_actions.size(), false);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

// Skips children that update() has already ended and marks the others before stopping them, so a
// child gets one stop() per start.
void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_ended[i]) {
            m_ended[i] = true;
            m_actions[i]->stop();
        }
    ActionInterval::stop();
}

// In a 3 s spawn, a 1 s child gets 0.6 at t 0.2 and is ended at t 0.5, which is 1.5 s. The loop
// tests m_target for each child because a callback in one may stop the spawn.
void Spawn::update(float t) {
    if (!m_target) return;
    const double now = static_cast<double>(t) * m_duration;
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_ended[i]) continue;
        FiniteTimeAction* a = m_actions[i];
        const double d = a->getDuration();
        if (d > 0 && d >= m_duration) {
            // The longest see the spawn's own progress, overshoot included; they stop with it.
            a->update(t);
        } else if (d <= 0 || t >= 1 || now + kTimeEpsilon >= d) {
            m_ended[i] = true;
            a->update(1);
            a->stop();
        } else {
            a->update(static_cast<float>(now / d));
        }
    }
}

// --- Repeat ------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto* r = new Repeat();
    return createWith(r, r->initWithAction(action, times));
}

// With times 0 the duration is 0 and the inner action is not started, so the repeat is done after
// one step.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    action->retain();
    m_inner = action;
    m_times = times;
    return ActionInterval::initWithDuration(
        static_cast<float>(static_cast<double>(std::max(0.0f, action->getDuration())) * times));
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

Repeat* Repeat::clone() const { return Repeat::create(m_inner->clone(), m_times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? Repeat::create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_index = 0;
    m_innerFired = false;
    if (m_times) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_times && m_target) m_inner->stop();
    ActionInterval::stop();
}

// Finishes the current iteration and begins the next. The update(1) puts the end state in place
// even if no frame fell on it, so the next start reads it. It is skipped when an action of
// duration 0 has already fired.
void Repeat::restartInner() {
    if (!m_innerFired) m_inner->update(1);
    m_inner->stop();
    if (!m_target) return;
    m_inner->startWithTarget(m_target);
    m_innerFired = false;
}

// For a 2 s action repeated 3 times, t 0.5 means 3 s: one iteration is done, so n is 1 and local
// is (3 - 2) / 2 = 0.5. From t 1 on, n is the last iteration, which also receives any overshoot.
void Repeat::update(float t) {
    if (!m_target || m_times == 0) return;
    const double d = std::max(0.0f, m_inner->getDuration());
    unsigned n = m_times - 1;  // iteration playing now
    double local = 1;          // its progress
    if (d > 0) {
        const double now = static_cast<double>(t) * d * m_times;
        if (t < 1) {
            double done = std::floor((now + kTimeEpsilon) / d);
            // Negative progress is held at iteration 0 before the cast to unsigned, and rounding
            // near the end cannot go past the last iteration.
            n = done <= 0 ? 0 : static_cast<unsigned>(std::min(done, static_cast<double>(m_times - 1)));
        }
        local = t == 1.0f ? 1.0 : (now - n * d) / d;
        // kTimeEpsilon can select an iteration just before its start, which would give a tiny
        // negative progress.
        if (n > 0) local = std::max(local, 0.0);
    }
    // Plays out the iterations a long frame skipped. With duration 0 and 3 times, this loop fires
    // the action twice and the last branch fires the third, all in the first update.
    while (m_index < n) {
        restartInner();
        if (!m_target) return;  // a callback stopped us
        ++m_index;
    }
    if (d > 0) {
        m_inner->update(static_cast<float>(local));
    } else if (!m_innerFired) {
        m_innerFired = true;
        m_inner->update(1);
    }
}

// --- RepeatForever -----------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* r = new RepeatForever();
    action->retain();
    r->m_inner = action;
    return createWith(r, true);
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(m_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_cycles = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_target) m_inner->stop();
    Action::stop();
}

// A 1 s action and a dt of 2.5: the first cycle ends with 1.5 s over, the second with 0.5 s, and
// the third is left at 0.5 s, all in this call.
void RepeatForever::step(float dt) {
    if (!m_target) return;
    m_inner->step(dt);
    for (int guard = 0; m_target && m_inner->isDone(); ++guard) {
        ++m_cycles;
        // The next cycle begins where the last one ended, inside this frame.
        float over = m_inner->getOvershoot();
        m_inner->stop();
        // Resets the elapsed time, so the overshoot has to be read before this.
        m_inner->startWithTarget(m_target);
        // An action of duration 0 is done after each step, so it runs once per frame instead of
        // looping here. At the cycle limit the leftover time is dropped.
        if (m_inner->getDuration() <= 0 || guard >= kMaxCyclesPerStep) break;
        m_inner->step(over);
    }
}

// --- TargetedAction ----------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        log("TargetedAction: no target or no action");
        return nullptr;
    }
    auto* a = new TargetedAction();
    // Both are held for as long as this action lives, since the node may leave the scene before
    // the action starts or ends.
    target->retain();
    action->retain();
    a->m_forced = target;
    a->m_inner = action;
    return createWith(a, a->initWithDuration(action->getDuration()));
}

TargetedAction::~TargetedAction() {
    if (m_inner) m_inner->release();
    if (m_forced) m_forced->release();
}

TargetedAction* TargetedAction::clone() const { return TargetedAction::create(m_forced, m_inner->clone()); }

void TargetedAction::startWithTarget(Node* target) {
    // m_target is the node this action was run on and serves here only as the sign that it is
    // running; the inner action works on m_forced.
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(m_forced);
}

void TargetedAction::stop() {
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    if (m_target) m_inner->update(t);
}

// --- Instant actions ---------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> func) {
    auto* a = new CallFunc();
    a->m_func = std::move(func);
    return createWith(a, true);
}

CallFunc* CallFunc::clone() const { return CallFunc::create(m_func); }

void CallFunc::update(float t) {
    (void)t;
    // An empty function is skipped, as calling it would throw std::bad_function_call.
    if (!m_func) return;
    // The callback may drop the last other reference to us.
    retain();
    m_func();
    release();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) {
    auto* a = new CallFuncN();
    a->m_func = std::move(func);
    return createWith(a, true);
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(m_func); }

void CallFuncN::update(float t) {
    (void)t;
    if (!m_func) return;
    // Held for the same reason as in CallFunc::update(): m_func must outlive its own call.
    retain();
    m_func(m_target);
    release();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->m_cleanup = cleanup;
    return createWith(a, true);
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(m_cleanup); }

void RemoveSelf::update(float t) {
    (void)t;
    // The manager holds a reference on its target during a step, so this removal does not free
    // that node before the step is over.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

Show* Show::create() { return createWith(new Show(), true); }
Show* Show::clone() const { return Show::create(); }
// Does not restore the earlier state: a node already visible before Show is hidden by the reverse.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float t) {
    (void)t;
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return createWith(new Hide(), true); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float t) {
    (void)t;
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createWith(new ToggleVisibility(), true); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float t) {
    (void)t;
    // Visibility is read when the action runs, so two toggles in a row cancel out.
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->m_position = position;
    return createWith(a, true);
}

Place* Place::clone() const { return Place::create(m_position); }

void Place::update(float t) {
    (void)t;
    // A MoveBy running on the same node counts this jump as drift and carries on from the new
    // place.
    if (m_target) m_target->setPosition(m_position);
}

}  // namespace engine
