/*
 * Plays the same tip, cut and put-away round twice, first for the onion and then for the garlic,
 * with m_iStep telling the two apart. Chained entrances bring in board, onion and knife, and the
 * last one allows touching. tip lays the vegetable on the board and frees the knife, cut counts
 * strokes and raises m_iStep, and stepControl, polled once a second, notices that and sends the
 * pieces to their bowl. The onion's bowl then leaves and brings the garlic in; after the garlic
 * the step is reported finished.
 */
#include "recipes/risotto/risottoStepLayer1.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"

using namespace engine;
using kit::Spot;

namespace {

const char* const kKnifePicture = "images/risottoStep/1/knife0.png";
const char* const kKnifeCuttingPicture = "images/risottoStep/1/knife1.png";
const char* const kBowlPicture = "images/risottoStep/1/bowl.png";

// Everything on the right waits off screen and slides in by its own distance.
const Spot kRightOfScreen{-480, 20, {1, 0}, kBorderRight, kBorderBottom};
// The board starts 980 beyond the left border, so this slide leaves it at 20 inside.
constexpr float kBoardSlide = 1000;
constexpr float kBowlSlide = 500;

void play(const char* name) { AudioHelp::getInstance()->playEffect(name); }

}  // namespace

risottoStepLayer1* risottoStepLayer1::create(GameLayer* layer) {
    auto* step = new risottoStepLayer1(layer);
    return createWith(step, step->init());
}

// Built whole when created; the members start as declared.
bool risottoStepLayer1::init() { return StepLayer::init() && initUI(); }

