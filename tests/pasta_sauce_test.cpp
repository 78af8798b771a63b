// The last pasta step, played the way a child plays it: the stove switched on, the oil
// poured, onion, tomatoes and seasoning tipped into the skillet, the sauce stirred
// sideways, the stove switched off and the sauce poured over the pasta.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "decoration/DecorationLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "recipes/pasta/PastaStepLayer4.h"
#include "services/AudioHelp.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Rect;
using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::loopId;
using kitchen_test::soundRequests;
using kitchen_test::StepStage;

namespace {

using P4 = PastaStepLayer4;

StepLayer* makeSauce(GameLayer* g) { return P4::create(g); }

// A point of the tool that no tool drawn over it covers: where a child takes hold of it.
Vec2 visiblePoint(StepStage& s, ToolSprite* tool) {
    Rect box = tool->getBoundingBox();
    const auto& siblings = tool->getParent()->getChildren();
    auto covered = [&](Vec2 p) {
        for (engine::Node* n : siblings) {
            if (n == tool || !dynamic_cast<ToolSprite*>(n) || !n->isVisible()) continue;
            bool above = n->getLocalZOrder() > tool->getLocalZOrder() ||
                         (n->getLocalZOrder() == tool->getLocalZOrder() && n->getOrderOfArrival() > tool->getOrderOfArrival());
            if (above && n->getBoundingBox().containsPoint(p)) return true;
        }
        return false;
    };
    for (float fy : {0.5f, 0.7f, 0.3f, 0.85f, 0.15f})
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            Vec2 p(box.getMinX() + box.size.width * fx, box.getMinY() + box.size.height * fy);
            if (!covered(p)) {
                Vec2 d = s.design(tool->getParent()->convertToWorldSpace(p));
                return Vec2(std::round(d.x), std::round(d.y));
            }
        }
    return s.grabPoint(tool);
}

// A child's carry: picked up where it shows, a wavering path with a pause half-way, a
// little past the target and back onto it. Lets go unless `keepDown`.
void childCarry(StepStage& s, ToolSprite* tool, int index, bool keepDown = false) {
    Vec2 grab = visiblePoint(s, tool);
    s.touchAt(grab);
    // Aimed once held: some tools take hold by another point when picked up.
    Vec2 end = s.fingerFor(tool, grab, s.targetCentre(tool, index));
    s.moveTo(grab + (end - grab) * 0.5f + Vec2(0, 30), 24);
    s.h.advance(0.7f);
    s.moveTo(end + Vec2(14, -10), 20);
    s.moveTo(end, 5);
    if (!keepDown) s.release();
}

void tap(StepStage& s, engine::Node* node) {
    s.touch(node);
    s.release();
}

bool skilletShows(P4* p, const char* picture) {
    for (engine::Node* n : p->m_pSkillet->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(n); sprite && endsWith(sprite->getFileName(), picture))
            return true;
    return false;
}

// Requests since `from` that stopped the effect `id` (one by one or all at once).
int stopsOf(unsigned id, size_t from) {
    const auto& log = engine::AudioEngine::getInstance()->getRequests();
    int n = 0;
    for (size_t i = from; i < log.size(); ++i)
        if ((log[i].kind == "stopEffect" && log[i].id == id) || log[i].kind == "stopAllEffects") ++n;
    return n;
}

size_t requestCount() { return engine::AudioEngine::getInstance()->getRequests().size(); }

// Switched on, everything in, the stove moved to the middle: the spatula is ready.
void playToTheSpatula(StepStage& s) {
    auto* p = s.as<P4>();
    s.h.advance(3.1f);
    tap(s, p->m_pSwitch);
    ASSERT_TRUE(s.until([p] { return StepStage::answers(p->m_pOil); }, 4));
    childCarry(s, p->m_pOil, 0);
    for (ToolSprite** t : {&p->m_pOnion, &p->m_pSeasoning, &p->m_pTomatoes}) {
        ASSERT_TRUE(s.until([t] { return StepStage::answers(*t); }, 4));
        childCarry(s, *t, 0);
    }
    ASSERT_TRUE(s.until([p] { return StepStage::answers(p->m_pSpatula); }, 8));
}

}  // namespace

