// StepKitHint: the idle hint of a cooking step. When the child has not touched anything for
// a while and the next tool is usable, the hand travels once from that tool to where it
// must go, then the wait starts again. Any touch hides it at once.
//
// The step says what its next useful thing is in one place (a function returning a Hint);
// this node does the rest: the idle timer, the hand, hiding on touch. When the step has
// nothing left to do and the game shows its next button, the hand points at that. It asks again every
// frame, so a step answers from its own counter and members, and answers "nothing" while an
// animation or a timed process runs. A tool that is switched off, off the stage, hidden or
// moving (a slide-in, a glide back) is never pointed at.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class ToolSprite;

namespace kit {

// What to show: the hand goes from `from` to `to` (world points). No tool: nothing now.
// A screen of buttons rather than tools names the button (`node`) instead: it is pointed at
// only while it and everything it stands in, up to the step, is shown and still.
struct Hint {
    ToolSprite* tool = nullptr;
    engine::Vec2 from{};
    engine::Vec2 to{};
    engine::Node* node = nullptr;
    // The hand points down to the right instead (at what stands at the right edge, so that
    // it stays on the screen).
    bool mirrored = false;

    // What the hand points at: the tool, or else the button.
    engine::Node* subject() const;
};

// The tool carried so that its judge point lands in the middle of its target rect `index`.
Hint carry(ToolSprite* tool, int index = 0);
// The tool carried to a world point of the step's choosing.
Hint carryTo(ToolSprite* tool, engine::Vec2 to);
// The first tool of the list that is switched on, carried to its first target.
Hint firstCarry(const std::vector<engine::RefPtr<ToolSprite>>& tools);
// A press on the tool (a switch, a tap): the hand comes down onto its middle.
Hint press(ToolSprite* tool);
// A tap on a button (no tool): the hand comes down onto its middle.
Hint tap(engine::Node* button);
// A tap on a button that puts something at a world point: the hand goes from the button there.
Hint tapTo(engine::Node* button, engine::Vec2 to);
// The game's next button, once the step is finished and shows it: the hand comes down onto
// its rim from the upper left.
Hint next(engine::Node* button);

class IdleHint : public engine::Node {
public:
    static constexpr float kIdleSeconds = 6.0f;
    static constexpr float kTravelSeconds = 1.2f;
    static constexpr int kTag = 7301;

    // Added to `step` over everything else; the step's nextHint answers what to show.
    static IdleHint* attach(engine::Node* step, std::function<Hint()> nextHint);
    // The hint node of a step, or null.
    static IdleHint* of(engine::Node* step);

    // Whether a finished step's next button is pointed at (on by default). A step that is
    // handed over while it is still being played and always has something to show turns
    // it off: its "nothing now" (entrance, a question) must stay nothing.
    void setPointsAtNext(bool on) { m_pointsAtNext = on; }

    bool isShowing() const;
    engine::Sprite* hand() const { return m_hand.get(); }
    // The hint on show (or shown last).
    const Hint& shown() const { return m_shown; }
    // The hand's fingertip in world points.
    engine::Vec2 fingertip() const;
    // Seconds the child has been idle with a usable tool.
    float idle() const { return m_idle; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    ~IdleHint() override;

private:
    IdleHint() = default;
    bool usable(const Hint& h) const;
    // The step's own hint, or the next button when that has nothing usable to show.
    Hint wanted() const;
    void show(const Hint& h);
    void hide();

    std::function<Hint()> m_next;
    engine::RefPtr<engine::Sprite> m_hand;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
    Hint m_shown;
    float m_idle = 0;
    int m_fingers = 0;
    bool m_travelling = false;
    bool m_pointsAtNext = true;
};

}  // namespace kit
