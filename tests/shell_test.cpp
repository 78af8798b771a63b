// The application shell: scene switching, the scene stack, the game state, the base
// layer and screen adaptation, played through the harness on the real Director.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "shell/BaseLayer.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "shell/Scenes.h"
#include "tests/support/Harness.h"

using engine::Director;
using engine::Vec2;
using kitchen_test::Harness;

namespace {

// The stack as scene type names, bottom first; a running transition shows as "Fade".
std::vector<std::string> stackNames() {
    std::vector<std::string> out;
    Director* d = Director::getInstance();
    for (size_t i = 0; i < d->getSceneCount(); ++i) {
        engine::Scene* s = d->getSceneAt(i);
        // The first cast that fits names the scene. One that fits none is listed as "?" and so
        // fails the comparison instead of vanishing from the list.
        if (dynamic_cast<engine::TransitionScene*>(s)) out.push_back("Fade");
        else if (dynamic_cast<LoadingScene*>(s)) out.push_back("Loading");
        else if (dynamic_cast<HomeScene*>(s)) out.push_back("Home");
        else if (dynamic_cast<SelectScene*>(s)) out.push_back("Select");
        else if (dynamic_cast<GameScene*>(s)) out.push_back("Game");
        else if (dynamic_cast<EatScene*>(s)) out.push_back("Eat");
        else if (dynamic_cast<FavScene*>(s)) out.push_back("Fav");
        else out.push_back("?");
    }
    return out;
}

using Names = std::vector<std::string>;

// What the device reports when the game is sent away and brought back.
void appEvent(bool toBackground) {
    engine::InputEvent e;
    e.kind = toBackground ? engine::InputEvent::Kind::Background : engine::InputEvent::Kind::Foreground;
    // The event is only queued here, so callers run a frame afterwards for it to take effect.
    Director::getInstance()->getOpenGLView()->queue(e);
}

}  // namespace

