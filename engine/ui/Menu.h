// Menu and menu items: tappable pictures gathered in one full-screen container.
//
// A Menu is a layer (it ignores its anchor; by default it sits at the centre of the window,
// so items placed at (0, 0) are centred on the screen). It owns one single-touch listener,
// with swallowing and scene-graph priority, and hands the touch to its items:
//
//   began      claims the touch when the menu is enabled and visible (with all its parents)
//              and an enabled, visible item lies under the finger; that item is selected
//   moved      the item under the finger becomes the selected one (none when it left them all)
//   ended      the selected item is unselected and activated (its callback gets the item)
//   cancelled  the selected item is unselected, nothing is activated
//
// Menus and items pass their opacity and colour on to their children, so a fading dialog
// fades its buttons too.
//
// The four handlers are public so that a container doing its own touch dispatch (a grid of
// items inside a scroll view) can drive the menu itself after removing its listener.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { m_callback = callback; }
    // Calls the callback with this item, if the item is enabled.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    // The item's box in its parent's coordinates.
    Rect rect() const { return getBoundingBox(); }
    // Is the world point inside the item's content box (rotation and scale included)?
    bool containsWorldPoint(const Vec2& world) const;

protected:
    MenuItem() = default;
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

// An item shown by three images (nodes, usually sprites): normal, selected (while pressed)
// and disabled. A missing selected or disabled image falls back to the normal one. The
// item's content size is its normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback) {
        return create(normal, selected, nullptr, callback);
    }
    bool initWithNormal(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image, int z);
    void updateImagesVisibility();
    Node* m_normal = nullptr;  // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return create({item}); }
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // Adds or removes the menu's own touch listener.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const;

    // Items side by side, centred on the menu's origin, `padding` points apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);

    // The enabled, visible item under a world point, topmost first; null if none.
    MenuItem* getItemForTouch(const Vec2& world);
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    void removeChild(Node* child, bool cleanup = true) override;

public:
    ~Menu() override;
    void onEnter() override;

protected:
    Menu() = default;
    bool isShown() const;
    std::vector<MenuItem*> items() const;
    bool m_enabled = true;
    MenuItem* m_selectedItem = nullptr;  // a child, not retained
    OwnTouchListener m_listener;
};

}  // namespace engine
