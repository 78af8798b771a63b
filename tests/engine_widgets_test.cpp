// Text labels, menus, buttons, check boxes, the scroll view and the bar progress display,
// driven through the real touch dispatch and clock of the headless harness.
//
// Pictures are made in memory (solid colours) and put into the texture cache under file
// names, so the widgets that load files find them; the screenshot at the end uses the
// game's own art to show the widgets together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using kitchen_test::Harness;

// Builds small scenes, sends simulated touches and clock steps through the harness, and checks the
// widgets' state, their callbacks or the pixels drawn. A test usually adds its widgets to the
// scene, calls run to put that scene on screen, and then taps, drags or advances time. The menu,
// scroll view and label fixtures extend a common one that holds the harness and the scene, while
// the large-screen label test sets up its own harness. Pixel checks read back a frame and look up
// points counted from the bottom left. Two tests switch a widget's touch handling off and call its
// touch handlers directly.
const char* const kFont = "images/dialog/SWZ721KR.TTF";

// A solid picture of w x h in memory.
Texture2D* solid(int w, int h, Color4B c) {
    // Four bytes per pixel, so a 100 x 60 picture takes 24000. The cast comes first so that the
    // product is computed in size_t and not in int.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture2D::createWithRGBA(px.data(), w, h, true);
}

// Each call makes a new texture, so two boxes share nothing. The default opaque red counts as lit
// in Pixels::lit.
Sprite* box(int w, int h, Color4B c = Color4B(255, 0, 0, 255)) { return Sprite::createWithTexture(solid(w, h, c)); }

// Makes `name` loadable as a picture file.
void registerPicture(const std::string& name, int w, int h, Color4B c) {
    // The cache key is the resolved full path, not the short name. Call this before creating the
    // widget, which otherwise finds no picture under that name.
    Director::getInstance()->getTextureCache()->addTexture(FileUtils::getInstance()->fullPathForFilename(name),
                                                           solid(w, h, c));
}

// A copy of one frame, four bytes per pixel, with the top row first. Coordinates count frame
// pixels, which match world units only when the screen has the size of the design area.
struct Pixels {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    // World point (origin bottom-left) to the pixel there.
    Color4B at(int x, int y) const {
        // Flips y, because the rows are stored from the top. In a 960 x 640 frame the point (110,
        // 110) is in row 529, at byte (529 * 960 + 110) * 4. The point must lie inside the frame,
        // as nothing checks it here.
        size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        return Color4B(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
    // One bright channel is enough, so pure blue text is lit. Alpha is ignored, and the faint edge
    // pixels of a glyph don't count.
    bool lit(int x, int y) const {
        Color4B p = at(x, y);
        return p.r > 128 || p.g > 128 || p.b > 128;
    }
};

// A listener under everything that counts the touches reaching it.
struct Floor {
    int began = 0;
    // The listener keeps a pointer to this object, so a Floor has to stay in place for as long as
    // touches are sent. The layer's order of -100 puts it beneath the widgets, and scene graph
    // priority offers a touch to what is on top first. The count therefore rises only when nothing
    // above has swallowed the touch.
    explicit Floor(Scene* scene) {
        auto* layer = Layer::create();
        scene->addChild(layer, -100);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            ++began;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    }
};

// Common base of the widget tests: a harness with its screen set up and an empty scene for the
// test to fill. The coordinates in the tests are fixed numbers that assume a 960 x 640 window, so
// SetUp stops the test if the window has another size.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        h.setUpScreen();
        ASSERT_EQ(Director::getInstance()->getWinSize(), Size(960, 640));
        scene = Scene::create();
    }
    void run() { h.runScene(scene); }
    // The picture shows the state at the time of the call. Tests change a widget and read the
    // pixels straight away, without stepping a frame themselves.
    Pixels pixels() {
        Pixels p;
        EXPECT_TRUE(h.readPixels(p.rgba, p.w, p.h));
        return p;
    }

    Harness h;
    Scene* scene = nullptr;
};

// --- menus ---

struct MenuFixture : Widgets {
    Menu* menu = nullptr;
    MenuItemSprite* item = nullptr;
    Sprite *normal = nullptr, *selected = nullptr, *disabled = nullptr;
    int activations = 0;
    Ref* sender = nullptr;

    // One 100 x 60 item centred at (300, 200).
    void build() {
        // Three colours for the three states. The item covers x 250 to 350 and y 170 to 230, and
        // the touch paths in the tests are chosen around that box.
        normal = box(100, 60);
        selected = box(100, 60, Color4B(0, 255, 0, 255));
        disabled = box(100, 60, Color4B(0, 0, 255, 255));
        item = MenuItemSprite::create(normal, selected, disabled, [this](Ref* s) {
            ++activations;
            sender = s;
        });
        menu = Menu::create({item});
        // A new menu sits at the window's centre, (480, 320). Without this line the item would end
        // up at (780, 520) and the taps would miss it.
        menu->setPosition(Vec2(0, 0));
        item->setPosition(Vec2(300, 200));
        scene->addChild(menu);
    }
};

