// The second pizza step, played the way a child plays it: the rolling pin picked up,
// carried onto the dough and pushed up and down until the dough is flat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;

namespace {

int rollSounds() { return kitchen_test::soundRequests("playEffect", "roll the dough.mp3"); }

struct RollingStep : kitchen_test::StepStage {
    PizzaStepLayer2* step = nullptr;  // the stage's step, as what it is

    explicit RollingStep(int w = 960, int hgt = 640) : StepStage(nullptr, w, hgt) { begin(); }
    // A fresh rolling step in the game layer, slid in and ready.
    void begin() {
        step = PizzaStepLayer2::create(game);
        game->doFirstStep(step);
        StepStage::step = step;
        h.advance(3.3f);  // the board 1.5 s, then the pin's drop 1.5 s
    }
    ToolSprite* pin() const { return step->m_pRollingPin; }
    // The middle of the dough's target, in design points.
    Vec2 overDough() const { return targetCentre(pin()); }
    // Picks the pin up at its middle and carries it onto the dough in half a second, calmly
    // enough (under 10 points a frame up or down) that carrying is not rolling.
    void carryOntoDough() {
        Vec2 grab = design(pin()->getJudgePosition());
        touchAt(Vec2(std::round(grab.x), std::round(grab.y)));
        moveTo(fingerFor(pin(), finger, overDough()), 30);
    }
    // One move of an up-and-down stroke, 12 points a frame, turning every 10 frames: a
    // child rolling briskly.
    int strokeMoves = 0;
    void stroke() {
        float dir = (strokeMoves++ / 10) % 2 == 0 ? 1.0f : -1.0f;
        moveBy(Vec2(0, dir * 12));
    }
    std::string dough() const { return step->m_pDough->getFileName(); }
};

}  // namespace

