// risottoStepLayer2: the last risotto step, cooking in the skillet.
//
// A stove, its switch and a skillet come in. The child turns the stove on, pours the oil
// (the only thing usable first), then rice, the chopped onion and garlic, and water; the
// rice shows in the pan and a second batch comes (peas, water, shrimp, salt). Then the
// stove moves to the middle, a spatula drops in, the child stirs, and turning the stove
// off hands a DecorationLayer to the game layer.
//
// m_iStep: 0..3 first batch going in, 4 first batch done, 5..8 second batch, 9..11
// pauses and the move to the middle, 12 stirring, 13 the switch shown for "off".
#pragma once

#include <map>

#include "engine/base/Types.h"
#include "steps/StepKit.h"
#include "steps/StepKitStove.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
}

class risottoStepLayer2 : public StepLayer, public ToolSpriteDelegate {
public:
    static risottoStepLayer2* create(GameLayer* layer);
    bool init() override;
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override;
    void onExit() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect, int index) override;

    bool initUI();
    void initStep();
    void MaterialComing1();
    void MaterialComing2();
    void MaterialComing3();
    void MaterialComing4();
    void handAction();
    void closeFire();
    void stepControl(float dt);

    enum {
        kSalt = 0,
        kRice = 1,
        kBowl = 2,
        kPeas = 3,
        kWater = 4,
        kOil = 5,
        kShrimp = 6,
        kSpatula = 7,
        kSwitch = 8,
        kSecondHand = kit::kSecondHandTag,
    };
    // Accepted stirring strokes until the risotto is done; a new rice picture every tenth.
    static constexpr int kStirStrokes = 40;
    static constexpr int kStrokesPerPicture = 10;
    // A stroke counts when the spatula goes further sideways than this in one move (points).
    static constexpr float kStrokeMinDx = 10;
    static constexpr int kStirringDone = -111;

    engine::Sprite* m_pSkillet = nullptr;
    engine::Sprite* m_pStove = nullptr;
    engine::Sprite* m_pHand = nullptr;
    engine::Sprite* m_pRice = nullptr;
    engine::Sprite* m_pFire = nullptr;
    ToolSprite* m_pSwitch = nullptr;
    ToolSprite* m_pSalt = nullptr;
    ToolSprite* m_pRiceBowl = nullptr;
    ToolSprite* m_pBowl = nullptr;
    ToolSprite* m_pPeas = nullptr;
    ToolSprite* m_pWater = nullptr;
    ToolSprite* m_pOil = nullptr;
    ToolSprite* m_pShrimp = nullptr;
    ToolSprite* m_pSpatula = nullptr;
    engine::Vec2 m_vTouchStartPos;
    int m_iStep = 0;
    kit::Tools m_vTools;  // the ingredients of the current batch still to go in
    bool m_bCanPlayFrySound = true;
    int m_iSavedZOrder = -1;
    bool m_bIsPower = true;
    int m_iFryCount = 0;
    bool m_bFrySoundGate = true;

private:
    explicit risottoStepLayer2(GameLayer* layer) : StepLayer(layer) {}
    bool secondBatch() const { return m_iStep == 5; }
    // Slides an ingredient in, remembering where it comes to rest.
    void slideIn(ToolSprite* tool, engine::FiniteTimeAction* done = nullptr);
    kit::Stove stove() const;
    void pressSwitch();
    void addIngredient(ToolSprite* tool);
    void stir(engine::Touch* touch);
    void forget(ToolSprite* tool);
    std::map<ToolSprite*, engine::Vec2> m_restAt;
};