TEST_F(MenuFixture, ItemActivatesOnlyWhenReleasedOnIt) {
    build();
    run();
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down, moves..., up
        int activations;
    } cases[] = {
        {"tap", {{300, 200}, {300, 200}}, 1},
        {"tap on the edge", {{250, 170}, {250, 170}}, 1},
        {"slide off and release outside", {{300, 200}, {420, 200}, {420, 200}}, 0},
        {"slide off and back", {{300, 200}, {420, 200}, {310, 210}, {310, 210}}, 1},
        {"press outside, release on it", {{420, 200}, {300, 200}, {300, 200}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activations = 0;
        sender = nullptr;
        h.down(c.path.front().x, c.path.front().y);
        // The first point is the press and the last one the release, so the loop sends just the
        // points between them. A two-point path sends no move. Writing i + 1 on the left avoids
        // subtracting from an unsigned size.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) h.move(c.path[i].x, c.path[i].y);
        h.up(c.path.back().x, c.path.back().y);
        EXPECT_EQ(activations, c.activations);
        if (c.activations) { EXPECT_EQ(sender, item); }
        // However the gesture ended, the item must be back to unselected, or the next case would
        // start from a pressed item.
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(MenuFixture, ShowsSelectedImageWhilePressedAndDisabledImageWhenDisabled) {
    build();
    run();
    h.down(300, 200);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    h.move(500, 200);  // off the item: back to normal
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    h.move(300, 200);
    EXPECT_TRUE(selected->isVisible());
    h.up(300, 200);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    // The disabled picture replaces the normal one, and the item keeps its 100 x 60 size so that a
    // menu's layout doesn't shift.
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(item->getContentSize(), Size(100, 60));

    // A fading menu fades its pictures.
    menu->setOpacity(100);
    // The opacity passes from the menu through the item to the picture. A picture that is itself
    // fully opaque then shows exactly the menu's 100.
    EXPECT_EQ(disabled->getDisplayedOpacity(), 100);
}

TEST_F(MenuFixture, MissingSelectedImageKeepsTheNormalOne) {
    normal = box(80, 40);
    // The item has neither a selected picture nor a callback, so both the press and the release
    // must cope with what is absent.
    item = MenuItemSprite::create(normal, nullptr);
    menu = Menu::create({item});
    menu->setPosition(Vec2(0, 0));
    item->setPosition(Vec2(300, 200));
    scene->addChild(menu);
    run();
    h.down(300, 200);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());
    h.up(300, 200);
}

TEST_F(MenuFixture, DisabledOrHiddenMenusClaimNothing) {
    // The Floor shows where the touch went: a count of 1 means that it passed the menu, and 0 that
    // the menu swallowed it.
    Floor floor(scene);
    build();
    run();
    struct Case {
        const char* what;
        bool menuEnabled, itemEnabled, itemVisible, parentVisible;
    } cases[] = {
        {"menu disabled", false, true, true, true},
        {"item disabled", true, false, true, true},
        {"item hidden", true, true, false, true},
        {"parent hidden", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets all four switches, so nothing carries over from the case before. Exactly
        // one of them is off in each row, which shows that each is enough by itself.
        menu->setEnabled(c.menuEnabled);
        item->setEnabled(c.itemEnabled);
        item->setVisible(c.itemVisible);
        menu->setVisible(c.parentVisible);
        floor.began = 0;
        activations = 0;
        h.tap(300, 200);
        // Not activating isn't sufficient. A disabled menu that still swallowed the touch would
        // block whatever lies beneath it.
        EXPECT_EQ(floor.began, 1);
        EXPECT_EQ(activations, 0);
    }
    // And all on again: the menu swallows the touch.
    menu->setEnabled(true);
    item->setEnabled(true);
    item->setVisible(true);
    menu->setVisible(true);
    floor.began = 0;
    h.tap(300, 200);
    EXPECT_EQ(floor.began, 0);
    EXPECT_EQ(activations, 1);
}

TEST_F(Widgets, TopmostOfTwoOverlappingMenusGetsTheTap) {
    int hits[2] = {0, 0};
    Menu* menus[2];
    for (int i = 0; i < 2; ++i) {
        // i is captured by value so that each callback keeps its own index, while hits is shared
        // by reference and has to outlive the menus' use.
        auto* item = MenuItemSprite::create(box(100, 100), nullptr, [&hits, i](Ref*) { ++hits[i]; });
        menus[i] = Menu::create({item});
        menus[i]->setPosition(Vec2(400, 300));
        scene->addChild(menus[i], i);
    }
    run();
    h.tap(400, 300);
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1], 1);
    // Order 5 puts the first menu above the second, which has order 1. The test steps no frame
    // before the next tap, so touch order has to follow the new drawing order by then.
    scene->reorderChild(menus[0], 5);
    h.tap(400, 300);
    EXPECT_EQ(hits[0], 1);
    EXPECT_EQ(hits[1], 1);
}

TEST_F(Widgets, MenuCallbackMayRemoveTheMenu) {
    // A dialog removes itself from inside its button's callback.
    auto* holder = Node::create();
    scene->addChild(holder);
    int calls = 0;
    // The removal happens while the menu is still handling the release. The scene holds the menu
    // through holder, so the menu must survive until its own handler has returned.
    auto* item = MenuItemSprite::create(box(100, 100), nullptr, [&](Ref*) {
        ++calls;
        holder->removeFromParent();
    });
    auto* menu = Menu::create({item});
    menu->setPosition(Vec2(400, 300));
    holder->addChild(menu);
    run();
    h.tap(400, 300);
    // One more frame runs after the removal, so that anything still tied to the removed nodes
    // would show up here.
    h.frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Widgets, MenuAlignsItemsAroundItsOrigin) {
    auto* a = MenuItemSprite::create(box(100, 40), nullptr);
    auto* b = MenuItemSprite::create(box(60, 40), nullptr);
    auto* menu = Menu::create({a, b});
    menu->alignItemsHorizontallyWithPadding(50);
    // 100 + 50 + 60 = 210 wide, from -105 to 105.
    EXPECT_FLOAT_EQ(a->getPositionX(), -55);
    // Positions are item centres. The second item starts at -105 + 100 + 50 = 45, and half its
    // width of 60 brings it to 75. The first one's centre is at -105 + 50 = -55.
    EXPECT_FLOAT_EQ(b->getPositionX(), 75);
    EXPECT_FLOAT_EQ(a->getPositionY(), 0);
    EXPECT_EQ(menu->getPosition(), Vec2(480, 320));  // a new menu sits at the window's centre
}

TEST_F(Widgets, MenuCanBeDrivenFromOutside) {
    int hits = 0;
    auto* item = MenuItemSprite::create(box(100, 100), nullptr, [&](Ref*) { ++hits; });
    auto* menu = Menu::create({item});
    menu->setPosition(Vec2(400, 300));
    scene->addChild(menu);
    // This stops the menu from receiving dispatched touches, but its handlers still work when
    // called directly, as a parent that forwards touches would do.
    menu->setTouchEnabled(false);
    run();
    h.tap(400, 300);
    EXPECT_EQ(hits, 0);

    Touch touch;
    touch.setTouchInfo(0, Vec2(400, 300), true);
    ASSERT_TRUE(menu->onTouchBegan(&touch, nullptr));
    // A cancel ends the press without activating and clears the selection. The second onTouchBegan
    // then shows that the menu can take a new press after it.
    menu->onTouchCancelled(&touch, nullptr);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(item->isSelected());
    ASSERT_TRUE(menu->onTouchBegan(&touch, nullptr));
    menu->onTouchEnded(&touch, nullptr);
    EXPECT_EQ(hits, 1);
}

// --- buttons and check boxes ---

TEST_F(Widgets, ButtonReportsEachPhaseOfAPress) {
    // The pictures are registered before Button::create, which asks for them by name and takes its
    // 120 x 80 size from them.
    registerPicture("test/button.png", 120, 80, Color4B(200, 0, 0, 255));
    registerPicture("test/button_down.png", 120, 80, Color4B(0, 200, 0, 255));
    Floor floor(scene);
    auto* button = Button::create("test/button.png", "test/button_down.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(120, 80));
    button->setPosition(Vec2(500, 300));
    button->setTag(7);
    std::vector<int> events;
    button->addTouchEventListener([&](Ref* sender, int type) {
        EXPECT_EQ(static_cast<Node*>(sender)->getTag(), 7);
        events.push_back(type);
    });
    scene->addChild(button);
    run();

    // The button covers x 440 to 560. Moves are reported even when the finger is outside, and the
    // place of release decides between ENDED and CANCELED. The row in plain numbers also fixes the
    // event values: 0 for the press, 1 for a move and 2 for a release on the button.
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        std::vector<int> events;
    } cases[] = {
        {"tap", {{500, 300}, {500, 300}}, {Button::BEGAN, Button::ENDED}},
        {"wiggle inside", {{500, 300}, {530, 310}, {530, 310}}, {Button::BEGAN, Button::MOVED, Button::ENDED}},
        {"slide off", {{500, 300}, {700, 300}, {700, 300}}, {Button::BEGAN, Button::MOVED, Button::CANCELED}},
        {"slide off and back", {{500, 300}, {700, 300}, {510, 300}, {510, 300}}, {0, 1, 1, 2}},
        {"press beside it", {{700, 300}, {500, 300}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        h.down(c.path.front().x, c.path.front().y);
        for (size_t i = 1; i + 1 < c.path.size(); ++i) h.move(c.path[i].x, c.path[i].y);
        h.up(c.path.back().x, c.path.back().y);
        EXPECT_EQ(events, c.events);
    }

    // Pressed picture while held; grows only with the pressed action on.
    h.down(500, 300);
    EXPECT_EQ(button->getShownRenderer(), button->getPressedRenderer());
    EXPECT_FLOAT_EQ(button->getShownRenderer()->getScale(), 1);
    h.up(500, 300);
    EXPECT_EQ(button->getShownRenderer(), button->getNormalRenderer());
    button->setPressedActionEnabled(true);
    h.down(500, 300);
    // The pressed action enlarges the picture while it is held. The release has to set the scale
    // back to 1, or the button would stay enlarged.
    EXPECT_GT(button->getShownRenderer()->getScale(), 1);
    h.up(500, 300);
    EXPECT_FLOAT_EQ(button->getShownRenderer()->getScale(), 1);

    // Disabled or hidden: the touch goes past it.
    for (bool hide : {false, true}) {
        // The first round disables a visible button and the second hides an enabled one, so each
        // condition is tested alone.
        button->setEnabled(hide);
        button->setVisible(!hide);
        events.clear();
        floor.began = 0;
        h.tap(500, 300);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(floor.began, 1);
    }
}

TEST_F(Widgets, CheckBoxTogglesOnTapAndReports) {
    registerPicture("test/off.png", 100, 50, Color4B(90, 90, 90, 255));
    registerPicture("test/on.png", 100, 50, Color4B(0, 220, 0, 255));
    // As the settings panel makes them: one background three times, one mark twice.
    auto* check = CheckBox::create("test/off.png", "test/off.png", "test/on.png", "test/off.png", "test/on.png");
    ASSERT_NE(check, nullptr);
    check->setPosition(Vec2(300, 300));
    std::vector<int> events;
    check->addEventListener([&](Ref* sender, int type) {
        EXPECT_EQ(sender, check);
        events.push_back(type);
    });
    scene->addChild(check);
    run();

    EXPECT_FALSE(check->isSelected());
    // While the box is unselected there is no shown mark. After the first tap has been undone the
    // mark's sprite still exists, hidden, which is why the later checks go through
    // getCrossRenderer.
    EXPECT_EQ(check->getShownCross(), nullptr);
    h.tap(300, 300);
    EXPECT_TRUE(check->isSelected());
    ASSERT_NE(check->getShownCross(), nullptr);
    EXPECT_TRUE(check->getShownCross()->isVisible());
    h.tap(310, 290);
    EXPECT_FALSE(check->isSelected());
    EXPECT_FALSE(check->getCrossRenderer()->isVisible());
    EXPECT_EQ(events, (std::vector<int>{CheckBox::SELECTED, CheckBox::UNSELECTED}));

    // Released beside it: no change. Set from code: no report.
    h.down(300, 300);
    h.up(500, 300);
    // Setting the state from code must not call the listener, otherwise code that restores a saved
    // setting would be treated as a user's tap.
    check->setSelected(true);
    EXPECT_TRUE(check->getCrossRenderer()->isVisible());
    EXPECT_EQ(events.size(), 2u);

    // The mark is drawn over the background.
    Pixels p = pixels();
    Color4B c = p.at(300, 300);
    // The background has 90 in all three channels. A green of 220 with no red means that the mark
    // covers it at this point and isn't hidden behind it.
    EXPECT_EQ(c.g, 220);
    EXPECT_EQ(c.r, 0);
}

// --- scroll view ---

struct ScrollFixture : Widgets, ScrollViewDelegate {
    ScrollView* view = nullptr;
    int scrolls = 0;
    // Counts the reports, so that a test can also check that they stop once the content is at
    // rest.
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    // A 400 x 200 view at (100, 100) over a 1000 x 200 strip.
    void build(ScrollView::Direction dir = ScrollView::Direction::Horizontal) {
        // Replaces the view pointer, so a test that builds again has to take the old view out of
        // the scene first.
        view = ScrollView::create(Size(400, 200));
        view->setPosition(Vec2(100, 100));
        view->setDirection(dir);
        view->setContentSize(Size(1000, 200));
        view->setDelegate(this);
        // The strip fills the content with red, which makes visible where the view cuts it off.
        // The scene adds the view after it is complete.
        view->getContainer()->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 1000, 200));
        scene->addChild(view);
    }
    float offsetX() const { return view->getContentOffset().x; }
};

TEST_F(ScrollFixture, DragMovesTheContentAndItGlidesOn) {
    build();
    run();
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(1000, 200));
    // The smallest offset is the view's width minus the content's: 400 - 1000 = -600, where the
    // strip's right end meets the view's right edge.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-600, 0));
    h.down(400, 200);
    h.move(397, 230);  // under the threshold: nothing moves yet
    EXPECT_FLOAT_EQ(offsetX(), 0);
    EXPECT_FALSE(view->isTouchMoved());
    // Five moves bring the finger from 400 to 300. The offset ends at exactly -100, so the
    // distance covered before the threshold was passed isn't lost.
    for (int x = 380; x >= 300; x -= 20) h.move(static_cast<float>(x), 240);
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(offsetX(), -100);  // follows the finger, only sideways
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    h.up(300, 240);
    // Taken before the clock runs, so that the check below measures the glide after the release
    // and not the drag.
    float atRelease = offsetX();
    h.advance(1.5f);
    EXPECT_LT(offsetX(), atRelease - 50);  // thrown to the left
    EXPECT_GE(offsetX(), -600);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_GT(scrolls, 5);
}

