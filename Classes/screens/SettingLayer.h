// SettingLayer: the board with the music and sound switches that slides down over home.
//
// A plain layer under its BaseLayer name: no sub-layers and no key listener, so the back
// key still reaches the home layer below. The switches set the volumes to full or zero
// through AudioHelp, which stores them at once. Leaving the stage gives the home buttons back.
#pragma once

#include "shell/BaseLayer.h"

namespace engine {
class Button;
class CheckBox;
class Sprite;
}  // namespace engine

class HomeLayer;

class SettingLayer : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(SettingLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Joins the home layer's UI layer and slides in.
    void showInParent(HomeLayer* home);
    void musicCheckBoxCallback(engine::Ref* sender, int eventType);
    void soundCheckBoxCallback(engine::Ref* sender, int eventType);
    void _onCloseClickedCallBack(engine::Ref* sender, int eventType);

    engine::Sprite* panelSprite = nullptr;
    engine::CheckBox* effectBox = nullptr;
    engine::CheckBox* musicBox = nullptr;
    HomeLayer* homeLayer = nullptr;  // not owned
    engine::Button* closeButton = nullptr;

private:
    SettingLayer() = default;
    void _easeIn();
    void _easeOut();
    void _easeOutDone();
    void addPictureSwitches();
    bool m_closing = false;
};
