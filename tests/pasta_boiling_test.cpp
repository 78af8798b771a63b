// The third pasta step, played the way a child plays it: the stove switched on, the water
// heating through its pictures until it boils, the raw pasta tipped into the pot, the
// stove switched off, and the pasta carried onto the plate in two trips with the server.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "recipes/pasta/PastaStepLayer3.h"
#include "recipes/pasta/PastaStepLayer4.h"
#include "screens/HomeLayer.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::loopId;
using kitchen_test::soundRequests;
using kitchen_test::StepStage;

namespace {

using P3 = PastaStepLayer3;

StepLayer* makeBoiling(GameLayer* g) { return P3::create(g); }

// A child's carry: picked up in the middle, a wavering path with a pause half-way, a
// little past the target and back onto it. Lets go unless `keepDown`.
void childCarry(StepStage& s, ToolSprite* tool, int index, bool keepDown = false) {
    Vec2 grab = s.grabPoint(tool);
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

bool stopped(unsigned id) {
    for (const auto& r : engine::AudioEngine::getInstance()->getRequests())
        if (r.kind == "stopEffect" && r.id == id) return true;
    return false;
}

std::string waterPicture(P3* p) { return p->m_pWater->getFileName(); }

// Switched on at once, boiled, pasta in, cooked, switched off: the server is in place.
void playToTheServer(StepStage& s) {
    auto* p = s.as<P3>();
    s.h.advance(1.2f);
    tap(s, p->m_pSwitch);
    s.h.advance(10.2f);
    childCarry(s, p->m_pRawPasta, 0);
    s.h.advance(7.2f);
    tap(s, p->m_pSwitch);
    s.h.advance(1.1f);
}

}  // namespace

TEST(PastaBoiling, HeatsBoilsCooksAndIsScoopedInTwoTripsOnEveryScreenShape) {
    for (auto [w, hgt] : {std::pair{960, 640}, {1138, 640}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        StepStage s(makeBoiling, w, hgt);
        auto* p = s.as<P3>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(soundRequests("playEffect", "slide.mp3"), 1);
        s.h.advance(1.2f);
        EXPECT_FALSE(StepStage::answers(p->m_pRawPasta)) << "still off screen";

        tap(s, p->m_pSwitch);
        EXPECT_EQ(soundRequests("playEffect", "boil.mp3"), 1);
        EXPECT_NE(loopId(), 0u);
        EXPECT_TRUE(p->m_pFire->isVisible());
        EXPECT_TRUE(endsWith(p->m_pSwitch->getFileName(), "powr_on .png"));
        // One second of waiting, then a tick a second: pictures 1, 2, 3 after 2, 4 and 6
        // ticks, boiling on the 8th.
        const std::pair<float, const char*> heat[] = {
            {2.9f, "water0.png"}, {3.1f, "water1.png"}, {5.1f, "water2.png"}, {7.1f, "water3.png"}};
        float now = 0;
        for (auto [at, picture] : heat) {
            s.h.advance(at - now);
            now = at;
            EXPECT_TRUE(endsWith(waterPicture(p), picture)) << at << " s: " << waterPicture(p);
        }
        s.h.advance(9.1f - now);
        EXPECT_EQ(p->m_iHeat, -1);
        EXPECT_GT(p->m_pWater->getNumberOfRunningActions(), 0u) << "the water bubbles";
        EXPECT_FALSE(StepStage::answers(p->m_pRawPasta)) << "answers while it bounces in";
        s.h.advance(1.1f);
        ASSERT_TRUE(StepStage::answers(p->m_pRawPasta));

        childCarry(s, p->m_pRawPasta, 0);
        EXPECT_EQ(p->m_pRawPasta, nullptr);
        ASSERT_NE(p->m_pPotPasta, nullptr);
        ASSERT_NE(p->m_pPlate, nullptr);
        EXPECT_EQ(p->m_pPotPasta->getTag(), P3::kPotPastaTag);
        EXPECT_EQ(soundRequests("playEffect", "add powder.mp3"), 1);
        EXPECT_EQ(p->m_pServer->getTargetRects().size(), 1u) << "no plate target before the pasta cooks";
        s.h.advance(1.1f);
        ASSERT_EQ(p->m_pServer->getTargetRects().size(), 2u);
        // The plate's rect lies where the plate rests.
        engine::Rect plate = p->m_pServer->getTargetRects()[1];
        Vec2 rest = p->m_pPlate->getParent()->convertToWorldSpace(p->m_pPlate->getPosition());
        EXPECT_EQ(plate.origin, rest + Vec2(-309, 106));

        if (w == 960) s.h.screenshot(kitchen_test::Harness::outputDir() + "/pasta_boiling_pot.png");
        EXPECT_FALSE(StepStage::answers(p->m_pSwitch)) << "the pasta is still cooking";
        s.h.advance(6.1f);
        EXPECT_FALSE(p->m_bIsPower);
        ASSERT_TRUE(StepStage::answers(p->m_pSwitch));
        ASSERT_NE(p->m_pStove->getChildByTag(P3::kSecondHandTag), nullptr);

        std::string boiling = waterPicture(p);
        unsigned loop = loopId();
        tap(s, p->m_pSwitch);
        EXPECT_EQ(loopId(), 0u);
        EXPECT_TRUE(stopped(loop));
        EXPECT_EQ(p->m_pFire, nullptr);
        EXPECT_EQ(p->m_pWater->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(waterPicture(p), boiling) << "the water stays on the frame it was on";
        EXPECT_FALSE(p->m_pStove->getChildByTag(P3::kSecondHandTag)->isVisible());
        EXPECT_TRUE(endsWith(p->m_pSwitch->getFileName(), "powr_off .png"));
        EXPECT_FALSE(StepStage::answers(p->m_pServer)) << "answers while it slides in";
        s.h.advance(1.1f);
        ASSERT_TRUE(StepStage::answers(p->m_pServer));

        // First trip: half the pot, half a portion on the plate.
        EXPECT_EQ(p->m_pServer->getResponsePoint(), Vec2(0, 0));
        childCarry(s, p->m_pServer, 0, true);
        EXPECT_TRUE(p->m_bCarrying);
        EXPECT_EQ(p->m_iScoopCount, 1);
        EXPECT_TRUE(endsWith(p->m_pServer->getFileName(), "pasta tool1.png"));
        EXPECT_EQ(p->m_pServer->getResponsePoint(), Vec2(0, 0.5f));
        s.moveTo(s.fingerFor(p->m_pServer, s.finger, s.targetCentre(p->m_pServer, 1)), 30);
        s.release();
        EXPECT_EQ(p->m_iScoopCount, 2);
        EXPECT_EQ(p->m_pPlate->getChildrenCount(), 1u);
        EXPECT_FLOAT_EQ(p->m_pPotPasta->getScale(), 0.5f);
        // Second trip, released in between as a child does.
        childCarry(s, p->m_pServer, 0);
        EXPECT_EQ(p->m_iScoopCount, 3);
        s.h.advance(0.6f);
        EXPECT_FLOAT_EQ(p->m_pPotPasta->getScale(), 0);
        childCarry(s, p->m_pServer, 1);
        EXPECT_TRUE(p->m_pServer->isCancelled());
        EXPECT_EQ(s.game->nextStep, nullptr);
        s.h.advance(3.4f);
        auto* next = dynamic_cast<PastaStepLayer4*>(s.game->nextStep);
        ASSERT_NE(next, nullptr);
        if (w == 960) s.h.screenshot(kitchen_test::Harness::outputDir() + "/pasta_boiling_plated.png");
        EXPECT_TRUE(s.game->nextButton->isVisible());
        s.h.advance(3);
        EXPECT_EQ(s.game->nextStep, next) << "handed over again";
    }
}

TEST(PastaBoiling, ScoopsAndDepositsOnlyAlternate) {
    StepStage s(makeBoiling);
    auto* p = s.as<P3>();
    playToTheServer(s);
    ASSERT_TRUE(StepStage::answers(p->m_pServer));
    Vec2 home = p->m_pServer->getPosition();

    // A deposit with nothing on the server does nothing.
    childCarry(s, p->m_pServer, 1);
    EXPECT_EQ(p->m_iScoopCount, 0);
    EXPECT_EQ(p->m_pPlate->getChildrenCount(), 0u);
    s.h.advance(ToolSprite::kGlideSeconds);
    EXPECT_EQ(p->m_pServer->getPosition(), home);

    // A scoop; out of the pot and in again without a deposit: nothing more is scooped.
    childCarry(s, p->m_pServer, 0, true);
    EXPECT_EQ(p->m_iScoopCount, 1);
    Vec2 inPot = s.finger;
    s.moveTo(inPot + Vec2(0, 200), 15);
    s.moveTo(inPot, 15);
    EXPECT_EQ(p->m_iScoopCount, 1);
    s.h.advance(0.6f);
    EXPECT_FLOAT_EQ(p->m_pPotPasta->getScale(), 0.5f);
    // Let go on the way: the server glides back still full, and the next carry delivers.
    s.release();
    EXPECT_TRUE(p->m_bCarrying);
    s.h.advance(ToolSprite::kGlideSeconds);
    EXPECT_EQ(p->m_pServer->getPosition(), home);
    childCarry(s, p->m_pServer, 1);
    EXPECT_EQ(p->m_iScoopCount, 2);
    EXPECT_FALSE(p->m_bCarrying);
    // Onto the plate again with an empty server: nothing.
    childCarry(s, p->m_pServer, 1);
    EXPECT_EQ(p->m_iScoopCount, 2);
    EXPECT_EQ(p->m_pPlate->getChildrenCount(), 1u);
}

TEST(PastaBoiling, TheFirstHintShowsOnlyWhileTheStoveIsStillOff) {
    for (bool pressEarly : {false, true}) {
        SCOPED_TRACE(pressEarly ? "switched on before the hint" : "left off");
        StepStage s(makeBoiling);
        auto* p = s.as<P3>();
        if (pressEarly) {
            s.h.advance(0.6f);  // the stove is still sliding in
            tap(s, p->m_pSwitch);
            EXPECT_EQ(soundRequests("playEffect", "boil.mp3"), 1);
        }
        s.h.advance(2.0f);
        EXPECT_FALSE(p->m_pHand->isVisible());
        s.h.advance(0.6f);
        EXPECT_EQ(p->m_pHand->isVisible(), !pressEarly);
        EXPECT_EQ(p->m_pHand->getNumberOfRunningActions() > 0, !pressEarly);
    }
}

TEST(PastaBoiling, EveryVisitStartsTheScoopingAfresh) {
    StepStage s(makeBoiling);
    playToTheServer(s);
    childCarry(s, s.as<P3>()->m_pServer, 0);
    ASSERT_EQ(s.as<P3>()->m_iScoopCount, 1);
    auto* again = P3::create(s.game);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_iScoopCount, 0);
    EXPECT_TRUE(again->m_bCanScoop);
    EXPECT_FALSE(again->m_bCarrying);
    EXPECT_TRUE(again->m_bIsPower);
    EXPECT_EQ(again->m_iHeat, 0);
}

// Leaving in the middle of the boiling: home comes up in silence, and the next pasta boils
// with its sound again.
TEST(PastaBoiling, StartingOverWhileItBoilsLandsHomeSilentAndTheNextPotBoilsAgain) {
    StepStage s(makeBoiling);
    auto* p = s.as<P3>();
    s.h.advance(1.2f);
    tap(s, p->m_pSwitch);
    s.h.advance(10);
    ASSERT_EQ(p->m_iHeat, -1);
    ASSERT_NE(loopId(), 0u);
    s.startOver();
    EXPECT_NE(s.h.findFirst<HomeLayer>(), nullptr);
    EXPECT_EQ(s.h.findFirst<P3>(), nullptr);
    EXPECT_EQ(loopId(), 0u);
    EXPECT_GE(soundRequests("stopAllEffects"), 1);

    auto* scene = engine::Scene::create();
    auto* game = GameLayer::create();
    scene->addChild(game);
    engine::Director::getInstance()->replaceScene(scene);
    s.h.frame();
    auto* second = P3::create(game);
    ASSERT_NE(second, nullptr);
    game->doFirstStep(second);
    s.h.advance(1.2f);
    tap(s, second->m_pSwitch);
    EXPECT_EQ(soundRequests("playEffect", "boil.mp3"), 2) << "the second pot's loop was refused";
    EXPECT_NE(loopId(), 0u);
    s.h.advance(10);
    EXPECT_EQ(second->m_iHeat, -1);
}
