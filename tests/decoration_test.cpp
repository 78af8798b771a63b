// The dish decoration screen of pasta, risotto and the baked pizza, played with real taps
// and drags on a game layer that starts at decoration.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "decoration/DecorationLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "services/Dialog.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"
#include "views/UnitScrollView.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;

namespace {

// The cast gives null both for a null node and for a node that is no sprite, so either case
// returns an empty name instead of a null access, and the caller's name check can fail in the
// normal way.
std::string fileOf(engine::Node* node) {
    auto* s = dynamic_cast<engine::Sprite*>(node);
    return s ? s->getFileName() : std::string();
}

// Reads the audio engine's request log from its last clearing on. A test that wants the sounds of
// one tap must therefore call clearRequests() just before it, or it also gets the sounds of the
// earlier taps.
std::vector<std::string> effectsPlayed() {
    std::vector<std::string> out;
    for (const auto& r : engine::AudioEngine::getInstance()->getRequests())
        if (r.kind == "playEffect") out.push_back(r.path);
    return out;
}

// A game layer whose decoration has just been handed over and shown, entrance finished.
// `beforeDecoration` runs first (the toppings a pizza brings from the oven).
struct DecoScreen : kitchen_test::StepStage {
    DecorationLayer* deco = nullptr;

    // The order matters. The shared state is reset first, then beforeDecoration fills it, and then
    // the layer is created. A hook run before the reset could lose its toppings to it, and one run
    // after create() would come too late for a layer that is already built.
    explicit DecoScreen(int dish, int width = 960, int height = 640,
                        const std::function<void()>& beforeDecoration = nullptr)
        : StepStage(dish, width, height) {
        resetDecorationState();
        if (beforeDecoration) beforeDecoration();
        deco = DecorationLayer::create(game);
        game->OperateEndToDecoration(deco);
        h.frame();
        tapNext();
        // The times below add up to 2.3 s, so the 2.5 s wait leaves 0.2 s to spare. Longer
        // entrance animations need a longer wait here, or the taps of the tests land on icons that
        // are still moving.
        step = deco;
        // Banner 0.8 + 0.5 s, then the column drops 0.5 + 0.5 s.
        h.advance(2.5f);
    }
    // The decoration choices are globals that outlive the screen, so they are put back here for
    // the next screen, which in many tests is the next turn of a loop. This body runs before the
    // base class is torn down, so the stage still exists at this point.
    ~DecoScreen() {
        resetDecorationState();
        CHOOSE_TYPE = -1;
    }

    // Takes design coordinates. The extra frame lets the tap take effect, so a caller can check
    // the result straight away.
    void tapAt(Vec2 p) {
        h.tap(p.x, p.y);
        h.frame();
    }
    // Taps exactly at the node's position, which suits nodes placed by their centre. The next,
    // reset and dialog buttons are placed by an edge or a corner, so their helpers add half the
    // width or height to reach the middle.
    void tapNode(engine::Node* node) { tapAt(h.designPosition(node)); }
    void tapNext() {
        tapAt(h.designPosition(game->nextButton) - Vec2(game->nextButton->getContentSize().width / 2, 0));
    }
    // The index is the one that categoryNames() and m_pIndex use: for dish 1, 0 is extra, 1 forks,
    // 2 plates and 3 bg.
    engine::MenuItemSprite* icon(int category) { return deco->m_CategoryGrid->getItems().at(category); }
    // This is a toggle: tapping the category that is already open closes it. Call it with the
    // wanted category closed; another one may be open and is then switched away from.
    void openCategory(int category) { tapNode(icon(category)); }
    // Relies on a choice closing the strip. That is why calling it twice for the same category
    // works: the second call opens the strip again instead of shutting it.
    void chooseItem(int category, int item) {
        openCategory(category);
        tapNode(deco->m_UnitStrip->getItems().at(item));
    }
    // This only brings up the question. Nothing is cleared until answer(true) follows.
    void pressReset() {
        engine::Node* reset = h.findByTag(DecorationLayer::kResetTag, deco->uiLayer);
        tapAt(h.designPosition(reset) + Vec2(-reset->getContentSize().width / 2, reset->getContentSize().height / 2));
    }
    Dialog* dialog() { return h.findFirst<Dialog>(); }
    // A failed ASSERT leaves this helper but not the test that called it, so the test runs on and
    // its later checks fail too. The final half second lets the dialog close before the caller
    // looks at the result.
    void answer(bool yes) {
        Dialog* d = dialog();
        ASSERT_NE(d, nullptr);
        // Tag 99 is yes and tag 1 is no. The search starts at the dialog, so a node elsewhere in
        // the scene with the same tag is not picked up.
        engine::Node* button = h.findByTag(yes ? 99 : 1, d);
        ASSERT_NE(button, nullptr);
        tapAt(h.designPosition(button) + Vec2(0, button->getContentSize().height / 2));
        h.advance(0.5f);
    }
    // Keeps the child order of the shared decorationLayer, which the tests read as the order of
    // placing: index 0 is the first item chosen and back() the newest. Fetch the list again after
    // a reset, since that empties the layer.
    std::vector<ToolSprite*> decorations() {
        std::vector<ToolSprite*> out;
        for (engine::Node* n : decorationLayer->getChildren())
            if (auto* t = dynamic_cast<ToolSprite*>(n)) out.push_back(t);
        return out;
    }
};

std::string iconOf(engine::MenuItemSprite* item) { return fileOf(item->getNormalImage()); }

}  // namespace

