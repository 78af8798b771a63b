/*
 * Cooks the risotto in a skillet on a stove: two batches of four ingredients go into the pan, then
 * a spatula stirs. Entering brings in the stove, the pan and the first batch; the switch must be
 * pressed before the oil can be used. Ingredients pass through addIngredient, which finds their
 * row in kIngredients and hands m_iStep on to be counted, while stepControl, once a second,
 * answers 4, 9 and 11 with the second batch, a pause and the spatula. After stirring, another
 * press of the switch puts out the fire and finishes the step.
 */
#include "recipes/risotto/risottoStepLayer2.h"

#include <memory>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/StepKitStove.h"
#include "steps/ToolSprite.h"

using namespace engine;
using kit::Spot;
using kit::ToolRow;

namespace {

constexpr const char* kSwitchOff = "images/risottoStep/2/powr_off.png";
constexpr const char* kSwitchOn = "images/risottoStep/2/powr_on.png";
constexpr const char* kSpatulaPicture = "images/risottoStep/2/spatula0.png";
constexpr const char* kSpatulaStirringPicture = "images/risottoStep/2/spatula1.png";
constexpr const char* kEmptyBowl = "images/risottoStep/2/bowl1.png";

// The pan is placed at 2000 + 280 and falls to 280. A target worked out before the fall has to
// take the same distance off.
constexpr float kSkilletDrop = 2000;
// Distance for the stove, the switch and the ingredients. A start of -700 from the right border
// ends 300 inside it, and the stove goes from -750 to 250 from the left.
constexpr float kSlide = 1000;
const Vec2 kSpoutPoint(0.5f, 0.3f);  // oil and water pour from low in the middle

Spot fromRight(float x, float y) { return {x, y, {1, 0}, kBorderRight, kBorderBottom}; }
// Stove and switch share this spot and anchor, so their pictures line up provided both are moved
// by the same amount in the same time.
const Spot kStoveSpot{-750, 170, {0.5f, 0.5f}, kBorderLeft, kBorderBottom};

// How each ingredient goes into the skillet: oil, water and salt pour as frame
// animations, the others lie in the pan at once and leave their bowl behind.
using R = risottoStepLayer2;
// One z order serves the pouring frames and the picture left behind. Inside the skillet the oil
// lies at 0, under the rice at 10; water and salt lie at 15, over it and under skillet_1.png at
// 40.
kit::SkilletRow poured(int tag, const char* sound, const char* first, Vec2 at, const char* frames,
                       const char* final, Vec2 finalAt, int zOrder) {
    kit::SkilletRow row;
    row.tag = tag;
    row.sound = sound;
    row.addition.first = first;
    row.addition.at = at;
    row.addition.frames = frames;
    row.addition.final = final;
    row.addition.finalAt = finalAt;
    row.addition.zOrder = row.addition.finalZOrder = zOrder;
    return row;
}
kit::SkilletRow tipped(int tag, const char* picture, Vec2 at, int zOrder) {
    kit::SkilletRow row;
    row.tag = tag;
    row.picture = picture;
    row.at = at;
    row.zOrder = zOrder;
    row.empty = kEmptyBowl;
    row.emptyZOrder = 30;
    return row;
}
// Searched by tag, so the one water row serves the water of both batches.
const kit::SkilletRow kIngredients[] = {
    poured(R::kOil, "add water.mp3", "images/risottoStep/2/oil1.png", Vec2(90, 150), "images/risottoStep/2/oil%d.png",
           "images/risottoStep/2/oil_skillet.png", Vec2(0, 0), 0),
    tipped(R::kRice, "images/risottoStep/2/rice1_skillet.png", Vec2(0, 0), 0),
    tipped(R::kBowl, "images/risottoStep/2/skillet1.png", Vec2(-20, -20), 0),
    poured(R::kWater, "add water.mp3", "images/risottoStep/2/water1.png", Vec2(350, 255),
           "images/risottoStep/2/water%d.png", "images/risottoStep/2/water4_skillet.png", Vec2(0, 0), 15),
    tipped(R::kPeas, "images/risottoStep/2/peas_skillet.png", Vec2(0, 0), 15),
    tipped(R::kShrimp, "images/risottoStep/2/shrimp1_skillet.png", Vec2(0, 0), 15),
    poured(R::kSalt, "add powder.mp3", "images/risottoStep/2/salt1.png", Vec2(300, 185),
           "images/risottoStep/2/salt%d.png", "images/risottoStep/2/salt4_skillet.png", Vec2(60, 60), 15),
};

void play(const char* name) { AudioHelp::getInstance()->playEffect(name); }

}  // namespace

