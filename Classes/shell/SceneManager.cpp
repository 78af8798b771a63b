#include "shell/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Transition.h"
#include "shell/Scenes.h"

using engine::Director;

static const engine::Color3B kWhite{255, 255, 255};

void SceneManager::showScene(engine::Scene* scene) {
    // A scene that could not be built leaves the player where they are.
    if (!scene) {
        engine::log("SceneManager: the scene could not be created, staying on this screen");
        return;
    }
    Director* d = Director::getInstance();
    if (!d->getRunningScene() && d->getSceneCount() == 0) {
        d->runWithScene(scene);
        return;
    }
    d->pushScene(engine::TransitionFade::create(kFadeSeconds, scene, kWhite));
}

void SceneManager::replaceScene(engine::Scene* scene) {
    if (!scene) {
        engine::log("SceneManager: the scene could not be created, staying on this screen");
        return;
    }
    Director* d = Director::getInstance();
    if (!d->getRunningScene() && d->getSceneCount() == 0) {
        d->runWithScene(scene);
        return;
    }
    d->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene, kWhite));
}

void SceneManager::enterLoadingScene() { showScene(LoadingScene::create()); }
void SceneManager::enterHomeScene() { replaceScene(HomeScene::create()); }
void SceneManager::enterSelectScene() { replaceScene(SelectScene::create()); }
void SceneManager::enterGameScene() { showScene(GameScene::create()); }
void SceneManager::enterEatScene() { showScene(EatScene::create()); }
void SceneManager::enterFavScene() { showScene(FavScene::create()); }
void SceneManager::enterShareScene() { showScene(ShareScene::create()); }
void SceneManager::popScene() { Director::getInstance()->popScene(); }

void SceneManager::popToRootScene() {
    Director::getInstance()->popToRootScene();
    enterHomeScene();
}