// The times add up from the start: the fade begins at 0.5 s, is half done at 1.0 s and is over at
// about 1.5 s, so the last check at 1.55 s has a few frames to spare.
TEST(SceneManager, FirstSceneShowsAtOnceLaterOnesFadeThroughWhiteForOneSecond) {
    Harness h;
    h.startGame();
    // The loading scene runs without a transition.
    EXPECT_NE(dynamic_cast<LoadingScene*>(h.runningScene()), nullptr);
    h.advance(0.5f);
    // At 0.5 s the home scene is entered through a fade.
    auto* fade = dynamic_cast<engine::TransitionFade*>(h.runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // Halfway through, the screen is white.
    h.advance(0.5f);
    std::vector<unsigned char> px;
    int w = 0, ht = 0;
    ASSERT_TRUE(h.readPixels(px, w, ht));
    // Offset of the middle pixel at four bytes a pixel. In a picture of 960 by 640 that is (320 *
    // 960 + 480) * 4 = 1230720.
    size_t mid = (static_cast<size_t>(ht / 2) * w + w / 2) * 4;
    // 240 rather than 255, as the frame read may lie slightly before or after the exact middle of
    // the fade.
    EXPECT_GE(px[mid], 240);
    EXPECT_GE(px[mid + 1], 240);
    EXPECT_GE(px[mid + 2], 240);
    // While the fade runs, the transition is the single entry on the stack; neither the loading
    // scene nor the home scene is listed beside it.
    EXPECT_EQ(stackNames(), Names{"Fade"});
    h.advance(0.55f);
    EXPECT_NE(dynamic_cast<HomeScene*>(h.runningScene()), nullptr);
    EXPECT_EQ(stackNames(), Names{"Home"});
}

TEST(SceneManager, StackFollowsWhoCallsWhat) {
    Harness h;
    h.startGame();
    h.advance(2.0f);
    ASSERT_EQ(stackNames(), Names{"Home"});
    auto* sm = SceneManager::getInstance();
    struct Row {
        std::function<void()> call;
        Names stack;
    };
    // Each row starts from the stack the row before it left, so the order can't be changed freely.
    // Favourites, game and eat are put on top of what is there, while select takes the place of
    // home. The last row ends at home although select was at the bottom.
    const Row rows[] = {
        {[&] { sm->enterFavScene(); }, {"Home", "Fav"}},
        {[&] { sm->popScene(); }, {"Home"}},
        {[&] { sm->enterSelectScene(); }, {"Select"}},
        {[&] { sm->enterGameScene(); }, {"Select", "Game"}},
        {[&] { sm->enterEatScene(); }, {"Select", "Game", "Eat"}},
        {[&] { sm->popScene(); }, {"Select", "Game"}},
        {[&] { sm->enterEatScene(); }, {"Select", "Game", "Eat"}},
        {[&] { sm->popToRootScene(); }, {"Home"}},
    };
    int i = 0;
    for (const auto& row : rows) {
        row.call();
        // Outlasts the one-second fade, so that no "Fade" is left in the list.
        h.advance(1.2f);
        EXPECT_EQ(stackNames(), row.stack) << "row " << i;
        ++i;
    }
}

TEST(SceneManager, PopShowsTheSceneBelowAtOnceAsItWasLeft) {
    Harness h;
    h.startGame();
    h.advance(2.0f);
    auto* sm = SceneManager::getInstance();
    sm->enterGameScene();
    h.advance(1.2f);
    engine::Scene* game = h.runningScene();
    // Proof of identity: a game scene built anew on the way back would not contain this node.
    auto* marker = engine::Node::create();
    marker->setTag(4242);
    game->addChild(marker);
    sm->enterEatScene();
    h.advance(1.2f);
    sm->popScene();
    // A single frame is enough because popping has no fade; with one, the running scene would
    // still be the transition.
    h.frame();
    EXPECT_EQ(h.runningScene(), game);
    EXPECT_EQ(h.findByTag(4242), marker);
    // Being found is not enough: the scene must also have been entered again, or its nodes would
    // show without running.
    EXPECT_TRUE(marker->isRunning());
}

TEST(AppDelegate, BackgroundFreezesTheGameAndMutedMusicStaysSilentOnReturn) {
    Harness h;
    h.startGame();
    appEvent(true);
    h.frame();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    // Compared exactly below, since a frozen clock must not gain even a fraction of a frame over
    // the 2 s that follow.
    const double frozenAt = Director::getInstance()->getTotalTime();
    h.advance(2.0f);
    // No clock, no timers: the logo is still up long after its half second.
    EXPECT_DOUBLE_EQ(Director::getInstance()->getTotalTime(), frozenAt);
    EXPECT_NE(dynamic_cast<LoadingScene*>(h.runningScene()), nullptr);
    appEvent(false);
    h.frame();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    // Time for what was held up: the rest of the logo's half second and then the one-second fade
    // to home.
    h.advance(2.0f);
    ASSERT_NE(dynamic_cast<HomeScene*>(h.runningScene()), nullptr);

    // The settings switch turns the music off by its volume; a trip to the background and
    // back pauses and resumes the engine's music and does not make it loud again.
    AudioHelp::getInstance()->setSoundVolume(0.0f);
    auto* audio = engine::AudioEngine::getInstance();
    // Forgets the requests made so far, so that the list below holds just those of one trip to the
    // background and back.
    audio->clearRequests();
    appEvent(true);
    h.frame();
    appEvent(false);
    h.frame();
    std::vector<std::string> kinds;
    for (const auto& r : audio->getRequests()) kinds.push_back(r.kind);
    // Effects pause too, so a loop (a mixer, a boiling pot) is not heard behind the home screen.
    EXPECT_EQ(kinds, (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"}));
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
}

// The globals are given values unlike their reset values, so a reset that leaves one out shows up.
// The dish is changed too, but it has to survive.
TEST(GameState, DestroyingTheGameSceneResetsTheDecorationState) {
    Harness h;
    h.startGame();
    h.advance(2.0f);
    auto* sm = SceneManager::getInstance();
    sm->enterSelectScene();
    h.advance(1.2f);
    sm->enterGameScene();
    h.advance(1.2f);
    CHOOSE_TYPE = 1;
    backgroundIndex = 4;
    plateIndex = 7;
    CHOOSE_NAPKIN_TYPE = 3;
    decorationLayer = engine::Node::create();
    // Gives the global a reference of its own, since the node is added to no parent that would
    // keep it alive.
    decorationLayer->retain();
    foodLayer = engine::Node::create();
    foodLayer->retain();
    sm->popToRootScene();
    // The reset comes with the end of the game scene, not with the call, so the change of scene is
    // waited out first.
    h.advance(1.2f);
    EXPECT_EQ(backgroundIndex, -1);
    EXPECT_EQ(plateIndex, -1);
    EXPECT_EQ(CHOOSE_NAPKIN_TYPE, 15);
    EXPECT_EQ(decorationLayer, nullptr);
    EXPECT_EQ(foodLayer, nullptr);
    EXPECT_EQ(CHOOSE_TYPE, 1);  // the dish is not the decoration's
}

// Spot checks on single entries: a row lost or moved in one of these tables would shift the values
// found at these indexes.
TEST(GameState, TablesHaveTheirCounts) {
    EXPECT_EQ(TOOL_ITEM_NUMS_1[4], 0);
    EXPECT_EQ(TOOL_ITEM_NUMS_2[4], 0);
    EXPECT_EQ(TOOL_ITEM_PATH_00[0], "fruits");
    EXPECT_EQ(TOOL_ITEM_NUMS_00[1], 30);
    EXPECT_EQ(CHOOSE_ITEM_PATH[2], "risotto");
}

namespace {

// A layer that counts back keys and opens a stand-in dialog the way screens do.
class CountingLayer : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(CountingLayer)
    int dialogs = 0;
    void onKeyReleasedCallBack(engine::KeyCode code, engine::Event*) override {
        // The flag keeps a second press from opening a second dialog. It is set before the count
        // goes up and cleared again by the negative answer, so a cancelled dialog can be opened
        // anew.
        if (code != engine::KeyCode::Back || dialogShowing) return;
        dialogShowing = true;
        ++dialogs;
    }
    void onNegativeClick(void*) override { dialogShowing = false; }
};

}  // namespace

TEST(BaseLayer, BackKeyOpensOneDialogPerDoublePressAndAgainAfterCancel) {
    Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    auto* layer = CountingLayer::create();
    scene->addChild(layer);
    h.runScene(scene);
    h.back();
    h.back();
    EXPECT_EQ(layer->dialogs, 1);
    // Stands for the player's cancel. Without it the flag would stay set and the third press would
    // be ignored.
    layer->onNegativeClick(nullptr);
    h.back();
    EXPECT_EQ(layer->dialogs, 2);
}

TEST(BaseLayer, PlainBaseLayerIgnoresTheBackKeyAndOnlyHearsKeysOnStage) {
    Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    auto* plain = BaseLayer::create();
    scene->addChild(plain);
    h.runScene(scene);
    h.back();  // nothing happens, nothing crashes
    auto* off = CountingLayer::create();
    // The layer has no parent yet, so this reference keeps it alive through the frames before it
    // joins the scene. The release at the end of the test gives it back.
    off->retain();
    h.back();
    EXPECT_EQ(off->dialogs, 0);  // not on the stage
    // The scene is already running, so the layer is on stage from here and hears the next press.
    scene->addChild(off);
    h.back();
    EXPECT_EQ(off->dialogs, 1);
    off->release();
}

// The game layer removes a finished step and then adds its successor: the old step's
// pictures leave the cache when the new layer enters, the ones still shown stay.
TEST(BaseLayer, EnteringDropsThePicturesNoNodeUsesAnyMore) {
    Harness h;
    h.setUpScreen();
    auto* cache = Director::getInstance()->getTextureCache();
    auto* scene = engine::Scene::create();
    auto* finished = BaseLayer::create();
    auto* shown = engine::Sprite::create("images/button/btn_next@2x.png");
    auto* old = engine::Sprite::create("images/button/play.png");
    ASSERT_TRUE(shown && old);
    scene->addChild(shown);
    finished->addToContentLayer(old, 0);
    scene->addChild(finished);
    h.runScene(scene);
    finished->removeFromParent();
    h.frame();
    // Removing the step does not by itself empty the cache. This check ties the loss of the
    // picture below to the entry of the new layer and not to the removal or the frame in between.
    ASSERT_NE(cache->getTextureForKey("images/button/play.png"), nullptr);
    // Adding to a running scene enters the layer at once, so the cache can be checked without
    // another frame.
    scene->addChild(BaseLayer::create());
    EXPECT_EQ(cache->getTextureForKey("images/button/play.png"), nullptr);
    // The sprite added straight to the scene still uses this picture.
    EXPECT_NE(cache->getTextureForKey("images/button/btn_next@2x.png"), nullptr);
}

// The two squares cover the same area, red content at order 1000 and blue UI at order 0. Blue on
// top shows that the order counts only within a layer and can't lift content over the UI.
TEST(BaseLayer, UiLayerDrawsAboveContentWhateverTheZOrderInside) {
    Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    auto* layer = BaseLayer::create();
    scene->addChild(layer);
    auto* content = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 100);
    auto* ui = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 100, 100);
    layer->addToContentLayer(content, 1000);
    layer->addToUILayer(ui, 0);
    h.runScene(scene);
    std::vector<unsigned char> px;
    int w = 0, ht = 0;
    ASSERT_TRUE(h.readPixels(px, w, ht));
    // The rows start at the top while world y starts at the bottom, hence ht - 50: in a picture
    // 640 high, world y 50 is row 590.
    size_t at = (static_cast<size_t>(ht - 50) * w + 50) * 4;  // world (50, 50), rows top first
    EXPECT_EQ(px[at], 0);
    EXPECT_EQ(px[at + 2], 255);
}

