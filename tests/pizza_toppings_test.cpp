// The pizza's topping step, played with real taps and drags, and what it hands on to the
// oven and to the dish decoration.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "decoration/DecorationLayer.h"
#include "decoration/PizzaDecorationLayer.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "recipes/pizza/PizzaStepLayer4.h"
#include "services/Dialog.h"
#include "shell/SceneManager.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"
#include "views/UnitScrollView.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;

namespace {

// The topping layer as the first step of a game layer, just put on the stage.
struct ToppingScreen : kitchen_test::StepStage {
    // The same layer as the stage's step, kept under its own type so that the tests reach its
    // grid, strip and pizza rect without a cast.
    PizzaDecorationLayer* top = nullptr;

    // The game layer of a pizza (its mixing step built), then the toppings shown instead.
    explicit ToppingScreen(int width = 960, int height = 640) : StepStage(0, width, height) {
        // Runs after the base class has built the stage and before the topping layer exists, so
        // the layer starts from cleared decoration state and not from what an earlier test left in
        // the globals.
        resetDecorationState();
        top = PizzaDecorationLayer::create(game);
        step = top;
        game->doFirstStep(top);
        h.frame();
    }
    // This body runs before the base class tears the stage down. The globals outlive a test, and
    // one test leaves CHOOSE_TYPE at 3, so both are put back here for the next one.
    ~ToppingScreen() {
        resetDecorationState();
        CHOOSE_TYPE = -1;
    }
    void settle() { h.advance(2.5f); }  // the whole entrance

    // The extra frame lets the tap take effect before the caller looks up nodes or checks
    // anything. The point is in design points.
    void tapAt(Vec2 p) {
        h.tap(p.x, p.y);
        h.frame();
    }
    void tapNode(engine::Node* node) { tapAt(h.designPosition(node)); }
    // Aims half the button's width to the left of its position, at the same height.
    void tapNext() {
        tapAt(h.designPosition(game->nextButton) - Vec2(game->nextButton->getContentSize().width / 2, 0));
    }
    // The category has to be closed beforehand: tapping an open one shuts the strip, and the
    // second tap would find nothing to choose. Since a choice closes the strip again, calls can
    // follow each other, even for the same category.
    void chooseItem(int category, int item) {
        tapNode(top->m_CategoryGrid->getItems().at(category));
        tapNode(top->m_UnitStrip->getItems().at(item));
    }
    // Returns the toppings in child order. They all share z-order 0, so that is the order of
    // placing and back() is the newest. Children that are not ToolSprites are skipped, and
    // foodLayer must exist.
    std::vector<ToolSprite*> toppings() {
        std::vector<ToolSprite*> out;
        for (engine::Node* n : foodLayer->getChildren())
            if (auto* t = dynamic_cast<ToolSprite*>(n)) out.push_back(t);
        return out;
    }
    // The search is limited to the topping layer's own uiLayer. The tap goes half a width left of
    // and half a height above the button's position.
    void pressReset() {
        engine::Node* reset = h.findByTag(DecorationBaseLayer::kResetTag, top->uiLayer);
        tapAt(h.designPosition(reset) + Vec2(-reset->getContentSize().width / 2, reset->getContentSize().height / 2));
    }
    // Tag 99 is the yes button and tag 1 the no button. A failed ASSERT leaves only this helper,
    // so the calling test still goes on to its own checks.
    void answer(bool yes) {
        Dialog* d = h.findFirst<Dialog>();
        ASSERT_NE(d, nullptr);
        engine::Node* button = h.findByTag(yes ? 99 : 1, d);
        tapAt(h.designPosition(button) + Vec2(0, button->getContentSize().height / 2));
        h.advance(0.5f);
    }
};

}  // namespace

