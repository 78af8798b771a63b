// The eating screen: the table rebuilt from the decoration's choices, bites, the tap tip,
// saving a framed favourite, and the ways out (home, back, the back key).
//
// The shared state is built by hand as the decoration leaves it: the dish and the chosen
// indices, and foodLayer / decorationLayer nodes that each hold one reference for the globals.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eat/EatLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "paint/ScribbleTouchNode.h"
#include "platform/desktop/Host.h"
#include "services/Dialog.h"
#include "shell/AdapterScreen.h"
#include "shell/BaseLayer.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "shell/Scenes.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::TempDir;

// A node for one of the globals: the given pictures at design positions, one reference
// kept for the global (the harness releases it with the rest of the state).
engine::Node* globalNode(const std::vector<std::pair<std::string, Vec2>>& pictures) {
    engine::Node* node = engine::Node::create();
    node->retain();
    for (const auto& [file, at] : pictures) {
        engine::Sprite* s = engine::Sprite::create(file);
        if (!s) continue;
        s->setPosition(at);
        node->addChild(s);
    }
    return node;
}

// Where a node's box centre is, in design points.
Vec2 centreOf(Harness& h, engine::Node* node) {
    (void)h;
    engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - AdapterScreen::getInstance()->getOffset();
}

std::vector<std::string> favourites(const Harness& h) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(h.storageDir() + "/Food/fav", ec))
        if (e.is_regular_file()) out.push_back(e.path().string());
    return out;
}

int soundCount(const std::string& name) {
    int n = 0;
    for (const auto& r : engine::AudioEngine::getInstance()->getRequests())
        if (r.path.size() >= name.size() && r.path.compare(r.path.size() - name.size(), name.size(), name) == 0) ++n;
    return n;
}

