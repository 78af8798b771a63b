// The risotto's skillet step played the way a child plays it: the stove switched on, the
// oil and then the rest of the first batch tipped in, the second batch, stirring, and the
// stove switched off, on the screen shapes of phones and tablets.
#include <gtest/gtest.h>

#include <string>

#include "decoration/DecorationLayer.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "recipes/risotto/risottoStepLayer2.h"
#include "tests/support/StepStage.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::loopId;
using kitchen_test::soundRequests;
using kitchen_test::StepStage;

namespace {

using R2 = risottoStepLayer2;

struct Skillet {
    StepStage s;
    R2* k;

    explicit Skillet(int w = 960, int h = 640)
        : s([](GameLayer* g) -> StepLayer* { return R2::create(g); }, w, h), k(s.as<R2>()) {}

    // The stove (1 s), rice and bowl (1.5 s), oil and water (1.5 s); then the hand.
    void arrive() { s.h.advance(4.1f); }
    void pressSwitch() {
        s.touch(k->m_pSwitch);
        s.release();
    }
    // On, and the oil shaken awake.
    void switchOn() {
        arrive();
        pressSwitch();
        s.h.advance(2.5f);
    }
    // Tipped in; waits out a pouring animation (2.3 s) when asked.
    void tip(ToolSprite* tool, float wait = 0.1f) {
        s.carryTo(tool);
        s.h.advance(wait);
    }
    bool waitFor(ToolSprite* R2::*tool, float seconds) {
        for (int i = 0; i < seconds * 60 && !StepStage::answers(k->*tool); ++i) s.h.frame();
        return StepStage::answers(k->*tool);
    }
    void firstBatch() {
        switchOn();
        tip(k->m_pOil, 2.4f);
        tip(k->m_pRiceBowl);
        tip(k->m_pBowl);
        tip(k->m_pWater, 2.4f);
    }
    void secondBatch() {
        ASSERT_TRUE(waitFor(&R2::m_pSalt, 8)) << "the second batch did not come";
        s.h.advance(1.6f);
        tip(k->m_pPeas);
        tip(k->m_pShrimp);
        tip(k->m_pWater, 2.4f);
        tip(k->m_pSalt, 2.4f);
    }
    // Both batches in, the stove in the middle and the spatula landed.
    void readyToStir() {
        firstBatch();
        secondBatch();
        ASSERT_TRUE(k->m_vTools.empty()) << "an ingredient is still out";
        ASSERT_TRUE(waitFor(&R2::m_pSpatula, 8)) << "the spatula did not come";
    }
    void pickUpSpatula() { s.flickTo(k->m_pSpatula, 0, true); }
    engine::Node* secondHand() const { return k->m_pStove->getChildByTag(R2::kSecondHand); }
};

}  // namespace

