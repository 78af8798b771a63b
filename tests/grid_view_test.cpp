// The grid view, its adapters and the decoration item strip, played with real touches
// through the dispatcher: layout, tap-or-drag decisions, snapping and paging, disabled
// input, the favourites' delete buttons and the category strip's filling.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "tests/support/Harness.h"
#include "views/KDAdapter.h"
#include "views/KDGridView.h"
#include "views/KFavoriteAdapter.h"
#include "views/KSSimpleAdapter.h"
#include "views/UnitScrollView.h"

using engine::MenuItemSprite;
using engine::Size;
using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;
using Direction = engine::ScrollView::Direction;

namespace {

// Items of one fixed size with no picture; tells when it is destroyed.
class BoxAdapter : public KDAdapter {
public:
    // The adapter is autoreleased, so the grid has to retain it to keep it past the next frame.
    // The flag behind `destroyed` must outlive the adapter, because the destructor writes to it.
    static BoxAdapter* create(int count, float w, float h, bool* destroyed = nullptr) {
        auto* a = new BoxAdapter();
        a->m_count = count;
        a->m_w = w;
        a->m_h = h;
        a->m_destroyed = destroyed;
        a->autorelease();
        return a;
    }
    int getCount() override { return m_count; }
    bool isEmpty() override { return m_count == 0; }
    float getItemWidth() override { return m_w; }
    float getItemHeight() override { return m_h; }
    // Makes a new item on each call and ignores both the index and the item offered for reuse. The
    // face is a bare node that only lends the item its size, which is enough for layout and hit
    // tests.
    MenuItemSprite* getView(int, MenuItemSprite*, engine::Node*) override {
        engine::Node* face = engine::Node::create();
        face->setContentSize(Size(m_w, m_h));
        return MenuItemSprite::create(face, nullptr, nullptr);
    }
    ~BoxAdapter() override {
        if (m_destroyed) *m_destroyed = true;
    }

private:
    int m_count = 0;
    float m_w = 0, m_h = 0;
    bool* m_destroyed = nullptr;
};

// One report of the grid's click callback. The item is a plain pointer, good for comparing while
// the grid still holds that item.
struct Tap {
    int tag;
    MenuItemSprite* item;
    int index;
};

// Keeps moves and ends apart, so a test can count the ends of a scroll without the many reports
// sent on the way.
struct Reports : KDGridViewScrollCallback {
    std::vector<Vec2> scrolling, ends;
    void onScrolling(float x, float y) override { scrolling.push_back(Vec2(x, y)); }
    void onScrollEnd(float x, float y) override { ends.push_back(Vec2(x, y)); }
};

// Each test starts with an empty running scene and drives its grids through harness touches, so
// hit testing, claiming and scrolling run as they would on a device.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.setUpScreen();
        scene = engine::Scene::create();
        h.runScene(scene);
    }

    void TearDown() override {
        // The backstop is registered by priority and not on a node, so it does not leave with the
        // scene. Its callback holds this fixture, so it has to be removed before the fixture is
        // gone.
        if (backstop) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(backstop);
    }

    // A grid of `size` centred on `centre`, on the stage, recording taps.
    KDGridView* addGrid(Size size, Vec2 centre, Direction d) {
        KDGridView* g = KDGridView::create(size);
        EXPECT_NE(g, nullptr);
        g->setPosition(centre);
        g->setDirection(d);
        g->setItemClickCall([this](int tag, MenuItemSprite* item, int index) { taps.push_back({tag, item, index}); });
        scene->addChild(g);
        return g;
    }

    // 20 items of 100 x 100 in one row of a 600 x 200 window centred on the screen: the
    // window spans x 180..780, y 220..420; item i is centred on (230 + 100 i + offset, 320)
    // and a snapping step is 100 points. The content is 2000 wide, its end offset -1400.
    KDGridView* addRow(int count = 20) {
        KDGridView* g = addGrid(Size(600, 200), Vec2(480, 320), Direction::Horizontal);
        g->m_Rows = 1;
        g->m_TopMargin = 50;
        // Setting the adapter lays the items out at once, so rows and margins must be set first.
        // The top margin of 50 centres a 100-point item in the 200-point window.
        g->setAdapter(BoxAdapter::create(count, 100, 100));
        return g;
    }

    // 20 items of 100 x 100 in one column of a 200 x 400 window centred on the screen.
    KDGridView* addColumn() {
        KDGridView* g = addGrid(Size(200, 400), Vec2(480, 320), Direction::Vertical);
        g->m_Columns = 1;
        g->m_LeftMargin = 50;
        // The content is 2000 high in a 400-point window, so the end offset is 400 - 2000 = -1600.
        // The layout starts there, with item 0 at the top, and moving down the list raises the
        // offset towards 0.
        g->setAdapter(BoxAdapter::create(20, 100, 100));
        return g;
    }

    // Counts the touches that reach the bottom of the dispatch order, i.e. that nobody claimed.
    void addBackstop() {
        backstop = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch. The count goes up once per press, however far the
        // finger then moves.
        backstop->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++unclaimed;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(backstop, 1);
    }

    // Asks the item for its place at the time of the call. A result taken before a scroll is stale
    // afterwards, so tests that scroll ask again.
    Vec2 centreOf(KDGridView* g, int i) { return h.designPosition(g->getItems()[static_cast<size_t>(i)]); }
    static Vec2 offset(KDGridView* g) { return g->getScrollView()->getContentOffset(); }

    // Queues a cancelled touch, as when the system takes the finger away, and runs one frame so
    // that it is delivered before the test looks.
    void cancelTouch(Vec2 p) {
        engine::Director::getInstance()->queueTouch(engine::TouchPhase::Cancelled, p);
        h.frame();
    }

    Harness h;
    engine::Scene* scene = nullptr;
    std::vector<Tap> taps;
    // Null unless addBackstop was called, which is how TearDown knows whether there is something
    // to remove.
    engine::EventListenerTouchOneByOne* backstop = nullptr;
    int unclaimed = 0;
};

// --- layout ---

struct LayoutCase {
    const char* name;
    Direction direction;
    int count, perLine;  // m_Columns (vertical) or m_Rows (horizontal)
    Size grid;
    float top, left, right, bottom, columnSpacing, rowSpacing;
    Size content;
    float endOffset;  // along the scroll axis
    bool scrollable;
    // The expected snapping step: one item plus one gap along the scroll axis, for example 80 + 5
    // = 85 for the first case and 100 + 6 = 106 for the second.
    float step;
    // Some items' centres in the container: {index, x, y}.
    std::vector<std::vector<float>> centres;
    // Where the layout leaves the content. Vertical grids start at their end offset, which shows
    // the first row at the top, and horizontal ones start at 0.
    Vec2 offset;
};

