// The risotto's first step played the way a child plays it: the onion tipped onto the
// board and chopped with the knife, then the garlic, on the screen shapes of phones and
// tablets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "recipes/risotto/risottoStepLayer1.h"
#include "recipes/risotto/risottoStepLayer2.h"
#include "tests/support/StepStage.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::soundRequests;
using kitchen_test::StepStage;

namespace {

using R1 = risottoStepLayer1;

std::string picture(engine::Sprite* s) { return s ? s->getFileName() : ""; }

struct Cutting {
    StepStage s;
    R1* c;

    explicit Cutting(int w = 960, int h = 640) : s(2, w, h), c(s.as<R1>()) {}

    // The board (1 s), the onion (1.5 s), the knife (1.5 s).
    void arrive() { s.h.advance(4.2f); }
    engine::Sprite* vegetable() const { return c->m_iStep < 2 ? c->m_pOnion : c->m_pGarlic; }
    // The knife brought over the board in one move: that move is the first cut.
    void pickUpKnife() { s.flickTo(c->m_pKnife, 0, true); }
    // Cuts until the vegetable is done, rubbing `speed` points a move.
    void cutThrough(float speed = 12, int turnEvery = 10) {
        pickUpKnife();
        int step = c->m_iStep;
        for (int i = 0; i < 100 && c->m_iStep == step; ++i) s.rub(true, 1, speed, turnEvery);
        s.release();
    }
    // The onion cut, its bowl gone and the garlic in place (at most 5 s).
    void onionDone() {
        arrive();
        s.carryTo(c->m_pOnionTool);
        cutThrough();
        for (int i = 0; i < 360 && !StepStage::answers(c->m_pGarlicTool); ++i) s.h.frame();
    }
    // The world point the vegetable must reach: left of the bowl by 268, on its baseline.
    Vec2 bowlPoint(engine::Sprite* bowl) const {
        return bowl->getParent()->convertToWorldSpace(bowl->getPosition() - Vec2(268, 0));
    }
};

}  // namespace

TEST(RisottoCutting, StartsTheRisottoAndOnlyTheOnionAnswersOnceEverythingHasArrived) {
    Cutting t;
    ASSERT_NE(t.c, nullptr) << "the risotto does not start with the cutting board";
    EXPECT_EQ(t.c->m_iStep, 0);
    for (ToolSprite* tool : {t.c->m_pOnionTool, t.c->m_pGarlicTool, t.c->m_pKnife})
        EXPECT_FALSE(StepStage::answers(tool));
    t.arrive();
    EXPECT_TRUE(StepStage::answers(t.c->m_pOnionTool));
    EXPECT_FALSE(StepStage::answers(t.c->m_pKnife)) << "nothing lies on the board yet";
    EXPECT_FALSE(StepStage::answers(t.c->m_pGarlicTool));
}

TEST(RisottoCutting, TheKnifeCountsOnlyWhileItsVegetableLiesOnTheBoard) {
    Cutting t;
    t.arrive();
    // Rubbing over the empty board does nothing: the knife does not even take the press.
    t.pickUpKnife();
    t.s.rub(true, 60);
    t.s.release();
    EXPECT_EQ(t.c->m_iCutCount, 0);

    t.s.carryTo(t.c->m_pOnionTool);
    EXPECT_EQ(t.c->m_pOnionTool, nullptr);
    EXPECT_TRUE(endsWith(picture(t.c->m_pOnion), "1/onion0.png"));
    EXPECT_EQ(t.c->m_pOnion->getParent(), t.c->m_pBoard);
    EXPECT_EQ(soundRequests("playEffect", "add.mp3"), 1);
    EXPECT_TRUE(StepStage::answers(t.c->m_pKnife));
    t.cutThrough();
    EXPECT_EQ(t.c->m_iStep, 1);

    // While the onion goes into its bowl and the garlic comes, the knife is off.
    for (int i = 0; i < 360 && !StepStage::answers(t.c->m_pGarlicTool); ++i) {
        ASSERT_FALSE(StepStage::answers(t.c->m_pKnife)) << "at frame " << i;
        t.s.h.frame();
    }
    ASSERT_TRUE(StepStage::answers(t.c->m_pGarlicTool));
    EXPECT_EQ(t.c->m_iStep, 2);
    t.pickUpKnife();
    t.s.rub(true, 20);
    t.s.release();
    EXPECT_EQ(t.c->m_iCutCount, 0);

    t.s.carryTo(t.c->m_pGarlicTool);
    EXPECT_EQ(t.c->m_iStep, 3);
    EXPECT_TRUE(endsWith(picture(t.c->m_pGarlic), "1/garlic1.png"));
    EXPECT_TRUE(StepStage::answers(t.c->m_pKnife));
}

