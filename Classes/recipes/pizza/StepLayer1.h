// StepLayer1: the first pizza step. Five ingredients go into the mixing bowl in any order,
// then the bowl moves aside, a spoon drops in and the child stirs the batter smooth.
//
// m_iStep drives it: touches and action callbacks move it on, stepControl (every second)
// handles the values that need a pause or a timed move. When stirring is done the step
// hands a PizzaStepLayer2 to the game layer.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSprite.h"
#include "steps/ToolSpriteDelegate.h"

class StepLayer1 : public StepLayer, public ToolSpriteDelegate {
public:
    static StepLayer1* create(GameLayer* layer);
    bool init() override;
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override;
    void onExit() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect, int index) override;
    void onTouchMoveOutRect(ToolSprite* tool, engine::Touch* touch) override;

    bool initUI();
    void MaterialComing1();
    void MaterialComing2();
    void MaterialComing3();
    void MaterialComing4();
    void stepControl(float dt);

    // Tool tags.
    enum { kSalt = 0, kYeast = 1, kSugar = 2, kWater = 3, kSpoon = 4, kFlour = 7 };
    // Accepted stirring moves until the batter is done, and per batter picture.
    static constexpr int kStirMoves = 300;
    static constexpr int kStirMovesPerPicture = 70;
    // A stirring move counts only when it is faster sideways than this (points per event).
    static constexpr float kStirMinDx = 3.0f;

    ToolSprite* m_pSalt = nullptr;
    ToolSprite* m_pYeast = nullptr;
    ToolSprite* m_pSugar = nullptr;
    ToolSprite* m_pWater = nullptr;
    ToolSprite* m_pSpoon = nullptr;
    ToolSprite* m_pFlour = nullptr;
    engine::Sprite* m_pBowl = nullptr;   // on the game layer's background
    engine::Sprite* m_pBatter = nullptr;  // in the bowl once stirring begins
    engine::Vec2 m_vTouchStartPos;
    int m_iStep = 0;
    // The ingredients still to go in that are switched off while one pours.
    std::vector<engine::RefPtr<ToolSprite>> m_vTools;
    int m_iStirCount = 0;
    bool m_bCanPlayStirSound = true;
    bool m_bStirSoundGate = true;
    int m_iBatterFrame = 1;

private:
    explicit StepLayer1(GameLayer* layer) : StepLayer(layer) {}
    void pour(ToolSprite* tool);
    void addYeast(ToolSprite* tool);
    void stir(engine::Touch* touch);
    // Takes an ingredient that went into the bowl off the stage, out of the list and out
    // of its member.
    void consume(ToolSprite* tool);
    // Holds the bowl until it goes on the kitchen picture as the step enters.
    engine::RefPtr<engine::Sprite> m_bowl;
};
