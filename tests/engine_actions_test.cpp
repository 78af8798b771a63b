// Actions driven by the real frame loop (1/60 s frames, nothing drawn): when callbacks
// fire, where nodes end, what repeats count, and that nothing breaks when a callback
// removes its own node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// One game frame in seconds. Expected frame numbers in the tests are times multiplied by 60 and
// rounded up, so 0.1 s ends in frame 6 and 0.25 s in frame 15.
constexpr float kFrame = 1.0f / 60;

// Fixture that puts a running scene under the shared Director and steps it by hand. Its frame
// counter is what ties callbacks to moments: marks read it when they fire, and tests compare it
// with the frame they expect.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        // The Director is a single shared instance, so it is reset before each test as well as
        // after. What another test left behind then cannot change the timing here.
        director->reset();
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(kFrame);  // the scene enters the stage
        // A fatal failure in SetUp makes gtest skip the test body. Actions do not advance on nodes
        // that are off the stage, so without a running scene the timing checks would fail for the
        // wrong reason.
        ASSERT_TRUE(scene->isRunning());
        // Set to zero after the loop above, so the frame that brought the scene on is not counted
        // and the next one is frame 1.
        frame = 0;
    }
    void TearDown() override { director->reset(); }

    // The scene holds the node; the returned pointer is a plain one and is good only while the
    // node stays in the scene.
    Node* addNode(Vec2 position = Vec2()) {
        Node* n = Node::create();
        n->setPosition(position);
        scene->addChild(n);
        return n;
    }
    // Frames are counted from 1 after each SetUp, so "frame 30" ends at 0.5 s.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the loop runs, so a callback firing inside mainLoop sees the number
            // of the frame it is in. Counting afterwards would put each recorded frame one too
            // low.
            ++frame;
            director->mainLoop(kFrame);
        }
    }
    // Plays frames until the node has no action left; returns the frame that finished them.
    int runUntilIdle(Node* n, int limit = 1000) {
        while (n->getNumberOfRunningActions() > 0 && frame < limit) runFrames(1);
        // When the limit ends the loop, this returns a frame number that fails the caller's
        // comparison, so a stuck action does not hang the test. The limit is compared with the
        // frames played since SetUp, not since this call. A node that is already idle returns at
        // once without a frame being played.
        return frame;
    }
    // A callback that notes the frame it fires in.
    CallFunc* mark(std::vector<int>& frames) {
        // The frame is read through this when the callback fires, not when it is made. The vector
        // is held by reference and has to outlive the action.
        return CallFunc::create([this, &frames] { frames.push_back(frame); });
    }
    CallFunc* mark(std::vector<std::string>& log, const std::string& name) {
        // The name is captured by value because callers pass literals, and the temporary string
        // made from one is gone before the callback runs. A mark "short" firing in frame 6 logs
        // "short@6".
        return CallFunc::create([this, &log, name] { log.push_back(name + "@" + std::to_string(frame)); });
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
    int frame = 0;
};

// --- timing ------------------------------------------------------------------------------

