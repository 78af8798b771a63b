/*
 * Builds the home screen with its menu switched off, then plays a chain of timed entrances in
 * which each step starts the next and the last one switches the menu on. One callback serves the
 * four buttons and tells them apart by tag. The enabled state of homeMenu is the lock shared by
 * the entrance, the album and the settings panel: whoever switches it off relies on a later step
 * to switch it on again. The back key goes its own way, through a dialog guarded by dialogShowing.
 */
#include "screens/HomeLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "screens/SettingLayer.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "shell/HostBridge.h"
#include "shell/SceneManager.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

bool HomeLayer::init() {
    if (!BaseLayer::init()) return false;
    return initUI();
}

bool HomeLayer::initUI() {
    AdapterScreen* screen = AdapterScreen::getInstance();
    if (auto* bg = engine::Sprite::create("images/background/start_bg.png")) {
        screen->setExactPosition(bg, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
        coverVisibleArea(bg);
        addToBackGroundLayer(bg, 1);
    }

    homeMenu = engine::Menu::create();
    homeMenu->setPosition(0, 0);
    auto button = [&](const char* file, int tag) {
        auto* item = Utils::getMenuItemSprite(file, file, homeMenu, this, &HomeLayer::onBtnCallBack);
        if (item) item->setTag(tag);
        return item;
    };
    playButton = button("images/button/play.png", kPlayTag);
    moreButton = button("images/button/btn_more@2x.png", kMoreTag);
    favButton = button("images/button/btn_fav@2x.png", kFavTag);
    settingButton = button("images/button/btn_setting@2x.png", kSettingTag);
    // A missing button fails the whole layer, so the code after this uses the four pointers
    // without checking them.
    if (!playButton || !moreButton || !favButton || !settingButton) return false;

    // Play waits above the screen and the two round buttons left of it, for their entrance.
    screen->setExactPosition(playButton, 480, 1050, Vec2(0.5f, 0.5f), kBorderCenter, kBorderBottom);
    // x counts inwards from the right edge here, so these places and the roll in ShowUIMenu belong
    // together: 1060 - 1000 = 60. Change one and the other must follow.
    screen->setExactPosition(favButton, 1060, 60, Vec2(0.5f, 0.5f), kBorderRight, kBorderTop);
    screen->setExactPosition(settingButton, 1170, 60, Vec2(0.5f, 0.5f), kBorderRight, kBorderTop);
    screen->setExactPosition(moreButton, 10, 10, Vec2(0, 1), kBorderLeft, kBorderTop);
    // A host without a page of other games (the desktop) shows no button that leads nowhere.
    if (!hostHasMoreGames()) {
        moreButton->setVisible(false);
        moreButton->setEnabled(false);
    }

    AudioHelp::getInstance()->playBackgroundMusic("bg.mp3");

    addToUILayer(homeMenu, 1);
    // Stays off until onPlayLanded, so a tap on a button still on its way in does nothing.
    homeMenu->setEnabled(false);
    engine::log("HomeLayer3");

    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { ShowUIMenu(); })));
    return true;
}

void HomeLayer::ShowUIMenu() {
    // 1000 points to the right: they come to rest 60 and 170 points from the right edge.
    ActionUtils::roll(favButton, Vec2(1000, 0), 3.0f, 5);
    ActionUtils::roll(settingButton, Vec2(1000, 0), 3.0f, 4);
    // This delay also decides when the menu opens, because onPlayLanded is reached only through
    // the drop that starts here.
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { ShowUIStart(); })));
}

void HomeLayer::ShowUIStart() {
    // Falls to 250 points above the bottom of the screen.
    ActionUtils::dropOut(playButton, Vec2(0, -800), 1.0f, CallFunc::create([this] { onPlayLanded(); }));
}

void HomeLayer::onPlayLanded() {
    homeMenu->setEnabled(true);
    // The reverse divides by the same 1.1, so each round goes 1, 1.1, 1 and the endless pulse does
    // not drift in size.
    auto* grow = engine::ScaleBy::create(0.8f, 1.1f);
    playButton->runAction(engine::RepeatForever::create(Sequence::create(grow, grow->reverse())));
}

void HomeLayer::onEnter() {
    // init runs once, but onEnter runs again whenever the layer comes back on stage, so a dish
    // made in between is let go as well.
    BaseLayer::onEnter();
    // The finished dish of the last play-through is not needed any more.
    if (foodLayer) releaseGlobalNode(foodLayer);
}

void HomeLayer::onBtnCallBack(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    AudioHelp* audio = AudioHelp::getInstance();
    switch (item->getTag()) {
        case kPlayTag:
            homeMenu->setEnabled(false);
            SceneManager::getInstance()->enterSelectScene();
            engine::log("startGame");
            audio->playStartEffect();
            break;
        case kFavTag:
            engine::log("Favorite");
            // Keeps a second tap from asking for the album again while it is opening.
            homeMenu->setEnabled(false);
            SceneManager::getInstance()->enterFavScene();
            audio->playSelectEffect();
            // Back from the album, the buttons answer again.
            runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { homeMenu->setEnabled(true); })));
            break;
        case kSettingTag:
            engine::log("Setting");
            // The panel switches the menu on again in its onExit. If no panel could be made nobody
            // would do that, hence the else branch below.
            homeMenu->setEnabled(false);
            audio->playSelectEffect();
            if (auto* panel = SettingLayer::create()) panel->showInParent(this);
            else homeMenu->setEnabled(true);
            break;
        case kMoreTag:
            engine::log("MoreGame");
            audio->playSelectEffect();
            hostShowMoreGames();
            break;
        default:
            break;
    }
}

void HomeLayer::onKeyReleasedCallBack(engine::KeyCode code, engine::Event*) {
    if (code != engine::KeyCode::Back || dialogShowing) return;
    // Set before the dialog opens, so that pressing back repeatedly cannot stack dialogs. Only the
    // negative answer clears it; the positive one ends the game.
    dialogShowing = true;
    openDialog(this, Dialog::kExitGame, 103, 2);
}

void HomeLayer::onNegativeClick(void*) { dialogShowing = false; }

void HomeLayer::onPositiveClick(void*) {
    hostGameWillEnd();
    engine::Director::getInstance()->end();
}
