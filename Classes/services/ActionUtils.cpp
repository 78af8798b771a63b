/*
 * Builds short node animations from engine actions and starts them. Each public helper only makes
 * its action and hands it to run, which appends the caller's callback in a Sequence and starts it
 * on the node. Nothing is kept here between calls. The helpers return at once, so work that must
 * wait for the end of an animation belongs in the callback.
 */
#include "services/ActionUtils.h"

#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

using namespace engine;

void ActionUtils::run(Node* node, FiniteTimeAction* action, Callback* callback) {
    // With no node or no action the callback is dropped too, so a caller waiting on it hears
    // nothing.
    if (!node || !action) {
        log("ActionUtils: nothing to animate");
        return;
    }
    if (callback) node->runAction(Sequence::create({action, callback}));
    else node->runAction(Sequence::create({action}));
}

void ActionUtils::moveTo(Node* node, Vec2 p, float t, Callback* cb) { run(node, MoveTo::create(t, p), cb); }

void ActionUtils::moveBy(Node* node, Vec2 d, float t, Callback* cb) { run(node, MoveBy::create(t, d), cb); }

void ActionUtils::moveByEaseBack(Node* node, Vec2 d, float t, Callback* cb) {
    run(node, EaseBounceOut::create(MoveBy::create(t, d)), cb);
}

void ActionUtils::dropOut(Node* node, Vec2 d, float t, Callback* cb) {
    run(node, EaseElasticOut::create(MoveBy::create(t, d), 0.5f), cb);
}

void ActionUtils::roll(Node* node, Vec2 d, float t, int turns, Callback* cb) {
    run(node, Spawn::create({MoveBy::create(t, d), RotateBy::create(t, 360.0f * turns)}), cb);
}

void ActionUtils::delayTimeAction(Node* node, float t, Callback* cb) { run(node, DelayTime::create(t), cb); }

void ActionUtils::fadeIn(Node* node, float t, Callback* cb) { run(node, FadeIn::create(t), cb); }

void ActionUtils::fadeOut(Node* node, float t, Callback* cb) { run(node, FadeOut::create(t), cb); }

void ActionUtils::shakeNode(Node* node, float s, int times, Callback* cb) {
    // Zero or fewer swings still runs the callback, through an empty delay. Without this exit, -1
    // would become a huge repeat count in the unsigned cast below.
    if (times <= 0) {
        run(node, DelayTime::create(0), cb);
        return;
    }
    // Durations in double, then float, so that three swings add up exactly.
    float shortT = static_cast<float>(0.03 * static_cast<double>(s));
    float longT = static_cast<float>(0.06 * static_cast<double>(s));
    // The offsets cancel out: with s = 2 the node goes to -20, then +20, then back to 0, in 0.06 +
    // 0.12 + 0.06 = 0.24 s.
    auto* swing = Sequence::create({MoveBy::create(shortT, Vec2(-10 * s, 0)), MoveBy::create(longT, Vec2(20 * s, 0)),
                                    MoveBy::create(shortT, Vec2(-10 * s, 0))});
    run(node, Repeat::create(swing, static_cast<unsigned>(times)), cb);
}