struct CallbackFrameCase {
    const char* name;
    // Wraps the given mark in the action under test. The test body calls it, so the actions are
    // created with the stage already set up and not while the parameters are being registered.
    std::function<FiniteTimeAction*(FiniteTimeAction* mark)> build;
    int frame;  // the frame in which the mark must fire
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the case
// type. Without it a failure would print the case as raw bytes.
void PrintTo(const CallbackFrameCase& c, std::ostream* os) { *os << c.name; }

class CallbackFrame : public ActionsTest, public ::testing::WithParamInterface<CallbackFrameCase> {};

TEST_P(CallbackFrame, FiresOnceInTheFrameItsTimeIsReached) {
    const CallbackFrameCase& c = GetParam();
    Node* n = addNode();
    std::vector<int> fired;
    n->runAction(c.build(mark(fired)));
    // The 30 extra frames are there to catch a mark that fires again after its time.
    runFrames(c.frame + 30);
    // Comparing the whole list catches a mark that is early, late, missing or doubled. The braces
    // make a list holding that one number, not a list of that length.
    EXPECT_EQ(fired, std::vector<int>{c.frame});
}

INSTANTIATE_TEST_SUITE_P(
    Actions, CallbackFrame,
    ::testing::Values(
        CallbackFrameCase{"alone", [](FiniteTimeAction* m) { return m; }, 1},
        CallbackFrameCase{"first_in_sequence",
                          [](FiniteTimeAction* m) { return Sequence::create(m, DelayTime::create(0.5f)); }, 1},
        CallbackFrameCase{"after_move",
                          [](FiniteTimeAction* m) { return Sequence::create(MoveBy::create(0.5f, {10, 0}), m); }, 30},
        CallbackFrameCase{"between_delays",
                          [](FiniteTimeAction* m) {
                              // 0.25 s is 15 frames. The second delay keeps the sequence running,
                              // so a mark held back until the end would show up at frame 30.
                              return Sequence::create(DelayTime::create(0.25f), m, DelayTime::create(0.25f));
                          },
                          15},
        CallbackFrameCase{"after_many_short_moves",
                          [](FiniteTimeAction* m) {
                              // Ten moves of 0.05 s, 3 frames each, add up to 0.5 s, so the mark
                              // belongs in frame 30. Time lost or rounded at the ten joins would
                              // push it to another frame.
                              std::vector<FiniteTimeAction*> v;
                              for (int i = 0; i < 10; ++i) v.push_back(MoveBy::create(0.05f, {1, 0}));
                              v.push_back(m);
                              return Sequence::create(v);
                          },
                          30},
        CallbackFrameCase{"after_nested_sequence",
                          [](FiniteTimeAction* m) {
                              // The inner sequence counts as one step of 0.1 + 0.2 = 0.3 s, which
                              // gives frame 18.
                              return Sequence::create(
                                  Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f)), m);
                          },
                          18},
        CallbackFrameCase{"after_repeat",
                          [](FiniteTimeAction* m) { return Sequence::create(Repeat::create(DelayTime::create(0.1f), 3), m); },
                          18},
        CallbackFrameCase{"after_spawn_longest",
                          [](FiniteTimeAction* m) {
                              // A spawn lasts as long as its longest member: 0.4 s gives frame 24,
                              // where the shorter delay alone would give 12.
                              return Sequence::create(
                                  Spawn::create(DelayTime::create(0.2f), MoveBy::create(0.4f, {5, 5})), m);
                          },
                          24},
        CallbackFrameCase{"after_eased_move",
                          [](FiniteTimeAction* m) {
                              // An ease bends the progress inside the action but not its length,
                              // so 0.3 s still ends in frame 18.
                              return Sequence::create(EaseBounceOut::create(MoveBy::create(0.3f, {0, 9})), m);
                          },
                          18},
        CallbackFrameCase{"zero_durations",
                          [](FiniteTimeAction* m) {
                              // With no time to divide by, the steps before the mark must count as
                              // finished at once, so the mark still fires in frame 1.
                              return Sequence::create(DelayTime::create(0), MoveBy::create(0, {1, 1}), m);
                          },
                          1},
        CallbackFrameCase{"null_entries_skipped",
                          [](FiniteTimeAction* m) { return Sequence::create(DelayTime::create(0.1f), nullptr, m, nullptr); },
                          6}),
    [](const ::testing::TestParamInfo<CallbackFrameCase>& info) { return std::string(info.param.name); });

// The instant mark is listed last in the spawn yet fires first, because spawn members start
// together. In frame 18 the long branch ends the spawn, and its own mark has to come before the
// one that follows the spawn. The last 0.2 s then lead to frame 30.
TEST_F(ActionsTest, SequenceAndSpawnFinishInOrder) {
    Node* n = addNode();
    std::vector<std::string> log;
    n->runAction(Sequence::create(
        Spawn::create(Sequence::create(DelayTime::create(0.1f), mark(log, "short")),
                      Sequence::create(DelayTime::create(0.3f), mark(log, "long")), mark(log, "instant")),
        mark(log, "spawn"), DelayTime::create(0.2f), mark(log, "end")));
    EXPECT_EQ(runUntilIdle(n), 30);
    EXPECT_EQ(log, (std::vector<std::string>{"instant@1", "short@6", "long@18", "spawn@18", "end@30"}));
}

