#include "recipes/pizza/StepLayer1.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace {

// How each poured ingredient looks and sounds; the yeast packet works differently.
struct Pouring {
    int tag;
    const char* sound;
    const char* frames;  // printf pattern, frames 1 to 3; frame 1 is the first picture shown
    Vec2 at;             // in the bowl
    const char* inBowl;  // what stays in the bowl afterwards
};

const Pouring kPourings[] = {
    {StepLayer1::kSalt, "add powder.mp3", "images/pizzaStep/1/salt%d.png", Vec2(335, 444),
     "images/pizzaStep/1/salt_bowl.png"},
    {StepLayer1::kSugar, "add powder.mp3", "images/pizzaStep/1/sugar%d.png", Vec2(446, 325),
     "images/pizzaStep/1/sugar_bowl.png"},
    {StepLayer1::kWater, "add water.mp3", "images/pizzaStep/1/water%d.png", Vec2(410, 474),
     "images/pizzaStep/1/water_bowl.png"},
    {StepLayer1::kFlour, "add powder.mp3", "images/pizzaStep/1/flour%d.png", Vec2(310, 474),
     "images/pizzaStep/1/flour4_bowl.png"},
};

const Pouring* pouringFor(int tag) {
    for (const Pouring& p : kPourings)
        if (p.tag == tag) return &p;
    return nullptr;
}

std::string frameName(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

const char* const kSpoonPicture = "images/pizzaStep/2/spoon.png";
const char* const kSpoonStirringPicture = "images/pizzaStep/2/spoon1.png";

// The bowl starts off to the left and slides this far in.
constexpr float kBowlSlide = 600;
constexpr float kBowlAside = 197;

void play(const char* name) { AudioHelp::getInstance()->playEffect(name); }

}  // namespace

StepLayer1* StepLayer1::create(GameLayer* layer) {
    auto* step = new StepLayer1(layer);
    return createWith(step, step->init());
}

bool StepLayer1::init() {
    if (!StepLayer::init()) return false;
    if (!initUI()) return false;
    m_vTouchStartPos = Vec2();
    m_iStep = 0;
    m_iStirCount = 0;
    m_bCanPlayStirSound = true;
    m_bStirSoundGate = true;
    m_iBatterFrame = 1;
    return true;
}

ToolSprite* StepLayer1::makeTool(const char* file, int tag, int zOrder, float x, float y, Vec2 anchor, int xType,
                                 int yType) {
    ToolSprite* tool = ToolSprite::create(file);
    if (!tool) return nullptr;
    AdapterScreen::getInstance()->setExactPosition(tool, x, y, anchor, xType, yType);
    tool->setTag(tag);
    tool->setDelegate(this);
    addToContentLayer(tool, zOrder);
    return tool;
}

bool StepLayer1::initUI() {
    m_pBowl = Sprite::create("images/pizzaStep/1/bowl.png");
    if (!m_pBowl) return false;
    m_pBowl->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pBowl->setPosition(-239, 389.5f);
    gameLayer->addToBGSprite(m_pBowl, 0);

    m_pYeast = makeTool("images/pizzaStep/1/yeast.png", kYeast, 0, -250, 80, Vec2(1, 1), kBorderRight, kBorderTop);
    m_pSalt = makeTool("images/pizzaStep/1/salt0.png", kSalt, 0, -220, 0, Vec2(1, 1), kBorderRight, kBorderTop);
    m_pSugar = makeTool("images/pizzaStep/1/sugar.png", kSugar, 0, -200, 50, Vec2(1, 0), kBorderRight, kBorderBottom);
    m_pFlour =
        makeTool("images/pizzaStep/1/flour0.png", kFlour, 1, -700, 350, Vec2(0.5f, 0.5f), kBorderRight, kBorderBottom);
    m_pWater = makeTool("images/pizzaStep/1/water.png", kWater, 0, -300, 50, Vec2(1, 0), kBorderRight, kBorderBottom);
    m_pSpoon = makeTool(kSpoonPicture, kSpoon, 1, 550, 1000, Vec2(0.1f, 0.85f), kBorderCenter, kBorderBottom);
    if (!m_pYeast || !m_pSalt || !m_pSugar || !m_pFlour || !m_pWater || !m_pSpoon) return false;
    m_pSpoon->setResponsePoint(Vec2(0.1f, 0.85f));

    // Where the bowl will be once it has slid in. The bowl lives in the design area, the
    // tools test in world points: the design offset keeps the target under the bowl.
    Vec2 bowl = m_pBowl->getPosition();
    Rect a(AdapterScreen::getInstance()->getExactPostion(Vec2(bowl.x - 160 + kBowlSlide, bowl.y - 130)),
           Size(316, 308));
    for (ToolSprite* t : {m_pYeast, m_pSalt, m_pSugar, m_pWater, m_pFlour}) t->addRect(a);

    m_vTools = {m_pYeast, m_pSalt, m_pSugar, m_pWater};
    setToolsEnabled(false);
    return true;
}