struct Frame {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    Color4B at(Vec2 design) const {
        int x = static_cast<int>(design.x), y = h - 1 - static_cast<int>(design.y);
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};

int colourDistance(Color4B a, Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The eating screen on a 960 x 640 screen, for one dish.
struct EatScreen {
    Harness h;
    EatLayer* layer = nullptr;

    explicit EatScreen(int dish, int background = -1, int plate = -1, int napkin = 15) {
        h.setUpScreen();
        CHOOSE_TYPE = dish;
        backgroundIndex = background;
        plateIndex = plate;
        CHOOSE_NAPKIN_TYPE = napkin;
    }
    // The pizza as the oven hands it over: a baked topping, and a strawberry placed on it.
    void pizzaState() {
        foodLayer = globalNode({{"images/decorate/category/meat/meat0_1.png", Vec2(560, 380)}});
        decorationLayer = globalNode({{"images/decorate/category/fruits/fruits0.png", Vec2(380, 300)}});
    }
    // Runs the eating scene as the only scene.
    void open() {
        h.runScene(EatScene::create());
        layer = h.findFirst<EatLayer>();
        ASSERT_NE(layer, nullptr);
        h.advance(0.3f);  // the edible picture is made 0.2 s after the screen
    }
    // Runs a stand-in for the game scene first and enters eating on top, as the next button does.
    engine::Scene* openOnTop(engine::Node* alsoBelow = nullptr) {
        auto* below = engine::Scene::create();
        below->addChild(BaseLayer::create());
        if (alsoBelow) below->addChild(alsoBelow);
        h.runScene(below);
        SceneManager::getInstance()->enterEatScene();
        h.advance(1.2f);
        layer = h.findFirst<EatLayer>();
        return below;
    }
    void press(int tag) {
        auto* button = layer->uiLayer->getChildByTag(tag);
        Vec2 c = centreOf(h, button);
        h.tap(c.x, c.y);
    }
    std::vector<Dialog*> dialogs() {
        std::vector<Dialog*> out;
        for (engine::Node* n : h.findAll([](engine::Node* n) { return dynamic_cast<Dialog*>(n) != nullptr; }))
            out.push_back(static_cast<Dialog*>(n));
        return out;
    }
    // Taps a dialog button (99 yes, 1 no / OK) and waits for the close animation.
    void answer(int tag) {
        std::vector<Dialog*> all = dialogs();
        ASSERT_EQ(all.size(), 1u);
        engine::Node* item = all[0]->buttonMenu->getChildByTag(tag);
        ASSERT_NE(item, nullptr);
        Vec2 c = centreOf(h, item);
        h.tap(c.x, c.y);
        h.advance(0.3f);
    }
    // The edible canvas's alpha at a design point (the canvas covers the screen 1:1).
    int eatAlpha(Vec2 p) {
        engine::Image* image = layer->m_EatNode->getCanvas()->newImage(false);
        int a = image->getPixel(static_cast<int>(p.x), image->getHeight() - 1 - static_cast<int>(p.y)).a;
        image->release();
        return a;
    }
    Frame screen() {
        Frame f;
        h.readPixels(f.rgba, f.w, f.h);
        return f;
    }
};

const Vec2 kPizzaMiddle(450, 360);  // on the baked pizza's sauce, on the peel, clear of the decorations

}  // namespace

TEST(EatScreen, TableIsRebuiltFromTheDecorationChoices) {
    struct Case {
        int dish, background, plate;
        std::vector<std::string> shown, absent;
    };
    const Case cases[] = {
        {1, 4, 7, {"category/bg/bg4.png", "plates/plates7.png", "choose_table.png", "pasta_plate_0.png"},
         {"pastaStep/bg.png", "plates/plates0.png", "napkin15.png"}},
        {1, -1, -1, {"images/pastaStep/bg.png", "plates/plates0.png", "choose_table.png"}, {"napkin"}},
        {2, -1, -1, {"images/risottoStep/bg_1.png", "plates/plates0.png", "risottoStep/3/food.png"}, {"napkin"}},
        {3, -1, -1, {"images/background/pizzaBG.png", "napkin/napkin15.png", "pizza peel.png", "dough5_baked.png"},
         {"choose_table.png", "plates"}},
    };
    for (const Case& c : cases) {
        EatScreen s(c.dish, c.background, c.plate);
        s.open();
        for (const auto& file : c.shown) EXPECT_NE(s.h.findBySprite(file), nullptr) << c.dish << " " << file;
        for (const auto& file : c.absent) EXPECT_EQ(s.h.findBySprite(file), nullptr) << c.dish << " " << file;
        // The food itself is now the edible picture; its sprite is hidden.
        EXPECT_FALSE(s.layer->m_Food->isVisible());
        if (c.dish != 3) {
            engine::Sprite* plate = s.h.findBySprite(c.plate == -1 ? "plates0.png" : "plates7.png");
            EXPECT_LT(plate->getLocalZOrder(), s.layer->m_Food->getLocalZOrder());  // under the food
            EXPECT_EQ(s.h.designPosition(plate), Vec2(480, 60));
        } else {
            engine::Sprite* napkin = s.h.findBySprite("napkin15.png");
            EXPECT_EQ(s.h.designPosition(napkin), Vec2(960, 0));
        }
    }
}

TEST(EatScreen, EdiblePictureHoldsTheFoodAndItsDecorationsOnly) {
    EatScreen s(3);
    s.pizzaState();
    s.open();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "eat.png";
    ASSERT_TRUE(fs::exists(path));
    engine::Image eat;
    ASSERT_TRUE(eat.initWithImageFile(path));
    EXPECT_EQ(eat.getWidth(), 960);
    EXPECT_EQ(eat.getHeight(), 640);
    auto alpha = [&](Vec2 p) { return eat.getPixel(static_cast<int>(p.x), 639 - static_cast<int>(p.y)).a; };
    EXPECT_EQ(alpha(kPizzaMiddle), 255);
    EXPECT_EQ(alpha(Vec2(380, 300)), 255);  // the strawberry
    EXPECT_EQ(alpha(Vec2(560, 380)), 255);  // the topping
    EXPECT_EQ(alpha(Vec2(80, 300)), 0);     // the peel's handle end: not part of the food
    EXPECT_EQ(alpha(Vec2(480, 600)), 0);    // the table

    ASSERT_NE(s.layer->m_EatNode, nullptr);
    EXPECT_EQ(s.layer->m_EatNode->getParent(), s.layer->contentLayer);
    EXPECT_TRUE(s.layer->m_EatNode->isEnabled());
    EXPECT_EQ(s.eatAlpha(kPizzaMiddle), 255);
    EXPECT_EQ(s.eatAlpha(Vec2(480, 600)), 0);
}

// The dish is held once, in the canvas the child eats from: no picture of it in the texture
// cache, and the canvas holds what eat.png holds, pixel for pixel (premultiplied as drawn).
TEST(EatScreen, TheCanvasIsTheOnlyCopyOfTheDishAndHoldsWhatTheFileHolds) {
    EatScreen s(3);
    s.pizzaState();
    s.open();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "eat.png";
    EXPECT_EQ(engine::Director::getInstance()->getTextureCache()->getTextureForKey(path), nullptr);
    ASSERT_NE(s.layer->m_EatNode, nullptr);
    engine::Image file;
    ASSERT_TRUE(file.initWithImageFile(path));
    file.premultiplyAlpha();
    engine::Image* canvas = s.layer->m_EatNode->getCanvas()->newImage(false);
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->getDataLen(), file.getDataLen());
    EXPECT_TRUE(std::equal(file.getData(), file.getData() + file.getDataLen(), canvas->getData()));
    EXPECT_EQ(canvas->getPixel(static_cast<int>(kPizzaMiddle.x), 639 - static_cast<int>(kPizzaMiddle.y)).a, 255);
    canvas->release();
}

