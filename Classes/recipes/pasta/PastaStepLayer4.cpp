/*
 * Cooks the sauce, with a step counter deciding what happens next. stepControl looks at the
 * counter once a second, while finished slides, timers and accepted touches raise it; the slides
 * at the start call each other directly. Lighting the stove frees the oil, the ingredients go into
 * the skillet, and the stove then moves to the centre for the spatula. Enough strokes lead to
 * switching off, after which the stove fades and the sauce is carried to the plate of pasta, which
 * ends the step.
 */
#include "recipes/pasta/PastaStepLayer4.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKitStove.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace {

const char* const kSpatula = "images/pastaStep/6/spatula_0.png";
const char* const kSpatulaStirring = "images/pastaStep/6/spatula_1.png";
const char* const kEmptyPlate = "images/pastaStep/6/plate.png";

const Vec2 kSlideIn(1000, 0);
const Vec2 kSlideOut(-1000, 0);

// The skillet's target, from the skillet's position: where it comes to rest.
const Vec2 kSkilletOffset(-186, -64);
const Size kSkilletSize(261, 105);
const Vec2 kPlateOffset(-90, 90);
const Size kPlateSize(254, 98);

// The stirring: strokes until the sauce is done, and the sauce pictures on the way.
constexpr int kFryStrokes = 90;
constexpr float kFryMinDx = 5;

using P = PastaStepLayer4;

// Places a tool by its lower right corner. A negative x is beyond the right border: -800 is 800
// outside it, and after kSlideOut the tool rests 200 inside.
kit::Spot fromRight(float x, float y) { return {x, y, {1, 0}, kBorderRight, kBorderBottom}; }
kit::ToolRow ingredient(const char* file, float x, float y, int zOrder, int tag, Vec2 response) {
    return kit::withResponse({file, fromRight(x, y), zOrder, tag}, response);
}

// onTouchMoveInRect finds the row by the tag of the dragged tool, and fields left out keep the
// defaults of kit::SkilletRow. Adding an ingredient takes a row here, a tool in initUI and a place
// in m_vTools, and stepControl's first test, 4, has to grow with it, along with the later step
// numbers.
const kit::SkilletRow kIngredients[] = {
    {.tag = P::kOilTag,
     .sound = "add water.mp3",
     .addition = {.first = "images/pastaStep/6/oil_1.png",
                  .at = {47, 104},
                  .frames = "images/pastaStep/6/oil_%d.png",
                  .final = "images/pastaStep/6/oil_4_skillet.png"}},
    {.tag = P::kOnionTag,
     .picture = "images/pastaStep/6/onion1_skillet.png",
     .zOrder = 5,
     .empty = kEmptyPlate},
    {.tag = P::kTomatoesTag,
     .addition = {.first = "images/pastaStep/6/tomatoes_0.png",
                  .at = {324, 264},
                  .frames = "images/pastaStep/6/tomatoes_%d.png",
                  .from = 0,
                  .to = 2,
                  .frameTime = 1.0f,
                  .loops = 1,
                  .final = "images/pastaStep/6/tomatoes_3_skillet.png"}},
    {.tag = P::kSeasoningTag,
     .addition = {.first = "images/pastaStep/6/Italian_1.png",
                  .at = {286, 124},
                  .frames = "images/pastaStep/6/Italian_%d.png",
                  .final = "images/pastaStep/6/Italian_4_skillet.png"}},
};

void play(const char* name) { AudioHelp::getInstance()->playEffect(name); }

}  // namespace

PastaStepLayer4* PastaStepLayer4::create(GameLayer* layer) {
    auto* step = new PastaStepLayer4(layer);
    return createWith(step, step->init());
}

