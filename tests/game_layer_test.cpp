// The game layer's step pipeline and next button, with stand-in steps.
#include <gtest/gtest.h>

#include "decoration/DecorationLayer.h"
#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "services/Dialog.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "shell/Scenes.h"
#include "steps/GameLayer.h"
#include "steps/StepKit.h"
#include "steps/StepLayer.h"
#include "engine/audio/AudioEngine.h"
#include "tests/support/Harness.h"

using engine::Vec2;
using kitchen_test::Harness;

namespace {

// A step with nothing in it but a number, so a test can tell which step is current. Its onExit
// also stops the sounds, which the page sound test below depends on.
class FakeStep : public StepLayer {
public:
    // The step comes back autoreleased, so it lives on only while something retains it. A test
    // that looks at one after the game layer has dropped it must hold its own reference.
    static FakeStep* create(GameLayer* g, int id) {
        auto* s = new FakeStep(g, id);
        s->init();
        s->autorelease();
        return s;
    }
    int id;
    // Like the cooking steps that silence their kitchen as they go.
    void onExit() override {
        StepLayer::onExit();
        kit::stopAllSounds();
    }

private:
    FakeStep(GameLayer* g, int i) : StepLayer(g), id(i) {}
};

// Builds a running scene with one game layer for the given dish. With -1 the layer starts without
// a step, which leaves the tests free to hand in their own.
struct GameScreen {
    Harness h;
    GameLayer* game = nullptr;
    explicit GameScreen(int chooseType) {
        h.setUpScreen();
        // Set before the layer is created, so the dish is in place whenever the layer reads it
        // while being built or entering the scene.
        CHOOSE_TYPE = chooseType;
        auto* scene = engine::Scene::create();
        game = GameLayer::create();
        scene->addChild(game);
        h.runScene(scene);
    }
    Vec2 next() {
        // Goes half the button's width to the left of the point the harness reports, so that the
        // tap lands inside the button and not on its edge.
        return h.designPosition(game->nextButton) - Vec2(game->nextButton->getContentSize().width / 2, 0);
    }
    void pressNext() {
        Vec2 p = next();
        h.tap(p.x, p.y);
    }
};

}  // namespace

TEST(GameLayer, UnknownOrBakedDishBuildsNoStepAndHidesNext) {
    for (int type : {-1, 3}) {
        GameScreen s(type);
        EXPECT_EQ(s.game->currentStep, nullptr);
        EXPECT_FALSE(s.game->nextButton->isVisible());
        EXPECT_FALSE(s.game->nextButton->isEnabled());
    }
}

TEST(GameLayer, NextButtonSitsAtTheRightEdgeOnEveryShape) {
    // Three screen shapes: 3:2, about 16:9 and 4:3. The layer is built anew for each, as the
    // button's place follows from the visible area.
    for (auto [w, h] : {std::pair{960, 640}, {1138, 640}, {960, 720}}) {
        Harness harness(w, h);
        harness.setUpScreen();
        auto* scene = engine::Scene::create();
        auto* g = GameLayer::create();
        scene->addChild(g);
        harness.runScene(scene);
        engine::Rect box = g->nextButton->getBoundingBox();
        engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        engine::Vec2 vo = engine::Director::getInstance()->getVisibleOrigin();
        // The visible area need not start at x 0, so its origin is added before the 5-point gap is
        // taken off.
        EXPECT_NEAR(box.getMaxX(), vo.x + vs.width - 5, 0.01) << w << "x" << h;
    }
}

TEST(GameLayer, NextPressedTwiceQuicklyAdvancesOnce) {
    GameScreen s(-1);
    auto* first = FakeStep::create(s.game, 1);
    first->retain();  // to look at it after the game layer lets it go
    s.game->doFirstStep(first);
    // This only prepares step 2. Step 1 stays on screen, and the button appears until the player
    // presses it.
    s.game->doNextStep(FakeStep::create(s.game, 2));
    s.h.frame();
    EXPECT_TRUE(s.game->nextButton->isVisible());
    s.pressNext();
    // The second press hits the same spot after the first has already swapped the steps. It must
    // find the button hidden and leave step 2 in place.
    s.pressNext();
    auto* now = dynamic_cast<FakeStep*>(s.game->currentStep);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->id, 2);
    EXPECT_FALSE(s.game->nextButton->isVisible());
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
}

TEST(GameLayer, ALaterHandOverReplacesThePreparedStep) {
    GameScreen s(-1);
    s.game->doFirstStep(FakeStep::create(s.game, 1));
    s.game->doNextStep(FakeStep::create(s.game, 2));
    // Step 3 takes the place of step 2 before the press, so a single press goes straight from 1 to
    // 3 and step 2 is never shown.
    s.game->doNextStep(FakeStep::create(s.game, 3));
    s.h.frame();
    s.pressNext();
    EXPECT_EQ(static_cast<FakeStep*>(s.game->currentStep)->id, 3);
}