TEST(PizzaToppings, TheToppingCategoriesOpenTheirItems) {
    ToppingScreen s;
    s.settle();
    const char* names[] = {"extra", "meat", "vegetables", "none"};
    ASSERT_EQ(s.top->m_CategoryIcons.size(), 4u);
    for (int c = 0; c < 4; ++c) {
        std::string icon = std::string("images/decorate/icon/") + names[c] + "@2x.png";
        EXPECT_TRUE(endsWith(s.top->m_CategoryIcons[c]->getFileName(), icon));
        // Name, then path.
        EXPECT_EQ(s.h.log().count(std::string("---->") + names[c]), 1) << names[c];
        EXPECT_EQ(s.h.log().count("---->" + icon), 1) << names[c];
    }
    // Goes straight from one category to the next without closing: the strip must swap its
    // contents in place. The fourth category, "none", is not tapped here.
    for (int c = 0; c < 3; ++c) {
        s.tapNode(s.top->m_CategoryGrid->getItems().at(c));
        EXPECT_EQ(s.top->m_pIndex, c);
        EXPECT_EQ(s.top->m_UnitStrip->getDecType(), names[c]);
        EXPECT_EQ(s.top->m_UnitStrip->getItems().size(), 10u);
    }
    // Category 2 is still open from the loop's last round, so this second tap closes it, and -1
    // stands for no open category.
    s.tapNode(s.top->m_CategoryGrid->getItems().at(2));
    EXPECT_EQ(s.top->m_pIndex, -1);
    EXPECT_FALSE(s.top->m_UnitStrip->isVisible());
}

TEST(PizzaToppings, EveryToppingCarriesItsCategoryAndItemAndStaysUpright) {
    ToppingScreen s;
    s.settle();
    struct Case {
        // userData is the category alone, and the tag is category * 100 + item: meat 3 gives 1 *
        // 100 + 3 = 103, extra 2 gives just 2.
        int category, item, userData, tag;
        const char* picture;
    };
    const Case cases[] = {
        {0, 2, 0, 2, "extra/extra2.png"},
        {1, 3, 1, 103, "meat/meat3.png"},
        {1, 3, 1, 103, "meat/meat3.png"},  // the same item twice: two upright toppings
        {2, 0, 2, 200, "vegetables/vegetables0.png"},
        {2, 1, 2, 201, "vegetables/vegetables1.png"},
    };
    for (const Case& c : cases) s.chooseItem(c.category, c.item);
    auto toppings = s.toppings();
    // Has to stop the test on a mismatch, because the loop below uses the same index for both the
    // toppings and the cases.
    ASSERT_EQ(toppings.size(), std::size(cases));
    for (size_t i = 0; i < toppings.size(); ++i) {
        EXPECT_EQ(toppings[i]->getUserData(), cases[i].userData) << i;
        EXPECT_EQ(toppings[i]->getTag(), cases[i].tag) << i;
        EXPECT_TRUE(endsWith(toppings[i]->getFileName(), cases[i].picture)) << i;
        EXPECT_FLOAT_EQ(toppings[i]->getRotation(), 0) << i;
        EXPECT_EQ(toppings[i]->getLocalZOrder(), 0);
        // Nothing has been dragged yet, so all five lie on top of each other in the middle of the
        // 960x640 screen.
        EXPECT_EQ(s.h.designPosition(toppings[i]), Vec2(480, 320));
    }
    EXPECT_EQ(foodLayer->getParent(), s.top->contentLayer);
    EXPECT_EQ(s.top->m_pIndex, -1);  // a choice closes the strip
    EXPECT_FALSE(s.top->m_UnitStrip->isVisible());
    EXPECT_FALSE(s.top->m_StripBanner->isVisible());
    EXPECT_NE(s.h.findFirst<engine::ParticleSystem>(s.top->contentLayer), nullptr);
}