TEST_F(ScrollFixture, BouncesBackInsideItsBounds) {
    struct Case {
        const char* what;
        bool bounceable;
        float dragTo;        // x where the finger ends; the drag starts at 300
        float maxDuringDrag; // the largest offset allowed while held
        float settled;
    } cases[] = {
        {"bounceable past the start", true, 450, 150, 0},
        {"rigid past the start", false, 450, 0, 0},
        {"bounceable past the end", true, -500, 0, -600},
    };
    // The scene is already running here, so the views built in the loop join a live scene.
    run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (view) view->removeFromParent();
        // A new view for each case starts at offset 0, so no case inherits the position or
        // movement of the one before.
        build();
        view->setBounceable(c.bounceable);
        h.down(300, 200);
        // Starts far below the offsets that can occur, so that the first move sets it. The third
        // case goes only to negative offsets and needs this.
        float maxSeen = -1e9f;
        int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            // Ten equal steps: towards 450 the finger moves 15 at a time, towards -500 it moves
            // 80. The second drag covers 800, which is 200 more than the content can scroll.
            h.move(300 + (c.dragTo - 300) * i / steps, 200);
            maxSeen = std::max(maxSeen, offsetX());
        }
        EXPECT_LE(maxSeen, c.maxDuringDrag + 0.01f);
        // The upper limit alone would also pass for a view that refused to move, so a bounceable
        // one must have gone beyond 100 of the 150 dragged.
        if (c.dragTo > 300 && c.bounceable) { EXPECT_GT(maxSeen, 100); }
        h.up(c.dragTo, 200);
        h.advance(1.5f);
        EXPECT_NEAR(offsetX(), c.settled, 0.01f);
        EXPECT_FALSE(view->isDragging());
    }
}

