#include "decoration/DecorationLayer.h"

#include "steps/GameLayer.h"

DecorationLayer* DecorationLayer::create(GameLayer* layer) {
    auto* d = new DecorationLayer(layer);
    if (d->init()) {
        d->autorelease();
        return d;
    }
    delete d;
    return nullptr;
}

bool DecorationLayer::init() { return StepLayer::init(); }

void DecorationLayer::onEnter() {
    StepLayer::onEnter();
    // On the stage the next button leads to eating.
    if (gameLayer) {
        gameLayer->decorationShown = true;
        gameLayer->showNextButton(true);
    }
}