TEST(PizzaToppings, AToppingCannotLeaveThePizza) {
    for (auto [w, hgt] : {std::pair{960, 640}, {960, 720}}) {
        ToppingScreen s(w, hgt);
        s.settle();
        s.chooseItem(1, 0);
        ToolSprite* t = s.toppings().at(0);
        const engine::Rect area = s.top->m_PizzaRect;
        // The same topping is dragged on from wherever the previous target left it. The first
        // targets pull it towards far corners of the screen; the last one lies on the pizza.
        for (Vec2 target : {Vec2(30, 600), Vec2(950, 30), Vec2(200, 100), Vec2(620, 420)}) {
            s.h.drag(s.h.designPosition(t), target, 0.4f);
            s.h.frame();
            // m_PizzaRect is compared in world coordinates, so the position is converted through
            // the parent first; the drags themselves use design points.
            EXPECT_TRUE(area.containsPoint(t->getParent()->convertToWorldSpace(t->getPosition())))
                << w << "x" << hgt << " towards " << target.x << "," << target.y;
        }
        // The last target must really be reached, to within a point. Without this a topping that
        // never moved, or stuck at the edge after being held back, would pass the loop.
        EXPECT_NEAR(s.h.designPosition(t).x, 620, 1.0);
        EXPECT_NEAR(s.h.designPosition(t).y, 420, 1.0);
    }
}

TEST(PizzaToppings, ResetAsksAndRemovesEveryToppingOnly) {
    ToppingScreen s;
    s.settle();
    s.chooseItem(0, 1);
    s.chooseItem(1, 2);
    s.chooseItem(2, 3);

    s.pressReset();
    EXPECT_FALSE(s.game->dialogShowing);  // this question leaves the back key alone
    s.answer(false);
    EXPECT_EQ(s.toppings().size(), 3u);

    s.pressReset();
    s.answer(true);
    EXPECT_TRUE(s.toppings().empty());
    // The reset leaves no background chosen, while the dough, the peel and the four category icons
    // checked below must survive it.
    EXPECT_EQ(backgroundIndex, -1);
    EXPECT_NE(s.h.findBySprite("images/pizzaStep/6/dough5.png", s.top), nullptr);
    EXPECT_NE(s.h.findBySprite("images/pizzaStep/6/pizza peel.png", s.top), nullptr);
    EXPECT_EQ(s.top->m_CategoryGrid->getParent(), s.top->uiLayer);
    EXPECT_EQ(s.top->m_CategoryGrid->getItems().size(), 4u);
    // And toppings can be placed again.
    s.chooseItem(1, 1);
    EXPECT_EQ(s.toppings().size(), 1u);
}

TEST(PizzaToppings, TheOvenIsHandedOverOnceTheIconsHaveDropped) {
    ToppingScreen s;
    EXPECT_FALSE(s.game->nextButton->isVisible());
    // The two waits bracket the hand-over: nothing after 1.7 s, button and oven both there by 1.9
    // s. A change to the entrance timing has to keep within that window or move these numbers.
    s.h.advance(1.7f);
    EXPECT_FALSE(s.game->nextButton->isVisible());
    EXPECT_EQ(s.game->nextStep, nullptr);
    s.h.advance(0.2f);
    EXPECT_TRUE(s.game->nextButton->isVisible());
    EXPECT_NE(dynamic_cast<PizzaStepLayer4*>(s.game->nextStep), nullptr);
    EXPECT_FALSE(s.game->decorationShown);
}