TEST(Decoration, EachDishShowsItsOwnCategoriesAndStripContents) {
    struct Case {
        int dish;
        std::vector<std::string> names;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {3, {"fruits", "napkin", "others", "none"}, {30, 30, 20, 10}},
        {1, {"extra", "forks", "plates", "bg", "none"}, {10, 20, 20, 20, 0}},
        {2, {"extrarisotto", "forks", "plates", "bg", "none"}, {25, 20, 20, 20, 0}},
    };
    for (const Case& c : cases) {
        DecoScreen s(c.dish);
        // Stops the test if the sizes differ, because the loops below index the icons by the
        // positions in names.
        ASSERT_EQ(s.deco->m_CategoryIcons.size(), c.names.size()) << c.dish;
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_TRUE(endsWith(iconOf(s.icon(static_cast<int>(i))), "icon/" + c.names[i] + "@2x.png"))
                << c.dish << " " << i;
        // The column has dropped in: its first icon is on screen near the top.
        Vec2 first = s.h.designPosition(s.icon(0));
        // Design y grows upwards, so 320 to 640 is the upper half of a screen 640 high.
        EXPECT_GT(first.y, 320) << c.dish;
        EXPECT_LT(first.y, 640) << c.dish;

        // Every category but the inert last one opens a strip of its own items.
        for (size_t cat = 0; cat + 1 < c.names.size(); ++cat) {
            // The strip of the previous category is still open here, so from the second turn on
            // this also covers switching straight from one category to the next.
            s.openCategory(static_cast<int>(cat));
            EXPECT_EQ(s.deco->m_pIndex, static_cast<int>(cat));
            EXPECT_EQ(s.deco->m_UnitStrip->getDecType(), c.names[cat]);
            EXPECT_EQ(static_cast<int>(s.deco->m_UnitStrip->getItems().size()), c.counts[cat]);
            EXPECT_TRUE(s.deco->m_UnitStrip->isVisible());
            EXPECT_TRUE(s.deco->m_StripBanner->isVisible());
        }
    }
}