// Forty knife moves over the board cut a vegetable, however fast or slow the moves, with a
// new picture every ten and the cutting sound at most every half second.
TEST(RisottoCutting, FortyMovesAtAnySpeedCutEachVegetable) {
    struct Case {
        bool garlic;
        float speed;      // points a move
        int turnEvery;    // moves
        float pause;      // seconds between moves (a slow child)
        const char* pictures[3];
    };
    const Case cases[] = {
        {false, 12, 10, 0, {"onion1.png", "onion2.png", "onion3.png"}},
        {false, 1, 30, 0, {"onion1.png", "onion2.png", "onion3.png"}},
        {false, 60, 2, 0, {"onion1.png", "onion2.png", "onion3.png"}},
        {false, 6, 10, 0.2f, {"onion1.png", "onion2.png", "onion3.png"}},
        {true, 12, 10, 0, {"garlic2.png", "garlic3.png", "garlic4.png"}},
        {true, 60, 2, 0.05f, {"garlic2.png", "garlic3.png", "garlic4.png"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.garlic ? "garlic" : "onion") + " at " + std::to_string(k.speed) + " a move, " +
                     std::to_string(k.pause) + " s apart");
        Cutting t;
        if (k.garlic) {
            t.onionDone();
            t.s.carryTo(t.c->m_pGarlicTool);
        } else {
            t.arrive();
            t.s.carryTo(t.c->m_pOnionTool);
        }
        int step = t.c->m_iStep;
        int cutsBefore = soundRequests("playEffect", "cut.mp3");
        Vec2 pickedUp = t.s.h.designPosition(t.c->m_pKnife);
        float started = engine::Director::getInstance()->getTotalTime();
        t.pickUpKnife();
        for (int moves = 1; moves < 40; ++moves) {
            if (moves % 10 == 0) {
                EXPECT_TRUE(endsWith(picture(t.vegetable()), k.pictures[moves / 10 - 1])) << "after " << moves;
            }
            ASSERT_EQ(t.c->m_iCutCount, moves);
            if (k.pause > 0) t.s.h.advance(k.pause);
            t.s.rub(true, 1, k.speed, k.turnEvery);
        }
        float took = engine::Director::getInstance()->getTotalTime() - started;
        EXPECT_EQ(t.c->m_iStep, step + 1) << "forty moves did not cut it";
        EXPECT_EQ(t.c->m_iCutCount, 0);
        EXPECT_TRUE(t.c->m_pKnife->isCancelled());
        EXPECT_TRUE(endsWith(picture(t.c->m_pKnife), "1/knife0.png"));
        int cuts = soundRequests("playEffect", "cut.mp3") - cutsBefore;
        EXPECT_GE(cuts, 1);
        EXPECT_LE(cuts, static_cast<int>(took / 0.5f) + 1) << "in " << took << " s";
        t.s.release();
        t.s.h.advance(1.05f);
        Vec2 back = t.s.h.designPosition(t.c->m_pKnife);
        EXPECT_NEAR(back.x, pickedUp.x, 0.5f);
        EXPECT_NEAR(back.y, pickedUp.y, 0.5f);
    }
}

TEST(RisottoCutting, LettingGoMidCutKeepsTheCount) {
    Cutting t;
    t.arrive();
    t.s.carryTo(t.c->m_pOnionTool);
    Vec2 rest = t.s.h.designPosition(t.c->m_pKnife);
    t.pickUpKnife();
    t.s.rub(true, 24);
    EXPECT_EQ(t.c->m_iCutCount, 25);
    t.s.release();
    t.s.h.advance(ToolSprite::kGlideSeconds);
    Vec2 back = t.s.h.designPosition(t.c->m_pKnife);
    EXPECT_NEAR(back.x, rest.x, 0.01f) << "the knife did not glide back";
    EXPECT_NEAR(back.y, rest.y, 0.01f);
    EXPECT_TRUE(endsWith(picture(t.c->m_pKnife), "1/knife0.png"));
    EXPECT_TRUE(endsWith(picture(t.c->m_pOnion), "onion2.png"));
    EXPECT_EQ(t.c->m_iCutCount, 25);

    t.s.h.advance(2.0f);
    EXPECT_EQ(t.c->m_iCutCount, 25);
    t.pickUpKnife();
    EXPECT_TRUE(endsWith(picture(t.c->m_pKnife), "1/knife1.png"));
    t.s.rub(true, 13);
    EXPECT_EQ(t.c->m_iStep, 0);
    t.s.rub(true, 1);
    EXPECT_EQ(t.c->m_iStep, 1);
}