TEST(PizzaToppings, TheToppingsGoThroughTheOvenIntoDecorationBaked) {
    ToppingScreen s;
    s.settle();
    s.chooseItem(1, 3);
    s.chooseItem(2, 2);
    s.chooseItem(0, 0);
    // Index 1 is the second one placed, vegetables 2. The pointer is used again at the end of the
    // test, which works because foodLayer keeps its children through both step changes.
    ToolSprite* moved = s.toppings().at(1);
    Vec2 p = s.h.designPosition(moved);
    s.h.drag(p, p + Vec2(120, 80), 0.3f);
    // Read back after the drag rather than computed from the offset, so the final comparison holds
    // wherever the drag really left the topping.
    const Vec2 placed = s.h.designPosition(moved);

    s.tapNext();  // to the oven: the topping layer goes, its toppings stay in foodLayer
    EXPECT_NE(dynamic_cast<PizzaStepLayer4*>(s.game->currentStep), nullptr);
    EXPECT_EQ(foodLayer->getParent(), nullptr);
    ASSERT_EQ(foodLayer->getChildrenCount(), 3u);

    CHOOSE_TYPE = 3;  // as the oven leaves it
    // The oven is not played: the decoration is handed over directly as the next step, and the tap
    // on the next button then switches to it.
    s.game->OperateEndToDecoration(DecorationLayer::create(s.game));
    s.h.frame();
    s.tapNext();
    s.h.advance(2.5f);
    auto* deco = dynamic_cast<DecorationLayer*>(s.h.findFirst<DecorationLayer>());
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(foodLayer->getParent(), deco->contentLayer);
    // Listed in the order of placing. The baked picture is the raw name with _1 added, so
    // meat3.png becomes meat3_1.png.
    const char* baked[] = {"meat/meat3_1.png", "vegetables/vegetables2_1.png", "extra/extra0_1.png"};
    for (size_t i = 0; i < 3; ++i) {
        auto* t = static_cast<ToolSprite*>(foodLayer->getChildren()[i]);
        EXPECT_TRUE(endsWith(t->getFileName(), baked[i])) << t->getFileName();
        EXPECT_TRUE(t->isCancelled());
    }
    EXPECT_EQ(s.h.designPosition(moved), placed);

    // Under them lies the golden pizza that came out of the oven, not the raw one of the table.
    EXPECT_NE(s.h.findBySprite(DecorationBaseLayer::kBakedPizzaPicture, deco), nullptr);
    EXPECT_EQ(s.h.findBySprite(DecorationBaseLayer::kRawPizzaPicture, deco), nullptr);
}

namespace {
// The mean colour of a picture's opaque pixels.
std::array<double, 3> meanColour(const std::string& picture) {
    // Gives the mean red, green and blue from 0 to 255. A picture that fails to load and one
    // without opaque pixels both give three zeros, so callers have to check for that.
    engine::Image image;
    std::array<double, 3> sum{0, 0, 0};
    if (!image.initWithImageFile(engine::FileUtils::getInstance()->fullPathForFilename(picture))) return sum;
    const unsigned char* d = image.getData();
    double n = 0;
    for (size_t i = 0; i + 3 < image.getDataLen(); i += 4) {
        // Four bytes make a pixel, the last being alpha. Leaving out everything below 250 keeps
        // soft edges and the empty surround from shifting the mean.
        if (d[i + 3] < 250) continue;
        for (int c = 0; c < 3; ++c) sum[c] += d[i + c];
        ++n;
    }
    for (double& v : sum) v = n > 0 ? v / n : 0;
    return sum;
}
// Straight-line distance in RGB: (200, 150, 100) and (203, 154, 100) are sqrt(9 + 16) = 5 apart.
double colourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
}  // namespace

// The decoration's pizza, seen from above, is drawn as the oven's baked one: in colour it is
// the pizza that came out of the oven, and no longer the raw one of the toppings table.
TEST(PizzaToppings, TheDecorationsPizzaHasTheOvensBakedColours) {
    Harness h;
    h.setUpScreen();
    const auto oven = meanColour("images/pizzaStep/5/pizza_pizza oven.png");
    const auto baked = meanColour(DecorationBaseLayer::kBakedPizzaPicture);
    const auto raw = meanColour(DecorationBaseLayer::kRawPizzaPicture);
    // Two pictures that both failed to load would be black and at distance 0, which would pass the
    // closeness check; these two asserts stop that.
    ASSERT_GT(oven[0] + oven[1] + oven[2], 0.0);
    ASSERT_GT(baked[0] + baked[1] + baked[2], 0.0);
    // With all three channels off by 6 the distance is about 10.4 and passes; off by 7 it is about
    // 12.1 and fails.
    EXPECT_LT(colourDistance(baked, oven), 12.0) << baked[0] << " " << baked[1] << " " << baked[2] << " vs " << oven[0]
                                                  << " " << oven[1] << " " << oven[2];
    EXPECT_LT(colourDistance(baked, oven), colourDistance(raw, oven)) << raw[0] << " " << raw[1] << " " << raw[2];
}

