/*
 * Implements tappable items and the menu that routes one touch among them. The menu's handlers
 * find the item under the finger with getItemForTouch() and keep it in m_selectedItem between
 * calls; selected() and unselected() change its look, and activate() runs its callback when the
 * touch ends. MenuItemSprite adds images and refreshes their visibility after each change of state
 * or image. The align methods place the items in a row or column around the menu's origin.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

// --- MenuItem ---

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    return createWith(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const Callback& callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Fading or tinting an item fades or tints its pictures.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item (a dialog closing itself): keep it alive meanwhile.
    retain();
    // The copy keeps the running function alive if the callback calls setCallback() on this item.
    Callback cb = m_callback;
    cb(this);
    release();
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    auto* item = new MenuItemSprite();
    return createWith(item, item->initWithNormal(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormal(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    if (image == slot) return;
    if (image) {
        // A node already serving another role is not added twice; it then keeps the z order of its
        // first role.
        if (image->getParent() != this) addChild(image, z);
        // With anchor and position at zero, the image's lower left corner meets that of the item's
        // content box.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    Node* old = slot;
    // The slot must change before the test below, which compares old with all three roles. If A is
    // both normal and selected and B becomes normal, A still matches m_selectedImage and stays a
    // child.
    slot = image;
    // The same node may serve two roles; only drop it when no role is left.
    if (old && old != m_normal && old != m_selectedImage && old != m_disabled) removeChild(old, true);
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image, 0);
    // Clearing the normal image keeps the last content size, and with it the touch box.
    if (m_normal) setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image, 1); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabled, image, 2); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool on) {
    if (on != m_enabled) {
        MenuItem::setEnabled(on);
        updateImagesVisibility();
    }
}

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one image shows; the normal one stands in for any that is missing.
    Node* shown = m_normal;
    // Disabled wins over selected. A disabled item without a disabled image shows the normal one,
    // even if m_selected is still true.
    if (!m_enabled && m_disabled) shown = m_disabled;
    if (m_enabled && m_selected && m_selectedImage) shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image) image->setVisible(image == shown);
}

// --- Menu ---

Menu::~Menu() = default;

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    return createWith(m, m->initWithArray(items));
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    Size win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    int z = 0;
    // Null items are skipped without using up a z value: {a, null, b} gives a 0 and b 1. Later
    // items lie on top and are asked first for a touch.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);

    m_listener.bind(this);
    setTouchEnabled(true);
    return true;
}

void Menu::setTouchEnabled(bool on) { m_listener.setEnabled(on); }

void Menu::onEnter() {
    Layer::onEnter();
    m_listener.restore();
}

bool Menu::isTouchEnabled() const { return m_listener.isEnabled(); }

void Menu::setEnabled(bool on) {
    m_enabled = on;
    // Dropping the selected item here means that a touch still in progress activates nothing when
    // it ends.
    if (!on && m_selectedItem) {
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
}

void Menu::removeChild(Node* child, bool cleanup) {
    // m_selectedItem is not retained, so it must be cleared before the removal, which may destroy
    // the child.
    if (child == m_selectedItem) m_selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (Node* c : m_children)
        if (auto* item = dynamic_cast<MenuItem*>(c)) out.push_back(item);
    return out;
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemForTouch(const Vec2& world) {
    // The scan below relies on m_children being in drawing order, so pending order changes are
    // applied first.
    sortAllChildren();
    // Drawn last is on top: ask from the end.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (m_selectedItem) {
        // A touch that never ended (driven from outside): forget it.
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
    if (!touch || !m_enabled || !isShown()) return false;
    m_selectedItem = getItemForTouch(touch->getLocation());
    if (!m_selectedItem) return false;
    m_selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!touch) return;
    // The selection follows the finger: a touch that began on A and slid to B activates B. After
    // leaving every item it can still come back and select one.
    MenuItem* under = m_enabled ? getItemForTouch(touch->getLocation()) : nullptr;
    if (under == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = under;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    MenuItem* item = m_selectedItem;
    // Cleared before the callback runs, so code called from there finds no selected item left from
    // this touch.
    m_selectedItem = nullptr;
    if (!item) return;
    // The callback may remove the item or the whole menu; both are held until the last use below.
    retain();
    item->retain();
    item->unselected();
    if (m_enabled) item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    auto list = items();
    // Starts at minus one padding because the loop adds one per item, one more than there are
    // gaps. Widths 100 and 50 with padding 10 give -10 + 110 + 60 = 160.
    float width = -padding;
    for (MenuItem* item : list) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2;
    for (MenuItem* item : list) {
        float w = item->getContentSize().width * item->getScaleX();
        // Places the item's centre, which relies on the 0.5 anchor set in initWithCallback(). In
        // the example x starts at -80, so the centres are -30 and 55 and the row ends at 80.
        // Hidden items take up room too.
        item->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    auto list = items();
    float height = -padding;
    for (MenuItem* item : list) height += item->getContentSize().height * item->getScaleY() + padding;
    // Starts at the top and goes down, so the first item is the highest. Heights 40 and 20 with
    // padding 10 total 70: y starts at 35 and the centres are 15 and -25.
    float y = height / 2;
    for (MenuItem* item : list) {
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

}  // namespace engine
