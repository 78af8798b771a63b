// KDGridView: a clipped, scrolling grid of tappable items made by an adapter.
//
// The grid dispatches touches itself: the scroll view and the item menu inside it have no
// listeners of their own; one listener on the grid's touch layer decides for every touch
// whether it is a tap on an item (no single move of 5 whole points or more, and less than
// 10 points between press and release along the scroll axis) or a drag of the list. After a
// drag the list can snap to whole steps (item size plus spacing by default).
//
// Layout: owners set the public margins, spacings and m_Columns (vertical) or m_Rows
// (horizontal) and the direction, then give the adapter. Items fill rows left to right in
// a vertical grid and columns top to bottom in a horizontal one. Taps come back as
// (grid's node tag, item, index).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class EventListenerTouchOneByOne;
class MenuItemSprite;
class Menu;
}  // namespace engine

class KDAdapter;

// Scroll reports for an owner; both do nothing unless overridden.
class KDGridViewScrollCallback {
public:
    virtual void onScrolling(float offsetX, float offsetY) { (void)offsetX; (void)offsetY; }
    virtual void onScrollEnd(float offsetX, float offsetY) { (void)offsetX; (void)offsetY; }

protected:
    ~KDGridViewScrollCallback() = default;
};

class KDGridView : public engine::Layer, public engine::ScrollViewDelegate {
public:
    using ItemClickCall = std::function<void(int gridTag, engine::MenuItemSprite* item, int index)>;
    using Direction = engine::ScrollView::Direction;

    static KDGridView* create(const engine::Size& size);

    virtual bool initWithSize(const engine::Size& size);
    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void TouchCancelled(engine::Touch* touch, engine::Event* event);
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Off: touches inside the grid are still claimed, but nothing scrolls or is tapped.
    void setScrollEnable(bool enable) { m_ScrollEnable = enable; }
    bool isScrollEnable() const { return m_ScrollEnable; }
    // Null is ignored; the callback is not owned.
    void setScrollCallback(KDGridViewScrollCallback* callback);
    KDGridViewScrollCallback* getScrollCallback() const { return m_ScrollCallback; }
    void setItemClickCall(const ItemClickCall& call) { m_ItemClickCall = call; }

    // Null is ignored; otherwise the grid takes the adapter and lays it out at once.
    void setAdapter(KDAdapter* adapter);
    KDAdapter* getAdapter() const { return m_Adapter; }
    void refresh();

    // Set before the adapter: the layout depends on it.
    void setDirection(Direction direction);
    void setDirection(int direction) { setDirection(static_cast<Direction>(direction)); }
    Direction getDirection() const;

    // A step >= 0 fixes the snapping step (0: no snapping); a negative one derives it from
    // the item size again at every layout.
    void setAdjustStep(float step);
    float getAdjustStep() const { return m_AdjustStep; }

    // Centred behind the items.
    void setBackground(engine::Node* node);

    int calculateRow(int index);
    int calculateColumn(int index);
    // At the start / the far end of the content along the scroll axis.
    bool isNearToLeftTopSide();
    bool isNearToRightBottomSide();
    // Page by one step, animated over 0.5 s; ignored while an animation runs.
    void moveNextStep();
    void movePreStep();

    void menuCallback(engine::Ref* sender);
    // Snap after a drag that moved the content by `movedDistance`.
    void adjustScrollView(float movedDistance);
    void unlock();

    static void loadLayoutConfig(const char* file, int index);

    engine::ScrollView* getScrollView() const { return m_ScrollView; }
    engine::Layer* getContainer() const { return m_Container; }
    engine::Menu* getMenu() const { return m_Menu; }
    engine::Layer* getTouchLayer() const { return m_TouchLayer; }
    // The item views of the last layout, in index order (null where the adapter gave none).
    const std::vector<engine::MenuItemSprite*>& getItems() const { return m_Items; }
    bool isLocked() const { return m_Locked; }
    bool isScrollable() const { return m_Scrollable; }
    bool isMenuTouching() const { return m_MenuTouching; }
    // View size minus content size along each axis (the offset that shows the far end).
    float getHorizontalEndOffset() const { return m_EndOffset.second; }
    float getVerticalEndOffset() const { return m_EndOffset.first; }

    float m_TopMargin = 0;
    float m_LeftMargin = 0;
    float m_RightMargin = 0;
    float m_BottomMargin = 0;
    float m_ColumnSpacing = 0;
    float m_RowSpacing = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    bool m_AdjustEnabled = true;

public:
    ~KDGridView() override;

protected:
    KDGridView() = default;
    void layoutView();
    void clearItems();
    // The offset along the scroll axis: x for direction 0, y for direction 1, else 0.
    float axisOffset() const;
    bool isHorizontal() const;
    bool isShownWithParents() const;
    void pageTo(float target);

    ItemClickCall m_ItemClickCall;
    KDGridViewScrollCallback* m_ScrollCallback = nullptr;
    bool m_ScrollEnable = true;
    bool m_Locked = false;
    bool m_MenuTouching = false;
    bool m_Scrollable = false;
    KDAdapter* m_Adapter = nullptr;             // retained
    engine::Layer* m_TouchLayer = nullptr;      // children of the grid or the container
    engine::ScrollView* m_ScrollView = nullptr;
    engine::Layer* m_Container = nullptr;
    engine::Vec2 m_TouchBeganPoint;
    engine::Menu* m_Menu = nullptr;
    float m_BeganOffset = 0;
    std::vector<engine::MenuItemSprite*> m_Items;  // each retained (nulls allowed)
    float m_AdjustStep = 0;
    std::pair<float, float> m_EndOffset{0, 0};  // (vertical, horizontal)
    bool m_AutoAdjustStep = true;
    engine::EventListenerTouchOneByOne* m_Listener = nullptr;  // retained
    // The current touch began while an animation ran: it stays inert to its end, so that
    // releasing it later cannot snap the list off its steps.
    bool m_TouchIgnored = false;
};
