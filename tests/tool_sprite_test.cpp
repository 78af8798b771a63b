// The draggable tool, played with real touches through the dispatcher: which tool gets a
// press, what the delegate hears and in which order, the move bounds, the return.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "steps/ToolSprite.h"
#include "tests/support/Harness.h"

using engine::Rect;
using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;

namespace {

// 110 x 190 salt shaker; a second picture of another size for texture swaps.
const char* kSalt = "images/pizzaStep/1/salt0.png";
const char* kSugar = "images/pizzaStep/1/sugar.png";  // 130 x 170

// Writes down every call as a short word; hooks let a case act like a step would.
class Journal : public ToolSpriteDelegate {
public:
    std::vector<std::string> calls;
    std::vector<Rect> rects;  // the rect handed over with each in-rect call
    // A hook runs after its word was written down, so a hook that cancels or removes the tool
    // still leaves the call that triggered it in the journal. Empty hooks are skipped.
    std::function<void(ToolSprite*)> onDown, onMoveIn, onUp, onUpIn;

    void onTouchDown(ToolSprite* t, engine::Touch*) override {
        calls.push_back("down");
        if (onDown) onDown(t);
    }
    void onTouchMove(ToolSprite*, engine::Touch*) override { calls.push_back("move"); }
    void onTouchUp(ToolSprite* t, engine::Touch*) override {
        calls.push_back("up");
        if (onUp) onUp(t);
    }
    // The index of the rect becomes part of the word, so "in1" means the second rect added. The
    // rect is copied, and can be compared after the call has returned.
    void onTouchMoveInRect(ToolSprite* t, engine::Touch*, const Rect& r, int i) override {
        calls.push_back("in" + std::to_string(i));
        rects.push_back(r);
        if (onMoveIn) onMoveIn(t);
    }
    void onTouchMoveOutRect(ToolSprite*, engine::Touch*) override { calls.push_back("out"); }
    void onTouchUpInRect(ToolSprite* t, engine::Touch*, const Rect& r, int i) override {
        calls.push_back("upIn" + std::to_string(i));
        rects.push_back(r);
        if (onUpIn) onUpIn(t);
    }
    void onTouchUpOutRect(ToolSprite*, engine::Touch*) override { calls.push_back("upOut"); }
    void onTouchCancel(ToolSprite*, engine::Touch*) override { calls.push_back("cancel"); }
};

using Calls = std::vector<std::string>;

// A running scene with one full-screen layer. With a 960 x 640 frame, design points are
// world points.
class ToolTest : public ::testing::Test {
protected:
    // The scene runs before a test adds its tools, so a tool added to the layer enters the stage
    // at once and can take touches.
    void SetUp() override {
        h.setUpScreen();
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
    }

    // A salt shaker centred on `pos` (its box is pos +- (55, 95)).
    ToolSprite* addTool(Vec2 pos, Journal* journal, engine::Node* parent = nullptr, int z = 0) {
        ToolSprite* t = ToolSprite::create(kSalt, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so this notes the failure
        // and returns null; callers that go on to use the tool assert on it themselves.
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        t->setPosition(pos);
        t->setDelegate(journal);
        (parent ? parent : layer)->addChild(t, z);
        return t;
    }

    // A 400 x 400 parent centred on (300, 250): its lower-left corner is at (100, 50).
    engine::Node* addOffsetParent() {
        auto* holder = engine::Node::create();
        holder->setContentSize(engine::Size(400, 400));
        holder->setAnchorPoint(Vec2(0.5f, 0.5f));
        holder->setPosition(Vec2(300, 250));
        layer->addChild(holder);
        return holder;
    }

    void cancelTouch(Vec2 p) {
        // The touch is queued at the Director and delivered by the frame that follows, so the
        // delegate has heard it when this returns.
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Cancelled, p);
        h.frame();
    }

