// GameLayer: runs the chosen dish as a chain of steps behind one next button.
//
// The dish's steps come from its chain (DishChains). A finished step calls stepFinished,
// which prepares its successor (or, after the last cooking step, the decoration); the next
// button then swaps the finished step for the prepared one, or leads to eating from
// decoration. A step that cannot be built is skipped, so the child always gets on; when
// nothing after it can be built, the child is taken back to the dish choice.
#pragma once

#include <cstddef>
#include <string>

#include "shell/BaseLayer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

class StepLayer;
class DecorationLayer;
struct DishChain;

class GameLayer : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(GameLayer)
    bool init() override;
    ~GameLayer() override;

    // The first step of the dish's chain that can be built, on the stage; with none, the
    // dish's decoration. An unknown dish leaves the stage empty (the back key leads out).
    void startDish(int chooseType);
    // What follows `done` in its chain is prepared and the next button shown: the next step
    // that can be built, or after the last one the decoration.
    void stepFinished(StepLayer* done);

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
    engine::Node* kitchen = nullptr;  // holds the kitchen picture; hidden while a step's backdrop covers it
    StepLayer* nextStep = nullptr;            // one reference
    StepLayer* currentStep = nullptr;         // held by the content layer
    DecorationLayer* preparedDecoration = nullptr;  // one reference
    bool decorationPrepared = false;
    bool decorationShown = false;
    // After a skip the decoration is built as the child moves on (see stepFinished).
    bool decorationPending = false;
    int pendingDish = -1;
    const DishChain* pendingChain = nullptr;
    // Design-area box inside the background picture (see addToBGSprite).
    engine::Node* backgroundContent = nullptr;

private:
    GameLayer() = default;
    // The first step of `chain` from `first` on that can be built; those that cannot are
    // skipped with a log line. Null when none is left.
    StepLayer* buildStep(const DishChain& chain, std::size_t first);
    void showPreparedDecoration();
    // Reads again the pictures of a prepared step that were put away while it waited.
    static void bringPicturesBack(engine::Node* step);
    // The kitchen picture stays out of memory while a step's own opaque backdrop covers the
    // whole screen in front of it (the toppings, the decoration): checked every frame.
    void updateKitchenCover();
    bool coversTheScreen(engine::Sprite* cover) const;
    // Neither a step nor the decoration is left to build: the child goes back to choosing a
    // dish (at once, or once this screen has faded in) instead of waiting for ever.
    void backToDishChoice(const DishChain& chain);
    void onEnterTransitionDidFinish() override;
    bool leaving = false;
    bool leaveOnEntry = false;
};
