/*
 * Lays out an adapter's items in rows or columns inside a scroll view and sorts touches on them
 * into taps and drags by hand. A touch goes to both the item menu and the scroll view at first;
 * movement withdraws it from the menu, and the release either taps an item or snaps the list to a
 * step. Snapping and paging set m_Locked, start an animation and rely on a delayed unlock() to
 * clear the flag and report the final offset. Layout needs the direction, margins and row or
 * column count beforehand, because it derives the end offset and step that the later touch and
 * paging code reads.
 */
#include "views/KDGridView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/ui/Menu.h"
#include "views/KDAdapter.h"

using engine::Vec2;

namespace {
// A move event must carry more than this many whole points on one axis to count as a drag.
constexpr int kMoveSlop = 4;
// Press-to-release travel along the axis below which the touch is a tap.
constexpr float kTapDistance = 10;
// Serves both as the length of the paging animation and as the delay before pageTo unlocks the
// grid, so the two end together.
constexpr float kPageDuration = 0.5f;
}  // namespace

KDGridView* KDGridView::create(const engine::Size& size) {
    auto* grid = new KDGridView();
    return engine::createWith(grid, grid->initWithSize(size));
}

KDGridView::~KDGridView() {
    // The scroll view is a child and is still alive here, so it has to drop its pointer to the
    // grid before the grid is gone. The null checks in this destructor cover an initWithSize that
    // returned early.
    if (m_ScrollView) m_ScrollView->setDelegate(nullptr);
    clearItems();
    if (m_Adapter) m_Adapter->release();
    if (m_Listener) m_Listener->release();
}

bool KDGridView::initWithSize(const engine::Size& size) {
    if (!Layer::init()) return false;
    setContentSize(size);
    // Unlike a plain layer, the grid is placed by its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    m_Menu = engine::Menu::create();
    m_Container = engine::Layer::create();
    if (!m_Menu || !m_Container) return false;
    m_Menu->setPosition(Vec2(0, 0));
    // The grid hands touches to the menu itself; a menu that also listened would handle the same
    // touch twice. The scroll view is switched off below for the same reason.
    m_Menu->setTouchEnabled(false);
    m_Container->setContentSize(size);  // nothing to scroll before the first layout
    m_ScrollView = engine::ScrollView::create(size, m_Container);
    if (!m_ScrollView) return false;
    m_ScrollView->setPosition(Vec2(0, 0));
    m_ScrollView->setDelegate(this);
    m_ScrollView->setDirection(Direction::Vertical);
    addChild(m_ScrollView, 1);
    m_ScrollView->setTouchEnabled(false);
    m_ScrollView->setBounceable(true);

    m_TouchLayer = engine::Layer::create();
    m_TouchLayer->setContentSize(size);
    m_TouchLayer->setPosition(Vec2(0, 0));
    // Sits below the scroll view (order 0 against 1) and has the grid's full size. It only anchors
    // the listener and supplies the area that TouchBegan tests.
    addChild(m_TouchLayer, 0);

    m_Listener = engine::EventListenerTouchOneByOne::create();
    // m_Listener is a plain pointer, so this reference keeps it valid until the destructor
    // releases it.
    m_Listener->retain();
    m_Listener->setSwallowTouches(true);
    m_Listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegan(t, e); };
    m_Listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); };
    m_Listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
    m_Listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { TouchCancelled(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_Listener,
                                                                                                  m_TouchLayer);

    m_Container->addChild(m_Menu);
    return true;
}

// --- settings ---

void KDGridView::setScrollCallback(KDGridViewScrollCallback* callback) {
    if (callback) m_ScrollCallback = callback;
}

void KDGridView::setAdapter(KDAdapter* adapter) {
    if (!adapter) return;
    // Take the new one before letting the old one go: they may be the same.
    adapter->retain();
    KDAdapter* old = m_Adapter;
    m_Adapter = adapter;
    layoutView();
    // The old adapter is released only after layoutView has dropped the item views it made.
    if (old) old->release();
}

void KDGridView::refresh() { layoutView(); }

// The scroll view holds the only copy of the direction. Changing it does not lay the items out
// again; that takes refresh() or setAdapter().
void KDGridView::setDirection(Direction direction) { m_ScrollView->setDirection(direction); }

