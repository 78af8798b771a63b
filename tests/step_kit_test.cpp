// The step kit's jobs that steps lean on without seeing: loops that may start again after
// a step silenced everything, rects that follow their object's parent, and sound gates
// that reopen by themselves.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/AudioHelp.h"
#include "steps/StepKit.h"
#include "tests/support/StepStage.h"

using engine::Vec2;
using kitchen_test::Harness;

TEST(StepKit, SilencingEverythingLetsTheNextLoopStart) {
    Harness h;
    h.setUpScreen();
    auto* audio = AudioHelp::getInstance();
    audio->playLoofEffect("boil.mp3");
    ASSERT_NE(audio->loopEffectId, 0u);
    kit::stopAllSounds();
    EXPECT_EQ(audio->loopEffectId, 0u);
    int before = kitchen_test::soundRequests("playEffect", "fry.mp3");
    audio->playLoofEffect("fry.mp3");
    EXPECT_EQ(kitchen_test::soundRequests("playEffect", "fry.mp3"), before + 1) << "the loop was refused";
    audio->stopLoofEffect();
}

TEST(StepKit, RestRectIsInWorldPointsWhereTheObjectWillRest) {
    Harness h(1138, 640);
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    auto* box = engine::Node::create();
    box->setPosition(89, 10);  // a design-area box inside a wider picture
    scene->addChild(box);
    auto* bowl = engine::Sprite::create("images/pizzaStep/1/bowl.png");
    ASSERT_NE(bowl, nullptr);
    bowl->setPosition(-239, 389.5f);
    box->addChild(bowl);
    h.runScene(scene);
    engine::Rect r = kit::restRect(bowl, Vec2(600, 0), Vec2(-160, -130), engine::Size(316, 308));
    EXPECT_FLOAT_EQ(r.origin.x, 89 - 239 + 600 - 160);
    EXPECT_FLOAT_EQ(r.origin.y, 10 + 389.5f - 130);
    EXPECT_FLOAT_EQ(r.size.width, 316);
}

TEST(StepKit, AGatedSoundStartsAtMostOncePerWindowAndReopensByItself) {
    Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    h.runScene(scene);
    bool canPlay = true, gate = true;
    int before = kitchen_test::soundRequests("playEffect", "cut.mp3");
    auto plays = [&] { return kitchen_test::soundRequests("playEffect", "cut.mp3") - before; };
    for (int i = 0; i < 20; ++i) {  // a third of a second of cutting
        kit::gatedSound(scene, "cut.mp3", 0.5f, canPlay, gate);
        h.frame();
    }
    EXPECT_EQ(plays(), 1);
    h.advance(0.2f);
    kit::gatedSound(scene, "cut.mp3", 0.5f, canPlay, gate);
    EXPECT_EQ(plays(), 2) << "the window had passed";
}
