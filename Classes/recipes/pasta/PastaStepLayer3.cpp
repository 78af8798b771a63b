/*
 * Runs the pasta boiling as a chain in which the end of one slide, delay or animation calls the
 * next stage, with the child's touches in between. The first switch press starts a one-second tick
 * that heats the water, and boiling brings in the raw pasta. Tipping it in makes the plate and the
 * pot's pasta, and once that has pulsed the switch answers again, now to turn off. That press
 * brings in the server, whose trips between two target rects are counted until the portion is
 * complete and the scene fades out.
 */
#include "recipes/pasta/PastaStepLayer3.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKit.h"
#include "steps/StepKitStove.h"
#include "steps/ToolSprite.h"

using namespace engine;

namespace {

const char* const kServerEmpty = "images/pastaStep/5/pastaTool .png";
const char* const kServerFull = "images/pastaStep/5/pasta tool1.png";
const char* const kPlate = "images/pastaStep/5/plate_0.png";
const char* const kCookedOnPlate = "images/pastaStep/5/rotini_4_plate_0.png";
const char* const kWaterFrames = "images/pastaStep/5/water%d.png";

// The stove and the pan come in from the left, the pasta and the server from the right.
const Vec2 kSlideIn(1000, 0);
const Vec2 kSlideOut(-1000, 0);

// The spots lie off screen until kSlideIn is added: -750 + 1000 puts the stove 250 from the left
// border, and -760 + 1000 puts the saucepan at 240.
const kit::Spot kStoveSpot{-750, 170, {0.5f, 0.5f}, kBorderLeft, kBorderBottom};
const kit::Spot kPanSpot{-760, 270, {0.5f, 0.5f}, kBorderLeft, kBorderBottom};

const kit::ToolRow kSwitchRow{"images/pastaStep/5/powr_off .png", kit::at(306, 52), 0, PastaStepLayer3::kSwitchTag, false, {}, true};
// Both wait off screen until their turn comes; they answer once they have arrived.
const kit::ToolRow kRawPastaRow{kPlate, {-900, 50, {1, 0}, kBorderRight, kBorderBottom}, 20,
                                  PastaStepLayer3::kRawPastaTag};
const kit::ToolRow kServerRow = kit::withResponse(
    {kServerEmpty, {-900, 150, {1, 0}, kBorderRight, kBorderBottom}, 20, PastaStepLayer3::kServerTag}, Vec2(0, 0));

// The pot, from the pan's position once it has slid in; the plate, from where it rests.
const Vec2 kPotOffset(-108, 0);
const Vec2 kPlateOffset(-309, 106);
const Size kTargetSize(200, 147);

void play(const char* name) { AudioHelp::getInstance()->playEffect(name); }

void bobAndFade(Node* hand) { kit::bobHand(hand, Vec2(-8, -8), 0.6f); }

}  // namespace

PastaStepLayer3* PastaStepLayer3::create(GameLayer* layer) {
    auto* step = new PastaStepLayer3(layer);
    return createWith(step, step->init());
}

