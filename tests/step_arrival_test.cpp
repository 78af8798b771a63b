// Every step's tools, frame by frame: a tool that is still sliding in (or pouring, or
// dropping into place) must not take a press; once it has come to rest it must.
//
// One row per tool. A row names the step, how to play it up to where the tool starts
// coming (nothing for most), the tool, and what ends its arrival. From the row's start the
// test plays frame by frame; at every frame before the arrival the tool must not answer
// and a real press on it must not be claimed by it; after the arrival (within a frame)
// both must hold the other way. A new step adds its rows to kArrivals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "paint/MyPaintSprite.h"
#include "recipes/pasta/PastaStepLayer1.h"
#include "recipes/pasta/PastaStepLayer2.h"
#include "recipes/pasta/PastaStepLayer3.h"
#include "recipes/pasta/PastaStepLayer4.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "recipes/pizza/PizzaStepLayer4.h"
#include "recipes/pizza/StepLayer1.h"
#include "recipes/risotto/risottoStepLayer1.h"
#include "recipes/risotto/risottoStepLayer2.h"
#include "shell/GameState.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Director;
using engine::Node;
using engine::Vec2;
using kitchen_test::StepStage;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Arrival {
    const char* name;  // for the test's name: step_tool
    std::function<StepLayer*(GameLayer*)> make;
    std::function<ToolSprite*(StepLayer*)> tool;
    // What ends the tool's arrival: the slide, drop or animation of this node (the tool
    // itself, or the last thing that comes in before it is usable). Arrived once the node
    // has moved or run an action, and no action runs on it any more.
    std::function<Node*(StepLayer*)> mover;
    // Plays the step up to where the tool starts coming; nothing when it comes at once.
    std::function<void(StepStage&)> before = {};
    float limit = 10;  // seconds by which it must have arrived
    // For an arrival no node's actions show (a pause on the step's own clock): true from
    // the frame it has ended. Used instead of `mover` when set.
    std::function<bool(StepLayer*)> ended = {};
};

template <class Step>
std::function<StepLayer*(GameLayer*)> make() {
    return [](GameLayer* g) -> StepLayer* { return Step::create(g); };
}

template <class Step, class T>
std::function<T*(StepLayer*)> member(T* Step::*m) {
    return [m](StepLayer* s) { return dynamic_cast<Step*>(s)->*m; };
}

template <class Step>
std::function<Node*(StepLayer*)> node(ToolSprite* Step::*m) {
    return [m](StepLayer* s) -> Node* { return dynamic_cast<Step*>(s)->*m; };
}

// Brushes the held tool over its second target in rows, as a child does, until `done`.
void brushOver(StepStage& s, ToolSprite* tool, const std::function<bool()>& done) {
    s.rub(true, 6, 4, 2);
    s.moveTo(s.targetCentre(tool, 1) + (s.finger - s.design(tool->getJudgePosition())), 20);
    Vec2 start = s.finger;
    for (int row = -5; row <= 5 && !done(); ++row) {
        s.moveTo(start + Vec2(-260, row * 38.0f), 12);
        s.moveTo(start + Vec2(260, row * 38.0f), 24);
    }
    s.release();
}

// ---- mixing: everything is in place 6 s after the step enters; then each ingredient
// into the bowl, and the bowl goes aside before the spoon drops in.
void pourAll(StepStage& s) {
    auto* m = s.as<StepLayer1>();
    s.h.advance(6.1f);
    for (ToolSprite** t : {&m->m_pYeast, &m->m_pSalt, &m->m_pSugar, &m->m_pWater, &m->m_pFlour}) {
        s.carryTo(*t);
        s.h.advance(2.5f);
    }
}

// ---- oil, sauce, cheese: the brush lifted once the dough is oiled brings the sauce.
void oilTheDough(StepStage& s) {
    auto* m = s.as<PizzaStepLayer3>();
    s.h.advance(2.6f);
    s.carryTo(m->m_pBrush, 0, 0.5f, true);
    brushOver(s, m->m_pBrush, [m] { return m->m_pOilCanvas->getPecent() > 0.985f; });
}