    // GoogleTest builds a new fixture object for each test, so each one gets its own Harness and
    // with it a fresh scene, log and set of folders.
    Harness h;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};

// Positions go through several float conversions, so a difference of up to a thousandth of a point
// is accepted.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation and set-up

TEST_F(ToolTest, CreateFailsWithoutPicture) {
    // Creation gives null when the main picture, the second picture or the name itself is no good,
    // so a step can test the pointer. The log must name the missing file.
    EXPECT_EQ(ToolSprite::create("images/pizzaStep/1/no_such_tool.png", nullptr), nullptr);
    EXPECT_TRUE(h.log().contains("no_such_tool.png"));
    EXPECT_EQ(ToolSprite::create(kSalt, "images/pizzaStep/1/no_such_rest.png"), nullptr);
    EXPECT_EQ(ToolSprite::create("", nullptr), nullptr);
    // Built names, as the steps make them, with or without a second picture.
    const std::string salt = kSalt, sugar = kSugar;
    EXPECT_NE(ToolSprite::create(salt, nullptr), nullptr);
    EXPECT_NE(ToolSprite::create(salt, sugar), nullptr);
    ToolSprite* t = ToolSprite::create(kSalt);
    ASSERT_NE(t, nullptr);
    // Changing the picture later answers with true or false instead, and the failing call at the
    // end leaves the tool usable by its caller.
    EXPECT_TRUE(t->setTextureByFileName(salt, nullptr));
    EXPECT_TRUE(t->setTextureByFileName(salt, sugar));
    EXPECT_FALSE(t->setTextureByFileName("images/pizzaStep/1/no_such_tool.png", nullptr));
}

TEST_F(ToolTest, FreshToolHasItsStartValues) {
    ToolSprite* t = ToolSprite::create(kSalt, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(endsWith(t->getFileName(), kSalt));
    // A sprite takes its size from its picture, so these numbers change if the picture file is
    // replaced. Other expected values below are worked out from 110 x 190.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 110);
    EXPECT_FLOAT_EQ(t->getContentSize().height, 190);
    EXPECT_EQ(t->getDelegate(), nullptr);
    EXPECT_FALSE(t->isCancelled());
    EXPECT_TRUE(t->isDrag());
    EXPECT_FALSE(t->isDragBack());
    // Without targets, a move rect or a no-return rect a tool is unrestricted, so these lists and
    // rects must start out empty.
    EXPECT_TRUE(t->getTargetRects().empty());
    EXPECT_TRUE(t->getMoveRect().isEmpty());
    EXPECT_TRUE(t->getNoBackRect().isEmpty());
    // The response point starts on the anchor, so its offset is zero and the judge point lies on
    // the tool's position until a step moves it.
    expectNear(t->getResponsePoint(), t->getAnchorPoint());
    expectNear(t->getResponseOffset(), Vec2());
    expectNear(t->getParentOrigin(), Vec2());
}

// When two pictures are given, the second is the one shown at rest, so both the file name and the
// size come from it.
TEST_F(ToolTest, ShowsTheRestPictureWhenGivenOne) {
    ToolSprite* t = ToolSprite::create(kSalt, kSugar);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(endsWith(t->getFileName(), kSugar));
    EXPECT_FLOAT_EQ(t->getContentSize().width, 130);
    EXPECT_FLOAT_EQ(t->getContentSize().height, 170);
}

TEST_F(ToolTest, ResponseOffsetFollowsAnchorAndSize) {
    ToolSprite* t = ToolSprite::create(kSalt);
    ASSERT_NE(t, nullptr);
    t->setResponsePoint(Vec2(0.1f, 0.85f));
    // The offset is the size times the difference between response point and anchor: 110 * -0.4 =
    // -44 across and 190 * 0.35 = 66.5 up.
    expectNear(t->getResponseOffset(), Vec2(110 * (0.1f - 0.5f), 190 * (0.85f - 0.5f)));
    // Entering the stage measures it again against the anchor of that moment.
    t->setAnchorPoint(Vec2(1, 0));
    layer->addChild(t);
    // With the anchor in the lower-right corner the same response point lies 99 to the left of it
    // and 161.5 above.
    expectNear(t->getResponseOffset(), Vec2(110 * (0.1f - 1), 190 * 0.85f));
}

// The parent's lower-left corner in the world, not its position, goes into the judge point.
TEST_F(ToolTest, EnteringTheStageTakesParentOriginReturnPointAndJudgePoint) {
    engine::Node* holder = addOffsetParent();
    Journal j;
    ToolSprite* t = ToolSprite::create(kSalt);
    ASSERT_NE(t, nullptr);
    t->setResponsePoint(Vec2(0.1f, 0.85f));
    t->setPosition(Vec2(200, 250));
    holder->addChild(t);
    expectNear(t->getParentOrigin(), Vec2(100, 50));
    expectNear(t->getOriginalPoint(), Vec2(200, 250));
    // Position (200, 250), offset (-44, 66.5) and parent corner (100, 50) add up to (256, 366.5).
    // Adding the parent's own position of (300, 250) instead would give (456, 566.5).
    expectNear(t->getJudgePosition(), Vec2(200 - 44 + 100, 250 + 66.5f + 50));
}

// Every entrance takes a fresh return point and parent origin, and the tool still answers
// with exactly one listener.
TEST_F(ToolTest, ReEnteringTheStageRenewsItsSetUpWithOneListener) {
    Journal j;
    ToolSprite* t = addTool(Vec2(300, 300), &j);
    ASSERT_NE(t, nullptr);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The count taken while the tool is on the stage is the yardstick: after both later entrances
    // it must be the same, with no listener lost and none left over.
    size_t listeners = dispatcher->getListenerCount();

    auto* holder = engine::Node::create();
    holder->setPosition(Vec2(40, 30));
    layer->addChild(holder);
    // Taking the tool out of the layer drops the layer's hold on it, so this reference keeps it
    // alive while it has no parent.
    engine::RefPtr<ToolSprite> keep(t);
    t->removeFromParentAndCleanup(false);
    t->setPosition(Vec2(500, 300));
    holder->addChild(t);
    EXPECT_EQ(dispatcher->getListenerCount(), listeners);
    expectNear(t->getOriginalPoint(), Vec2(500, 300));
    // The holder has no size, so its corner and its position are the same point.
    expectNear(t->getParentOrigin(), Vec2(40, 30));

    // The tool's centre is now (500, 300) in the holder, which is (540, 330) in the world.
    // Pressing there shows that the new parent is taken into account.
    h.down(540, 330);
    h.up(540, 330);
    EXPECT_EQ(j.calls, (Calls{"down", "up", "upOut"}));

    // Off the stage with cleanup and back: a new listener is made and it works.
    t->removeFromParentAndCleanup(true);
    holder->addChild(t);
    EXPECT_EQ(dispatcher->getListenerCount(), listeners);
    j.calls.clear();
    h.tap(540, 330);
    EXPECT_EQ(j.calls, (Calls{"down", "up", "upOut"}));
}

// ---------------------------------------------------------------------------------------
// What the delegate hears, in order

namespace {

struct TouchStep {
    enum Kind { Down, Move, Up, Cancel } kind;
    float x, y;
};

// The set-up may be null. It gets the journal too, so that a case can hang a hook on it before the
// first touch.
struct JournalCase {
    const char* name;
    std::function<void(ToolSprite*, Journal&)> setUp;
    std::vector<TouchStep> touches;
    Calls expected;
    Vec2 endJudge;  // where the response point is at the end
};

}  // namespace

// Tool at (300, 300) with its response point at its centre; target rect A spans x 400..500,
// y 250..350.
TEST_F(ToolTest, DelegateHearsTheTouchInOrder) {
    // The tool is pressed on its centre, where the response point also lies, so finger and judge
    // point coincide as long as the tool follows. A finger at x = 400 therefore tests the left
    // edge exactly.
    const Rect a(400, 250, 100, 100);
    auto withA = [a](ToolSprite* t, Journal&) { t->addRect(a, nullptr); };
    const JournalCase cases[] = {
        {"a tap reports a release outside", withA, {{TouchStep::Down, 300, 300}, {TouchStep::Up, 300, 300}},
         {"down", "up", "upOut"}, {300, 300}},
        {"every move inside reports in, the left edge included",
         withA,
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 350, 300}, {TouchStep::Move, 400, 300}, {TouchStep::Move, 450, 300},
          {TouchStep::Up, 450, 300}},
         {"down", "out", "in0", "in0", "up", "upIn0"},
         {450, 300}},
        {"across the target and off the top edge",
         withA,
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 450, 300}, {TouchStep::Move, 450, 350}, {TouchStep::Move, 450, 351},
          {TouchStep::Up, 450, 351}},
         {"down", "in0", "in0", "out", "up", "upOut"},
         {450, 351}},
        {"the rect added first wins where two overlap",
         [a](ToolSprite* t, Journal&) {
             t->addRect(a, nullptr);
             // The second rect spans x 450..550. At 470 both hold the point and index 0 is
             // reported; at 520 the second one alone does, so the index changes to 1 without an
             // "out" between.
             t->addRect(Rect(450, 250, 100, 100), nullptr);
         },
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 470, 300}, {TouchStep::Move, 520, 300}, {TouchStep::Up, 520, 300}},
         {"down", "in0", "in1", "up", "upIn1"},
         {520, 300}},
        {"a tool that cannot be dragged reports a cancel and stays",
         [a](ToolSprite* t, Journal&) {
             t->addRect(a, nullptr);
             // The press is answered with "cancel" in place of "down", and the move and release
             // after it are not reported.
             t->setDrag(false);
         },
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 450, 300}, {TouchStep::Up, 450, 300}},
         {"cancel"},
         {300, 300}},
        {"cancelling inside the target ends the drag, no release either",
         [a](ToolSprite* t, Journal& j) {
             t->addRect(a, nullptr);
             // The tool has already moved to 450 when the delegate hears of it, so cancelling
             // there leaves it at 450. The next move to 460 is ignored and the release is silent.
             j.onMoveIn = [](ToolSprite* tool) { tool->cancelEvent(true); };
         },
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 450, 300}, {TouchStep::Move, 460, 300}, {TouchStep::Up, 460, 300}},
         {"down", "in0"},
         {450, 300}},
        {"cancelling on press claims the touch but nothing follows",
         [a](ToolSprite* t, Journal& j) {
             t->addRect(a, nullptr);
             // Here the cancel comes before a move, so the tool does not leave its place.
             j.onDown = [](ToolSprite* tool) { tool->cancelEvent(true); };
         },
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 450, 300}, {TouchStep::Up, 450, 300}},
         {"down"},
         {300, 300}},
        {"a cancelled touch ends like a release",
         withA,
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 450, 300}, {TouchStep::Cancel, 450, 300}},
         {"down", "in0", "up", "upIn0"},
         {450, 300}},
        {"the judge point after onTouchUp decides the release",
         [a](ToolSprite* t, Journal& j) {
             t->addRect(a, nullptr);
             // The release is judged in two stages: onTouchUp first, then the rect test with the
             // position as it is by then. Moving the tool back to 300 in between turns a hit into
             // "upOut".
             j.onUp = [](ToolSprite* tool) { tool->setPosition(Vec2(300, 300)); };  // as the steps do
         },
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 450, 300}, {TouchStep::Up, 450, 300}},
         {"down", "in0", "up", "upOut"},
         {300, 300}},
        {"no targets at all: every move is out", nullptr,
         {{TouchStep::Down, 300, 300}, {TouchStep::Move, 310, 300}, {TouchStep::Move, 320, 290}, {TouchStep::Up, 320, 290}},
         {"down", "out", "out", "up", "upOut"},
         {320, 290}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        // A new tool and journal for each case keep added rects, hooks and flags from reaching the
        // next one.
        ToolSprite* t = addTool(Vec2(300, 300), &j);
        ASSERT_NE(t, nullptr);
        if (c.setUp) c.setUp(t, j);
        for (const TouchStep& touch : c.touches) {
            switch (touch.kind) {
                case TouchStep::Down: h.down(touch.x, touch.y); break;
                case TouchStep::Move: h.move(touch.x, touch.y); break;
                case TouchStep::Up: h.up(touch.x, touch.y); break;
                case TouchStep::Cancel: cancelTouch(Vec2(touch.x, touch.y)); break;
            }
        }
        EXPECT_EQ(j.calls, c.expected);
        // Checks where the tool really ended, since the list of calls alone would not show a tool
        // that moved when it should have stayed.
        expectNear(t->getJudgePosition(), c.endJudge);
        // Done while the journal still exists: the tool holds a plain pointer to it. It also
        // clears the spot for the next case's tool at (300, 300).
        t->removeFromParent();
    }
}