KDGridView::Direction KDGridView::getDirection() const { return m_ScrollView->getDirection(); }

bool KDGridView::isHorizontal() const { return getDirection() == Direction::Horizontal; }

void KDGridView::setAdjustStep(float step) {
    if (step >= 0) {
        m_AdjustStep = step;
        m_AutoAdjustStep = false;
    } else {
        // m_AdjustStep keeps its present value until the next layout computes a new one.
        m_AutoAdjustStep = true;
    }
}

void KDGridView::setBackground(engine::Node* node) {
    if (!node) return;
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    // Order -1 puts it behind the touch layer and the scroll view. A second call adds another node
    // and leaves the first in place.
    addChild(node, -1);
}

// A missing m_Rows / m_Columns counts as 1 (the layout has logged it).
int KDGridView::calculateRow(int index) {
    // With 3 rows in a horizontal grid, index 7 is row 7 % 3 = 1, column 7 / 3 = 2. With 3 columns
    // in a vertical grid it is row 2, column 1.
    if (isHorizontal()) return m_Rows > 0 ? index % m_Rows : 0;
    return m_Columns > 0 ? index / m_Columns : index;
}

int KDGridView::calculateColumn(int index) {
    if (isHorizontal()) return m_Rows > 0 ? index / m_Rows : index;
    return m_Columns > 0 ? index % m_Columns : 0;
}

float KDGridView::axisOffset() const {
    Vec2 offset = m_ScrollView->getContentOffset();
    switch (getDirection()) {
        case Direction::Horizontal: return offset.x;
        case Direction::Vertical: return offset.y;
        default: return 0;
    }
}

bool KDGridView::isNearToLeftTopSide() {
    Vec2 offset = m_ScrollView->getContentOffset();
    // The comparison also holds while the content is pulled beyond offset 0.
    return (isHorizontal() ? offset.x : offset.y) >= 0;
}

bool KDGridView::isNearToRightBottomSide() {
    Vec2 offset = m_ScrollView->getContentOffset();
    if (isHorizontal()) return offset.x <= m_EndOffset.second;
    return offset.y <= m_EndOffset.first;
}

void KDGridView::loadLayoutConfig(const char*, int) {}

// --- layout ---

void KDGridView::clearItems() {
    for (engine::MenuItemSprite* item : m_Items)
        if (item) item->release();
    m_Items.clear();
}