bool risottoStepLayer1::initUI() {
    kit::addBackdrop(this, "images/background/risotto_bg.png");
    m_pBoard = kit::addSprite(this, "images/risottoStep/1/board.png", {-980, 320, {0, 0.5f}, kBorderLeft, kBorderCenter},
                              20);
    // Each empty bowl shares its starting spot and sliding distance with the full one that is
    // dragged, so the pair moves as one and the empty bowl stays behind when the full one is
    // taken.
    m_pOnionBowl = kit::addSprite(this, kBowlPicture, kRightOfScreen);
    m_pGarlicBowl = kit::addSprite(this, kBowlPicture, kRightOfScreen);
    m_pGarlicTool = kit::addTool(this, {"images/risottoStep/1/bowl2.png", kRightOfScreen, 0, kGarlicTool}, this);
    m_pOnionTool = kit::addTool(this, {"images/risottoStep/1/bowl1.png", kRightOfScreen, 0, kOnionTool}, this);
    m_pKnife = kit::addTool(this, {kKnifePicture, {-800, 0, {1, 1}, kBorderRight, kBorderTop}, 20, kKnife}, this);
    // Checked before the board is measured and the tools are used below; one missing picture makes
    // the whole step fail to build.
    if (!m_pBoard || !m_pOnionBowl || !m_pGarlicBowl || !m_pGarlicTool || !m_pOnionTool || !m_pKnife) return false;

    // The board once it has slid in.
    Rect board = kit::restRect(m_pBoard, Vec2(kBoardSlide, 0), Vec2(129, -140), Size(316, 308));
    m_vTools = {m_pGarlicTool, m_pOnionTool, m_pKnife};
    // Vegetables and knife share one target, the board at rest, so tipping and cutting happen over
    // the same area.
    for (auto& t : m_vTools) t->addRect(board);
    kit::setEnabled(m_vTools, false);
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// The vegetable onto the board, then the knife over it.
kit::Hint risottoStepLayer1::nextHint() {
    // The onion's tipping and cutting are both step 0, so the null m_pOnionTool is what switches
    // the hint from bowl to knife. Steps 1, 4 and 5 need no touch and give an empty hint.
    if (m_iStep == 0) return m_pOnionTool ? kit::carry(m_pOnionTool) : kit::carry(m_pKnife);
    if (m_iStep == 2) return kit::carry(m_pGarlicTool);
    if (m_iStep == 3) return kit::carry(m_pKnife);
    return {};
}

void risottoStepLayer1::onEnter() {
    StepLayer::onEnter();
    MaterialComing1();
    schedule(&risottoStepLayer1::stepControl, 1.0f);
}

void risottoStepLayer1::onExit() {
    StepLayer::onExit();
    kit::stopAllSounds();
}

void risottoStepLayer1::MaterialComing1() {
    ActionUtils::moveBy(m_pBoard, Vec2(kBoardSlide, 0), 1.0f, kit::then([this] { MaterialComing2(); }));
}

void risottoStepLayer1::MaterialComing2() {
    play("slide.mp3");
    ActionUtils::moveBy(m_pOnionBowl, Vec2(-kBowlSlide, 0), 1.5f);
    // The bowl and the tool move for the same 1.5 s, so one callback is enough for both.
    ActionUtils::moveBy(m_pOnionTool, Vec2(-kBowlSlide, 0), 1.5f, kit::then([this] { MaterialComing3(); }));
}

void risottoStepLayer1::MaterialComing3() {
    play("slide.mp3");
    // Of the three tools only the onion ends up enabled: the knife waits for something to cut and
    // the garlic is still off screen.
    ActionUtils::moveByEaseBack(m_pKnife, Vec2(-1000, 0), 1.5f, kit::then([this] {
                                    kit::setEnabled(m_vTools, true);
                                    kit::setEnabled(m_pKnife, false);
                                    kit::setEnabled(m_pGarlicTool, false);
                                }));
}

void risottoStepLayer1::MaterialComing4() {
    play("slide.mp3");
    ActionUtils::moveBy(m_pGarlicBowl, Vec2(-kBowlSlide, 0), 1.0f);
    // The garlic can be touched only once it has landed. The knife stays off, as cut left it,
    // until tip turns it on again.
    ActionUtils::moveBy(m_pGarlicTool, Vec2(-kBowlSlide, 0), 1.0f,
                        kit::then([this] { kit::setEnabled(m_pGarlicTool, true); }));
}

void risottoStepLayer1::plateAction() {
    // The chopped onion's picture is a child of this bowl by now, so it leaves the screen with it.
    m_pOnionBowl->runAction(Sequence::create(DelayTime::create(1.0f), MoveBy::create(0.5f, Vec2(1000, 0)),
                                             kit::then([this] { MaterialComing4(); })));
}

void risottoStepLayer1::onTouchDown(ToolSprite* tool, Touch*) {
    log("count------>%d", m_iStep);
    tool->setLocalZOrder(100);
    // Besides onTouchUp, cut uses this to send the knife home when its drag is ended early.
    m_vTouchStartPos = tool->getPosition();
    if (tool->getTag() == kKnife) tool->setTexture(kKnifeCuttingPicture);
}

void risottoStepLayer1::onTouchUp(ToolSprite* tool, Touch*) {
    kit::stopAllSounds();
    tool->glideBack(m_vTouchStartPos);
    m_vTouchStartPos = Vec2();
    if (tool->getTag() == kKnife) tool->setTexture(kKnifePicture);
    m_bCanPlayCutSound = true;
}

void risottoStepLayer1::onTouchMoveInRect(ToolSprite* tool, Touch*, const Rect&, int) {
    switch (tool->getTag()) {
        case kOnionTool:
        case kGarlicTool:
            tip(tool);
            break;
        case kKnife:
            // Only while the vegetable of this phase lies on the board.
            if (m_iStep == 0 || m_iStep == 3) cut();
            break;
        default:
            break;
    }
}

void risottoStepLayer1::tip(ToolSprite* tool) {
    bool onion = tool->getTag() == kOnionTool;
    // Off the stage; m_vTools still holds it, so it outlives its own touch handler.
    tool->removeFromParent();
    play("add.mp3");
    // A child of the board, which is why intoBowl has to express its target in the board's space.
    Sprite* vegetable = kit::addSprite(
        m_pBoard, onion ? "images/risottoStep/1/onion0.png" : "images/risottoStep/1/garlic1.png",
        kit::at(0, 0, {0, 0}), 0, kVegetable);
    // Only the garlic raises the counter, from 2 to 3. Tipping the onion must leave it at 0, the
    // value under which cut works on the onion.
    if (onion) {
        m_pOnionTool = nullptr;
        m_pOnion = vegetable;
    } else {
        m_pGarlicTool = nullptr;
        m_pGarlic = vegetable;
        ++m_iStep;
    }
    kit::setEnabled(m_pKnife, true);
}

void risottoStepLayer1::cut() {
    kit::gatedSound(this, "cut.mp3", 0.5f, m_bCanPlayCutSound, m_bCutSoundGate);
    bool onion = m_iStep == 0;
    ++m_iCutCount;
    if (onion) log("%d", m_iCutCount);
    // Tested before the picture change because 40 is also a multiple of 10; otherwise the last
    // stroke would ask for a fourth picture instead of finishing.
    if (m_iCutCount == kCutMoves) {
        // Switching the knife off ends the drag: no release comes, so it goes back itself.
        kit::setEnabled(m_pKnife, false);
        m_pKnife->setTexture(kKnifePicture);
        ActionUtils::moveTo(m_pKnife, m_vTouchStartPos, 1.0f);
        // Goes from 0 to 1 or from 3 to 4, the two values stepControl waits for. The stroke count
        // is then cleared so that the second vegetable needs its own 40.
        ++m_iStep;
        m_iCutCount = 0;
    } else if (m_iCutCount % kCutMovesPerPicture == 0) {
        // Strokes 10, 20 and 30 give stages 1, 2 and 3. The onion was laid down as picture 0 and
        // shows 1 to 3; the garlic was laid down as picture 1, so it shows 2 to 4.
        int stage = m_iCutCount / kCutMovesPerPicture;
        Sprite* vegetable = onion ? m_pOnion : m_pGarlic;
        if (vegetable)
            vegetable->setTexture(onion ? kit::frame("images/risottoStep/1/onion%d.png", stage)
                                        : kit::frame("images/risottoStep/1/garlic%d.png", stage + 1));
    }
}

void risottoStepLayer1::intoBowl(Sprite* vegetable, Sprite* bowl, const char* inBowl, std::function<void()> done) {
    // Without a vegetable there is nothing to move, but done still runs, so the step goes on
    // instead of stopping here.
    if (!vegetable) {
        done();
        return;
    }
    // The vegetable lies on the board: the bowl's point is taken into the board's space,
    // so it lands in the bowl on every screen shape.
    Vec2 target = m_pBoard->convertToNodeSpace(
        bowl->getParent()->convertToWorldSpace(Vec2(bowl->getPositionX() - 268, bowl->getPositionY())));
    // The callback runs 1.5 s later: the counted reference keeps the bowl alive until then, and
    // the string copy does not depend on the caller's text.
    RefPtr<Sprite> bowlKeep(bowl);
    std::string picture = inBowl;
    // The shrinking ends after 1 s but the pair lasts as long as its longer part, so the swap
    // comes at 1.5 s, on arrival.
    vegetable->runAction(Sequence::create(Spawn::create(MoveTo::create(1.5f, target), ScaleBy::create(1.0f, 0.5f)),
                                          kit::then([vegetable, bowlKeep, picture, done] {
                                              // Hidden, not removed: it stays a child of the
                                              // board, so m_pOnion or m_pGarlic still points at a
                                              // live sprite.
                                              vegetable->setVisible(false);
                                              kit::addSprite(bowlKeep.get(), picture, kit::at(0, 0, {0, 0}), 0,
                                                             kVegetable);
                                              done();
                                          })));
}

void risottoStepLayer1::stepControl(float) {
    if (m_iStep == 1) {
        // Set before intoBowl, which may call done at once, and before the next tick, which would
        // otherwise start the move again.
        m_iStep = 2;
        intoBowl(m_pOnion, m_pOnionBowl, "images/risottoStep/1/onion4.png", [this] { plateAction(); });
    }
    if (m_iStep == 4) {
        // Handed over once: the counter moves past 4.
        m_iStep = 5;
        intoBowl(m_pGarlic, m_pGarlicBowl, "images/risottoStep/1/garlic5.png",
                 [this] { gameLayer->stepFinished(this); });
    }
}
