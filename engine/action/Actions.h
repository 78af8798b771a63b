// Actions: the concrete things a node can do over time.
//
// Every action has a static create(...) that returns an autoreleased object (null, with one
// log line, when an inner action or animation is missing; negative durations count as 0),
// clone() for running the same thing on another node (autoreleased as well), and
// reverse() where the opposite is well defined (null otherwise). Times are in seconds,
// positions in points, rotations in degrees clockwise, opacity 0..255.
//
// Timing. An interval action counts the dt of every step it gets, its first one included:
// an action run before a frame has advanced by that frame's dt after it. It is done when
// its elapsed time reaches its duration, and its last update is exactly update(1), so end
// values are exact. Composites (Sequence, Spawn, Repeat, the eases) drive their children by
// update(t) from their own clock, so a child that ends mid-frame hands the rest of the frame
// to the next one and nothing drifts: Sequence(MoveBy 0.5 s, CallFunc) calls back at 0.5 s.
//
// Eases are in Ease.h; this header includes it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

// ---------------------------------------------------------------------------------------
// Bases

// An action spread over its duration: step(dt) advances the clock and calls update(t)
// with t = elapsed / duration clamped to 0..1. A duration of 0 completes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    float getElapsed() const { return static_cast<float>(m_elapsed); }
    // Time stepped past the end (0 while running): repeats carry it into the next cycle.
    float getOvershoot() const;

protected:
    bool initWithDuration(float duration);
    float currentProgress() const;
    // Elapsed time in double so that thousands of float frames add up without drift.
    double m_elapsed = 0;
    // No step yet since the start: not done, even with a duration of 0.
    bool m_firstTick = true;
};

// An action that happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    bool m_done = false;
};

// ---------------------------------------------------------------------------------------
// Interval actions

// Moves by a distance. Moves stack: if something else moves the node meanwhile (another
// move, a drag), this one carries on from there instead of snapping back.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec2& delta);
    Vec2 m_delta;
    Vec2 m_start, m_end, m_previous, m_drift;
};

// Moves to a point; ends exactly on it (plus whatever other moves added meanwhile).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;
    Vec2 m_destination;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float sx, float sy);
    float m_factorX = 1, m_factorY = 1;  // the end scale (ScaleTo) or the factor (ScaleBy)
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1;
};

// Multiplies the scale; reverse divides it back.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    float m_delta = 0, m_start = 0;
};

// Turns the short way round to an angle and ends with the rotation exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    float m_destination = 0, m_start = 0, m_diff = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);
    uint8_t m_to = 255, m_from = 255;
};

// To fully opaque; reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// To fully transparent; reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override { (void)t; }

protected:
    DelayTime() = default;
};

// ---------------------------------------------------------------------------------------
// Composites

// One action after the other. Null entries are skipped, so an optional callback can be
// passed as is. A child starts when the one before it ends, in the same update.
// Eases that swing back (bounce, elastic) do not replay children that have ended.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    size_t getActionCount() const { return m_actions.size(); }

public:
    ~Sequence() override;

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    void finishChild(size_t i);
    void startChild(size_t i);
    enum class ChildState : unsigned char { Idle, Running, Ended };
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<double> m_starts;              // start time of each child
    std::vector<ChildState> m_states;
    double m_total = 0;
    size_t m_current = 0;
};

// Actions side by side; lasts as long as the longest. Null entries are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    Spawn* clone() const override;
    // The shorter children, reversed, start late so that all of them end together.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

public:
    ~Spawn() override;

protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_ended;
};

// An action `times` times in a row (a relative move repeated moves `times` as far).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }
    unsigned getTimes() const { return m_times; }
    // Iterations started so far in this run (1 once the first one has begun).
    unsigned getIteration() const { return m_times ? m_index + 1 : 0; }

public:
    ~Repeat() override;

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    void restartInner();
    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 0;
    unsigned m_index = 0;
    bool m_innerFired = false;  // an instant inner action has happened in this iteration
};

// An interval action again and again until it is stopped; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return m_inner; }
    // Cycles completed since the start.
    unsigned getCycles() const { return m_cycles; }

public:
    ~RepeatForever() override;

protected:
    RepeatForever() = default;
    ActionInterval* m_inner = nullptr;  // retained
    unsigned m_cycles = 0;
};

// Runs an action on another node, as part of this node's sequence.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

public:
    ~TargetedAction() override;

protected:
    TargetedAction() = default;
    Node* m_forced = nullptr;             // retained
    FiniteTimeAction* m_inner = nullptr;  // retained
};

// ---------------------------------------------------------------------------------------
// Instant actions

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> func);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

protected:
    CallFunc() = default;
    std::function<void()> m_func;
};

// A callback that gets the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> func);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

protected:
    CallFuncN() = default;
    std::function<void(Node*)> m_func;
};

// Takes the node out of its parent (with cleanup by default: its actions stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
    bool m_cleanup = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override { return clone(); }
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

protected:
    Place() = default;
    Vec2 m_position;
};

// ---------------------------------------------------------------------------------------
// Frame animation

// Pictures shown one after the other, `delay` seconds each, `loops` times over.
class Animation : public Ref {
public:
    struct Frame {
        std::string file;            // loaded through the texture cache when shown
        RefPtr<Texture2D> texture;   // or a texture given directly
        Rect rect;                   // part of the texture; empty means all of it
    };

    static Animation* create();
    static Animation* create(const std::vector<std::string>& files, float delay, unsigned loops = 1);
    static Animation* createWithTextures(const std::vector<Texture2D*>& textures, float delay, unsigned loops = 1);

    void addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect = Rect());
    const std::vector<Frame>& getFrames() const { return m_frames; }
    size_t getFrameCount() const { return m_frames.size(); }

    void setDelayPerUnit(float seconds) { m_delay = seconds; }
    float getDelayPerUnit() const { return m_delay; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    // Put the sprite's own picture back when the animation ends.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    // One loop, in seconds.
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }
    Animation* clone() const;

protected:
    Animation() = default;
    std::vector<Frame> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

// Plays an Animation on a Sprite: frame k of a loop shows from k * delay on. On a node that
// is not a sprite only the frame index and the frame callback move.
class Animate : public ActionInterval {
public:
    // Null for a null or empty animation.
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return m_animation; }
    // Index into the animation's frames of the frame shown; -1 before the first.
    int getCurrentFrameIndex() const { return m_frame; }
    // Called each time another frame is shown (sounds in step with pictures, tests).
    void setFrameCallback(std::function<void(int frame)> callback) { m_onFrame = std::move(callback); }

public:
    ~Animate() override;

protected:
    Animate() = default;
    void showFrame(int index);
    Animation* m_animation = nullptr;  // retained
    std::function<void(int)> m_onFrame;
    int m_frame = -1;
    long m_unit = -1;  // frame counted over all loops
    RefPtr<Texture2D> m_originalTexture;
    Rect m_originalRect;
    bool m_haveOriginal = false;
};

}  // namespace engine

#include "engine/action/Ease.h"
