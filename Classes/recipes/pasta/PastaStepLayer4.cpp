#include "recipes/pasta/PastaStepLayer4.h"

PastaStepLayer4* PastaStepLayer4::create(GameLayer* layer) {
    auto* step = new PastaStepLayer4(layer);
    return createWith(step, step->init());
}

bool PastaStepLayer4::init() {
    if (!StepLayer::init()) return false;
    return initUI();
}

bool PastaStepLayer4::initUI() { return true; }
void PastaStepLayer4::onEnter() { StepLayer::onEnter(); }
void PastaStepLayer4::onExit() { StepLayer::onExit(); }
void PastaStepLayer4::onTouchDown(ToolSprite*, engine::Touch*) {}
void PastaStepLayer4::onTouchUp(ToolSprite*, engine::Touch*) {}
void PastaStepLayer4::onTouchMoveInRect(ToolSprite*, engine::Touch*, const engine::Rect&, int) {}
void PastaStepLayer4::MaterialComing1() {}
void PastaStepLayer4::MaterialComing2() {}
void PastaStepLayer4::MaterialComing3() {}
void PastaStepLayer4::MaterialComing4() {}
void PastaStepLayer4::MaterialComing5() {}
void PastaStepLayer4::handAction() {}
void PastaStepLayer4::closeFire() {}
void PastaStepLayer4::stepControl(float) {}