TEST_F(ToolTest, InRectCallsHandOverTheRectThatWasHit) {
    Journal j;
    ToolSprite* t = addTool(Vec2(300, 300), &j);
    ASSERT_NE(t, nullptr);
    const Rect a(400, 250, 100, 100), b(600, 250, 50, 50);
    t->addRect(a, nullptr);
    t->addRect(b, nullptr);
    // Adding the same rect again keeps both; the first of them is reported.
    t->addRect(b, nullptr);
    EXPECT_EQ(t->getTargetRects().size(), 3u);
    // The second position lies in b, which spans x 600..650 and y 250..300. As b is listed at
    // index 1 and again at 2, index 1 has to be reported.
    h.down(300, 300);
    h.move(450, 300);
    h.move(620, 270);
    h.up(620, 270);
    EXPECT_EQ(j.calls, (Calls{"down", "in0", "in1", "up", "upIn1"}));
    // Three rects are expected because the release hands one over as well as the two moves. The
    // size is asserted first, so the indexing below stays in range.
    ASSERT_EQ(j.rects.size(), 3u);
    EXPECT_EQ(j.rects[0], a);
    EXPECT_EQ(j.rects[1], b);
    EXPECT_EQ(j.rects[2], b);
}

// A rect added by the delegate while it is handed one must not leave it dangling.
TEST_F(ToolTest, DelegateMayAddRectsWhileHandedOne) {
    Journal j;
    ToolSprite* t = addTool(Vec2(300, 300), &j);
    ASSERT_NE(t, nullptr);
    const Rect a(400, 250, 100, 100);
    t->addRect(a, nullptr);
    Rect seen;
    struct Growing : Journal {
        // A class inside a function cannot use that function's local variables, so the result goes
        // out through this pointer.
        Rect* seen = nullptr;
        void onTouchMoveInRect(ToolSprite* tool, engine::Touch*, const Rect& r, int) override {
            // Adding 64 rects to a list of one makes it very likely to move its storage. Reading r
            // after the loop then shows whether the tool handed over a rect that does not depend
            // on that storage.
            for (int i = 0; i < 64; ++i) tool->addRect(Rect(900, 0, 1, 1), nullptr);
            *seen = r;
        }
    } growing;
    growing.seen = &seen;
    t->setDelegate(&growing);
    h.down(300, 300);
    h.move(450, 300);
    // The release goes to the inherited journal method, so the list is searched once more after it
    // has grown.
    h.up(450, 300);
    EXPECT_EQ(seen, a);
}