TEST_F(GridTest, LaysItemsOutOnTheGrid) {
    // Heights count from the bottom, so the first row has the largest y. In the first case the
    // content is 290 high: item 0 is at 290 - 10 - 40 = 240, and the next row is 80 + 5 lower, at
    // 155. Across, item 2 is at 20 + 2 * 106 + 50 = 282.
    const LayoutCase cases[] = {
        // Seven items, three columns: three rows, two row gaps.
        {"seven in three columns", Direction::Vertical, 7, 3, Size(400, 200), 10, 20, 0, 30, 6, 5,
         Size(400, 10 + 3 * 80 + 2 * 5 + 30), 200 - 290.0f, true, 85,
         {{0, 70, 240}, {2, 282, 240}, {3, 70, 155}, {6, 70, 70}}, Vec2(0, -90)},
        // Columns fill top to bottom before the next column starts.
        {"five in two rows", Direction::Horizontal, 5, 2, Size(300, 200), 10, 20, 40, 0, 6, 5,
         Size(20 + 3 * 100 + 2 * 6 + 40, 200), 300 - 372.0f, true, 106,
         {{0, 70, 150}, {1, 70, 65}, {2, 176, 150}, {4, 282, 150}}, Vec2(0, 0)},
        // Smaller than the window: nothing to scroll, the first row still shows at the top.
        {"short column", Direction::Vertical, 2, 1, Size(200, 400), 10, 0, 0, 0, 0, 20,
         Size(200, 10 + 2 * 80 + 20), 400 - 190.0f, false, 100, {{0, 50, 140}, {1, 50, 40}}, Vec2(0, 210)},
        // Direction "both" lays out like a vertical grid.
        {"both directions", Direction::Both, 4, 2, Size(300, 300), 0, 0, 0, 0, 0, 0, Size(300, 160), 140, false,
         80, {{1, 150, 120}, {3, 150, 40}}, Vec2(0, 140)},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        KDGridView* g = addGrid(c.grid, Vec2(480, 320), c.direction);
        (c.direction == Direction::Horizontal ? g->m_Rows : g->m_Columns) = c.perLine;
        g->m_TopMargin = c.top;
        g->m_LeftMargin = c.left;
        g->m_RightMargin = c.right;
        g->m_BottomMargin = c.bottom;
        g->m_ColumnSpacing = c.columnSpacing;
        g->m_RowSpacing = c.rowSpacing;
        g->setAdapter(BoxAdapter::create(c.count, 100, 80));

        EXPECT_EQ(g->getContainer()->getContentSize(), c.content);
        EXPECT_EQ(g->getScrollView()->getContentSize(), c.content);
        // The end offset is the window minus the content along the scroll axis. Below zero there
        // is something to scroll; above zero, as with 400 - 190 = 210, the content is shorter than
        // the window.
        float end = c.direction == Direction::Horizontal ? g->getHorizontalEndOffset() : g->getVerticalEndOffset();
        EXPECT_FLOAT_EQ(end, c.endOffset);
        EXPECT_EQ(g->isScrollable(), c.scrollable);
        EXPECT_FLOAT_EQ(g->getAdjustStep(), c.step);
        EXPECT_EQ(offset(g), c.offset);
        ASSERT_EQ(g->getItems().size(), static_cast<size_t>(c.count));
        EXPECT_EQ(g->getMenu()->getChildrenCount(), static_cast<size_t>(c.count));
        for (const auto& e : c.centres) {
            MenuItemSprite* item = g->getItems()[static_cast<size_t>(e[0])];
            EXPECT_EQ(item->getPosition(), Vec2(e[1], e[2])) << "item " << e[0];
            // The item carries its index as text, counted in the adapter's order whichever way the
            // lines are filled.
            EXPECT_EQ(item->getUserString(), std::to_string(static_cast<int>(e[0])));
        }
        g->removeFromParent();
    }
}

TEST_F(GridTest, ShortColumnShowsItsFirstRowAtTheTopOfTheWindow) {
    KDGridView* g = addGrid(Size(200, 400), Vec2(480, 320), Direction::Vertical);
    g->m_Columns = 1;
    g->m_TopMargin = 10;
    g->setAdapter(BoxAdapter::create(2, 100, 80));
    // The window's top is at y 520: item 0's top edge sits 10 points below it.
    EXPECT_FLOAT_EQ(centreOf(g, 0).y, 520 - 10 - 40);
    // No snapping either: a drag just springs back.
    h.drag(Vec2(480, 300), Vec2(480, 400), 0.2f);
    // Springing back is not a snap, so the grid does not lock itself and would still take touches.
    EXPECT_FALSE(g->isLocked());
    h.advance(1);
    EXPECT_FLOAT_EQ(centreOf(g, 0).y, 470);
}

TEST_F(GridTest, EmptyAdapterClearsTheItemsAndKeepsSizeOffsetAndReports) {
    Reports reports;
    KDGridView* g = addRow();
    g->setScrollCallback(&reports);
    g->getScrollView()->setContentOffset(Vec2(-300, 0));
    // Counted after the offset was set by hand, so a report caused by that move does not spoil the
    // comparison below.
    size_t before = reports.ends.size();
    g->setAdapter(BoxAdapter::create(0, 100, 100));
    EXPECT_EQ(g->getMenu()->getChildrenCount(), 0u);
    EXPECT_TRUE(g->getItems().empty());
    // The size still comes from the 20 items that are gone: an empty adapter removes the items but
    // skips the rest of the layout, which is also why no end is reported.
    EXPECT_EQ(g->getContainer()->getContentSize(), Size(2000, 200));
    EXPECT_EQ(offset(g), Vec2(-300, 0));
    EXPECT_EQ(reports.ends.size(), before);
    // A tap on the empty window reports nothing.
    h.tap(480, 320);
    EXPECT_TRUE(taps.empty());

    // A fresh grid given nothing keeps its own window as content.
    KDGridView* empty = addGrid(Size(300, 100), Vec2(480, 100), Direction::Horizontal);
    empty->m_Rows = 1;
    empty->setAdapter(KSSimpleAdapter::create({}));
    EXPECT_EQ(empty->getContainer()->getContentSize(), Size(300, 100));
    EXPECT_EQ(offset(empty), Vec2(0, 0));
}

TEST_F(GridTest, LayoutReportsItsOffsetAndAScrollCallbackIsKept) {
    Reports reports, other;
    KDGridView* g = addGrid(Size(200, 400), Vec2(480, 320), Direction::Vertical);
    g->setScrollCallback(&reports);
    // Passing null does not clear the callback; the one set before stays in use.
    g->setScrollCallback(nullptr);
    EXPECT_EQ(g->getScrollCallback(), &reports);
    g->m_Columns = 1;
    g->setAdapter(BoxAdapter::create(10, 100, 100));
    ASSERT_EQ(reports.ends.size(), 1u);
    // Ten items of 100 make 1000 points in a 400-point window, so the layout settles at 400 - 1000
    // = -600 and reports that once.
    EXPECT_EQ(reports.ends[0], Vec2(0, -600));
    // Every move of the content is reported while it happens.
    h.drag(Vec2(480, 200), Vec2(480, 260), 0.2f);
    ASSERT_FALSE(reports.scrolling.empty());
    EXPECT_NE(reports.scrolling.back().y, -600);
    EXPECT_TRUE(other.ends.empty());
}

