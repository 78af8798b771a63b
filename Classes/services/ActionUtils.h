// ActionUtils: canned animations that end with the caller's callback action (or none).
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
class FiniteTimeAction;
}  // namespace engine

class ActionUtils {
public:
    using Node = engine::Node;
    using Callback = engine::FiniteTimeAction;  // a call-back action made by the caller; null for none

    static void moveTo(Node* node, engine::Vec2 p, float t, Callback* callback = nullptr);
    static void moveBy(Node* node, engine::Vec2 d, float t, Callback* callback = nullptr);
    // Bounces as it arrives.
    static void moveByEaseBack(Node* node, engine::Vec2 d, float t, Callback* callback = nullptr);
    // Elastic landing (period 0.5).
    static void dropOut(Node* node, engine::Vec2 d, float t, Callback* callback = nullptr);
    // Moves and turns `turns` whole times at once.
    static void roll(Node* node, engine::Vec2 d, float t, int turns, Callback* callback = nullptr);
    static void delayTimeAction(Node* node, float t, Callback* callback = nullptr);
    static void fadeIn(Node* node, float t, Callback* callback = nullptr);
    static void fadeOut(Node* node, float t, Callback* callback = nullptr);
    // `times` swings of 10·s points each way, 0.12·s seconds each, ending where it started.
    static void shakeNode(Node* node, float s, int times, Callback* callback = nullptr);

private:
    static void run(Node* node, engine::FiniteTimeAction* action, Callback* callback);
};
