// The first pasta step played as a child plays it: eggs, flour and salt into the mixer in
// any order, the switch once the hand has shown it, ten seconds of mixing, then the dough
// rolled flat with brisk up-and-down strokes of the pin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "recipes/pasta/PastaStepLayer1.h"
#include "recipes/pasta/PastaStepLayer2.h"
#include "screens/HomeLayer.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::soundRequests;
using kitchen_test::StepStage;

namespace {

using P1 = PastaStepLayer1;

struct Screen {
    int w, h;
};
const Screen kScreens[] = {{960, 640}, {1138, 640}, {1024, 768}};
std::string name(const Screen& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

P1* mixing(StepStage& s) { return s.as<P1>(); }

ToolSprite* ingredient(P1* m, int tag) {
    switch (tag) {
        case P1::kEgg1Tag:
            return m->m_pEgg1;
        case P1::kEgg2Tag:
            return m->m_pEgg2;
        case P1::kEgg3Tag:
            return m->m_pEgg3;
        case P1::kFlourTag:
            return m->m_pFlour;
        default:
            return m->m_pSalt;
    }
}

int picturesIn(Harness& h, Node* root, const std::string& file) {
    return static_cast<int>(
        h.findAll([&](Node* n) {
             auto* s = dynamic_cast<Sprite*>(n);
             return s && kitchen_test::endsWith(s->getFileName(), file);
         }, root).size());
}

std::string pictureOf(Node* n) {
    auto* s = dynamic_cast<Sprite*>(n);
    return s ? s->getFileName() : "";
}

// Everything has slid in and the ingredients answer.
void slideIn(StepStage& s) {
    ASSERT_TRUE(s.until([&] { return StepStage::answers(mixing(s)->m_pEgg1); }, 6)) << "the eggs never came";
}

// A point of the tool that no other ingredient covers (the eggs overlap), in design points.
Vec2 visiblePoint(StepStage& s, ToolSprite* tool) {
    const float fractions[][2] = {{0.5f, 0.5f}, {0.7f, 0.5f}, {0.3f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}, {0.85f, 0.5f},
                                  {0.15f, 0.5f}, {0.8f, 0.8f}, {0.2f, 0.8f}};
    engine::Size size = tool->getContentSize();
    for (auto [fx, fy] : fractions) {
        Vec2 world = tool->convertToWorldSpace(Vec2(size.width * fx, size.height * fy));
        bool covered = false;
        for (const auto& other : mixing(s)->m_vTools)
            if (other.get() != tool && other->getLocalZOrder() > tool->getLocalZOrder() &&
                other->getBoundingBox().containsPoint(other->getParent()->convertToNodeSpace(world)))
                covered = true;
        if (!covered) {
            Vec2 p = s.design(world);
            return Vec2(std::round(p.x), std::round(p.y));
        }
    }
    return s.grabPoint(tool);
}

// Picks the tool up where it shows and carries it over the mixer in half a second.
void carry(StepStage& s, ToolSprite* tool) {
    Vec2 grab = visiblePoint(s, tool);
    s.touchAt(grab);
    s.moveTo(s.fingerFor(tool, grab, s.targetCentre(tool)), 30);
    s.release();
}

// A child's carry: a wobbly path that first overshoots above the mixer, a pause, then down
// into it; the ingredient goes in wherever the path first enters the mixer.
void wobblyCarry(StepStage& s, ToolSprite* tool) {
    Vec2 grab = visiblePoint(s, tool);
    Vec2 end = s.fingerFor(tool, grab, s.targetCentre(tool));
    Vec2 high = end + Vec2(40, 160);
    s.touchAt(grab);
    Vec2 from = grab;
    for (int i = 1; i <= 30; ++i) {
        float f = i / 30.0f;
        s.moveTo(from + (high - from) * f + Vec2(0, 12 * std::sin(f * 9)));
    }
    s.h.advance(0.4f);
    s.moveTo(end, 20);
    s.release();
}

// Drops the ingredients in this order; after the salt the others wait for its animation.
void addAll(StepStage& s, const std::vector<int>& tags, bool wobbly = false) {
    for (int tag : tags) {
        ToolSprite* t = ingredient(mixing(s), tag);
        ASSERT_NE(t, nullptr) << "tag " << tag << " already gone";
        ASSERT_TRUE(s.until([&] { return StepStage::answers(t); }, 3)) << "tag " << tag << " never usable";
        if (wobbly)
            wobblyCarry(s, t);
        else
            carry(s, t);
        ASSERT_EQ(ingredient(mixing(s), tag), nullptr) << "tag " << tag << " did not go in";
    }
}

const std::vector<int> kEggsFlourSalt = {P1::kEgg1Tag, P1::kEgg2Tag, P1::kEgg3Tag, P1::kFlourTag, P1::kSaltTag};

// Until the hand has faded and the switch is armed.
void toSwitch(StepStage& s) {
    ASSERT_TRUE(s.until([&] { return mixing(s)->m_bSwitchArmed; }, 8)) << "the hand never finished";
}

// The switch pressed, the mixing to its end, the pin dropped in and usable.
void toRolling(StepStage& s) {
    s.touch(mixing(s)->m_pSwitch);
    s.release();
    ASSERT_TRUE(s.until([&] { return StepStage::answers(mixing(s)->m_pRollingPin); }, 20)) << "no rolling pin";
}

// Holds the pin with its tested point a little below the middle of the dough, brought
// there slowly (no stroke on the way).
void holdPin(StepStage& s) {
    ToolSprite* pin = mixing(s)->m_pRollingPin;
    Vec2 grab = s.grabPoint(pin);
    s.touchAt(grab);
    s.moveTo(s.fingerFor(pin, grab, s.targetCentre(pin) - Vec2(0, 15)), 30);
}

// One move of the held pin.
void stroke(StepStage& s, float dy, float dx = 0) { s.moveBy(Vec2(dx, dy)); }

// Brisk moves of 30 points up and down across the middle of the dough, so each one stays on it.
void rollStrokes(StepStage& s, int moves) {
    ToolSprite* pin = mixing(s)->m_pRollingPin;
    for (int i = 0; i < moves; ++i)
        stroke(s, s.design(pin->getJudgePosition()).y > s.targetCentre(pin).y ? -30.0f : 30.0f);
}

}  // namespace

// ---- ingredients ----

TEST(PastaMixing, IngredientsGoInInAnyOrderAndTheMixerThenComesToTheMiddle) {
    struct Row {
        std::vector<int> order;
        Screen screen;
    };
    const Row rows[] = {
        {kEggsFlourSalt, {960, 640}},
        {{P1::kSaltTag, P1::kFlourTag, P1::kEgg3Tag, P1::kEgg1Tag, P1::kEgg2Tag}, {1138, 640}},
        {{P1::kEgg2Tag, P1::kSaltTag, P1::kEgg1Tag, P1::kFlourTag, P1::kEgg3Tag}, {1024, 768}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(name(row.screen));
        StepStage s(1, row.screen.w, row.screen.h);
        P1* m = mixing(s);
        ASSERT_NE(m, nullptr);
        slideIn(s);
        addAll(s, row.order);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(m->m_vTools.empty());
        EXPECT_GE(m->m_iStep, 5);
        EXPECT_EQ(picturesIn(s.h, m->m_pMixer, "pastaStep/1/egg_1.png"), 3);
        EXPECT_EQ(picturesIn(s.h, m->m_pMixer, "pastaStep/1/flour1_kitchenaid.png"), 1);
        s.h.advance(2.5f);
        EXPECT_EQ(soundRequests("playEffect", "add egg.mp3"), 3);
        EXPECT_EQ(soundRequests("playEffect", "add powder.mp3"), 3);  // flour once, salt twice
        EXPECT_EQ(picturesIn(s.h, m->m_pMixer, "pastaStep/1/salt4.png"), 1);
        EXPECT_EQ(picturesIn(s.h, m, "pastaStep/1/bowl.png"), 0) << "the empty flour bowl stays";

        toSwitch(s);
        ASSERT_FALSE(HasFatalFailure());
        float w = engine::Director::getInstance()->getWinSize().width;
        EXPECT_FLOAT_EQ(m->m_pMixer->getPositionX(), w / 2 - 275);
        EXPECT_EQ(m->m_iStep, 9);
    }
}

TEST(PastaMixing, TheOtherIngredientsCannotBePickedUpWhileTheSaltGoesIn) {
    StepStage s(1);
    P1* m = mixing(s);
    slideIn(s);
    s.flickTo(m->m_pSalt);
    ASSERT_EQ(m->m_pSalt, nullptr);
    int frames = 0;
    while (picturesIn(s.h, m->m_pMixer, "pastaStep/1/salt4.png") == 0 && frames < 300) {
        for (const auto& t : m->m_vTools) ASSERT_FALSE(StepStage::answers(t.get())) << "frame " << frames;
        if (frames == 60) {  // a child tries an egg meanwhile: nothing goes in
            s.carryTo(m->m_pEgg2, 0, 0.2f);
            frames += 13;
            ASSERT_NE(m->m_pEgg2, nullptr);
            EXPECT_EQ(m->m_iStep, 1);
        }
        s.h.frame();
        ++frames;
    }
    // Twice three pictures of 0.3 s and half a second: 2.3 s.
    EXPECT_NEAR(frames / 60.0f, 2.3f, 0.05f);
    for (const auto& t : m->m_vTools) EXPECT_TRUE(StepStage::answers(t.get()));
    EXPECT_EQ(m->m_vTools.size(), 4u);
}

// ---- the switch and the mixing ----

TEST(PastaMixing, TheSwitchStartsTheMixerOnlyAfterTheHandHasFaded) {
    StepStage s(1);
    P1* m = mixing(s);
    slideIn(s);
    addAll(s, kEggsFlourSalt);
    ASSERT_TRUE(s.until([&] { return StepStage::answers(m->m_pSwitch); }, 8));
    ASSERT_TRUE(m->m_pHand->isVisible());

    // During the hint a press lifts the switch and puts it back, nothing more.
    Vec2 rest = m->m_pSwitch->getPosition();
    s.touch(m->m_pSwitch);
    s.moveBy(Vec2(15, -10));
    s.release();
    EXPECT_EQ(m->m_iStep, 8);
    s.h.advance(ToolSprite::kGlideSeconds);
    EXPECT_EQ(m->m_pSwitch->getPosition(), rest);
    EXPECT_TRUE(kitchen_test::endsWith(pictureOf(m->m_pSwitch), "pastaStep/1/off_0.png"));
    EXPECT_TRUE(StepStage::answers(m->m_pSwitch));

    toSwitch(s);
    EXPECT_EQ(m->m_iStep, 9);
    s.touch(m->m_pSwitch);
    s.release();
    EXPECT_EQ(m->m_iStep, 10);
    EXPECT_TRUE(kitchen_test::endsWith(pictureOf(m->m_pSwitch), "pastaStep/1/on_0.png"));
    EXPECT_FALSE(StepStage::answers(m->m_pSwitch));
}

TEST(PastaMixing, TheBeaterShakesWhileTheBatterGoesThroughItsPicturesThenTheBoardComes) {
    StepStage s(1);
    P1* m = mixing(s);
    slideIn(s);
    addAll(s, kEggsFlourSalt);
    toSwitch(s);
    engine::AudioEngine::getInstance()->clearRequests();
    s.touch(m->m_pSwitch);
    s.release();
    ASSERT_TRUE(s.until([&] { return m->m_pMixer->getChildByTag(P1::kBeaterTag) != nullptr; }, 2.5f));
    Node* beater = m->m_pMixer->getChildByTag(P1::kBeaterTag);
    EXPECT_EQ(m->m_pSwitch, nullptr) << "the old switch went with the mixer's parts";

    std::vector<std::string> batter;
    bool shook = false;
    s.until([&] {
        Node* b = m->m_pMixer->getChildByTag(P1::kBatterTag);
        std::string now = pictureOf(b);
        if (!now.empty() && (batter.empty() || batter.back() != now)) batter.push_back(now);
        if (m->m_pMixer->getChildByTag(P1::kBeaterTag) == beater && beater->getNumberOfRunningActions() > 0 &&
            kitchen_test::loopId() != 0)
            shook = true;
        return m->m_iStep == 14;
    }, 14);
    ASSERT_EQ(m->m_iStep, 14);
    EXPECT_TRUE(shook) << "the beater did not shake with the stirring sound looping";
    EXPECT_EQ(soundRequests("playEffect", "machine stir.mp3"), 1);
    std::vector<std::string> want = {"batter_0-kitchenaid_1.png", "batter1_kitchenaid.png", "batter2_kitchenaid.png",
                                     "batter3_kitchenaid.png", "batter4_kitchenaid.png"};
    ASSERT_EQ(batter.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(kitchen_test::endsWith(batter[i], want[i])) << batter[i];

    EXPECT_EQ(m->m_iStirProgress, -1);
    s.h.advance(1.1f);  // the mixer fades, then the board comes and the loop stops
    EXPECT_EQ(kitchen_test::loopId(), 0u);
    ASSERT_NE(m->m_pBoard, nullptr);
    ASSERT_NE(m->m_pRollingPin, nullptr);
    EXPECT_FALSE(StepStage::answers(m->m_pRollingPin));
    EXPECT_TRUE(s.until([&] { return StepStage::answers(m->m_pRollingPin); }, 3));
}

// ---- targets ----

// Both targets are set before their objects slide in, and are read once they rest.
TEST(PastaMixing, TargetsLieWhereTheMixerAndTheBoardComeToRest) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(name(screen));
        StepStage s(1, screen.w, screen.h);
        P1* m = mixing(s);
        slideIn(s);
        Vec2 mixer = m->m_pMixer->convertToWorldSpace(Vec2(316, 201));
        EXPECT_EQ(m->m_pEgg1->getTargetRects().at(0).origin, mixer);
        EXPECT_EQ(m->m_pSalt->getTargetRects().at(0).origin, mixer);
        addAll(s, kEggsFlourSalt);
        toSwitch(s);
        toRolling(s);
        ASSERT_FALSE(HasFatalFailure());
        Vec2 board = m->m_pBoard->convertToWorldSpace(Vec2(271, 140));
        EXPECT_EQ(m->m_pRollingPin->getTargetRects().at(0).origin, board);
        EXPECT_EQ(m->m_pRollingPin->getTargetRects().at(0).size, engine::Size(414, 111));
    }
}

// ---- rolling ----

TEST(PastaMixing, OnlyBriskVerticalStrokesRollTheDough) {
    struct Row {
        const char* what;
        float dx, dy;
        bool counts;
    };
    const Row rows[] = {
        {"slow, 20 points a move", 0, 20, false},
        {"slower still", 0, 8, false},
        {"sideways", 40, 0, false},
        {"sideways with a little up and down", 45, 15, false},
        {"brisk, 21 points a move", 0, 21, true},
        {"brisk and a little sideways", 10, 30, true},
    };
    StepStage s(1);
    P1* m = mixing(s);
    slideIn(s);
    addAll(s, kEggsFlourSalt);
    toSwitch(s);
    toRolling(s);
    ASSERT_FALSE(HasFatalFailure());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        holdPin(s);
        int before = m->m_iRollCount;
        for (int i = 0; i < 4; ++i) stroke(s, i % 2 ? -row.dy : row.dy, i % 2 ? -row.dx : row.dx);
        EXPECT_EQ(m->m_iRollCount - before, row.counts ? 4 : 0);
        s.release();
    }
}