bool PastaStepLayer3::init() {
    if (!StepLayer::init()) return false;
    if (!initUI()) return false;
    m_vTouchStartPos = Vec2();
    m_iHeat = 0;
    m_bIsPower = true;
    m_bCanScoop = true;
    m_bCarrying = false;
    m_iScoopCount = 0;
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// The pasta into the pot, the switch (on, later off), then the server between pot and plate.
kit::Hint PastaStepLayer3::nextHint() {
    if (m_pRawPasta && !m_pRawPasta->isCancelled()) return kit::carry(m_pRawPasta);
    if (m_pSwitch && !m_pSwitch->isCancelled()) return kit::press(m_pSwitch);
    // The second argument picks the rect to carry to: 1 is the plate while the server is full, 0
    // the pot while it is empty, the same indexes that onTouchMoveInRect gets.
    if (m_pServer && (m_bCanScoop || m_bCarrying)) return kit::carry(m_pServer, m_bCarrying ? 1 : 0);
    return {};
}

bool PastaStepLayer3::initUI() {
    kit::addBackdrop(this, "images/pastaStep/bg.png");
    kit::addBackdrop(this, "images/background/choose_table.png");
    m_pStove = kit::addSprite(this, "images/pastaStep/5/stove.png", kStoveSpot);
    m_pSaucepan = kit::addSprite(this, "images/pastaStep/5/saucepan.png", kPanSpot);
    if (!m_pStove || !m_pSaucepan) return false;
    Vec2 pan = m_pSaucepan->getPosition();
    // Fire, hand and switch are children of the stove, so MaterialComing1 needs to move only the
    // stove to bring them along.
    m_pFire = kit::addSprite(m_pStove, "images/pastaStep/5/fire0.png", kit::at(0, 0, Vec2(0, 0)));
    Sprite* front = kit::addSprite(this, "images/pastaStep/5/saucepan_1.png", kit::at(pan.x, pan.y), 10, kPanFrontTag);
    m_pWater = kit::addSprite(this, kit::frame(kWaterFrames, 0), kit::at(pan.x, pan.y), 5);
    m_pHand = kit::addSprite(m_pStove, kit::kHandPicture, kit::at(392, 156));
    m_pSwitch = kit::addTool(m_pStove, kSwitchRow, this);
    m_pRawPasta = kit::addTool(this, kRawPastaRow, this);
    m_pServer = kit::addTool(this, kServerRow, this);
    if (!m_pFire || !front || !m_pWater || !m_pHand || !m_pSwitch || !m_pRawPasta || !m_pServer) return false;
    m_pFire->setVisible(false);
    m_pHand->setVisible(false);
    kit::addSprite(m_pRawPasta, "images/pastaStep/5/rotini_2_plate_0.png", kit::at(0, 0, Vec2(0, 0)));

    // The saucepan is still off screen here, so the target is worked out for where it will stop:
    // -760 + 1000 = 240 from the left border, then -108 for the pot gives 132. It is the first
    // rect added to either tool and so has index 0.
    Rect pot = kit::restRect(m_pSaucepan, kSlideIn, kPotOffset, kTargetSize);
    m_pRawPasta->addRect(pot);
    m_pServer->addRect(pot);
    return true;
}

// MaterialComing1 moves things by a distance, not to a place, so the layer counts on being entered
// once; a second entry would push the stove 1000 further.
void PastaStepLayer3::onEnter() {
    StepLayer::onEnter();
    MaterialComing1();
}

void PastaStepLayer3::onExit() {
    StepLayer::onExit();
    kit::stopAllSounds();
}

void PastaStepLayer3::MaterialComing1() {
    play("slide.mp3");
    for (Node* n : {static_cast<Node*>(m_pStove), static_cast<Node*>(m_pWater), static_cast<Node*>(m_pSaucepan),
                    getChildByTag(kPanFrontTag)})
        ActionUtils::moveBy(n, kSlideIn, 1.0f);
    ActionUtils::delayTimeAction(this, 2.5f, kit::then([this] { handAction(); }));
}

void PastaStepLayer3::handAction() {
    // A child who found the switch before the hint needs no hint.
    if (m_pFire && m_pFire->isVisible()) return;
    bobAndFade(m_pHand);
}

void PastaStepLayer3::MaterialComing2() {
    play("slide.mp3");
    RefPtr<ToolSprite> raw(m_pRawPasta);
    ActionUtils::moveByEaseBack(m_pRawPasta, kSlideOut, 1.0f, kit::then([raw] { kit::setEnabled(raw.get(), true); }));
}

void PastaStepLayer3::MaterialComing3() {
    // This has to be false before the switch answers again, or the next press would light the
    // stove and heat the water a second time.
    m_bIsPower = false;
    kit::setEnabled(m_pSwitch, true);
    if (Sprite* hand = kit::addSprite(m_pStove, kit::kHandPicture, kit::at(392, 156), 0, kSecondHandTag))
        bobAndFade(hand);
}

void PastaStepLayer3::MaterialComing4() {
    play("slide.mp3");
    Sprite* plate = kit::addSprite(this, kPlate, {-520, 50, {0.5f, 0}, kBorderCenter, kBorderBottom});
    if (!plate) return;
    kit::addSprite(plate, kCookedOnPlate, kit::at(0, 0, Vec2(0, 0)));
    ActionUtils::moveBy(plate, kSlideIn, 1.5f, kit::then([this] {
                            gameLayer->stepFinished(this);
                        }));
}

void PastaStepLayer3::onTouchDown(ToolSprite* tool, Touch*) {
    kit::setEnabled(tool, true);
    // Kept for two uses: onTouchUp glides the tool back here, and a tipped raw pasta leaves its
    // plate here.
    m_vTouchStartPos = tool->getPosition();
    if (tool->getTag() != kSwitchTag) return;
    kit::Stove stove = kit::pastaStove(m_pStove, m_pSwitch, m_pHand, m_pFire);
    if (m_bIsPower) {
        kit::switchOn(stove);
        ActionUtils::delayTimeAction(this, 1.0f, kit::then([this] { schedule(&PastaStepLayer3::water, 1.0f); }));
        return;
    }
    kit::switchOff(stove);
    // The water stops bubbling where it is.
    m_pWater->stopAllActions();
    if (m_pFire) m_pFire->removeFromParent();
    m_pFire = nullptr;
    RefPtr<ToolSprite> server(m_pServer);
    ActionUtils::moveBy(m_pServer, kSlideOut, 1.0f, kit::then([server] { kit::setEnabled(server.get(), true); }));
}

// Letting go changes no scooping flag, so a full server that misses the plate returns full and can
// be picked up again.
void PastaStepLayer3::onTouchUp(ToolSprite* tool, Touch*) { tool->glideBack(m_vTouchStartPos); }

void PastaStepLayer3::water(float) {
    // Eight ticks bring the heat to 40. On the way 10, 20 and 30 show water pictures 1, 2 and 3,
    // while 5, 15, 25 and 35 change nothing.
    m_iHeat += 5;
    if (m_iHeat == 40) {
        // The negative value keeps the picture line below from running for 40, where it would ask
        // for a picture 4 that the boiling loop doesn't use.
        m_iHeat = -1;
        unschedule(&PastaStepLayer3::water);
        std::vector<std::string> names;
        for (int n = 1; n <= 3; ++n) names.push_back(kit::frame(kWaterFrames, n));
        m_pWater->runAction(RepeatForever::create(Animate::create(Animation::create(names, 1.0f, 1))));
        MaterialComing2();
    }
    if (m_iHeat > 0 && m_iHeat % 10 == 0) m_pWater->setTexture(kit::frame(kWaterFrames, m_iHeat / 10));
}

void PastaStepLayer3::onTouchMoveInRect(ToolSprite* tool, Touch*, const Rect&, int index) {
    switch (tool->getTag()) {
        case kRawPastaTag: {
            play("add powder.mp3");
            // The new plate has the same picture, position and anchor as the tool it replaces, so
            // the swap isn't seen.
            m_pPlate = kit::addSprite(this, kPlate, kit::at(tool->getPositionX(), tool->getPositionY(), Vec2(1, 0)), 10);
            tool->removeFromParent();
            m_pRawPasta = nullptr;
            Vec2 pan = m_pSaucepan->getPosition();
            m_pPotPasta = kit::addSprite(this, "images/pastaStep/5/rotini_3_saucepan.png", kit::at(pan.x, pan.y), 5,
                                         kPotPastaTag);
            if (!m_pPlate || !m_pPotPasta) return;
            // Copied because the next touch down overwrites m_vTouchStartPos, while noodleAction
            // still needs the plate's resting place.
            m_vPlateRest = m_vTouchStartPos;
            m_pPlate->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, m_vPlateRest)));
            ActionUtils::delayTimeAction(this, 1.0f, kit::then([this] { noodleAction(); }));
            break;
        }
        case kServerTag:
            // The two flags let the server fill and empty in turn, however long it stays inside a
            // rect. m_iScoopCount goes from 0 to 1 at the first scoop, to 2 at the first deposit
            // and to 3 at the second scoop; the second deposit finds 3 and calls finish.
            if (index == 0 && m_bCanScoop) {
                tool->setTexture(kServerFull);
                tool->setResponsePoint(Vec2(0, 0.5f));
                m_bCanScoop = false;
                m_bCarrying = true;
                if (m_iScoopCount == 0) {
                    m_pPotPasta->runAction(ScaleTo::create(0.5f, 0.5f));
                    m_iScoopCount = 1;
                }
                if (m_iScoopCount == 2) {
                    m_pPotPasta->runAction(ScaleTo::create(0.5f, 0));
                    m_iScoopCount = 3;
                }
            } else if (index == 1 && m_bCarrying) {
                tool->setTexture(kServerEmpty);
                tool->setResponsePoint(Vec2(0, 0.5f));
                m_bCarrying = false;
                m_bCanScoop = true;
                if (m_iScoopCount == 1) {
                    if (Sprite* half = kit::addSprite(m_pPlate, kCookedOnPlate, kit::at(50, 50, Vec2(0, 0)), 5))
                        half->setScale(0.5f);
                    m_iScoopCount = 2;
                }
                if (m_iScoopCount == 3) finish();
            }
            break;
        default:
            break;
    }
}