void sauceTheDough(StepStage& s) {
    auto* m = s.as<PizzaStepLayer3>();
    oilTheDough(s);
    s.h.advance(2.2f);
    s.carryTo(m->m_pSpoon, 0, 0.5f, true);
    brushOver(s, m->m_pSpoon, [m] { return m->m_pSauceCanvas->getPecent() > 0.985f; });
}

// ---- risotto cutting: the onion tipped and cut, so the garlic comes.
void cutTheOnion(StepStage& s) {
    auto* r = s.as<risottoStepLayer1>();
    s.h.advance(4.2f);
    s.carryTo(r->m_pOnionTool);
    s.flickTo(r->m_pKnife, 0, true);
    s.rub(true, 39);
    s.release();
}

// ---- risotto skillet: the stove on; then the oil poured; then both batches in.
void switchTheStoveOn(StepStage& s) {
    auto* r = s.as<risottoStepLayer2>();
    s.h.advance(4.1f);
    s.touch(r->m_pSwitch);
    s.release();
}

void pourTheOil(StepStage& s) {
    switchTheStoveOn(s);
    s.h.advance(2.5f);
    s.carryTo(s.as<risottoStepLayer2>()->m_pOil);
}

void cookBothBatches(StepStage& s) {
    auto* r = s.as<risottoStepLayer2>();
    pourTheOil(s);
    s.h.advance(2.4f);
    for (ToolSprite** t : {&r->m_pRiceBowl, &r->m_pBowl, &r->m_pWater}) {
        s.carryTo(*t);
        s.h.advance(2.4f);
    }
    s.h.advance(7.5f);
    for (ToolSprite** t : {&r->m_pPeas, &r->m_pShrimp, &r->m_pWater, &r->m_pSalt}) {
        s.carryTo(*t);
        s.h.advance(2.4f);
    }
}

using S1 = StepLayer1;
using S2 = PizzaStepLayer2;
using S3 = PizzaStepLayer3;
using S4 = PizzaStepLayer4;
using R1 = risottoStepLayer1;
using R2 = risottoStepLayer2;

// ---- pasta mixing: the eggs' slide brings every ingredient; the switch comes with the
// hand once the mixer stands in the middle; the pin drops in after the mixing.
using PM = PastaStepLayer1;
using PS = PastaStepLayer2;

void putPastaIngredientsIn(StepStage& s) {
    auto* m = s.as<PM>();
    s.h.advance(4.1f);
    for (ToolSprite** t : {&m->m_pEgg1, &m->m_pEgg3, &m->m_pEgg2, &m->m_pFlour, &m->m_pSalt}) s.carryTo(*t);
}

void mixPastaDough(StepStage& s) {
    auto* m = s.as<PM>();
    putPastaIngredientsIn(s);
    ASSERT_TRUE(s.until([m] { return m->m_bSwitchArmed; }, 8));
    s.touch(m->m_pSwitch);
    s.release();
    ASSERT_TRUE(s.until([m] { return m->m_pRollingPin != nullptr; }, 16));
}

// ---- pasta shaping: the switch wakes when the hand has bobbed back and faded.
void startTheShapingHint(StepStage& s) {
    auto* m = s.as<PS>();
    ASSERT_TRUE(s.until([m] { return m->m_pHand->isVisible(); }, 5));
    s.h.advance(0.1f);  // under way, so its coming back to rest ends the arrival
}

// ---- pasta boiling: the raw pasta comes when the water boils, the switch again once the
// pasta has cooked, the server when the stove is off.
using PB = PastaStepLayer3;

void pressThe(StepStage& s, ToolSprite* tool) {
    s.touch(tool);
    s.release();
}

void boilTheWater(StepStage& s) {
    auto* b = s.as<PB>();
    s.h.advance(1.2f);
    pressThe(s, b->m_pSwitch);
    ASSERT_TRUE(s.until([b] { return b->m_iHeat == -1; }, 10));
}

void tipThePastaIn(StepStage& s) {
    auto* b = s.as<PB>();
    boilTheWater(s);
    ASSERT_TRUE(s.until([b] { return StepStage::answers(b->m_pRawPasta); }, 2));
    s.carryTo(b->m_pRawPasta);
}