TEST(EatScreen, ATouchBitesWhereItStartsAndNowhereElse) {
    EatScreen s(3);
    s.pizzaState();
    s.open();
    const Vec2 start(400, 330), end(600, 330);
    s.h.drag(start, end, 0.5f);
    EXPECT_EQ(s.eatAlpha(start), 0);
    EXPECT_EQ(s.eatAlpha(Vec2(500, 330)), 255);
    EXPECT_EQ(s.eatAlpha(end), 255);
    EXPECT_EQ(soundCount("eat.mp3"), 1);

    s.h.tap(end.x, end.y);
    EXPECT_EQ(s.eatAlpha(end), 0);
    EXPECT_EQ(soundCount("eat.mp3"), 2);
    EXPECT_EQ(s.h.log().count("Down"), 2);
}

TEST(EatScreen, TipSlidesInAndLeavesAfterATouch) {
    EatScreen s(3);
    s.open();
    engine::Sprite* tip = s.layer->m_TapTip;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), s.layer->uiLayer);
    EXPECT_EQ(tip->getLocalZOrder(), 101);
    EXPECT_GT(tip->getPositionX(), 960);  // still coming in from the right
    s.h.advance(1.3f);
    EXPECT_NEAR(tip->getPositionX(), 534.3f, 0.01f);
    EXPECT_NEAR(tip->getPositionY(), 577.51f, 0.01f);

    s.h.tap(100, 100);
    s.h.advance(0.9f);
    EXPECT_NEAR(tip->getPositionX(), 534.3f, 0.01f);  // waits a second before leaving
    s.h.tap(120, 100);                                // a second touch does not hold it back
    s.h.advance(0.8f);
    ASSERT_NE(s.layer->m_TapTip, nullptr);
    EXPECT_LT(tip->getPositionX(), 534.3f);
    s.h.advance(0.8f);
    EXPECT_EQ(s.layer->m_TapTip, nullptr);
    EXPECT_EQ(s.h.findBySprite("tap@2x.png"), nullptr);
}