risottoStepLayer2* risottoStepLayer2::create(GameLayer* layer) {
    auto* step = new risottoStepLayer2(layer);
    return createWith(step, step->init());
}

// Built whole when created; the members start as declared.
bool risottoStepLayer2::init() { return StepLayer::init() && initUI(); }

bool risottoStepLayer2::initUI() {
    kit::addBackdrop(this, "images/risottoStep/bg_1.png");
    kit::addBackdrop(this, "images/risottoStep/ristto_table.png");
    m_pStove = kit::addSprite(this, "images/risottoStep/2/stove.png", kStoveSpot, 5);
    if (!m_pStove) return false;
    m_pHand = kit::addSprite(m_pStove, kit::kHandPicture, kit::at(392, 156));
    m_pFire = kit::addSprite(m_pStove, "images/pastaStep/5/fire0.png", kit::at(0, 0, {0, 0}));
    m_pSwitch = kit::addTool(this, {kSwitchOff, kStoveSpot, 5, kSwitch}, this);
    m_pSkillet = kit::addSprite(this, "images/risottoStep/2/skillet.png",
                                {300, kSkilletDrop + 280, {0.5f, 0.5f}, kBorderLeft, kBorderBottom}, 5);
    if (!m_pHand || !m_pFire || !m_pSwitch || !m_pSkillet) return false;
    m_pHand->setVisible(false);
    m_pFire->setVisible(false);
    kit::addSprite(m_pSkillet, "images/risottoStep/2/skillet_1.png", kit::at(0, 0, {0, 0}), 40);
    m_pRice = kit::addSprite(m_pSkillet, "images/risottoStep/2/rice2_skillet.png", kit::at(0, 0, {0, 0}), 10);
    if (!m_pRice) return false;
    // Transparent until stepControl fades it in after the first batch; stir then changes its
    // picture.
    m_pRice->setOpacity(0);

    m_pOil = kit::addTool(this, kit::withResponse({"images/risottoStep/2/oil0.png", fromRight(-700, 180), 0, kOil},
                                                  kSpoutPoint),
                          this);
    m_pRiceBowl = kit::addTool(this, {"images/risottoStep/2/rice0.png", fromRight(-910, 200), 0, kRice}, this);
    m_pBowl = kit::addTool(this, {"images/risottoStep/2/bowl0.png", fromRight(-700, 50), 0, kBowl}, this);
    m_pWater = kit::addTool(
        this, kit::withResponse({"images/risottoStep/2/water0.png", fromRight(-950, 50), 10, kWater}, kSpoutPoint),
        this);
    m_pSpatula = kit::addTool(
        this,
        kit::withResponse({kSpatulaPicture, {50, 1190, {1, 0.5f}, kBorderRight, kBorderBottom}, 20, kSpatula},
                          Vec2(0.2f, 0.2f)),
        this);
    if (!m_pOil || !m_pRiceBowl || !m_pBowl || !m_pWater || !m_pSpatula) return false;

    // The pan where it comes to rest after its drop.
    Rect pan = kit::restRect(m_pSkillet, Vec2(0, -kSkilletDrop), Vec2(-151, -80), Size(220, 150));
    m_vTools = {m_pOil, m_pRiceBowl, m_pBowl, m_pWater};
    for (auto& t : m_vTools) t->addRect(pan);
    // They stay off until the stove is lit; that press frees the oil alone, so the oil goes in
    // first.
    kit::setEnabled(m_vTools, false);
    kit::IdleHint::attach(this, [this] { return nextHint(); });
    return true;
}

// The switch (on, later off), the batch's ingredients, then the spatula.
kit::Hint risottoStepLayer2::nextHint() {
    if (m_pSwitch && !m_pSwitch->isCancelled()) return kit::press(m_pSwitch);
    if (kit::Hint h = kit::firstCarry(m_vTools); h.tool) return h;
    return kit::carry(m_pSpatula);
}

