// PastaStepLayer4: the sauce in the skillet. The stove is switched on, the oil poured, onion,
// tomatoes and seasoning added in any order, the sauce stirred sideways until done, the stove
// switched off, and the sauce poured over the pasta; then the decoration follows.
#pragma once

#include "engine/base/Types.h"
#include "steps/StepKit.h"
#include "steps/StepKitStove.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

class PastaStepLayer4 : public StepLayer, public ToolSpriteDelegate {
public:
    static PastaStepLayer4* create(GameLayer* layer);
    bool init() override;
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override;
    void onExit() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect, int index) override;

    bool initUI();
    void MaterialComing1();
    void MaterialComing2();
    void MaterialComing3();
    void MaterialComing4();
    void MaterialComing5();
    void handAction();
    void closeFire();
    void stepControl(float dt);
    // One move of the spatula in the skillet; the sauce is done after 90 strokes.
    void stir(engine::Touch* touch);
    // The sauce goes over the pasta and the decoration is handed over.
    void serve(ToolSprite* sauce);
    // The stove and its switch as the shared stove jobs see them.
    kit::Stove stove() const;

    // Tags.
    static constexpr int kSpatulaTag = 0;
    static constexpr int kSwitchTag = 1;
    static constexpr int kOnionTag = 2;
    static constexpr int kSeasoningTag = 3;
    static constexpr int kTomatoesTag = 4;
    static constexpr int kOilTag = 5;
    static constexpr int kSauceTag = 100;
    static constexpr int kPanFrontTag = 101;
    static constexpr int kCookedSauceTag = 102;
    static constexpr int kSecondHandTag = 107;

    engine::Sprite* m_pStove = nullptr;
    engine::Sprite* m_pSkillet = nullptr;
    engine::Sprite* m_pHand = nullptr;
    engine::Sprite* m_pPlate = nullptr;
    engine::Sprite* m_pFire = nullptr;
    ToolSprite* m_pSpatula = nullptr;
    ToolSprite* m_pSwitch = nullptr;
    ToolSprite* m_pOnion = nullptr;
    ToolSprite* m_pSeasoning = nullptr;
    ToolSprite* m_pTomatoes = nullptr;
    ToolSprite* m_pOil = nullptr;
    engine::Vec2 m_vTouchStartPos;
    int m_iStep = 0;
    kit::Tools m_vTools;  // ingredients not yet in the skillet
    bool m_bCanPlayFrySound = true;
    int m_iSavedZOrder = -1;
    bool m_bIsPower = true;
    int m_iFryCount = 0;
    bool m_bFrySoundGate = true;

private:
    explicit PastaStepLayer4(GameLayer* layer) : StepLayer(layer) {}
};