// Rebuilds everything from the adapter: old views go first, then content size, end offset and step
// are computed, and last the new views are placed against that content size.
void KDGridView::layoutView() {
    if (m_Menu) m_Menu->removeAllChildrenWithCleanup(true);
    // A tap in progress has lost its item.
    m_MenuTouching = false;
    clearItems();
    if (!m_Container || !m_Adapter) return;

    int count = m_Adapter->getCount();
    // With no items the menu stays empty, while content size, end offsets and step keep their
    // previous values and no scroll report is sent.
    if (count <= 0) return;
    float itemW = m_Adapter->getItemWidth();
    float itemH = m_Adapter->getItemHeight();
    engine::Size size = getContentSize();

    if (isHorizontal()) {
        ENGINE_ASSERT(m_Rows >= 1, "KDGridView: m_Rows must be at least 1 for a horizontal grid");
        int perColumn = std::max(1, m_Rows);
        // Rounds up so that a partly filled column counts: 7 items in 3 rows give 2 + 1 = 3
        // columns. With items 100 wide, spacing 20 and side margins of 10, the width is 10 + 300 +
        // 40 + 10 = 360.
        int cols = count / perColumn + (count % perColumn ? 1 : 0);
        engine::log("col:%d", cols);
        float width = m_LeftMargin + cols * itemW + m_ColumnSpacing * (cols - 1) + m_RightMargin;
        if (m_AutoAdjustStep) m_AdjustStep = m_ColumnSpacing + itemW;
        m_Container->setContentSize(engine::Size(width, size.height));
        // A view 300 wide over content 360 wide gives -60, so offsets run from 0 down to -60. Zero
        // or more means that everything fits and nothing is snapped.
        m_EndOffset.second = size.width - width;
        m_Scrollable = m_EndOffset.second < 0;
        m_ScrollView->setContentSize(m_Container->getContentSize());
        m_ScrollView->setContentOffset(Vec2(0, 0), false);
    } else {
        ENGINE_ASSERT(m_Columns >= 1, "KDGridView: m_Columns must be at least 1 for a vertical grid");
        int perRow = std::max(1, m_Columns);
        int rows = count / perRow + (count % perRow ? 1 : 0);
        float height = m_TopMargin + rows * itemH + m_RowSpacing * (rows - 1) + m_BottomMargin;
        if (m_AutoAdjustStep) m_AdjustStep = m_RowSpacing + itemH;
        m_Container->setContentSize(engine::Size(size.width, height));
        // With y pointing up, offset 0 lines up the bottom edges and this value the top edges.
        // Content 440 high in a view of 300 gives -140, which is where the list starts.
        m_EndOffset.first = size.height - height;
        m_Scrollable = m_EndOffset.first < 0;
        m_ScrollView->setContentSize(m_Container->getContentSize());
        // The first row shows at the top.
        m_ScrollView->setContentOffset(Vec2(0, m_EndOffset.first), false);
    }

    float startX = m_LeftMargin;
    // Rows are counted down from the top edge of the container, so its new size must be set before
    // this line.
    float startY = m_Container->getContentSize().height - m_TopMargin;
    engine::log("startY = %f", startY);

    for (int i = 0; i < count; ++i) {
        engine::MenuItemSprite* view = m_Adapter->getView(i, nullptr, m_Menu);
        if (view) view->retain();
        // Nulls are stored too, so that a position in m_Items stays equal to the adapter's index.
        // The extra reference keeps the stored pointers valid whatever the menu does with its
        // children.
        m_Items.push_back(view);
        if (!view) continue;
        view->setCallback([this](engine::Ref* sender) { menuCallback(sender); });
        // menuCallback reads the index back from this string, so nothing else may overwrite it.
        view->setUserString(std::to_string(i));
        view->setAnchorPoint(Vec2(0.5f, 0.5f));
        int row = calculateRow(i), column = calculateColumn(i);
        // Positions use the view's own box, while the content size came from the adapter's item
        // size; the two must agree or the items will not fill the content exactly. With boxes of
        // 100 by 100, spacing 10, margins 5, 3 columns and content 440 high, index 4 (row 1,
        // column 1) is centred at x = 100 + 5 + 10 + 50 = 165, y = 435 - 100 - 10 - 50 = 275.
        engine::Size box = view->getBoundingBox().size;
        float x = column * box.width + startX + m_ColumnSpacing * column + box.width * 0.5f;
        float y = startY - row * box.height - m_RowSpacing * row - box.height * 0.5f;
        view->setPosition(Vec2(x, y));
        engine::log("nodeX = %f, nodeY = %f", x, y);
        m_Menu->addChild(view);
    }

    // Tells the owner the starting offset, as if a scroll had just ended there.
    if (m_ScrollCallback) {
        Vec2 offset = m_ScrollView->getContentOffset();
        m_ScrollCallback->onScrollEnd(offset.x, offset.y);
    }
}

// --- touches ---

bool KDGridView::isShownWithParents() const {
    // A visible grid under a hidden ancestor is not on screen either, so the whole parent chain is
    // checked and the touch is declined.
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool KDGridView::TouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!touch || !isShownWithParents()) return false;
    Vec2 local = m_TouchLayer->convertTouchToNodeSpace(touch);
    engine::Size size = m_TouchLayer->getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;

    m_TouchBeganPoint = touch->getLocation();
    // Must be read before the scroll view sees the touch; TouchEnded and TouchCancelled subtract
    // it to learn how far the content moved.
    m_BeganOffset = axisOffset();
    m_MenuTouching = false;
    // Remembered for the whole touch, because m_Locked may be cleared before the finger lifts.
    m_TouchIgnored = m_Locked;
    if (!m_Locked && m_ScrollEnable) {
        m_MenuTouching = m_Menu->onTouchBegan(touch, event);
        m_ScrollView->onTouchBegan(touch, event);
    }
    // The touch is claimed even when the grid is locked or scrolling is off, so that it does not
    // reach what lies beneath.
    return true;
}

