// The scenes of the game. Each holds exactly one screen layer at z-order 0.
#pragma once

#include "shell/BaseScene.h"

// The first scene: the logo on white for half a second, then the home screen.
class LoadingScene : public BaseScene {
public:
    KITCHEN_CREATE_FUNC(LoadingScene)
    bool init() override;

private:
    void loading();
    void preLoad();
    void callBack();
};

class HomeScene : public BaseScene {
public:
    KITCHEN_CREATE_FUNC(HomeScene)
    bool init() override;
};

class SelectScene : public BaseScene {
public:
    KITCHEN_CREATE_FUNC(SelectScene)
    bool init() override;
};

// Destroying the game scene resets the decoration choices and drops the dish's nodes.
class GameScene : public BaseScene {
public:
    KITCHEN_CREATE_FUNC(GameScene)
    bool init() override;
    ~GameScene() override;
};

class EatScene : public BaseScene {
public:
    KITCHEN_CREATE_FUNC(EatScene)
    bool init() override;
};

class FavScene : public BaseScene {
public:
    KITCHEN_CREATE_FUNC(FavScene)
    bool init() override;
};

// An empty scene; nothing in the game opens it.
class ShareScene : public BaseScene {
public:
    KITCHEN_CREATE_FUNC(ShareScene)
};