TEST(RisottoSkillet, TheOilGoesInFirstThenTheRestOfTheFirstBatch) {
    Skillet t;
    R2* k = t.k;
    ASSERT_NE(k, nullptr);
    t.arrive();
    EXPECT_TRUE(StepStage::answers(k->m_pSwitch));
    for (ToolSprite* tool : {k->m_pOil, k->m_pRiceBowl, k->m_pBowl, k->m_pWater})
        EXPECT_FALSE(StepStage::answers(tool)) << "usable before the stove is on";

    t.pressSwitch();
    EXPECT_TRUE(endsWith(k->m_pSwitch->getFileName(), "2/powr_on.png"));
    EXPECT_NE(loopId(), 0u) << "no boiling";
    EXPECT_EQ(soundRequests("playEffect", "boil.mp3"), 1);
    EXPECT_TRUE(k->m_pFire->isVisible());
    EXPECT_FALSE(k->m_pHand->isVisible());
    EXPECT_FALSE(StepStage::answers(k->m_pSwitch));
    // The stove front is not lifted over the pan by the press.
    EXPECT_EQ(k->m_pSwitch->getLocalZOrder(), 5);
    EXPECT_FALSE(StepStage::answers(k->m_pOil)) << "usable while it shakes";
    t.s.h.advance(2.5f);
    EXPECT_TRUE(StepStage::answers(k->m_pOil));
    for (ToolSprite* tool : {k->m_pRiceBowl, k->m_pBowl, k->m_pWater}) EXPECT_FALSE(StepStage::answers(tool));

    t.tip(k->m_pOil, 1.0f);
    EXPECT_EQ(k->m_pOil, nullptr);
    EXPECT_EQ(k->m_iStep, 1);
    for (ToolSprite* tool : {k->m_pRiceBowl, k->m_pBowl, k->m_pWater})
        EXPECT_FALSE(StepStage::answers(tool)) << "usable while the oil pours";
    t.s.h.advance(1.4f);
    EXPECT_EQ(soundRequests("playEffect", "add water.mp3"), 2);
    EXPECT_NE(t.s.h.findBySprite("2/oil_skillet.png", k->m_pSkillet), nullptr);
    for (ToolSprite* tool : {k->m_pRiceBowl, k->m_pBowl, k->m_pWater}) EXPECT_TRUE(StepStage::answers(tool));

    // The rest in any order; the bowls leave their empties behind.
    t.tip(k->m_pWater, 2.4f);
    t.tip(k->m_pBowl);
    EXPECT_NE(t.s.h.findBySprite("2/bowl1.png", k), nullptr);
    EXPECT_NE(t.s.h.findBySprite("2/skillet1.png", k->m_pSkillet), nullptr);
    t.tip(k->m_pRiceBowl);
    EXPECT_EQ(k->m_iStep, 4);
    EXPECT_EQ(k->m_pRice->getOpacity(), 0);
    t.s.h.advance(5.1f);
    EXPECT_EQ(k->m_iStep, 5);
    EXPECT_EQ(k->m_pRice->getOpacity(), 255) << "the rice in the pan did not show";
    EXPECT_NE(loopId(), 0u) << "the pot stopped boiling";
}

// The second batch may be taken while it still slides in. One taken on the way and let go
// short of the pan lies where it was coming to rest, on the screen.
TEST(RisottoSkillet, TheSecondBatchIsUsableWhileStillSliding) {
    const std::pair<int, int> shapes[] = {{960, 640}, {1024, 768}};
    for (auto [w, hgt] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        Skillet t(w, hgt);
        R2* k = t.k;
        t.firstBatch();
        ASSERT_TRUE(t.waitFor(&R2::m_pSalt, 8));
        ASSERT_GT(k->m_pSalt->getNumberOfRunningActions(), 0u) << "it has already arrived";
        t.s.h.advance(0.4f);
        EXPECT_TRUE(StepStage::answers(k->m_pPeas));
        t.tip(k->m_pSalt, 0);
        EXPECT_EQ(k->m_pSalt, nullptr) << "the sliding salt did not go in";
        EXPECT_EQ(k->m_iStep, 6);
        t.s.h.advance(2.4f);

        // The water is still on its way: taken and let go without reaching the pan.
        Skillet u(w, hgt);
        u.firstBatch();
        ASSERT_TRUE(u.waitFor(&R2::m_pWater, 8));
        u.s.h.advance(0.5f);
        ToolSprite* water = u.k->m_pWater;
        ASSERT_GT(water->getNumberOfRunningActions(), 0u);
        u.s.touch(water);
        u.s.moveBy(Vec2(-40, 30));
        u.s.release();
        u.s.h.advance(2.0f);
        engine::Rect box = water->getBoundingBox();
        engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        EXPECT_LE(box.getMaxX(), screen.width) << "let go on its way in, it stays off screen";
        EXPECT_GE(box.getMinX(), 0);
        u.tip(water, 0);
        EXPECT_EQ(u.k->m_pWater, nullptr);
    }
}