// The whole road: bites, a double press on the favourite, the result, the saved picture.
TEST(EatScreen, FavouriteSavesOneFramedPictureOfTheBittenDish) {
    EatScreen s(3);
    s.pizzaState();
    s.open();
    s.h.advance(1.5f);
    Frame before = s.screen();
    s.h.tap(kPizzaMiddle.x, kPizzaMiddle.y);
    s.h.tap(kPizzaMiddle.x + 90, kPizzaMiddle.y - 60);
    s.h.screenshot(Harness::outputDir() + "/eat_bitten_dish.png");

    // What the picture should hold: the screen without its buttons and tip.
    s.layer->uiLayer->setVisible(false);
    Frame scene = s.screen();
    s.layer->uiLayer->setVisible(true);
    EXPECT_GT(colourDistance(before.at(kPizzaMiddle), scene.at(kPizzaMiddle)), 40);  // the bite shows the peel

    auto* favButton = static_cast<engine::Button*>(s.layer->uiLayer->getChildByTag(EatLayer::kFavoriteTag));
    s.press(EatLayer::kFavoriteTag);
    EXPECT_FALSE(favButton->isTouchEnabled());
    s.press(EatLayer::kFavoriteTag);  // before the save: ignored by the button
    s.h.advance(0.3f);
    EXPECT_TRUE(favButton->isTouchEnabled());
    std::vector<std::string> saved = favourites(s.h);
    ASSERT_EQ(saved.size(), 1u);

    std::vector<Dialog*> shown = s.dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->contentLabel->getString(), "Your Food has been added to your favorites.");
    EXPECT_EQ(reinterpret_cast<intptr_t>(shown[0]->userData), 100);
    EXPECT_EQ(shown[0]->buttonCount, 1);
    EXPECT_EQ(shown[0]->buttonMenu->getChildrenCount(), 1u);

    s.h.back();  // the back key does nothing while the result is up
    s.h.advance(0.3f);
    EXPECT_EQ(s.dialogs().size(), 1u);
    s.answer(1);
    EXPECT_TRUE(s.dialogs().empty());
    EXPECT_FALSE(s.layer->dialogShowing);

    fs::copy_file(saved[0], Harness::outputDir() + "/eat_saved_favourite.png", fs::copy_options::overwrite_existing);
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(saved[0]));
    ASSERT_EQ(picture.getWidth(), 600);
    ASSERT_EQ(picture.getHeight(), 463);
    EXPECT_EQ(picture.getPixel(0, 0).a, 0);  // outside the frame's rounded corner
    EXPECT_EQ(picture.getPixel(599, 462).a, 0);

    // Inside the frame the picture is the scene at 360 / 640, centred: compare a grid of points.
    const float scale = 360.0f / 640.0f;
    int total = 0, close = 0;
    for (float x = 100; x <= 860; x += 40)
        for (float y = 60; y <= 580; y += 40) {
            Vec2 p(x, y);
            int px = static_cast<int>(300 + (x - 480) * scale), py = static_cast<int>(231.5f + (y - 320) * scale);
            Color4B got = picture.getPixel(px, 462 - py);
            ++total;
            if (got.a == 255 && colourDistance(got, scene.at(p)) <= 40) ++close;
        }
    EXPECT_GE(close, total * 9 / 10) << close << " of " << total;
    // No buttons in it: where they stand the picture shows the table.
    for (int tag : {EatLayer::kFavoriteTag, EatLayer::kHomeTag, EatLayer::kBackTag}) {
        Vec2 p = centreOf(s.h, s.layer->uiLayer->getChildByTag(tag));
        int px = static_cast<int>(300 + (p.x - 480) * scale), py = static_cast<int>(231.5f + (p.y - 320) * scale);
        EXPECT_LE(colourDistance(picture.getPixel(px, 462 - py), scene.at(p)), 40) << "button " << tag;
    }
    // And the bite is in it.
    Color4B bite = picture.getPixel(300, 462 - static_cast<int>(231.5f + (kPizzaMiddle.y - 320) * scale));
    EXPECT_LE(colourDistance(bite, scene.at(kPizzaMiddle)), 40);
    EXPECT_GT(colourDistance(bite, before.at(kPizzaMiddle)), 40);

    // The button works again: a second save is a second file.
    s.h.advance(0.1f);
    s.press(EatLayer::kFavoriteTag);
    s.h.advance(0.3f);
    EXPECT_EQ(favourites(s.h).size(), 2u);
}

