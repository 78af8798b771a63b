// DecorationLayer: the last stage of every dish (plate, napkin, cutlery, extras).
// Its content is built in DecorationLayer.cpp.
#pragma once

#include "steps/StepLayer.h"

class DecorationLayer : public StepLayer {
public:
    static DecorationLayer* create(GameLayer* layer);
    bool init() override;
    void onEnter() override;

protected:
    explicit DecorationLayer(GameLayer* layer) : StepLayer(layer) {}
};