TEST_F(ToolTest, TargetEdgesCountAsInside) {
    ToolSprite* t = ToolSprite::create(kSalt);
    ASSERT_NE(t, nullptr);
    // isInRect needs no stage, as the rects and the tested points are both in world coordinates.
    // It returns the index of the first rect that holds the point, or -1.
    t->addRect(Rect(400, 250, 100, 100), nullptr);
    t->addRect(Rect(480, 330, 100, 100), nullptr);
    struct Probe {
        Vec2 p;
        int index;
    };
    // The rects span 400..500 by 250..350 and 480..580 by 330..430. (500, 350) is the corner of
    // the first and inside the second, so it gives 0; (510, 351) is in the second alone. A tenth
    // of a point beyond an edge is outside.
    const Probe probes[] = {{{400, 250}, 0}, {{500, 350}, 0}, {{400, 350}, 0}, {{500, 250}, 0},
                            {{399.9f, 300}, -1}, {{450, 350.1f}, -1}, {{510, 351}, 1}, {{580, 430}, 1},
                            {{580.1f, 430}, -1}};
    for (const Probe& p : probes) EXPECT_EQ(t->isInRect(p.p), p.index) << p.p.x << "," << p.p.y;
}

// The delegate takes the tool off the stage while it is being dragged, as a step does with a
// consumed ingredient: nothing more is reported and nothing is touched after it has gone.
TEST_F(ToolTest, DelegateMayRemoveTheToolDuringItsOwnDrag) {
    Journal j;
    ToolSprite* t = addTool(Vec2(300, 300), &j);
    ASSERT_NE(t, nullptr);
    t->addRect(Rect(400, 250, 100, 100), nullptr);
    // Return is switched on so that a release that still got through would start a run on a tool
    // that has left the stage.
    t->setDragBack(true);
    j.onMoveIn = [](ToolSprite* tool) { tool->removeFromParent(); };
    h.down(300, 300);
    h.move(450, 300);
    h.move(460, 300);
    h.up(460, 300);
    // Longer than a return takes, so anything still scheduled for the removed tool would run
    // within the test.
    h.advance(0.5f);
    EXPECT_EQ(j.calls, (Calls{"down", "in0"}));

    // Gone on release: the rest of the release still runs on a live tool.
    Journal k;
    ToolSprite* u = addTool(Vec2(300, 300), &k);
    ASSERT_NE(u, nullptr);
    u->setDragBack(true);
    // Removal happens in the middle of the release, after "up" and before the rect test. "upOut"
    // must still come, so the tool has to stay alive to the end of its own touch handling although
    // its parent has let go of it.
    k.onUp = [](ToolSprite* tool) { tool->removeFromParent(); };
    h.down(300, 300);
    h.move(320, 300);
    h.up(320, 300);
    h.advance(0.5f);
    EXPECT_EQ(k.calls, (Calls{"down", "out", "up", "upOut"}));
}

