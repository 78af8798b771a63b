// HomeLayer: the kitchen picture with the play, favourites, settings and more-games buttons.
//
// The buttons come in one after another (favourites and settings roll in from the left at
// 0.5 s, play drops in at 2.5 s) and the menu only answers once play has landed, 3.5 s
// after the layer started. The back key asks whether to leave the game.
#pragma once

#include "shell/BaseLayer.h"

namespace engine {
class Menu;
class MenuItemSprite;
}  // namespace engine

class HomeLayer : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(HomeLayer)
    bool init() override;
    void onEnter() override;

    void onBtnCallBack(engine::Ref* sender);
    void onKeyReleasedCallBack(engine::KeyCode keyCode, engine::Event* event) override;
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;

    // Button tags.
    static constexpr int kPlayTag = 0;
    static constexpr int kFavTag = 1;
    static constexpr int kSettingTag = 3;
    static constexpr int kMoreTag = 5;

    engine::Menu* homeMenu = nullptr;
    engine::MenuItemSprite* playButton = nullptr;
    engine::MenuItemSprite* moreButton = nullptr;
    engine::MenuItemSprite* favButton = nullptr;
    engine::MenuItemSprite* settingButton = nullptr;

private:
    HomeLayer() = default;
    // Builds the home screen itself (the sub-layers are BaseLayer's).
    bool initUI();
    void ShowUIMenu();
    void ShowUIStart();
    void onPlayLanded();
};
