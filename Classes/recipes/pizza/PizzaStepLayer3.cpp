#include "recipes/pizza/PizzaStepLayer3.h"

#include <algorithm>

#include "decoration/PizzaDecorationLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "paint/MyPaintSprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace {
const char* const kDir = "images/pizzaStep/4/";
std::string pic(const char* name) { return std::string(kDir) + name; }

constexpr float kPeelSlide = 700;
constexpr float kContainerSlide = 500;
constexpr float kToolSlide = 1000;
// Where each loaded tool stamps, from its top-right corner (its position): the bristles'
// and the spoon's tip, the same point as the response point.
const Vec2 kBrushTip(-267, -72);
const Vec2 kSpoonTip(-277, -45);
// Dips before a tool is loaded: the counter starts at 1 for the brush, 0 for the spoon.
constexpr int kLoadedAtCount = 5;
constexpr int kGraterOnPizzaTag = 100;
constexpr int kCheeseBarTag = 101;
}  // namespace

PizzaStepLayer3* PizzaStepLayer3::create(GameLayer* layer) {
    auto* step = new PizzaStepLayer3(layer);
    return createWith(step, step->init());
}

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
    return true;
}

namespace {
ToolSprite* makeTool(const std::string& file, int tag, Vec2 responsePoint, float x, ToolSpriteDelegate* delegate) {
    ToolSprite* tool = ToolSprite::create(file);
    if (!tool) return nullptr;
    AdapterScreen::getInstance()->setExactPosition(tool, x, 0, Vec2(1, 1), kBorderRight, kBorderTop);
    tool->setTag(tag);
    tool->setResponsePoint(responsePoint);
    tool->setDelegate(delegate);
    tool->cancelEvent(true);
    return tool;
}
}  // namespace

