/*
 * Wraps each screen layer in its own scene and runs the opening sequence. The init of a scene with
 * a layer succeeds only if that layer could be created, so a failure travels up through create()
 * as null and SceneManager stays on the current screen. The loading scene draws its own picture
 * instead, waits, sets the volume mode and asks for the home screen.
 */
#include "shell/Scenes.h"

#include "eat/EatLayer.h"
#include "eat/FavLayer.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/HomeLayer.h"
#include "screens/SelectLayer.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "shell/BaseLayer.h"
#include "shell/GameState.h"
#include "shell/HostBridge.h"
#include "shell/SceneManager.h"
#include "steps/GameLayer.h"

// Adds the scene's one layer; false (the scene is not built) if the layer could not be.
template <class L>
static bool addLayer(engine::Scene* scene) {
    L* layer = L::create();
    if (!layer) return false;
    scene->addChild(layer, 0);
    return true;
}

bool LoadingScene::init() {
    if (!BaseScene::init()) return false;
    loading();
    return true;
}

void LoadingScene::loading() {
    auto* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    addChild(white);
    // A missing logo only leaves the screen white; the sequence below still runs and leads on.
    if (auto* logo = engine::Sprite::create("images/ui02_logo_l.jpg")) {
        AdapterScreen::getInstance()->setExactPosition(logo, 480, 320, engine::Vec2(0.5f, 0.5f), kBorderCenter,
                                                       kBorderCenter);
        white->addChild(logo);
    }
    // preLoad comes before callBack so that the volume mode is set before the home screen is
    // built.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { preLoad(); }),
                                       engine::CallFunc::create([this] { callBack(); })));
}

void LoadingScene::preLoad() { AudioHelp::getInstance()->setAudioVolumeMode(true); }

void LoadingScene::callBack() {
    SceneManager::getInstance()->enterHomeScene();
    hostShowNewsPanel(0);
}

bool HomeScene::init() { return BaseScene::init() && addLayer<HomeLayer>(this); }
bool SelectScene::init() { return BaseScene::init() && addLayer<SelectLayer>(this); }
bool GameScene::init() { return BaseScene::init() && addLayer<GameLayer>(this); }
bool EatScene::init() { return BaseScene::init() && addLayer<EatLayer>(this); }
bool FavScene::init() { return BaseScene::init() && addLayer<FavLayer>(this); }

// This body runs before the base-class destructors, so the globals are reset before the base
// classes let go of the scene's child layer.
GameScene::~GameScene() { resetDecorationState(); }