void risottoStepLayer2::initStep() {
    Rect pan = kit::restRect(m_pSkillet, Vec2(), Vec2(-151, -60), Size(180, 100));
    m_pPeas = kit::addTool(this, {"images/risottoStep/2/peas0.png", fromRight(-700, 200), 11, kPeas}, this);
    m_pWater = kit::addTool(
        this, kit::withResponse({"images/risottoStep/2/water0.png", fromRight(-950, 50), 15, kWater}, kSpoutPoint),
        this);
    m_pShrimp = kit::addTool(this, {"images/risottoStep/2/shrimp0.png", fromRight(-700, 50), 11, kShrimp}, this);
    m_pSalt = kit::addTool(this, {"images/risottoStep/2/salt0.png", fromRight(-890, 220), 11, kSalt}, this);
    m_vTools.clear();
    for (ToolSprite* t : {m_pPeas, m_pWater, m_pShrimp, m_pSalt}) {
        if (!t) continue;
        t->addRect(pan);
        m_vTools.push_back(t);
    }
    kit::setEnabled(m_vTools, false);
    ActionUtils::delayTimeAction(this, 0.5f, kit::then([this] { MaterialComing2(); }));
}

void risottoStepLayer2::onEnter() {
    StepLayer::onEnter();
    MaterialComing1();
    schedule(&risottoStepLayer2::stepControl, 1.0f);
}

void risottoStepLayer2::onExit() {
    StepLayer::onExit();
    // Also forgets the boiling loop, so the next stove may start its own.
    kit::stopAllSounds();
}

void risottoStepLayer2::slideIn(ToolSprite* tool, FiniteTimeAction* done) {
    if (!tool) {
        // Without a tool the callback still has to run, or the chain of arrivals would stop here.
        if (done) runAction(done);
        return;
    }
    // Worked out before the move begins, while the position is still the start. onTouchDown uses
    // it when the tool is caught on the way.
    m_restAt[tool] = tool->getPosition() + Vec2(-kSlide, 0);
    ActionUtils::moveByEaseBack(tool, Vec2(-kSlide, 0), 1.5f, done);
}

void risottoStepLayer2::MaterialComing1() {
    // The stove arrives after 1 s and starts the ingredients; the pan lands at 2 s. Two rounds of
    // 1.5 s end at 4 s, so the switch becomes usable after the pan is in place.
    ActionUtils::moveBy(m_pStove, Vec2(kSlide, 0), 1.0f, kit::then([this] { MaterialComing2(); }));
    ActionUtils::moveBy(m_pSwitch, Vec2(kSlide, 0), 1.0f);
    ActionUtils::moveBy(m_pSkillet, Vec2(0, -kSkilletDrop), 2.0f);
}

void risottoStepLayer2::MaterialComing2() {
    play("slide.mp3");
    bool second = secondBatch();
    slideIn(second ? m_pPeas : m_pRiceBowl, kit::then([this] { MaterialComing3(); }));
    slideIn(second ? m_pShrimp : m_pBowl);
}

void risottoStepLayer2::MaterialComing3() {
    play("slide.mp3");
    if (secondBatch()) {
        slideIn(m_pSalt);
        slideIn(m_pWater);
        // Salt and water are still sliding when this turns them on, which is why onTouchDown looks
        // for a tool on the move. In the first batch the tools wait for the switch instead.
        kit::setEnabled(m_vTools, true);
    } else {
        slideIn(m_pOil);
        slideIn(m_pWater, kit::then([this] { handAction(); }));
    }
}

void risottoStepLayer2::handAction() {
    kit::setEnabled(m_pSwitch, true);
    kit::bobHand(m_pHand, Vec2(-5, -5), 0.5f);
}

void risottoStepLayer2::MaterialComing4() {
    ActionUtils::dropOut(m_pSpatula, Vec2(0, -1000), 1.5f, kit::then([this] { kit::setEnabled(m_pSpatula, true); }));
}

void risottoStepLayer2::closeFire() { kit::closeFire(stove(), m_bIsPower, 0); }

void risottoStepLayer2::onTouchDown(ToolSprite* tool, Touch*) {
    kit::setEnabled(tool, true);
    m_vTouchStartPos = tool->getPosition();
    switch (tool->getTag()) {
        case kSwitch:
            // Not raised: the press switches it off, so no release would lower it again,
            // and the stove front would stay drawn over the pan.
            pressSwitch();
            return;
        case kSpatula:
            tool->setTexture(kSpatulaStirringPicture);
            break;
        default:
            break;
    }
    kit::raise(tool, m_iSavedZOrder);
    // An ingredient caught while it still slides in stops there, and a release puts it
    // where it was coming to rest (where the touch began would leave it off screen).
    auto rest = m_restAt.find(tool);
    // Entries stay in the map after the tool has landed, so the running actions tell a moving tool
    // from a resting one.
    if (rest != m_restAt.end() && tool->getNumberOfRunningActions() > 0) {
        tool->stopAllActions();
        m_vTouchStartPos = rest->second;
    }
}

