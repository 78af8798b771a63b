#include "recipes/pizza/PizzaStepLayer2.h"

#include <cmath>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace {
const char* const kPinPicture = "images/pizzaStep/3/rolling_1.png";
const char* const kPinHeldPicture = "images/pizzaStep/3/rolling_0.png";
// The board starts off to the left and slides this far in.
constexpr float kBoardSlide = 700;
}  // namespace

PizzaStepLayer2* PizzaStepLayer2::create(GameLayer* layer) {
    auto* step = new PizzaStepLayer2(layer);
    return createWith(step, step->init());
}

bool PizzaStepLayer2::init() {
    if (!StepLayer::init()) return false;
    if (!initUI()) return false;
    m_vTouchStartPos = Vec2();
    m_bCanPlayRollSound = true;
    m_iRollCount = 0;
    m_iDoughFrame = 1;
    m_bRollSoundGate = true;
    return true;
}

bool PizzaStepLayer2::initUI() {
    AdapterScreen* screen = AdapterScreen::getInstance();
    m_pBoard = Sprite::create("images/pizzaStep/3/board.png");
    m_pDough = Sprite::create("images/pizzaStep/3/dough_0.png");
    m_pRollingPin = ToolSprite::create(kPinPicture);
    if (!m_pBoard || !m_pDough || !m_pRollingPin) return false;

    screen->setExactPosition(m_pBoard, -690, 320, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
    addToContentLayer(m_pBoard, 0);
    m_pDough->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pDough->setPosition(290.5f, 290);
    m_pBoard->addChild(m_pDough, 0);

    screen->setExactPosition(m_pRollingPin, 50, -350, Vec2(1, 1), kBorderRight, kBorderTop);
    addToContentLayer(m_pRollingPin, 0);
    m_pRollingPin->setDelegate(this);
    m_pRollingPin->setResponsePoint(Vec2(0.5f, 0.5f));
    m_pRollingPin->cancelEvent(true);
    // Over the dough once the board has slid in. The board is placed on the screen itself,
    // so this is already in world points.
    Vec2 board = m_pBoard->getPosition();
    m_pRollingPin->addRect(Rect(board.x + 150 + kBoardSlide, board.y - 189, 400, 300));
    return true;
}

void PizzaStepLayer2::onEnter() {
    StepLayer::onEnter();
    boardAction();
    // The previous step left its bowl on the kitchen picture. Only the design-area box's
    // children go: the box itself belongs to the game layer.
    if (gameLayer && gameLayer->backgroundContent) gameLayer->backgroundContent->removeAllChildren();
}

void PizzaStepLayer2::boardAction() {
    ActionUtils::moveBy(m_pBoard, Vec2(kBoardSlide, 0), 1.5f);
    AudioHelp::getInstance()->playEffect("add.mp3");
    ActionUtils::delayTimeAction(this, 1.5f, CallFunc::create([this] { rollingAction(); }));
}

void PizzaStepLayer2::rollingAction() {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::dropOut(m_pRollingPin, Vec2(0, -400), 1.5f,
                         CallFunc::create([this] { m_pRollingPin->cancelEvent(false); }));
}

void PizzaStepLayer2::onTouchDown(ToolSprite* tool, Touch*) {
    m_vTouchStartPos = tool->getPosition();
    tool->setTexture(kPinHeldPicture);
}

void PizzaStepLayer2::onTouchUp(ToolSprite* tool, Touch*) {
    tool->setPosition(m_vTouchStartPos);
    tool->setTexture(kPinPicture);
}

void PizzaStepLayer2::onTouchMoveInRect(ToolSprite* tool, Touch* touch, const Rect&, int) {
    if (m_iRollCount < 0 || std::fabs(touch->getDelta().y) <= kRollMinDy) return;
    if (m_bCanPlayRollSound) {
        AudioHelp::getInstance()->playEffect("roll the dough.mp3");
        m_bCanPlayRollSound = false;
    }
    if (m_bRollSoundGate) {
        m_bRollSoundGate = false;
        runAction(Sequence::create(DelayTime::create(kRollSoundWindow), CallFunc::create([this] {
                                       m_bCanPlayRollSound = true;
                                       m_bRollSoundGate = true;
                                   })));
    }
    ++m_iRollCount;
    if (m_iRollCount == kRollStrokes) {
        m_iRollCount = -1;
        m_iDoughFrame = -1;
        // Also ends this drag: no more moves, and no release that would snap the pin back.
        tool->cancelEvent(true);
        tool->runAction(Sequence::create(MoveTo::create(1.0f, m_vTouchStartPos), FadeOut::create(0.5f),
                                         CallFunc::create([this] {
                                             gameLayer->doNextStep(PizzaStepLayer3::create(gameLayer));
                                         })));
    } else if (m_iRollCount % kStrokesPerPicture == 0) {
        char file[64];
        std::snprintf(file, sizeof file, "images/pizzaStep/3/dough_%d.png", m_iDoughFrame);
        m_pDough->setTexture(file);
        ++m_iDoughFrame;
    }
}
