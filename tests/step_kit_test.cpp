// The step kit's jobs that steps lean on without seeing: loops that may start again after
// a step silenced everything, rects that follow their object's parent, and sound gates
// that reopen by themselves.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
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

// A sequence's pictures leave memory as it moves on, unless something else still shows them;
// so do the pictures of what a step takes off for good.
TEST(StepKit, PicturesLeftBehindBySequencesAndRemovedChildrenLeaveTheCache) {
    Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    h.runScene(scene);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    const char* first = "images/pizzaStep/3/dough_0.png";
    const char* second = "images/pizzaStep/3/dough_1.png";
    engine::Sprite* dough = engine::Sprite::create(first);
    engine::Sprite* elsewhere = engine::Sprite::create(second);
    ASSERT_TRUE(dough && elsewhere);
    scene->addChild(dough);
    scene->addChild(elsewhere);
    ASSERT_TRUE(kit::showNextFrame(dough, second));
    ASSERT_TRUE(kit::showNextFrame(elsewhere, first));  // the first is still shown here
    h.frame();
    EXPECT_NE(cache->getTextureForKey(first), nullptr);
    ASSERT_TRUE(kit::showNextFrame(elsewhere, "images/pizzaStep/3/dough_2.png"));
    h.frame();
    EXPECT_EQ(cache->getTextureForKey(first), nullptr);
    EXPECT_NE(cache->getTextureForKey(second), nullptr) << "the dough shows it";
    EXPECT_FALSE(kit::showNextFrame(dough, "images/pizzaStep/3/no_such_dough.png"));
    EXPECT_TRUE(kitchen_test::endsWith(dough->getFileName(), second));

    auto* bowl = engine::Node::create();
    scene->addChild(bowl);
    bowl->addChild(engine::Sprite::create("images/pizzaStep/1/salt_bowl.png"));
    kit::dropChildrenPictures(bowl);
    bowl->removeAllChildren();
    h.frame();
    EXPECT_EQ(cache->getTextureForKey("images/pizzaStep/1/salt_bowl.png"), nullptr);
}

// An ingredient's stream runs through its frames and leaves what it poured in the bowl: the
// frames leave the cache once it has run (nothing else shows them), what lies in the bowl stays.
TEST(StepKit, AnAdditionsFramesLeaveTheCacheOnceItHasRun) {
    Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    h.runScene(scene);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    auto* bowl = engine::Node::create();
    scene->addChild(bowl);
    kit::Tools tools;
    kit::Addition water;
    water.frames = "images/pizzaStep/1/water%d.png";
    water.first = kit::frame(water.frames, 1);
    water.final = "images/pizzaStep/1/water_bowl.png";
    bool done = false;
    ASSERT_TRUE(kit::animateAddition(scene, bowl, water, tools, [&] { done = true; }));
    h.advance(1.0f);
    ASSERT_FALSE(done);
    for (int n = 1; n <= 3; ++n) EXPECT_NE(cache->getTextureForKey(kit::frame(water.frames, n)), nullptr) << n;
    h.advance(1.5f);
    ASSERT_TRUE(done);
    h.frame();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(cache->getTextureForKey(kit::frame(water.frames, n)), nullptr) << n;
    EXPECT_NE(cache->getTextureForKey(water.final), nullptr);
    ASSERT_EQ(bowl->getChildren().size(), 1u);
    EXPECT_TRUE(kitchen_test::endsWith(static_cast<engine::Sprite*>(bowl->getChildren()[0])->getFileName(), water.final));
}