TEST(PastaMixing, FortyStrokesRollTheDoughWithPicturesAtTenTwentyAndThirty) {
    StepStage s(1);
    P1* m = mixing(s);
    slideIn(s);
    addAll(s, kEggsFlourSalt);
    toSwitch(s);
    toRolling(s);
    ASSERT_FALSE(HasFatalFailure());
    holdPin(s);
    std::vector<std::string> dough;
    for (int i = 0; i < 39; ++i) {
        rollStrokes(s, 1);
        std::string now = pictureOf(m->m_pDough);
        if (dough.empty() || dough.back() != now) dough.push_back(now);
        if (i == 9 || i == 19 || i == 29) {
            EXPECT_EQ(dough.size(), static_cast<size_t>(2 + i / 10)) << i + 1;
        }
    }
    ASSERT_EQ(dough.size(), 4u);
    EXPECT_TRUE(kitchen_test::endsWith(dough[0], "pastaStep/3/dough_0_chopping board.png"));
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(kitchen_test::endsWith(dough[k], "pastaStep/3/dough_" + std::to_string(k) + "chopping board.png"));
    EXPECT_EQ(m->m_iRollCount, 39);
    EXPECT_EQ(m->m_iStep, 14);

    rollStrokes(s, 1);
    EXPECT_EQ(m->m_iRollCount, -1);
    EXPECT_EQ(m->m_iStep, 15);
    EXPECT_FALSE(StepStage::answers(m->m_pRollingPin));
    EXPECT_TRUE(kitchen_test::endsWith(pictureOf(m->m_pDough), "dough_3chopping board.png"));
    rollStrokes(s, 5);  // the finger goes on: nothing more counts
    EXPECT_EQ(m->m_iRollCount, -1);
    s.release();
    EXPECT_EQ(s.game->nextStep, nullptr);
    s.h.advance(1.05f);
    EXPECT_NE(dynamic_cast<PastaStepLayer2*>(s.game->nextStep), nullptr);
}