TEST_F(ScrollFixture, AnimatedOffsetArrivesOnTime) {
    build();
    run();
    view->setContentOffsetInDuration(Vec2(-300, 0), 2.0f);
    h.advance(1.0f);
    // The movement is linear, 300 units in 2 seconds, so it is halfway after one second. The
    // tolerance of 3 equals 0.02 seconds of travel.
    EXPECT_NEAR(offsetX(), -150, 3);
    h.advance(1.0f);
    EXPECT_FLOAT_EQ(offsetX(), -300);
    EXPECT_FALSE(view->isScrolling());
    int before = scrolls;
    h.advance(0.5f);
    EXPECT_EQ(scrolls, before);  // nothing changes after the end, nothing is reported

    // Past the end on purpose, as a sliding strip does: it stays there.
    view->setContentOffsetInDuration(Vec2(-800, 0), 0.5f);
    h.advance(1.0f);
    EXPECT_FLOAT_EQ(offsetX(), -800);
}

TEST_F(ScrollFixture, DrawsOnlyInsideItsView) {
    build();
    run();
    // The view covers x 100 to 500 and y 100 to 300. The points lie 5 to 10 units from its edges,
    // which leaves room for rounding at the border.
    Pixels p = pixels();
    EXPECT_EQ(p.at(110, 110).r, 255);
    EXPECT_EQ(p.at(495, 295).r, 255);
    EXPECT_EQ(p.at(505, 200).r, 0);  // the container goes on to x 1100, unseen
    EXPECT_EQ(p.at(300, 305).r, 0);
    EXPECT_EQ(p.at(95, 200).r, 0);
}