TEST_F(GridTest, TheGridReleasesItsAdapters) {
    bool firstGone = false, secondGone = false;
    KDGridView* g = addRow();
    g->setAdapter(BoxAdapter::create(3, 100, 100, &firstGone));
    // Setting the adapter already in use must not destroy it, as could happen if the grid let go
    // of its old adapter before taking hold of the new one.
    g->setAdapter(g->getAdapter());  // the same one again is kept
    // A finished frame drops the autoreleased references, so from here on the adapter lives
    // through the grid's reference alone.
    h.frame();
    EXPECT_FALSE(firstGone);
    g->setAdapter(BoxAdapter::create(3, 100, 100, &secondGone));
    h.frame();
    EXPECT_TRUE(firstGone);
    // With the grid gone its last adapter must go too. The frame after it lets pending releases
    // happen before the flag is read.
    g->removeFromParent();
    h.frame();
    EXPECT_TRUE(secondGone);
}

// --- taps and drags ---

struct TouchCase {
    const char* name;
    std::vector<Vec2> moves;  // finger positions after the press, relative to it
    // Whether releasing the finger counts as a tap on the pressed item.
    bool taps;
    // Whether the content left its place at some time during the touch, even if it came back
    // before the end.
    bool scrolls;
};

TEST_F(GridTest, TellsTapsFromDrags) {
    // Two limits are at work. A single move of 5 points makes the touch a drag for good, even if
    // the finger returns. Smaller moves never scroll, but at release the distance along the row
    // counts: 9 points still tap, 10 do not. Distance across the row is ignored there, so 30
    // points in steps of 3 still tap.
    const TouchCase cases[] = {
        {"still finger", {}, true, false},
        {"4.9 points there and back", {{4.9f, 0}, {0, 0}}, true, false},
        {"-4.9 points there and back", {{-4.9f, 0}, {0, 0}}, true, false},
        {"one 5-point move, even back home", {{5, 0}, {0, 0}}, false, true},
        {"one 5-point move across the axis", {{0, 5}, {0, 0}}, false, false},
        {"small steps ending 9 points away", {{3, 0}, {6, 0}, {9, 0}}, true, false},
        {"small steps ending 10 points away", {{3, 0}, {6, 0}, {9, 0}, {10, 0}}, false, false},
        {"small steps wandering 30 points across the axis", {{0, 3}, {0, 6}, {0, 9}, {0, 12}, {0, 15}, {0, 18},
                                                             {0, 21}, {0, 24}, {0, 27}, {0, 30}}, true, false},
        {"a drag", {{-10, 0}, {-20, 0}, {-30, 0}}, false, true},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        KDGridView* g = addRow();
        g->setTag(7);
        Vec2 start = centreOf(g, 2);
        bool moved = false;
        h.down(start.x, start.y);
        EXPECT_TRUE(g->isMenuTouching());
        for (Vec2 m : c.moves) {
            h.move(start.x + m.x, start.y + m.y);
            // Remembered over the whole touch, because a drag that returns home ends at offset 0
            // again and the final offset alone would hide it.
            moved = moved || offset(g) != Vec2(0, 0);
        }
        Vec2 end = c.moves.empty() ? start : start + c.moves.back();
        h.up(end.x, end.y);
        EXPECT_FALSE(g->isMenuTouching());
        if (c.taps) {
            ASSERT_EQ(taps.size(), 1u);
            EXPECT_EQ(taps[0].tag, 7);
            EXPECT_EQ(taps[0].item, g->getItems()[2]);
            EXPECT_EQ(taps[0].index, 2);
        } else {
            EXPECT_TRUE(taps.empty());
        }
        EXPECT_EQ(moved, c.scrolls);
        // The next case puts its row in the same place, so the old one has to be gone or it could
        // take the touches.
        g->removeFromParent();
        h.frame();
    }
}

TEST_F(GridTest, ATapReportsTheItemsIndexAndTheGridsTag) {
    KDGridView* g = addGrid(Size(400, 300), Vec2(480, 320), Direction::Vertical);
    g->setTag(42);
    g->m_Columns = 3;
    g->setAdapter(BoxAdapter::create(7, 100, 80));
    // Tapped out of order and in different rows, so the reported index has to come from the item
    // hit and not from the number of taps.
    for (int i : {4, 0, 6}) {
        Vec2 p = centreOf(g, i);
        h.tap(p.x, p.y);
    }
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[0].tag, 42);
    EXPECT_EQ(taps[0].index, 4);
    EXPECT_EQ(taps[0].item, g->getItems()[4]);
    EXPECT_EQ(taps[1].index, 0);
    EXPECT_EQ(taps[2].index, 6);
    // Between and beside the items nothing is tapped, but the touch is the grid's.
    addBackstop();
    // x 670 is inside the window, which spans 280 to 680, but to the right of the three columns,
    // which end at 580. The grid claims the touch without reporting a tap.
    h.tap(480 + 190, 320);
    EXPECT_TRUE(taps.size() == 3u);
    EXPECT_EQ(unclaimed, 0);
    // x 690 is 10 points outside the window, so the touch passes the grid and reaches the
    // backstop.
    h.tap(480 + 210, 320);
    EXPECT_EQ(unclaimed, 1);
}

TEST_F(GridTest, AHiddenGridLetsTouchesThrough) {
    KDGridView* g = addRow();
    addBackstop();
    g->setVisible(false);
    h.tap(480, 320);
    EXPECT_EQ(unclaimed, 1);
    g->setVisible(true);
    // A hidden parent hides the grid too.
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    // The scene may hold the last reference, so the test takes one of its own while the grid has
    // no parent.
    g->retain();
    g->removeFromParentAndCleanup(false);
    holder->addChild(g);
    g->release();
    // The grid itself is still marked visible here, so it has to look at its parents as well
    // before claiming a touch.
    holder->setVisible(false);
    h.tap(480, 320);
    EXPECT_EQ(unclaimed, 2);
    EXPECT_TRUE(taps.empty());
    holder->setVisible(true);
    h.tap(480, 320);
    EXPECT_EQ(unclaimed, 2);
    // The tap falls on the common edge of items 2 and 3, so the number of taps is checked and not
    // which item was hit.
    EXPECT_EQ(taps.size(), 1u);
}

// --- snapping ---

struct SnapCase {
    const char* name;
    Direction direction;
    float start;  // offset along the axis before the drag (NAN: where the layout put it)
    Vec2 drag;
    float expected;
    // How long the snap runs after release, at 100 points a second: from -160 to -200 there are 40
    // points to go, which takes 0.4 seconds.
    float seconds;
};

