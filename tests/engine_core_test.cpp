// Engine behaviour the game leans on: touch order and swallowing, listeners that follow
// their node, drawing order, textures, bad input, the scheduler's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/scene/Transition.h"
#include "tests/support/Harness.h"

using engine::Director;
using engine::Vec2;
using kitchen_test::Harness;

namespace {

// A square that records touches in a shared journal.
engine::LayerColor* square(engine::Node* parent, const char* name, int z, std::vector<std::string>& journal,
                           bool swallow, bool claim = true) {
    // The node covers (100, 100) to (200, 200) in its parent, so the taps at (150, 150) in the
    // tests below land in its middle.
    auto* n = engine::LayerColor::create(engine::Color4B(200, 100, 50, 255), 100, 100);
    n->setPosition(100, 100);
    parent->addChild(n, z);
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The locals n, name and claim are copied into the callback because it runs long after this
    // function has returned. The journal is held by reference, so the caller has to keep it alive
    // while touches are dispatched.
    l->onTouchBegan = [=, &journal](engine::Touch* t, engine::Event*) {
        // The bounding box is in the parent's space, so the touch goes through the parent's
        // conversion before the comparison. A press outside returns false without leaving a
        // journal entry.
        if (!n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(t->getLocation()))) return false;
        // Written before the claim is decided, so a square that declines still shows that it was
        // asked.
        journal.push_back(std::string(name) + ":began");
        return claim;
    };
    l->onTouchEnded = [=, &journal](engine::Touch*, engine::Event*) { journal.push_back(std::string(name) + ":ended"); };
    // The priority comes from the node's place in the drawing order, which is why the z given
    // above also decides who hears a touch first.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    return n;
}

using Journal = std::vector<std::string>;

}  // namespace

// Both squares cover the tapped point. "low" is registered first but "high" is drawn on top, so
// "high" is asked first, and its swallowing keeps even the press from "low".
TEST(Touch, TopmostDrawnFirstAndSwallowingStopsTheTouch) {
    Harness h;
    auto* scene = engine::Scene::create();
    Journal j;
    square(scene, "low", 1, j, false);
    square(scene, "high", 2, j, true);
    h.runScene(scene);
    h.tap(150, 150);
    EXPECT_EQ(j, (Journal{"high:began", "high:ended"}));
}

TEST(Touch, WithoutSwallowingEveryClaimerSeesTheTouchInOrder) {
    Harness h;
    auto* scene = engine::Scene::create();
    Journal j;
    square(scene, "low", 1, j, false);
    square(scene, "mid", 2, j, false, /*claim=*/false);
    square(scene, "high", 3, j, false);
    h.runScene(scene);
    h.tap(150, 150);
    // "mid" saw the press but did not claim it, so it does not get the release.
    EXPECT_EQ(j, (Journal{"high:began", "mid:began", "low:began", "high:ended", "low:ended"}));
}