TEST_F(ScrollFixture, CanBeDrivenFromOutside) {
    build(ScrollView::Direction::Vertical);
    // The height is now 600 against a view of 200, so the smallest offset is 200 - 600 = -400 and
    // scrolling goes up and down.
    view->setContentSize(Size(400, 600));
    view->setTouchEnabled(false);
    run();
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -400));
    // With touch switched off, a dispatched drag inside the view must leave the content where it
    // is.
    h.drag({300, 200}, {300, 300}, 0.3f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);

    Touch touch;
    touch.setTouchInfo(0, Vec2(300, 150), true);
    ASSERT_TRUE(view->onTouchBegan(&touch, nullptr));
    EXPECT_TRUE(view->isDragging());
    // The last argument is true where a touch begins and false where the same touch goes on, so
    // the view can measure the 30 units from 150 down to 120.
    touch.setTouchInfo(0, Vec2(300, 120), false);
    view->onTouchMoved(&touch, nullptr);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -30);
    view->onTouchCancelled(&touch, nullptr);
    EXPECT_FALSE(view->isDragging());
    touch.setTouchInfo(0, Vec2(700, 150), true);
    EXPECT_FALSE(view->onTouchBegan(&touch, nullptr));  // outside the view
}

// --- labels ---

struct LabelFixture : Widgets {
    Label* label = nullptr;
    // Lit rows and columns of the label's box on screen.
    std::vector<int> litRows, litColumns;
    // Reads the frame once and notes each row and column that has a lit pixel, one entry each
    // because of the breaks. Both lists rise, so front() is the bottom row or left column and
    // back() the opposite edge. They are empty when nothing is lit, so check that before using
    // either end. The right and top limits are excluded.
    void scan(const Rect& r) {
        Pixels p = pixels();
        litRows.clear();
        litColumns.clear();
        for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y)
            for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x)
                if (p.lit(x, y)) {
                    litRows.push_back(y);
                    break;
                }
        for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x)
            for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y)
                if (p.lit(x, y)) {
                    litColumns.push_back(x);
                    break;
                }
    }
};

