/*
 * Builds a modal question over the current layer and reports the answer through a DialogCallback.
 * create lays out the whole tree at once, with the popup held at a tenth of its size until the
 * enter transition ends. A button press goes through onClick, which plays a short closing
 * animation and then calls onBack or dismiss; both end in close, which removes the dialog before
 * calling back. openDialog wraps these steps for a BaseLayer, and the text setters work only after
 * the layout exists.
 */
#include "services/Dialog.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "shell/BaseLayer.h"
#include "shell/GameState.h"

using namespace engine;

static constexpr int kYesTag = 99;
// Carried by the single OK button as well, which is why OK gives the negative answer.
static constexpr int kNoTag = 1;

// The fields are filled in before initDialog because the layout reads dialogSize and buttonCount.
// The result is autoreleased, so the caller must add it to a parent or retain it.
Dialog* Dialog::create(Size size, void* userData, int buttonCount) {
    auto* d = new Dialog();
    d->autorelease();
    d->buttonCount = buttonCount;
    d->dialogSize = size;
    d->userData = userData;
    // The dialog comes back whatever the outcome: a missing picture leaves a dimmed,
    // still answerable screen rather than no dialog at all.
    d->initDialog();
    return d;
}

// The label's box is the button's own size, so centred alignment keeps a caption of any length in
// the middle of the button.
static Label* captionFor(MenuItemSprite* button, const Color3B& colour) {
    Size bs = button->getContentSize();
    auto* label = Label::createWithTTF("", DIALOG_FONT, 30, bs, TextHAlignment::Center, TextVAlignment::Center);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(bs.width / 2, bs.height / 2);
    label->setColor(colour);
    button->addChild(label);
    return label;
}

// Returns false when any of the three pictures failed to load, yet the layout is carried through
// to the end in that case too.
bool Dialog::initDialog() {
    Size win = Director::getInstance()->getWinSize();
    initWithColor(Color4B(0, 0, 0, 150), win.width, win.height);

    popupLayer = LayerColor::create(Color4B(100, 0, 0, 0), dialogSize.width, dialogSize.height);
    popupLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
    popupLayer->setScale(0.1f);
    addChild(popupLayer);

    m_popup = Sprite::create("images/dialog/popup.png");
    Node* picture = m_popup;
    if (!m_popup) {
        engine::log("Dialog: no popup picture, showing the question without it");
        picture = Node::create();
        // The button menu and labels hang from this node and are placed from its size, so the
        // substitute needs real dimensions.
        picture->setContentSize(dialogSize);
    }
    AdapterScreen::getInstance()->setExactPosition(picture, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
    popupLayer->addChild(picture);
    Size pic = picture->getContentSize();

    titleLabel = Label::createWithTTF("", DIALOG_FONT, 40, Size(0, 0), TextHAlignment::Left, TextVAlignment::Top);
    titleLabel->setPosition(popupLayer->getContentSize().width / 2, pic.height * 0.9f);
    picture->addChild(titleLabel);

    // The casts cut the text box to whole points: a 500 x 350 dialog gives 425 x 140.
    Size textBox(static_cast<float>(static_cast<int>(dialogSize.width * 0.85f)),
                 static_cast<float>(static_cast<int>(dialogSize.height * 0.4f)));
    contentLabel = Label::createWithTTF("", DIALOG_FONT, 30, textBox, TextHAlignment::Left, TextVAlignment::Top);
    contentLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    contentLabel->setPosition(pic.width / 2, pic.height / 2 - 30);
    contentLabel->setColor(Color3B{255, 255, 255});
    picture->addChild(contentLabel);

    auto* yes = Utils::getMenuItemSprite("images/dialog/ui02_btn_yes.png", "images/dialog/ui02_btn_yes.png", nullptr,
                                         this, &Dialog::onClick);
    const char* secondPicture = buttonCount == 1 ? "images/dialog/ui02_btn_ok.png" : "images/dialog/ui02_btn_no.png";
    auto* second = Utils::getMenuItemSprite(secondPicture, secondPicture, nullptr, this, &Dialog::onClick);
    std::vector<MenuItem*> items;
    if (second) {
        second->setTag(kNoTag);
        second->setAnchorPoint(Vec2(0.5f, 0));
        negativeLabel = captionFor(second, Color3B{0, 0, 128});
        items.push_back(second);
    }
    // Without a yes button shown nothing keeps it, so neither is its caption kept.
    if (yes && buttonCount != 1) {
        yes->setTag(kYesTag);
        yes->setAnchorPoint(Vec2(0.5f, 0));
        positiveLabel = captionFor(yes, Color3B{0, 0, 128});
        items.push_back(yes);
    }
    buttonMenu = Menu::createWithArray(items);
    buttonMenu->alignItemsHorizontallyWithPadding(50);
    buttonMenu->setPosition(dialogSize.width / 2, dialogSize.height * 0.05f + 20);
    picture->addChild(buttonMenu, 88);

    // Claiming each touch in onTouchBegan, with swallowing on, keeps it from the layers below. The
    // menu is a descendant of the dialog, so in scene graph order it is offered the touch first.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [](Touch*, Event*) {};
    listener->onTouchEnded = [](Touch*, Event*) {};
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return m_popup != nullptr && yes && second;
}

void Dialog::onEnter() {
    LayerColor::onEnter();
    // A tool held when the question comes up goes home instead of pouring under it.
    Director::getInstance()->cancelTouch();
}

void Dialog::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    // Entering the stage again must not reset the popup's scale, so the opening runs once.
    if (m_shown) return;
    m_shown = true;
    popupLayer->setScale(1.0f);
    refreshPosition();
}