TEST(Touch, FixedPrioritiesWrapSceneGraphListeners) {
    Harness h;
    auto* scene = engine::Scene::create();
    Journal j;
    square(scene, "graph", 1, j, false);
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // Registered in the order 5, -5, the reverse of the expected calls, so the result has to come
    // from the priorities and not from the order of registration.
    for (int p : {5, -5}) {
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [p, &j](engine::Touch*, engine::Event*) {
            j.push_back("fixed" + std::to_string(p));
            // Declining keeps these two out of the release, so "graph:ended" is the one entry
            // after the three presses.
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(l, p);
    }
    h.runScene(scene);
    h.tap(150, 150);
    // Negative priorities come before the scene graph and positive ones after it: -5, then the
    // square, then 5.
    EXPECT_EQ(j, (Journal{"fixed-5", "graph:began", "fixed5", "graph:ended"}));
    // Fixed-priority listeners belong to no node and would not leave with the scene. Their
    // callbacks refer to the local journal, so they have to go before this test returns.
    dispatcher->removeAllEventListeners();
}

TEST(Touch, ListenersFollowTheirNodeOnAndOffTheStage) {
    Harness h;
    auto* scene = engine::Scene::create();
    Journal j;
    auto* n = square(scene, "sq", 1, j, true);
    h.runScene(scene);
    // The parent's reference goes away with the removal. This one keeps the node alive while it is
    // off the stage, until the release at the end.
    n->retain();
    n->removeFromParentAndCleanup(false);  // off the stage, listener kept but paused
    h.tap(150, 150);
    EXPECT_TRUE(j.empty());
    // Adding the node back is enough to wake the paused listener; nothing is registered again
    // here.
    scene->addChild(n);
    h.tap(150, 150);
    EXPECT_EQ(j, (Journal{"sq:began", "sq:ended"}));
    n->removeFromParentAndCleanup(true);  // cleanup drops the listener for good
    scene->addChild(n);
    h.tap(150, 150);
    // Still the two entries from the earlier tap: the node is on the stage again, but it has no
    // listener left to add a third.
    EXPECT_EQ(j.size(), 2u);
    n->release();
}

TEST(Touch, PressAndReleaseInOneFrameArriveInTwoFrames) {
    Harness h;
    auto* scene = engine::Scene::create();
    Journal j;
    square(scene, "sq", 1, j, true);
    h.runScene(scene);
    Director* d = Director::getInstance();
    Vec2 p = desktop::PlayDriver::toWorld({150, 150});
    // Both phases are queued before a frame runs. If one frame delivered both, code that looks at
    // the touch once a frame would never see it held down.
    d->queueTouch(engine::TouchPhase::Began, p);
    d->queueTouch(engine::TouchPhase::Ended, p);
    h.frame();
    EXPECT_EQ(j, Journal{"sq:began"});
    h.frame();
    EXPECT_EQ(j, (Journal{"sq:began", "sq:ended"}));
}

TEST(Drawing, ZOrderThenOrderOfArrivalAndNegativeBelowTheParent) {
    Harness h;
    auto* scene = engine::Scene::create();
    // All four rectangles start at the same corner and differ in size, so three points are enough
    // to tell the layers apart: 10 wide on top, 50 for the parent, 100 for the one below.
    auto* parent = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 50, 50);
    auto* below = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 100);
    auto* firstTop = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 10, 10);
    auto* secondTop = engine::LayerColor::create(engine::Color4B(255, 255, 0, 255), 10, 10);
    scene->addChild(parent);
    parent->addChild(below, -1);
    parent->addChild(secondTop, 3);
    parent->addChild(firstTop, 3);  // same z, added later: drawn later, on top
    h.runScene(scene);
    std::vector<unsigned char> px;
    int w, ht;
    ASSERT_TRUE(h.readPixels(px, w, ht));
    auto at = [&](int x, int y) {
        // Scene points count up from the bottom while the rows are stored from the top, so y is
        // flipped, and a pixel takes four bytes. In a picture 4 wide and 3 high, point (1, 0) is
        // in row 2 and starts at byte (2 * 4 + 1) * 4 = 36.
        size_t i = (static_cast<size_t>(ht - 1 - y) * w + x) * 4;
        return std::vector<int>{px[i], px[i + 1], px[i + 2]};
    };
    EXPECT_EQ(at(5, 5), (std::vector<int>{0, 0, 255}));    // the later of the two z=3 children
    EXPECT_EQ(at(30, 30), (std::vector<int>{0, 255, 0}));  // the parent over its negative child
    EXPECT_EQ(at(80, 80), (std::vector<int>{255, 0, 0}));  // only the negative child there
}

TEST(Drawing, TwoHundredSpritesOfOneTextureTakeOneDrawCall) {
    Harness h;
    auto* scene = engine::Scene::create();
    for (int i = 0; i < 200; ++i) {
        // The same file each time gives sprites that share one cached texture, which is what lets
        // the renderer put them into a single batch.
        auto* s = engine::Sprite::create("images/button/btn_next@2x.png");
        ASSERT_NE(s, nullptr);
        s->setPosition(static_cast<float>(i * 4 % 900), static_cast<float>(i * 3 % 600));
        scene->addChild(s);
    }
    h.runScene(scene);
    // Draws a frame directly, so that the count read next belongs to a frame with all the sprites
    // in it.
    Director::getInstance()->drawScene();
    // One for the sprites; the clear is not a draw call.
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
}