// A frame size in pixels, then the expected design size and the offset of the 960 by 640 area in
// it. For 1920 by 1080 the height stays 640, the width becomes 1920 * 640 / 1080 = 1137.78, and
// half of the surplus, 88.89, is the offset. For 2048 by 1536 the width stays 960, the height
// becomes 720 and the offset is 40 upwards.
struct AdaptCase {
    int w, h;
    float winW, winH, offX, offY;
};

class Adaptation : public ::testing::TestWithParam<AdaptCase> {};

TEST_P(Adaptation, DesignResolutionKeepsTheFrameShapeAndCentresTheDesignArea) {
    const AdaptCase c = GetParam();
    Harness h(c.w, c.h);
    h.setUpScreen();
    engine::Size win = Director::getInstance()->getWinSize();
    EXPECT_NEAR(win.width, c.winW, 0.1);
    EXPECT_NEAR(win.height, c.winH, 0.1);
    Vec2 off = AdapterScreen::getInstance()->getOffset();
    EXPECT_NEAR(off.x, c.offX, 0.1);
    EXPECT_NEAR(off.y, c.offY, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Frames, Adaptation,
                         ::testing::Values(AdaptCase{960, 640, 960, 640, 0, 0},
                                           AdaptCase{1920, 1080, 1137.78f, 640, 88.89f, 0},
                                           AdaptCase{2048, 1536, 960, 720, 0, 40},
                                           AdaptCase{1138, 640, 1138, 640, 89, 0}));

TEST(Adaptation, EveryBorderTypeOnASixteenByNineFrame) {
    Harness h(1920, 1080);
    h.setUpScreen();
    auto* a = AdapterScreen::getInstance();
    engine::Size vs = Director::getInstance()->getVisibleSize();
    auto* n = engine::Node::create();
    struct Case {
        float x, y;
        int xt, yt;
        Vec2 expect;
    };
    // About 88.89 on this frame, half of what the screen is wider than the design area.
    const float ox = a->getOffset().x;
    // Left and bottom measure from the screen's own edges, right and top inwards from the far
    // ones, and centre keeps the place within the design area by adding the offset. With a visible
    // size of 1137.78 by 640, the point 60, 60 from the top right lands at 1077.78, 580.
    const Case cases[] = {
        {480, 320, kBorderCenter, kBorderCenter, {480 + ox, 320}},      // the very centre
        {0, 0, kBorderLeft, kBorderBottom, {0, 0}},                     // the screen's corner
        {5, 320, kBorderRight, kBorderCenter, {vs.width - 5, 320}},     // 5 from the right edge
        {60, 60, kBorderRight, kBorderTop, {vs.width - 60, vs.height - 60}},
        {7, 7, 3, 0, {7 + ox, 7}},                                       // bit 1 wins; 0 leaves y as is
    };
    for (const auto& c : cases) {
        a->setExactPosition(n, c.x, c.y, Vec2(0.5f, 0.5f), c.xt, c.yt);
        EXPECT_NEAR(n->getPositionX(), c.expect.x, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(n->getPositionY(), c.expect.y, 0.01) << c.x << "," << c.y;
    }
    // The middle of the design area must also be the middle of the screen: 1137.78 / 2 = 480 +
    // 88.89.
    EXPECT_NEAR(vs.width / 2, 480 + ox, 0.01);
}

TEST(Adaptation, PositionByNodeSidesAndCentre) {
    auto* a = AdapterScreen::getInstance();
    auto* ref = engine::Node::create();
    ref->setContentSize({100, 50});
    ref->setAnchorPoint({0.5f, 0.5f});
    ref->setPosition(200, 200);
    auto* n = engine::Node::create();
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    // The gap of 5 lies between the edges, so both half sizes count as well: 200 - 50 - 10 - 5 =
    // 135 to the left, and 200 + 25 + 5 + 5 = 235 above. The other coordinate is that of the
    // reference node.
    EXPECT_TRUE(a->setPositionByNode(n, ref, 5, kRelativeLeft).equals({200 - 50 - 10 - 5, 200}));
    EXPECT_TRUE(a->setPositionByNode(n, ref, 5, kRelativeTop).equals({200, 200 + 25 + 5 + 5}));
    // A relation of 0 names no side and gives the origin, not the reference node's position.
    EXPECT_TRUE(a->setPositionByNode(n, ref, 5, 0).equals({0, 0}));
    // Measured inside the node and not in its parent: half of 100 by 50 plus the shift, 50 + 3 and
    // 25 - 2. The node's position of 200, 200 plays no part.
    EXPECT_TRUE(a->getCenterFromNode(ref, 3, -2).equals({53, 23}));
}
