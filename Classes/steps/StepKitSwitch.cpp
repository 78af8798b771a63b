/*
 * Arms a switch once a pointing hand is done, answers presses on it, and lifts and releases tools.
 * pointAtSwitch and pressSwitch share the caller's armed flag, as pickUp and letGo share its saved
 * position and z-order.
 */
#include "steps/StepKitSwitch.h"

#include "engine/action/Actions.h"
#include "steps/StepKit.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace kit {

void pointAtSwitch(Node* hand, ToolSprite* sw, bool& armed, Vec2 by, float seconds, bool onDuringHint,
                   std::function<void()> done) {
    if (onDuringHint) setEnabled(sw, true);
    // The flag is captured by reference and written when the hint ends, so it must outlive the
    // hand's actions.
    auto arm = [sw, &armed, done = std::move(done)] {
        armed = true;
        setEnabled(sw, true);
        if (done) done();
    };
    if (!hand) {
        arm();
        return;
    }
    bobHand(hand, by, seconds, arm);
}

bool pressSwitch(ToolSprite* sw, bool armed, const std::string& onPicture) {
    if (!sw || !armed) return false;
    setEnabled(sw, false);
    sw->setTexture(onPicture);
    return true;
}

void shakeForever(Node* node, Vec2 by, float seconds) {
    if (!node) return;
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(seconds, by), MoveBy::create(seconds, -by))));
}

void pickUp(ToolSprite* tool, Vec2& startPos, int& savedZOrder) {
    setEnabled(tool, true);
    raise(tool, savedZOrder);
    startPos = tool->getPosition();
}

// The glide takes its goal from startPos, so the clearing has to come after it.
void letGo(ToolSprite* tool, Vec2& startPos, int savedZOrder) {
    tool->glideBack(startPos);
    setEnabled(tool, true);
    startPos = Vec2();
    lower(tool, savedZOrder);
}

}  // namespace kit