TEST_F(LabelFixture, LongTextWrapsInsideItsBox) {
    label = Label::createWithTTF(
        "Are you sure you want to start over with a new Food? Everything on the table will be put away.", kFont, 30,
        Size(425, 140), TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_TRUE(label->hasFont());
    label->setPosition(Vec2(480, 320));
    scene->addChild(label);
    run();
    EXPECT_EQ(label->getContentSize(), Size(425, 140));
    ASSERT_NE(label->getTexture(), nullptr);
    // At this screen size one world unit is one pixel, so the texture has the size of the box, 425
    // x 140.
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 425);
    EXPECT_EQ(label->getTexture()->getPixelsHigh(), 140);
    EXPECT_GE(label->getStringNumLines(), 3u);

    // Nothing lit outside the box; inside, separate bands of text from the top down.
    scan(Rect(0, 0, 960, 640));
    ASSERT_FALSE(litRows.empty());
    // Half the box is 212.5 wide, rounded up to 213 so that the half pixel at either side doesn't
    // fail the check.
    EXPECT_GE(litColumns.front(), 480 - 213);
    EXPECT_LE(litColumns.back(), 480 + 213);
    EXPECT_GE(litRows.front(), 320 - 70);
    EXPECT_LE(litRows.back(), 320 + 70);
    // Starts at 1 for the first band, and a gap between neighbouring entries opens another. Rows
    // 10, 11, 12, 20, 21 would give two bands.
    int bands = 1;
    for (size_t i = 1; i < litRows.size(); ++i)
        if (litRows[i] != litRows[i - 1] + 1) ++bands;
    EXPECT_GE(bands, 3);
}

TEST(LabelOnALargeScreen, DrawsSharpGlyphsThatStayInTheBox) {
    const char* text = "Are you sure you want to start over with a new Food?";
    // Uses its own harness, because the common fixture insists on the smaller screen. Layout stays
    // in design units while the frame has twice as many pixels each way.
    Harness h(1920, 1280);  // twice the design area
    h.setUpScreen();
    auto* scene = Scene::create();
    auto* label = Label::createWithTTF(text, kFont, 30, Size(425, 140));
    label->setPosition(Vec2(480, 320));
    scene->addChild(label);
    auto* free = Label::createWithTTF("Settings", kFont, 40);
    free->setPosition(Vec2(480, 520));
    scene->addChild(free);
    h.runScene(scene);
    EXPECT_GE(label->getStringNumLines(), 3u);
    EXPECT_EQ(label->getContentSize(), Size(425, 140));
    ASSERT_NE(label->getTexture(), nullptr);
    // 425 x 140 units at two pixels per unit give 850 x 280. A texture of the smaller size would
    // be stretched when drawn, and the glyphs would look soft.
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 850);
    EXPECT_EQ(label->getTexture()->getPixelsHigh(), 280);
    // This label has no box, so its size comes from the measured text. The 4 pixels allow for
    // rounding when that size is doubled.
    EXPECT_NEAR(free->getTexture()->getPixelsWide(), 2 * free->getContentSize().width, 4);
    h.advance(0.1f);
    EXPECT_EQ(label->getTextureRebuildCount(), 1u);

    // In frame pixels the box is x 535..1384, y 500..779. No glyph is cut at its right edge
    // (a line broken at one size of the font and drawn at another would be).
    Pixels p;
    ASSERT_TRUE(h.readPixels(p.rgba, p.w, p.h));
    ASSERT_EQ(p.w, 1920);
    int litInside = 0;
    for (int y = 500; y < 780; ++y) {
        // Column 1384 is the last one in the box and 1385 the first one outside. A lit pixel in
        // either means that a glyph touches the edge or runs over it.
        EXPECT_FALSE(p.lit(1384, y)) << y;
        EXPECT_FALSE(p.lit(1385, y)) << y;
        for (int x = 535; x < 1384; ++x) litInside += p.lit(x, y);
    }
    // Guards the edge checks above, which a label that drew nothing would pass too.
    EXPECT_GT(litInside, 5000);
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "/label-2x.png"));
}

TEST_F(LabelFixture, AlignsItsLinesInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool nearLeft, nearRight, nearTop, nearBottom;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    label = Label::createWithTTF("Yes", kFont, 30, Size(300, 200));
    // With the anchor in the corner the box runs from (100, 100) to (400, 300), which the margins
    // below are measured from.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(100, 100));
    scene->addChild(label);
    run();
    for (const Case& c : cases) {
        label->setAlignment(c.h, c.v);
        scan(Rect(100, 100, 300, 200));
        ASSERT_FALSE(litColumns.empty());
        // The distances from the text to the four sides of the box. If the last lit column is 396,
        // the right margin is 400 - 396 = 4.
        int left = litColumns.front() - 100, right = 400 - litColumns.back();
        int bottom = litRows.front() - 100, top = 300 - litRows.back();
        EXPECT_EQ(left < 10, c.nearLeft) << left;
        EXPECT_EQ(right < 10, c.nearRight) << right;
        // The limit is wider than for the sides, because a line keeps room above and below its
        // letters. "Yes" has nothing under the baseline, so that room stays dark, which also
        // explains the tolerance of 12 further down.
        EXPECT_EQ(top < 15, c.nearTop) << top;
        EXPECT_EQ(bottom < 15, c.nearBottom) << bottom;
        if (c.h == TextHAlignment::Center) { EXPECT_NEAR(left, right, 3); }
        if (c.v == TextVAlignment::Center) { EXPECT_NEAR(top, bottom, 12); }
    }
}