TEST_F(ActionsTest, ALongFrameRunsEverythingDueInOrder) {
    Node* n = addNode();
    std::vector<std::string> log;
    n->runAction(Sequence::create(MoveBy::create(0.2f, {10, 0}), mark(log, "a"), MoveBy::create(0.3f, {0, 10}),
                                  mark(log, "b"), MoveBy::create(0.5f, {5, 5})));
    // Goes straight to the action manager, past runFrames, so the frame counter stays at 0 and
    // both marks log "@0". The single step of 0.6 s covers the first two moves (0.2 + 0.3 s) and
    // leaves 0.1 s for the third.
    director->getActionManager()->update(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@0"}));
    // 0.1 s into the last move.
    EXPECT_FLOAT_EQ(n->getPositionX(), 11);
    // The last move has done 0.1 of 0.5 s, a fifth of its 5 units, so both axes stand at 10 + 1 =
    // 11.
    EXPECT_FLOAT_EQ(n->getPositionY(), 11);
    // Far more time than is left: the move must stop at its end and not run on past it.
    director->getActionManager()->update(10);
    EXPECT_EQ(n->getPosition(), Vec2(15, 15));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// --- repeats -----------------------------------------------------------------------------

struct RepeatCase {
    const char* name;
    float step;      // seconds of the repeated action
    unsigned times;  // 0 for RepeatForever
    int frames;      // frames played
    int calls;       // callbacks expected after them
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatCount : public ActionsTest, public ::testing::WithParamInterface<RepeatCase> {};

// A cycle is a delay followed by a callback, so calls count finished cycles. With 0.005 s cycles,
// 60 frames make 1 s and 200 calls, several of them in each frame. With 0.25 s cycles, 20 frames
// make about 0.33 s, so the second cycle is still open and one call is expected.
TEST_P(RepeatCount, CallsBackOncePerCycle) {
    const RepeatCase& c = GetParam();
    Node* n = addNode();
    int calls = 0;
    auto* cycle = Sequence::create(DelayTime::create(c.step), CallFunc::create([&calls] { ++calls; }));
    // The two branches are different pointer types, and the conditional operator needs one common
    // type, hence the casts to the base.
    n->runAction(c.times ? static_cast<Action*>(Repeat::create(cycle, c.times))
                         : static_cast<Action*>(RepeatForever::create(cycle)));
    runFrames(c.frames);
    EXPECT_EQ(calls, c.calls);
    // A counted repeat has to leave the node when it is done, while the endless one is still
    // there.
    EXPECT_EQ(n->getNumberOfRunningActions(), c.times ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Actions, RepeatCount,
                         ::testing::Values(RepeatCase{"repeat_three", 0.1f, 3, 60, 3},
                                           RepeatCase{"repeat_once", 0.25f, 1, 60, 1},
                                           RepeatCase{"repeat_many_tiny", 0.001f, 200, 60, 200},
                                           RepeatCase{"forever_whole_cycles", 0.1f, 0, 60, 10},
                                           RepeatCase{"forever_cycles_shorter_than_a_frame", 0.005f, 0, 60, 200},
                                           RepeatCase{"forever_partial_cycle", 0.25f, 0, 20, 1}),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

// The repeated action takes no time, so the repeat cannot work out its cycles from elapsed time.
// All four calls are due in the first frame.
TEST_F(ActionsTest, RepeatedInstantRunsAllItsTimesInOneFrame) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Repeat::create(CallFunc::create([&calls] { ++calls; }), 4));
    runFrames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatedRelativeMovesAddUpAndCarryLeftOverTime) {
    Node* a = addNode();
    a->runAction(Repeat::create(MoveBy::create(0.1f, {10, -4}), 3));
    runUntilIdle(a);
    // Each cycle must start from where the last one ended: 3 times (10, -4) gives (30, -12).
    // Starting again from the first position would leave the node at (10, -4).
    EXPECT_EQ(a->getPosition(), Vec2(30, -12));

    // 0.75 s steps over 1 s cycles: each cycle starts where the last one ended mid-step.
    Node* b = addNode();
    auto* forever = RepeatForever::create(MoveBy::create(1, {10, 0}));
    b->runAction(forever);
    // Three steps make 2.25 s: two whole cycles and a quarter of the third, hence 22.5 and a cycle
    // count of 2. Dropping the time left over at a cycle's end would leave the node short of that.
    for (int i = 0; i < 3; ++i) director->getActionManager()->update(0.75f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 22.5f);
    EXPECT_EQ(forever->getCycles(), 2u);
}

// --- shakes ------------------------------------------------------------------------------

struct ShakeCase {
    float scale;
    unsigned times;
    Vec2 start;
    // For scale 1 and 3 times the length is 0.36 s or 21.6 frames, so the end falls in frame 22.
    int lastFrame;  // ceil(0.12 * scale * times * 60)
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << "scale " << c.scale << " x" << c.times; }

class Shake : public ActionsTest, public ::testing::WithParamInterface<ShakeCase> {};

// Left 10, right 20, left 10, scaled in size and time by `scale`.
Repeat* makeShake(float s, unsigned times) {
    // The moves add up to -10 + 20 - 10 = 0, so a repeat ends where it began. The durations are
    // multiplied in double and narrowed once; a whole swing takes 0.12 s times the scale.
    auto quarter = static_cast<float>(0.03 * static_cast<double>(s));
    auto half = static_cast<float>(0.06 * static_cast<double>(s));
    return Repeat::create(Sequence::create(MoveBy::create(quarter, {-10 * s, 0}), MoveBy::create(half, {20 * s, 0}),
                                           MoveBy::create(quarter, {-10 * s, 0})),
                          times);
}

TEST_P(Shake, EndsExactlyWhereItStartedOnTime) {
    const ShakeCase& c = GetParam();
    Node* n = addNode(c.start);
    auto* shake = makeShake(c.scale, c.times);
    EXPECT_NEAR(shake->getDuration(), 0.12 * c.scale * c.times, 1e-6);
    std::vector<int> done;
    // The mark follows the shake in one sequence, so it notes the frame in which the last repeat
    // ended.
    n->runAction(Sequence::create(shake, mark(done)));
    float lo = c.start.x, hi = c.start.x;
    // The frame limit ends the loop if the shake does not finish; the check on done then fails.
    while (done.empty() && frame < 200) {
        runFrames(1);
        // Frames rarely land on the turning points, so these extremes fall short of the full
        // swing. At scale 1 the left turn comes after 1.8 frames; by frame 2 the node is already
        // on its way back, at about -8.9. That is why the checks below accept anything between 5
        // and 10 units.
        lo = std::min(lo, n->getPositionX());
        hi = std::max(hi, n->getPositionX());
    }
    EXPECT_EQ(done, std::vector<int>{c.lastFrame});
    // Compared without a tolerance: small rounding errors from the many relative moves must not
    // add up into a drift.
    EXPECT_EQ(n->getPosition(), c.start);
    // It did swing, about as far as it should (frames sample the swing).
    EXPECT_LT(lo, c.start.x - 5 * c.scale);
    EXPECT_GT(hi, c.start.x + 5 * c.scale);
    EXPECT_GE(lo, c.start.x - 10 * c.scale);
    EXPECT_LE(hi, c.start.x + 10 * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Actions, Shake,
                         ::testing::Values(ShakeCase{1, 3, {480, 320}, 22}, ShakeCase{2, 1, {0, 0}, 15},
                                           ShakeCase{0.5f, 4, {-7.5f, 12.25f}, 15},
                                           ShakeCase{1, 10, {100, 100}, 72}));

// --- eases -------------------------------------------------------------------------------

struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    // Only the end counts here. The back and elastic "in" curves swing at the start, on the near
    // side of the target, so they are marked false.
    bool overshoots;  // goes past the end on the way
};

const EaseCase kEases[] = {
    {"in", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }, false},
    {"out", [](ActionInterval* a) { return EaseOut::create(a, 3); }, false},
    {"in_out", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, false},
    {"sine_in", [](ActionInterval* a) { return EaseSineIn::create(a); }, false},
    {"sine_out", [](ActionInterval* a) { return EaseSineOut::create(a); }, false},
    {"sine_in_out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, false},
    {"back_in", [](ActionInterval* a) { return EaseBackIn::create(a); }, false},
    {"back_out", [](ActionInterval* a) { return EaseBackOut::create(a); }, true},
    {"bounce_in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, false},
    {"bounce_out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, false},
    {"elastic_in", [](ActionInterval* a) { return EaseElasticIn::create(a); }, false},
    {"elastic_out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, true},
    {"elastic_out_slow", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); }, true},
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class Ease : public ActionsTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Ease, EndsExactlyOnTheInnerActionsEnd) {
    const EaseCase& c = GetParam();
    // These decimals have no exact binary form, so adding start and distance can miss the target
    // by a rounding step. The exact comparisons below therefore need the last step to land on the
    // end value itself.
    const Vec2 start(10.1f, 20.3f), target(123.456f, -78.9f);
    Node* n = addNode(start);
    n->setRotation(33.3f);
    n->setScale(0.7f);
    n->setOpacity(7);
    auto* scaleBy = ScaleBy::create(0.35f, 1.3f);
    // Four eased actions of different lengths (0.4, 0.3, 0.35 and 0.2 s) share the node. Each
    // drives its own property and must finish without disturbing the others.
    n->runAction(c.make(MoveTo::create(0.4f, target)));
    n->runAction(c.make(RotateBy::create(0.3f, 91.7f)));
    n->runAction(c.make(scaleBy));
    n->runAction(c.make(FadeTo::create(0.2f, 201)));
    float beyond = 0;  // how far past the target the move went (towards +x)
    while (n->getNumberOfRunningActions() > 0 && frame < 100) {
        runFrames(1);
        // The move runs from x = 10.1 to 123.456, so a positive difference means past the end.
        beyond = std::max(beyond, n->getPositionX() - target.x);
    }
    EXPECT_EQ(n->getPosition(), target);
    // The expected sum is formed in float from the same two constants, so it can be compared
    // exactly.
    EXPECT_EQ(n->getRotation(), 33.3f + 91.7f);
    EXPECT_EQ(n->getScaleX(), 0.7f * 1.3f);
    EXPECT_EQ(n->getOpacity(), 201);
    if (c.overshoots) {
        // Back-out reaches about 1.088 of the way at half time; on a distance of 113.356 that is
        // about 9.9 units beyond, well clear of this bound.
        EXPECT_GT(beyond, 1);
    } else {
        // The small allowance is for rounding just before the end.
        EXPECT_LE(beyond, 1e-3f);
    }
}

TEST_P(Ease, CurveStartsAtZeroEndsAtOneAndMirrorsItsReverse) {
    const EaseCase& c = GetParam();
    Node* n = addNode();
    ActionEase* e = c.make(MoveBy::create(1, {100, 0}));
    ActionEase* r = e->reverse();
    ASSERT_NE(r, nullptr);
    // Sampled just inside the ends, so the curve itself has to approach 0 and 1. A formula that
    // jumps at its ends would fail here even if the exact ends were handled apart.
    EXPECT_NEAR(e->ease(1e-6f), 0, 1e-3);
    EXPECT_NEAR(e->ease(1 - 1e-6f), 1, 1e-3);
    // The reverse has to cover by time t what the forward curve still has left at 1 - t. For a
    // squared ease-in, 0.75 gives 0.5625, so its reverse at 0.25 must give 0.4375.
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(r->ease(t), 1 - e->ease(1 - t), 1e-5) << t;
    // Played forward then reversed, the node comes back.
    n->runAction(Sequence::create(e, r));
    runUntilIdle(n);
    EXPECT_EQ(n->getPosition(), Vec2());
}

INSTANTIATE_TEST_SUITE_P(Actions, Ease, ::testing::ValuesIn(kEases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// The curves are evaluated directly as functions of progress. Nothing is run on a node, so no
// stage is needed and the eases can share one inner move.
TEST(EaseCurve, KnownPoints) {
    auto* move = MoveBy::create(1, {1, 0});
    // The first values follow from the powers: 0.5 squared is 0.25 for in, 1 - 0.25 = 0.75 for
    // out, and half of 0.5 cubed is 0.0625 for in-out at 0.25. Sine-out at a third is the sine of
    // 30 degrees, 0.5.
    struct {
        ActionEase* ease;
        float t, value;
    } const points[] = {
        {EaseIn::create(move, 2), 0.5f, 0.25f},
        {EaseOut::create(move, 2), 0.5f, 0.75f},
        {EaseInOut::create(move, 3), 0.25f, 0.0625f},
        {EaseSineInOut::create(move), 0.5f, 0.5f},
        {EaseSineOut::create(move), 1.0f / 3, 0.5f},
        // The bounce touches the end at 1/2.75 and rebounds lowest at 1.5/2.75.
        {EaseBounceOut::create(move), 1 / 2.75f, 1},
        {EaseBounceOut::create(move), 1.5f / 2.75f, 0.75f},
        {EaseBackOut::create(move), 0.5f, 1.0876975f},
        {EaseElasticOut::create(move), 0.075f, 1},  // crosses the end a quarter period in
        {EaseElasticOut::create(move, 0.5f), 0.125f, 1},
    };
    for (const auto& p : points) EXPECT_NEAR(p.ease->ease(p.t), p.value, 1e-4) << p.t;
}

// --- reverses ----------------------------------------------------------------------------

struct ReverseCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
};

void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }

class Reverse : public ActionsTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(Reverse, ThereAndBackAgainRestoresTheNode) {
    const ReverseCase& c = GetParam();
    const Vec2 start(200, 150);
    Node* n = addNode(start);
    // Scale and rotation start away from their defaults, so an action that went back to 1 and 0
    // instead of the node's own values would be noticed.
    n->setScale(1.5f);
    n->setRotation(-20);
    FiniteTimeAction* action = c.make();
    // Taken before the action has run, so the reverse has to come from the action's own settings
    // and not from where a node happened to start.
    FiniteTimeAction* back = action->reverse();
    // A null must stop the test here. Sequence skips null entries, so the way back would simply be
    // missing and the failure would look like a wrong position.
    ASSERT_NE(back, nullptr);
    // Also holds for the spawn of unequal lengths: 0.1 s of moving beside 0.3 s of turning must
    // still last 0.3 s when reversed.
    EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration());
    n->runAction(Sequence::create(action, back));
    runUntilIdle(n);
    EXPECT_EQ(n->getPosition(), start);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(n->getRotation(), -20);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Reverse,
    ::testing::Values(
        ReverseCase{"move_by", [] { return MoveBy::create(0.3f, {40, -25}); }},
        ReverseCase{"scale_by", [] { return ScaleBy::create(0.2f, 2, 0.5f); }},
        ReverseCase{"rotate_by", [] { return RotateBy::create(0.2f, 725); }},
        ReverseCase{"sequence", [] { return Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.2f, {0, 7})); }},
        ReverseCase{"spawn_of_unequal",
                    [] { return Spawn::create(MoveBy::create(0.1f, {10, 0}), RotateBy::create(0.3f, 90)); }},
        ReverseCase{"repeat", [] { return Repeat::create(MoveBy::create(0.05f, {3, 3}), 4); }},
        ReverseCase{"delay", [] { return DelayTime::create(0.1f); }}),
    [](const ::testing::TestParamInfo<ReverseCase>& info) { return std::string(info.param.name); });

TEST(ReverseUndefined, AbsoluteActionsHaveNone) {
    // An absolute move knows its target but not where it will start, so there is nothing to go
    // back to.
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    // Undoing a scale by a factor means scaling by 1 divided by that factor, which does not exist
    // for 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // One step without a reverse makes the whole sequence irreversible; leaving just that step out
    // would bring the node back to the wrong place.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0}))->reverse(), nullptr);
}

// --- moves that meet ---------------------------------------------------------------------

TEST_F(ActionsTest, MovesStackWithOtherMovesAndWithDrags) {
    Node* a = addNode({10, 10});
    a->runAction(MoveBy::create(0.5f, {100, 0}));
    // Runs from 0.1 to 0.35 s, inside the first move. Both must add their share to the current
    // position, giving (110, 50); writing start plus progress would wipe out the other move.
    a->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.25f, {0, 40})));
    runUntilIdle(a);
    EXPECT_EQ(a->getPosition(), Vec2(110, 50));

    // Dragged 30 to the right half way through a move: the move goes on from there.
    Node* b = addNode({0, 0});
    b->runAction(MoveTo::create(0.5f, {100, 100}));
    runFrames(15);
    // After 15 of 30 frames the node is at (50, 50) and is pushed to (80, 50). The second half
    // adds another 50 to each axis, so even this absolute move ends at x = 130 and not at its
    // target of 100.
    b->setPosition(b->getPosition() + Vec2(30, 0));
    runUntilIdle(b);
    EXPECT_FLOAT_EQ(b->getPositionX(), 130);
    EXPECT_FLOAT_EQ(b->getPositionY(), 100);
}

