// PizzaStepLayer4: the last pizza step, baking in the oven.
//
// A peel carrying the topped pizza slides in from the right; pushing it into the oven's
// mouth leaves the pizza inside, flames burst up, the pizza turns golden 2 s later and
// 2 s after that the baked pizza (CHOOSE_TYPE 3) goes on to decoration.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/RenderTexture.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
}
class ToolSprite;

class PizzaStepLayer4 : public StepLayer, public ToolSpriteDelegate {
public:
    static PizzaStepLayer4* create(GameLayer* layer);
    bool init() override;
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect, int index) override;

    void initUI();
    void MaterialComing1();
    void fireOven();
    void toDecoration();

    engine::Sprite* m_pOven = nullptr;
    engine::Sprite* m_pPizzaOnPeel = nullptr;
    engine::Sprite* m_pPizzaInOven = nullptr;
    ToolSprite* m_pPeel = nullptr;
    engine::Vec2 m_vTouchStartPos;

    // The child's toppings drawn once, as placed and as baked, into pictures the size of
    // the pizza they lay on; shown squashed onto the pizza seen in perspective.
    static constexpr int kToppingsTag = 50;
    void snapshotToppings();
    // Lays the toppings picture on `pizza` (in place of one it already shows).
    void showToppings(engine::Sprite* pizza, bool baked);
    engine::RefPtr<engine::RenderTexture> m_rawToppings;
    engine::RefPtr<engine::RenderTexture> m_bakedToppings;

protected:
    explicit PizzaStepLayer4(GameLayer* layer) : StepLayer(layer) {}
};
