/*
 * Plays the mixing part of the pizza: ingredients dragged over the bowl go in, then a spoon stirs
 * the batter. onEnter hangs the bowl on the game layer's background and starts a chain of slides
 * that ends with the tools switched on. From there the touch callbacks and a once-a-second tick
 * share m_iStep: an ingredient raises it, stepControl acts on 5, 7, 8 and 9, and stir sets 9 when
 * enough strokes are in. initUI must have succeeded before onEnter, which uses the bowl unchecked.
 */
#include "recipes/pizza/StepLayer1.h"

#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKit.h"

using namespace engine;

namespace {

// The tools as they wait off-screen: ingredients beyond the right edge, the spoon above.
const kit::ToolRow kYeastTool{"images/pizzaStep/1/yeast.png", {-250, 80, {1, 1}, kBorderRight, kBorderTop}, 0,
                           StepLayer1::kYeast};
// Offsets from the right border count inward, so a negative one waits outside. They belong with
// the distances in MaterialComing2 to MaterialComing4: salt starts at -220 and slides 320, ending
// 100 inside; sugar starts at -200 and slides 500, ending 300 inside. Change one and the other has
// to follow.
const kit::ToolRow kSaltTool{"images/pizzaStep/1/salt0.png", {-220, 0, {1, 1}, kBorderRight, kBorderTop}, 0,
                          StepLayer1::kSalt};
const kit::ToolRow kSugarTool{"images/pizzaStep/1/sugar.png", {-200, 50, {1, 0}, kBorderRight, kBorderBottom}, 0,
                           StepLayer1::kSugar};
const kit::ToolRow kFlourTool{"images/pizzaStep/1/flour0.png", {-700, 350, {0.5f, 0.5f}, kBorderRight, kBorderBottom},
                           1, StepLayer1::kFlour};
const kit::ToolRow kWaterTool{"images/pizzaStep/1/water.png", {-300, 50, {1, 0}, kBorderRight, kBorderBottom}, 0,
                           StepLayer1::kWater};
const kit::ToolRow kSpoonTool = kit::withResponse(
    {"images/pizzaStep/2/spoon.png", {550, 1000, {0.1f, 0.85f}, kBorderCenter, kBorderBottom}, 1, StepLayer1::kSpoon},
    {0.1f, 0.85f});
const char* const kSpoonStirringPicture = "images/pizzaStep/2/spoon1.png";

// How each poured ingredient looks and sounds; the yeast packet works differently.
struct Pouring {
    int tag;
    const char* sound;
    kit::Addition addition;
};

kit::Addition pouring(const char* frames, Vec2 at, const char* inBowl) {
    kit::Addition a;
    a.first = kit::frame(frames, 1);
    a.at = at;
    a.frames = frames;
    a.final = inBowl;
    return a;
}

// Looks the tag up in a table built on the first call. Yeast and spoon have no row, so they give
// null and pour leaves without changing anything.
const Pouring* pouringFor(int tag) {
    static const Pouring kPourings[] = {
        {StepLayer1::kSalt, "add powder.mp3",
         pouring("images/pizzaStep/1/salt%d.png", {335, 444}, "images/pizzaStep/1/salt_bowl.png")},
        {StepLayer1::kSugar, "add powder.mp3",
         pouring("images/pizzaStep/1/sugar%d.png", {446, 325}, "images/pizzaStep/1/sugar_bowl.png")},
        {StepLayer1::kWater, "add water.mp3",
         pouring("images/pizzaStep/1/water%d.png", {410, 474}, "images/pizzaStep/1/water_bowl.png")},
        {StepLayer1::kFlour, "add powder.mp3",
         pouring("images/pizzaStep/1/flour%d.png", {310, 474}, "images/pizzaStep/1/flour4_bowl.png")},
    };
    for (const Pouring& p : kPourings)
        if (p.tag == tag) return &p;
    return nullptr;
}

// The bowl starts off to the left and slides this far in; later it goes aside.
constexpr float kBowlSlide = 600;
// Measured from where the first slide ended: the bowl goes from x -239 by 600 to 361, then by 197
// to 558.
constexpr float kBowlAside = 197;

void play(const char* name) { AudioHelp::getInstance()->playEffect(name); }

}  // namespace

StepLayer1* StepLayer1::create(GameLayer* layer) { return kit::build(new StepLayer1(layer)); }