// The open strip shows its items inside its banner on every screen shape: on one taller
// than 4:3 (1280 x 1024) they ran over the banner's rim and showed below it.
TEST(Decoration, TheStripsItemsStayInsideItsBannerOnEveryShape) {
    struct Shape {
        int w, h;
    };
    // The width to height ratios are 1.5, about 1.33, 1.25 and about 2.22, so the list has a shape
    // on either side of the usual 3:2 and 4:3.
    for (Shape shape : {Shape{960, 640}, Shape{1024, 768}, Shape{1280, 1024}, Shape{2400, 1080}})
        for (int dish : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + " dish " + std::to_string(dish));
            DecoScreen s(dish, shape.w, shape.h);
            s.openCategory(0);
            s.h.advance(0.5f);
            ASSERT_TRUE(s.deco->m_UnitStrip->isVisible());
            // Returns the lowest and highest y of a node. Both corners go through world space, so
            // the strip and its banner can be compared even if their parents are placed or scaled
            // differently. This holds for nodes that are not rotated.
            auto worldBox = [](engine::Node* n) {
                const engine::Size& size = n->getContentSize();
                const Vec2 low = n->convertToWorldSpace(Vec2(0, 0));
                const Vec2 high = n->convertToWorldSpace(Vec2(size.width, size.height));
                return std::pair<float, float>(low.y, high.y);
            };
            const auto strip = worldBox(s.deco->m_UnitStrip);
            const auto banner = worldBox(s.deco->m_StripBanner);
            // Half a unit of slack absorbs rounding in the conversion, here and at the top edge.
            EXPECT_GE(strip.first, banner.first - 0.5f) << "the items show below the banner";
            EXPECT_LE(strip.second, banner.second + 0.5f) << "the items run over the banner's top";
        }
}

TEST(Decoration, TheInertCategoryDoesNothingEvenWhenScrolledIntoView) {
    for (int dish : {3, 1}) {
        DecoScreen s(dish);
        // The inert category is the last one: index 3 of dish 3's four, index 4 of dish 1's five.
        const int none = static_cast<int>(s.deco->m_CategoryIcons.size()) - 1;
        // The inert icon waits below the screen; push the column up to bring it in.
        Vec2 top = s.h.designPosition(s.icon(0));
        s.h.drag(top, top + Vec2(0, 300), 0.3f);
        // Gives the column time to come to rest, since the icon's position is read once and then
        // tapped.
        s.h.advance(1.0f);
        Vec2 p = s.h.designPosition(s.icon(none));
        // Without this check a tap below the screen's edge would hit nothing, and the test would
        // pass without having touched the icon.
        ASSERT_GT(p.y, 0) << dish;
        engine::AudioEngine::getInstance()->clearRequests();
        s.tapAt(p);
        EXPECT_TRUE(effectsPlayed().empty()) << dish;
        EXPECT_EQ(s.deco->m_pIndex, -1) << dish;
        EXPECT_FALSE(s.deco->m_UnitStrip->isVisible()) << dish;
        EXPECT_TRUE(endsWith(iconOf(s.icon(none)), "icon/none@2x.png"));
    }
}

TEST(Decoration, ACategoryTappedTwiceClosesAndAnotherOneSwitches) {
    DecoScreen s(1);
    s.openCategory(0);
    EXPECT_TRUE(endsWith(iconOf(s.icon(0)), "extra@2x_h.png"));
    EXPECT_EQ(s.deco->m_SelectedCategoryItem, s.icon(0));

    s.openCategory(2);
    EXPECT_TRUE(endsWith(iconOf(s.icon(0)), "extra@2x.png"));
    EXPECT_TRUE(endsWith(iconOf(s.icon(2)), "plates@2x_h.png"));
    EXPECT_EQ(s.deco->m_UnitStrip->getDecType(), "plates");
    EXPECT_TRUE(s.deco->m_UnitStrip->isVisible());

    s.openCategory(2);
    EXPECT_TRUE(endsWith(iconOf(s.icon(2)), "plates@2x.png"));
    EXPECT_EQ(s.deco->m_pIndex, -1);
    // Closing clears both the index and the selected item. They have to change together, or the
    // next tap would start from a category that is no longer open.
    EXPECT_EQ(s.deco->m_SelectedCategoryItem, nullptr);
    EXPECT_FALSE(s.deco->m_UnitStrip->isVisible());
    EXPECT_FALSE(s.deco->m_StripBanner->isVisible());
}