TEST_F(ToolTest, DragsWithoutADelegate) {
    // A null delegate must switch off the reports and nothing else. The path crosses a target and
    // ends in a return, so several places that would notify a delegate are passed without one.
    ToolSprite* t = addTool(Vec2(300, 300), nullptr);
    ASSERT_NE(t, nullptr);
    t->addRect(Rect(400, 250, 100, 100), nullptr);
    t->setDragBack(true);
    h.down(300, 300);
    h.move(450, 300);
    expectNear(t->getPosition(), Vec2(450, 300));
    h.up(450, 300);
    h.advance(0.4f);
    expectNear(t->getPosition(), Vec2(300, 300));
}

// ---------------------------------------------------------------------------------------
// Which tool gets the press

// Tools and a listener on the layer below, all overlapping at (300, 300).
TEST_F(ToolTest, PressGoesToTheTopmostUsableToolOrThrough) {
    Journal below, above;
    // The boxes are x 245..355, y 205..395 and x 265..375, y 215..405. The tap at (310, 305) lies
    // in both, so the order alone decides.
    ToolSprite* bottom = addTool(Vec2(300, 300), &below);
    ToolSprite* top = addTool(Vec2(320, 310), &above);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    int layerTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The count stays at zero as long as a tool takes the press
    // first.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++layerTouches;
        return true;
    };
    // The listener takes its place in the order from the layer. The tools are children drawn above
    // it, so they are asked before it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);

    struct Case {
        const char* name;
        std::function<void()> setUp;
        Calls bottomCalls, topCalls;
        int layerCalls;
    };
    const Case cases[] = {
        {"both usable: the one drawn on top", [] {}, {}, {"down", "up", "upOut"}, 0},
        {"a higher z-order beats a later arrival", [&] { bottom->setLocalZOrder(5); },
         {"down", "up", "upOut"}, {}, 0},
        {"a cancelled tool lets the press through to the one below", [&] { top->cancelEvent(true); },
         {"down", "up", "upOut"}, {}, 0},
        {"an invisible tool is not pressed", [&] { top->setVisible(false); }, {"down", "up", "upOut"}, {}, 0},
        {"with both cancelled the layer below gets it",
         [&] {
             top->cancelEvent(true);
             // Both tools turn the press down, so it travels on to the layer exactly once.
             bottom->cancelEvent(true);
         },
         {}, {}, 1},
        {"a tool that cannot be dragged still takes the press", [&] { top->setDrag(false); }, {}, {"cancel"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two tools serve all the cases, so z-order, cancel flag, visibility, dragging and
        // journals are put back first. With equal z-order the one added later, top, is above
        // again.
        bottom->setLocalZOrder(0);
        top->setLocalZOrder(0);
        bottom->cancelEvent(false);
        top->cancelEvent(false);
        bottom->setVisible(true);
        top->setVisible(true);
        top->setDrag(true);
        below.calls.clear();
        above.calls.clear();
        layerTouches = 0;
        c.setUp();
        h.tap(310, 305);
        EXPECT_EQ(below.calls, c.bottomCalls);
        EXPECT_EQ(above.calls, c.topCalls);
        EXPECT_EQ(layerTouches, c.layerCalls);
    }
}

// The press is tested against the tool's box in its parent, edges included.
TEST_F(ToolTest, PressMustLandOnTheToolsBox) {
    engine::Node* holder = addOffsetParent();
    Journal j;
    // World box: x 245..355, y 205..395.
    ToolSprite* t = addTool(Vec2(200, 250), &j, holder);
    ASSERT_NE(t, nullptr);
    struct Probe {
        Vec2 p;
        bool claimed;
    };
    // Four points lie on the box or its edges and four lie one point beyond an edge. A test that
    // forgot the parent's offset of (100, 50) would get some of them wrong.
    const Probe probes[] = {{{300, 300}, true},  {{245, 300}, true},  {{355, 395}, true}, {{245, 205}, true},
                            {{244, 300}, false}, {{356, 300}, false}, {{300, 396}, false}, {{300, 204}, false}};
    for (const Probe& p : probes) {
        j.calls.clear();
        // A tap has no move in it, so the tool stays put and the next probe meets the same box.
        h.tap(p.p.x, p.p.y);
        EXPECT_EQ(!j.calls.empty(), p.claimed) << p.p.x << "," << p.p.y;
    }
}

// ---------------------------------------------------------------------------------------
// Move bounds

// The tool sits in an offset parent with its response point near its top-left corner, so
// the edge is only met exactly when both offsets are taken into account.
TEST_F(ToolTest, MoveRectHoldsTheJudgePointAtTheEdge) {
    engine::Node* holder = addOffsetParent();
    Journal j;
    ToolSprite* t = ToolSprite::create(kSalt);
    ASSERT_NE(t, nullptr);
    // This puts the judge point 44 to the left of the tool's centre and 66.5 above it. A limit
    // applied to the tool's position instead would stop at visibly different places.
    t->setResponsePoint(Vec2(0.1f, 0.85f));
    t->setPosition(Vec2(200, 250));
    t->setDelegate(&j);
    holder->addChild(t);
    t->setMoveRect(Rect(200, 200, 300, 200));  // x 200..500, y 200..400
    const Vec2 start(256, 366.5f);
    expectNear(t->getJudgePosition(), start);

    struct Step {
        Vec2 finger;
        Vec2 judge;
        size_t calls;  // delegate calls so far
    };
    // Moves count from the last finger position, not from the grab. The second step would reach
    // 556 and is held at 500. From there +20 would give 520, so the tool stays; -10 then gives 490
    // at once, although the finger is still far to the right. The last jump of -400 both ways is
    // held at (200, 200), and +10 leads to (210, 210).
    const Step steps[] = {
        {{400, 300}, {356, 366.5f}, 2},  // inside: follows the finger
        {{600, 300}, {500, 366.5f}, 2},  // off to the right: stops on the right edge, silently
        {{620, 320}, {500, 366.5f}, 2},  // still off: y is in bounds but does not slide either
        {{610, 320}, {490, 366.5f}, 3},  // back by 10: the next point is inside, so it moves
        {{610, 420}, {490, 400}, 3},     // off the top
        {{210, 20}, {200, 200}, 3},      // off the bottom-left corner
        {{220, 30}, {210, 210}, 4},      // back inside
    };
    h.down(300, 300);
    for (const Step& s : steps) {
        h.move(s.finger.x, s.finger.y);
        SCOPED_TRACE(testing::Message() << "finger " << s.finger.x << "," << s.finger.y);
        expectNear(t->getJudgePosition(), s.judge);
        // A move held at the edge is not reported, so the count grows just with the three moves
        // that end inside.
        EXPECT_EQ(j.calls.size(), s.calls);
    }
    h.up(220, 30);
    // "out" refers to target rects, and none were added. The move bounds themselves do not show in
    // the journal.
    EXPECT_EQ(j.calls, (Calls{"down", "out", "out", "out", "up", "upOut"}));
}

TEST_F(ToolTest, RectsTakenFromNodesAreWorldBoxes) {
    auto* holder = engine::Node::create();
    holder->setPosition(Vec2(100, 50));
    holder->setScale(2);
    layer->addChild(holder);
    auto* target = engine::Node::create();
    target->setContentSize(engine::Size(20, 10));
    target->setPosition(Vec2(5, 5));
    holder->addChild(target);
    // The holder's scale of 2 applies to the position and the size: 100 + 2 * 5 = 110, 50 + 2 * 5
    // = 60, and 20 x 10 becomes 40 x 20.
    const Rect world(110, 60, 40, 20);

    ToolSprite* t = ToolSprite::create(kSalt);
    ASSERT_NE(t, nullptr);
    // Cleared so that the lines checked below come from the measuring call and not from loading
    // the picture.
    h.log().clear();
    t->addRectByNode(target, nullptr);
    ASSERT_EQ(t->getTargetRects().size(), 1u);
    EXPECT_EQ(t->getTargetRects()[0], world);
    EXPECT_TRUE(h.log().contains("====================>minX:110.000000  minY:60.000000  maxX:150.000000    maxY:80.000000"));
    EXPECT_FALSE(h.log().contains("this node has not been added to parent,rect maybe incorrect!"));
    // The move bounds and the no-return area must be measured in the same way as a target, since
    // they are compared with the same world points.
    t->setMoveRectByNode(target);
    EXPECT_EQ(t->getMoveRect(), world);
    t->setNoBackRectByNode(target);
    EXPECT_EQ(t->getNoBackRect(), world);

    // A node without a parent: warned about first, then measured as it is.
    auto* loose = engine::Node::create();
    loose->setContentSize(engine::Size(30, 40));
    loose->setPosition(Vec2(7, 8));
    h.log().clear();
    t->addRectByNode(loose, nullptr);
    const auto& lines = h.log().lines();
    // Exactly two lines, asserted before they are indexed: the warning and then the measured
    // edges, 7 + 30 = 37 and 8 + 40 = 48.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("this node has not been added to parent,rect maybe incorrect!"), std::string::npos);
    EXPECT_NE(lines[1].find("====================>minX:7.000000  minY:8.000000  maxX:37.000000    maxY:48.000000"),
              std::string::npos);
    EXPECT_EQ(t->getTargetRects().back(), Rect(7, 8, 30, 40));
}

TEST_F(ToolTest, DebugBoxShowsTheRectInRed) {
    ToolSprite* t = ToolSprite::create(kSalt);
    ASSERT_NE(t, nullptr);
    auto* debug = engine::Node::create();
    layer->addChild(debug);
    t->addRect(Rect(10, 20, 30, 40), nullptr);
    // The second argument is the node that receives a visible box. With null the rect is stored
    // but nothing is drawn.
    EXPECT_EQ(debug->getChildrenCount(), 0u);
    t->addRect(Rect(10, 20, 30, 40), debug);
    ASSERT_EQ(debug->getChildrenCount(), 1u);
    auto* box = dynamic_cast<engine::LayerColor*>(debug->getChildren()[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBoundingBox(), Rect(10, 20, 30, 40));
    EXPECT_EQ(box->getColor(), (engine::Color3B{255, 0, 0}));
    // Opacity runs to 255, so at 100 the picture under the box still shows through.
    EXPECT_EQ(box->getOpacity(), 100);

    auto* target = engine::Node::create();
    target->setContentSize(engine::Size(50, 60));
    target->setPosition(Vec2(70, 80));
    layer->addChild(target);
    t->addRectByNode(target, debug);
    ASSERT_EQ(debug->getChildrenCount(), 2u);
    EXPECT_EQ(debug->getChildren()[1]->getBoundingBox(), Rect(70, 80, 50, 60));
    // All three calls stored their rect, with or without a debug box.
    EXPECT_EQ(t->getTargetRects().size(), 3u);
}

// ---------------------------------------------------------------------------------------
// Return after release

TEST_F(ToolTest, StaysWhereDroppedUnlessSetToReturn) {
    Journal j;
    ToolSprite* t = addTool(Vec2(300, 300), &j);
    ASSERT_NE(t, nullptr);
    // The drag starts on the tool's centre, so the tool ends where the finger does.
    h.drag(Vec2(300, 300), Vec2(600, 200), 0.2f);
    // Long enough for a return to have finished, so an unwanted one would show in the position.
    h.advance(0.5f);
    expectNear(t->getPosition(), Vec2(600, 200));
    EXPECT_FALSE(t->isCancelled());
    EXPECT_EQ(j.calls.back(), "upOut");
}

TEST_F(ToolTest, ReturnsToItsStartInAThirdOfASecondIgnoringTouches) {
    Journal j;
    ToolSprite* t = addTool(Vec2(300, 300), &j);
    ASSERT_NE(t, nullptr);
    t->setDragBack(true);
    // The scale is changed to show that coming home also puts it back to 1, as checked near the
    // end.
    t->setScale(1.5f);
    h.down(300, 300);
    h.move(600, 200);
    h.up(600, 200);
    // The tool switches itself off for the way back. That flag keeps it from being grabbed in
    // mid-run, and it is cleared on arrival.
    EXPECT_TRUE(t->isCancelled());
    Vec2 mid = t->getPosition();
    // The tool has already left the drop point when the release returns, and is not home yet, so x
    // lies strictly between 300 and 600.
    EXPECT_LT(mid.x, 600);
    EXPECT_GT(mid.x, 300);
    // On its way back the tool does not take a press.
    j.calls.clear();
    h.down(mid.x, mid.y);
    h.up(mid.x, mid.y);
    EXPECT_TRUE(j.calls.empty());
    // Together with the time played by the calls above, this completes the third of a second.
    h.advance(0.3f);
    expectNear(t->getPosition(), Vec2(300, 300));
    EXPECT_FALSE(t->isCancelled());
    EXPECT_FLOAT_EQ(t->getScale(), 1.0f);
    // And it can be dragged again from there.
    h.down(300, 300);
    h.move(350, 300);
    EXPECT_EQ(j.calls, (Calls{"down", "out"}));
    h.up(350, 300);
    h.advance(0.4f);
    expectNear(t->getPosition(), Vec2(300, 300));
}

TEST_F(ToolTest, ReturnPointCanBeSetAndEndsWithTheRestPicture) {
    Journal j;
    ToolSprite* t = addTool(Vec2(300, 300), &j);
    ASSERT_NE(t, nullptr);
    t->setDragBack(true);
    // Replaces the return point that the tool took from its position on entering the stage.
    t->setOriginalPoint(Vec2(100, 120));
    ASSERT_TRUE(t->setTextureByFileName(kSugar, nullptr));
    // The new picture waits until the tool is back.
    EXPECT_TRUE(endsWith(t->getFileName(), kSalt));
    // Dropping the tool starts the run home. The old picture must still be there at this moment,
    // because the change belongs to the end of that run.
    h.drag(Vec2(300, 300), Vec2(500, 300), 0.1f);
    EXPECT_TRUE(endsWith(t->getFileName(), kSalt));
    h.advance(0.4f);
    expectNear(t->getPosition(), Vec2(100, 120));
    EXPECT_TRUE(endsWith(t->getFileName(), kSugar));
    // The size has to follow the picture, as a press is tested against the tool's box.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 130);
    EXPECT_FLOAT_EQ(t->getContentSize().height, 170);
}

TEST_F(ToolTest, ReleaseDecidesWhetherItReturns) {
    auto* tray = engine::Node::create();
    tray->setContentSize(engine::Size(100, 100));
    tray->setPosition(Vec2(550, 250));  // x 550..650, y 250..350
    layer->addChild(tray);
    // The end position and the cancel flag are checked together, because a tool that stayed put
    // may have done so for two reasons: the no-return area leaves it usable, a cancel does not.
    struct Case {
        const char* name;
        std::function<void(ToolSprite*, Journal&)> setUp;
        Vec2 drop;
        bool cancelOnTheWay;
        Vec2 end;
        bool cancelledAtEnd;
    };
    // The first case drops the tool at (0, 0) on purpose. The no-return rect is empty until set,
    // and with edges counted as inside an empty rect at the origin would hold that very point and
    // wrongly keep the tool there.
    const Case cases[] = {
        {"without a no-return area it returns, even from the world origin", [](ToolSprite*, Journal&) {},
         {0, 0}, false, {300, 300}, false},
        {"outside the no-return area it returns", [&](ToolSprite* t, Journal&) { t->setNoBackRectByNode(tray); },
         {500, 300}, false, {300, 300}, false},
        {"inside it stays, the edge included", [&](ToolSprite* t, Journal&) { t->setNoBackRectByNode(tray); },
         {550, 300}, false, {550, 300}, false},
        {"cancelled on a target it stays",
         [](ToolSprite* t, Journal& j) {
             t->addRect(Rect(400, 250, 100, 100), nullptr);
             // The cancel comes during the release, before the return is decided, so no run starts
             // and the flag stays set.
             j.onUpIn = [](ToolSprite* tool) { tool->cancelEvent(true); };
         },
         {450, 300}, false, {450, 300}, true},
        {"cancelled by the step on the way back, usable again once back", [](ToolSprite*, Journal&) {},
         {500, 300}, true, {300, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        ToolSprite* t = addTool(Vec2(300, 300), &j);
        ASSERT_NE(t, nullptr);
        t->setDragBack(true);
        c.setUp(t, j);
        h.down(300, 300);
        h.move(c.drop.x, c.drop.y);
        h.up(c.drop.x, c.drop.y);
        // By now the run home has begun and the tool is cancelled anyway. Arrival clears the flag
        // whoever set it, so this cancel neither stops the run nor outlasts it.
        if (c.cancelOnTheWay) t->cancelEvent(true);
        h.advance(0.4f);
        expectNear(t->getPosition(), c.end);
        EXPECT_EQ(t->isCancelled(), c.cancelledAtEnd);
        t->removeFromParent();
    }
}
