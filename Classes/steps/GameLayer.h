// GameLayer: runs the chosen dish as a chain of steps behind one next button.
//
// A finished step prepares its successor and hands it over with doNextStep (or, as the
// last cooking step, a decoration layer with OperateEndToDecoration); the next button
// then swaps the finished step for the prepared one, or leads to eating from decoration.
#pragma once

#include <string>

#include "shell/BaseLayer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class StepLayer;
class DecorationLayer;

class GameLayer : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(GameLayer)
    bool init() override;
    ~GameLayer() override;

    void doFirstStep(StepLayer* step);
    // Puts `step` on the stage in place of the one before, clearing what that one left on
    // the kitchen picture.
    void enterStep(StepLayer* step);
    void doNextStep(StepLayer* next);
    void OperateEndToDecoration(DecorationLayer* decoration);
    void popDecorationLayer();
    void setNextButtonEnable(bool on);
    void showNextButton(bool on) { setNextButtonEnable(on); }
    void changeBackGround(std::string path);
    void addToBGSprite(engine::Node* node, int zOrder);

    void onBtnCallBack(engine::Ref* sender);
    void onKeyReleasedCallBack(engine::KeyCode keyCode, engine::Event* event) override;
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;

    engine::Menu* nextMenu = nullptr;
    engine::MenuItemSprite* nextButton = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    StepLayer* nextStep = nullptr;            // one reference
    StepLayer* currentStep = nullptr;         // held by the content layer
    DecorationLayer* preparedDecoration = nullptr;  // one reference
    bool decorationPrepared = false;
    bool decorationShown = false;
    // Design-area box inside the background picture (see addToBGSprite).
    engine::Node* backgroundContent = nullptr;

private:
    GameLayer() = default;
};

// The first step of a dish, or null when the dish has none (yet).
StepLayer* createFirstStep(int chooseType, GameLayer* layer);