bool PizzaStepLayer3::initUI() {
    AdapterScreen* screen = AdapterScreen::getInstance();
    m_pPeel = Sprite::create(pic("peel.png"));
    m_pDough = Sprite::create(pic("dough.png"));
    m_pOilBottle = Sprite::create(pic("oil_0.png"));
    m_pSauceBowl = Sprite::create(pic("sauce_0.png"));
    m_pCheese = makeTool(pic("cheese.png"), kCheeseTag, Vec2(0.5f, 0.5f), -1000, this);
    m_pGrater = makeTool(pic("grater0.png"), kGraterTag, Vec2(0.5f, 0.5f), -900, this);
    m_pSpoon = makeTool(pic("spoon0.png"), kSpoonTag, Vec2(0.29f, 0.83f), -1000, this);
    m_pBrush = makeTool(pic("brush0.png"), kBrushTag, Vec2(0.29f, 0.83f), -1000, this);
    if (!m_pPeel || !m_pDough || !m_pOilBottle || !m_pSauceBowl || !m_pCheese || !m_pGrater || !m_pSpoon ||
        !m_pBrush)
        return false;

    screen->setExactPosition(m_pPeel, -900, 320, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
    addToContentLayer(m_pPeel, 0);
    m_pDough->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pDough->setPosition(405, 273);
    m_pPeel->addChild(m_pDough, 0);
    for (Sprite* container : {m_pOilBottle, m_pSauceBowl}) {
        screen->setExactPosition(container, -300, 150, Vec2(1, 0.5f), kBorderRight, kBorderTop);
        addToContentLayer(container, 0);
    }
    for (ToolSprite* tool : {m_pCheese, m_pGrater, m_pSpoon, m_pBrush}) addToContentLayer(tool, 0);

    // Targets from the objects' starting places plus their slides, so they follow the peel
    // and the containers on every screen shape. P: the pizza; Q: the container's mouth (oil
    // dish and sauce bowl start at the same place and slide alike).
    Vec2 peel = m_pPeel->getPosition();
    Rect pizza(peel.x + 243 + kPeelSlide, peel.y - 160, 360, 300);
    m_pCheese->addRect(pizza);
    m_pGrater->addRect(pizza);
    Vec2 bottle = m_pOilBottle->getPosition();
    Rect mouth(bottle.x - 159 - kContainerSlide, bottle.y - 50, 150, 80);
    m_pSpoon->addRect(mouth);
    m_pBrush->addRect(mouth);
    return true;
}

void PizzaStepLayer3::onEnter() {
    StepLayer::onEnter();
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
    ActionUtils::moveBy(m_pPeel, Vec2(kPeelSlide, 0), 1.5f, CallFunc::create([this] { rollingAction(); }));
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

void PizzaStepLayer3::rollingAction() {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::moveBy(m_pOilBottle, Vec2(-kContainerSlide, 0), 1.0f);
    ActionUtils::moveBy(m_pBrush, Vec2(-kToolSlide, 0), 1.0f, CallFunc::create([this] {
                            m_pBrush->cancelEvent(false);
                            m_pOilCanvas = makeCanvas("oil.png", "brush2.png");
                        }));
}

void PizzaStepLayer3::spoonAction() {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::moveBy(m_pSauceBowl, Vec2(-kContainerSlide, 0), 1.0f);
    ActionUtils::moveBy(m_pSpoon, Vec2(-kToolSlide, 0), 1.0f, CallFunc::create([this] {
                            m_pSpoon->cancelEvent(false);
                            m_pSauceCanvas = makeCanvas("sauce.png", "spoon2.png");
                        }));
}

void PizzaStepLayer3::graterAction() {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::moveBy(m_pGrater, Vec2(-kToolSlide, 0), 1.0f);
    ActionUtils::moveBy(m_pCheese, Vec2(-kToolSlide, 0), 1.0f,
                        CallFunc::create([this] { m_pGrater->cancelEvent(false); }));
}

void PizzaStepLayer3::onTouchDown(ToolSprite* tool, Touch*) { m_vTouchStartPos = tool->getPosition(); }

namespace {
// The dough, where a dipped tool paints: from the peel where it lies now.
Rect doughRect(Node* peel) {
    Vec2 p = peel->getPosition();
    return Rect(p.x + 290, p.y - 220, 560, 420);
}

// A tool that is removed inside its own touch handler lives on until the frame is over.
void dropTool(ToolSprite* tool) {
    tool->cancelEvent(true);
    tool->retain();
    tool->autorelease();
    tool->removeFromParent();
}
}  // namespace

void PizzaStepLayer3::onTouchMoveInRect(ToolSprite* tool, Touch*, const Rect&, int) {
    log("doughType---->");
    switch (tool->getTag()) {
        case kBrushTag:
            ++m_iDipCount;
            if (m_iDipCount == kLoadedAtCount && !m_bBrushLoaded) {
                tool->setTexture(pic("brush1.png"));
                tool->addRect(doughRect(m_pPeel));
                m_iDipCount = 0;
                m_bBrushLoaded = true;
            } else if (m_pOilCanvas) {
                m_pOilCanvas->paint(tool->getParent()->convertToWorldSpace(tool->getPosition() + kBrushTip));
            }
            break;
        case kSpoonTag:
            // The oil phase ends with the brush unloaded; the spoon uses that flag once to
            // start its own count from 0.
            if (!m_bBrushLoaded) {
                m_iDipCount = 0;
                m_bBrushLoaded = true;
            }
            ++m_iDipCount;
            if (m_iDipCount == kLoadedAtCount && !m_bSpoonLoaded) {
                tool->setTexture(pic("spoon1.png"));
                tool->addRect(doughRect(m_pPeel));
                m_iDipCount = 0;
                m_bSpoonLoaded = true;
            } else if (m_pSauceCanvas) {
                m_pSauceCanvas->paint(tool->getParent()->convertToWorldSpace(tool->getPosition() + kSpoonTip));
            }
            break;
        case kGraterTag:
            AudioHelp::getInstance()->playEffect("add.mp3");
            m_pCheese->cancelEvent(false);
            dropTool(tool);
            m_pGrater = nullptr;
            m_pGraterOnPizza = Sprite::create(pic("grater1.png"));
            if (m_pGraterOnPizza) {
                m_pGraterOnPizza->setAnchorPoint(Vec2(0.5f, 0.5f));
                m_pGraterOnPizza->setPosition(628, 418);
                m_pGraterOnPizza->setTag(kGraterOnPizzaTag);
                m_pPeel->addChild(m_pGraterOnPizza);
            }
            break;
        case kCheeseTag: {
            AudioHelp::getInstance()->playEffect("add.mp3");
            dropTool(tool);
            m_pCheese = nullptr;
            m_pCheesePicture = Sprite::create(pic("cheese1.png"));
            m_pCheeseBar = m_pCheesePicture ? ProgressTimer::create(m_pCheesePicture) : nullptr;
            if (!m_pCheeseBar) break;
            m_pCheeseBar->setType(ProgressTimer::Type::BAR);
            m_pCheeseBar->setMidpoint(Vec2(0, 0.5f));
            m_pCheeseBar->setBarChangeRate(Vec2(1, 0));
            m_pCheeseBar->setAnchorPoint(Vec2(0, 1));
            m_pCheeseBar->setPosition(550, 552);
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

void PizzaStepLayer3::onTouchUp(ToolSprite* tool, Touch*) {
    tool->setPosition(m_vTouchStartPos);
    switch (tool->getTag()) {
        case kBrushTag:
            if (m_bBrushLoaded && layerDone(m_pOilCanvas)) {
                tool->cancelEvent(true);
                ActionUtils::fadeOut(tool, 1.0f, CallFunc::create([this] {
                                         spoonAction();
                                         m_bBrushLoaded = false;
                                     }));
                ActionUtils::fadeOut(m_pOilBottle, 1.0f);
            }
            break;
        case kSpoonTag:
            if (m_bSpoonLoaded && layerDone(m_pSauceCanvas)) {
                tool->cancelEvent(true);
                ActionUtils::fadeOut(tool, 1.0f, CallFunc::create([this] {
                                         graterAction();
                                         m_bSpoonLoaded = false;
                                     }));
                ActionUtils::fadeOut(m_pSauceBowl, 1.0f);
            }
            break;
        default:
            break;
    }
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
        m_pShreds = Sprite::create(pic("cheese4.png"));
        if (m_pShreds) {
            m_pShreds->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_pShreds->setPosition(90, 97);
            m_pGraterOnPizza->addChild(m_pShreds);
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
    if (Sprite* grated = Sprite::create(pic("Grate.png"))) {
        grated->setAnchorPoint(Vec2(0.5f, 0.5f));
        grated->setPosition(410, 278);
        m_pPeel->addChild(grated);
    }
    if (gameLayer) gameLayer->doNextStep(PizzaDecorationLayer::create(gameLayer));
}