TEST(Textures, UnusedOnesAreDroppedUsedOnesKept) {
    Harness h;
    auto* cache = Director::getInstance()->getTextureCache();
    auto* scene = engine::Scene::create();
    auto* kept = engine::Sprite::create("images/button/btn_next@2x.png");
    auto* dropped = engine::Sprite::create("images/button/play.png");
    ASSERT_TRUE(kept && dropped);
    scene->addChild(kept);
    scene->addChild(dropped);
    h.runScene(scene);
    // Removal alone is not enough for the texture to count as unused, since the sprite still holds
    // it until the sprite itself is freed. After the next frame this pointer must not be used.
    dropped->removeFromParent();
    h.frame();  // the autorelease pool lets go of what the frame no longer holds
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("images/button/btn_next@2x.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("images/button/play.png"), nullptr);
}

// Opaque pictures go up from their three-byte rows, pictures with alpha premultiplied where
// they were decoded: either way a 1:1 draw gives the file's pixels, premultiplied.
TEST(Textures, PicturesGoUpAsTheFileHasThem) {
    Harness h;
    for (const char* file : {"images/background/start_bg.png", "images/button/play.png"}) {
        SCOPED_TRACE(file);
        engine::Image expected;
        // The expected pixels are decoded straight from the file, without passing through a
        // texture, so a mistake in the upload cannot hide on both sides of the comparison.
        ASSERT_TRUE(expected.initWithImageFile(file));
        expected.premultiplyAlpha();
        auto* sprite = engine::Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        const int w = expected.getWidth(), ht = expected.getHeight();
        auto* canvas = engine::RenderTexture::create(w, ht);
        ASSERT_NE(canvas, nullptr);
        // A sprite is placed by its centre, so half the size puts it exactly over the canvas, one
        // picture pixel to one canvas pixel.
        sprite->setPosition(w / 2.0f, ht / 2.0f);
        // Over transparent black, premultiplied blending adds nothing to the source: colour + 0 *
        // (1 - alpha). What is read back is therefore the texture's own content.
        canvas->beginWithClear(0, 0, 0, 0);
        sprite->visit(Director::getInstance()->getRenderer(), engine::AffineTransform::identity());
        canvas->end();
        engine::Image drawn;
        ASSERT_TRUE(canvas->readPixels(drawn, false));
        // Has to stop the test on a mismatch, because the comparison below reads as many bytes
        // from the expected picture as the drawn one has.
        ASSERT_EQ(drawn.getDataLen(), expected.getDataLen());
        EXPECT_TRUE(std::equal(drawn.getData(), drawn.getData() + drawn.getDataLen(), expected.getData()));
    }
}

// At a change of screens the pictures given back go before the new ones are read, and the
// driver is told in between (it may hold given-back pictures to its next draw): the two
// screens' pictures are never all in memory at once. Nothing given back, nothing to tell.
TEST(Textures, PicturesGivenBackGoBeforeTheShownOnesAreRead) {
    Harness h;
    auto* cache = Director::getInstance()->getTextureCache();
    engine::Texture2D* leaving = cache->addImage("images/background/start_bg.png");
    engine::Texture2D* coming = nullptr;
    {
        engine::TextureCache::Preparing preparing(cache);
        coming = cache->addImage("images/button/btn_fav@2x.png");
    }
    ASSERT_TRUE(leaving && coming);
    ASSERT_TRUE(coming->isPutAway());
    int told = 0;
    bool leavingGone = false, comingRead = true;
    cache->settleScreens({coming}, {leaving}, [&] {
        ++told;
        leavingGone = leaving->isPutAway();
        comingRead = !coming->isPutAway();
    });
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(leavingGone);
    EXPECT_FALSE(comingRead);
    EXPECT_FALSE(coming->isPutAway());
    cache->settleScreens({coming}, {leaving}, [&] { ++told; });  // already given back
    EXPECT_EQ(told, 1);
}

// A pushed-over screen keeps its nodes, but its own pictures give their pixels back until
// it returns; a picture the screen on top shows too stays. Popped back, it looks the same.
TEST(Textures, ACoveredScreensOwnPicturesArePutAwayAndComeBackWithIt) {
    Harness h;
    auto* cache = Director::getInstance()->getTextureCache();
    auto* below = engine::Scene::create();
    auto* opaque = engine::Sprite::create("images/background/start_bg.png");
    auto* alpha = engine::Sprite::create("images/button/play.png");
    auto* shared = engine::Sprite::create("images/button/btn_next@2x.png");
    ASSERT_TRUE(opaque && alpha && shared);
    opaque->setPosition(480, 320);
    alpha->setPosition(300, 300);
    alpha->setRotation(20);
    shared->setPosition(700, 200);
    for (engine::Node* n : {static_cast<engine::Node*>(opaque), static_cast<engine::Node*>(alpha),
                            static_cast<engine::Node*>(shared)})
        below->addChild(n);
    h.runScene(below);
    std::vector<unsigned char> before, after;
    int w = 0, ht = 0;
    ASSERT_TRUE(h.readPixels(before, w, ht));
    const size_t bytesBelow = cache->getTextureBytes();

    auto* above = engine::Scene::create();
    above->addChild(engine::Sprite::create("images/button/btn_next@2x.png"));
    // Made while the screen below shows, as the scene manager makes a screen that fades in.
    engine::Sprite* own = nullptr;
    {
        engine::TextureCache::Preparing preparing(cache);
        own = engine::Sprite::create("images/button/btn_fav@2x.png");
    }
    ASSERT_NE(own, nullptr);
    above->addChild(own);
    EXPECT_TRUE(own->getTexture()->isPutAway());
    Director::getInstance()->pushScene(engine::TransitionFade::create(1.0f, above, {255, 255, 255}));
    h.advance(0.3f);  // the first half of the fade still shows the screen below
    EXPECT_FALSE(opaque->getTexture()->isPutAway());
    EXPECT_TRUE(own->getTexture()->isPutAway());
    h.advance(0.4f);  // the second half shows only the one above: those below are put away
    EXPECT_TRUE(opaque->getTexture()->isPutAway());
    EXPECT_TRUE(alpha->getTexture()->isPutAway());
    EXPECT_FALSE(own->getTexture()->isPutAway());
    h.advance(0.5f);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), above);
    EXPECT_TRUE(opaque->getTexture()->isPutAway());
    EXPECT_TRUE(alpha->getTexture()->isPutAway());
    EXPECT_FALSE(shared->getTexture()->isPutAway());
    EXPECT_EQ(bytesBelow - cache->getTextureBytes() + own->getTexture()->getResidentBytes(),
              opaque->getTexture()->getPixelsWide() * opaque->getTexture()->getPixelsHigh() * 4u +
                  alpha->getTexture()->getPixelsWide() * alpha->getTexture()->getPixelsHigh() * 4u);

    // Asked for by the running screen, a put-away picture is read at once, before a draw.
    engine::Texture2D* again = cache->addImage("images/button/play.png");
    EXPECT_EQ(again, alpha->getTexture());
    EXPECT_FALSE(again->isPutAway());

    Director::getInstance()->popScene();
    h.frame();
    EXPECT_FALSE(opaque->getTexture()->isPutAway());
    ASSERT_TRUE(h.readPixels(after, w, ht));
    EXPECT_TRUE(before == after) << "the screen came back looking different";
}