// The plate exists only after the tipping, so its rect is added here and becomes the server's
// index 1, after the pot.
void PastaStepLayer3::noodleAction() {
    // The plate's move ends on this very frame: its rect is taken from where it rests.
    m_pServer->addRect(kit::restRect(m_pPlate, m_vPlateRest - m_pPlate->getPosition(), kPlateOffset, kTargetSize));
    // Scaling by 0.9 and then by 1 / 0.9, twice over, takes 6 seconds and ends at full size, so
    // the first scoop's scale of 0.5 leaves half of what was there.
    auto* pulse = Sequence::create(ScaleBy::create(1.5f, 0.9f), ScaleBy::create(1.5f, 1 / 0.9f),
                                   ScaleBy::create(1.5f, 0.9f), ScaleBy::create(1.5f, 1 / 0.9f),
                                   CallFunc::create([this] { MaterialComing3(); }));
    m_pPotPasta->runAction(pulse);
}

void PastaStepLayer3::finish() {
    m_pPlate->removeAllChildren();
    kit::setEnabled(m_pServer, false);
    Sprite* cooked = kit::addSprite(m_pPlate, kCookedOnPlate, kit::at(0, 0, Vec2(0, 0)), 10);
    for (Node* n : {static_cast<Node*>(cooked), static_cast<Node*>(m_pPlate), static_cast<Node*>(m_pServer)})
        if (n) ActionUtils::fadeOut(n, 1.0f);
    for (Node* n : {static_cast<Node*>(m_pStove), static_cast<Node*>(m_pWater), static_cast<Node*>(m_pSaucepan),
                    static_cast<Node*>(m_pSwitch), getChildByTag(kPanFrontTag)})
        ActionUtils::fadeOut(n, 2.0f);
    // This fade carries the callback because it lasts 2 seconds like the stove's, so the final
    // plate slides in onto a cleared table.
    ActionUtils::fadeOut(m_pPotPasta, 2.0f, kit::then([this] { MaterialComing4(); }));
}