bool StepLayer1::init() {
    if (!StepLayer::init()) return false;
    if (!initUI()) return false;
    m_vTouchStartPos = Vec2();
    // Steps 0 to 5 count ingredients, 6 is the bowl's move aside, 7 the change to stirring, 8
    // stirring, 9 stirring finished and 10 handed over.
    m_iStep = 0;
    m_iStirCount = 0;
    m_bCanPlayStirSound = true;
    m_bStirSoundGate = true;
    m_iBatterFrame = 1;
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// Ingredients while any is left, then the spoon into the batter.
kit::Hint StepLayer1::nextHint() {
    // Five is the four tools in m_vTools plus the flour, which stands outside the list and is
    // therefore the fallback when the list offers nothing.
    if (m_iStep < 5) {
        kit::Hint h = kit::firstCarry(m_vTools);
        return h.tool ? h : kit::carry(m_pFlour);
    }
    if (m_iStep == 8) return kit::carry(m_pSpoon);
    return {};
}

bool StepLayer1::initUI() {
    m_pBowl = Sprite::create("images/pizzaStep/1/bowl.png");
    if (!m_pBowl) return false;
    m_bowl = m_pBowl;
    kit::place(m_pBowl, kit::at(-239, 389.5f));

    m_pYeast = kit::addTool(contentLayer, kYeastTool, this);
    m_pSalt = kit::addTool(contentLayer, kSaltTool, this);
    m_pSugar = kit::addTool(contentLayer, kSugarTool, this);
    m_pFlour = kit::addTool(contentLayer, kFlourTool, this);
    m_pWater = kit::addTool(contentLayer, kWaterTool, this);
    m_pSpoon = kit::addTool(contentLayer, kSpoonTool, this);
    if (!m_pYeast || !m_pSalt || !m_pSugar || !m_pFlour || !m_pWater || !m_pSpoon) return false;
    // Flour and spoon are outside the list (nothing that pours switches them off), but
    // they too wait until they are in place.
    m_vTools = {m_pYeast, m_pSalt, m_pSugar, m_pWater};
    return true;
}

void StepLayer1::onEnter() {
    StepLayer::onEnter();
    // The bowl goes on the kitchen picture once this step is the one on the stage (the
    // picture is cleared as a step enters); the ingredients' target is where it will rest.
    if (!m_pBowl->getParent()) {
        gameLayer->addToBGSprite(m_pBowl, 0);
        Rect a = kit::restRect(m_pBowl, Vec2(kBowlSlide, 0), Vec2(-160, -130), Size(316, 308));
        for (ToolSprite* t : {m_pYeast, m_pSalt, m_pSugar, m_pWater, m_pFlour})
            if (t) t->addRect(a);
    }
    MaterialComing1();
    schedule(&StepLayer1::stepControl, 1.0f);
}

void StepLayer1::onExit() { StepLayer::onExit(); }

// The bowl is not ours (it hangs on the game layer's background), so its moves run as
// part of our own sequences: they stop when this step goes.
void StepLayer1::MaterialComing1() {
    // Counted from entering, the sound comes at 1 s and the bowl moves from 1.5 s to 2.5 s. After
    // a 0.5 s pause the ingredient slides follow at 3, 4 and 5 s, so the tools become usable at
    // about 6 s.
    runAction(Sequence::create(DelayTime::create(1.0f), kit::then([] { play("add.mp3"); })));
    runAction(Sequence::create(DelayTime::create(1.5f),
                               TargetedAction::create(m_pBowl, EaseBounceOut::create(MoveBy::create(
                                                                   1.0f, Vec2(kBowlSlide, 0)))),
                               DelayTime::create(0.5f), kit::then([this] { MaterialComing2(); })));
}

void StepLayer1::MaterialComing2() {
    play("slide.mp3");
    m_pSugar->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(1.0f, Vec2(-500, 0))),
                                         kit::then([this] { MaterialComing3(); })));
    m_pYeast->runAction(EaseBackOut::create(MoveBy::create(1.0f, Vec2(-500, 0))));
}

void StepLayer1::MaterialComing3() {
    play("slide.mp3");
    m_pSalt->runAction(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(-320, 0))));
    m_pWater->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(-320, 0))),
                                         kit::then([this] { MaterialComing4(); })));
}

void StepLayer1::MaterialComing4() {
    play("slide.mp3");
    m_pFlour->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(-1000, 0))),
                                         kit::then([this] {
                                             // Switched on after the last slide because
                                             // onTouchDown takes the current position as the place
                                             // to return to; a tool caught on the way would settle
                                             // there.
                                             kit::setEnabled(m_vTools, true);
                                             kit::setEnabled(m_pFlour, true);
                                         })));
}

void StepLayer1::onTouchDown(ToolSprite* tool, Touch*) {
    log("count------>%d", m_iStep);
    tool->setLocalZOrder(100);
    m_vTouchStartPos = tool->getPosition();
}

void StepLayer1::onTouchUp(ToolSprite* tool, Touch*) {
    AudioEngine::getInstance()->stopAllEffects();
    tool->glideBack(m_vTouchStartPos);
    m_vTouchStartPos = Vec2();
    // stopAllEffects has cut the stirring sound off, so the next stroke must be free to start it
    // again.
    m_bCanPlayStirSound = true;
    if (tool->getTag() == kSpoon) tool->setTexture(kSpoonTool.file);
}

void StepLayer1::onTouchMoveOutRect(ToolSprite* tool, Touch*) {
    if (tool->getTag() == kSpoon) tool->setTexture(kSpoonTool.file);
}

void StepLayer1::onTouchMoveInRect(ToolSprite* tool, Touch* touch, const Rect&, int) {
    switch (tool->getTag()) {
        case kYeast:
            addYeast(tool);
            break;
        case kSalt:
        case kSugar:
        case kWater:
        case kFlour:
            pour(tool);
            break;
        case kSpoon:
            // After the last stroke m_iStep is 9 while the spoon may still be held. Without this
            // test its moves would start a new count from 0.
            if (m_iStep == 8) stir(touch);
            break;
        default:
            break;
    }
}