// A screen replaced through a fade takes its pictures out of the cache when the fade ends,
// not only when some later screen asks the cache to tidy up.
TEST(Textures, AScreenReplacedByAFadeLeavesTheCacheWhenTheFadeEnds) {
    Harness h;
    auto* cache = Director::getInstance()->getTextureCache();
    auto* first = engine::Scene::create();
    first->addChild(engine::Sprite::create("images/button/play.png"));
    first->addChild(engine::Sprite::create("images/button/btn_next@2x.png"));
    h.runScene(first);
    auto* next = engine::Scene::create();
    next->addChild(engine::Sprite::create("images/button/btn_next@2x.png"));
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, next, {255, 255, 255}));
    h.advance(0.7f);
    EXPECT_NE(cache->getTextureForKey("images/button/play.png"), nullptr);  // still on the fade
    h.advance(0.5f);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(cache->getTextureForKey("images/button/play.png"), nullptr);
    // The new scene uses this picture as well, so it survives the tidying that drops its
    // neighbour.
    EXPECT_NE(cache->getTextureForKey("images/button/btn_next@2x.png"), nullptr);
}

TEST(BadInput, MissingPictureGivesNullAndOneLogLineNullChildIsIgnored) {
    Harness h;
    // Starts from an empty log, so the count below covers this one failed load.
    h.log().clear();
    EXPECT_EQ(engine::Sprite::create("images/nothing/here.png"), nullptr);
    EXPECT_EQ(h.log().count("images/nothing/here.png"), 1);
    auto* n = engine::Node::create();
    n->addChild(nullptr);
    EXPECT_EQ(n->getChildrenCount(), 0u);
    EXPECT_TRUE(h.log().contains("child is null"));
    auto* c = engine::Node::create();
    n->addChild(c);
    engine::Node::create()->addChild(c);  // a second parent is refused
    EXPECT_EQ(c->getParent(), n);
}

