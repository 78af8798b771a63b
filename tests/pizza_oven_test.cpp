// The pizza oven: pushing the peel in, the flames, the golden pizza and the one hand-over
// to decoration, played with real drags and simulated time.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "decoration/DecorationLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "recipes/pizza/PizzaStepLayer4.h"
#include "engine/render/Image.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;

namespace {

engine::ParticleSystem* flames(PizzaStepLayer4* step) {
    for (engine::Node* child : step->m_pOven->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) return p;
    return nullptr;
}

struct OvenScreen : kitchen_test::StepStage {
    PizzaStepLayer4* step = nullptr;  // the stage's step, as what it is

    explicit OvenScreen(int width = 960, int height = 640) : StepStage(nullptr, width, height) {
        CHOOSE_TYPE = 0;
        step = PizzaStepLayer4::create(game);
        StepStage::step = step;
        engine::AudioEngine::getInstance()->clearRequests();
        game->doFirstStep(step);
        h.advance(1.2f);  // the peel slides in
    }
    ~OvenScreen() { resetDecorationState(); }

    // A point on the peel's blade, left of the pizza's handle end.
    Vec2 onPeel() const { return h.designPosition(step->m_pPeel) + Vec2(-300, 100); }

    // Presses the peel and pushes it left at a finger's pace until it goes into the oven.
    // False if it never does.
    bool pushIntoOven() {
        Vec2 p = onPeel();
        h.down(p.x, p.y);
        for (int i = 0; i < 120 && step->m_pPeel; ++i) {
            p.x -= 8;
            h.move(p.x, p.y);
        }
        h.up(p.x, p.y);
        return step->m_pPeel == nullptr;
    }
};

}  // namespace

TEST(PizzaOven, BuildingTheOvenForgetsAPreparedDecoration) {
    OvenScreen s;
    s.game->OperateEndToDecoration(DecorationLayer::create(s.game));
    ASSERT_TRUE(s.game->decorationPrepared);
    PizzaStepLayer4::create(s.game);
    EXPECT_FALSE(s.game->decorationPrepared);
    EXPECT_FALSE(s.game->decorationShown);
    EXPECT_EQ(s.game->preparedDecoration, nullptr);
}

TEST(PizzaOven, PeelReleasedOutsideTheOvenGoesBackAndNothingHappens) {
    OvenScreen s;
    Vec2 start = s.step->m_pPeel->getPosition();
    Vec2 p = s.onPeel();
    s.h.drag(p, p + Vec2(0, 60), 0.3f);  // straight up: the pick point stays right of the mouth
    ASSERT_NE(s.step->m_pPeel, nullptr);
    s.h.advance(ToolSprite::kGlideSeconds);
    EXPECT_EQ(s.step->m_pPeel->getPosition(), start);
    s.h.advance(5.0f);
    EXPECT_EQ(s.step->m_pPizzaInOven, nullptr);
    EXPECT_EQ(flames(s.step), nullptr);
    EXPECT_EQ(kitchen_test::soundRequests("playEffect", "oven_fire.mp3"), 0);
    EXPECT_FALSE(s.game->decorationPrepared);
    EXPECT_EQ(CHOOSE_TYPE, 0);
}