TEST(PastaMixing, TheRollingSoundStartsAtMostEveryThreeSecondsWhileTheFingerStaysDown) {
    StepStage s(1);
    P1* m = mixing(s);
    slideIn(s);
    addAll(s, kEggsFlourSalt);
    toSwitch(s);
    toRolling(s);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(m->m_bCanPlayRollSound);
    EXPECT_TRUE(m->m_bRollSoundGate);
    holdPin(s);
    auto rolls = [] { return soundRequests("playEffect", "roll the dough.mp3"); };
    // (seconds held still before the next stroke, sounds so far)
    const std::pair<float, int> beats[] = {{0, 1}, {1.0f, 1}, {1.0f, 1}, {0.9f, 1}, {0.2f, 2}, {1.0f, 2}};
    for (auto [pause, sounds] : beats) {
        s.h.advance(pause);
        rollStrokes(s, 1);
        EXPECT_EQ(rolls(), sounds) << "after a pause of " << pause;
    }
    // Lifting the finger stops the sound; the next stroke of a new touch starts it again.
    int stops = soundRequests("stopAllEffects");
    s.release();
    EXPECT_GT(soundRequests("stopAllEffects"), stops);
    holdPin(s);
    rollStrokes(s, 1);
    EXPECT_EQ(rolls(), 3);
}