void switchTheBoilingOff(StepStage& s) {
    auto* b = s.as<PB>();
    tipThePastaIn(s);
    ASSERT_TRUE(s.until([b] { return !b->m_bIsPower; }, 8));
    pressThe(s, b->m_pSwitch);
}

// ---- pasta sauce: the switch after the last slide, the oil once shaken, the rest once
// the oil has poured, the spatula after the move to the middle, the sauce after the fades.
using PU = PastaStepLayer4;

bool oilIsIn(StepLayer* s) {
    for (Node* n : dynamic_cast<PU*>(s)->m_pSkillet->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(n); sprite && sprite->getFileName().ends_with("oil_4_skillet.png"))
            return true;
    return false;
}

void lightTheSkillet(StepStage& s) {
    auto* u = s.as<PU>();
    ASSERT_TRUE(s.until([u] { return StepStage::answers(u->m_pSwitch); }, 4));
    pressThe(s, u->m_pSwitch);
}

void pourTheSauceOil(StepStage& s) {
    auto* u = s.as<PU>();
    lightTheSkillet(s);
    ASSERT_TRUE(s.until([u] { return StepStage::answers(u->m_pOil); }, 4));
    s.carryTo(u->m_pOil);
}

void fillTheSkillet(StepStage& s) {
    auto* u = s.as<PU>();
    pourTheSauceOil(s);
    // The seasoning stands over the tomatoes: it goes first, as a child would take it.
    for (ToolSprite** t : {&u->m_pOnion, &u->m_pSeasoning, &u->m_pTomatoes}) {
        ASSERT_TRUE(s.until([t] { return StepStage::answers(*t); }, 4));
        s.carryTo(*t);
    }
}

void cookTheSauce(StepStage& s) {
    auto* u = s.as<PU>();
    fillTheSkillet(s);
    ASSERT_TRUE(s.until([u] { return StepStage::answers(u->m_pSpatula); }, 8));
    // Aimed once held: the spatula takes hold by its blade when picked up.
    s.touch(u->m_pSpatula);
    s.moveTo(s.fingerFor(u->m_pSpatula, s.finger, s.targetCentre(u->m_pSpatula)), 30);
    for (int i = 0; i < 600 && u->m_iFryCount < 90; ++i) s.rub(true, 1);
    s.release();
    ASSERT_TRUE(s.until([u] { return StepStage::answers(u->m_pSwitch); }, 2));
    pressThe(s, u->m_pSwitch);
    ASSERT_TRUE(s.until([u] { return u->getChildByTag(PU::kSauceTag) != nullptr; }, 8));
}

ToolSprite* sauceTool(StepLayer* s) { return dynamic_cast<ToolSprite*>(s->getChildByTag(PU::kSauceTag)); }