TEST(Scheduler, IntervalsRepeatsAndDelaysOnTheFixedClock) {
    Harness h;
    auto* scene = engine::Scene::create();
    h.runScene(scene);
    std::vector<double> ticks, once;
    Director* d = Director::getInstance();
    // Interval 1, two repeats, delay 0.5. The repeats come on top of the first call, which gives
    // three calls at 0.5, 1.5 and 2.5 seconds.
    scene->schedule([&](float) { ticks.push_back(d->getTotalTime()); }, 1.0f, 2, 0.5f, "timer");
    scene->scheduleOnce([&](float) { once.push_back(d->getTotalTime()); }, 0.25f, "once");
    // No frame has run since the two calls above, so this is also the moment they were scheduled.
    double start = d->getTotalTime();
    // Long enough for an unwanted fourth tick at 3.5 seconds to show up.
    h.advance(4.0f);
    ASSERT_EQ(ticks.size(), 3u);  // first after the delay, then two repeats a second apart
    // A callback runs on the first frame at or after its due time, so the checks leave a little
    // room around the exact moment.
    EXPECT_NEAR(ticks[0] - start, 0.5, 0.02);
    EXPECT_NEAR(ticks[1] - start, 1.5, 0.02);
    EXPECT_NEAR(ticks[2] - start, 2.5, 0.02);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0] - start, 0.25, 0.02);
}

TEST(Scheduler, PausedWithTheNodeAndStoppedByCleanup) {
    Harness h;
    auto* scene = engine::Scene::create();
    auto* n = engine::Node::create();
    scene->addChild(n);
    h.runScene(scene);
    int count = 0;
    n->schedule([&](float) { ++count; }, "every frame");
    h.advance(0.1f);
    int before = count;
    EXPECT_GT(before, 0);
    n->retain();
    // Without cleanup the schedule stays with the node and is merely paused, so it goes on when
    // the node is added back below.
    n->removeFromParentAndCleanup(false);
    h.advance(0.1f);
    EXPECT_EQ(count, before);
    scene->addChild(n);
    h.advance(0.1f);
    EXPECT_GT(count, before);
    n->removeFromParentAndCleanup(true);
    scene->addChild(n);
    // Read after the node is back on the stage: from here the count has to stand still, as cleanup
    // has removed the schedule.
    int after = count;
    h.advance(0.1f);
    EXPECT_EQ(count, after);
    n->release();
}

TEST(Scheduler, AOneShotThatSchedulesItselfAgainKeepsGoing) {
    Harness h;
    auto* scene = engine::Scene::create();
    h.runScene(scene);
    int fired = 0;
    // A named std::function, so that the callback can refer to itself and be scheduled again. It
    // is captured by reference and has to outlive the last firing.
    std::function<void(float)> tick = [&](float) {
        // Uses the key of the timer that is firing right now, so finishing the old one must not
        // take the new one with it. It fires at 0.5, 1.0 and 1.5 seconds and then stops asking.
        if (++fired < 3) scene->scheduleOnce(tick, 0.5f, "tick");
    };
    scene->scheduleOnce(tick, 0.5f, "tick");
    h.advance(2.0f);
    EXPECT_EQ(fired, 3);
}

TEST(Scheduler, ACallbackMayRemoveAndFreeItsOwnNode) {
    Harness h;
    auto* scene = engine::Scene::create();
    h.runScene(scene);
    struct Counter : engine::Node {
        int hits = 0;
    };
    auto* n = new Counter();
    n->autorelease();
    scene->addChild(n);
    h.frame();  // now only the scene holds it
    n->schedule([n](float) {
        // Drops the scene's reference, the last one outside the scheduler, and cleans up the very
        // schedule that is running.
        n->removeFromParent();
        ++n->hits;  // still alive until the callback returns
    },
                "bye");
    h.advance(0.1f);
    // The scene is checked and not the hit count, because the node may no longer be touched once
    // its callback has returned.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Transition, ReplacedBeforeItEndsTheSceneItLedToExitsProperly) {
    Harness h;
    auto* first = engine::Scene::create();
    h.runScene(first);
    auto* target = engine::Scene::create();
    // The replaced fade lets go of the scene it led to, and isRunning() is asked after that.
    target->retain();
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, target, {255, 255, 255}));
    h.advance(0.3f);
    // The incoming scene is already running during the fade, so cutting the fade short has to take
    // it off the stage as well.
    ASSERT_TRUE(target->isRunning());
    auto* other = engine::Scene::create();
    Director::getInstance()->replaceScene(other);
    h.frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), other);
    EXPECT_FALSE(target->isRunning());
    target->release();
}