TEST(Decoration, PlatesAndBackgroundsAreRecordedAndReplaced) {
    for (int dish : {1, 2}) {
        DecoScreen s(dish);
        s.chooseItem(2, 3);
        EXPECT_EQ(plateIndex, 3);
        EXPECT_TRUE(endsWith(fileOf(s.deco->m_Plate), "plates/plates3.png"));
        EXPECT_FALSE(s.deco->m_UnitStrip->isVisible());  // a choice closes the strip
        EXPECT_EQ(s.deco->m_pIndex, -1);
        EXPECT_TRUE(endsWith(iconOf(s.icon(2)), "plates@2x.png"));

        s.chooseItem(3, 2);
        EXPECT_EQ(backgroundIndex, 2);
        EXPECT_TRUE(endsWith(fileOf(s.deco->m_Background), "bg/bg2.png"));

        s.chooseItem(2, 1);
        // Index 0 is a real choice and differs from -1, which stands for nothing chosen.
        s.chooseItem(3, 0);
        EXPECT_EQ(plateIndex, 1);
        EXPECT_EQ(backgroundIndex, 0);
        EXPECT_TRUE(endsWith(fileOf(s.deco->m_Plate), "plates/plates1.png"));
        EXPECT_TRUE(endsWith(fileOf(s.deco->m_Background), "bg/bg0.png"));
        // Plates and backgrounds change one existing sprite each, so however often they are
        // chosen, nothing is added to decorationLayer.
        EXPECT_TRUE(s.decorations().empty());
    }
}

TEST(Decoration, TheFirstForkIsMadeLaterOnesRepaintItAndResetStartsAgain) {
    DecoScreen s(1);
    s.chooseItem(1, 2);
    ToolSprite* fork = s.deco->m_Fork;
    ASSERT_NE(fork, nullptr);
    EXPECT_EQ(fork->getParent(), foodLayer);
    EXPECT_TRUE(endsWith(fork->getFileName(), "forks/forks2.png"));
    EXPECT_EQ(s.h.designPosition(fork), Vec2(480, 320));

    s.chooseItem(1, 0);
    // The same pointer and a child count of one show that the second choice changed the picture of
    // the existing fork and did not add another.
    EXPECT_EQ(s.deco->m_Fork, fork);
    EXPECT_EQ(foodLayer->getChildrenCount(), 1u);
    EXPECT_TRUE(endsWith(fork->getFileName(), "forks/forks0.png"));

    s.pressReset();
    s.answer(true);
    // The pointer has to be cleared along with the node. If it were kept, the next choice would
    // repaint a fork that is no longer in foodLayer.
    EXPECT_EQ(s.deco->m_Fork, nullptr);
    EXPECT_EQ(foodLayer->getChildrenCount(), 0u);

    s.chooseItem(1, 1);
    ASSERT_NE(s.deco->m_Fork, nullptr);
    EXPECT_EQ(foodLayer->getChildrenCount(), 1u);
    EXPECT_TRUE(endsWith(s.deco->m_Fork->getFileName(), "forks/forks1.png"));
}

TEST(Decoration, RepeatedItemTapsAlternateTiltedAndUpright) {
    struct Case {
        int dish;
        int category;
        float tilt;
    };
    for (const Case& c : {Case{1, 0, 30}, Case{2, 0, 10}, Case{3, 0, 10}, Case{3, 2, 10}}) {
        DecoScreen s(c.dish);
        s.chooseItem(c.category, 1);
        s.chooseItem(c.category, 1);
        s.chooseItem(c.category, 1);
        s.chooseItem(c.category, 2);
        s.chooseItem(c.category, 3);
        auto items = s.decorations();
        ASSERT_EQ(items.size(), 5u) << c.dish;
        // The tilt depends on whether the same item is repeated. Item 1 tapped three times gives
        // tilt, 0, tilt; items 2 and 3 are each new and so start tilted again. Plain alternation
        // would have given 0 for the fourth.
        const float expected[] = {c.tilt, 0, c.tilt, c.tilt, c.tilt};
        for (size_t i = 0; i < items.size(); ++i) EXPECT_FLOAT_EQ(items[i]->getRotation(), expected[i]) << c.dish << i;
        const std::string& name = s.deco->categoryNames()[c.category];
        EXPECT_TRUE(endsWith(items[0]->getFileName(), name + "/" + name + "1.png"));
        EXPECT_TRUE(endsWith(items[4]->getFileName(), name + "/" + name + "3.png"));
        EXPECT_EQ(s.h.designPosition(items[4]), Vec2(480, 320));
    }
}