TEST(PastaMixing, TheRollingPinIsDrawnOverTheDough) {
    StepStage s(1);
    P1* m = mixing(s);
    slideIn(s);
    addAll(s, kEggsFlourSalt);
    toSwitch(s);
    toRolling(s);
    ASSERT_FALSE(HasFatalFailure());
    m->sortAllChildren();
    const auto& order = m->getChildren();
    auto at = [&](Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at(m->m_pRollingPin), at(m->m_pDough));
    s.h.screenshot(Harness::outputDir() + "/pasta-1-dough-under-pin.png");
}

// ---- whole step ----

// Wobbly carries, a miss, long strokes that run past the dough and wander sideways.
TEST(PastaMixing, AChildFinishesTheStepOnEveryScreenShape) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(name(screen));
        StepStage s(1, screen.w, screen.h);
        P1* m = mixing(s);
        unsigned long startFrame = engine::Director::getInstance()->getTotalFrames();
        slideIn(s);
        std::string shots = Harness::outputDir() + "/pasta-1-" + name(screen);
        s.h.screenshot(shots + "-ingredients.png");

        // A miss first: the egg let go beside the mixer comes back where it was picked up.
        Vec2 from = m->m_pEgg3->getPosition();
        s.touch(m->m_pEgg3);
        s.moveTo(s.finger + Vec2(30, 140), 20);
        s.release();
        s.h.advance(ToolSprite::kGlideSeconds);
        EXPECT_EQ(m->m_pEgg3->getPosition(), from);
        addAll(s, {P1::kEgg3Tag, P1::kEgg1Tag, P1::kFlourTag, P1::kEgg2Tag, P1::kSaltTag}, true);
        ASSERT_FALSE(HasFatalFailure());
        s.h.advance(2.5f);
        s.h.screenshot(shots + "-eggs-in-mixer.png");

        toSwitch(s);
        s.h.advance(2.0f);  // a pause before the press
        s.touch(m->m_pSwitch);
        s.release();
        ASSERT_TRUE(s.until([&] { return m->m_iStirProgress >= 30; }, 10));
        s.h.screenshot(shots + "-batter.png");
        ASSERT_TRUE(s.until([&] { return StepStage::answers(m->m_pRollingPin); }, 12));

        // Strokes of 150 points, 30 a move, from above the dough to below it, and back.
        s.touch(m->m_pRollingPin);
        Vec2 top = s.fingerFor(m->m_pRollingPin, s.finger, s.targetCentre(m->m_pRollingPin) + Vec2(-60, 75));
        s.moveTo(top, 12);
        int strokes = 0;
        while (m->m_iRollCount != -1 && strokes < 60) {
            float sideways = (strokes % 3 - 1) * 7.0f;
            for (int i = 0; i < 5; ++i) s.moveBy(Vec2(sideways, strokes % 2 ? 30.0f : -30.0f));
            if (strokes == 12) s.h.advance(0.8f);  // a rest with the finger down
            ++strokes;
        }
        s.h.screenshot(shots + "-dough-rolled.png");
        s.release();
        EXPECT_EQ(m->m_iRollCount, -1) << "not rolled after " << strokes << " strokes";
        s.h.advance(1.1f);
        EXPECT_NE(dynamic_cast<PastaStepLayer2*>(s.game->nextStep), nullptr);
        float seconds = (engine::Director::getInstance()->getTotalFrames() - startFrame) / 60.0f;
        std::printf("[ measure ] %s: dough rolled in %d strokes of 150 points; the step took %.1f s\n",
                    name(screen).c_str(), strokes, seconds);
    }
}