// The turn is the difference brought to at most half a circle. From 350 to 10 it is +20, passing
// 360 half way; from -170 to 170 it is -20, passing -180. From 720 to 45 it is +45, since whole
// turns do not count.
TEST_F(ActionsTest, RotateToTurnsTheShortWayAndEndsOnTheAngle) {
    struct {
        float from, to, mid;
    } const cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 90, 45}, {-170, 170, -180}, {720, 45, 742.5f}};
    for (const auto& c : cases) {
        Node* n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1, c.to));
        director->getActionManager()->update(0.5f);
        EXPECT_FLOAT_EQ(n->getRotation(), c.mid) << c.from << " -> " << c.to;
        director->getActionManager()->update(0.5f);
        // The turn from 350 arrives at 370, but the angle asked for is 10, so the last step has to
        // set the target value itself.
        EXPECT_EQ(n->getRotation(), c.to);
    }
}

TEST_F(ActionsTest, ClonesRunIndependently) {
    Node* a = addNode();
    Node* b = addNode({50, 0});
    int calls = 0;
    auto* original = Sequence::create(MoveBy::create(0.2f, {10, 0}), CallFunc::create([&calls] { ++calls; }));
    a->runAction(original);
    runFrames(6);
    // Cloned while the original is half way through its 12 frames. The clone has to start from the
    // beginning: b travels the full 10 units from 50 to 60.
    b->runAction(original->clone());
    runFrames(30);
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(b->getPosition(), Vec2(60, 0));
    // Both callbacks hold a reference to the same counter, so two calls mean that each copy fired
    // once.
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, TargetedActionMovesAnotherNodeInTurn) {
    Node* lid = addNode({0, 0});
    Node* pot = addNode({50, 50});
    // The pot moves in frames 1 to 6, waits while the lid moves in frames 7 to 18, and goes back
    // in frames 19 to 24. The time of the lid's move counts in the pot's sequence.
    pot->runAction(Sequence::create(MoveBy::create(0.1f, {0, -10}),
                                    TargetedAction::create(lid, MoveBy::create(0.2f, {30, 0})),
                                    MoveBy::create(0.1f, {0, 10})));
    runFrames(6);
    EXPECT_EQ(lid->getPosition(), Vec2(0, 0));
    runFrames(12);
    EXPECT_EQ(lid->getPosition(), Vec2(30, 0));
    EXPECT_EQ(pot->getPosition(), Vec2(50, 40));
    EXPECT_EQ(runUntilIdle(pot), 24);
    EXPECT_EQ(pot->getPosition(), Vec2(50, 50));
}

