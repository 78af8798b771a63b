/*
 * Takes the player through making pasta dough: five ingredients go into a mixer, its switch is
 * pressed, the batter is stirred, and the dough is rolled on a board. The shared counter m_iStep
 * carries the order. Touch handlers and animation callbacks raise it, while stepControl watches
 * for certain values and starts the next automatic phase. MaterialComing1 to 3 serve both
 * slide-ins, the mixer's and the board's, and tell them apart by step 14. A new increment of
 * m_iStep anywhere therefore shifts every later phase.
 */
#include "recipes/pasta/PastaStepLayer1.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKitSwitch.h"
#include "steps/ToolSprite.h"

using namespace engine;
using kit::Spot;

namespace {

const char* const kDir1 = "images/pastaStep/1/";
// kSaltGoesIn below calls this during static initialisation, which works because kDir1 is a
// constant that is already set by then.
std::string p1(const char* name) { return std::string(kDir1) + name; }

// The mixer and the board come from 1000 points left of where they rest.
const Vec2 kSlideIn(1000, 0);

// Where the mixer's parts lie in it, and the switch over them.
const char* const kMixerBase = "images/pastaStep/1/kitchenaid_0_0.png";
const char* const kMixerFront = "images/pastaStep/1/kitchenaid_0.png";
const kit::ToolRow kSwitch{"images/pastaStep/1/off_0.png", kit::at(137, 498), 1, PastaStepLayer1::kSwitchTag};

// The ingredients, in the order they go into m_vTools; each slides in from the right.
// An egg, once in, lies in the mixer at `lies`.
struct Ingredient {
    // A pointer to member lets one table drive both initUI, which fills the member, and consume,
    // which clears it.
    ToolSprite* PastaStepLayer1::*member;
    kit::ToolRow row;
    Vec2 lies{};
};
const Vec2 kRight(1, 0);
const Ingredient kIngredients[] = {
    {&PastaStepLayer1::m_pEgg2,
     {"images/pastaStep/1/egg_01.png", {-340, 100, kRight, kBorderRight, kBorderBottom}, 1, PastaStepLayer1::kEgg2Tag},
     {20, 20}},
    {&PastaStepLayer1::m_pEgg3,
     {"images/pastaStep/1/egg_0.png", {-420, 100, kRight, kBorderRight, kBorderBottom}, 2, PastaStepLayer1::kEgg3Tag},
     {-20, 40}},
    {&PastaStepLayer1::m_pEgg1,
     {"images/pastaStep/1/egg_02.png", {-380, 80, kRight, kBorderRight, kBorderBottom}, 3, PastaStepLayer1::kEgg1Tag},
     {0, 0}},
    {&PastaStepLayer1::m_pFlour,
     {"images/pastaStep/1/flour0.png", {-800, 200, kRight, kBorderRight, kBorderBottom}, 0, PastaStepLayer1::kFlourTag}},
    {&PastaStepLayer1::m_pSalt,
     kit::withResponse({"images/pastaStep/1/salt_0.png", {-900, 200, kRight, kBorderRight, kBorderBottom}, 0,
                        PastaStepLayer1::kSaltTag},
                       {0, 0.5f})},
};

// Gives null for a tag outside the table. The result points into the constant table, so it stays
// valid after the tool itself is consumed.
const Ingredient* ingredientTagged(int tag) {
    for (const Ingredient& i : kIngredients)
        if (i.row.tag == tag) return &i;
    return nullptr;
}

const kit::Addition kSaltGoesIn{p1("salt1.png"), {435, 344}, "images/pastaStep/1/salt%d.png", 1, 3, 0.3f, 2, 0.5f,
                                p1("salt4.png"), {-20, -20}};

void play(const char* sound) { AudioHelp::getInstance()->playEffect(sound); }

// A picture lying in the mixer from its lower-left corner.
Sprite* inMixer(Node* mixer, const std::string& file, Vec2 at = {}, int tag = -1) {
    return kit::addSprite(mixer, file, kit::at(at.x, at.y, {0, 0}), 0, tag);
}

}  // namespace

