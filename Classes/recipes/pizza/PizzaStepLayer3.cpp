#include "recipes/pizza/PizzaStepLayer3.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "paint/MyPaintSprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKit.h"

using namespace engine;

namespace {
const char* const kDir = "images/pizzaStep/4/";
std::string pic(const char* name) { return std::string(kDir) + name; }

constexpr float kPeelSlide = 700;
constexpr float kContainerSlide = 500;
constexpr float kToolSlide = 1000;
// Where each loaded tool stamps, from its top-right corner (its position): the bristles'
// and the spoon's tip. (The response point, tested against the targets, lies a tenth of a
// point beside it.)
const Vec2 kBrushTip(-267, -72);
const Vec2 kSpoonTip(-277, -45);
// Dips before a tool is loaded: the counter starts at 1 for the brush, 0 for the spoon.
constexpr int kLoadedAtCount = 5;
constexpr int kGraterOnPizzaTag = 100;
constexpr int kCheeseBarTag = 101;
}  // namespace

PizzaStepLayer3* PizzaStepLayer3::create(GameLayer* layer) { return kit::build(new PizzaStepLayer3(layer)); }

bool PizzaStepLayer3::init() {
    if (!StepLayer::init()) return false;
    if (!initUI()) return false;
    m_vTouchStartPos = Vec2();
    m_bCheeseMoving = false;
    m_bShredsShown = false;
    m_bBrushLoaded = false;
    m_bSpoonLoaded = false;
    m_iDipCount = 1;
    m_iGrateTick = 0;
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// The tool in hand: dipped first, then over the dough; the grater, then the cheese.
kit::Hint PizzaStepLayer3::nextHint() {
    if (m_pBrush && !m_pBrush->isCancelled()) return kit::carry(m_pBrush, m_bBrushLoaded ? 1 : 0);
    if (m_pSpoon && !m_pSpoon->isCancelled()) return kit::carry(m_pSpoon, m_bSpoonLoaded ? 1 : 0);
    if (m_pGrater && !m_pGrater->isCancelled()) return kit::carry(m_pGrater);
    return kit::carry(m_pCheese);
}

namespace {
// The tools wait beyond the right edge, top-right corner as their position.
kit::ToolRow toolRow(const char* file, int tag, Vec2 response, float x) {
    return kit::withResponse({file, {x, 0, {1, 1}, kBorderRight, kBorderTop}, 0, tag}, response);
}
}  // namespace

bool PizzaStepLayer3::initUI() {
    m_pPeel = kit::addSprite(contentLayer, pic("peel.png"), {-900, 320, {0, 0.5f}, kBorderLeft, kBorderCenter});
    if (!m_pPeel) return false;
    m_pDough = kit::addSprite(m_pPeel, pic("dough.png"), kit::at(405, 273));
    // Oil dish and sauce bowl start at the same place and slide alike.
    const kit::Spot containerSpot{-300, 150, {1, 0.5f}, kBorderRight, kBorderTop};
    m_pOilBottle = kit::addSprite(contentLayer, pic("oil_0.png"), containerSpot);
    m_pSauceBowl = kit::addSprite(contentLayer, pic("sauce_0.png"), containerSpot);
    m_pCheese = kit::addTool(contentLayer, toolRow("images/pizzaStep/4/cheese.png", kCheeseTag, {0.5f, 0.5f}, -1000), this);
    m_pGrater = kit::addTool(contentLayer, toolRow("images/pizzaStep/4/grater0.png", kGraterTag, {0.5f, 0.5f}, -900), this);
    m_pSpoon = kit::addTool(contentLayer, toolRow("images/pizzaStep/4/spoon0.png", kSpoonTag, {0.29f, 0.83f}, -1000), this);
    m_pBrush = kit::addTool(contentLayer, toolRow("images/pizzaStep/4/brush0.png", kBrushTag, {0.29f, 0.83f}, -1000), this);
    if (!m_pDough || !m_pOilBottle || !m_pSauceBowl || !m_pCheese || !m_pGrater || !m_pSpoon || !m_pBrush) return false;

    // P: the pizza; Q: the container's mouth.
    Rect pizza = kit::restRect(m_pPeel, Vec2(kPeelSlide, 0), Vec2(243, -160), Size(360, 300));
    m_pCheese->addRect(pizza);
    m_pGrater->addRect(pizza);
    Rect mouth = kit::restRect(m_pOilBottle, Vec2(-kContainerSlide, 0), Vec2(-159, -50), Size(150, 80));
    m_pSpoon->addRect(mouth);
    m_pBrush->addRect(mouth);
    return true;
}

void PizzaStepLayer3::onEnter() {
    StepLayer::onEnter();
    schedule(&PizzaStepLayer3::paintCheck, kPaintCheckSeconds);
    boardAction();
}

void PizzaStepLayer3::onExit() {
    // Leaving in the middle of grating (start over) must not leave the grater rasping.
    if (m_bGrating) {
        AudioHelp::getInstance()->stopLoofEffect();
        m_bGrating = false;
    }
    StepLayer::onExit();
}

void PizzaStepLayer3::boardAction() {
    ActionUtils::moveBy(m_pPeel, Vec2(kPeelSlide, 0), 1.5f, kit::then([this] { rollingAction(); }));
}

MyPaintSprite* PizzaStepLayer3::makeCanvas(const char* target, const char* brush) {
    MyPaintSprite* canvas = MyPaintSprite::create(810, 546);
    if (!canvas) return nullptr;
    canvas->setPosition(410, 278);
    canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
    canvas->useTarget(pic(target));
    canvas->useBrush(pic(brush), Scribble::Paint);
    m_pPeel->addChild(canvas);
    return canvas;
}

// A container and its tool slide in; the tool is usable, over a fresh canvas, once in place.
void PizzaStepLayer3::bringIn(Sprite* container, ToolSprite* tool, MyPaintSprite*& canvas, const char* target,
                              const char* brush) {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::moveBy(container, Vec2(-kContainerSlide, 0), 1.0f);
    ActionUtils::moveBy(tool, Vec2(-kToolSlide, 0), 1.0f, kit::then([this, tool, &canvas, target, brush] {
                            kit::setEnabled(tool, true);
                            canvas = makeCanvas(target, brush);
                        }));
}

void PizzaStepLayer3::rollingAction() { bringIn(m_pOilBottle, m_pBrush, m_pOilCanvas, "oil.png", "brush2.png"); }

void PizzaStepLayer3::spoonAction() { bringIn(m_pSauceBowl, m_pSpoon, m_pSauceCanvas, "sauce.png", "spoon2.png"); }

void PizzaStepLayer3::graterAction() {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::moveBy(m_pGrater, Vec2(-kToolSlide, 0), 1.0f);
    ActionUtils::moveBy(m_pCheese, Vec2(-kToolSlide, 0), 1.0f, kit::then([this] { kit::setEnabled(m_pGrater, true); }));
}

void PizzaStepLayer3::onTouchDown(ToolSprite* tool, Touch*) {
    m_vTouchStartPos = tool->getPosition();
    if (tool->getTag() == kBrushTag || tool->getTag() == kSpoonTag) m_pHeld = tool;
}

// In the container's mouth: the 5th dip loads the tool, which can then paint over the
// dough too; a loaded tool stamps its layer at its tip on every move.
void PizzaStepLayer3::dipOrPaint(ToolSprite* tool, bool& loaded, const char* loadedPicture, MyPaintSprite* canvas,
                                 Vec2 tip) {
    ++m_iDipCount;
    if (m_iDipCount == kLoadedAtCount && !loaded) {
        tool->setTexture(pic(loadedPicture));
        // The dough, where the peel lies now.
        tool->addRect(kit::restRect(m_pPeel, Vec2(), Vec2(290, -220), Size(560, 420)));
        m_iDipCount = 0;
        loaded = true;
    } else if (canvas) {
        canvas->paint(tool->getParent()->convertToWorldSpace(tool->getPosition() + tip));
    }
}

void PizzaStepLayer3::onTouchMoveInRect(ToolSprite* tool, Touch*, const Rect&, int) {
    log("doughType---->");
    switch (tool->getTag()) {
        case kBrushTag:
            dipOrPaint(tool, m_bBrushLoaded, "brush1.png", m_pOilCanvas, kBrushTip);
            break;
        case kSpoonTag:
            // The oil phase ends with the brush unloaded; the spoon uses that flag once to
            // start its own count from 0.
            if (!m_bBrushLoaded) {
                m_iDipCount = 0;
                m_bBrushLoaded = true;
            }
            dipOrPaint(tool, m_bSpoonLoaded, "spoon1.png", m_pSauceCanvas, kSpoonTip);
            break;
        case kGraterTag:
            AudioHelp::getInstance()->playEffect("add.mp3");
            kit::setEnabled(m_pCheese, true);
            kit::consume(tool);
            m_pGrater = nullptr;
            m_pGraterOnPizza = kit::addSprite(m_pPeel, pic("grater1.png"), kit::at(628, 418), 0, kGraterOnPizzaTag);
            break;
        case kCheeseTag: {
            AudioHelp::getInstance()->playEffect("add.mp3");
            kit::consume(tool);
            m_pCheese = nullptr;
            m_pCheesePicture = Sprite::create(pic("cheese1.png"));
            m_pCheeseBar = m_pCheesePicture ? ProgressTimer::create(m_pCheesePicture) : nullptr;
            if (!m_pCheeseBar) break;
            m_pCheeseBar->setType(ProgressTimer::Type::BAR);
            m_pCheeseBar->setMidpoint(Vec2(0, 0.5f));
            m_pCheeseBar->setBarChangeRate(Vec2(1, 0));
            kit::place(m_pCheeseBar, kit::at(550, 552, {0, 1}));
            m_pCheeseBar->setTag(kCheeseBarTag);
            m_pCheeseBar->setPercentage(100);
            m_pPeel->addChild(m_pCheeseBar, 10);
            schedule(&PizzaStepLayer3::cheeseAnmation, 0.3f);
            peelAction();
            break;
        }
        default:
            break;
    }
}

bool PizzaStepLayer3::layerDone(MyPaintSprite* canvas) const {
    // Compared as the float the share is measured in: a share of exactly 98.5 % reads as
    // 0.985f, which must not count as more than 98.5 % (as a double it would).
    return canvas && canvas->getPecent() > kDoneShare;
}

// Lifted, a loaded tool over a layer that is covered enough ends that layer: the tool and
// its container fade, then `next`.
void PizzaStepLayer3::finishLayer(ToolSprite* tool, bool loaded, MyPaintSprite* canvas, Sprite* container,
                                  std::function<void()> next) {
    if (!loaded || !layerDone(canvas)) return;
    // The layer stays as painted: what it was painted from goes before the next one loads.
    canvas->finish();
    kit::setEnabled(tool, false);
    ActionUtils::fadeOut(tool, 1.0f, kit::then(std::move(next)));
    ActionUtils::fadeOut(container, 1.0f);
}

void PizzaStepLayer3::onTouchUp(ToolSprite* tool, Touch*) {
    m_pHeld = nullptr;
    tool->glideBack(m_vTouchStartPos);
    endLayerIfDone(tool);
}

bool PizzaStepLayer3::endLayerIfDone(ToolSprite* tool) {
    if (tool->isCancelled()) return false;
    if (tool->getTag() == kBrushTag)
        finishLayer(tool, m_bBrushLoaded, m_pOilCanvas, m_pOilBottle, [this] {
            spoonAction();
            m_bBrushLoaded = false;
        });
    else if (tool->getTag() == kSpoonTag)
        finishLayer(tool, m_bSpoonLoaded, m_pSauceCanvas, m_pSauceBowl, [this] {
            graterAction();
            m_bSpoonLoaded = false;
        });
    return tool->isCancelled();
}

// The layer ends under the finger: the tool is off (the rest of the drag is ignored) and
// goes back to where it was picked up while it fades.
void PizzaStepLayer3::paintCheck(float) {
    if (!m_pHeld || !endLayerIfDone(m_pHeld)) return;
    m_pHeld->glideBack(m_vTouchStartPos);
    m_pHeld = nullptr;
}

void PizzaStepLayer3::peelAction() {
    AudioHelp::getInstance()->playLoofEffect("grate cheese.mp3");
    m_bGrating = true;
    for (Node* node : {static_cast<Node*>(m_pGraterOnPizza), static_cast<Node*>(m_pCheeseBar)}) {
        if (!node) continue;
        node->runAction(Sequence::create(MoveBy::create(2.0f, Vec2(-200, -50)), MoveBy::create(2.0f, Vec2(200, -50))));
    }
}

void PizzaStepLayer3::cheeseAnmation(float) {
    if (!m_bCheeseMoving) {
        auto* rub = Sequence::create(Spawn::create(MoveBy::create(1.0f, Vec2(-80, -100)), MoveBy::create(1.0f, Vec2(20, 0))),
                                     MoveBy::create(1.0f, Vec2(80, 100)));
        m_pCheeseBar->runAction(RepeatForever::create(rub));
        m_bCheeseMoving = true;
    }
    ++m_iGrateTick;
    m_pCheeseBar->setPercentage(std::max(0.0f, m_pCheeseBar->getPercentage() - static_cast<float>(m_iGrateTick)));
    if (!m_bShredsShown && m_pGraterOnPizza) {
        m_pShreds = kit::addSprite(m_pGraterOnPizza, pic("cheese4.png"), kit::at(90, 97));
        if (m_pShreds) {
            auto* fall = Animation::create({pic("cheese4.png"), pic("cheese5.png")}, 2.0f, 1);
            m_pShreds->runAction(Sequence::create(Animate::create(fall), DelayTime::create(0.5f), RemoveSelf::create()));
        }
        m_bShredsShown = true;
    }
    if (m_pCheeseBar->getPercentage() > 0) return;

    AudioHelp::getInstance()->stopLoofEffect();
    m_bGrating = false;
    unschedule(&PizzaStepLayer3::cheeseAnmation);
    if (m_pPeel->getChildByTag(kGraterOnPizzaTag)) m_pPeel->removeChildByTag(kGraterOnPizzaTag);
    m_pGraterOnPizza = nullptr;
    m_pShreds = nullptr;
    kit::addSprite(m_pPeel, pic("Grate.png"), kit::at(410, 278));
    if (gameLayer) gameLayer->stepFinished(this);
}
