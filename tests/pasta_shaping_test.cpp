// The second pasta step: the pasta machine and its plate slide in, a hand shows the
// switch, and one press runs the machine until the dough sheet has turned into rotini.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "recipes/pasta/PastaStepLayer1.h"
#include "recipes/pasta/PastaStepLayer2.h"
#include "recipes/pasta/PastaStepLayer3.h"
#include "screens/HomeLayer.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::soundRequests;
using kitchen_test::StepStage;

namespace {

using P2 = PastaStepLayer2;

StepLayer* makeShaping(GameLayer* g) { return P2::create(g); }
P2* shaping(StepStage& s) { return s.as<P2>(); }

struct Screen {
    int w, h;
};
const Screen kScreens[] = {{960, 640}, {1138, 640}, {1024, 768}};
std::string name(const Screen& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

void toArmed(StepStage& s) {
    ASSERT_TRUE(s.until([&] { return shaping(s)->m_bSwitchArmed; }, 7)) << "the hand never finished";
}

// The boiling step is prepared behind the next button.
bool handedOver(StepStage& s) { return dynamic_cast<PastaStepLayer3*>(s.game->nextStep) != nullptr; }

void press(StepStage& s) {
    s.touch(shaping(s)->m_pSwitch);
    s.release();
}

// The world box of a node, through its parents.
Rect worldBox(Node* n) {
    engine::Size size = n->getContentSize();
    Vec2 a = n->convertToWorldSpace(Vec2(0, 0)), b = n->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(a, engine::Size(b.x - a.x, b.y - a.y));
}

}  // namespace

TEST(PastaShaping, TheSwitchTakesNoPressUntilTheHandHasFaded) {
    StepStage s(makeShaping);
    P2* m = shaping(s);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(s.until([&] { return m->m_pHand->isVisible(); }, 5)) << "no hand";
    int frames = 0;
    while (!m->m_bSwitchArmed && frames < 180) {
        ASSERT_FALSE(StepStage::answers(m->m_pSwitch)) << frames << " frames into the hint";
        if (frames == 24) {  // a press meanwhile changes nothing; it takes two frames
            press(s);
            frames += 2;
        }
        s.h.frame();
        ++frames;
    }
    // Twice up and down in 0.25 s each way, then half a second of fading.
    EXPECT_NEAR(frames / 60.0f, 1.5f, 0.05f);
    EXPECT_TRUE(StepStage::answers(m->m_pSwitch));
    EXPECT_EQ(soundRequests("playEffect", "blender.mp3"), 0);
    EXPECT_TRUE(kitchen_test::endsWith(m->m_pSwitch->getFileName(), "pastaStep/4/off.png"));
}

// The dough loses one percent more every half second; the pasta gains the same.
TEST(PastaShaping, FourteenTicksTurnTheDoughIntoPastaWithOneBlenderLoop) {
    StepStage s(makeShaping);
    P2* m = shaping(s);
    toArmed(s);
    ASSERT_FALSE(HasFatalFailure());
    float doughStart = m->m_pDoughBar->getPositionY();
    press(s);
    press(s);  // a second tap on the switch, now off
    EXPECT_TRUE(kitchen_test::endsWith(m->m_pSwitch->getFileName(), "pastaStep/4/on.png"));
    EXPECT_FALSE(StepStage::answers(m->m_pSwitch));
    s.h.advance(0.9f);
    EXPECT_EQ(soundRequests("playEffect", "blender.mp3"), 0) << "the machine starts a second after the press";

    std::vector<float> dough, pasta;
    int stopsAtEnd = -1;
    s.until([&] {
        if (m->m_iShapeTick > static_cast<int>(dough.size())) {
            dough.push_back(m->m_pDoughBar->getPercentage());
            pasta.push_back(m->m_pPastaBar->getPercentage());
            if (m->m_pDoughBar->getPercentage() == 0) stopsAtEnd = soundRequests("stopEffect");
        }
        return handedOver(s);
    }, 9);
    const std::vector<float> wantDough = {99, 97, 94, 90, 85, 79, 72, 64, 55, 45, 34, 22, 9, 0};
    const std::vector<float> wantPasta = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 78, 91, 100};
    EXPECT_EQ(dough, wantDough);
    EXPECT_EQ(pasta, wantPasta);
    EXPECT_EQ(m->m_iShapeTick, 14);
    EXPECT_TRUE(handedOver(s)) << "not handed over on the 14th tick";
    EXPECT_EQ(soundRequests("playEffect", "blender.mp3"), 1);
    EXPECT_GE(stopsAtEnd, 1) << "the blender still loops after the last tick";
    EXPECT_EQ(kitchen_test::loopId(), 0u);
    EXPECT_FALSE(m->m_pPastaBar->isVisible());
    EXPECT_NE(s.h.findBySprite("pastaStep/4/rotini_3_plate_1.png", m->m_pPlate), nullptr);