// Sideways moves of more than 10 points stir; forty of them cook the rice through pictures
// 3 to 5, and then the spatula stops.
TEST(RisottoSkillet, FortySidewaysStrokesOfMoreThanTenPointsCookTheRice) {
    struct Case {
        const char* name;
        bool horizontal;
        float speed;  // points a move
        int turnEvery;
        bool counts;
    };
    const Case cases[] = {
        {"sideways by 10", true, 10, 8, false},
        {"up and down", false, 30, 3, false},
        {"sideways by 11", true, 11, 8, true},
        {"sideways by 30", true, 30, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skillet t;
        R2* k = t.k;
        t.readyToStir();
        if (HasFatalFailure()) return;
        int fries = soundRequests("playEffect", "fry.mp3");
        float started = engine::Director::getInstance()->getTotalTime();
        t.pickUpSpatula();
        EXPECT_TRUE(endsWith(k->m_pSpatula->getFileName(), "2/spatula1.png"));
        // The long sideways move that brought it over the pan may count already.
        const int brought = k->m_iFryCount;
        if (!c.counts) {
            t.s.rub(c.horizontal, 200, c.speed, c.turnEvery);
            EXPECT_EQ(k->m_iFryCount, brought);
            EXPECT_EQ(k->m_iStep, 12);
            t.s.release();
            EXPECT_TRUE(endsWith(k->m_pSpatula->getFileName(), "2/spatula0.png"));
            continue;
        }
        for (int strokes = brought; strokes < 39; ++strokes) {
            t.s.rub(true, 1, c.speed, c.turnEvery);
            ASSERT_EQ(k->m_iFryCount, strokes + 1);
            int n = k->m_iFryCount;
            if (n % 10 == 0) {
                EXPECT_TRUE(endsWith(k->m_pRice->getFileName(), "rice" + std::to_string(n / 10 + 2) + "_skillet.png"));
                EXPECT_EQ(k->m_pRice->getLocalZOrder(), 30);
            }
        }
        EXPECT_EQ(k->m_iStep, 12);
        t.s.rub(true, 1, c.speed, c.turnEvery);
        float took = engine::Director::getInstance()->getTotalTime() - started;
        EXPECT_EQ(k->m_iFryCount, R2::kStirringDone);
        EXPECT_EQ(k->m_iStep, 13);
        EXPECT_TRUE(k->m_pSpatula->isCancelled());
        EXPECT_TRUE(endsWith(k->m_pRice->getFileName(), "rice5_skillet.png"));
        int fried = soundRequests("playEffect", "fry.mp3") - fries;
        EXPECT_GE(fried, 1);
        EXPECT_LE(fried, static_cast<int>(took / 2.0f) + 1);
        t.s.rub(true, 20, c.speed, c.turnEvery);
        EXPECT_EQ(k->m_iFryCount, R2::kStirringDone) << "the spatula still stirs";
        t.s.release();
        EXPECT_EQ(t.secondHand(), nullptr) << "the hand came before the spatula faded";
        t.s.h.advance(1.1f);
        ASSERT_NE(t.secondHand(), nullptr);
        EXPECT_TRUE(t.secondHand()->isVisible());
        EXPECT_TRUE(StepStage::answers(k->m_pSwitch));
        EXPECT_FALSE(k->m_bIsPower);
        EXPECT_NE(k->m_pSpatula->getParent(), nullptr);
    }
}

// "Off" ends the step once: the loop stops and is forgotten, both hands go, the switch is
// not lifted over the pan, and a second press does nothing.
TEST(RisottoSkillet, SwitchingOffEndsTheStepOnce) {
    Skillet t;
    R2* k = t.k;
    t.readyToStir();
    if (HasFatalFailure()) return;
    t.pickUpSpatula();
    t.s.rub(true, 39 - k->m_iFryCount, 14, 6);
    t.s.release();
    EXPECT_EQ(k->m_iStep, 12) << "released mid-stir, the count must hold";
    t.pickUpSpatula();
    t.s.rub(true, 1, 14, 6);
    t.s.release();
    ASSERT_EQ(k->m_iStep, 13);
    t.s.h.advance(1.3f);
    ASSERT_TRUE(StepStage::answers(k->m_pSwitch));
    EXPECT_EQ(t.s.game->preparedDecoration, nullptr);

    t.pressSwitch();
    EXPECT_TRUE(t.s.game->decorationPrepared);
    DecorationLayer* decoration = t.s.game->preparedDecoration;
    EXPECT_NE(decoration, nullptr);
    EXPECT_EQ(loopId(), 0u);
    EXPECT_GE(soundRequests("stopEffect"), 1);
    EXPECT_FALSE(k->m_pFire->isVisible());
    EXPECT_FALSE(t.secondHand()->isVisible()) << "the second hand still points at the switch";
    EXPECT_FALSE(k->m_pHand->isVisible());
    EXPECT_TRUE(endsWith(k->m_pSwitch->getFileName(), "2/powr_off.png"));
    EXPECT_EQ(k->m_pSwitch->getLocalZOrder(), 5) << "the stove front is drawn over the pan";
    EXPECT_FALSE(StepStage::answers(k->m_pSwitch));
    t.pressSwitch();
    t.s.h.advance(1.0f);
    EXPECT_EQ(t.s.game->preparedDecoration, decoration) << "a second decoration was handed over";
}

// A child on phones and tablets: a carry that falls short, wobbly ones, pauses, and rubs
// that wander; the stove comes to the middle of the screen in points and the spatula's
// pan is where the skillet stops.
TEST(RisottoSkillet, AChildCooksTheRisottoOnEveryScreenShape) {
    const std::pair<int, int> shapes[] = {{960, 640}, {1138, 640}, {1024, 768}};
    for (auto [w, hgt] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        Skillet t(w, hgt);
        R2* k = t.k;
        t.s.h.advance(5.0f);
        t.pressSwitch();
        t.s.h.advance(3.0f);
        // Each ingredient: first dropped short, then carried with a wobble and a pause.
        auto carry = [&t](ToolSprite* tool) {
            t.s.touch(tool);
            Vec2 target = t.s.fingerFor(tool, t.s.finger, t.s.targetCentre(tool));
            Vec2 way = target - t.s.finger;
            t.s.moveTo(t.s.finger + way * 0.5f + Vec2(0, 35), 20);
            t.s.h.advance(0.5f);
            t.s.moveTo(t.s.finger + way * 0.2f - Vec2(0, 50), 10);
            t.s.moveTo(target + Vec2(-12, 8), 20);
            t.s.release();
            t.s.h.advance(3.0f);
        };
        ToolSprite* oil = k->m_pOil;
        t.s.touch(oil);
        t.s.moveBy(Vec2(-60, 20));
        t.s.release();
        EXPECT_EQ(k->m_pOil, oil) << "the short drop went in";
        carry(k->m_pOil);
        for (ToolSprite* R2::*tool : {&R2::m_pBowl, &R2::m_pWater, &R2::m_pRiceBowl}) carry(k->*tool);
        ASSERT_GE(k->m_iStep, 4) << "the first batch is not in";
        ASSERT_TRUE(t.waitFor(&R2::m_pSalt, 8));
        t.s.h.advance(2.0f);
        for (ToolSprite* R2::*tool : {&R2::m_pShrimp, &R2::m_pSalt, &R2::m_pPeas, &R2::m_pWater}) carry(k->*tool);
        ASSERT_TRUE(k->m_vTools.empty()) << "the second batch is not in";
        ASSERT_TRUE(t.waitFor(&R2::m_pSpatula, 8));

        engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        EXPECT_NEAR(k->m_pStove->getPositionX(), screen.width / 2, 0.5f) << "the stove is not in the middle";
        engine::Rect pan = k->m_pSpatula->getTargetRects().at(0);
        Vec2 skillet = k->m_pSkillet->getParent()->convertToWorldSpace(k->m_pSkillet->getPosition());
        EXPECT_FLOAT_EQ(pan.origin.x, skillet.x - 151) << "the spatula's pan is not under the skillet";
        EXPECT_FLOAT_EQ(pan.origin.y, skillet.y - 80);

        // Stirring: a few quick rubs, a pause, a let-go, more rubs.
        t.s.carryTo(k->m_pSpatula, 0, 0.4f, true);
        int round = 0;
        while (k->m_iStep == 12 && round++ < 40) {
            t.s.rub(true, 6, 16, 5);
            t.s.moveBy(Vec2(0, round % 2 ? 6.0f : -6.0f));  // the rubs wander up and down
            if (round % 5 == 0) t.s.h.advance(0.7f);
            if (round == 7) {
                t.s.release();
                t.s.h.advance(1.0f);
                t.s.carryTo(k->m_pSpatula, 0, 0.3f, true);
            }
        }
        t.s.release();
        ASSERT_EQ(k->m_iStep, 13) << "the child's stirring did not cook it";
        t.s.h.advance(2.0f);
        t.pressSwitch();
        EXPECT_TRUE(t.s.game->decorationPrepared);
        EXPECT_EQ(loopId(), 0u);
    }
}