TEST(PastaSauce, OilFirstThenTheRestStirredNinetyTimesAndServedOnEveryScreenShape) {
    for (auto [w, hgt] : {std::pair{960, 640}, {1138, 640}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        StepStage s(makeSauce, w, hgt);
        auto* p = s.as<P4>();
        ASSERT_NE(p, nullptr);
        ToolSprite* ingredients[] = {p->m_pOil, p->m_pOnion, p->m_pTomatoes, p->m_pSeasoning};

        // Everything slides in; only the switch answers, once the hand shows it.
        s.h.advance(2.9f);
        EXPECT_FALSE(StepStage::answers(p->m_pSwitch));
        s.h.advance(0.2f);
        ASSERT_TRUE(StepStage::answers(p->m_pSwitch));
        EXPECT_TRUE(p->m_pHand->isVisible());
        for (ToolSprite* t : ingredients) EXPECT_FALSE(StepStage::answers(t));

        tap(s, p->m_pSwitch);
        EXPECT_EQ(soundRequests("playEffect", "boil.mp3"), 1);
        EXPECT_NE(loopId(), 0u);
        EXPECT_TRUE(p->m_pFire->isVisible());
        EXPECT_FALSE(StepStage::answers(p->m_pOil)) << "the bottle is still shaking";
        ASSERT_TRUE(s.until([p] { return StepStage::answers(p->m_pOil); }, 4));
        for (ToolSprite* t : {p->m_pOnion, p->m_pTomatoes, p->m_pSeasoning}) EXPECT_FALSE(StepStage::answers(t));

        // The oil pours for a while; the rest waits for it.
        childCarry(s, p->m_pOil, 0);
        EXPECT_EQ(p->m_pOil, nullptr);
        EXPECT_EQ(p->m_iStep, 1);
        EXPECT_EQ(p->m_vTools.size(), 3u);
        EXPECT_EQ(soundRequests("playEffect", "add water.mp3"), 1);
        s.h.advance(1.0f);
        EXPECT_EQ(soundRequests("playEffect", "add water.mp3"), 2);
        EXPECT_FALSE(StepStage::answers(p->m_pOnion));
        s.h.advance(1.4f);
        EXPECT_TRUE(skilletShows(p, "oil_4_skillet.png"));
        for (ToolSprite* t : {p->m_pOnion, p->m_pTomatoes, p->m_pSeasoning}) EXPECT_TRUE(StepStage::answers(t));

        // The onion tips at once and its plate goes back; nothing waits for it.
        childCarry(s, p->m_pOnion, 0);
        EXPECT_EQ(p->m_iStep, 2);
        EXPECT_TRUE(skilletShows(p, "onion1_skillet.png"));
        EXPECT_TRUE(StepStage::answers(p->m_pTomatoes));

        childCarry(s, p->m_pTomatoes, 0);
        EXPECT_EQ(p->m_iStep, 3);
        EXPECT_FALSE(StepStage::answers(p->m_pSeasoning)) << "while the tomatoes go in";
        ASSERT_TRUE(s.until([p] { return StepStage::answers(p->m_pSeasoning); }, 4));
        EXPECT_TRUE(skilletShows(p, "tomatoes_3_skillet.png"));
        childCarry(s, p->m_pSeasoning, 0);
        EXPECT_GE(p->m_iStep, 4) << "the next tick may already have come";
        EXPECT_TRUE(p->m_vTools.empty());

        // A pause, then the stove and the skillet move to the middle and the spatula drops.
        ASSERT_TRUE(s.until([p] { return p->m_iStep == 7; }, 5));
        ASSERT_TRUE(s.until([p] { return StepStage::answers(p->m_pSpatula); }, 3));
        float middle = engine::Director::getInstance()->getWinSize().width / 2;
        EXPECT_FLOAT_EQ(p->m_pStove->getParent()->convertToWorldSpace(p->m_pStove->getPosition()).x, middle);
        EXPECT_TRUE(skilletShows(p, "Italian_4_skillet.png"));

        // Brisk sideways rubs: sauce pictures at 30 and 60, done at 90.
        childCarry(s, p->m_pSpatula, 0, true);
        EXPECT_TRUE(endsWith(p->m_pSpatula->getFileName(), "spatula_1.png"));
        ToolSprite* spatula = p->m_pSpatula;
        for (int moves = 0; moves < 400 && p->m_iFryCount < 90; ++moves) {
            int before = p->m_iFryCount;
            s.rub(true, 1);
            if (p->m_iFryCount == before) continue;
            if (p->m_iFryCount == 29) {
                EXPECT_TRUE(skilletShows(p, "oil_4_skillet.png"));
            }
            if (p->m_iFryCount == 30) {
                EXPECT_TRUE(skilletShows(p, "batter_0_skillet.png"));
            }
            if (p->m_iFryCount == 30) {
                EXPECT_FALSE(skilletShows(p, "oil_4_skillet.png"));
            }
            if (p->m_iFryCount == 60) {
                EXPECT_TRUE(skilletShows(p, "batter_1_skillet.png"));
                EXPECT_NE(p->m_pSkillet->getChildByTag(P4::kCookedSauceTag), nullptr);
            }
            if (p->m_iFryCount == 45 && w == 960) s.h.screenshot(kitchen_test::Harness::outputDir() + "/pasta_sauce.png");
        }
        ASSERT_EQ(p->m_iFryCount, 90);
        EXPECT_EQ(p->m_pSpatula, nullptr);
        EXPECT_TRUE(spatula->isCancelled()) << "the spatula stirs on while it fades";
        ASSERT_NE(p->m_pStove->getChildByTag(P4::kSecondHandTag), nullptr);
        EXPECT_TRUE(StepStage::answers(p->m_pSwitch));
        EXPECT_FALSE(p->m_bIsPower);
        int fries = soundRequests("playEffect", "fry.mp3");
        s.rub(true, 60);
        s.release();
        EXPECT_EQ(p->m_iFryCount, 90);
        EXPECT_EQ(soundRequests("playEffect", "fry.mp3"), fries) << "fried on after the sauce was done";

        // Off: the loop stops, the pan fades, the plate and the sauce come.
        unsigned loop = loopId();
        size_t mark = requestCount();
        tap(s, p->m_pSwitch);
        EXPECT_EQ(loopId(), 0u);
        EXPECT_EQ(stopsOf(loop, mark), 1);
        EXPECT_EQ(p->m_pFire, nullptr);
        ASSERT_TRUE(s.until([p] { return p->m_iStep == 11; }, 5));
        ASSERT_TRUE(s.until([p] { return p->m_pPlate != nullptr; }, 3));
        ToolSprite* sauce = dynamic_cast<ToolSprite*>(p->getChildByTag(P4::kSauceTag));
        ASSERT_NE(sauce, nullptr);
        EXPECT_FALSE(StepStage::answers(sauce)) << "answers while it slides in";
        ASSERT_TRUE(s.until([sauce] { return StepStage::answers(sauce); }, 1.5f));
        s.h.advance(0.6f);
        EXPECT_EQ(p->m_iStep, 12);

        // The plate's rect lies where the plate has come to rest.
        Vec2 plate = p->m_pPlate->getParent()->convertToWorldSpace(p->m_pPlate->getPosition());
        EXPECT_EQ(sauce->getTargetRects().at(0).origin, plate + Vec2(-90, 90));

        // Carried over, and looked at the moment it pours.
        engine::RefPtr<ToolSprite> poured(sauce);
        Vec2 grab = visiblePoint(s, sauce);
        s.touchAt(grab);
        Vec2 end = s.fingerFor(sauce, grab, s.targetCentre(sauce));
        for (int i = 1; i <= 40 && poured->getParent(); ++i) s.moveTo(grab + (end - grab) * (i / 40.0f));
        EXPECT_EQ(p->getChildByTag(P4::kSauceTag), nullptr);
        EXPECT_EQ(soundRequests("playEffect", "add.mp3"), 1);
        EXPECT_EQ(p->m_iStep, 13);
        ASSERT_NE(s.game->preparedDecoration, nullptr);
        EXPECT_TRUE(s.game->decorationPrepared);
        EXPECT_TRUE(s.game->nextButton->isVisible());
        ASSERT_EQ(p->m_pPlate->getChildrenCount(), 1u);
        EXPECT_TRUE(endsWith(static_cast<engine::Sprite*>(p->m_pPlate->getChildren()[0])->getFileName(),
                             "pasta_plate_0.png"));
        // The empty plate stands where the sauce was poured from (it goes home and fades later).
        engine::Sprite* empty = s.h.findBySprite("images/pastaStep/6/plate.png", p);
        ASSERT_NE(empty, nullptr);
        EXPECT_FLOAT_EQ(empty->getBoundingBox().getMidX(), poured->getBoundingBox().getMidX());
        EXPECT_FLOAT_EQ(empty->getBoundingBox().getMinY(), poured->getBoundingBox().getMinY());
        DecorationLayer* decoration = s.game->preparedDecoration;
        s.moveBy(Vec2(-20, 0));
        s.release();
        s.h.advance(2);
        EXPECT_EQ(s.game->preparedDecoration, decoration) << "handed over twice";
        if (w == 960) s.h.screenshot(kitchen_test::Harness::outputDir() + "/pasta_served.png");
    }
}

TEST(PastaSauce, OnlySidewaysMovesOfMoreThanFivePointsStir) {
    struct Case {
        const char* name;
        bool horizontal;
        float speed;
        bool counts;
    } cases[] = {{"up and down", false, 12, false}, {"sideways, slow", true, 5, false}, {"sideways", true, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepStage s(makeSauce);
        auto* p = s.as<P4>();
        playToTheSpatula(s);
        childCarry(s, p->m_pSpatula, 0, true);
        int before = p->m_iFryCount;
        s.rub(c.horizontal, 40, c.speed, 10);
        EXPECT_EQ(p->m_iFryCount - before, c.counts ? 40 : 0);
        s.release();
    }
}

TEST(PastaSauce, TheFrySoundStartsAtMostEveryTwoSecondsAndAfreshAfterALift) {
    StepStage s(makeSauce);
    auto* p = s.as<P4>();
    playToTheSpatula(s);
    childCarry(s, p->m_pSpatula, 0, true);
    int start = soundRequests("playEffect", "fry.mp3");
    auto fries = [&] { return soundRequests("playEffect", "fry.mp3") - start; };
    // A stroke every three frames for three seconds: 60 strokes, two sounds.
    for (int i = 0; i < 60; ++i) {
        s.rub(true, 1, 8, 5);
        s.h.advance(2.0f / 60);
        if (i == 0) {
            EXPECT_EQ(fries(), 1) << "no sound at the first stroke";
        }
    }
    EXPECT_EQ(fries(), 2);
    // Lifted and picked up again: the next stroke sounds at once, though 2 s have not passed.
    s.release();
    EXPECT_EQ(fries(), 2);
    s.flickTo(p->m_pSpatula, 0, true);
    s.rub(true, 2, 8, 5);
    EXPECT_EQ(fries(), 3) << "the lift did not let the sound start again";
    s.release();

    // The next visit of the step fries afresh, with this one's gate still closed.
    auto* again = P4::create(s.game);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->m_bCanPlayFrySound);
    EXPECT_TRUE(again->m_bFrySoundGate);
    EXPECT_EQ(again->m_iFryCount, 0);
    EXPECT_EQ(again->m_iStep, 0);
}

TEST(PastaSauce, LettingGoOfAToolCutsItsSoundsButThePotBoilsOn) {
    StepStage s(makeSauce);
    auto* p = s.as<P4>();
    s.h.advance(3.1f);
    tap(s, p->m_pSwitch);
    unsigned loop = loopId();
    ASSERT_NE(loop, 0u);
    ASSERT_TRUE(s.until([p] { return StepStage::answers(p->m_pOil); }, 4));
    size_t mark = requestCount();
    // Picked up, carried a little way and let go before the skillet.
    s.touch(p->m_pOil);
    s.moveTo(s.finger + Vec2(-60, 20), 12);
    s.release();
    EXPECT_EQ(loopId(), loop);
    EXPECT_EQ(stopsOf(loop, mark), 0) << "the boiling stopped with the flame still burning";
    EXPECT_GE(soundRequests("stopAllEffectsExcept"), 1);
    // And the player does keep the loop while cutting the rest.
    auto* audio = engine::AudioEngine::getInstance();
    if (audio->isDeviceOpen()) {
        unsigned kept = audio->playEffect("Sounds/stir the batter.mp3", true);
        unsigned once = audio->playEffect("Sounds/slide.mp3");
        audio->stopAllEffectsExcept(kept);
        EXPECT_TRUE(audio->isEffectPlaying(kept));
        EXPECT_FALSE(audio->isEffectPlaying(once));
        audio->stopEffect(kept);
    }
}

TEST(PastaSauce, StartingOverWhileItBoilsLeavesNoLoopBehind) {
    StepStage s(makeSauce);
    auto* p = s.as<P4>();
    s.h.advance(3.1f);
    tap(s, p->m_pSwitch);
    ASSERT_NE(loopId(), 0u);
    s.startOver();
    EXPECT_EQ(s.h.findFirst<P4>(), nullptr);
    EXPECT_EQ(loopId(), 0u);
    AudioHelp::getInstance()->playLoofEffect("boil.mp3");
    EXPECT_NE(loopId(), 0u) << "the next loop was refused";
    AudioHelp::getInstance()->stopLoofEffect();
}
