// BaseLayer: the skeleton of every screen and step.
//
// Three full-size sub-layers at z-order 0, 5 and 10 (background, content, UI), so all
// UI draws above all content whatever z-order a node has inside its sub-layer; a
// keyboard listener that routes key releases to onKeyReleasedCallBack while the layer is
// on the stage; and the dialogShowing flag that keeps the back key to one dialog.
#pragma once

#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "shell/BaseScene.h"
#include "shell/DialogCallback.h"

class BaseLayer : public engine::Layer, public DialogCallback {
public:
    static BaseLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void onKeyReleasedCallBack(engine::KeyCode keyCode, engine::Event* event);
    virtual void onHomeCallback(engine::Node*) {}
    virtual void onMoreCallback(engine::Node*) {}
    virtual void onNextCallback(engine::Node*) {}
    virtual void onBackCallback(engine::Node*) {}
    virtual void onResetCallback(engine::Node*) {}
    void onNegativeClick(void*) override {}
    void onPositiveClick(void*) override {}

    void addToBackGroundLayer(engine::Node* node, int zOrder);
    void addToContentLayer(engine::Node* node, int zOrder);
    void addToUILayer(engine::Node* node, int zOrder);

    bool dialogShowing = false;
    engine::Size visibleSize;
    engine::Size winSize;
    engine::Vec2 visibleOrigin;
    engine::Layer* backgroundLayer = nullptr;
    engine::Layer* contentLayer = nullptr;
    engine::Layer* uiLayer = nullptr;

protected:
    BaseLayer() = default;
    bool initNecessary();
    void initUI();
    void registEvent();
};