// --- instant actions, removal ------------------------------------------------------------

TEST_F(ActionsTest, InstantActionsApplyInSequence) {
    Node* n = addNode();
    std::vector<std::string> seen;
    auto note = [&seen](Node* node) {
        // The position is cut to a whole number so the notes stay plain text such as "shown 7".
        seen.push_back((node->isVisible() ? "shown " : "hidden ") + std::to_string(int(node->getPositionX())));
    };
    n->runAction(Sequence::create(Hide::create(), CallFuncN::create(note), Place::create({7, 8}), Show::create(),
                                  CallFuncN::create(note), ToggleVisibility::create(), CallFuncN::create(note)));
    runFrames(1);
    // All seven steps happen in one frame, but each note must see the state left by the steps
    // before it: the place is applied while hidden, and the toggle turns shown back to hidden.
    EXPECT_EQ(seen, (std::vector<std::string>{"hidden 0", "shown 7", "hidden 7"}));
}

TEST_F(ActionsTest, CallbackThatRemovesItsOwnNodeIsSafe) {
    // Only the scene holds these nodes, so removing them frees them once the frame is over.
    Node* a = addNode();
    int after = 0;
    // The node is removed from within its own first step. The counter behind the 0.1 s move must
    // not be reached, as cleanup stops the sequence.
    a->runAction(Sequence::create(CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                  MoveBy::create(0.1f, {5, 5}), CallFunc::create([&after] { ++after; })));
    // A second action on the same node, so the removal happens while the manager still has another
    // one of its actions to deal with.
    a->runAction(MoveBy::create(1, {1, 1}));

    Node* b = addNode();
    // The callback takes no time and is due at the same moment as the removal, so it fires in that
    // same step. This is the one call counted in after.
    b->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&after] { ++after; })));

    Node* c = addNode();
    // Here the node stays but stops its actions from inside the repeat that is running. The repeat
    // must not begin another cycle.
    c->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.05f), CallFuncN::create([](Node* self) { self->stopAllActions(); }))));

    EXPECT_EQ(scene->getChildrenCount(), 3u);
    runFrames(30);
    // From here on a and b are gone and their pointers must not be used; c is still held by the
    // scene and can be read.
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // c stays, still
    EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
    // RemoveSelf cleans up, so b's own remaining callback is the one that still fires.
    EXPECT_EQ(after, 1);
}

