// risottoStepLayer1: the first risotto step, cutting onion and garlic.
//
// A board slides in from the left, a bowl with an onion from the right, then a knife. The
// child tips the onion onto the board and rubs the knife over it; the chopped onion slides
// into its bowl, which leaves, and the garlic follows the same way. Then the step hands a
// risottoStepLayer2 to the game layer.
//
// m_iStep: 0 onion (tipping, cutting), 1 onion cut, 2 onion going into its bowl and the
// garlic coming, 3 cutting the garlic, 4 garlic cut, 5 garlic going into its bowl.
#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "steps/StepKit.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
}

class risottoStepLayer1 : public StepLayer, public ToolSpriteDelegate {
public:
    static risottoStepLayer1* create(GameLayer* layer);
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
    void plateAction();
    void stepControl(float dt);

    enum { kOnionTool = 0, kGarlicTool = 1, kKnife = 2, kVegetable = 100 };
    // Knife moves over the board that cut one vegetable; a new picture every tenth.
    static constexpr int kCutMoves = 40;
    static constexpr int kCutMovesPerPicture = 10;

    engine::Sprite* m_pBoard = nullptr;
    engine::Sprite* m_pOnionBowl = nullptr;
    engine::Sprite* m_pGarlicBowl = nullptr;
    engine::Sprite* m_pOnion = nullptr;   // on the board, once tipped
    engine::Sprite* m_pGarlic = nullptr;  // on the board, once tipped
    ToolSprite* m_pOnionTool = nullptr;   // null once tipped
    ToolSprite* m_pGarlicTool = nullptr;  // null once tipped
    ToolSprite* m_pKnife = nullptr;
    engine::Vec2 m_vTouchStartPos;
    int m_iStep = 0;
    kit::Tools m_vTools;  // garlic tool, onion tool, knife (tipped ones stay listed)
    bool m_bCanPlayCutSound = true;
    bool m_bCutSoundGate = true;
    int m_iCutCount = 0;

private:
    explicit risottoStepLayer1(GameLayer* layer) : StepLayer(layer) {}
    void cut();
    void tip(ToolSprite* tool);
    // The cut vegetable slides, shrinking, into its bowl and `inBowl` stays there.
    void intoBowl(engine::Sprite* vegetable, engine::Sprite* bowl, const char* inBowl, std::function<void()> done);
};
