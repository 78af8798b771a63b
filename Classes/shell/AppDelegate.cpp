/*
 * Starts the game and reacts when the application leaves or returns to the screen. Launching
 * measures the view, sets up the layout, registers the background handler and enters the loading
 * scene. From then on the director's handler calls one of the two methods at the end, which stop
 * or restart animation and sound and then notify observers.
 */
#include "shell/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "shell/AdapterScreen.h"
#include "shell/SceneManager.h"

using engine::Director;

bool AppDelegate::applicationDidFinishLaunching() {
    Director* d = Director::getInstance();
    engine::GLView* view = d->getOpenGLView();
    if (!view) {
        engine::log("AppDelegate: there is no view to show the game in");
        return false;
    }
    engine::Size frame = view->getFrameSize();
    AdapterScreen::getInstance()->setScreenSize(frame);
    engine::log("screenSize------%f,%f", frame.width, frame.height);
    // Must come before the loading scene is entered, since positions depend on the resolution and
    // offset set here.
    AdapterScreen::getInstance()->setUpScreenAdapter(kDesignSize.width, kDesignSize.height);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    d->setDisplayStats(false);
    d->setAnimationInterval(1.0f / 60);
    // The handler keeps this pointer, so the delegate must live as long as the director can call
    // it.
    d->setAppEventHandler([this](bool background) {
        if (background) applicationDidEnterBackground();
        else applicationWillEnterForeground();
    });
    SceneManager::getInstance()->enterLoadingScene();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    // Straight to the engine: the player's music switch is not touched.
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    // Loops (a mixer, a boiling pot) would go on sounding behind the home screen.
    engine::AudioEngine::getInstance()->pauseAllEffects();
    // Posted last, so observers find the animation stopped and the sound paused.
    engine::NotificationCenter::getInstance()->postNotification(engine::APP_ENTER_BACKGROUND_EVENT);
}

void AppDelegate::applicationWillEnterForeground() {
    // Mirrors the background steps: observers are told once animation and sound are running again.
    Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::AudioEngine::getInstance()->resumeAllEffects();
    engine::NotificationCenter::getInstance()->postNotification(engine::APP_ENTER_FOREGROUND_EVENT);
}
