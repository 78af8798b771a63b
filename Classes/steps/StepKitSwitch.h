// StepKitSwitch: a machine's on/off switch that a pointing hand shows, a part that shakes
// while the machine runs (the mixer's beater), and a tool picked up and let go the way the
// machine steps handle every press (lifted over the others, back where the touch began).
//
// Like the rest of the kit it keeps no state: the armed flag is the step's member, and the
// hint runs on the hand, which the step owns, so it stops when the step leaves.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
class ToolSprite;

namespace kit {

// The hand bobs by `by` and back twice (each way `seconds`) and fades in 0.5 s; then the
// switch is armed and switched on, and `done` runs. With `onDuringHint` the switch takes
// presses already while the hand bobs; they lift it and do nothing else.
void pointAtSwitch(engine::Node* hand, ToolSprite* sw, bool& armed, engine::Vec2 by, float seconds,
                   bool onDuringHint, std::function<void()> done = {});

// A press on the switch: when armed, the switch shows `onPicture` and takes no more
// presses, and the answer is true. Unarmed presses change nothing.
bool pressSwitch(ToolSprite* sw, bool armed, const std::string& onPicture);

// Moves by `by` in `seconds` and back, for good.
void shakeForever(engine::Node* node, engine::Vec2 by, float seconds);

// A press: the tool is on, drawn over the others (its z-order kept in `savedZOrder`) and
// its position kept in `startPos`.
void pickUp(ToolSprite* tool, engine::Vec2& startPos, int& savedZOrder);
// A release: the tool glides back to `startPos`, is on, at its own z-order again, and
// `startPos` is cleared.
void letGo(ToolSprite* tool, engine::Vec2& startPos, int savedZOrder);

}  // namespace kit