TEST_F(GridTest, SnapsToWholeStepsAfterADrag) {
    // The target is the nearest whole step of 100, and exactly half a step goes on in the
    // direction of the drag. Traced for the third case: -500 + 160 = -340, which is 1.6 steps
    // back, so the row settles on -300.
    const SnapCase cases[] = {
        {"1.6 steps on: to 2", Direction::Horizontal, 0, {-160, 0}, -200, 0.4f},
        {"1.4 steps on: back to 1", Direction::Horizontal, 0, {-140, 0}, -100, 0.4f},
        {"1.6 steps back: to 2", Direction::Horizontal, -500, {160, 0}, -300, 0.4f},
        {"1.4 steps back: to 1", Direction::Horizontal, -500, {140, 0}, -400, 0.4f},
        {"2.2 steps: back to 2", Direction::Horizontal, 0, {-220, 0}, -200, 0.2f},
        {"exactly 1.5 steps: on to 2", Direction::Horizontal, 0, {-150, 0}, -200, 0.5f},
        {"1.6 steps up a column", Direction::Vertical, NAN, {0, 160}, -1400, 0.4f},
        {"1.4 steps up a column", Direction::Vertical, NAN, {0, 140}, -1500, 0.4f},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reports reports;
        KDGridView* g = c.direction == Direction::Horizontal ? addRow() : addColumn();
        bool horizontal = c.direction == Direction::Horizontal;
        g->setScrollCallback(&reports);
        // NAN marks a case that keeps the offset from the layout. It is not equal even to itself,
        // so it can be found only with isnan.
        if (!std::isnan(c.start)) g->getScrollView()->setContentOffset(Vec2(c.start, 0));
        float start = horizontal ? offset(g).x : offset(g).y;
        auto along = [&] { return horizontal ? offset(g).x : offset(g).y; };

        h.drag(Vec2(480, 320), Vec2(480, 320) + c.drag, 0.2f);
        EXPECT_TRUE(g->isLocked());
        // Released where the finger left it (the snap moves 100 points a second).
        EXPECT_NEAR(along(), start + (horizontal ? c.drag.x : c.drag.y), 2.0f);
        size_t ends = reports.ends.size();
        // Looks 0.05 seconds before the expected end and, after the next advance, 0.05 seconds
        // past it. Together the two checks pin down the length of the snap without relying on the
        // exact frame.
        h.advance(c.seconds - 0.05f);
        EXPECT_TRUE(g->isLocked());
        EXPECT_GT(std::fabs(along() - c.expected), 0.5f);
        h.advance(0.1f);
        EXPECT_FALSE(g->isLocked());
        EXPECT_FLOAT_EQ(along(), c.expected);
        // One snap reports one end, sent when it arrives. A second report here would mean that the
        // release was also taken for the end of a scroll.
        ASSERT_EQ(reports.ends.size(), ends + 1);
        EXPECT_FLOAT_EQ(horizontal ? reports.ends.back().x : reports.ends.back().y, c.expected);
        // Nothing glides on afterwards.
        h.advance(0.5f);
        EXPECT_FLOAT_EQ(along(), c.expected);
        g->removeFromParent();
        h.frame();
    }
}

TEST_F(GridTest, NoSnappingWhenTurnedOffOrPastTheEnds) {
    {
        SCOPED_TRACE("snapping off");
        KDGridView* g = addRow();
        g->m_AdjustEnabled = false;
        h.drag(Vec2(480, 320), Vec2(320, 320), 0.2f);
        EXPECT_FALSE(g->isLocked());
        h.advance(2);
        // Without snapping the scroll view keeps its momentum, so the row ends further left than
        // the 160 points the finger moved.
        EXPECT_LT(offset(g).x, -160);  // glided on
        g->removeFromParent();
    }
    {
        SCOPED_TRACE("fixed step 0");
        KDGridView* g = addRow();
        // A step of 0 switches snapping off just as m_AdjustEnabled does. A negative step, used
        // further down, goes back to the one worked out from the items. Both are followed by
        // refresh before the step is read.
        g->setAdjustStep(0);
        g->refresh();
        EXPECT_FLOAT_EQ(g->getAdjustStep(), 0);
        h.drag(Vec2(480, 320), Vec2(320, 320), 0.2f);
        EXPECT_FALSE(g->isLocked());
        g->setAdjustStep(-1);
        g->refresh();
        EXPECT_FLOAT_EQ(g->getAdjustStep(), 100);
        g->removeFromParent();
    }
    {
        SCOPED_TRACE("pulled past the start");
        KDGridView* g = addRow();
        // The row already stands at its start, so pulling right opens a gap. The spring back takes
        // care of that, and a snap must not run at the same time.
        h.drag(Vec2(300, 320), Vec2(460, 320), 0.2f);
        EXPECT_FALSE(g->isLocked());
        h.advance(2);
        EXPECT_FLOAT_EQ(offset(g).x, 0);  // sprang back
        g->removeFromParent();
    }
    {
        SCOPED_TRACE("a fixed step");
        KDGridView* g = addRow();
        g->setAdjustStep(300);
        g->refresh();
        // The finger moves 180 points, and 180 / 300 = 0.6 rounds up to one whole step, so the
        // target is -300.
        h.drag(Vec2(480, 320), Vec2(300, 320), 0.2f);  // 0.6 of a step
        // There are 120 points left, which would take 1.2 seconds at the pace of the short snaps.
        // The row must still arrive within this half second, so long snaps run faster.
        h.advance(0.5f);
        EXPECT_FLOAT_EQ(offset(g).x, -300);
        g->removeFromParent();
    }
}

TEST_F(GridTest, CancelledDragSnapsOrSettlesAtOnce) {
    {
        SCOPED_TRACE("inside the content: snaps");
        KDGridView* g = addRow();
        h.down(480, 320);
        // Eight moves of 20 points bring the row to -160, the same place as the 1.6-step drag, so
        // a cancelled touch must also choose -200.
        for (int i = 1; i <= 8; ++i) h.move(480 - 20.0f * i, 320);
        cancelTouch(Vec2(320, 320));
        EXPECT_TRUE(g->isLocked());
        h.advance(0.5f);
        EXPECT_FLOAT_EQ(offset(g).x, -200);
        EXPECT_TRUE(taps.empty());
        g->removeFromParent();
    }
    {
        SCOPED_TRACE("past the start: back to it at once");
        KDGridView* g = addRow();
        h.down(300, 320);
        for (int i = 1; i <= 4; ++i) h.move(300 + 20.0f * i, 320);
        EXPECT_FLOAT_EQ(offset(g).x, 80);
        cancelTouch(Vec2(380, 320));
        EXPECT_FALSE(g->isLocked());
        // There is no time between the cancel and this check beyond its one frame, so the row has
        // jumped to the start and not sprung back over several frames.
        EXPECT_FLOAT_EQ(offset(g).x, 0);
        g->removeFromParent();
    }
    {
        SCOPED_TRACE("a pressed item is let go");
        KDGridView* g = addRow();
        Vec2 p = centreOf(g, 1);
        h.down(p.x, p.y);
        cancelTouch(p);
        EXPECT_FALSE(g->isMenuTouching());
        // A cancelled press must also clear the item's pressed look, or it would stay highlighted
        // with no finger on it.
        EXPECT_FALSE(g->getItems()[1]->isSelected());
        h.advance(0.5f);
        EXPECT_TRUE(taps.empty());
        g->removeFromParent();
    }
}

// --- input off and animations running ---