void KDGridView::TouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!touch) return;
    Vec2 delta = touch->getDelta();
    engine::log("delta:---->x:%f--------y:%f", delta.x, delta.y);
    // The delta covers one event, not the whole touch, and the cast cuts off fractions: 4.9
    // becomes 4 and is dropped, 5.0 passes. Dropped moves neither scroll the list nor cancel the
    // item's press.
    int dx = static_cast<int>(delta.x), dy = static_cast<int>(delta.y);
    if (std::abs(dx) <= kMoveSlop && std::abs(dy) <= kMoveSlop) return;
    if (m_Locked || m_TouchIgnored) return;
    if (m_ScrollEnable) {
        m_ScrollView->onTouchMoved(touch, event);
        // The first real move withdraws the press, so that releasing the finger later cannot tap
        // the item.
        if (m_MenuTouching) {
            m_Menu->onTouchCancelled(touch, event);
            m_MenuTouching = false;
        }
    } else {
        m_Menu->onTouchMoved(touch, event);
    }
}

void KDGridView::TouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!touch || m_Locked || m_TouchIgnored) return;
    // A tapped item's owner may drop the grid.
    retain();
    if (m_ScrollEnable) m_ScrollView->onTouchEnded(touch, event);
    Vec2 moved = touch->getLocation() - m_TouchBeganPoint;
    float distance = isHorizontal() ? moved.x : moved.y;
    engine::log("distance:%f", distance);

    // Only travel along the scroll axis counts here. A drag out and back can also end within 10
    // points, but m_MenuTouching is false by then and no item fires.
    if (m_ScrollEnable && std::fabs(distance) < kTapDistance) {
        if (m_MenuTouching) {
            m_MenuTouching = false;
            m_Menu->onTouchEnded(touch, event);
            engine::log("excute menu click!");
        }
    } else if (m_ScrollEnable) {
        // Reached by a slow drag, such as five moves of 3 points: each is below the slop, so the
        // press is still held although the finger travelled 15 points.
        if (m_MenuTouching) {
            m_Menu->onTouchCancelled(touch, event);
            m_MenuTouching = false;
            engine::log("cancel menu click!");
        }
        Direction d = getDirection();
        float offset = 0;
        if (d == Direction::Horizontal || d == Direction::Vertical) {
            offset = axisOffset();
            float end = d == Direction::Horizontal ? m_EndOffset.second : m_EndOffset.first;
            // Snapping applies only between the two limits. The scroll view's own drag is already
            // reflected in the offset, so the difference is the content's movement rather than the
            // finger's.
            if (m_Scrollable && offset >= end && offset <= 0) adjustScrollView(offset - m_BeganOffset);
        }
        engine::log("m_EndOffset:%f", offset);
    } else if (m_MenuTouching) {
        m_MenuTouching = false;
        m_Menu->onTouchEnded(touch, event);
        engine::log("excute menu click!");
    }
    release();
}

void KDGridView::TouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (m_TouchIgnored) return;
    if (m_ScrollEnable) {
        m_ScrollView->onTouchCancelled(touch, event);
        Direction d = getDirection();
        if (d == Direction::Horizontal || d == Direction::Vertical) {
            bool horizontal = d == Direction::Horizontal;
            float offset = axisOffset();
            float end = horizontal ? m_EndOffset.second : m_EndOffset.first;
            if (m_Scrollable && offset >= end && offset <= 0) {
                adjustScrollView(offset - m_BeganOffset);
            } else {
                // A scrollable list pulled out of range is put straight onto the limit it passed.
                // No animation runs, so the grid is not locked.
                float settled = offset >= 0 ? 0 : end;
                Vec2 now = m_ScrollView->getContentOffset();
                m_ScrollView->setContentOffset(horizontal ? Vec2(settled, now.y) : Vec2(now.x, settled), false);
            }
        }
    }
    if (m_MenuTouching) {
        m_Menu->onTouchCancelled(touch, event);
        m_MenuTouching = false;
    }
}

// --- taps and scroll reports ---

void KDGridView::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (!item || !m_ItemClickCall) return;
    // Undoes the std::to_string of layoutView. The grid's tag goes along so that one function can
    // serve several grids.
    int index = std::atoi(item->getUserString().c_str());
    if (m_Adapter && m_Adapter->getCount() >= 1) {
        // The call may replace the function itself.
        ItemClickCall call = m_ItemClickCall;
        call(getTag(), item, index);
    }
}