// A node added while its scene fades in finishes with the scene, once; one added later
// finishes at once.
TEST(Transition, ChildrenAddedDuringOrAfterTheFadeFinishOnce) {
    struct Finisher : engine::Node {
        int finished = 0;
        void onEnterTransitionDidFinish() override {
            engine::Node::onEnterTransitionDidFinish();
            ++finished;
        }
    };
    Harness h;
    h.runScene(engine::Scene::create());
    auto* target = engine::Scene::create();
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, target, {255, 255, 255}));
    h.advance(0.3f);
    ASSERT_TRUE(target->isRunning());
    auto* during = new Finisher();
    during->autorelease();
    target->addChild(during);
    // The scene is running but its fade is not over, so the new child has to wait for the scene's
    // own notice.
    EXPECT_EQ(during->finished, 0);
    h.advance(1.0f);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), target);
    EXPECT_EQ(during->finished, 1);
    auto* after = new Finisher();
    after->autorelease();
    target->addChild(after);
    // No frame has run since addChild, so the notice came from within that call.
    EXPECT_EQ(after->finished, 1);
    // A few more frames, to catch a second notice to either child.
    h.advance(0.2f);
    EXPECT_EQ(during->finished, 1);
    EXPECT_EQ(after->finished, 1);
}

TEST(Touch, AClaimerWhoseNodeLeavesMidTouchHearsItCancelled) {
    Harness h;
    auto* scene = engine::Scene::create();
    Journal j;
    auto* n = square(scene, "sq", 1, j, true);
    h.runScene(scene);
    Director* d = Director::getInstance();
    // A second listener on the same node, added after the square's own. It is asked first and
    // swallows the press, which is why no "sq:began" appears in the journal.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchCancelled = [&j](engine::Touch*, engine::Event*) { j.push_back("cancelled"); };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, n);
    n->retain();
    h.down(150, 150);
    // The node leaves between the press and the release, while this listener holds the claim.
    n->removeFromParentAndCleanup(false);  // paused, still registered
    h.up(150, 150);
    EXPECT_EQ(j, Journal{"cancelled"});
    n->release();
}

TEST(Files, ARelativeWritableFolderReadsBackWhatWasWritten) {
    Harness h;
    kitchen_test::TempDir dir;
    std::error_code ec;
    // The working directory belongs to the whole process, so it is kept here and put back before
    // the test ends.
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath("saves");
    std::string path = files->getWritablePath() + "x.txt";
    // The relative folder has been turned into a full path, so a later change of working directory
    // cannot move the saves elsewhere.
    EXPECT_EQ(path.front(), '/');
    ASSERT_TRUE(files->writeStringToFile("hello", path));
    std::string back;
    EXPECT_TRUE(files->getContents(path, back));
    EXPECT_EQ(back, "hello");
    // The form with an error code does not throw, so the writable path below is restored even if
    // this fails.
    std::filesystem::current_path(old, ec);
    files->setWritablePath(h.writableDir());
}

TEST(Drawing, ACanvasIsNotClippedByTheScreensScissor) {
    Harness h;
    h.runScene(engine::Scene::create());
    auto* canvas = engine::RenderTexture::create(100, 100);
    ASSERT_NE(canvas, nullptr);
    engine::Renderer* r = Director::getInstance()->getRenderer();
    // The green square will lie at 50 to 70, well outside this 10 by 10 area. If the clipping
    // reached the canvas, the pixel checked at the end would stay empty.
    r->pushScissor(engine::Rect(0, 0, 10, 10));  // a clipped scroll view on screen...
    canvas->beginWithClear(0, 0, 0, 0);          // ...drawing into a canvas
    auto* square = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 20, 20);
    square->setPosition(50, 50);
    r->pushScissor(engine::Rect(0, 0, 100, 100));  // clipping inside the canvas is its own
    square->visit(r, engine::AffineTransform::identity());
    // The scissors are a stack: the canvas's own comes off before the canvas ends, and the
    // screen's after it.
    r->popScissor();
    canvas->end();
    r->popScissor();
    engine::Image img;
    ASSERT_TRUE(canvas->readPixels(img));
    EXPECT_EQ(img.getPixel(60, 100 - 1 - 60).g, 255);  // rows top first
}

