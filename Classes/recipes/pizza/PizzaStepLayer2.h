// PizzaStepLayer2: the second pizza step. A pastry board with the dough slides in, a
// rolling pin drops in, and the child rolls the dough flat with up-and-down strokes.
// After enough strokes the pin goes back, fades, and the step hands a PizzaStepLayer3 to
// the game layer.
#pragma once

#include "engine/base/Types.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
}
class ToolSprite;

class PizzaStepLayer2 : public StepLayer, public ToolSpriteDelegate {
public:
    static PizzaStepLayer2* create(GameLayer* layer);
    bool init() override;
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect, int index) override;

    bool initUI();
    void boardAction();
    void rollingAction();

    // Accepted strokes until the dough is flat, and per dough picture.
    static constexpr int kRollStrokes = 60;
    static constexpr int kStrokesPerPicture = 20;
    // A stroke counts only when it is faster up or down than this (points per event).
    static constexpr float kRollMinDy = 10.0f;
    // The rolling sound starts at most once in this many seconds while rolling goes on.
    static constexpr float kRollSoundWindow = 3.0f;

    engine::Sprite* m_pBoard = nullptr;
    engine::Sprite* m_pDough = nullptr;
    ToolSprite* m_pRollingPin = nullptr;
    engine::Vec2 m_vTouchStartPos;
    bool m_bCanPlayRollSound = true;
    int m_iRollCount = 0;     // -1 once the dough is flat
    int m_iDoughFrame = 1;    // -1 once the dough is flat
    bool m_bRollSoundGate = true;

private:
    explicit PizzaStepLayer2(GameLayer* layer) : StepLayer(layer) {}
};