// The members are plain pointers, so the one that pointed at the tool is cleared for nextHint and
// later code. Callers read what they need from the tool, its tag or position, before calling this.
void StepLayer1::consume(ToolSprite* tool) {
    kit::consume(tool, m_vTools);
    for (ToolSprite** member : {&m_pSalt, &m_pYeast, &m_pSugar, &m_pWater, &m_pFlour})
        if (*member == tool) *member = nullptr;
}

// Twice through three frames (1.8 s), a short pause, then the ingredient lies in the bowl
// and the others may come.
void StepLayer1::pour(ToolSprite* tool) {
    const Pouring* p = pouringFor(tool->getTag());
    if (!p) return;
    kit::playTwice(this, p->sound);
    // Goes before animateAddition, which gets m_vTools to hold the other ingredients back during
    // the pour; the used one must be out of the list by then.
    consume(tool);
    ++m_iStep;
    kit::animateAddition(this, m_pBowl, p->addition, m_vTools);
}

void StepLayer1::addYeast(ToolSprite* tool) {
    play("add powder.mp3");
    // The emptied packet starts from the tool's position, so it is made before consume takes the
    // tool away. No frames run here, so the other ingredients are not held back.
    kit::emptyReturns(contentLayer, "images/pizzaStep/1/bowl_yeast.png", tool->getPosition(), Vec2(1, 1), 0,
                      m_vTouchStartPos);
    consume(tool);
    kit::addSprite(m_pBowl, "images/pizzaStep/1/yeast_bowl.png", kit::at(0, 0, {0, 0}));
    ++m_iStep;
}

void StepLayer1::stir(Touch* touch) {
    if (kit::strokeAlong(touch, kit::Axis::X, kStirMinDx)) {
        m_pSpoon->setTexture(kSpoonStirringPicture);
        if (m_bCanPlayStirSound) {
            log("------------------->bool sound  %d", m_bCanPlayStirSound ? 1 : 0);
            log("------------------->play sound");
        }
        kit::playIfAllowed("stir the batter.mp3", m_bCanPlayStirSound);
        // Raised before the tests below, so a count of 0 never turns the batter. It turns 45
        // degrees on every third accepted stroke, 100 times in 300.
        ++m_iStirCount;
        if (m_iStirCount % 3 == 0 && m_pBatter) m_pBatter->runAction(RotateBy::create(0.5f, 45));
        if (m_iStirCount % kStirMovesPerPicture == 0 && m_pBatter) {
            // Shows pictures 1, 2, 3 and 4 at strokes 70, 140, 210 and 280; the cap then keeps the
            // number at 4. Stirring ends at 300, before a fifth change at 350.
            kit::showNextFrame(m_pBatter, kit::frame("images/pizzaStep/2/batter_%d_bowl.png", m_iBatterFrame));
            if (++m_iBatterFrame > 4) m_iBatterFrame = 4;
        }
    }
    if (m_iStirCount == kStirMoves) {
        m_iStep = 9;
        AudioEngine::getInstance()->stopAllEffects();
        m_iStirCount = 0;
    }
}

// Runs once a second, so a change of m_iStep can wait up to a second here. The values 5, 7 and 9
// are replaced in the same call; left as they were, the next tick would start the same moves
// again.
void StepLayer1::stepControl(float) {
    log("---------%d", m_iStep);
    if (m_iStep == 5) {
        // The fifth ingredient is counted as its pour begins and may still run for 1.8 s, so the
        // bowl waits 4 s before it moves. The callback then turns the 6 set below into 7.
        runAction(Sequence::create(DelayTime::create(4.0f),
                                   TargetedAction::create(m_pBowl, MoveBy::create(1.0f, Vec2(kBowlAside, 0))),
                                   kit::then([this] { ++m_iStep; })));
        m_iStep = 6;
    }
    if (m_iStep == 7) {
        m_pSpoon->addRect(kit::restRect(m_pBowl, Vec2(), Vec2(-124, -197), Size(270, 245)));
        // The fillings give way to the batter for good.
        kit::dropChildrenPictures(m_pBowl);
        // The batter is added after this, or it would be removed along with the fillings.
        m_pBowl->removeAllChildren();
        m_pBatter = kit::addSprite(m_pBowl, "images/pizzaStep/2/batter_0_bowl.png", kit::at(282.5f, 302.5f), 10);
        // Usable once it has landed, not while it bounces in.
        ActionUtils::dropOut(m_pSpoon, Vec2(0, -600), 3.0f, kit::then([this] { kit::setEnabled(m_pSpoon, true); }));
        m_iStep = 8;
    }
    if (m_iStep == 8) kit::armGate(this, 2.5f, m_bCanPlayStirSound, m_bStirSoundGate);
    if (m_iStep == 9) {
        // Handed over once: the counter moves past 9.
        m_iStep = 10;
        ActionUtils::fadeOut(m_pSpoon, 1.0f, kit::then([this] { gameLayer->stepFinished(this); }));
    }
}