TEST(Decoration, EveryDecorationSparklesAndTheSparkleGoesAway) {
    DecoScreen s(2);
    auto sparkles = [&] { return s.h.findAll([](engine::Node* n) { return dynamic_cast<engine::ParticleSystem*>(n); }); };
    EXPECT_TRUE(sparkles().empty());
    s.chooseItem(0, 0);
    auto now = sparkles();
    ASSERT_EQ(now.size(), 1u);
    // The sparkle hangs in contentLayer and not in decorationLayer, so it does not count among the
    // decorations.
    EXPECT_EQ(now[0]->getParent(), s.deco->contentLayer);
    EXPECT_EQ(s.h.designPosition(now[0]), Vec2(480, 320));
    s.h.advance(5.0f);
    EXPECT_TRUE(sparkles().empty());
    // A plate is no decoration: no sparkle.
    s.chooseItem(2, 1);
    EXPECT_TRUE(sparkles().empty());
}

TEST(Decoration, PizzaDecorationsStayOnThePizza) {
    // On a wide screen too: the pizza area moves with the centred pizza.
    for (auto [w, hgt] : {std::pair{960, 640}, {1138, 640}}) {
        DecoScreen s(3, w, hgt);
        s.chooseItem(0, 0);
        ToolSprite* fruit = s.decorations().at(0);
        // This rectangle is in world coordinates, while the drag targets are design points. That
        // is why the fruit's position is converted to world space before the comparison.
        const engine::Rect area = s.deco->m_PizzaRect;
        Vec2 start = s.h.designPosition(fruit);
        const Vec2 targets[] = {{20, 320}, {940, 620}, {600, 10}, {560, 300}};
        for (Vec2 target : targets) {
            // Read anew for each drag, because a fruit held back at the edge of the area is not
            // where the last target was.
            Vec2 from = s.h.designPosition(fruit);
            s.h.drag(from, target, 0.5f);
            s.h.frame();
            Vec2 world = fruit->getParent()->convertToWorldSpace(fruit->getPosition());
            EXPECT_TRUE(area.containsPoint(world)) << w << ": " << target.x << "," << target.y;
        }
        // The last drag stayed inside, so the fruit followed the finger all the way.
        EXPECT_NEAR(s.h.designPosition(fruit).x, 560, 1.0);
        EXPECT_NEAR(s.h.designPosition(fruit).y, 300, 1.0);
        EXPECT_NE(start, s.h.designPosition(fruit));
    }
}

namespace {

// What the topping layer leaves in foodLayer: a topping per (category, item).
void bringToppings(std::initializer_list<std::pair<int, int>> toppings) {
    // Drops the reference held for the old layer before the pointer is overwritten. The new layer
    // is retained below because the global keeps a reference of its own.
    releaseGlobalNode(foodLayer);
    foodLayer = engine::Layer::create();
    foodLayer->retain();
    static const char* const names[] = {"extra", "meat", "vegetables"};
    for (auto [category, item] : toppings) {
        std::string name = names[category];
        ToolSprite* t = ToolSprite::create("images/decorate/category/" + name + "/" + name + std::to_string(item) + ".png");
        // Spreads the toppings by item and category: {2, 7} is vegetables7.png at x = 520 + 280 =
        // 800 and y = 300 + 60 = 360. Equal pairs land on the same spot.
        AdapterScreen::getInstance()->setExactPosition(t, 520 + 40 * item, 300 + 30 * category);
        t->setUserData(category);
        // Joins both numbers in one tag: category 1, item 2 gives 102, and category 2, item 7
        // gives 207. This stays unambiguous while items are below 100.
        t->setTag(100 * category + item);
        foodLayer->addChild(t);
    }
}

}  // namespace