TEST_F(LabelFixture, TextIsUprightAndTakesTheNodeColour) {
    // An underscore sits under the baseline: low in the line, if the text is not upside down.
    label = Label::createWithTTF("_", kFont, 60);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(200, 200));
    label->setColor(Color3B{0, 0, 255});
    scene->addChild(label);
    run();
    Size s = label->getContentSize();
    ASSERT_GT(s.height, 40);
    scan(Rect(200, 200, s.width, s.height));
    ASSERT_FALSE(litRows.empty());
    // The highest lit row has to be in the lower half, so the whole underscore is low and not just
    // a part of it.
    EXPECT_LT(litRows.back(), 200 + s.height / 2);
    Pixels p = pixels();
    // Takes the middle of the stroke, one row above its lowest lit row, to avoid the blended
    // pixels at its edge.
    Color4B c = p.at(litColumns[litColumns.size() / 2], litRows.front() + 1);
    EXPECT_EQ(c.r, 0);
    EXPECT_GT(c.b, 200);
}

TEST_F(LabelFixture, TextureIsRemadeOnlyWhenTextOrStyleChanges) {
    engine::Director::getInstance()->setSkipDrawing(false);  // this counts what drawing does
    label = Label::createWithTTF("one", kFont, 30);
    scene->addChild(label);
    run();
    h.advance(0.1f);
    EXPECT_EQ(label->getTextureRebuildCount(), 1u);
    float oneWidth = label->getContentSize().width;

    // The same text again, and then properties that are applied when the texture is drawn. None of
    // them changes the texture's content, so the count must stay at 1.
    label->setString("one");
    label->setColor(Color3B{255, 0, 0});
    label->setOpacity(128);
    label->setPosition(Vec2(100, 100));
    h.frame();
    EXPECT_EQ(label->getTextureRebuildCount(), 1u);

    label->setString("two three");
    EXPECT_GT(label->getContentSize().width, oneWidth);  // measured at once
    // Two new texts and a new alignment come before the next drawing. They are merged into one
    // rebuild, so the count goes from 1 to 2 and not to 4.
    label->setString("two three four");
    label->setAlignment(TextHAlignment::Center);
    EXPECT_EQ(label->getTextureRebuildCount(), 1u);  // ... but drawn lazily
    h.advance(0.1f);
    EXPECT_EQ(label->getTextureRebuildCount(), 2u);

    label->setString("");
    h.frame();
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelFixture, MissingFontLogsOnceAndDrawsNothing) {
    label = Label::createWithTTF("hello", "fonts/no-such-font.ttf", 30, Size(200, 50));
    // A missing font still gives a usable label, so callers can place it and add it to a scene as
    // usual.
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->hasFont());
    label->setPosition(Vec2(480, 320));
    scene->addChild(label);
    run();
    // New text and a new size after the failure would be chances to look for the font again. The
    // single log entry below shows that they don't repeat the message.
    label->setString("still nothing");
    label->setDimensions(300, 80);
    h.advance(0.1f);
    EXPECT_EQ(h.log().count("no-such-font"), 1);
    EXPECT_EQ(label->getString(), "still nothing");
    // The box sets the size even without a font, so a layout built around the label keeps its
    // shape.
    EXPECT_EQ(label->getContentSize(), Size(300, 80));
    EXPECT_EQ(label->getTexture(), nullptr);
    scan(Rect(0, 0, 960, 640));
    EXPECT_TRUE(litRows.empty());
}

// --- progress bar ---

TEST_F(Widgets, ProgressBarClampsAndCutsFromItsMidpoint) {
    auto* bar = ProgressTimer::create(box(200, 100));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::BAR);
    // Values outside 0 to 100 are pulled to the nearer limit, and a fraction such as 37.5 is kept
    // without rounding.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{-10, 0}, {37.5f, 37.5f}, {150, 100}}) {
        bar->setPercentage(in);
        EXPECT_FLOAT_EQ(bar->getPercentage(), out);
    }
    struct Case {
        Vec2 midpoint, rate;
        Rect visible;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, Rect(0, 0, 0.25f, 1)},      // from the left edge
        {{1, 0.5f}, {1, 0}, Rect(0.75f, 0, 0.25f, 1)},  // from the right edge
        {{0.5f, 0}, {0, 1}, Rect(0, 0, 1, 0.25f)},      // growing upwards
        {{0.5f, 1}, {0, 1}, Rect(0, 0.75f, 1, 0.25f)},  // shrinking towards the top
        {{0.5f, 0.5f}, {1, 1}, Rect(0.375f, 0.375f, 0.25f, 0.25f)},
    };
    bar->setPercentage(25);
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        // In a direction with rate 1 the visible size is the percentage, and with rate 0 it is the
        // full picture. The start is the midpoint times the hidden rest: at 25 percent a midpoint
        // of 1 gives 0.75, and 0.5 gives 0.375.
        Rect r = bar->getVisibleFraction();
        EXPECT_NEAR(r.getMinX(), c.visible.getMinX(), 1e-6);
        EXPECT_NEAR(r.getMinY(), c.visible.getMinY(), 1e-6);
        EXPECT_NEAR(r.size.width, c.visible.size.width, 1e-6);
        EXPECT_NEAR(r.size.height, c.visible.size.height, 1e-6);
    }
}