TEST(EatScreen, SaveFailsWithoutUsableStorageAndTheButtonWorksAgain) {
    TempDir base;
    std::ofstream(base.path() + "/plain-file") << "data";
    for (const std::string& root : {base.path() + "/plain-file/storage", base.path() + "/gone/storage"}) {
        EatScreen s(1);
        s.open();
        desktop::setStoragePath(root);
        s.press(EatLayer::kFavoriteTag);
        s.h.advance(0.3f);
        std::vector<Dialog*> shown = s.dialogs();
        ASSERT_EQ(shown.size(), 1u) << root;
        EXPECT_EQ(shown[0]->contentLabel->getString(), "Save Favorite Failed!");
        EXPECT_EQ(reinterpret_cast<intptr_t>(shown[0]->userData), 100);
        EXPECT_EQ(shown[0]->buttonCount, 1);
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(base.path())) names.insert(e.path().filename().string());
        EXPECT_EQ(names, std::set<std::string>{"plain-file"});
        EXPECT_EQ(s.layer->m_FavCanvas, nullptr);
        s.answer(1);

        desktop::setStoragePath(s.h.storageDir());
        s.press(EatLayer::kFavoriteTag);
        s.h.advance(0.3f);
        ASSERT_EQ(s.dialogs().size(), 1u);
        EXPECT_EQ(s.dialogs()[0]->contentLabel->getString(), "Your Food has been added to your favorites.");
        EXPECT_EQ(favourites(s.h).size(), 1u);
    }
}

TEST(EatScreen, BackButtonReturnsToTheDecorationAndDropsTheEdiblePicture) {
    EatScreen s(1, 4, 7);
    // The fork lives in the decoration screen below; eating shows it without taking it away.
    auto* holder = engine::Node::create();
    foodLayer = globalNode({});
    auto* fork = engine::LayerColor::create(Color4B(255, 0, 255, 255), 60, 60);
    fork->setPosition(150, 450);
    foodLayer->addChild(fork);
    holder->addChild(foodLayer);
    engine::Scene* below = s.openOnTop(holder);
    ASSERT_NE(s.layer, nullptr);
    ASSERT_NE(s.layer->m_EatNode, nullptr);

    s.h.tap(180, 480);  // a bite on the fork's place: the fork stays
    Frame f = s.screen();
    EXPECT_EQ(f.at(Vec2(180, 480)), Color4B(255, 0, 255, 255));
    EXPECT_EQ(foodLayer->getParent(), holder);

    const std::string eatPath = engine::FileUtils::getInstance()->getWritablePath() + "eat.png";
    ASSERT_TRUE(fs::exists(eatPath));
    s.press(EatLayer::kBackTag);
    s.h.frame();
    EXPECT_EQ(s.h.runningScene(), below);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    EXPECT_FALSE(fs::exists(eatPath));
    EXPECT_EQ(soundCount("previous page.mp3"), 1);
    EXPECT_EQ(foodLayer->getParent(), holder);
    EXPECT_TRUE(foodLayer->isRunning());
}

TEST(EatScreen, HomeButtonAndBackKeyAskBeforeStartingOver) {
    struct Case {
        bool key;
        const char* question;
    };
    for (const Case c : {Case{false, "Do you want to start over with a new Food?"},
                         Case{true, "Are you sure you want to start over with a new Food?"}}) {
        EatScreen s(2);
        s.openOnTop();
        ASSERT_NE(s.layer, nullptr);
        auto ask = [&] {
            if (c.key) s.h.back();
            else s.press(EatLayer::kHomeTag);
            s.h.advance(0.1f);
        };
        ask();
        ask();  // a second press while the question is up opens nothing more
        std::vector<Dialog*> shown = s.dialogs();
        ASSERT_EQ(shown.size(), 1u) << c.question;
        EXPECT_EQ(shown[0]->contentLabel->getString(), c.question);
        EXPECT_EQ(reinterpret_cast<intptr_t>(shown[0]->userData), 101);
        EXPECT_EQ(shown[0]->buttonCount, 2);
        EXPECT_EQ(soundCount("select.mp3"), c.key ? 0 : 1);

        s.answer(1);  // no: still eating, and the question can be asked again
        EXPECT_FALSE(s.layer->dialogShowing);
        EXPECT_EQ(s.h.runningScene(), s.layer->getScene());
        ask();
        s.answer(99);
        s.h.advance(1.2f);
        EXPECT_NE(dynamic_cast<HomeScene*>(s.h.runningScene()), nullptr) << c.question;
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    }
}

