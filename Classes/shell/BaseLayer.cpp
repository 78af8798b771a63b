/*
 * Gives a screen its common frame: three stacked sub-layers, cached screen measures and a key
 * listener. create calls init, which runs initNecessary, and that builds the sub-layers before it
 * registers the listener. The addTo methods rely on those sub-layers, so they may be used only
 * after init.
 */
#include "shell/BaseLayer.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"

using engine::Director;

BaseLayer* BaseLayer::create() {
    auto* l = new BaseLayer();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    // autorelease has not been called yet on this path, so the object is deleted directly.
    delete l;
    return nullptr;
}

bool BaseLayer::init() {
    if (!engine::Layer::init()) return false;
    if (!initNecessary()) return false;
    dialogShowing = false;
    return true;
}

bool BaseLayer::initNecessary() {
    Director* d = Director::getInstance();
    // Read once here; a later change of resolution does not update these copies.
    visibleOrigin = d->getVisibleOrigin();
    visibleSize = d->getVisibleSize();
    winSize = d->getWinSize();
    initUI();
    registEvent();
    return true;
}

void BaseLayer::initUI() {
    backgroundLayer = engine::Layer::create();
    contentLayer = engine::Layer::create();
    uiLayer = engine::Layer::create();
    // The gaps in z-order keep background, content and UI stacked in that order, and leave room
    // for layers in between.
    addChild(backgroundLayer, 0);
    addChild(contentLayer, 5);
    addChild(uiLayer, 10);
}

void BaseLayer::registEvent() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKeyReleasedCallBack(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
}

void BaseLayer::onEnter() {
    engine::Layer::onEnter();
    // The pictures of a step that was just removed go now, before the next one loads more.
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void BaseLayer::onExit() { engine::Layer::onExit(); }

// Does nothing here: the listener from registEvent forwards each key release to this method.
void BaseLayer::onKeyReleasedCallBack(engine::KeyCode, engine::Event*) {}

void BaseLayer::addToBackGroundLayer(engine::Node* node, int z) { backgroundLayer->addChild(node, z); }
void BaseLayer::addToContentLayer(engine::Node* node, int z) { contentLayer->addChild(node, z); }
void BaseLayer::addToUILayer(engine::Node* node, int z) { uiLayer->addChild(node, z); }