TEST(Decoration, ThePizzaShowsItsToppingsBakedAndFixed) {
    DecoScreen s(3, 960, 640, [] { bringToppings({{0, 4}, {1, 2}, {2, 7}, {1, 2}}); });
    EXPECT_EQ(foodLayer->getParent(), s.deco->contentLayer);
    EXPECT_EQ(foodLayer->getLocalZOrder(), 8);
    // The baked picture has _1 before the extension, so meat2.png turns into meat2_1.png. The
    // order is that of the toppings brought in, with the repeated one kept twice.
    const char* baked[] = {"extra/extra4_1.png", "meat/meat2_1.png", "vegetables/vegetables7_1.png", "meat/meat2_1.png"};
    auto& toppings = foodLayer->getChildren();
    ASSERT_EQ(toppings.size(), 4u);
    for (size_t i = 0; i < toppings.size(); ++i) {
        auto* t = dynamic_cast<ToolSprite*>(toppings[i]);
        EXPECT_TRUE(endsWith(t->getFileName(), baked[i])) << t->getFileName();
        EXPECT_TRUE(t->isCancelled());
    }
    // The topping {1, 2} was brought twice and its tag is 100 * 1 + 2 = 102, hence two log
    // entries.
    EXPECT_EQ(s.h.log().count("Tag102"), 2);
    // Fixed: a drag over a topping moves nothing.
    Vec2 at = s.h.designPosition(toppings[0]);
    s.h.drag(at, at + Vec2(60, 40), 0.3f);
    EXPECT_EQ(s.h.designPosition(toppings[0]), at);
}

TEST(Decoration, APizzaWithoutToppingsLeavesTheEmptyNodeOut) {
    DecoScreen s(3, 960, 640, [] { bringToppings({}); });
    // The node still exists as a global but has no parent here, so code that reads foodLayer on a
    // pizza must not take a parent for granted.
    EXPECT_EQ(foodLayer->getParent(), nullptr);
    EXPECT_NE(decorationLayer->getParent(), nullptr);
}

TEST(Decoration, PizzaResetClearsTheDecorationButKeepsTheBakedToppings) {
    DecoScreen s(3, 960, 640, [] { bringToppings({{1, 0}, {2, 3}}); });
    s.chooseItem(1, 3);
    EXPECT_EQ(CHOOSE_NAPKIN_TYPE, 3);
    EXPECT_TRUE(endsWith(fileOf(s.deco->m_Napkin), "napkin/napkin3.png"));
    s.chooseItem(0, 1);
    s.chooseItem(2, 2);
    ASSERT_EQ(s.decorations().size(), 2u);

    // No: everything stays, and the game's back key works again.
    s.pressReset();
    EXPECT_TRUE(s.game->dialogShowing);
    s.answer(false);
    EXPECT_FALSE(s.game->dialogShowing);
    EXPECT_EQ(s.decorations().size(), 2u);
    EXPECT_EQ(CHOOSE_NAPKIN_TYPE, 3);

    engine::AudioEngine::getInstance()->clearRequests();
    s.pressReset();
    s.answer(true);
    EXPECT_FALSE(s.game->dialogShowing);
    EXPECT_TRUE(s.decorations().empty());
    // The napkin goes back to index 15 with its own picture, unlike the plate and background
    // indices, which go back to -1.
    EXPECT_EQ(CHOOSE_NAPKIN_TYPE, 15);
    EXPECT_TRUE(endsWith(fileOf(s.deco->m_Napkin), "napkin/napkin15.png"));
    EXPECT_EQ(foodLayer->getChildrenCount(), 2u);
    EXPECT_EQ(backgroundIndex, -1);
    auto played = effectsPlayed();
    EXPECT_NE(std::find_if(played.begin(), played.end(), [](auto& p) { return endsWith(p, "reset.mp3"); }),
              played.end());
}

TEST(Decoration, PastaResetPutsEverythingBack) {
    DecoScreen s(1);
    s.chooseItem(2, 3);
    s.chooseItem(3, 1);
    s.chooseItem(1, 1);
    s.chooseItem(0, 1);
    s.pressReset();
    s.answer(true);
    EXPECT_EQ(plateIndex, -1);
    EXPECT_EQ(backgroundIndex, -1);
    // The default plate uses the same picture as item 0, so only plateIndex tells an untouched
    // plate (-1) from a chosen first one (0).
    EXPECT_TRUE(endsWith(fileOf(s.deco->m_Plate), "plates/plates0.png"));
    EXPECT_TRUE(endsWith(fileOf(s.deco->m_Background), "pastaStep/bg.png"));
    EXPECT_TRUE(s.decorations().empty());
    EXPECT_EQ(foodLayer->getChildrenCount(), 0u);
}

