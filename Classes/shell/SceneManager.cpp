/*
 * Builds screens and puts them on the Director's stack, where a pushed one can be popped to return
 * to the screen below. Home and select take the place of the running screen, while game, eat, fav
 * and share go on top of it. The loading scene skips the tidy-up and goes straight to the switch.
 */
#include "shell/SceneManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "shell/Scenes.h"

using engine::Director;

static const engine::Color3B kWhite{255, 255, 255};

void SceneManager::showScene(engine::Scene* scene) { switchTo(scene, false); }

void SceneManager::replaceScene(engine::Scene* scene) { switchTo(scene, true); }

void SceneManager::switchTo(engine::Scene* scene, bool replace) {
    // A scene that could not be built leaves the player where they are.
    if (!scene) {
        engine::log("SceneManager: the scene could not be created, staying on this screen");
        return;
    }
    Director* d = Director::getInstance();
    // With nothing to fade from, the scene is run directly and the replace flag plays no part.
    if (!fadesIn()) {
        d->runWithScene(scene);
        return;
    }
    auto* fade = engine::TransitionFade::create(kFadeSeconds, scene, kWhite);
    if (replace) d->replaceScene(fade);
    else d->pushScene(fade);
}

bool SceneManager::fadesIn() {
    Director* d = Director::getInstance();
    // A scene on the stack counts even when none is running.
    return d->getRunningScene() || d->getSceneCount() != 0;
}

engine::TextureCache* SceneManager::textureCache() { return Director::getInstance()->getTextureCache(); }

void SceneManager::tidyUp() {
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
    engine::AudioEngine::getInstance()->releaseIdleEffects();
}

void SceneManager::enterLoadingScene() { showScene(LoadingScene::create()); }
void SceneManager::enterHomeScene() { enter(&HomeScene::create, true); }
void SceneManager::enterSelectScene() { enter(&SelectScene::create, true); }
void SceneManager::enterGameScene() { enter(&GameScene::create, false); }
void SceneManager::enterEatScene() { enter(&EatScene::create, false); }
void SceneManager::enterFavScene() { enter(&FavScene::create, false); }
void SceneManager::enterShareScene() { enter(&ShareScene::create, false); }
void SceneManager::popScene() { Director::getInstance()->popScene(); }

void SceneManager::popToRootScene() {
    Director::getInstance()->popToRootScene();
    // Home replaces the root the pops leave, so the stack does not grow: select, game, eat becomes
    // select, then home alone.
    enterHomeScene();
}