TEST(GameLayer, DecorationThenEatingAndBackShowsTheDecorationAgain) {
    GameScreen s(-1);
    s.game->doFirstStep(FakeStep::create(s.game, 1));
    auto* deco = DecorationLayer::create(s.game);
    s.game->OperateEndToDecoration(deco);
    s.h.frame();
    s.pressNext();
    EXPECT_EQ(deco->getParent(), s.game->contentLayer);
    EXPECT_TRUE(s.game->decorationShown);
    EXPECT_TRUE(s.game->nextButton->isVisible());  // the decoration shows it on entering

    // Next leads to eating; back from there the dish stands as left and next leads there again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(s.game->nextButton->isEnabled());
        s.pressNext();
        EXPECT_FALSE(s.game->nextButton->isVisible());
        // Gives the change of scene time to finish, so that the running scene is the eating scene
        // and not a transition.
        s.h.advance(1.1f);
        ASSERT_NE(dynamic_cast<EatScene*>(s.h.runningScene()), nullptr);
        // The game scene stays on the stack below the eating scene. That is why popping brings
        // back the same decoration layer and not a new one.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
        SceneManager::getInstance()->popScene();
        s.h.frame();
        EXPECT_EQ(deco->getParent(), s.game->contentLayer);
        EXPECT_EQ(s.game->currentStep, nullptr);
        EXPECT_TRUE(s.game->nextButton->isVisible());
    }
}

TEST(GameLayer, BackKeyAsksToStartOverAndCancelLeavesTheStepRunning) {
    GameScreen s(-1);
    auto* step = FakeStep::create(s.game, 1);
    s.game->doFirstStep(step);
    s.h.back();
    // The second back key arrives while the dialog is open and must not stack another on top,
    // hence the count of one below.
    s.h.back();
    auto dialogs = s.h.findAll([](engine::Node* n) { return dynamic_cast<Dialog*>(n) != nullptr; });
    ASSERT_EQ(dialogs.size(), 1u);
    auto* d = static_cast<Dialog*>(dialogs[0]);
    // Tag 1 is the dialog's cancel choice. The tap is raised by half its height to hit the middle.
    engine::Node* no = s.h.findByTag(1, d);
    Vec2 p = s.h.designPosition(no) + Vec2(0, no->getContentSize().height / 2);
    s.h.tap(p.x, p.y);
    s.h.advance(0.3f);
    EXPECT_FALSE(s.game->dialogShowing);
    EXPECT_EQ(s.game->currentStep, step);
    // Asking again must work, which shows that cancelling cleared the flag that blocks a second
    // dialog.
    s.h.back();
    EXPECT_EQ(s.h.findAll([](engine::Node* n) { return dynamic_cast<Dialog*>(n) != nullptr; }).size(), 1u);
}

TEST(GameLayer, AStepThatCouldNotBeBuiltKeepsThePlayerOnTheFinishedOne) {
    GameScreen s(-1);
    auto* step = FakeStep::create(s.game, 1);
    s.game->doFirstStep(step);
    // Null stands for a step whose creation failed. Both ways of handing over must refuse it, log
    // it and keep the button hidden, since a press would lead nowhere.
    s.game->doNextStep(nullptr);
    s.game->OperateEndToDecoration(nullptr);
    s.h.frame();
    EXPECT_FALSE(s.game->nextButton->isVisible());
    EXPECT_EQ(s.game->currentStep, step);
    EXPECT_TRUE(s.h.log().contains("could not be built"));
}

TEST(GameLayer, ThePageSoundPlaysAfterTheFinishedStepHasSilencedItsKitchen) {
    GameScreen s(-1);
    s.game->doFirstStep(FakeStep::create(s.game, 1));
    s.game->doNextStep(FakeStep::create(s.game, 2));
    s.h.frame();
    auto* audio = engine::AudioEngine::getInstance();
    // Drops what was requested during set-up, so the list holds just what the press causes.
    audio->clearRequests();
    s.pressNext();
    std::vector<std::string> kinds;
    for (const auto& r : audio->getRequests())
        if (r.kind == "stopAllEffects" || (r.kind == "playEffect" && r.path == "Sounds/next page.mp3"))
            kinds.push_back(r.kind);
    // The order matters: the leaving step stops all effects in onExit, so a page sound started
    // before that would be cut off at once. The exact match also rules out a second stop or a
    // second page sound.
    EXPECT_EQ(kinds, (std::vector<std::string>{"stopAllEffects", "playEffect"}));
}