TEST_F(GridTest, DisabledInputClaimsTouchesButNeitherScrollsNorTaps) {
    KDGridView* g = addRow();
    addBackstop();
    // Turning input off stops the grid from acting on touches but not from claiming them, so
    // nothing behind the window reacts while it is off.
    g->setScrollEnable(false);
    Vec2 p = centreOf(g, 1);
    h.tap(p.x, p.y);
    h.drag(Vec2(480, 320), Vec2(200, 320), 0.3f);
    h.down(p.x, p.y);
    // A 2-point move is small enough to pass for a tap, so this covers the path of a press with a
    // slightly unsteady finger.
    h.move(p.x + 2, p.y);
    h.up(p.x + 2, p.y);
    h.advance(1);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(offset(g), Vec2(0, 0));
    EXPECT_EQ(unclaimed, 0);
    // Outside the window the touch is not the grid's.
    h.tap(480, 100);
    EXPECT_EQ(unclaimed, 1);

    g->setScrollEnable(true);
    h.tap(p.x, p.y);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 1);
}

TEST_F(GridTest, SwitchingInputOffDuringAPressStillEndsTheTap) {
    KDGridView* g = addRow();
    Vec2 p = centreOf(g, 3);
    h.down(p.x, p.y);
    g->setScrollEnable(false);
    // Item 3 reaches 50 points to each side of its centre, so after 30 points the finger is still
    // on it and the release taps it. With input on, this move would have started a drag.
    h.move(p.x + 30, p.y);  // not a drag any more: the menu follows the finger
    EXPECT_EQ(offset(g), Vec2(0, 0));
    h.up(p.x + 30, p.y);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 3);
}

TEST_F(GridTest, TouchesDuringASnapAreClaimedAndIgnored) {
    KDGridView* g = addRow();
    addBackstop();
    h.drag(Vec2(480, 320), Vec2(320, 320), 0.2f);  // 1.6 steps: snapping to -200
    ASSERT_TRUE(g->isLocked());
    Vec2 p = centreOf(g, 4);
    // The tap and the drag that follow both begin while the snap runs. Neither may reach an item
    // or shift the target, and the backstop must not see them.
    h.tap(p.x, p.y);
    h.down(480, 320);
    h.move(400, 320);
    h.move(300, 320);
    h.up(300, 320);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(unclaimed, 0);
    h.advance(0.5f);
    EXPECT_FALSE(g->isLocked());
    EXPECT_FLOAT_EQ(offset(g).x, -200);
    // Afterwards taps work again.
    p = centreOf(g, 4);
    h.tap(p.x, p.y);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 4);
}

TEST_F(GridTest, ATouchBegunDuringASnapStaysInertAfterIt) {
    // Held past the end of the snap, then moved and let go (or cancelled): the list must
    // stay on its step instead of snapping by what the animation still had to go.
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "released");
        taps.clear();
        KDGridView* g = addRow();
        h.drag(Vec2(480, 320), Vec2(320, 320), 0.2f);  // 1.6 steps: snapping to -200
        // About 0.3 of the 0.4 seconds remain, so the next press begins during the snap.
        h.advance(0.1f);
        ASSERT_TRUE(g->isLocked());
        Vec2 p = centreOf(g, 3);
        h.down(p.x, p.y);
        // Outlasts the rest of the snap with the finger still down. The grid is unlocked from here
        // on, and only the fact that the touch began too early keeps it from acting.
        h.advance(0.5f);
        ASSERT_FALSE(g->isLocked());
        // A move of 10 points would start a drag in an ordinary touch, so the unchanged offset
        // below shows that this touch is still ignored.
        h.move(p.x - 10, p.y);
        h.move(p.x - 20, p.y);
        if (cancelled)
            cancelTouch(Vec2(p.x - 20, p.y));
        else
            h.up(p.x - 20, p.y);
        h.advance(1.0f);
        EXPECT_FLOAT_EQ(offset(g).x, -200);
        EXPECT_FALSE(g->isLocked());
        EXPECT_TRUE(taps.empty());
        // The next touch is an ordinary one again.
        p = centreOf(g, 3);
        h.tap(p.x, p.y);
        ASSERT_EQ(taps.size(), 1u);
        EXPECT_EQ(taps[0].index, 3);
        g->removeFromParent();
        h.frame();
    }
}

TEST_F(GridTest, PagesOneStepAtATime) {
    Reports reports;
    KDGridView* g = addRow();
    g->setScrollCallback(&reports);
    EXPECT_TRUE(g->isNearToLeftTopSide());
    // There is no page before the first one, so the call does nothing and leaves the grid
    // unlocked.
    g->movePreStep();  // already at the start
    EXPECT_FALSE(g->isLocked());

    g->moveNextStep();
    EXPECT_TRUE(g->isLocked());
    // If this call were queued or added on, the row would end at -200. The -100 checked below
    // shows that it was dropped.
    g->moveNextStep();  // ignored while the first page runs
    Vec2 p = centreOf(g, 0);
    h.tap(p.x, p.y);
    // A page takes about half a second whatever its length: the grid is still locked here and free
    // 0.1 seconds later.
    h.advance(0.45f);
    EXPECT_TRUE(g->isLocked());
    h.advance(0.1f);
    EXPECT_FALSE(g->isLocked());
    EXPECT_FLOAT_EQ(offset(g).x, -100);
    EXPECT_FLOAT_EQ(reports.ends.back().x, -100);
    EXPECT_TRUE(taps.empty());
    EXPECT_FALSE(g->isNearToLeftTopSide());

    g->movePreStep();
    h.advance(0.6f);
    EXPECT_FLOAT_EQ(offset(g).x, 0);

    // -1400 is 600 - 2000, the last offset that still fills the window, so paging on from here
    // must do nothing.
    g->getScrollView()->setContentOffset(Vec2(-1400, 0));
    EXPECT_TRUE(g->isNearToRightBottomSide());
    g->moveNextStep();  // already at the end
    EXPECT_FALSE(g->isLocked());
    EXPECT_FLOAT_EQ(offset(g).x, -1400);
}

TEST_F(GridTest, APageStartedUnderTheFingerWins) {
    KDGridView* g = addRow();
    h.down(480, 320);
    h.move(460, 320);
    h.move(440, 320);
    ASSERT_FLOAT_EQ(offset(g).x, -40);
    // The page starts from where the finger has dragged the row, at -40, and goes one full step to
    // -140. It does not round to a multiple of 100.
    g->moveNextStep();
    // The finger is still down and moves another 140 points, but the page has taken over, so
    // neither these moves nor the release change where the row stops.
    h.move(400, 320);
    h.move(300, 320);
    h.up(300, 320);
    h.advance(0.6f);
    EXPECT_FALSE(g->isLocked());
    EXPECT_FLOAT_EQ(offset(g).x, -140);
    EXPECT_TRUE(taps.empty());
}

// --- the food selection strip ---