bool PastaStepLayer4::init() {
    if (!StepLayer::init()) return false;
    if (!initUI()) return false;
    m_vTouchStartPos = Vec2();
    m_iStep = 0;
    m_bCanPlayFrySound = true;
    m_iSavedZOrder = -1;
    m_bIsPower = true;
    m_iFryCount = 0;
    m_bFrySoundGate = true;
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// The switch (on, later off), the ingredients, the spatula, then the sauce onto the plate.
kit::Hint PastaStepLayer4::nextHint() {
    if (m_pSwitch && !m_pSwitch->isCancelled()) return kit::press(m_pSwitch);
    if (kit::Hint h = kit::firstCarry(m_vTools); h.tool) return h;
    if (m_pSpatula) return kit::carry(m_pSpatula);
    // The sauce tool has no member, so it is looked up by tag; until MaterialComing5 makes it the
    // lookup gives null, and so does the cast.
    return kit::carry(dynamic_cast<ToolSprite*>(getChildByTag(kSauceTag)));
}

bool PastaStepLayer4::initUI() {
    const kit::Spot pan{-690, 280, {0.5f, 0.5f}, kBorderLeft, kBorderBottom};
    kit::addBackdrop(this, "images/pastaStep/bg.png");
    kit::addBackdrop(this, "images/background/choose_table.png");
    m_pStove = kit::addSprite(this, "images/pastaStep/5/stove.png", {-750, 170, {0.5f, 0.5f}, kBorderLeft, kBorderBottom});
    if (!m_pStove) return false;
    m_pSwitch = kit::addTool(m_pStove, {"images/pastaStep/5/powr_off .png", kit::at(306, 52), 0, kSwitchTag}, this);
    m_pFire = kit::addSprite(m_pStove, "images/pastaStep/5/fire0.png", kit::at(0, 0, Vec2(0, 0)));
    m_pHand = kit::addSprite(m_pStove, kit::kHandPicture, kit::at(392, 156), 20);
    m_pSkillet = kit::addSprite(this, "images/pastaStep/6/skillet.png", pan);
    Sprite* front = kit::addSprite(this, "images/pastaStep/6/skillet_1.png", pan, 0, kPanFrontTag);
    if (!m_pSwitch || !m_pFire || !m_pHand || !m_pSkillet || !front) return false;
    m_pFire->setVisible(false);
    m_pHand->setVisible(false);
    // Measured for the place where the skillet stops: -690 + 1000 = 310 from the left border, then
    // -186 for the offset gives 124; the height is 280 - 64 = 216.
    Rect skillet = kit::restRect(m_pSkillet, kSlideIn, kSkilletOffset, kSkilletSize);

    // The spatula waits high up: its drop of 1000 from 1100 ends at a height of 100. It gets no
    // target yet, because the stove moves before the spatula is used.
    m_pSpatula = kit::addTool(this, {kSpatula, {100, 1100, {1, 0}, kBorderRight, kBorderBottom}, 20, kSpatulaTag}, this);
    m_pOnion = kit::addTool(this, ingredient("images/pastaStep/6/plate.png", -800, 90, 0, kOnionTag, {0, 0.5f}), this);
    m_pTomatoes =
        kit::addTool(this, ingredient("images/pastaStep/6/tomatoes_0.png", -970, 150, 1, kTomatoesTag, {0, 0.5f}), this);
    m_pSeasoning =
        kit::addTool(this, ingredient("images/pastaStep/6/Italian_0.png", -940, 90, 2, kSeasoningTag, {0, 0.5f}), this);
    m_pOil = kit::addTool(this, ingredient("images/pastaStep/6/oil_0.png", -800, 170, 0, kOilTag, {0.2f, 0.3f}), this);
    if (!m_pSpatula || !m_pOnion || !m_pTomatoes || !m_pSeasoning || !m_pOil) return false;
    kit::addSprite(m_pOnion, "images/pastaStep/6/onion0_plate_3.png", kit::at(0, 0, Vec2(0, 0)));
    m_vTools = {m_pOnion, m_pTomatoes, m_pSeasoning, m_pOil};
    for (auto& t : m_vTools) t->addRect(skillet);
    kit::setEnabled(m_vTools, false);
    return true;
}

void PastaStepLayer4::onEnter() {
    StepLayer::onEnter();
    MaterialComing1();
    schedule(&PastaStepLayer4::stepControl, 1.0f);
}

void PastaStepLayer4::onExit() {
    StepLayer::onExit();
    kit::stopAllSounds();
}

// Gathered anew at each call, so that it carries the members as they are now; m_pFire is null once
// the stove has been switched off.
kit::Stove PastaStepLayer4::stove() const { return kit::pastaStove(m_pStove, m_pSwitch, m_pHand, m_pFire); }

void PastaStepLayer4::MaterialComing1() {
    ActionUtils::moveBy(m_pStove, kSlideIn, 1.0f);
    ActionUtils::moveBy(getChildByTag(kPanFrontTag), kSlideIn, 1.0f);
    // Three moves of equal length run side by side and only this one carries the call to the next
    // stage, so that it is made once; MaterialComing2 and MaterialComing3 do the same with pairs.
    ActionUtils::moveBy(m_pSkillet, kSlideIn, 1.0f, kit::then([this] { MaterialComing2(); }));
}

void PastaStepLayer4::MaterialComing2() {
    play("slide.mp3");
    ActionUtils::moveByEaseBack(m_pOil, kSlideOut, 1.0f);
    ActionUtils::moveByEaseBack(m_pOnion, kSlideOut, 1.0f, kit::then([this] { MaterialComing3(); }));
}

void PastaStepLayer4::MaterialComing3() {
    play("slide.mp3");
    ActionUtils::moveByEaseBack(m_pTomatoes, kSlideOut, 1.0f);
    ActionUtils::moveByEaseBack(m_pSeasoning, kSlideOut, 1.0f, kit::then([this] { handAction(); }));
}

void PastaStepLayer4::handAction() {
    // The switch answers only now, when the ingredients are in place, so the oil can't be enabled
    // in the middle of its slide.
    kit::setEnabled(m_pSwitch, true);
    kit::bobHand(m_pHand, Vec2(-5, -5), 0.5f);
}

void PastaStepLayer4::MaterialComing4() {
    RefPtr<ToolSprite> spatula(m_pSpatula);
    ActionUtils::dropOut(m_pSpatula, Vec2(0, -1000), 1.0f, kit::then([spatula] { kit::setEnabled(spatula.get(), true); }));
}

void PastaStepLayer4::MaterialComing5() {
    m_pPlate = kit::addSprite(this, "images/decorate/category/plates/plates0.png",
                              {-620, 50, {0.5f, 0}, kBorderCenter, kBorderBottom});
    ToolSprite* sauce = kit::addTool(
        this, kit::withResponse({"images/pastaStep/7/plate_4_sauce.png", {-800, 150, {0.5f, 0}, kBorderRight, kBorderBottom}, 0,
                                 kSauceTag},
                                Vec2(0, 0.5f)),
        this);
    if (!m_pPlate || !sauce) return;
    kit::addSprite(m_pPlate, "images/pastaStep/5/rotini_4_plate_0.png", kit::at(80, 0, Vec2(0, 0)));
    kit::addSprite(sauce, "images/pastaStep/7/sauce_plate_4.png", kit::at(0, 0, Vec2(0, 0)));
    sauce->addRect(kit::restRect(m_pPlate, kSlideIn, kPlateOffset, kPlateSize));
    ActionUtils::moveBy(m_pPlate, kSlideIn, 1.5f, kit::then([this] { ++m_iStep; }));
    // The sauce answers once it has come to rest (it stays clear of the finger on its way).
    RefPtr<ToolSprite> keep(sauce);
    ActionUtils::moveBy(sauce, kSlideOut, 1.0f, kit::then([keep] { kit::setEnabled(keep.get(), true); }));
}

// m_bIsPower goes along because onTouchDown switches off only when it finds the flag false.
void PastaStepLayer4::closeFire() { kit::closeFire(stove(), m_bIsPower, 20); }

void PastaStepLayer4::onTouchDown(ToolSprite* tool, Touch*) {
    kit::setEnabled(tool, true);
    kit::raise(tool, m_iSavedZOrder);
    m_vTouchStartPos = tool->getPosition();
    switch (tool->getTag()) {
        case kSwitchTag:
            if (m_bIsPower) {
                kit::switchOn(stove());
                kit::shakeThenEnable(m_pOil);
            } else {
                kit::switchOff(stove());
                if (m_pFire) m_pFire->removeFromParent();
                m_pFire = nullptr;
                // The counter stands at 7 here, and half a second later it becomes 8, which
                // stepControl is waiting for.
                kit::advanceAfter(this, 0.5f, m_iStep);
            }
            break;
        case kSpatulaTag:
            tool->setTexture(kSpatulaStirring);
            tool->setResponsePoint(Vec2(0.2f, 0.2f));
            break;
        default:
            break;
    }
}

void PastaStepLayer4::onTouchUp(ToolSprite* tool, Touch*) {
    // The tool's own sounds end with the drag; the pot boils on while the flame burns.
    kit::stopOneShots();
    // Has to run before the start position is cleared below.
    tool->glideBack(m_vTouchStartPos);
    kit::setEnabled(tool, true);
    m_vTouchStartPos = Vec2();
    kit::lower(tool, m_iSavedZOrder);
    m_bCanPlayFrySound = true;
    if (tool->getTag() == kSpatulaTag) tool->setTexture(kSpatula);
}

void PastaStepLayer4::onTouchMoveInRect(ToolSprite* tool, Touch* touch, const Rect&, int) {
    int tag = tool->getTag();
    if (const kit::SkilletRow* row = kit::findRow(kIngredients, tag)) {
        kit::addToSkillet(this, m_pSkillet, this, tool, *row, m_vTools, m_iStep, m_vTouchStartPos);
        // Clears the member that pointed to the used tool. Only addresses are compared, so the
        // tool itself isn't touched after addToSkillet has dealt with it.
        for (ToolSprite** member : {&m_pOnion, &m_pTomatoes, &m_pSeasoning, &m_pOil})
            if (*member == tool) *member = nullptr;
        return;
    }
    if (tag == kSpatulaTag) {
        stir(touch);
    } else if (tag == kSauceTag) {
        serve(tool);
    }
}

void PastaStepLayer4::stir(Touch* touch) {
    if (!kit::fryStroke(this, touch, kFryMinDx, m_iFryCount, m_bCanPlayFrySound, m_bFrySoundGate)) return;
    // 90 / 3 = 30 and 2 * 90 / 3 = 60: at 30 strokes the ingredients in the skillet give way to
    // sauce picture 0, at 60 to picture 1. Only the later one gets the tag by which stepControl
    // finds it for the fade.
    if (m_iFryCount == kFryStrokes / 3 || m_iFryCount == 2 * kFryStrokes / 3) {
        bool done = m_iFryCount == 2 * kFryStrokes / 3;
        m_pSkillet->removeAllChildren();
        kit::addSprite(m_pSkillet, kit::frame("images/pastaStep/6/batter_%d_skillet.png", done ? 1 : 0),
                       kit::at(0, 0, Vec2(0, 0)), 0, done ? kCookedSauceTag : -1);
    }
    if (m_iFryCount == kFryStrokes) {
        // The sauce is done: the spatula stops stirring (and frying) while it fades.
        kit::setEnabled(m_pSpatula, false);
        // The reference has to be taken before the member is cleared; the cleared member also
        // turns nextHint away from the spatula.
        RefPtr<ToolSprite> spatula(m_pSpatula);
        m_pSpatula = nullptr;
        spatula->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create()));
        closeFire();
    }
}