TEST(Decoration, WhatTheEatingScreenReadsIsLeftInTheSharedState) {
    DecoScreen s(2);
    s.chooseItem(2, 2);
    s.chooseItem(3, 1);
    s.chooseItem(1, 0);
    s.chooseItem(0, 3);
    EXPECT_EQ(plateIndex, 2);
    EXPECT_EQ(backgroundIndex, 1);
    EXPECT_EQ(decorationLayer->getParent(), s.deco->contentLayer);
    EXPECT_EQ(foodLayer->getParent(), s.deco->contentLayer);
    EXPECT_EQ(decorationLayer->getChildrenCount(), 1u);
    EXPECT_EQ(foodLayer->getChildrenCount(), 1u);  // the fork
    EXPECT_TRUE(s.game->decorationShown);
    EXPECT_TRUE(s.game->nextButton->isVisible());
    EXPECT_TRUE(s.game->nextButton->isEnabled());
}

TEST(Decoration, NextGoesToEatingAndComingBackShowsTheDishAgain) {
    DecoScreen s(1);
    s.chooseItem(1, 0);
    s.chooseItem(0, 2);
    auto* director = engine::Director::getInstance();
    // Counted before the tap, so the check asks for exactly one scene more. The decoration scene
    // stays underneath, which is why popScene() leads back to the same deco object.
    const size_t scenes = director->getSceneCount();
    s.tapNext();
    s.h.advance(1.5f);
    ASSERT_EQ(director->getSceneCount(), scenes + 1);
    director->popScene();
    s.h.advance(0.5f);
    // The eating screen works with the same two global nodes, so after the return they must hang
    // in this layer and still hold their one decoration and one fork.
    EXPECT_EQ(decorationLayer->getParent(), s.deco->contentLayer);
    EXPECT_EQ(foodLayer->getParent(), s.deco->contentLayer);
    EXPECT_EQ(decorationLayer->getChildrenCount(), 1u);
    EXPECT_EQ(foodLayer->getChildrenCount(), 1u);
    EXPECT_TRUE(s.game->nextButton->isVisible());
}

TEST(Decoration, Screenshots) {
    struct Shot {
        int dish;
        const char* file;
        std::vector<std::pair<int, int>> choices;  // (category, item)
        bool stripOpen;
        // Shots that leave these out use 960 x 640.
        int width = 960, height = 640;
    };
    const Shot shots[] = {
        {3, "decoration_pizza.png", {{1, 2}, {0, 0}, {0, 3}, {2, 1}}, true},
        // The fork comes last: it lies above the extras and would take their drags.
        {1, "decoration_pasta.png", {{3, 1}, {2, 2}, {0, 2}, {0, 3}, {0, 1}, {1, 0}}, false},
        {2, "decoration_risotto.png", {{3, 3}, {2, 1}, {0, 0}, {0, 3}, {0, 1}, {1, 2}}, false},
        {3, "decoration_pizza_wide.png", {{1, 1}, {2, 0}, {0, 2}}, true, 1138, 640},
        {1, "decoration_pasta_tall.png", {{3, 2}, {0, 0}, {1, 1}}, true, 960, 720},
    };
    for (const Shot& shot : shots) {
        DecoScreen s(shot.dish, shot.width, shot.height, [&] {
            if (shot.dish == 3) bringToppings({{1, 0}, {1, 3}, {2, 1}, {0, 2}, {2, 5}});
        });
        int n = 0;
        for (auto [category, item] : shot.choices) {
            s.chooseItem(category, item);
            // Spread the decorations so each shows.
            if (category == 0 || (shot.dish == 3 && category == 2)) {
                ToolSprite* last = s.decorations().back();
                Vec2 p = s.h.designPosition(last);
                // New items appear in the same place, so each is moved by its own offset: (-60,
                // -40) for n = 0, (30, 10) for n = 1, (120, -40) for n = 2.
                s.h.drag(p, p + Vec2(90 * n - 60, 50 * (n % 2) - 40), 0.3f);
                ++n;
            }
        }
        // The last choice closed the strip, so this tap opens it and does not toggle it shut.
        if (shot.stripOpen) s.openCategory(0);
        s.h.advance(3.0f);
        EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/" + shot.file)) << shot.file;
    }
}