void StepLayer1::onEnter() {
    StepLayer::onEnter();
    MaterialComing1();
    schedule(&StepLayer1::stepControl, 1.0f);
}

void StepLayer1::onExit() { StepLayer::onExit(); }

void StepLayer1::setToolsEnabled(bool on) {
    for (auto& t : m_vTools) t->cancelEvent(!on);
}

void StepLayer1::consume(ToolSprite* tool) {
    tool->removeFromParent();
    std::erase_if(m_vTools, [tool](const RefPtr<ToolSprite>& t) { return t.get() == tool; });
    // No pointer to a tool that is gone.
    for (ToolSprite** member : {&m_pSalt, &m_pYeast, &m_pSugar, &m_pWater, &m_pFlour})
        if (*member == tool) *member = nullptr;
}

// The bowl is not ours (it hangs on the game layer's background), so its moves run as
// part of our own sequences: they stop when this step goes.
void StepLayer1::MaterialComing1() {
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([] { play("add.mp3"); })));
    runAction(Sequence::create(DelayTime::create(1.5f),
                               TargetedAction::create(m_pBowl, EaseBounceOut::create(MoveBy::create(
                                                                   1.0f, Vec2(kBowlSlide, 0)))),
                               DelayTime::create(0.5f), CallFunc::create([this] { MaterialComing2(); })));
}

void StepLayer1::MaterialComing2() {
    play("slide.mp3");
    m_pSugar->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(1.0f, Vec2(-500, 0))),
                                         CallFunc::create([this] { MaterialComing3(); })));
    m_pYeast->runAction(EaseBackOut::create(MoveBy::create(1.0f, Vec2(-500, 0))));
}

void StepLayer1::MaterialComing3() {
    play("slide.mp3");
    m_pSalt->runAction(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(-320, 0))));
    m_pWater->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(-320, 0))),
                                         CallFunc::create([this] { MaterialComing4(); })));
}

void StepLayer1::MaterialComing4() {
    play("slide.mp3");
    m_pFlour->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(-1000, 0))),
                                         CallFunc::create([this] { setToolsEnabled(true); })));
}

void StepLayer1::onTouchDown(ToolSprite* tool, Touch*) {
    log("count------>%d", m_iStep);
    tool->setLocalZOrder(100);
    m_vTouchStartPos = tool->getPosition();
}

void StepLayer1::onTouchUp(ToolSprite* tool, Touch*) {
    AudioEngine::getInstance()->stopAllEffects();
    tool->setPosition(m_vTouchStartPos);
    m_vTouchStartPos = Vec2();
    m_bCanPlayStirSound = true;
    if (tool->getTag() == kSpoon) tool->setTexture(kSpoonPicture);
}

void StepLayer1::onTouchMoveOutRect(ToolSprite* tool, Touch*) {
    if (tool->getTag() == kSpoon) tool->setTexture(kSpoonPicture);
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
            if (m_iStep == 8) stir(touch);
            break;
        default:
            break;
    }
}

void StepLayer1::pour(ToolSprite* tool) {
    const Pouring* p = pouringFor(tool->getTag());
    if (!p) return;
    play(p->sound);
    std::string sound = p->sound;
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([sound] { play(sound.c_str()); })));

    Sprite* pouring = Sprite::create(frameName(p->frames, 1));
    if (pouring) {
        pouring->setAnchorPoint(Vec2(0.5f, 0.5f));
        pouring->setPosition(p->at);
        m_pBowl->addChild(pouring);
    }
    consume(tool);
    ++m_iStep;
    setToolsEnabled(false);
    if (!pouring) {
        setToolsEnabled(true);
        return;
    }

    // Twice through the three frames (1.8 s), a short pause, then the ingredient lies in
    // the bowl and the others may come. The pouring sprite hangs on the bowl, so the steps
    // that touch this layer run in our own sequence.
    RefPtr<Sprite> keep(pouring);
    std::string inBowl = p->inBowl;
    auto* frames = Animation::create({frameName(p->frames, 1), frameName(p->frames, 2), frameName(p->frames, 3)},
                                     0.3f, 2);
    runAction(Sequence::create(TargetedAction::create(pouring, Animate::create(frames)), DelayTime::create(0.5f),
                               CallFunc::create([this, keep, inBowl] {
                                   if (Sprite* s = Sprite::create(inBowl)) {
                                       s->setAnchorPoint(Vec2(0, 0));
                                       s->setPosition(0, 0);
                                       m_pBowl->addChild(s);
                                   }
                                   setToolsEnabled(true);
                                   keep->removeFromParent();
                               })));
}

