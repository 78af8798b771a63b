// PizzaStepLayer3: oil, sauce and cheese on the rolled dough.
//
// The dough lies on a peel. The player dips the brush in the oil (4 moves in the dish's
// mouth) and brushes oil over the dough, then dips the spoon in the sauce (5 moves) and
// spreads it; each layer is a coverage-measuring canvas whose target is the finished layer,
// and it is done when more than 98.5 % is revealed as the tool is lifted. Then the grater
// and the cheese go onto the pizza and grating runs by itself; at its end the topping
// layer is handed to the game layer.
#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "steps/StepKitHint.h"
#include "steps/StepLayer.h"
#include "steps/ToolSpriteDelegate.h"

namespace engine {
class Sprite;
class ProgressTimer;
}  // namespace engine
class ToolSprite;
class MyPaintSprite;

class PizzaStepLayer3 : public StepLayer, public ToolSpriteDelegate {
public:
    static PizzaStepLayer3* create(GameLayer* layer);
    bool init() override;
    // What the idle hint shows now.
    kit::Hint nextHint();
    void onEnter() override;
    void onExit() override;

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchUp(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect, int index) override;

    bool initUI();
    void boardAction();
    void rollingAction();
    void spoonAction();
    void graterAction();
    void peelAction();
    void cheeseAnmation(float dt);

    // Tool tags.
    static constexpr int kSpoonTag = 100;
    static constexpr int kBrushTag = 101;
    static constexpr int kGraterTag = 102;
    static constexpr int kCheeseTag = 103;
    // A layer is done when more than this share is revealed at a lift.
    static constexpr float kDoneShare = 0.985f;
    // While a loaded tool is held the coverage is also looked at this often, so a layer
    // painted without lifting the finger ends too.
    static constexpr float kPaintCheckSeconds = 0.25f;

    engine::Sprite* m_pPeel = nullptr;
    engine::Sprite* m_pDough = nullptr;
    engine::Sprite* m_pOilBottle = nullptr;
    engine::Sprite* m_pSauceBowl = nullptr;
    engine::Sprite* m_pShreds = nullptr;
    engine::Sprite* m_pGraterOnPizza = nullptr;
    engine::Sprite* m_pCheesePicture = nullptr;
    ToolSprite* m_pSpoon = nullptr;
    ToolSprite* m_pBrush = nullptr;
    ToolSprite* m_pGrater = nullptr;
    ToolSprite* m_pCheese = nullptr;
    MyPaintSprite* m_pOilCanvas = nullptr;
    MyPaintSprite* m_pSauceCanvas = nullptr;
    engine::ProgressTimer* m_pCheeseBar = nullptr;
    engine::Vec2 m_vTouchStartPos;
    ToolSprite* m_pHeld = nullptr;  // the brush or spoon under the finger
    bool m_bCheeseMoving = false;
    bool m_bShredsShown = false;
    bool m_bBrushLoaded = false;
    bool m_bSpoonLoaded = false;
    int m_iDipCount = 1;
    int m_iGrateTick = 0;

protected:
    explicit PizzaStepLayer3(GameLayer* layer) : StepLayer(layer) {}
    // Builds the canvas a layer is painted on, over the dough.
    MyPaintSprite* makeCanvas(const char* target, const char* brush);
    // Lifting a loaded tool over a layer that is covered enough ends that layer.
    bool layerDone(MyPaintSprite* canvas) const;
    // The held or lifted tool's layer ends if it is covered enough; true when it did.
    bool endLayerIfDone(ToolSprite* tool);
    void paintCheck(float dt);
    void bringIn(engine::Sprite* container, ToolSprite* tool, MyPaintSprite*& canvas, const char* target,
                 const char* brush);
    void dipOrPaint(ToolSprite* tool, bool& loaded, const char* loadedPicture, MyPaintSprite* canvas, engine::Vec2 tip);
    void finishLayer(ToolSprite* tool, bool loaded, MyPaintSprite* canvas, engine::Sprite* container,
                     std::function<void()> next);
    bool m_bGrating = false;  // the grating loop is playing
};