TEST(PizzaToppings, StartingOverWithTheBackKeyDropsTheToppings) {
    // Uses a bare harness and the real SceneManager instead of ToppingScreen, since confirming the
    // dialog replaces the whole game scene.
    Harness h;
    resetDecorationState();
    h.setUpScreen();
    h.runScene(engine::Scene::create());
    CHOOSE_TYPE = 0;
    SceneManager::getInstance()->enterGameScene();
    h.advance(1.5f);
    auto* game = h.findFirst<GameLayer>();
    ASSERT_NE(game, nullptr);
    // Straight to the toppings, as if the dough and the sauce were done.
    if (game->currentStep) game->contentLayer->removeChild(game->currentStep, true);
    // Replaces the pointer to the step just removed, so that currentStep and the content layer
    // agree again before time runs on.
    game->currentStep = PizzaDecorationLayer::create(game);
    game->addToContentLayer(game->currentStep, 0);
    h.advance(2.5f);
    auto* top = static_cast<PizzaDecorationLayer*>(game->currentStep);
    Vec2 icon = h.designPosition(top->m_CategoryGrid->getItems().at(1));
    h.tap(icon.x, icon.y);
    h.frame();
    Vec2 item = h.designPosition(top->m_UnitStrip->getItems().at(0));
    h.tap(item.x, item.y);
    h.frame();
    ASSERT_NE(foodLayer, nullptr);
    ASSERT_EQ(foodLayer->getChildrenCount(), 1u);

    h.back();
    h.frame();
    Dialog* d = h.findFirst<Dialog>();
    ASSERT_NE(d, nullptr);
    engine::Node* yes = h.findByTag(99, d);
    Vec2 p = h.designPosition(yes) + Vec2(0, yes->getContentSize().height / 2);
    h.tap(p.x, p.y);
    h.advance(2.0f);
    // The game layer is gone by now, so game and top must not be used from here on. The toppings'
    // global pointers have to be null as well, or the next game would start with old ones.
    EXPECT_EQ(h.findFirst<GameLayer>(), nullptr);
    EXPECT_EQ(foodLayer, nullptr);
    EXPECT_EQ(decorationLayer, nullptr);
    CHOOSE_TYPE = -1;
}

TEST(PizzaToppings, Screenshot) {
    ToppingScreen s;
    s.settle();
    const std::pair<int, int> picks[] = {{1, 0}, {1, 0}, {2, 1}, {0, 3}, {1, 2}, {2, 0}, {0, 1}};
    const Vec2 spots[] = {{420, 420}, {700, 260}, {560, 460}, {640, 360}, {480, 240}, {720, 420}, {560, 330}};
    // picks and spots run in parallel, seven each: every new topping appears in the middle and is
    // dragged to its own spot before the next is chosen.
    for (size_t i = 0; i < std::size(picks); ++i) {
        s.chooseItem(picks[i].first, picks[i].second);
        ToolSprite* t = s.toppings().back();
        s.h.drag(s.h.designPosition(t), spots[i], 0.3f);
    }
    // Opens the meat strip again so that the picture shows it along with the finished pizza.
    s.tapNode(s.top->m_CategoryGrid->getItems().at(1));
    s.h.advance(1.0f);
    EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/pizza_toppings.png"));
}
