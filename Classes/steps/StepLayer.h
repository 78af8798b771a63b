// StepLayer: the base of every cooking and decoration step; ties it to its game layer.
#pragma once

#include "shell/BaseLayer.h"

class GameLayer;

class StepLayer : public BaseLayer {
public:
    explicit StepLayer(GameLayer* layer) : gameLayer(layer) {}
    GameLayer* gameLayer;  // not owned: the game layer outlives its steps
};
