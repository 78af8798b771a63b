/*
 * Shapes dough into pasta without further help once a switch is pressed. initUI builds the mixer
 * with two progress bars in it; the MaterialComing chain slides in the mixer and the plate, fades
 * in the dough and ends in handAction, which points out the switch. An accepted press schedules
 * makeRotini, which empties the dough bar while it fills the pasta bar, then puts the pasta on the
 * plate and reports the step finished.
 */
#include "recipes/pasta/PastaStepLayer2.h"

#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKit.h"
#include "steps/StepKitSwitch.h"
#include "steps/ToolSprite.h"

using namespace engine;
using kit::Spot;

namespace {

const char* const kDir = "images/pastaStep/4/";
std::string p4(const char* name) { return std::string(kDir) + name; }

}  // namespace

// Both bars change only vertically from their top edge: the dough loses its lower part,
// the pasta shows from the top down.
ProgressTimer* PastaStepLayer2::addBar(const char* file, Vec2 at, Vec2 anchor, float percent) {
    Sprite* picture = Sprite::create(p4(file));
    if (!picture) return nullptr;
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    ProgressTimer* bar = ProgressTimer::create(picture);
    if (!bar) return nullptr;
    bar->setType(ProgressTimer::Type::BAR);
    bar->setBarChangeRate({0, 1});
    bar->setMidpoint({0.5f, 1});
    bar->setPercentage(percent);
    kit::place(bar, kit::at(at.x, at.y, anchor));
    bar->setTag(kBarTag);
    // The bar becomes the mixer's child, so m_pMixer must be built before addBar is called; the
    // bar then slides in with it.
    m_pMixer->addChild(bar, 1);
    return bar;
}

bool PastaStepLayer2::initUI() {
    kit::addBackdrop(this, "images/pastaStep/bg.png");
    kit::addBackdrop(this, "images/background/choose_table.png");
    m_pMixer = kit::addSprite(this, p4("kitchenaid2.png"), {-1080, 0, {0, 0}, kBorderLeft, kBorderBottom}, 5);
    if (!m_pMixer) return false;
    kit::addSprite(m_pMixer, p4("kitchenaid1.png"), kit::at(0, 0, {0, 0}));
    kit::addSprite(m_pMixer, p4("kitchenaid3.png"), kit::at(486, 489, {0, 0.5f}), 10);
    m_pPlate = kit::addSprite(this, p4("plate1.png"), {1400, 50, {0, 0}, kBorderLeft, kBorderBottom}, 2);
    m_pHand = kit::addSprite(m_pMixer, "images/pastaStep/1/hand.png", kit::at(298, 375));
    m_pSwitch = kit::addTool(m_pMixer, {"images/pastaStep/4/off.png", kit::at(286, 490), 0, kSwitchTag}, this);
    m_pDoughBar = addBar("dough2.png", {511, 485}, {0, 0}, 100);
    m_pPastaBar = addBar("rotini0.png", {350, 482}, {0, 1}, 0);
    if (!m_pPlate || !m_pSwitch || !m_pDoughBar || !m_pPastaBar) return false;
    if (m_pHand) m_pHand->setVisible(false);
    // Hidden by opacity until MaterialComing3 fades it in; the pasta bar needs no such step, as it
    // starts at 0 percent.
    m_pDoughBar->setOpacity(0);
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// The switch, once it may be pressed.
kit::Hint PastaStepLayer2::nextHint() { return m_bSwitchArmed ? kit::press(m_pSwitch) : kit::Hint{}; }

void PastaStepLayer2::MaterialComing1() {
    // The mixer goes from -1080 to -80 and the plate, in MaterialComing2, from 1400 to 400.
    ActionUtils::moveBy(m_pMixer, {1000, 0}, 1.0f, kit::then([this] { MaterialComing2(); }));
}

void PastaStepLayer2::MaterialComing2() {
    AudioHelp::getInstance()->playEffect("slide.mp3");
    ActionUtils::moveBy(m_pPlate, {-1000, 0}, 1.5f, kit::then([this] { MaterialComing3(); }));
}

void PastaStepLayer2::MaterialComing3() {
    ActionUtils::fadeIn(m_pDoughBar, 1.0f);
    ActionUtils::delayTimeAction(this, 1.5f, kit::then([this] { handAction(); }));
}

void PastaStepLayer2::handAction() {
    kit::pointAtSwitch(m_pHand, m_pSwitch, m_bSwitchArmed, {0, 5}, 0.25f, false);
}

void PastaStepLayer2::onTouchDown(ToolSprite* tool, Touch*) {
    kit::pickUp(tool, m_vTouchStartPos, m_iSavedZOrder);
    // The tag is tested first, so pressSwitch runs for the switch alone; a refused press starts
    // nothing.
    if (tool->getTag() != kSwitchTag || !kit::pressSwitch(tool, m_bSwitchArmed, p4("on.png"))) return;
    ActionUtils::delayTimeAction(this, 1.0f, kit::then([this] {
                                     AudioHelp::getInstance()->playLoofEffect("blender.mp3");
                                     schedule(&PastaStepLayer2::makeRotini, 0.5f);
                                 }));
}

// Each tick takes one percent more of the dough than the last: 99, 97, 94 ... 9, then 0 on
// the 14th tick, when the pasta bar is full.
void PastaStepLayer2::makeRotini(float) {
    // After 13 ticks 1 + 2 + ... + 13 = 91 percent is gone and 9 is left. The 14th takes 14 more,
    // so the test for 0 relies on the bar holding its value at 0 rather than going to -5.
    int n = ++m_iShapeTick;
    m_pDoughBar->setPercentage(m_pDoughBar->getPercentage() - n);
    ActionUtils::moveBy(m_pDoughBar, {0, -kDoughSinkPerPercent * n}, 0.2f);
    m_pPastaBar->setPercentage(m_pPastaBar->getPercentage() + n);
    if (m_pDoughBar->getPercentage() != 0) return;
    AudioHelp::getInstance()->stopLoofEffect();
    // Unscheduled before the step is reported: another tick would find the dough still at 0, add a
    // second picture to the plate and finish the step again.
    unschedule(&PastaStepLayer2::makeRotini);
    m_pPastaBar->setVisible(false);
    if (m_pPlate) kit::addSprite(m_pPlate, p4("rotini_3_plate_1.png"), kit::at(20, 20, {0, 0}));
    gameLayer->stepFinished(this);
}
