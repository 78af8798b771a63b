/*
 * Puts a settings board over the home screen and turns music and effects on or off. showInParent
 * attaches the layer and slides the board in; the close button slides it out, after which the
 * layer removes itself and onExit gives home its menu back. A switch and the picture beside it end
 * in the same callback, which sets the volume to 1 or 0. m_closing marks the slide out, during
 * which the close button and the pictures no longer respond.
 */
#include "screens/SettingLayer.h"

#include <memory>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Menu.h"
#include "screens/HomeLayer.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"

using engine::Vec2;

bool SettingLayer::init() {
    if (!engine::Layer::init()) return false;
    // Dims home; it takes no touches, home has switched its buttons off already.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 180)));

    panelSprite = engine::Sprite::create("images/button/setting_bg.png");
    if (!panelSprite) return false;
    engine::Size board = panelSprite->getContentSize();
    // Starts above the screen: a board 400 high has its centre at 1040 and its lower edge at 840.
    // _easeIn brings the centre down to 320.
    AdapterScreen::getInstance()->setExactPosition(panelSprite, 480, board.height + 640, Vec2(0.5f, 0.5f),
                                                   kBorderCenter, kBorderCenter);
    addChild(panelSprite);

    closeButton = engine::Button::create("images/button/btn_close@2x.png");
    closeButton->addTouchEventListener([this](engine::Ref* s, int type) { _onCloseClickedCallBack(s, type); });
    closeButton->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Measured on the board, 30 points in from its top right corner; as a child of the board the
    // button slides along with it.
    closeButton->setPosition(board.width - 30, board.height - 30);
    panelSprite->addChild(closeButton);

    auto makeBox = [](void (SettingLayer::*callback)(engine::Ref*, int), SettingLayer* self) {
        auto* box = engine::CheckBox::create("images/button/setting_off.png", "images/button/setting_off.png",
                                             "images/button/setting_on.png", "images/button/setting_off.png",
                                             "images/button/setting_on.png");
        box->addEventListener([self, callback](engine::Ref* s, int type) { (self->*callback)(s, type); });
        return box;
    };
    effectBox = makeBox(&SettingLayer::soundCheckBoxCallback, this);
    musicBox = makeBox(&SettingLayer::musicCheckBoxCallback, this);
    AudioHelp* audio = AudioHelp::getInstance();
    // Any volume above 0 shows as on. The switches know only full and silent, so a volume of 0.5
    // shows as on and becomes 1 after switching off and on.
    musicBox->setSelected(audio->getSoundVolume() > 0);
    effectBox->setSelected(audio->getEffectVolume() > 0);
    effectBox->setPosition(350, 55);
    musicBox->setPosition(350, 135);
    panelSprite->addChild(effectBox);
    panelSprite->addChild(musicBox);
    addPictureSwitches();
    return true;
}

// The note and the speaker drawn on the board switch their row too: a child who cannot
// read presses the picture, not the switch beside it.
void SettingLayer::addPictureSwitches() {
    struct Row {
        engine::Rect picture;
        engine::CheckBox* box;
        void (SettingLayer::*callback)(engine::Ref*, int);
    };
    // Both touch handlers outlive this function, so they share ownership of the list. The
    // rectangles are in board coordinates, centred on (130, 135) and (130, 55), the same heights
    // as the two switches; move a switch and its rectangle must move too.
    auto rows = std::make_shared<std::vector<Row>>(std::vector<Row>{
        {engine::Rect(130 - 65, 135 - 40, 130, 80), musicBox, &SettingLayer::musicCheckBoxCallback},
        {engine::Rect(130 - 65, 55 - 40, 130, 80), effectBox, &SettingLayer::soundCheckBoxCallback},
    });
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch and, with swallowing on, keeps it from what lies beneath.
    // Elsewhere on the board, or while it is closing, the touch passes on.
    listener->onTouchBegan = [this, rows](engine::Touch* t, engine::Event*) {
        engine::Vec2 at = panelSprite->convertTouchToNodeSpace(t);
        for (const Row& r : *rows)
            if (r.picture.containsPoint(at)) return !m_closing;
        return false;
    };
    // The place is tested again on release, so a finger that slides off the pictures before
    // lifting changes nothing.
    listener->onTouchEnded = [this, rows](engine::Touch* t, engine::Event*) {
        engine::Vec2 at = panelSprite->convertTouchToNodeSpace(t);
        for (const Row& r : *rows) {
            if (!r.picture.containsPoint(at)) continue;
            // The tick is set by hand here, so the callback has to be called by hand too, or the
            // volume would not follow it.
            bool on = !r.box->isSelected();
            r.box->setSelected(on);
            (this->*r.callback)(r.box, on ? engine::CheckBox::SELECTED : engine::CheckBox::UNSELECTED);
        }
    };
    // Tied to the board, the listener goes away with it, and so do the box pointers it uses.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                 panelSprite);
}

void SettingLayer::showInParent(HomeLayer* home) {
    // Remembered so that onExit can find the menu to unlock.
    homeLayer = home;
    home->addToUILayer(this, 200);
    _easeIn();
}

void SettingLayer::onEnter() {
    BaseLayer::onEnter();
    setLocalZOrder(201);
}

void SettingLayer::onExit() {
    BaseLayer::onExit();
    // Unlocking here rather than on the close press keeps home's buttons off until the board is
    // gone, and covers any other way the layer leaves the stage.
    if (homeLayer && homeLayer->homeMenu) homeLayer->homeMenu->setEnabled(true);
}

void SettingLayer::musicCheckBoxCallback(engine::Ref*, int eventType) {
    AudioHelp::getInstance()->setSoundVolume(eventType == engine::CheckBox::SELECTED ? 1.0f : 0.0f);
}

void SettingLayer::soundCheckBoxCallback(engine::Ref*, int eventType) {
    AudioHelp::getInstance()->setEffectVolume(eventType == engine::CheckBox::SELECTED ? 1.0f : 0.0f);
}

void SettingLayer::_onCloseClickedCallBack(engine::Ref*, int eventType) {
    // A second press while the board slides away would move it twice.
    if (eventType != engine::Widget::ENDED || m_closing) return;
    m_closing = true;
    _easeOut();
    AudioHelp::getInstance()->playDeleteEffect();
}

void SettingLayer::_easeIn() {
    ActionUtils::moveTo(panelSprite, AdapterScreen::getInstance()->getExactPostion(Vec2(480, 320)), 0.5f);
}

void SettingLayer::_easeOut() {
    float h = panelSprite->getContentSize().height;
    // The board's height is added so that its upper edge clears the screen as well. In design
    // points, a board 400 high goes from 320 to 320 - 880 = -560, with its upper edge at -360.
    ActionUtils::moveBy(panelSprite, AdapterScreen::getInstance()->getExactPostion(Vec2(0, -480 - h)), 0.3f,
                        engine::CallFunc::create([this] { _easeOutDone(); }));
}

// Leads to onExit, and may free this layer, so nothing that touches its members may follow.
void SettingLayer::_easeOutDone() { removeFromParent(); }