void StepLayer1::addYeast(ToolSprite* tool) {
    play("add powder.mp3");
    if (Sprite* packet = Sprite::create("images/pizzaStep/1/bowl_yeast.png")) {
        packet->setAnchorPoint(Vec2(1, 1));
        packet->setPosition(tool->getPosition());
        addToContentLayer(packet, 0);
        packet->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, m_vTouchStartPos),
                                           FadeOut::create(0.5f), RemoveSelf::create()));
    }
    consume(tool);
    if (Sprite* s = Sprite::create("images/pizzaStep/1/yeast_bowl.png")) {
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(0, 0);
        m_pBowl->addChild(s);
    }
    ++m_iStep;
}

void StepLayer1::stir(Touch* touch) {
    if (std::fabs(touch->getDelta().x) > kStirMinDx) {
        m_pSpoon->setTexture(kSpoonStirringPicture);
        if (m_bCanPlayStirSound) {
            log("------------------->bool sound  %d", m_bCanPlayStirSound ? 1 : 0);
            log("------------------->play sound");
            m_bCanPlayStirSound = false;
            play("stir the batter.mp3");
        }
        ++m_iStirCount;
        if (m_iStirCount % 3 == 0 && m_pBatter) m_pBatter->runAction(RotateBy::create(0.5f, 45));
        if (m_iStirCount % kStirMovesPerPicture == 0 && m_pBatter) {
            m_pBatter->setTexture(frameName("images/pizzaStep/2/batter_%d_bowl.png", m_iBatterFrame));
            if (++m_iBatterFrame > 4) m_iBatterFrame = 4;
        }
    }
    if (m_iStirCount == kStirMoves) {
        m_iStep = 9;
        AudioEngine::getInstance()->stopAllEffects();
        m_iStirCount = 0;
    }
}

void StepLayer1::stepControl(float) {
    log("---------%d", m_iStep);
    if (m_iStep == 5) {
        runAction(Sequence::create(DelayTime::create(4.0f),
                                   TargetedAction::create(m_pBowl, MoveBy::create(1.0f, Vec2(kBowlAside, 0))),
                                   CallFunc::create([this] { ++m_iStep; })));
        m_iStep = 6;
    }
    if (m_iStep == 7) {
        // Under the bowl where it now stands; design offset as for the ingredients.
        Vec2 bowl = m_pBowl->getPosition();
        m_pSpoon->addRect(Rect(AdapterScreen::getInstance()->getExactPostion(Vec2(bowl.x - 124, bowl.y - 197)),
                               Size(270, 245)));
        m_pBowl->removeAllChildren();
        m_pBatter = Sprite::create("images/pizzaStep/2/batter_0_bowl.png");
        if (m_pBatter) {
            m_pBatter->setAnchorPoint(Vec2(0.5f, 0.5f));
            m_pBatter->setPosition(282.5f, 302.5f);
            m_pBowl->addChild(m_pBatter, 10);
        }
        ActionUtils::dropOut(m_pSpoon, Vec2(0, -600), 3.0f);
        m_iStep = 8;
    }
    if (m_iStep == 8 && m_bStirSoundGate) {
        m_bStirSoundGate = false;
        runAction(Sequence::create(DelayTime::create(2.5f), CallFunc::create([this] {
                                       m_bCanPlayStirSound = true;
                                       m_bStirSoundGate = true;
                                   })));
    }
    if (m_iStep == 9) {
        // Handed over once: the counter moves past 9.
        m_iStep = 10;
        ActionUtils::fadeOut(m_pSpoon, 1.0f, CallFunc::create([this] {
                                 gameLayer->doNextStep(PizzaStepLayer2::create(gameLayer));
                             }));
    }
}