// --- off the stage -----------------------------------------------------------------------

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOffTheStage) {
    // No parent holds the node for parts of this test, so this reference keeps it alive before it
    // is added and after it is taken off.
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(0.2f, {10, 0}));
    runFrames(30);
    // The action is accepted but uses up no time off the stage, although 30 frames are longer than
    // the whole move.
    EXPECT_EQ(n->getPosition(), Vec2());

    scene->addChild(n.get());
    runFrames(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 5);

    // Taken off without cleanup: paused where it is, and it goes on when it is back.
    n->removeFromParentAndCleanup(false);
    runFrames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 5);
    scene->addChild(n.get());
    // Half of the 12 frames were played before the node was taken off, so 6 more finish the move.
    // The frames spent off the stage do not count.
    runFrames(6);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
}

// --- frame animation ---------------------------------------------------------------------

struct AnimateCase {
    const char* name;
    float delay;
    // Pictures in one loop, and how often the loop is played.
    unsigned frames, loops;
    // (frame of the loop, frame of the game) for each switch
    std::vector<std::pair<int, int>> switches;
    // Loops times pictures times delay, in frames: 2 * 3 * 0.1 s is 0.6 s, so 36. The last picture
    // keeps its full delay before the action ends.
    int lastFrame;
};

void PrintTo(const AnimateCase& c, std::ostream* os) { *os << c.name; }