const Arrival kArrivals[] = {
    // mixing: the bowl, then sugar and yeast, salt and water, then the flour
    {"mixing_yeast", make<S1>(), member(&S1::m_pYeast), node(&S1::m_pFlour)},
    {"mixing_salt", make<S1>(), member(&S1::m_pSalt), node(&S1::m_pFlour)},
    {"mixing_sugar", make<S1>(), member(&S1::m_pSugar), node(&S1::m_pFlour)},
    {"mixing_water", make<S1>(), member(&S1::m_pWater), node(&S1::m_pFlour)},
    {"mixing_flour", make<S1>(), member(&S1::m_pFlour), node(&S1::m_pFlour)},
    {"mixing_spoon", make<S1>(), member(&S1::m_pSpoon), node(&S1::m_pSpoon), pourAll, 12},
    // rolling: the board, then the pin drops
    {"rolling_pin", make<S2>(), member(&S2::m_pRollingPin), node(&S2::m_pRollingPin)},
    // oil, sauce, cheese: the grater waits for the cheese's slide
    {"sauce_brush", make<S3>(), member(&S3::m_pBrush), node(&S3::m_pBrush)},
    {"sauce_spoon", make<S3>(), member(&S3::m_pSpoon), node(&S3::m_pSpoon), oilTheDough, 4},
    {"sauce_grater", make<S3>(), member(&S3::m_pGrater), node(&S3::m_pCheese), sauceTheDough, 4},
    // oven: the peel
    {"oven_peel", make<S4>(), member(&S4::m_pPeel), node(&S4::m_pPeel)},
    // risotto cutting: board, onion, then the knife; the garlic after the onion's bowl left
    {"cutting_onion", make<R1>(), member(&R1::m_pOnionTool), node(&R1::m_pKnife)},
    {"cutting_garlic", make<R1>(), member(&R1::m_pGarlicTool), node(&R1::m_pGarlicTool), cutTheOnion},
    // risotto skillet: the switch after the first batch's slide, the oil once shaken, the
    // rest of the first batch when the oil has poured (on the step's own clock), the
    // spatula after its drop. The second batch is meant to be taken while it slides in.
    {"skillet_switch", make<R2>(), member(&R2::m_pSwitch), node(&R2::m_pWater)},
    {"skillet_oil", make<R2>(), member(&R2::m_pOil), node(&R2::m_pOil), switchTheStoveOn},
    {"skillet_rice", make<R2>(), member(&R2::m_pRiceBowl), [](StepLayer* s) -> Node* { return s; }, pourTheOil},
    {"skillet_spatula", make<R2>(), member(&R2::m_pSpatula), node(&R2::m_pSpatula), cookBothBatches, 12},
    // pasta mixing
    {"pasta_mixing_egg1", make<PM>(), member(&PM::m_pEgg1), node(&PM::m_pEgg1)},
    {"pasta_mixing_egg2", make<PM>(), member(&PM::m_pEgg2), node(&PM::m_pEgg1)},
    {"pasta_mixing_egg3", make<PM>(), member(&PM::m_pEgg3), node(&PM::m_pEgg1)},
    {"pasta_mixing_flour", make<PM>(), member(&PM::m_pFlour), node(&PM::m_pEgg1)},
    {"pasta_mixing_salt", make<PM>(), member(&PM::m_pSalt), node(&PM::m_pEgg1)},
    {"pasta_mixing_switch", make<PM>(), member(&PM::m_pSwitch),
     [](StepLayer* s) -> Node* { return dynamic_cast<PM*>(s)->m_pMixer; }, putPastaIngredientsIn, 5},
    {"pasta_mixing_pin", make<PM>(), member(&PM::m_pRollingPin), node(&PM::m_pRollingPin), mixPastaDough, 4},
    // pasta shaping
    {"pasta_shaping_switch", make<PS>(), member(&PS::m_pSwitch),
     [](StepLayer* s) -> Node* { return dynamic_cast<PS*>(s)->m_pHand; }, startTheShapingHint, 3},
    // pasta boiling; its first switch press is meant to be possible while the stove slides
    {"pasta_boiling_raw_pasta", make<PB>(), member(&PB::m_pRawPasta), node(&PB::m_pRawPasta), boilTheWater, 3},
    {"pasta_boiling_switch_off", make<PB>(), member(&PB::m_pSwitch), {}, tipThePastaIn, 8,
     [](StepLayer* s) { return !dynamic_cast<PB*>(s)->m_bIsPower; }},
    {"pasta_boiling_server", make<PB>(), member(&PB::m_pServer), node(&PB::m_pServer), switchTheBoilingOff, 3},
    // pasta sauce (the tomatoes' middle lies under the seasoning, so they have no row)
    {"pasta_sauce_switch", make<PU>(), member(&PU::m_pSwitch), node(&PU::m_pSeasoning)},
    {"pasta_sauce_oil", make<PU>(), member(&PU::m_pOil), node(&PU::m_pOil), lightTheSkillet, 4},
    {"pasta_sauce_onion", make<PU>(), member(&PU::m_pOnion), {}, pourTheSauceOil, 4, oilIsIn},
    {"pasta_sauce_seasoning", make<PU>(), member(&PU::m_pSeasoning), {}, pourTheSauceOil, 4, oilIsIn},
    {"pasta_sauce_spatula", make<PU>(), member(&PU::m_pSpatula), node(&PU::m_pSpatula), fillTheSkillet, 12},
    {"pasta_sauce_sauce", make<PU>(), sauceTool, [](StepLayer* s) -> Node* { return sauceTool(s); }, cookTheSauce, 3},
};

