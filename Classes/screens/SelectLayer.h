// SelectLayer: the three dishes in a strip; tap one to choose it, then next.
//
// The strip slides left and back while the heading drops in; only then (4 s after the
// screen has come up) does it take drags and taps. Tapping the chosen dish again un-chooses
// it. The choice is the global CHOOSE_TYPE, read by the game scene that next opens.
#pragma once

#include <vector>

#include "shell/BaseLayer.h"

namespace engine {
class Button;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class KDGridView;
class KSSimpleAdapter;

class SelectLayer : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(SelectLayer)
    bool init() override;
    void onEnterTransitionDidFinish() override;
    ~SelectLayer() override;

    void typeItemClick(int gridTag, engine::MenuItemSprite* item, int index);
    void touchEvent(engine::Ref* sender, int type);
    void onKeyReleasedCallBack(engine::KeyCode keyCode, engine::Event* event) override;
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;

    static constexpr int kNextTag = 100;

    engine::Sprite* titleSprite = nullptr;
    std::vector<engine::Sprite*> foodSprites;  // each retained
    KDGridView* foodGrid = nullptr;
    KSSimpleAdapter* foodAdapter = nullptr;  // held by the grid
    engine::MenuItemSprite* selectedItem = nullptr;
    engine::Button* nextButton = nullptr;
    int selectedIndex = -1;

private:
    SelectLayer() = default;
    void chooseAction();
    void titleAction();
    // Shows the dish picture, plain or highlighted, on its item.
    static void showFood(engine::MenuItemSprite* item, int index, bool highlighted);
};