void PastaStepLayer4::serve(ToolSprite* sauce) {
    play("add.mp3");
    // The empty plate keeps the sauce tool's anchor, so it stays where the tool was.
    kit::emptyReturns(this, kEmptyPlate, sauce->getPosition(), sauce->getAnchorPoint(), 20, m_vTouchStartPos);
    // This call comes from the sauce tool's own drag, so a reference keeps the tool alive until
    // the method returns, even after it leaves its parent.
    RefPtr<ToolSprite> keep(sauce);
    sauce->removeFromParent();
    m_pPlate->removeAllChildren();
    kit::addSprite(m_pPlate, "images/pastaStep/7/pasta_plate_0.png", kit::at(80, 40, Vec2(0, 0)), 5);
    ++m_iStep;
    gameLayer->stepFinished(this);
}

// Even numbers from 4 to 10 are requests, and the odd number after each means the work is under
// way. The counter is made odd at once, so the next tick doesn't repeat the work, and a timer or
// the child's press makes it even later. 4 is reached when the four ingredients are in, becomes 5,
// and 2.5 seconds later 6.
void PastaStepLayer4::stepControl(float) {
    if (m_iStep == 4) {
        m_iStep = 5;
        kit::advanceAfter(this, 2.5f, m_iStep);
    }
    if (m_iStep == 6) {
        m_iStep = 7;
        play("slide.mp3");
        float d = kit::centreStove(m_pStove, {m_pSkillet, getChildByTag(kPanFrontTag)});
        // The skillet moves by d, so the target is taken that far from its present place. The
        // spatula follows 1.5 seconds later and gets this rect, not the one the ingredients used.
        Rect target = kit::restRect(m_pSkillet, Vec2(d, 0), kSkilletOffset, kSkilletSize);
        ActionUtils::delayTimeAction(this, 1.5f, kit::then([this, target] {
                                         MaterialComing4();
                                         if (m_pSpatula) m_pSpatula->addRect(target);
                                     }));
    }
    if (m_iStep == 8) {
        m_iStep = 9;
        kit::advanceAfter(this, 1.5f, m_iStep);
    }
    if (m_iStep == 10) {
        m_iStep = 11;
        ActionUtils::fadeOut(m_pStove, 2.0f);
        ActionUtils::fadeOut(m_pSkillet, 2.0f);
        // This fade is as long as the others, so its callback brings in the plate and the sauce
        // once the stove has gone.
        ActionUtils::fadeOut(m_pSwitch, 2.0f, kit::then([this] { MaterialComing5(); }));
        ActionUtils::fadeOut(getChildByTag(kPanFrontTag), 2.0f);
        if (Node* sauce = m_pSkillet->getChildByTag(kCookedSauceTag)) ActionUtils::fadeOut(sauce, 2.0f);
    }
}