// Watches which tools claim a press, without letting the press reach the step.
class PressWatch : public ToolSpriteDelegate {
public:
    explicit PressWatch(Node* root) {
        collect(root);
        for (auto& [t, d] : m_tools) t->setDelegate(this);
    }
    ~PressWatch() {
        for (auto& [t, d] : m_tools) t->setDelegate(d);
    }
    void onTouchDown(ToolSprite* t, engine::Touch*) override { pressed.push_back(t); }
    void onTouchCancel(ToolSprite* t, engine::Touch*) override { pressed.push_back(t); }
    std::vector<ToolSprite*> pressed;

private:
    void collect(Node* n) {
        if (auto* t = dynamic_cast<ToolSprite*>(n)) m_tools.push_back({t, t->getDelegate()});
        for (Node* c : n->getChildren()) collect(c);
    }
    std::vector<std::pair<ToolSprite*, ToolSpriteDelegate*>> m_tools;
};

// Presses the middle of the tool and lets go, with no time passing: true when the tool
// itself claimed the press. The press reaches nothing else in the step.
bool claimsPress(StepStage& s, ToolSprite* t) {
    Vec2 p = s.world(s.grabPoint(t));
    PressWatch watch(Director::getInstance()->getRunningScene());
    Director::getInstance()->queueTouch(engine::TouchPhase::Began, p);
    Director::getInstance()->mainLoop(0);
    Director::getInstance()->queueTouch(engine::TouchPhase::Ended, p);
    Director::getInstance()->mainLoop(0);
    return std::find(watch.pressed.begin(), watch.pressed.end(), t) != watch.pressed.end();
}

void PrintTo(const Arrival& row, std::ostream* os) { *os << row.name; }

class ToolArrival : public testing::TestWithParam<Arrival> {};

}  // namespace

TEST_P(ToolArrival, TakesNoPressBeforeItHasArrivedAndTakesOneAfter) {
    const Arrival& row = GetParam();
    for (auto [w, h] : {std::pair{960, 640}, std::pair{1138, 640}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        StepStage s(row.make, w, h);
        Director::getInstance()->setSkipDrawing(true);
        ASSERT_NE(s.step, nullptr);
        if (row.before) row.before(s);
        ASSERT_FALSE(HasFatalFailure());
        Node* mover = row.ended ? nullptr : row.mover(s.step);
        ASSERT_TRUE(row.ended || mover);
        Vec2 from = mover ? mover->getPosition() : Vec2();
        bool ran = false;
        auto arrived = [&] {
            if (row.ended) return row.ended(s.step);
            bool running = mover->getNumberOfRunningActions() > 0;
            ran = ran || running;
            return (ran || mover->getPosition() != from) && !running;
        };
        float t = 0;
        int frames = 0;
        while (!arrived() && t < row.limit) {
            ToolSprite* tool = row.tool(s.step);
            ASSERT_NE(tool, nullptr) << "the tool is gone before it arrived, at " << t << " s";
            ASSERT_FALSE(StepStage::answers(tool)) << "answers " << t << " s into its arrival";
            ASSERT_FALSE(claimsPress(s, tool)) << "took a press " << t << " s into its arrival";
            s.h.frame();
            t += kFrame;
            ++frames;
        }
        ASSERT_TRUE(arrived()) << "not arrived after " << row.limit << " s";
        // Usable from the frame after its arrival at the latest.
        ToolSprite* tool = row.tool(s.step);
        ASSERT_NE(tool, nullptr);
        if (!StepStage::answers(tool)) s.h.frame();
        EXPECT_TRUE(StepStage::answers(tool)) << "still off " << t << " s on";
        EXPECT_TRUE(claimsPress(s, tool)) << "a press on it after its arrival is not taken";
        EXPECT_EQ(tool->getNumberOfRunningActions(), 0u) << "usable while still moving";
        EXPECT_GT(frames, 0) << "nothing to watch: the row starts where the tool has arrived";
        Director::getInstance()->setSkipDrawing(false);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, ToolArrival, testing::ValuesIn(kArrivals),
                         [](const testing::TestParamInfo<Arrival>& info) { return std::string(info.param.name); });
