// StepStage: one cooking step on a stage of a chosen size, played with a finger.
//
// The game layer is built as the game builds it (a scene, the kitchen picture, the next
// button); the step under test is either the dish's first step (by CHOOSE_TYPE) or one
// made by a factory and put on the stage with doFirstStep. Fingers move in design points;
// tools are found through the step's own members.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "steps/GameLayer.h"
#include "steps/StepLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/Harness.h"

namespace kitchen_test {

// Audio requests of one kind ("playEffect", "stopEffect", "stopAllEffects"...), for one
// sound (a file name inside Sounds/) or for all when empty.
int soundRequests(const std::string& kind, const std::string& sound = "");
// The id of the tracked loop (0: none).
unsigned loopId();

class StepStage {
public:
    // The dish's first step, chosen by `chooseType` as the game layer chooses it.
    StepStage(int chooseType, int width = 960, int height = 640);
    // A step made by `make` for the game layer, put on the stage as its first step.
    StepStage(const std::function<StepLayer*(GameLayer*)>& make, int width = 960, int height = 640);

    Harness h;
    GameLayer* game = nullptr;
    StepLayer* step = nullptr;

    template <class T>
    T* as() const {
        return dynamic_cast<T*>(step);
    }

    // World points (as nodes hold them) to design points (as fingers move) and back.
    engine::Vec2 design(engine::Vec2 world) const;
    engine::Vec2 world(engine::Vec2 design) const;
    // A whole-numbered design point in the middle of the node's box, so finger moves are exact.
    engine::Vec2 grabPoint(engine::Node* node) const;
    // The middle of the tool's target rect `index`, in design points.
    engine::Vec2 targetCentre(ToolSprite* tool, int index = 0) const;
    // The finger position that puts the tool's judge point on `target` (design points)
    // when the tool was grabbed at `grab`.
    engine::Vec2 fingerFor(ToolSprite* tool, engine::Vec2 grab, engine::Vec2 target) const;

    // The finger: down on a node, moves, up where it is.
    engine::Vec2 finger;
    void touch(engine::Node* node);
    void touchAt(engine::Vec2 p);
    void moveBy(engine::Vec2 d);
    void moveTo(engine::Vec2 p, int moves = 1);
    void release();

    // Picks the tool up and carries it, in `seconds`, so that its judge point ends on the
    // middle of target rect `index`; a finger's pace (one move a frame). Then lets go
    // unless `keepDown`.
    void carryTo(ToolSprite* tool, int index = 0, float seconds = 0.5f, bool keepDown = false);
    // The same in one move, so the moment it arrives is known to the frame.
    void flickTo(ToolSprite* tool, int index = 0, bool keepDown = false);

    // Rubs the held tool back and forth along one axis: `moves` move events of `speed`
    // points each, turning every `turnEvery` moves (a child's brisk rub: 12 points a frame,
    // turning every 10).
    void rub(bool horizontal, int moves, float speed = 12, int turnEvery = 10);

    // True when a press on the middle of the tool would be claimed by it right now: it is
    // visible, on the stage and switched on.
    static bool answers(ToolSprite* tool);

    // The next button, tapped.
    void pressNext();

    // Plays frame by frame until `done` holds or `seconds` have passed; true when it held.
    bool until(const std::function<bool()>& done, float seconds);
    // The back key, and yes to the start-over question it opens; then the fade home.
    void startOver();

private:
    void build(const std::function<StepLayer*(GameLayer*)>& make, int chooseType);
    int m_rubMoves = 0;
};

}  // namespace kitchen_test
