#include "recipes/pizza/PizzaStepLayer4.h"

#include "decoration/DecorationLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace {
const char* const kRawPizza = "images/pizzaStep/5/pizza_pizza oven0.png";
const char* const kBakedPizza = "images/pizzaStep/5/pizza_pizza oven.png";
constexpr float kPeelSlide = 1000;
}  // namespace

PizzaStepLayer4* PizzaStepLayer4::create(GameLayer* layer) {
    auto* step = new PizzaStepLayer4(layer);
    return createWith(step, step->init());
}

bool PizzaStepLayer4::init() {
    if (!StepLayer::init()) return false;
    // The toppings layer may have left a decoration layer prepared; the oven makes its own.
    if (gameLayer) gameLayer->popDecorationLayer();
    initUI();
    if (!m_pOven || !m_pPeel || !m_pPizzaOnPeel) return false;
    m_vTouchStartPos = Vec2();
    return true;
}

void PizzaStepLayer4::initUI() {
    AdapterScreen* screen = AdapterScreen::getInstance();
    m_pOven = Sprite::create("images/pizzaStep/5/pizza oven.png");
    m_pPeel = ToolSprite::create("images/pizzaStep/5/pizza peel_pizza oven.png");
    m_pPizzaOnPeel = Sprite::create(kRawPizza);
    if (!m_pOven || !m_pPeel || !m_pPizzaOnPeel) return;

    screen->setExactPosition(m_pOven, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
    addToContentLayer(m_pOven, 0);

    screen->setExactPosition(m_pPeel, -1350, 100, Vec2(1, 0), kBorderRight, kBorderBottom);
    addToContentLayer(m_pPeel, 0);
    m_pPeel->setDelegate(this);
    m_pPeel->setResponsePoint(Vec2(0.4f, 0.4f));
    m_pPeel->cancelEvent(true);
    // The oven's mouth, from the oven's own position, so it stays under the oven on every
    // screen shape.
    Vec2 oven = m_pOven->getPosition();
    m_pPeel->addRect(Rect(oven.x - 259, oven.y - 259, 536, 381));

    m_pPizzaOnPeel->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pPizzaOnPeel->setPosition(163, 109);
    m_pPeel->addChild(m_pPizzaOnPeel, 0);
}

void PizzaStepLayer4::onEnter() {
    StepLayer::onEnter();
    MaterialComing1();
}

void PizzaStepLayer4::MaterialComing1() {
    AudioHelp::getInstance()->playEffect("add.mp3");
    ActionUtils::moveByEaseBack(m_pPeel, Vec2(-kPeelSlide, 0), 1.0f,
                                CallFunc::create([this] { m_pPeel->cancelEvent(false); }));
}

void PizzaStepLayer4::onTouchDown(ToolSprite* tool, Touch*) { m_vTouchStartPos = tool->getPosition(); }

void PizzaStepLayer4::onTouchUp(ToolSprite* tool, Touch*) { tool->setPosition(m_vTouchStartPos); }

void PizzaStepLayer4::onTouchMoveInRect(ToolSprite* tool, Touch*, const Rect&, int) {
    if (tool != m_pPeel) return;
    tool->cancelEvent(true);
    // We are inside the peel's own touch handler: keep it alive until this frame is over.
    tool->retain();
    tool->autorelease();
    tool->removeFromParent();
    m_pPeel = nullptr;
    m_pPizzaOnPeel = nullptr;

    m_pPizzaInOven = Sprite::create(kRawPizza);
    if (m_pPizzaInOven) {
        m_pPizzaInOven->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_pPizzaInOven->setPosition(562, 212);
        m_pOven->addChild(m_pPizzaInOven);
    }
    fireOven();
}

void PizzaStepLayer4::fireOven() {
    log("=--------------------");
    AudioHelp::getInstance()->playEffect("oven_fire.mp3");
    if (auto* fire = ParticleSystem::create("images/pizzaStep/5/fireOven.plist")) {
        // A point of the oven picture: adding the screen's design offset as well would put
        // the flames beside the logs on any screen that is not 3:2.
        fire->setAnchorPoint(Vec2(0.5f, 0));
        fire->setPosition(540, 300.5f);
        fire->setAutoRemoveOnFinish(true);
        fire->setDuration(3.0f);
        m_pOven->addChild(fire);
    }
    ActionUtils::delayTimeAction(this, 2.0f, CallFunc::create([this] {
                                     if (m_pPizzaInOven) m_pPizzaInOven->setTexture(kBakedPizza);
                                     toDecoration();
                                 }));
}

void PizzaStepLayer4::toDecoration() {
    ActionUtils::delayTimeAction(this, 2.0f, CallFunc::create([this] {
                                     CHOOSE_TYPE = 3;
                                     if (gameLayer) gameLayer->OperateEndToDecoration(DecorationLayer::create(gameLayer));
                                 }));
}