TEST_F(GridTest, SelectionStripOfThreeDishes) {
    std::vector<engine::Sprite*> dishes;
    // The pictures are loaded in the order of CHOOSE_ITEM_PATH, so the index a tap reports is the
    // index into that table.
    for (const std::string& name : CHOOSE_ITEM_PATH) dishes.push_back(engine::Sprite::create("images/select/" + name + ".png"));
    ASSERT_NE(dishes[2], nullptr);
    // 960 + 20 = 980, which lets the strip reach 10 points past the screen on both sides.
    float width = engine::Director::getInstance()->getWinSize().width + 20;
    KDGridView* g = KDGridView::create(Size(width, 300));
    g->setDirection(Direction::Horizontal);
    g->m_Rows = 1;
    g->m_TopMargin = 5;
    g->m_LeftMargin = 100;
    g->m_RightMargin = 100;
    g->setScrollEnable(false);
    AdapterScreen::getInstance()->setExactPosition(g, 480, 200, Vec2(0.5f, 0.5f), kBorderCenter, kBorderBottom);
    scene->addChild(g, 7);
    g->setAdapter(KSSimpleAdapter::create(dishes));
    g->setItemClickCall([this](int tag, MenuItemSprite* item, int index) { taps.push_back({tag, item, index}); });
    g->getScrollView()->setBounceable(true);
    // Without snapping the strip can rest between two dishes, unlike the rows in the tests above.
    g->m_AdjustEnabled = false;

    EXPECT_EQ(g->getContainer()->getContentSize(), Size(100 + 3 * 480 + 100, 300));
    EXPECT_FLOAT_EQ(g->getHorizontalEndOffset(), 980 - 1640);
    EXPECT_FLOAT_EQ(g->getAdjustStep(), 480);
    // The window spans x -10..970 and y 50..350; the dishes sit side by side in it.
    for (int i = 0; i < 3; ++i) {
        // The 480-point dishes follow the left margin of 100 without gaps, so the first centre is
        // 240 further on. They are 290 high, which puts them 145 below the top margin, at y 200.
        EXPECT_EQ(centreOf(g, i), Vec2(-10 + 100 + 240 + 480.0f * i, 50 + 300 - 5 - 145)) << i;
        EXPECT_EQ(g->getItems()[static_cast<size_t>(i)]->getNormalImage(), dishes[static_cast<size_t>(i)]);
    }

    // While it is coming in, the strip can be neither tapped nor dragged.
    Vec2 pizza = centreOf(g, 0);
    h.tap(pizza.x, pizza.y);
    // The same kind of drag would move an enabled strip. Here the offset has to stay at 0, so a
    // player cannot shift the dishes before the strip is ready.
    h.drag(Vec2(600, 200), Vec2(200, 200), 0.3f);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(offset(g), Vec2(0, 0));

    g->setScrollEnable(true);
    h.tap(pizza.x, pizza.y);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 0);
    EXPECT_EQ(taps[0].item->getNormalImage(), dishes[0]);

    // A drag does not snap; pulled past the far end the strip springs back to it.
    h.drag(Vec2(800, 200), Vec2(50, 200), 0.25f);
    EXPECT_FALSE(g->isLocked());
    h.advance(3);
    EXPECT_FLOAT_EQ(offset(g).x, -660);
    Vec2 risotto = centreOf(g, 2);
    // 1300 is the last dish's centre in the content: 100 + 2 * 480 + 240. With the strip at its
    // end offset this gives x 630.
    EXPECT_FLOAT_EQ(risotto.x, -10 - 660 + 1300);
    h.tap(risotto.x, risotto.y);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[1].index, 2);
    // Pulled past the start it springs back too.
    h.drag(Vec2(100, 200), Vec2(900, 200), 0.25f);
    h.advance(3);
    EXPECT_FLOAT_EQ(offset(g).x, 0);
}

TEST_F(GridTest, ItemsShowOnlyInsideTheWindow) {
    std::vector<engine::Sprite*> tiles;
    for (int i = 0; i < 10; ++i) tiles.push_back(engine::Sprite::create("images/button/box@2x.png"));
    // The window spans x 180..780, y 258..382; ten tiles of 124 reach x 1420.
    KDGridView* g = addGrid(Size(600, 124), Vec2(480, 320), Direction::Horizontal);
    g->m_Rows = 1;
    g->setAdapter(KSSimpleAdapter::create(tiles));
    std::vector<unsigned char> rgba;
    int w = 0, hh = 0;
    ASSERT_TRUE(h.readPixels(rgba, w, hh));
    ASSERT_EQ(w, 960);
    auto lit = [&](int x, int y) {
        // The test counts y from the bottom and the picture's rows are stored from the top, so the
        // row is turned round. Each pixel takes four bytes.
        const unsigned char* p = &rgba[(static_cast<size_t>(hh - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        // Adds red, green and blue, so the dark empty background stays below the limit and a drawn
        // tile lies above it.
        return p[0] + p[1] + p[2] > 60;
    };
    EXPECT_TRUE(lit(240, 320));   // tile 0's middle
    EXPECT_TRUE(lit(736, 320));   // tile 4's middle, still inside
    // Tile 5 is laid out around x 862 and exists as an item, but the window ends at x 780. A lit
    // pixel here would mean that the items are drawn without being clipped.
    EXPECT_FALSE(lit(860, 320));  // tile 5's middle, outside the window
    EXPECT_FALSE(lit(240, 400));  // above the window
}

// --- picture adapters ---

TEST_F(GridTest, SimpleAdapterSizesAndNullEntries) {
    KSSimpleAdapter* empty = KSSimpleAdapter::create({});
    EXPECT_EQ(empty->getCount(), 0);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(empty->getItemWidth(), 0);
    EXPECT_EQ(empty->getItemHeight(), 0);
    EXPECT_EQ(empty->getView(0, nullptr, nullptr), nullptr);

    engine::Sprite* box = engine::Sprite::create("images/button/box@2x.png");
    KSSimpleAdapter* firstNull = KSSimpleAdapter::create({nullptr, box});
    EXPECT_EQ(firstNull->getCount(), 2);
    // The item size is taken from the first entry alone, so a null in front gives 0 even though a
    // real picture follows.
    EXPECT_EQ(firstNull->getItemWidth(), 0);

    // A missing picture leaves a gap; the others keep their places and numbers.
    KSSimpleAdapter* gap = KSSimpleAdapter::create({engine::Sprite::create("images/button/box@2x.png"), nullptr, box});
    EXPECT_EQ(gap->getItemWidth(), 124);
    EXPECT_EQ(gap->getItemHeight(), 124);
    KDGridView* g = addGrid(Size(600, 200), Vec2(480, 320), Direction::Horizontal);
    g->m_Rows = 1;
    g->setAdapter(gap);
    ASSERT_EQ(g->getItems().size(), 3u);
    // The missing picture keeps its slot as a null item, so code that walks getItems has to expect
    // nulls. The menu holds just the two real items.
    EXPECT_EQ(g->getItems()[1], nullptr);
    EXPECT_EQ(g->getMenu()->getChildrenCount(), 2u);
    // Two slots of 124 come before it, the empty one included, plus half of its own width: 310.
    EXPECT_FLOAT_EQ(g->getItems()[2]->getPositionX(), 2 * 124 + 62);
    Vec2 p = centreOf(g, 2);
    h.tap(p.x, p.y);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 2);
}

TEST_F(GridTest, NewDataAndRefreshShowOnlyTheNewEntries) {
    std::vector<engine::Sprite*> three;
    for (int i = 0; i < 3; ++i) three.push_back(engine::Sprite::create("images/button/box@2x.png"));
    KSSimpleAdapter* adapter = KSSimpleAdapter::create(three);
    KDGridView* g = addGrid(Size(600, 200), Vec2(480, 320), Direction::Horizontal);
    g->m_Rows = 1;
    g->setAdapter(adapter);
    MenuItemSprite* oldFirst = g->getItems()[0];
    oldFirst->retain();  // an owner still holding an old item

    // A new layout moves the same sprites into new items.
    g->refresh();
    EXPECT_NE(g->getItems()[0], oldFirst);
    // A sprite can have one parent at a time, so the refresh has to take it out of the old item
    // before the new one gets it. The old item is left without a picture.
    EXPECT_EQ(three[0]->getParent(), g->getItems()[0]);
    EXPECT_EQ(oldFirst->getNormalImage(), nullptr);
    oldFirst->release();

    engine::Sprite* other = engine::Sprite::create("images/button/box@2x.png");
    // New data shows only after refresh. The first entry is a sprite already in use, which checks
    // that it moves from its old item into the new one.
    adapter->setData({three[2], other});
    g->refresh();
    ASSERT_EQ(g->getItems().size(), 2u);
    EXPECT_EQ(g->getMenu()->getChildrenCount(), 2u);
    EXPECT_EQ(g->getItems()[0]->getNormalImage(), three[2]);
    EXPECT_EQ(g->getItems()[1]->getNormalImage(), other);
    h.frame();
    // A higher count would mean that a replaced item or the earlier list still holds the sprite.
    // The frame before lets the autoreleased references go first.
    EXPECT_EQ(three[2]->getReferenceCount(), 2u);  // the adapter and its item
}

struct FitCase {
    Size picture;
    float scale;
};

TEST_F(GridTest, FavouritePicturesFitTheFrame) {
    // The scale is the smaller of 600 / width and 463 / height, so the whole picture fits and
    // keeps its shape. For 1200 x 800 that is the smaller of 0.5 and about 0.58; for 300 x 100 the
    // smaller of 2 and 4.63.
    const FitCase cases[] = {
        {Size(1200, 800), 0.5f},   // the width limits
        {Size(600, 926), 0.5f},    // the height limits
        {Size(300, 100), 2.0f},    // small pictures grow
        {Size(600, 463), 1.0f},
    };
    std::vector<engine::Sprite*> pictures;
    for (const FitCase& c : cases) {
        // A sprite without an image whose size is set by hand, so sizes can be tried that no
        // picture file has.
        engine::Sprite* s = engine::Sprite::create();
        s->setContentSize(c.picture);
        pictures.push_back(s);
    }
    KFavoriteAdapter* adapter = KFavoriteAdapter::create(pictures);
    EXPECT_EQ(adapter->getItemWidth(), 600);
    EXPECT_EQ(adapter->getItemHeight(), 463);
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        MenuItemSprite* item = adapter->getView(static_cast<int>(i), nullptr, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), Size(600, 463));
        EXPECT_EQ(item->getUserString(), std::to_string(i));
        EXPECT_FLOAT_EQ(pictures[i]->getScale(), cases[i].scale);
        // The picture hangs in the item's frame, at the middle of 600 x 463, while the delete
        // button is a child of the item itself.
        EXPECT_EQ(pictures[i]->getParent(), item->getNormalImage());
        EXPECT_EQ(pictures[i]->getPosition(), Vec2(300, 231.5f));
        engine::Node* del = item->getChildByTag(KFavoriteAdapter::kDeleteButtonTag);
        ASSERT_NE(del, nullptr);
        // On the right edge of the frame and 10 points below its top, which is 463.
        EXPECT_EQ(del->getPosition(), Vec2(600, 453));
    }
    EXPECT_TRUE(h.log().contains("item---------1200.000000,800.000000"));
    KFavoriteAdapter* none = KFavoriteAdapter::create({});
    EXPECT_EQ(none->getCount(), 0);
    EXPECT_TRUE(none->isEmpty());
}