TEST(Touch, AMenuTakenOffWithCleanupAndPutBackStillAnswers) {
    Harness h;
    auto* scene = engine::Scene::create();
    int taps = 0;
    auto* item = engine::MenuItemSprite::create(engine::Sprite::create("images/button/btn_next@2x.png"), nullptr,
                                                [&](engine::Ref*) { ++taps; });
    auto* menu = engine::Menu::createWithItem(item);
    menu->setPosition(200, 200);
    scene->addChild(menu);
    h.runScene(scene);
    h.tap(200, 200);
    EXPECT_EQ(taps, 1);
    // Keeps the menu alive between leaving the scene and being added back, when no parent holds
    // it.
    menu->retain();
    menu->removeFromParent();  // with cleanup: its listener goes
    scene->addChild(menu);     // and comes back with it
    menu->release();
    h.tap(200, 200);
    EXPECT_EQ(taps, 2);
}

// A widget taken off with cleanup and put back from inside a touch callback registers
// its own listener again while the dispatch still holds the old entry.
TEST(Touch, AListenerRemovedAndAddedBackDuringATouchAnswersOncePerTouch) {
    Harness h;
    auto* scene = engine::Scene::create();
    auto* n = engine::Node::create();
    scene->addChild(n);
    h.runScene(scene);
    int began = 0;
    auto* d = Director::getInstance()->getEventDispatcher();
    auto* l = engine::EventListenerTouchOneByOne::create();
    // The callback does not look at the position, so a node without a size will do and any tap
    // reaches it.
    l->onTouchBegan = [&began, l, n, d](engine::Touch*, engine::Event*) {
        // Swaps the registration during the first touch alone; the second tap then shows what that
        // left behind.
        if (++began == 1) {
            d->removeEventListener(l);
            d->addEventListenerWithSceneGraphPriority(l, n);
        }
        return true;
    };
    d->addEventListenerWithSceneGraphPriority(l, n);
    h.tap(10, 10);
    h.tap(10, 10);
    // One call for each tap. If the new entry also answered the touch that created it, the count
    // would be 3.
    EXPECT_EQ(began, 2);
    EXPECT_EQ(d->getListenerCount(), 1u);
    d->removeEventListener(l);
    EXPECT_EQ(d->getListenerCount(), 0u);
}

// The fade that was replaced keeps ticking as the new fade's out scene; reaching its end
// must not bring back the scene it led to.
TEST(Transition, AFadeReplacedByAnotherFadeLeadsToTheLaterScene) {
    struct Counter : engine::Scene {
        int enters = 0;
        void onEnter() override {
            engine::Scene::onEnter();
            ++enters;
        }
    };
    Harness h;
    h.runScene(engine::Scene::create());
    Director* d = Director::getInstance();
    auto* first = new Counter();
    // Made with new and not through create(), so init() has to be called by hand before the scene
    // is used.
    first->init();
    first->autorelease();
    // Keeps the scene alive to the end, where its state is read after both fades have let go of
    // it.
    first->retain();
    d->replaceScene(engine::TransitionFade::create(1.0f, first, {255, 255, 255}));
    h.advance(0.5f);
    auto* second = engine::Scene::create();
    d->replaceScene(engine::TransitionFade::create(1.0f, second, {255, 255, 255}));
    // The first fade has now run 0.5 + 0.75 = 1.25 seconds of its one, while the second is at 0.75
    // and still on.
    h.advance(0.75f);  // the first fade's own end comes and goes
    EXPECT_NE(d->getRunningScene(), first);
    h.advance(1.0f);
    EXPECT_EQ(d->getRunningScene(), second);
    // The fades replaced scenes and pushed none, so a single scene remains on the stack.
    EXPECT_EQ(d->getSceneCount(), 1u);
    EXPECT_FALSE(first->isRunning());
    // The one entry is from its own fade; a second would mean that the old fade had put it back on
    // the stage.
    EXPECT_EQ(first->enters, 1);
    first->release();
}
