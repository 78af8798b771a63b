#include "recipes/pizza/PizzaStepLayer4.h"

#include "decoration/DecorationLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/StepKit.h"

using namespace engine;

namespace {
const char* const kRawPizza = "images/pizzaStep/5/pizza_pizza oven0.png";
const char* const kBakedPizza = "images/pizzaStep/5/pizza_pizza oven.png";
constexpr float kPeelSlide = 1000;
}  // namespace

PizzaStepLayer4* PizzaStepLayer4::create(GameLayer* layer) { return kit::build(new PizzaStepLayer4(layer)); }

bool PizzaStepLayer4::init() {
    if (!StepLayer::init()) return false;
    // The toppings layer may have left a decoration layer prepared; the oven makes its own.
    if (gameLayer) gameLayer->popDecorationLayer();
    initUI();
    if (!m_pOven || !m_pPeel || !m_pPizzaOnPeel) return false;
    m_vTouchStartPos = Vec2();
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

namespace {
// The pizza of the toppings screen, where the toppings were placed.
const char* const kToppedPizza = "images/pizzaStep/6/dough5.png";

// The toppings over the pizza's box, into a picture of its size; `baked` draws each in its
// baked look. Null when there are none.
RenderTexture* drawToppings(bool baked) {
    if (!foodLayer || foodLayer->getChildren().empty()) return nullptr;
    Sprite* pizza = Sprite::create(kToppedPizza);
    if (!pizza) return nullptr;
    // Placed as the toppings screen places it, in the same parent coordinates as the toppings.
    AdapterScreen::getInstance()->setExactPosition(pizza, 480, 100, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
    const Size size = pizza->getContentSize();
    const Vec2 origin = pizza->getPosition() - Vec2(size.width / 2, 0);
    auto* canvas = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!canvas) return nullptr;
    Renderer* renderer = Director::getInstance()->getRenderer();
    AffineTransform shift;
    shift.tx = -origin.x;
    shift.ty = -origin.y;
    canvas->beginWithClear(0, 0, 0, 0);
    for (Node* topping : foodLayer->getChildren()) {
        std::string picture = baked ? DecorationLayer::bakedToppingPicture(topping) : std::string();
        Sprite* look = picture.empty() ? nullptr : Sprite::create(picture);
        if (!look) {
            topping->visit(renderer, shift * foodLayer->getNodeToParentTransform());
            continue;
        }
        // The baked picture where the topping lies, turned and sized as it is.
        look->setAnchorPoint(topping->getAnchorPoint());
        look->setPosition(topping->getPosition());
        look->setRotation(topping->getRotation());
        look->setScaleX(topping->getScaleX());
        look->setScaleY(topping->getScaleY());
        look->visit(renderer, shift * foodLayer->getNodeToParentTransform());
    }
    canvas->end();
    renderer->flush();
    return canvas;
}
}  // namespace

void PizzaStepLayer4::snapshotToppings() {
    m_rawToppings = drawToppings(false);
    m_bakedToppings = drawToppings(true);
}

void PizzaStepLayer4::showToppings(Sprite* pizza, bool baked) {
    RenderTexture* canvas = baked ? m_bakedToppings.get() : m_rawToppings.get();
    if (!pizza || !canvas) return;
    pizza->removeChildByTag(kToppingsTag);
    Sprite* toppings = Sprite::createWithTexture(canvas->getTexture());
    if (!toppings) return;
    // GL rows run bottom up.
    toppings->setFlippedY(true);
    const Size from = canvas->getTexture()->getContentSize();
    const Size to = pizza->getContentSize();
    toppings->setScaleX(to.width / from.width);
    toppings->setScaleY(to.height / from.height);
    toppings->setAnchorPoint(Vec2(0.5f, 0.5f));
    toppings->setPosition(to.width / 2, to.height / 2);
    toppings->setTag(kToppingsTag);
    pizza->addChild(toppings, 1);
}

// The peel into the oven.
kit::Hint PizzaStepLayer4::nextHint() { return kit::carry(m_pPeel); }

void PizzaStepLayer4::initUI() {
    m_pOven = kit::addSprite(contentLayer, "images/pizzaStep/5/pizza oven.png",
                             {480, 320, {0.5f, 0.5f}, kBorderCenter, kBorderCenter});
    m_pPeel = kit::addTool(contentLayer,
                           kit::withResponse({"images/pizzaStep/5/pizza peel_pizza oven.png",
                                              {-1350, 100, {1, 0}, kBorderRight, kBorderBottom}},
                                             {0.4f, 0.4f}),
                           this);
    if (!m_pOven || !m_pPeel) return;
    // The oven's mouth.
    m_pPeel->addRect(kit::restRect(m_pOven, Vec2(), Vec2(-259, -259), Size(536, 381)));
    m_pPizzaOnPeel = kit::addSprite(m_pPeel, kRawPizza, kit::at(163, 109));
}

void PizzaStepLayer4::onEnter() {
    StepLayer::onEnter();
    // The game builds the oven while the toppings screen is still being played, so the
    // toppings are taken when the child comes to the oven, as they were left.
    if (m_pPizzaOnPeel) {
        snapshotToppings();
        showToppings(m_pPizzaOnPeel, false);
    }
    MaterialComing1();
}

void PizzaStepLayer4::MaterialComing1() {
    AudioHelp::getInstance()->playEffect("add.mp3");
    ActionUtils::moveByEaseBack(m_pPeel, Vec2(-kPeelSlide, 0), 1.0f,
                                kit::then([this] { kit::setEnabled(m_pPeel, true); }));
}

void PizzaStepLayer4::onTouchDown(ToolSprite* tool, Touch*) { m_vTouchStartPos = tool->getPosition(); }

void PizzaStepLayer4::onTouchUp(ToolSprite* tool, Touch*) { tool->glideBack(m_vTouchStartPos); }

void PizzaStepLayer4::onTouchMoveInRect(ToolSprite* tool, Touch*, const Rect&, int) {
    if (tool != m_pPeel) return;
    kit::consume(tool);
    m_pPeel = nullptr;
    m_pPizzaOnPeel = nullptr;
    m_pPizzaInOven = kit::addSprite(m_pOven, kRawPizza, kit::at(562, 212));
    showToppings(m_pPizzaInOven, false);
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
    ActionUtils::delayTimeAction(this, 2.0f, kit::then([this] {
                                     if (m_pPizzaInOven) m_pPizzaInOven->setTexture(kBakedPizza);
                                     showToppings(m_pPizzaInOven, true);
                                     toDecoration();
                                 }));
}

void PizzaStepLayer4::toDecoration() {
    ActionUtils::delayTimeAction(this, 2.0f, kit::then([this] {
                                     if (gameLayer) gameLayer->stepFinished(this);
                                 }));
}
