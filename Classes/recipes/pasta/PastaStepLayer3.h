// PastaStepLayer3: boiling the pasta. A stove with a saucepan of water slides in; the child
// switches it on, the water heats and boils, the raw pasta is tipped in, cooks, the stove is
// switched off and the pasta is scooped onto the plate in two trips. Then the step hands a
// PastaStepLayer4 to the game layer.
#pragma once

#include "engine/base/Types.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
}
class ToolSprite;

class PastaStepLayer3 : public StepLayer, public ToolSpriteDelegate {
public:
    static PastaStepLayer3* create(GameLayer* layer);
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
    void handAction();
    void noodleAction();
    void water(float dt);
    // The second deposit: the plate gets the whole portion and everything fades.
    void finish();

    // Tags.
    static constexpr int kSwitchTag = 100;
    static constexpr int kPanFrontTag = 101;
    static constexpr int kPotPastaTag = 102;
    static constexpr int kSecondHandTag = 107;
    static constexpr int kRawPastaTag = 200;
    static constexpr int kServerTag = 300;

    engine::Sprite* m_pStove = nullptr;
    engine::Sprite* m_pSaucepan = nullptr;
    engine::Sprite* m_pHand = nullptr;
    engine::Sprite* m_pWater = nullptr;
    engine::Sprite* m_pFire = nullptr;
    engine::Sprite* m_pPotPasta = nullptr;
    engine::Sprite* m_pPlate = nullptr;
    ToolSprite* m_pRawPasta = nullptr;
    ToolSprite* m_pSwitch = nullptr;
    ToolSprite* m_pServer = nullptr;
    engine::Vec2 m_vTouchStartPos;
    int m_iHeat = 0;          // -1 once the water boils
    bool m_bIsPower = true;   // the next switch press turns the stove on
    bool m_bCanScoop = true;
    bool m_bCarrying = false;
    int m_iScoopCount = 0;

private:
    // Where the empty plate comes to rest after the tipping; its rect is read from there.
    engine::Vec2 m_vPlateRest;
    explicit PastaStepLayer3(GameLayer* layer) : StepLayer(layer) {}
};