// The whole bake on a 3:2, a 16:9 and a 4:3 screen: the mouth follows the oven, the peel
// comes from the right edge, and a child's push still lands it.
TEST(PizzaOven, PushedInThePizzaBakesAndGoesToDecorationOnceAfterFourSeconds) {
    for (auto [w, h] : {std::pair{960, 640}, {1920, 1080}, {2048, 1536}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        OvenScreen s(w, h);
        ASSERT_TRUE(s.pushIntoOven());
        // Left inside the oven, raw, with the flames going.
        ASSERT_NE(s.step->m_pPizzaInOven, nullptr);
        EXPECT_EQ(s.step->m_pPizzaInOven->getParent(), s.step->m_pOven);
        EXPECT_TRUE(endsWith(s.step->m_pPizzaInOven->getFileName(), "pizza_pizza oven0.png"));
        EXPECT_EQ(kitchen_test::soundRequests("playEffect", "oven_fire.mp3"), 1);
        EXPECT_EQ(s.h.findBySprite("pizza peel_pizza oven.png"), nullptr);
        ASSERT_NE(flames(s.step), nullptr);
        // The flames rise from the logs under the pizza on every screen shape.
        engine::Vec2 fire = flames(s.step)->convertToWorldSpaceAR(engine::Vec2());
        engine::Vec2 pizza = s.step->m_pPizzaInOven->convertToWorldSpaceAR(engine::Vec2());
        EXPECT_NEAR(fire.x, pizza.x, 60);
        EXPECT_LT(std::fabs(fire.y - pizza.y), 150);

        s.h.advance(1.8f);  // counted from the frame after the push (the release)
        EXPECT_TRUE(endsWith(s.step->m_pPizzaInOven->getFileName(), "pizza_pizza oven0.png"));
        s.h.advance(0.3f);
        EXPECT_TRUE(endsWith(s.step->m_pPizzaInOven->getFileName(), "pizza_pizza oven.png"));

        s.h.advance(0.7f);  // 2.8 s
        ASSERT_NE(flames(s.step), nullptr);
        EXPECT_TRUE(flames(s.step)->isActive());
        s.h.advance(0.3f);  // 3.1 s
        if (auto* f = flames(s.step)) {
            EXPECT_FALSE(f->isActive());
        }

        s.h.advance(0.7f);  // 3.8 s
        EXPECT_FALSE(s.game->decorationPrepared);
        EXPECT_EQ(CHOOSE_TYPE, 0);
        s.h.advance(0.3f);  // 4.1 s
        ASSERT_TRUE(s.game->decorationPrepared);
        EXPECT_EQ(CHOOSE_TYPE, 3);
        auto* deco = dynamic_cast<DecorationLayer*>(s.game->preparedDecoration);
        ASSERT_NE(deco, nullptr);
        EXPECT_EQ(deco->getDish(), 3);  // it was built for the baked pizza
        EXPECT_TRUE(s.game->nextButton->isVisible());

        s.h.advance(6.0f);
        EXPECT_EQ(s.game->preparedDecoration, deco);  // no second hand-over
        EXPECT_EQ(flames(s.step), nullptr);           // the last flames died and took the emitter
        EXPECT_EQ(kitchen_test::soundRequests("playEffect", "oven_fire.mp3"), 1);
    }
}

TEST(PizzaOven, ScreenshotOfThePizzaInTheFlames) {
    OvenScreen s;
    ASSERT_TRUE(s.pushIntoOven());
    s.h.advance(1.0f);
    EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/pizza_oven_flames.png"));
    s.h.advance(1.5f);
    EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/pizza_oven_baked.png"));
}

// The child's own pizza: the toppings placed on it lie on the pizza on the peel and in the
// oven, and come out baked, in the same baked look the decoration gives them.
TEST(PizzaOven, TheToppingsTheChildPlacedGoIntoTheOvenAndComeOutBaked) {
    kitchen_test::StepStage s(
        [](GameLayer* g) -> StepLayer* {
            CHOOSE_TYPE = 0;
            releaseGlobalNode(foodLayer);
            foodLayer = engine::Layer::create();
            foodLayer->retain();
            // Two toppings as the toppings screen leaves them: a meat slice and a vegetable.
            const std::pair<const char*, int> rows[] = {{"images/decorate/category/meat/meat0.png", 1},
                                                        {"images/decorate/category/vegetables/vegetables1.png", 2}};
            float x = 400;
            for (auto [file, category] : rows) {
                ToolSprite* t = ToolSprite::create(file);
                if (!t) return nullptr;
                AdapterScreen::getInstance()->setExactPosition(t, x, 330, Vec2(0.5f, 0.5f), kBorderCenter,
                                                               kBorderCenter);
                t->setUserData(category);
                t->setTag(category * 100 + (category == 1 ? 0 : 1));
                foodLayer->addChild(t);
                x += 160;
            }
            return PizzaStepLayer4::create(g);
        },
        1138, 640);
    auto* oven = s.as<PizzaStepLayer4>();
    ASSERT_NE(oven, nullptr);
    auto toppingsOn = [](engine::Node* pizza) {
        return pizza ? dynamic_cast<engine::Sprite*>(pizza->getChildByTag(PizzaStepLayer4::kToppingsTag)) : nullptr;
    };
    engine::Sprite* onPeel = toppingsOn(oven->m_pPizzaOnPeel);
    ASSERT_NE(onPeel, nullptr);
    // The picture holds the toppings: some of it is solid.
    engine::Image* raw = oven->m_rawToppings->newImage(false);
    size_t solid = 0;
    for (size_t i = 3; i < raw->getDataLen(); i += 4) solid += raw->getData()[i] > 10;
    raw->release();
    EXPECT_GT(solid, 2000u);

    ASSERT_TRUE(s.until([&] { return kitchen_test::StepStage::answers(oven->m_pPeel); }, 3));
    s.carryTo(oven->m_pPeel, 0, 1.0f);
    ASSERT_EQ(oven->m_pPeel, nullptr);
    engine::Sprite* inOven = toppingsOn(oven->m_pPizzaInOven);
    ASSERT_NE(inOven, nullptr);
    EXPECT_EQ(inOven->getTexture(), oven->m_rawToppings->getTexture());
    s.h.advance(2.1f);
    inOven = toppingsOn(oven->m_pPizzaInOven);
    ASSERT_NE(inOven, nullptr);
    EXPECT_EQ(inOven->getTexture(), oven->m_bakedToppings->getTexture());
    EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/oven_with_toppings.png"));

    // In the decoration the same toppings lie baked on the pizza.
    s.h.advance(2.1f);
    ASSERT_TRUE(s.game->decorationPrepared);
    s.pressNext();
    s.h.advance(1.5f);
    for (engine::Node* t : foodLayer->getChildren())
        EXPECT_EQ(static_cast<engine::Sprite*>(t)->getFileName().find("_1.png") != std::string::npos, true)
            << static_cast<engine::Sprite*>(t)->getFileName();
    EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/decoration_baked_pizza.png"));
}