TEST_F(Widgets, ProgressBarDrawsTheMatchingPartOfThePicture) {
    // Left half red, right half green: a bar from the right edge at 50 % must show green only.
    std::vector<unsigned char> px(200 * 100 * 4);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // Four bytes per pixel with row after row of 200, so the colour change lies between
            // columns 99 and 100.
            unsigned char* p = &px[(y * 200 + x) * 4];
            p[0] = x < 100 ? 255 : 0;
            p[1] = x < 100 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    auto* bar = ProgressTimer::create(Sprite::createWithTexture(Texture2D::createWithRGBA(px.data(), 200, 100)));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(1, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    // The picture now covers x 100 to 300 on screen, with the change from red to green at 200. The
    // three points below lie in the hidden half, just right of the cut and near the right edge.
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(100, 100));
    scene->addChild(bar);
    run();
    Pixels p = pixels();
    EXPECT_EQ(p.at(150, 150), Color4B(0, 0, 0, 255));  // the hidden left half
    EXPECT_EQ(p.at(210, 150), Color4B(0, 255, 0, 255));
    EXPECT_EQ(p.at(290, 150), Color4B(0, 255, 0, 255));
    // Red appears at the point that was black, so the left half had been cut away and not lost
    // from the picture.
    bar->setPercentage(100);
    p = pixels();
    EXPECT_EQ(p.at(150, 150), Color4B(255, 0, 0, 255));
}

// --- all together, for people to look at ---

TEST_F(Widgets, ScreenshotOfADialogLikeScene) {
    scene->addChild(LayerColor::create(Color4B(127, 211, 247, 255)));
    auto* popup = Sprite::create("images/dialog/popup.png");
    // A picture that can't be found gives null. The test is skipped here, before that null is
    // used.
    if (!popup) GTEST_SKIP() << "art not generated";
    popup->setPosition(Vec2(480, 340));
    scene->addChild(popup);
    // Children are placed in the popup's own space, counted from its bottom left corner, so their
    // positions come from its size and not from the window's.
    Size ps = popup->getContentSize();
    auto* title = Label::createWithTTF("Settings", kFont, 40);
    title->setPosition(Vec2(ps.width / 2, ps.height * 0.9f));
    title->setColor(Color3B{255, 246, 229});
    popup->addChild(title);
    auto* text = Label::createWithTTF("Are you sure you want to start over with a new Food?", kFont, 30,
                                      Size(425, 140), TextHAlignment::Left, TextVAlignment::Top);
    text->setPosition(Vec2(ps.width / 2, ps.height / 2));
    popup->addChild(text);
    auto* yes = MenuItemSprite::create(Sprite::create("images/dialog/ui02_btn_yes.png"),
                                       Sprite::create("images/dialog/ui02_btn_yes.png"));
    auto* no = MenuItemSprite::create(Sprite::create("images/dialog/ui02_btn_no.png"),
                                      Sprite::create("images/dialog/ui02_btn_no.png"));
    // The text box has the size of the button picture, so centring the text in the box centres it
    // on the button.
    auto* caption = Label::createWithTTF("No", kFont, 30, no->getContentSize(), TextHAlignment::Center,
                                         TextVAlignment::Center);
    caption->setPosition(Vec2(no->getContentSize().width / 2, no->getContentSize().height / 2));
    caption->setColor(Color3B{0, 0, 128});
    // As a child of the item, the caption moves along when the menu arranges its items.
    no->addChild(caption);
    auto* menu = Menu::create({no, yes});
    // Arranges the two buttons around the menu's origin, so the position set next moves them
    // together and centres the pair on the popup.
    menu->alignItemsHorizontallyWithPadding(50);
    menu->setPosition(Vec2(ps.width / 2, 60));
    popup->addChild(menu);
    auto* check = CheckBox::create("images/button/setting_off.png", "images/button/setting_off.png",
                                   "images/button/setting_on.png", "images/button/setting_off.png",
                                   "images/button/setting_on.png");
    // Selected from code, so that the mark appears in the picture without a tap.
    check->setSelected(true);
    check->setPosition(Vec2(150, 560));
    scene->addChild(check);
    auto* next = Button::create("images/button/btn_next@2x.png");
    next->setPosition(Vec2(860, 100));
    scene->addChild(next);
    run();
    std::string path = Harness::outputDir() + "/widgets.png";
    // This checks that the picture could be saved. How the widgets look together is left to the
    // person who opens it.
    EXPECT_TRUE(h.screenshot(path));
}

}  // namespace