class AnimateTiming : public ActionsTest, public ::testing::WithParamInterface<AnimateCase> {};

// Picture k is due k delays into the loop, so with 0.1 s the switches fall on multiples of 6,
// except the first, which appears in frame 1. With 0.01 s, frame 1 ends at about 0.017 s in
// picture 1 and frame 2 at 0.033 s in picture 3; frame 3 reaches the end and shows the last one,
// 4. Pictures 0 and 2 are passed over without a switch.
TEST_P(AnimateTiming, SwitchesAtMultiplesOfTheDelay) {
    const AnimateCase& c = GetParam();
    // A plain node: nothing to load, only the frame index moves.
    Node* n = addNode();
    std::vector<std::string> files;
    for (unsigned i = 0; i < c.frames; ++i) files.push_back("anim/frame" + std::to_string(i) + ".png");
    // Held here because the index is read again after the action has finished and left the node.
    RefPtr<Animate> animate(Animate::create(Animation::create(files, c.delay, c.loops)));
    ASSERT_TRUE(animate);
    // Before the first update no picture has been chosen, which is told apart from showing picture
    // 0.
    EXPECT_EQ(animate->getCurrentFrameIndex(), -1);
    std::vector<std::pair<int, int>> switches;
    animate->setFrameCallback([&](int index) { switches.push_back({index, frame}); });
    n->runAction(animate.get());
    EXPECT_EQ(runUntilIdle(n), c.lastFrame);
    EXPECT_EQ(switches, c.switches);
    // After the end the index rests on the last picture and does not wrap to 0.
    EXPECT_EQ(animate->getCurrentFrameIndex(), static_cast<int>(c.frames) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, AnimateTiming,
    ::testing::Values(AnimateCase{"three_frames_twice", 0.1f, 3, 2, {{0, 1}, {1, 6}, {2, 12}, {0, 18}, {1, 24}, {2, 30}}, 36},
                      AnimateCase{"four_quick_frames", 0.05f, 4, 1, {{0, 1}, {1, 3}, {2, 6}, {3, 9}}, 12},
                      // Frames shorter than a game frame: some are never shown.
                      AnimateCase{"faster_than_the_game", 0.01f, 5, 1, {{1, 1}, {3, 2}, {4, 3}}, 3},
                      AnimateCase{"single_frame", 0.5f, 1, 1, {{0, 1}}, 30}),
    [](const ::testing::TestParamInfo<AnimateCase>& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, AnimateNeedsFramesAndSurvivesMissingPictures) {
    LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    // An animation without pictures is refused at creation just like a missing one, so there is no
    // index to work out later.
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);

    // A sprite whose pictures cannot be loaded keeps what it had and logs; the timing holds.
    Sprite* s = Sprite::create();
    scene->addChild(s);
    Animation* animation = Animation::create({"no/such/a.png", "no/such/b.png"}, 0.1f);
    // Asks for the sprite's earlier picture at the end. This sprite has no texture, so restoring
    // it has to cope with having nothing to put back.
    animation->setRestoreOriginalFrame(true);
    auto* animate = Animate::create(animation);
    s->runAction(Sequence::create(animate, animate->reverse()));
    // Two pictures of 0.1 s take 12 frames, and the reversed pass takes 12 more, even though no
    // picture could be loaded.
    EXPECT_EQ(runUntilIdle(s), 24);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("no/such/a.png"));
}