// A child's play on phones and tablets: a carry that falls short and one that wobbles,
// cutting with pauses and a let-go; each vegetable ends in its own bowl (the bowl's point
// taken into the board's space), and the risotto's skillet step is handed over once.
TEST(RisottoCutting, AChildCutsBothVegetablesIntoTheirBowlsOnEveryScreenShape) {
    const std::pair<int, int> shapes[] = {{960, 640}, {1138, 640}, {1024, 768}};
    for (auto [w, hgt] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        Cutting t(w, hgt);
        R1* c = t.c;
        t.arrive();
        for (ToolSprite** tool : {&c->m_pOnionTool, &c->m_pGarlicTool}) {
            ToolSprite* vegetableTool = *tool;
            Vec2 home = t.s.h.designPosition(vegetableTool);
            // Short of the board first: it goes back where it was picked up.
            t.s.touch(vegetableTool);
            Vec2 target = t.s.fingerFor(vegetableTool, t.s.finger, t.s.targetCentre(vegetableTool));
            t.s.moveTo(t.s.finger + (target - t.s.finger) * 0.4f + Vec2(0, 30), 25);
            t.s.h.advance(0.6f);
            t.s.release();
            ASSERT_NE(*tool, nullptr);
            // A whole second: the glide back is over, and the step's once-a-second control
            // keeps the phase the rest of this play was written for.
            t.s.h.advance(1.0f);
            EXPECT_NEAR(t.s.h.designPosition(vegetableTool).x, home.x, 0.01f);
            // Then over it with a wobble and a pause on the way.
            t.s.touch(vegetableTool);
            Vec2 mid = t.s.finger + (target - t.s.finger) * 0.5f;
            t.s.moveTo(mid + Vec2(0, 40), 15);
            t.s.h.advance(0.4f);
            t.s.moveTo(mid - Vec2(0, 25), 8);
            t.s.moveTo(target + Vec2(10, -6), 20);
            t.s.release();
            ASSERT_EQ(*tool, nullptr) << "the vegetable was not tipped onto the board";

            int step = c->m_iStep;
            engine::Sprite* vegetable = t.vegetable();
            // Slow rubs with pauses, and once a let-go and a new grip.
            t.s.carryTo(c->m_pKnife, 0, 0.4f, true);
            for (int stroke = 0; stroke < 30 && c->m_iStep == step; ++stroke) {
                t.s.rub(true, 8, 9, 8);
                if (stroke % 4 == 3) t.s.h.advance(0.5f);
                if (stroke != 5) continue;
                t.s.release();
                t.s.h.advance(1.0f);
                t.s.carryTo(c->m_pKnife, 0, 0.3f, true);
            }
            t.s.release();
            ASSERT_EQ(c->m_iStep, step + 1) << "the child's cutting did not finish it";

            bool garlic = tool == &c->m_pGarlicTool;
            engine::Sprite* bowl = garlic ? c->m_pGarlicBowl : c->m_pOnionBowl;
            Vec2 into = t.bowlPoint(bowl);
            // The next tick (within 1 s) sends it on its 1.5 s way.
            for (int i = 0; i < 160 && vegetable->isVisible(); ++i) t.s.h.frame();
            ASSERT_FALSE(vegetable->isVisible()) << "still on its way to the bowl";
            Vec2 landed = vegetable->getParent()->convertToWorldSpace(vegetable->getPosition());
            EXPECT_NEAR(landed.x, into.x, 0.5f) << "beside its bowl";
            EXPECT_NEAR(landed.y, into.y, 0.5f) << "beside its bowl";
            EXPECT_NE(bowl->getChildByTag(R1::kVegetable), nullptr);
            if (!garlic) {
                EXPECT_EQ(t.s.game->nextStep, nullptr);
                for (int i = 0; i < 240 && !StepStage::answers(c->m_pGarlicTool); ++i) t.s.h.frame();
                ASSERT_TRUE(StepStage::answers(c->m_pGarlicTool));
                EXPECT_GT(t.s.h.designPosition(bowl).x, w) << "the onion's bowl did not leave";
            }
        }
        StepLayer* next = t.s.game->nextStep;
        ASSERT_NE(dynamic_cast<risottoStepLayer2*>(next), nullptr);
        t.s.h.advance(5.0f);
        EXPECT_EQ(t.s.game->nextStep, next) << "handed over more than once";
        EXPECT_EQ(c->m_iStep, 5);
    }
}

TEST(RisottoCutting, TheSkilletComesAboutOneAndAHalfSecondsAfterTheTickFollowingTheLastCut) {
    Cutting t;
    t.onionDone();
    t.s.carryTo(t.c->m_pGarlicTool);
    t.cutThrough();
    ASSERT_EQ(t.c->m_iStep, 4);
    int frames = 0;
    for (; frames < 240 && !t.s.game->nextStep; ++frames) t.s.h.frame();
    ASSERT_NE(t.s.game->nextStep, nullptr);
    EXPECT_GE(frames / 60.0f, 1.45f);
    EXPECT_LE(frames / 60.0f, 2.55f);
    // Next brings the skillet; leaving the board silences its sounds.
    int stops = soundRequests("stopAllEffects");
    t.s.pressNext();
    EXPECT_GT(soundRequests("stopAllEffects"), stops);
    EXPECT_NE(dynamic_cast<risottoStepLayer2*>(t.s.game->currentStep), nullptr);
}
