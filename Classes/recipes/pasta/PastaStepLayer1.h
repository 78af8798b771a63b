// PastaStepLayer1: the first pasta step. Three eggs, a bowl of flour and the salt go into a
// stand mixer in any order; a hand shows the switch; the batter mixes for ten seconds;
// then the dough is rolled flat with a pin on a chopping board. When it is rolled the step
// hands a PastaStepLayer2 to the game layer.
//
// m_iStep drives it: touches and action callbacks move it on, stepControl (every second)
// handles the values that need a pause, a move or the timed mixing.
#pragma once

#include "engine/base/Types.h"
#include "steps/StepKit.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
}
class ToolSprite;

class PastaStepLayer1 : public StepLayer, public ToolSpriteDelegate {
public:
    static PastaStepLayer1* create(GameLayer* layer) {
        auto* step = new PastaStepLayer1(layer);
        return createWith(step, step->init());
    }
    // Built whole when created; the members start as declared below.
    bool init() override { return StepLayer::init() && initUI(); }
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override {
        StepLayer::onEnter();
        MaterialComing1();
        schedule(&PastaStepLayer1::stepControl, 1.0f);
    }
    // Effects stop with the step, and the mixer's loop is forgotten so that a later loop may start.
    void onExit() override {
        StepLayer::onExit();
        kit::stopAllSounds();
    }

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect, int index) override;
    void onTouchMove(ToolSprite*, engine::Touch*) override {}
    void onTouchCancel(ToolSprite*, engine::Touch*) override {}

    bool initUI();
    bool RollStepInit();
    void MaterialComing1();
    void MaterialComing2();
    void MaterialComing3();
    void handAction();
    void stepControl(float dt);

    // Tool tags; 5 is not used.
    static constexpr int kSaltTag = 0;
    static constexpr int kEgg1Tag = 1;
    static constexpr int kEgg2Tag = 2;
    static constexpr int kEgg3Tag = 3;
    static constexpr int kFlourTag = 4;
    static constexpr int kRollingPinTag = 6;
    static constexpr int kSwitchTag = 100;
    // Children of the mixer while it mixes.
    static constexpr int kBeaterTag = 200;
    static constexpr int kBatterTag = 300;
    // Drawn over the dough it rolls (the dough lies at 10).
    static constexpr int kRollingPinZOrder = 11;
    // Accepted strokes until the dough is flat, and the vertical move (points per event)
    // a stroke needs.
    static constexpr int kRollStrokes = 40;
    static constexpr float kRollMinDy = 20;

    engine::Sprite* m_pMixer = nullptr;
    engine::Sprite* m_pHand = nullptr;
    engine::Sprite* m_pBoard = nullptr;
    engine::Sprite* m_pDough = nullptr;
    ToolSprite* m_pEgg1 = nullptr;
    ToolSprite* m_pEgg2 = nullptr;
    ToolSprite* m_pEgg3 = nullptr;
    ToolSprite* m_pFlour = nullptr;
    ToolSprite* m_pSalt = nullptr;
    ToolSprite* m_pSwitch = nullptr;
    ToolSprite* m_pRollingPin = nullptr;
    engine::Vec2 m_vTouchStartPos;
    int m_iStep = 0;
    kit::Tools m_vTools;  // the ingredients still to go in
    int m_iSavedZOrder = -1;
    bool m_bCanPlayRollSound = true;
    bool m_bSwitchArmed = false;
    int m_iStirProgress = 0;  // 0 to 50; -1 once mixed
    int m_iRollCount = 0;     // 0 to 40; -1 once rolled
    bool m_bRollSoundGate = true;

private:
    explicit PastaStepLayer1(GameLayer* layer) : StepLayer(layer) {}
    void addEgg(ToolSprite* egg);
    void addFlour(ToolSprite* flour);
    void addSalt(ToolSprite* salt);
    void roll(engine::Touch* touch);
    void rebuildMixerForMixing();
    void endMixing();
    // Takes an ingredient that went in off the stage, out of the list and out of its member.
    void consume(ToolSprite* tool);
};