void Dialog::setContentText(const std::string& text) {
    contentLabel->setString(text);
    refreshPosition();
}

void Dialog::setTitleText(const std::string& text) {
    titleLabel->setString(text);
    refreshPosition();
}

void Dialog::setPositiveBtnText(const std::string& text) {
    // The label is null in a one-button dialog or when the button's picture is missing.
    if (positiveLabel) positiveLabel->setString(text);
}

void Dialog::setNegativeBtnText(const std::string& text) {
    if (negativeLabel) negativeLabel->setString(text);
}

void Dialog::refreshPosition() {
    // A taller title pushes the message down by its height. For a 500 x 350 dialog the message
    // centre is at x 260 and y 210 minus the title height.
    contentLabel->setPosition(dialogSize.width / 2 + 10, dialogSize.height * 0.6f - titleLabel->getContentSize().height);
}

void Dialog::onClick(Ref* sender) {
    if (!buttonMenu->isEnabled()) return;  // a second tap while closing
    buttonMenu->setEnabled(false);
    bool negative = sender && static_cast<Node*>(sender)->getTag() == kNoTag;
    // The popup fades and shrinks for 0.1 s, then waits 0.1 s, so the answer arrives about 0.2 s
    // after the tap. The choice is captured as a bool, leaving the sender unused by then. A null
    // sender counts as positive.
    popupLayer->runAction(Sequence::create({Spawn::create({FadeOut::create(0.1f), ScaleTo::create(0.1f, 0)}),
                                            DelayTime::create(0.1f), CallFunc::create([this, negative] {
                                                if (negative) dismiss();
                                                else onBack();
                                            })}));
}

void Dialog::onBack() { close(true); }
void Dialog::dismiss() { close(false); }

// Calling back last lets the callback open another dialog or change the scene. The callback object
// is not owned and must still be alive at this point.
void Dialog::close(bool positive) {
    DialogCallback* cb = callback;
    void* data = userData;
    DialogFuncType type = funcType;
    // The dialog may be gone after this line: only the copies above are used.
    removeFromParentAndCleanup(true);
    engine::log(positive ? "onBack -> %d" : "dismiss -> %d", type);
    if (!cb) return;
    if (positive) cb->onPositiveClick(data);
    else cb->onNegativeClick(data);
}

Dialog* openDialog(BaseLayer* layer, const std::string& message, int userData, int buttonCount) {
    // The integer travels inside the pointer value: 3 reaches the callback as a void* equal to 3,
    // to be cast back and never dereferenced.
    Dialog* d = Dialog::create(Size(500, 350), reinterpret_cast<void*>(static_cast<intptr_t>(userData)), buttonCount);
    d->setAnchorPoint(Vec2(0, 0));
    AdapterScreen::getInstance()->setExactPosition(d, 0, 0, Vec2(0, 0), kBorderLeft, kBorderBottom);
    d->setContentText(message);
    d->setPositiveBtnText("");
    d->setNegativeBtnText("");
    d->setCallback(layer);
    layer->addToUILayer(d, 9999);
    return d;
}

// The format may hold one %s and no other conversion; kStartOverFormat becomes "Are you sure you
// want to start over with a new Food?". Results longer than 255 characters are cut.
std::string formatWithFood(const char* format) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, "Food");
    return buf;
}