TEST(EatScreen, SavedPictureKeepsItsFrameAndShowsTheDesignAreaOnEveryScreenShape) {
    for (auto [w, h] : {std::pair{960, 640}, {1138, 640}, {1387, 640}, {960, 720}, {1024, 640}, {1200, 540}, {1104, 884}}) {
        Harness harness(w, h);
        harness.setUpScreen();
        engine::Image box;  // read once the harness has set the resource folder
        ASSERT_TRUE(box.initWithImageFile("images/shop_fav/myfav_box.png"));
        CHOOSE_TYPE = 3;
        harness.runScene(EatScene::create());
        harness.advance(0.3f);
        auto* layer = harness.findFirst<EatLayer>();
        // The tablecloth reaches every edge, also where a 1400 x 720 picture alone would not.
        engine::Sprite* cloth = harness.findBySprite("images/background/pizzaBG.png", layer);
        ASSERT_NE(cloth, nullptr);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const Vec2 low = cloth->convertToWorldSpace(Vec2(0, 0));
        const Vec2 high = cloth->convertToWorldSpace(Vec2(cloth->getContentSize().width, cloth->getContentSize().height));
        EXPECT_TRUE(low.x <= 0.01f && low.y <= 0.01f && high.x >= visible.width - 0.01f && high.y >= visible.height - 0.01f)
            << w << "x" << h;
        layer->uiLayer->setVisible(false);
        Frame scene;
        harness.readPixels(scene.rgba, scene.w, scene.h);
        layer->uiLayer->setVisible(true);
        Vec2 fav = centreOf(harness, layer->uiLayer->getChildByTag(EatLayer::kFavoriteTag));
        harness.tap(fav.x, fav.y);
        harness.advance(0.3f);
        std::vector<std::string> saved = favourites(harness);
        ASSERT_EQ(saved.size(), 1u) << w << "x" << h;
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(saved[0]));
        // The frame's sides, top and bottom show the frame itself, not the scene.
        for (auto [x, y] : {std::pair{12, 231}, {587, 231}, {110, 12}, {110, 450}})
            EXPECT_LE(colourDistance(picture.getPixel(x, y), box.getPixel(x, y)), 8) << w << "x" << h << " " << x << "," << y;
        // The 540 x 360 window holds the 960 x 640 design area at 360 / 640 on every shape, out
        // to its edges: the dish is as large as on a 3:2 screen and no band of frame shows.
        const Vec2 offset = AdapterScreen::getInstance()->getOffset();
        const float pixels = static_cast<float>(h) / engine::Director::getInstance()->getWinSize().height;
        const float scale = 360.0f / 640.0f;
        int total = 0, close = 0;
        for (float x = 10; x <= 950; x += 47)
            for (float y = 10; y <= 630; y += 31) {
                int px = static_cast<int>(300 + (x - 480) * scale), py = static_cast<int>(231.5f + (y - 320) * scale);
                Color4B got = picture.getPixel(px, 462 - py);
                ++total;
                if (got.a == 255 && colourDistance(got, scene.at(Vec2((x + offset.x) * pixels, (y + offset.y) * pixels))) <= 40)
                    ++close;
            }
        EXPECT_GE(close, total * 9 / 10) << w << "x" << h << ": " << close << " of " << total;
    }
}

TEST(EatScreen, MissingEdiblePictureShowsNothingAndBitesDoNothing) {
    EatScreen s(2);
    s.h.runScene(EatScene::create());
    s.layer = s.h.findFirst<EatLayer>();
    ASSERT_NE(s.layer, nullptr);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "eat.png";
    ASSERT_TRUE(fs::remove(path));  // gone before the screen reads it back
    s.h.advance(0.3f);
    ASSERT_NE(s.layer->m_EatNode, nullptr);
    s.h.tap(480, 200);
    for (Vec2 p : {Vec2(480, 200), Vec2(480, 215), Vec2(100, 100)}) EXPECT_EQ(s.eatAlpha(p), 0);
    EXPECT_FALSE(s.layer->m_Food->isVisible());
}

