// StepLayer: the base of every cooking and decoration step; ties it to its game layer.
#pragma once

#include "shell/BaseLayer.h"

class GameLayer;
namespace engine {
class Sprite;
}

class StepLayer : public BaseLayer {
public:
    explicit StepLayer(GameLayer* layer) : gameLayer(layer) {}
    GameLayer* gameLayer;  // not owned: the game layer outlives its steps
    // A picture of the step's own that may hide the kitchen picture behind it (its own
    // backdrop); the game layer checks every frame whether it does (see GameLayer).
    virtual engine::Sprite* kitchenCover() const { return nullptr; }
};
