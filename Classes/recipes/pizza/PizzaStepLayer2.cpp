/*
 * Runs the dough-rolling step as a chain of timed actions followed by touch callbacks. Entering
 * the layer slides the board in, and a delay of the same length then drops the pin, which is
 * enabled when its drop ends. From there, moves inside the pin's target rect drive m_iRollCount,
 * which picks the dough picture, ends the step and silences the idle hint.
 */
#include "recipes/pizza/PizzaStepLayer2.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKit.h"

using namespace engine;

namespace {
const char* const kPinPicture = "images/pizzaStep/3/rolling_1.png";
const char* const kPinHeldPicture = "images/pizzaStep/3/rolling_0.png";
// The board starts off to the left and slides this far in.
constexpr float kBoardSlide = 700;
}  // namespace

PizzaStepLayer2* PizzaStepLayer2::create(GameLayer* layer) { return kit::build(new PizzaStepLayer2(layer)); }

bool PizzaStepLayer2::init() {
    if (!StepLayer::init()) return false;
    if (!initUI()) return false;
    m_vTouchStartPos = Vec2();
    m_bCanPlayRollSound = true;
    m_iRollCount = 0;
    m_iDoughFrame = 1;
    m_bRollSoundGate = true;
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// The pin over the dough until it is rolled out.
kit::Hint PizzaStepLayer2::nextHint() { return m_iRollCount >= 0 ? kit::carry(m_pRollingPin) : kit::Hint{}; }

bool PizzaStepLayer2::initUI() {
    // The offset from the left border goes from -690 to -690 + 700 = 10 once boardAction has run.
    m_pBoard = kit::addSprite(contentLayer, "images/pizzaStep/3/board.png", {-690, 320, {0, 0.5f}, kBorderLeft, kBorderCenter});
    if (!m_pBoard) return false;
    m_pDough = kit::addSprite(m_pBoard, "images/pizzaStep/3/dough_0.png", kit::at(290.5f, 290));
    m_pRollingPin = kit::addTool(
        contentLayer, kit::withResponse({kPinPicture, {50, -350, {1, 1}, kBorderRight, kBorderTop}}, {0.5f, 0.5f}), this);
    if (!m_pDough || !m_pRollingPin) return false;
    // Over the dough once the board has slid in.
    m_pRollingPin->addRect(kit::restRect(m_pBoard, Vec2(kBoardSlide, 0), Vec2(150, -189), Size(400, 300)));
    return true;
}

void PizzaStepLayer2::onEnter() {
    StepLayer::onEnter();
    boardAction();
}

void PizzaStepLayer2::boardAction() {
    ActionUtils::moveBy(m_pBoard, Vec2(kBoardSlide, 0), 1.5f);
    AudioHelp::getInstance()->playEffect("add.mp3");
    // The delay matches the slide's 1.5 seconds, so the pin starts to drop only when the board has
    // arrived.
    ActionUtils::delayTimeAction(this, 1.5f, kit::then([this] { rollingAction(); }));
}

void PizzaStepLayer2::rollingAction() {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::dropOut(m_pRollingPin, Vec2(0, -400), 1.5f,
                         kit::then([this] { kit::setEnabled(m_pRollingPin, true); }));
}

void PizzaStepLayer2::onTouchDown(ToolSprite* tool, Touch*) {
    // Both the glide back on release and the final move in onTouchMoveInRect return the pin to
    // this point.
    m_vTouchStartPos = tool->getPosition();
    tool->setTexture(kPinHeldPicture);
}

void PizzaStepLayer2::onTouchUp(ToolSprite* tool, Touch*) {
    tool->glideBack(m_vTouchStartPos);
    tool->setTexture(kPinPicture);
}

void PizzaStepLayer2::onTouchMoveInRect(ToolSprite* tool, Touch* touch, const Rect&, int) {
    // The negative count keeps further moves from restarting the ending.
    if (m_iRollCount < 0 || !kit::strokeAlong(touch, kit::Axis::Y, kRollMinDy)) return;
    kit::gatedSound(this, "roll the dough.mp3", kRollSoundWindow, m_bCanPlayRollSound, m_bRollSoundGate);
    ++m_iRollCount;
    if (m_iRollCount == kRollStrokes) {
        // At -1, nextHint stops offering the pin.
        m_iRollCount = -1;
        m_iDoughFrame = -1;
        // Also ends this drag: no more moves, and no release that would snap the pin back.
        tool->cancelEvent(true);
        // The handover comes last in the sequence, after the one-second return and the half-second
        // fade.
        tool->runAction(Sequence::create(MoveTo::create(1.0f, m_vTouchStartPos), FadeOut::create(0.5f),
                                         kit::then([this] { gameLayer->stepFinished(this); })));
    } else if (m_iRollCount % kStrokesPerPicture == 0) {
        // Stroke 20 shows dough_1 and stroke 40 dough_2; stroke 60 takes the branch above, so no
        // third picture is requested.
        kit::showNextFrame(m_pDough, kit::frame("images/pizzaStep/3/dough_%d.png", m_iDoughFrame));
        ++m_iDoughFrame;
    }
}