// A child pressing favourite and then home at once gets one question at a time.
TEST(EatScreen, HomeRightAfterFavouriteWaitsForTheResult) {
    EatScreen s(3);
    s.pizzaState();
    s.open();
    s.press(EatLayer::kFavoriteTag);
    s.press(EatLayer::kHomeTag);  // inside the 0.1 s before the result
    s.h.advance(0.3f);
    std::vector<Dialog*> shown = s.dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->contentLabel->getString(), "Your Food has been added to your favorites.");
}

// With "eat.png" impossible to write (a full or read-only folder; here a folder under a
// plain file, which fails even for root), the dish is still there to eat, bites work, and
// the favourite holds the same picture as on a folder that takes the file.
TEST(EatScreen, AnUnwritableFolderStillShowsTheDishAndKeepsItAsAFavourite) {
    TempDir base;
    std::ofstream(base.path() + "/plain-file") << "data";
    std::vector<std::vector<unsigned char>> saved;
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "unwritable");
        EatScreen s(3);
        s.pizzaState();
        if (!writable) engine::FileUtils::getInstance()->setWritablePath(base.path() + "/plain-file/w");
        s.open();
        EXPECT_EQ(fs::exists(engine::FileUtils::getInstance()->getWritablePath() + "eat.png"), writable);
        ASSERT_NE(s.layer->m_EatNode, nullptr);
        EXPECT_EQ(s.eatAlpha(kPizzaMiddle), 255);
        EXPECT_EQ(s.eatAlpha(Vec2(480, 600)), 0);
        s.h.tap(kPizzaMiddle.x, kPizzaMiddle.y);
        EXPECT_EQ(s.eatAlpha(kPizzaMiddle), 0);
        EXPECT_EQ(soundCount("eat.mp3"), 1);

        s.press(EatLayer::kFavoriteTag);
        s.h.advance(0.3f);
        ASSERT_EQ(s.dialogs().size(), 1u);
        EXPECT_EQ(s.dialogs()[0]->contentLabel->getString(), "Your Food has been added to your favorites.");
        std::vector<std::string> files = favourites(s.h);
        ASSERT_EQ(files.size(), 1u);
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(files[0]));
        saved.emplace_back(picture.getData(), picture.getData() + picture.getDataLen());
    }
    ASSERT_EQ(saved[0].size(), saved[1].size());
    size_t differing = 0;
    for (size_t i = 0; i < saved[0].size(); ++i) differing += std::abs(saved[0][i] - saved[1][i]) > 8;
    EXPECT_EQ(differing, 0u) << "the favourite differs from the one of a writable folder";
}

// Eaten to the last bite: a child biting all over the dish sees sparkles and hears the
// happy sound once, when (almost) nothing is left; half-way there is no such moment.
TEST(EatScreen, TheLastBiteBringsSparklesAndAHappySoundOnce) {
    EatScreen s(3);
    s.pizzaState();
    s.open();
    auto sparkles = [&] {
        return s.h.findAll([](engine::Node* n) { return n->getTag() == EatLayer::kEatenUpSparklesTag; }).size();
    };
    int bites = 0;
    bool shot = false;
    // Clear of the back button (left) and of the favourite and home buttons (top right).
    for (float y = 40; y <= 520; y += 40) {
        for (float x = 140; x <= 820; x += 40) {
            s.h.tap(x, y);
            s.h.advance(0.1f);
            if (++bites == 100) {
                EXPECT_FALSE(s.layer->isEatenUp()) << "half the table bitten";
                EXPECT_EQ(soundCount(EatLayer::kEatenUpSound), 0);
            }
            if (s.layer->isEatenUp() && !shot) {
                shot = true;
                EXPECT_EQ(soundCount(EatLayer::kEatenUpSound), 1);
                EXPECT_GT(sparkles(), 0u);
                s.h.advance(0.3f);
                EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/eaten_up.png"));
            }
        }
    }
    EXPECT_TRUE(shot) << "the dish was never eaten up";
    EXPECT_EQ(soundCount(EatLayer::kEatenUpSound), 1);
    s.h.tap(480, 330);
    s.h.advance(3.0f);
    EXPECT_EQ(soundCount(EatLayer::kEatenUpSound), 1);
    EXPECT_EQ(sparkles(), 0u) << "the sparkles go by themselves";
}