void KDGridView::scrollViewDidScroll(engine::ScrollView* view) {
    if (!m_ScrollCallback || !view) return;
    Vec2 offset = view->getContentOffset();
    m_ScrollCallback->onScrolling(offset.x, offset.y);
}

void KDGridView::scrollViewDidZoom(engine::ScrollView*) {}

// --- snapping and paging ---

void KDGridView::adjustScrollView(float movedDistance) {
    // Assumes that the list stood on a step when the drag began, so only the remainder of the
    // movement has to be corrected. A step of 0 must stop here because the code below divides by
    // it.
    if (!m_AdjustEnabled || m_AdjustStep == 0) return;
    m_Locked = true;
    float step = m_AdjustStep;
    // The part of the last, unfinished step (same sign as the drag).
    float rest = movedDistance - std::trunc(movedDistance / step) * step;
    Direction d = getDirection();
    float cur = d == Direction::Horizontal ? m_ScrollView->getContentOffset().x
                : d == Direction::Vertical ? m_ScrollView->getContentOffset().y
                                           : 0;
    float moveBy, target;
    // Adding 0.5 and truncating tests for half a step. For -50 it gives 0.92, so the list goes
    // back by 50; for -70 it gives 1.08, so it moves 50 further to complete the third step.
    if (std::trunc(std::fabs(rest) / step + 0.5f) != 0) {
        // At least half a step: finish it in the direction of the drag.
        moveBy = rest > 0 ? step - rest : -(step - std::fabs(rest));
        target = cur + moveBy;
    } else {
        moveBy = rest;
        target = cur - rest;
    }
    // Time grows with the distance left, at one second per whole step: 50 of 120 takes about 0.42
    // s.
    float duration = std::fabs(moveBy / step);
    Vec2 point = d == Direction::Horizontal ? Vec2(target, 0) : Vec2(0, target);

    // Clears what the scroll view still has scheduled, so that it cannot move the content against
    // the animation started next.
    m_ScrollView->unscheduleAllCallbacks();
    m_ScrollView->setContentOffsetInDuration(point, duration);
    runAction(engine::Sequence::create({engine::DelayTime::create(duration),
                                        engine::CallFunc::create([this] { unlock(); })}));
}

void KDGridView::unlock() {
    // Cleared before the report, so that an owner can page on from within onScrollEnd.
    m_Locked = false;
    if (m_ScrollCallback) {
        Vec2 offset = m_ScrollView->getContentOffset();
        m_ScrollCallback->onScrollEnd(offset.x, offset.y);
    }
}

// Expects m_Locked to be set by the caller; the delayed unlock() is what clears it.
void KDGridView::pageTo(float target) {
    Vec2 point = isHorizontal() ? Vec2(target, 0) : Vec2(0, target);
    m_ScrollView->setContentOffsetInDuration(point, kPageDuration);
    runAction(engine::Sequence::create({engine::DelayTime::create(kPageDuration),
                                        engine::CallFunc::create([this] { unlock(); })}));
}

void KDGridView::moveNextStep() {
    if (m_Locked) return;
    m_Locked = true;
    Vec2 offset = m_ScrollView->getContentOffset();
    float along = isHorizontal() ? offset.x : offset.y;
    float end = isHorizontal() ? m_EndOffset.second : m_EndOffset.first;
    if (along <= end) {
        // No animation follows on this path, so nothing else would release the lock.
        m_Locked = false;
        return;
    }
    // A horizontal grid at -120 with step 120 goes to -240, which brings the next column into
    // view.
    pageTo(along - m_AdjustStep);
}

void KDGridView::movePreStep() {
    if (m_Locked) return;
    m_Locked = true;
    Vec2 offset = m_ScrollView->getContentOffset();
    float along = isHorizontal() ? offset.x : offset.y;
    if (along >= 0) {
        m_Locked = false;
        return;
    }
    // The reverse of moveNextStep: from -240 with step 120 back to -120, and refused once the
    // offset is 0 or more.
    pageTo(along + m_AdjustStep);
}