// The mixer is made first because the switch and hand are its children. A missing mixer, switch or
// ingredient fails the whole set-up, but the hand is only a pointer for the player and may be
// absent.
bool PastaStepLayer1::initUI() {
    kit::addBackdrop(this, "images/pastaStep/bg.png");
    kit::addBackdrop(this, "images/background/choose_table.png");
    m_pMixer = kit::addSprite(this, p1("kitchenaid.png"), {-1000, 0, {0, 0}, kBorderLeft, kBorderBottom});
    if (!m_pMixer) return false;
    inMixer(m_pMixer, kMixerBase);
    inMixer(m_pMixer, kMixerFront);
    m_pSwitch = kit::addTool(m_pMixer, kSwitch, this);
    m_pHand = kit::addSprite(m_pMixer, p1("hand.png"), kit::at(146, 378));
    if (!m_pSwitch) return false;
    if (m_pHand) m_pHand->setVisible(false);

    // The mixer is still off screen here, so the drop area is worked out for where it will rest
    // after kSlideIn. The later move to the middle of the screen does not upset this, as all five
    // ingredients are in by then.
    Rect bowl = kit::restRect(m_pMixer, kSlideIn, {316, 201}, {180, 180});
    for (const Ingredient& i : kIngredients) {
        ToolSprite* tool = kit::addTool(this, i.row, this);
        if (!tool) return false;
        this->*i.member = tool;
        tool->addRect(bowl);
        m_vTools.push_back(tool);
    }
    // Nothing may be picked up while it is still sliding; MaterialComing3 enables the tools when
    // the last egg arrives.
    kit::setEnabled(m_vTools, false);
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// Ingredients into the mixer, the switch once it may be pressed, then the pin.
kit::Hint PastaStepLayer1::nextHint() {
    if (m_iStep < 5) return kit::firstCarry(m_vTools);
    // Step 9 is reached through handAction's callback, so the switch is not hinted at while the
    // mixer is still moving to the middle.
    if (m_bSwitchArmed && m_pSwitch && m_iStep == 9) return kit::press(m_pSwitch);
    // A roll count of -1 marks the rolling as finished, which ends this hint.
    if (m_iStep == 14 && m_iRollCount >= 0) return kit::carry(m_pRollingPin);
    return {};
}

// Called once the mixer has faded, with m_iStep already at 14; that value sends MaterialComing1
// down the board's branch instead of the mixer's.
bool PastaStepLayer1::RollStepInit() {
    const char* const dir = "images/pastaStep/3/";
    m_pBoard = kit::addSprite(this, std::string(dir) + "choppingboard.png", {-850, 50, {0, 0}, kBorderLeft, kBorderBottom});
    m_pDough = kit::addSprite(this, std::string(dir) + "dough_0_chopping board.png",
                              {-850, 50, {0, 0}, kBorderLeft, kBorderBottom}, 10);
    m_pRollingPin = kit::addTool(
        this, {"images/pastaStep/3/rolling.png", {650, 1280, {1, 0}, kBorderLeft, kBorderBottom}, kRollingPinZOrder,
               kRollingPinTag},
        this);
    if (!m_pBoard || !m_pDough || !m_pRollingPin) return false;
    m_pRollingPin->addRect(kit::restRect(m_pBoard, kSlideIn, {271, 140}, {414, 111}));
    MaterialComing1();
    return true;
}

void PastaStepLayer1::MaterialComing1() {
    if (m_iStep == 14) {
        ActionUtils::moveBy(m_pDough, kSlideIn, 1.0f);
        // Board and dough travel together, but only one of them carries the callback, so
        // MaterialComing2 runs once.
        ActionUtils::moveBy(m_pBoard, kSlideIn, 1.0f, kit::then([this] { MaterialComing2(); }));
        return;
    }
    ActionUtils::moveBy(m_pMixer, kSlideIn, 1.0f, kit::then([this] { MaterialComing2(); }));
}

void PastaStepLayer1::MaterialComing2() {
    play("slide.mp3");
    if (m_iStep == 14) {
        MaterialComing3();
        return;
    }
    ActionUtils::moveBy(m_pFlour, {-1000, 0}, 1.5f, kit::then([this] { MaterialComing3(); }));
    ActionUtils::moveByEaseBack(m_pSalt, {-1000, 0}, 1.5f);
}

void PastaStepLayer1::MaterialComing3() {
    play("slide.mp3");
    if (m_iStep == 14) {
        ActionUtils::dropOut(m_pRollingPin, {0, -1000}, 1.5f, kit::then([this] { kit::setEnabled(m_pRollingPin, true); }));
        return;
    }
    ActionUtils::moveByEaseBack(m_pEgg2, {-500, 0}, 1.5f);
    ActionUtils::moveByEaseBack(m_pEgg3, {-500, 0}, 1.5f);
    // All three eggs take 1.5 seconds and the flour and salt have already arrived, so one callback
    // here can enable every ingredient.
    ActionUtils::moveByEaseBack(m_pEgg1, {-500, 0}, 1.5f, kit::then([this] { kit::setEnabled(m_vTools, true); }));
}

void PastaStepLayer1::handAction() {
    kit::pointAtSwitch(m_pHand, m_pSwitch, m_bSwitchArmed, {0, 5}, 0.5f, true, [this] { ++m_iStep; });
}

void PastaStepLayer1::onTouchDown(ToolSprite* tool, Touch*) {
    kit::pickUp(tool, m_vTouchStartPos, m_iSavedZOrder);
    // Only a press that kit::pressSwitch accepts counts; it takes the step from 9 to 10, where
    // stepControl picks it up.
    if (tool->getTag() == kSwitchTag && kit::pressSwitch(tool, m_bSwitchArmed, p1("on_0.png"))) ++m_iStep;
}

void PastaStepLayer1::onTouchUp(ToolSprite* tool, Touch*) {
    kit::stopAllSounds();
    kit::letGo(tool, m_vTouchStartPos, m_iSavedZOrder);
    // Lifting the finger silences the rolling sound, so the gate is reopened for the next stroke
    // to be heard.
    m_bCanPlayRollSound = true;
}

void PastaStepLayer1::onTouchMoveInRect(ToolSprite* tool, Touch* touch, const Rect&, int) {
    switch (tool->getTag()) {
        case kEgg1Tag:
        case kEgg2Tag:
        case kEgg3Tag:
            addEgg(tool);
            break;
        case kFlourTag:
            addFlour(tool);
            break;
        case kSaltTag:
            addSalt(tool);
            break;
        case kRollingPinTag:
            roll(touch);
            break;
        default:
            break;
    }
}

// Clears the matching member as well as handing the tool to the kit, so no member still points at
// a used ingredient. After the kit call the tool is only compared by address, not read.
void PastaStepLayer1::consume(ToolSprite* tool) {
    kit::consume(tool, m_vTools);
    for (const Ingredient& i : kIngredients)
        if (this->*i.member == tool) this->*i.member = nullptr;
}

void PastaStepLayer1::addEgg(ToolSprite* egg) {
    play("add egg.mp3");
    const Ingredient* row = ingredientTagged(egg->getTag());
    consume(egg);
    if (row) inMixer(m_pMixer, p1("egg_1.png"), row->lies);
    ++m_iStep;
}

void PastaStepLayer1::addFlour(ToolSprite* flour) {
    play("add powder.mp3");
    // The position is read before the flour is consumed, because the empty bowl starts its way
    // back from there.
    Vec2 at = flour->getPosition();
    consume(flour);
    inMixer(m_pMixer, p1("flour1_kitchenaid.png"));
    kit::emptyReturns(this, p1("bowl.png"), at, {1, 0}, 0, m_vTouchStartPos, 1.0f);
    ++m_iStep;
}

void PastaStepLayer1::addSalt(ToolSprite* salt) {
    consume(salt);
    kit::playTwice(this, "add powder.mp3");
    kit::animateAddition(this, m_pMixer, kSaltGoesIn, m_vTools);
    ++m_iStep;
}

// Moves that kit::strokeAlong rejects do not count. Every tenth counted stroke changes the dough
// picture: stroke 10 shows frame 1, stroke 20 frame 2. The last stroke sets the count to -1, which
// skips the picture change below.
void PastaStepLayer1::roll(Touch* touch) {
    if (!kit::strokeAlong(touch, kit::Axis::Y, kRollMinDy)) return;
    kit::gatedSound(this, "roll the dough.mp3", 3.0f, m_bCanPlayRollSound, m_bRollSoundGate);
    if (++m_iRollCount == kRollStrokes) {
        m_iRollCount = -1;
        ++m_iStep;
        kit::setEnabled(m_pRollingPin, false);
        kit::stopAllSounds();
        ActionUtils::fadeOut(m_pRollingPin, 1.0f,
                             kit::then([this] { gameLayer->stepFinished(this); }));
    }
    if (m_iRollCount > 0 && m_iRollCount % 10 == 0)
        kit::showNextFrame(m_pDough, kit::frame("images/pastaStep/3/dough_%dchopping board.png", m_iRollCount / 10));
}

void PastaStepLayer1::rebuildMixerForMixing() {
    m_pMixer->removeAllChildren();
    // The switch and hand went with the mixer's other children, so both pointers are cleared. The
    // beater and batter get tags instead of members, and stepControl looks them up by tag.
    m_pSwitch = nullptr;
    m_pHand = nullptr;
    const char* const dir = "images/pastaStep/2/";
    kit::addSprite(m_pMixer, std::string(dir) + "0.png", kit::at(386, 400, {0.5f, 1}), 0, kBeaterTag);
    inMixer(m_pMixer, std::string(dir) + "kitchenaid_1.png");
    inMixer(m_pMixer, std::string(dir) + "batter_0-kitchenaid_1.png", {}, kBatterTag);
    inMixer(m_pMixer, std::string(dir) + "on.png", {265, 475});
    ++m_iStep;
}

void PastaStepLayer1::endMixing() {
    // Back in stepControl, -1 fails the test for a positive progress, so the value 50 does not ask
    // for a fifth batter frame.
    m_iStirProgress = -1;
    // Raised to 14 before the fade starts, so stirring stops at once and RollStepInit later finds
    // the step it needs.
    ++m_iStep;
    m_pMixer->removeAllChildren();
    Node* parts[] = {inMixer(m_pMixer, kMixerBase), inMixer(m_pMixer, kMixerFront),
                     m_pSwitch = kit::addTool(m_pMixer, kSwitch, this),
                     inMixer(m_pMixer, "images/pastaStep/2/batter4_kitchenaid.png", {}, kBatterTag)};
    ActionUtils::fadeOut(m_pMixer, 1.0f, kit::then([this] {
                             RollStepInit();
                             AudioHelp::getInstance()->stopLoofEffect();
                         }));
    // The new children each get a fade of the same length as the mixer's; a part that could not be
    // made is null and is skipped.
    for (Node* part : parts)
        if (part) ActionUtils::fadeOut(part, 1.0f);
}

// Each automatic phase first moves m_iStep to a waiting value, 5 to 6 or 7 to 8 for example, so
// that repeated calls do not start it again. A callback or timer then raises it to the next value
// tested here.
void PastaStepLayer1::stepControl(float) {
    if (m_iStep == 5) {
        m_iStep = 6;
        kit::advanceAfter(this, 1.0f, m_iStep);
    }
    if (m_iStep == 7) {
        m_iStep = 8;
        // The mixer's left edge comes to rest 275 points left of the middle of the screen.
        float w = Director::getInstance()->getWinSize().width;
        // The distance is relative to where the mixer stands now: on a screen 960 wide with the
        // mixer at x 0, it moves 480 - 0 - 275 = 205 points right.
        ActionUtils::moveBy(m_pMixer, {w / 2 - m_pMixer->getPositionX() - 275, 0}, 1.0f,
                            kit::then([this] { handAction(); }));
    }
    if (m_iStep == 10) {
        m_iStep = 11;
        ActionUtils::delayTimeAction(this, 0.1f, kit::then([this] { rebuildMixerForMixing(); }));
    }
    if (m_iStep == 12) {
        m_iStep = 13;
        if (Node* beater = m_pMixer->getChildByTag(kBeaterTag)) {
            AudioHelp::getInstance()->playLoofEffect("machine stir.mp3");
            kit::shakeForever(beater, {-10, 0}, 0.1f);
        }
    }
    // Step 12 falls through to here in the same call. Progress grows by 5 a call, and from 0 the
    // values 10, 20, 30 and 40 show batter frames 1 to 4 before 50 ends the mixing. The end test
    // is for equality, so the increment must land exactly on 50.
    if (m_iStep == 13) {
        m_iStirProgress += 5;
        if (m_iStirProgress == 50) endMixing();
        if (m_iStirProgress > 0 && m_iStirProgress % 10 == 0)
            if (auto* batter = dynamic_cast<Sprite*>(m_pMixer->getChildByTag(kBatterTag)))
                kit::showNextFrame(batter, kit::frame("images/pastaStep/2/batter%d_kitchenaid.png", m_iStirProgress / 10));
    }
}