TEST(PizzaRolling, SixtyStrokesFlattenTheDoughTwiceThenHandOverOnceOnEveryScreenShape) {
    for (auto [w, hgt] : {std::pair{960, 640}, {1138, 640}, {960, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        RollingStep s(w, hgt);
        ASSERT_FALSE(s.pin()->isCancelled());
        Vec2 home = s.pin()->getPosition();
        s.carryOntoDough();
        EXPECT_EQ(s.step->m_iRollCount, 0) << "carrying counted as rolling";
        EXPECT_TRUE(endsWith(s.pin()->getFileName(), "rolling_0.png"));
        const std::pair<int, const char*> pictures[] = {
            {19, "dough_0.png"}, {20, "dough_1.png"}, {39, "dough_1.png"}, {40, "dough_2.png"}, {59, "dough_2.png"}};
        size_t next = 0;
        for (int n = 1; n < 60; ++n) {
            s.stroke();
            ASSERT_EQ(s.step->m_iRollCount, n);
            if (next < std::size(pictures) && pictures[next].first == n) {
                EXPECT_TRUE(endsWith(s.dough(), pictures[next].second)) << n << ": " << s.dough();
                ++next;
            }
            if (n == 30) {
                // Let go: the pin glides back where it was picked up, and the count stays.
                s.release();
                s.h.advance(ToolSprite::kGlideSeconds);
                EXPECT_EQ(s.pin()->getPosition(), home);
                EXPECT_TRUE(endsWith(s.pin()->getFileName(), "rolling_1.png"));
                s.carryOntoDough();
                s.strokeMoves = 0;
            }
            if (n == 45 && w == 960 && hgt == 640) s.h.screenshot(Harness::outputDir() + "/pizza_rolling.png");
        }
        EXPECT_EQ(next, std::size(pictures));
        EXPECT_EQ(s.game->nextStep, nullptr);
        s.stroke();
        EXPECT_EQ(s.step->m_iRollCount, -1);
        EXPECT_EQ(s.step->m_iDoughFrame, -1);
        EXPECT_TRUE(s.pin()->isCancelled());
        EXPECT_TRUE(endsWith(s.dough(), "dough_2.png"));
        // The finger goes on rolling and lifts: nothing more happens, the pin glides home.
        for (int i = 0; i < 20; ++i) s.stroke();
        s.release();
        EXPECT_EQ(s.step->m_iRollCount, -1);
        s.h.advance(1.0f);
        EXPECT_EQ(s.pin()->getPosition(), home);
        EXPECT_EQ(s.game->nextStep, nullptr) << "before the fade ended";
        s.h.advance(0.3f);
        auto* third = dynamic_cast<PizzaStepLayer3*>(s.game->nextStep);
        ASSERT_NE(third, nullptr);
        EXPECT_TRUE(s.game->nextButton->isVisible());
        s.h.advance(3.0f);
        EXPECT_EQ(s.game->nextStep, third) << "handed over again";
    }
}

TEST(PizzaRolling, OnlyBriskUpAndDownStrokesOverTheDoughCount) {
    RollingStep s;
    s.carryOntoDough();
    // Each row: ten moves of (dx, dy) a frame, turning round every other move.
    const struct {
        float dx, dy;
        bool counts;
    } rows[] = {
        {0, 10, false}, {0, 10.25f, true}, {0, -10.25f, true}, {60, 0, false},
        {30, 9.75f, false}, {5, -11, true}, {0, 3, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.dx) + "," + std::to_string(r.dy));
        int before = s.step->m_iRollCount;
        for (int i = 0; i < 10; ++i) s.moveBy(i % 2 == 0 ? Vec2(r.dx, r.dy) : Vec2(-r.dx, -r.dy));
        EXPECT_EQ(s.step->m_iRollCount - before, r.counts ? 10 : 0);
    }
    // Brisk strokes beside the dough, to the right of it, do not count either.
    int before = s.step->m_iRollCount;
    s.moveBy(Vec2(400, 0));
    for (int i = 0; i < 20; ++i) s.stroke();
    EXPECT_EQ(s.step->m_iRollCount, before);
    s.release();
    // Nor does a child sliding the pin sideways across the dough for a long time.
    std::string picture = s.dough();
    s.carryOntoDough();
    for (int i = 0; i < 240; ++i) s.moveBy(Vec2((i / 20) % 2 == 0 ? 15.0f : -15.0f, 0));
    s.release();
    EXPECT_EQ(s.step->m_iRollCount, before);
    EXPECT_EQ(s.dough(), picture);
}

TEST(PizzaRolling, RollingSoundAtTheFirstStrokeThenOncePerThreeSecondsAfreshForEveryStep) {
    RollingStep s;
    s.carryOntoDough();
    // One brisk stroke every quarter of a second for seven and a half seconds.
    std::vector<int> playedAt;  // in frames from the first stroke
    int frame = 0;
    for (int n = 0; n < 30; ++n) {
        int before = rollSounds();
        s.moveBy(Vec2(0, n % 2 == 0 ? 20.0f : -20.0f));
        if (rollSounds() > before) playedAt.push_back(frame);
        s.h.advance(0.25f - 1.0f / 60);
        frame += 15;
    }
    s.release();
    ASSERT_EQ(playedAt.size(), 3u);
    EXPECT_EQ(playedAt[0], 0);
    for (size_t i = 1; i < playedAt.size(); ++i) {
        EXPECT_GE(playedAt[i] - playedAt[i - 1], 180) << "within 3 s";
        EXPECT_LE(playedAt[i] - playedAt[i - 1], 195) << "the first stroke after 3 s should play";
    }

    // A stroke closes the window, and the step goes before it reopens; the next rolling
    // step plays at its first stroke all the same.
    s.carryOntoDough();
    int before = rollSounds();
    s.moveBy(Vec2(0, 20));
    s.moveBy(Vec2(0, -20));
    s.release();
    ASSERT_EQ(rollSounds(), before);  // the window from the strokes above is still closed
    s.game->contentLayer->removeChild(s.step, true);
    s.begin();
    s.carryOntoDough();
    before = rollSounds();
    s.moveBy(Vec2(0, 20));
    EXPECT_EQ(rollSounds(), before + 1);
    s.release();
}

TEST(PizzaRolling, EnteringClearsWhatTheMixingStepLeftOnTheKitchenPicture) {
    Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    auto* game = GameLayer::create();
    scene->addChild(game);
    h.runScene(scene);
    game->addToBGSprite(engine::Sprite::create("images/pizzaStep/1/bowl.png"), 0);
    ASSERT_EQ(game->backgroundContent->getChildrenCount(), 1u);
    game->doFirstStep(PizzaStepLayer2::create(game));
    h.frame();
    EXPECT_EQ(game->backgroundContent->getChildrenCount(), 0u);
    EXPECT_EQ(game->backgroundContent->getParent(), game->backgroundSprite) << "the box itself stays";
    h.advance(3.3f);
    h.screenshot(Harness::outputDir() + "/pizza_rolling_ready.png");
}
