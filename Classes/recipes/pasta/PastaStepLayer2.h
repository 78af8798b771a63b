// PastaStepLayer2: shaping the pasta. A pasta machine slides in with a sheet of dough on
// top and a plate below; a hand shows the switch; once it is pressed the machine draws the
// dough in while spiral pasta grows out of it, and the pasta lies on the plate. Then the
// step hands a PastaStepLayer3 to the game layer.
//
// No counter and no one-second timer here: a chain of action callbacks, one press, and a
// half-second tick (makeRotini) for the shaping.
#pragma once

#include "engine/base/Types.h"
#include "steps/StepKit.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
class ProgressTimer;
}  // namespace engine
class ToolSprite;

class PastaStepLayer2 : public StepLayer, public ToolSpriteDelegate {
public:
    static PastaStepLayer2* create(GameLayer* layer) {
        auto* step = new PastaStepLayer2(layer);
        return createWith(step, step->init());
    }
    // Built whole when created; the members start as declared below.
    bool init() override { return StepLayer::init() && initUI(); }
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override {
        StepLayer::onEnter();
        MaterialComing1();
    }
    // Effects stop with the step, and the blender's loop is forgotten so that a later loop may start.
    void onExit() override {
        StepLayer::onExit();
        kit::stopAllSounds();
    }

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMove(ToolSprite*, engine::Touch*) override {}
    void onTouchUp(ToolSprite*, engine::Touch*) override {}
    void onTouchMoveInRect(ToolSprite*, engine::Touch*, const engine::Rect&, int) override {}
    void onTouchCancel(ToolSprite*, engine::Touch*) override {}

    bool initUI();
    void MaterialComing1();
    void MaterialComing2();
    void MaterialComing3();
    void handAction();
    void makeRotini(float dt);

    static constexpr int kSwitchTag = 100;
    static constexpr int kBarTag = 100;
    // Points the dough sheet sinks per percent it loses, so its lower edge stays at the rollers.
    static constexpr float kDoughSinkPerPercent = 2.52f;

    engine::Sprite* m_pMixer = nullptr;
    engine::Sprite* m_pHand = nullptr;
    engine::Sprite* m_pPlate = nullptr;
    ToolSprite* m_pSwitch = nullptr;
    engine::ProgressTimer* m_pDoughBar = nullptr;
    engine::ProgressTimer* m_pPastaBar = nullptr;
    engine::Vec2 m_vTouchStartPos;
    int m_iShapeTick = 0;
    int m_iSavedZOrder = -1;
    bool m_bSwitchArmed = false;

private:
    explicit PastaStepLayer2(GameLayer* layer) : StepLayer(layer) {}
    engine::ProgressTimer* addBar(const char* file, engine::Vec2 at, engine::Vec2 anchor, float percent);
};