// The favourites browser's row: frames 600 wide, 100 apart, paging in steps of 700.
class FavouriteRowTest : public GridTest {
protected:
    KDGridView* addFavourites(KFavoriteAdapter* adapter) {
        KDGridView* g = addGrid(Size(960, 550), Vec2(480, 280), Direction::Horizontal);
        g->m_ColumnSpacing = 100;
        g->m_Rows = 1;
        // Centres the frame in the window: 550 - 38.5 - 231.5 leaves its middle at y 280.
        g->m_TopMargin = 38.5f;
        g->m_LeftMargin = 200;
        // Makes room to bring the last frame to the same place as the first. With three favourites
        // the content is 2680 wide and the end offset -1720, so the -1400 of the third page can be
        // reached.
        g->m_RightMargin = 480;
        // Set before the adapter goes to the grid, because that is when the items and their delete
        // buttons are made.
        adapter->setDeleteCallback([this](int index, engine::Button* button) { deletes.push_back({index, button}); });
        g->setAdapter(adapter);
        g->getScrollView()->setBounceable(false);
        return g;
    }
    std::vector<std::pair<int, engine::Button*>> deletes;
};

TEST_F(FavouriteRowTest, DeleteButtonReportsItsFavourite) {
    std::vector<std::string> files(3, "images/shop_fav/fav.png");
    KDGridView* g = addFavourites(KFavoriteAdapter::createWithFiles(files));
    EXPECT_FLOAT_EQ(g->getAdjustStep(), 700);
    EXPECT_FLOAT_EQ(g->getItems()[0]->getPositionY(), 280);
    g->moveNextStep();
    // The first page has to finish before the second is asked for, as the grid drops a request
    // made while it is moving.
    h.advance(0.6f);
    g->moveNextStep();
    h.advance(0.6f);
    ASSERT_FLOAT_EQ(offset(g).x, -1400);

    auto* button = dynamic_cast<engine::Button*>(g->getItems()[2]->getChildByTag(KFavoriteAdapter::kDeleteButtonTag));
    ASSERT_NE(button, nullptr);
    Vec2 p = h.designPosition(button);
    // Pressed and let go elsewhere: nothing.
    h.down(p.x, p.y);
    // The finger leaves the button before it is lifted, which is how a player backs out of a
    // delete.
    h.move(p.x - 100, p.y - 100);
    h.up(p.x - 100, p.y - 100);
    EXPECT_TRUE(deletes.empty());

    h.tap(p.x, p.y);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].first, 2);
    EXPECT_EQ(deletes[0].second, button);
    // The button lies on top of the frame, so it has to claim the touch before the grid's menu.
    // Otherwise a delete would also open the favourite.
    EXPECT_TRUE(taps.empty());  // the frame itself was not tapped
    // The frame is tapped as an item.
    Vec2 frame = centreOf(g, 2);
    h.tap(frame.x, frame.y);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 2);
}