// --- frame animation with pictures (needs the headless GL view) --------------------------

// A plain picture of the given size and colour, as a texture or saved as a PNG file.
std::vector<unsigned char> plainPixels(int w, int h, unsigned char r) {
    std::vector<unsigned char> px;
    // Four bytes for each pixel: red as given, fixed green and blue, full alpha. An 8 by 8 picture
    // gives 256 bytes.
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, 40, 40, 255});
    return px;
}

// Uses the harness in place of the fixture, because textures need its GL view. The sizes of the
// pictures and the rects all differ, so each switch can be recognised from the sprite's rect.
TEST(AnimatePictures, FramesSwapTheSpritesPictureAndTheFirstComesBack) {
    kitchen_test::Harness h;
    auto* scene = Scene::create();
    h.runScene(scene);

    auto px = plainPixels(8, 8, 10);
    RefPtr<Texture2D> own(Texture2D::createWithRGBA(px.data(), 8, 8));
    px = plainPixels(16, 4, 200);
    RefPtr<Texture2D> strip(Texture2D::createWithRGBA(px.data(), 16, 4));
    // Two more frames as files, loaded when they are shown.
    std::vector<std::string> files;
    for (int i = 0; i < 2; ++i) {
        Image img;
        // The widths 4 and 5 make the two files different in size, which is checked further down.
        px = plainPixels(4 + i, 6, static_cast<unsigned char>(50 * i));
        ASSERT_TRUE(img.initWithRawData(px.data(), 4 + i, 6));
        files.push_back(h.writableDir() + "/frame" + std::to_string(i) + ".png");
        ASSERT_TRUE(img.saveToFile(files.back()));
    }

    // The sprite shows a 6 by 6 part of its 8 by 8 texture, so restoring the texture without its
    // rect would be noticed.
    Sprite* s = Sprite::createWithTexture(own.get(), Rect(1, 1, 6, 6));
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithTexture(strip.get(), Rect(4, 0, 4, 4));  // one cell of a strip
    animation->addSpriteFrameWithTexture(strip.get());                    // the whole strip
    for (const auto& f : files) animation->addSpriteFrameWithFile(f);
    // Four pictures of 0.1 s last 24 frames, the number played below, with switches in frames 1,
    // 6, 12 and 18.
    animation->setDelayPerUnit(0.1f);
    animation->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(animation));

    struct Seen {
        std::string file;
        Rect rect;
    };
    std::vector<Seen> seen;
    for (int frame = 1; frame <= 24; ++frame) {
        h.frame();
        // Notes a state only when it differs from the last one, which turns 24 frames into a list
        // of switches. Both parts are compared, since moving between two cells of one texture
        // changes the rect alone.
        if (seen.empty() || !(seen.back().rect == s->getTextureRect() && seen.back().file == s->getFileName()))
            seen.push_back({s->getFileName(), s->getTextureRect()});
        if (frame == 1) {
            EXPECT_EQ(s->getTexture(), strip.get());
        }
        // The fourth picture is due after 0.3 s, so in frame 18 the sprite already has the size of
        // the second file.
        if (frame == 18) {
            EXPECT_EQ(s->getContentSize(), Size(5, 6));  // the size follows the picture
        }
    }
    const std::vector<Seen> expected = {
        {"", Rect(4, 0, 4, 4)}, {"", Rect(0, 0, 16, 4)}, {files[0], Rect(0, 0, 4, 6)}, {files[1], Rect(0, 0, 5, 6)},
        {"", Rect(1, 1, 6, 6)}};  // back to its own picture
    // Must be fatal, as the loop below uses the same index for both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].rect, expected[i].rect) << i;
        EXPECT_NE(seen[i].file.find(expected[i].file), std::string::npos) << seen[i].file;
    }
    EXPECT_EQ(s->getTexture(), own.get());
    // The size that comes back is that of the shown part, 6 by 6, not that of the whole 8 by 8
    // texture.
    EXPECT_EQ(s->getContentSize(), Size(6, 6));
}

}  // namespace
