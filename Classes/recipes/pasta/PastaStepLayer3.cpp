#include "recipes/pasta/PastaStepLayer3.h"

PastaStepLayer3* PastaStepLayer3::create(GameLayer* layer) {
    auto* step = new PastaStepLayer3(layer);
    return createWith(step, step->init());
}

bool PastaStepLayer3::init() {
    if (!StepLayer::init()) return false;
    return initUI();
}

bool PastaStepLayer3::initUI() { return true; }
void PastaStepLayer3::onEnter() { StepLayer::onEnter(); }
void PastaStepLayer3::onExit() { StepLayer::onExit(); }
void PastaStepLayer3::onTouchDown(ToolSprite*, engine::Touch*) {}
void PastaStepLayer3::onTouchUp(ToolSprite*, engine::Touch*) {}
void PastaStepLayer3::onTouchMoveInRect(ToolSprite*, engine::Touch*, const engine::Rect&, int) {}
void PastaStepLayer3::MaterialComing1() {}
void PastaStepLayer3::MaterialComing2() {}
void PastaStepLayer3::MaterialComing3() {}
void PastaStepLayer3::MaterialComing4() {}
void PastaStepLayer3::handAction() {}
void PastaStepLayer3::noodleAction() {}
void PastaStepLayer3::water(float) {}