    s.h.advance(1.0f);  // no more ticks; the dough has sunk 2.52 points for every percent
    EXPECT_EQ(m->m_iShapeTick, 14);
    EXPECT_NEAR(doughStart - m->m_pDoughBar->getPositionY(), 2.52f * 105, 0.01f);
}

// Everything of the machine and the plate on screen, and a press at a child's pace works.
TEST(PastaShaping, TheMachineAndThePlateAreOnEveryScreenShape) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(name(screen));
        StepStage s(makeShaping, screen.w, screen.h);
        P2* m = shaping(s);
        toArmed(s);
        ASSERT_FALSE(HasFatalFailure());
        engine::Size win = engine::Director::getInstance()->getWinSize();
        Rect screenBox(Vec2(0, 0), win);
        for (Node* n : {static_cast<Node*>(m->m_pSwitch), static_cast<Node*>(m->m_pPlate)}) {
            Rect b = worldBox(n);
            EXPECT_TRUE(screenBox.containsPoint(b.origin) &&
                        screenBox.containsPoint(Vec2(b.getMaxX(), b.getMaxY())))
                << "off screen: " << b.origin.x << "," << b.origin.y << " " << b.size.width << "x" << b.size.height;
        }
        // The dough sheet may reach over the top; where it goes into the machine is on screen.
        Rect dough = worldBox(m->m_pDoughBar);
        EXPECT_TRUE(screenBox.containsPoint(dough.origin) && screenBox.containsPoint(Vec2(dough.getMaxX(), dough.origin.y)));
        std::string shots = Harness::outputDir() + "/pasta-2-" + name(screen);
        s.h.screenshot(shots + "-ready.png");
        // A wobbly press: down, a little slide, a pause, up.
        s.touch(m->m_pSwitch);
        s.moveBy(Vec2(4, -3));
        s.h.advance(0.3f);
        s.release();
        ASSERT_TRUE(s.until([&] { return m->m_iShapeTick == 7; }, 6));
        s.h.screenshot(shots + "-bars.png");
        ASSERT_TRUE(s.until([&] { return handedOver(s); }, 5));
        s.h.advance(0.3f);
        s.h.screenshot(shots + "-pasta-on-plate.png");
    }
}

// Inside the blender loop the child starts over; the next pasta reaches the machine again
// (through the first step, pressed on with next) and its loop starts.
TEST(PastaShaping, StartingOverDuringTheBlenderLoopLeavesAQuietHomeAndTheNextPastaShapesAgain) {
    StepStage s(makeShaping);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        P2* m = shaping(s);
        ASSERT_NE(m, nullptr);
        toArmed(s);
        ASSERT_FALSE(HasFatalFailure());
        int loops = soundRequests("playEffect", "blender.mp3");
        press(s);
        ASSERT_TRUE(s.until([&] { return m->m_iShapeTick >= 3; }, 3));
        EXPECT_EQ(soundRequests("playEffect", "blender.mp3"), loops + 1) << "the blender's loop was refused";
        unsigned loop = kitchen_test::loopId();
        EXPECT_NE(loop, 0u);

        s.startOver();
        EXPECT_NE(s.h.findFirst<HomeLayer>(), nullptr);
        EXPECT_EQ(s.h.findFirst<GameLayer>(), nullptr);
        EXPECT_EQ(kitchen_test::loopId(), 0u);
        EXPECT_FALSE(engine::AudioEngine::getInstance()->isEffectPlaying(loop));
        if (visit == 2) break;

        CHOOSE_TYPE = 1;
        SceneManager::getInstance()->enterGameScene();
        s.h.advance(1.1f);
        s.game = s.h.findFirst<GameLayer>();
        ASSERT_NE(s.game, nullptr);
        ASSERT_NE(dynamic_cast<PastaStepLayer1*>(s.game->currentStep), nullptr);
        // The first step is left to a test of its own; here it is done and next is pressed.
        s.game->doNextStep(P2::create(s.game));
        s.pressNext();
        s.h.frame();
        s.step = s.game->currentStep;
    }
}