// ---- leaving ----

TEST(PastaMixing, StartingOverDuringTheMixerLoopLeavesAQuietHomeAndTheNextPastaMixesAgain) {
    StepStage s(1);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        P1* m = mixing(s);
        ASSERT_NE(m, nullptr);
        slideIn(s);
        addAll(s, kEggsFlourSalt);
        toSwitch(s);
        ASSERT_FALSE(HasFatalFailure());
        int loops = soundRequests("playEffect", "machine stir.mp3");
        s.touch(m->m_pSwitch);
        s.release();
        ASSERT_TRUE(s.until([&] { return m->m_iStirProgress >= 10; }, 4));
        EXPECT_EQ(soundRequests("playEffect", "machine stir.mp3"), loops + 1) << "the mixer's loop was refused";
        unsigned loop = kitchen_test::loopId();
        EXPECT_NE(loop, 0u);

        s.startOver();
        EXPECT_NE(s.h.findFirst<HomeLayer>(), nullptr);
        EXPECT_EQ(s.h.findFirst<GameLayer>(), nullptr);
        EXPECT_EQ(kitchen_test::loopId(), 0u);
        EXPECT_FALSE(engine::AudioEngine::getInstance()->isEffectPlaying(loop));

        if (visit == 2) break;
        // The next pasta, as the selection screen starts it.
        CHOOSE_TYPE = 1;
        SceneManager::getInstance()->enterGameScene();
        s.h.advance(1.1f);
        s.game = s.h.findFirst<GameLayer>();
        ASSERT_NE(s.game, nullptr);
        s.step = s.game->currentStep;
    }
}