TEST_F(FavouriteRowTest, AFileThatIsNotAPictureShowsNothingAndLogs) {
    kitchen_test::TempDir dir;
    std::string broken = dir.path() + "/1700000000000.png";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on disk before the adapter reads it.
    std::ofstream(broken) << "not a picture";
    // Only the name is made here and no file is written, so this entry covers a favourite that is
    // gone from the disk.
    std::string missing = dir.path() + "/1700000000001.png";
    KFavoriteAdapter* adapter = KFavoriteAdapter::createWithFiles({"images/shop_fav/fav.png", broken, missing});
    EXPECT_EQ(adapter->getCount(), 3);
    size_t lines = h.log().lines().size();
    KDGridView* g = addFavourites(adapter);
    EXPECT_GT(h.log().lines().size(), lines);
    ASSERT_EQ(g->getItems().size(), 3u);
    // Every entry gets its frame and delete button; the broken ones show the stand-in only.
    for (int i = 0; i < 3; ++i) ASSERT_NE(g->getItems()[i], nullptr) << i;
    EXPECT_NE(g->getItems()[1]->getChildByTag(KFavoriteAdapter::kDeleteButtonTag), nullptr);
    // The frame's one child is the placeholder, so no half-loaded picture was added next to it.
    EXPECT_EQ(g->getItems()[1]->getNormalImage()->getChildrenCount(), 1u);
    EXPECT_NE(g->getItems()[1]->getNormalImage()->getChildByTag(KFavoriteAdapter::kPlaceholderTag), nullptr);
    EXPECT_TRUE(h.log().contains("favourite 1 has no picture"));
    h.advance(0.5f);

    // After a delete the owner gives the remaining pictures and refreshes.
    adapter->setData(KFavoriteAdapter::loadPictures({"images/shop_fav/fav.png"}));
    // The new data alone changes nothing on screen. The refresh drops the old items, and the
    // remaining favourites are numbered from 0 again.
    g->refresh();
    ASSERT_EQ(g->getItems().size(), 1u);
    EXPECT_EQ(g->getMenu()->getChildrenCount(), 1u);
}

// --- the decoration item strip ---

class StripTest : public GridTest {
protected:
    UnitScrollView* addStrip() {
        UnitScrollView* s = UnitScrollView::create(Size(160, 640));
        EXPECT_NE(s, nullptr);
        s->setDirection(Direction::Vertical);
        s->m_TopMargin = 10;
        s->m_Columns = 1;
        s->m_ColumnSpacing = 10;
        s->m_RowSpacing = 20;
        s->m_BottomMargin = 100;
        // The strip scrolls freely and can stop between two icons.
        s->m_AdjustEnabled = false;
        s->setPosition(Vec2(480, 320));
        s->setItemClickCall([this](int tag, MenuItemSprite* item, int index) { taps.push_back({tag, item, index}); });
        scene->addChild(s);
        return s;
    }
    // Returns the icon's file name only if the item's picture is a frame with exactly one sprite
    // in it. Anything else gives an empty string, which makes the comparison in the test fail.
    static std::string iconOf(MenuItemSprite* item) {
        auto* frame = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        if (!frame || frame->getChildrenCount() != 1) return "";
        auto* icon = dynamic_cast<engine::Sprite*>(frame->getChildren()[0]);
        return icon ? icon->getFileName() : "";
    }
};

struct StripCase {
    int dish, category;
    const char* name;
    int count;
};

TEST_F(StripTest, FillsWithTheFramedIconsOfTheCategory) {
    const StripCase cases[] = {
        {3, 0, "fruits", 30},       // the baked pizza reads the decoration tables
        {0, 0, "extra", 10},        // the pizza's topping tables
        {1, 1, "forks", 20},
        {2, 0, "extrarisotto", 25},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The strip combines this dish with the category to pick its table, so it has to be set
        // before loading. Category 0 gives fruits for dish 3 but extra for dish 0.
        CHOOSE_TYPE = c.dish;
        UnitScrollView* s = addStrip();
        // A new strip stays hidden until a category has been loaded into it.
        EXPECT_FALSE(s->isVisible());
        s->loadingUnitScrollViewWithType(c.category);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->getDecType(), c.name);
        ASSERT_EQ(s->getItems().size(), static_cast<size_t>(c.count));
        std::string prefix = std::string("icon_") + c.name + "/icon_" + c.name;
        // The first and the last icon are enough to show that the file numbers start at 0 and run
        // to the count minus one.
        for (int i : {0, c.count - 1}) {
            MenuItemSprite* item = s->getItems()[static_cast<size_t>(i)];
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getContentSize(), Size(124, 124));
            EXPECT_TRUE(endsWith(iconOf(item), prefix + std::to_string(i) + ".png")) << iconOf(item);
        }
        EXPECT_TRUE(h.log().contains(std::string("images/decorate/icon_category/") + prefix + "0.png"));
        s->removeFromParent();
    }
}

TEST_F(StripTest, ReloadingStartsOverAndAnEmptyCategoryKeepsTheWindow) {
    CHOOSE_TYPE = 1;
    UnitScrollView* s = addStrip();
    s->loadingUnitScrollViewWithType(2);  // 20 plates
    float top = s->getVerticalEndOffset();
    // The content is 10 + 2480 + 380 + 100 = 2970 high: margin, twenty frames of 124, nineteen
    // gaps of 20 and the bottom margin. In the 640-point window this gives -2330.
    EXPECT_FLOAT_EQ(top, 640 - (10 + 20 * 124 + 19 * 20 + 100));
    EXPECT_FLOAT_EQ(offset(s).y, top);
    h.drag(Vec2(480, 200), Vec2(480, 500), 0.3f);
    h.advance(1);
    // The finger moves 300 points. The limit of 250 leaves some room but still proves that the
    // strip is well away from its top before it is loaded again.
    EXPECT_GT(offset(s).y, top + 250);

    MenuItemSprite* before = s->getItems()[5];
    s->loadingUnitScrollViewWithType(2);
    ASSERT_EQ(s->getItems().size(), 20u);
    EXPECT_NE(s->getItems()[5], before);
    EXPECT_TRUE(endsWith(iconOf(s->getItems()[5]), "icon_plates5.png"));
    // Loading the same category again is a full reload: the strip returns to its top and does not
    // keep the place it was scrolled to.
    EXPECT_FLOAT_EQ(offset(s).y, top);
    Vec2 p = centreOf(s, 0);
    h.tap(p.x, p.y);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].index, 0);

    // "none" has no items: the old ones go, size and offset stay, the name changes.
    Size content = s->getContainer()->getContentSize();
    s->loadingUnitScrollViewWithType(4);
    EXPECT_EQ(s->getDecType(), "none");
    EXPECT_TRUE(s->getItems().empty());
    EXPECT_EQ(s->getMenu()->getChildrenCount(), 0u);
    EXPECT_EQ(s->getContainer()->getContentSize(), content);
    EXPECT_FLOAT_EQ(offset(s).y, top);
}

TEST_F(StripTest, UnknownDishOrCategoryLeavesTheStripAsItIs) {
    UnitScrollView* s = addStrip();
    CHOOSE_TYPE = -1;
    s->loadingUnitScrollViewWithType(0);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getDecType(), "");
    CHOOSE_TYPE = 2;
    // Gives the strip real content, so the calls that follow have something they could wrongly
    // change.
    s->loadingUnitScrollViewWithType(1);
    CHOOSE_TYPE = 3;
    // A value below the range, the first one past it and one further out. Each must leave the name
    // and the 20 forks untouched, although the dish has changed in the meantime.
    for (int category : {-1, 4, 9}) s->loadingUnitScrollViewWithType(category);
    EXPECT_EQ(s->getDecType(), "forks");
    EXPECT_EQ(s->getItems().size(), 20u);
}

}  // namespace