kit::Stove risottoStepLayer2::stove() const {
    return {m_pStove, m_pSwitch, m_pHand, m_pFire, kSwitchOn, kSwitchOff};
}

// One handler for both uses of the switch. With m_bIsPower set it lights the stove and frees the
// oil; with it clear it puts the fire out and finishes the step.
void risottoStepLayer2::pressSwitch() {
    if (m_bIsPower) {
        kit::switchOn(stove());
        kit::shakeThenEnable(m_pOil);
        return;
    }
    kit::switchOff(stove());
    m_pFire->setVisible(false);
    gameLayer->stepFinished(this);
}

void risottoStepLayer2::onTouchUp(ToolSprite* tool, Touch*) {
    if (tool->getTag() == kSpatula) tool->setTexture(kSpatulaPicture);
    tool->glideBack(m_vTouchStartPos);
    m_vTouchStartPos = Vec2();
    kit::lower(tool, m_iSavedZOrder);
    m_bCanPlayFrySound = true;
}

void risottoStepLayer2::onTouchMoveInRect(ToolSprite* tool, Touch* touch, const Rect&, int) {
    if (tool->getTag() == kSpatula)
        stir(touch);
    else if (tool->getTag() != kSwitch)
        addIngredient(tool);
}

// Must run as an ingredient leaves, for the members are plain pointers. The switch and the spatula
// are not in the list because they are not used up.
void risottoStepLayer2::forget(ToolSprite* tool) {
    m_restAt.erase(tool);
    for (ToolSprite** member : {&m_pSalt, &m_pRiceBowl, &m_pBowl, &m_pPeas, &m_pWater, &m_pOil, &m_pShrimp})
        if (*member == tool) *member = nullptr;
}

void risottoStepLayer2::addIngredient(ToolSprite* tool) {
    const kit::SkilletRow* row = kit::findRow(kIngredients, tool->getTag());
    if (!row) return;
    forget(tool);
    // m_iStep goes along to be counted up: nothing else in this class takes it from 0 to 4 or from
    // 5 to 9.
    kit::addToSkillet(this, m_pSkillet, this, tool, *row, m_vTools, m_iStep, m_vTouchStartPos);
}

void risottoStepLayer2::stir(Touch* touch) {
    if (!kit::fryStroke(this, touch, kStrokeMinDx, m_iFryCount, m_bCanPlayFrySound, m_bFrySoundGate)) return;
    if (m_iFryCount % kStirStrokes == 0) {
        m_iFryCount = kStirringDone;
        // Goes from 12 to 13, a value stepControl does not act on, so the rest is driven by the
        // fade and the switch.
        ++m_iStep;
        kit::setEnabled(m_pSpatula, false);
        ActionUtils::fadeOut(m_pSpatula, 1.0f, kit::then([this] { closeFire(); }));
    }
    if (m_iFryCount % kStrokesPerPicture == 0) {
        // Lifts the rice over the additions at 0 and 15 and leaves it under the picture at 40.
        m_pRice->setLocalZOrder(30);
        // The rice starts as picture 2, so the first change has to give 1 + 2 = 3.
        kit::showNextFrame(m_pRice, kit::frame("images/risottoStep/2/rice%d_skillet.png",
                                               m_iFryCount / kStrokesPerPicture + 2));
    }
}

void risottoStepLayer2::stepControl(float) {
    if (m_iStep == 4) {
        // Moved on at once so the next tick does not start this again. The second batch begins to
        // slide 4.5 s later: 3 s wait, 1 s fade and 0.5 s in initStep.
        m_iStep = 5;
        ActionUtils::delayTimeAction(this, 3.0f, kit::then([this] {
                                         ActionUtils::fadeIn(m_pRice, 1.0f, kit::then([this] { initStep(); }));
                                     }));
    }
    if (m_iStep == 9) {
        m_iStep = 10;
        kit::advanceAfter(this, 2.0f, m_iStep);
    }
    if (m_iStep == 11) {
        m_iStep = 12;
        // The spatula's pan is where the skillet stops, not where it is when the stove's
        // move ends (a frame short).
        auto pan = std::make_shared<Rect>();
        // The callback needs a rect that depends on d, and d is known when the call returns. The
        // shared Rect bridges this: it is filled right after the call and read when the 1 s move
        // ends.
        float d = kit::centreStove(m_pStove, {m_pSwitch, m_pSkillet}, 1.0f, [this, pan] {
            MaterialComing4();
            m_pSpatula->addRect(*pan);
        });
        *pan = kit::restRect(m_pSkillet, Vec2(d, 0), Vec2(-151, -80), Size(220, 150));
    }
}
