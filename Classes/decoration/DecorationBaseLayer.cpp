/*
 * Builds and runs a two-level picker: a column of category icons and, beside it, a strip with the
 * items of the open category. A derived screen calls makeCategoryIcons and then initLists, which
 * hands the icons to the column's adapter. Taps on a category go to typeItemClick, taps on an item
 * to the screen's own onUnitCallback. m_pIndex and m_SelectedCategoryItem describe the open
 * category and change together, and makeItem builds its picture path from m_pIndex. The entrance
 * is a chain of timed actions that leads to onBannerDropped.
 */
#include "decoration/DecorationBaseLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "views/KDGridView.h"
#include "views/KSSimpleAdapter.h"
#include "views/UnitScrollView.h"

using engine::Vec2;

namespace {

std::string iconPath(const std::string& name, bool highlighted) {
    return "images/decorate/icon/" + name + (highlighted ? "@2x_h.png" : "@2x.png");
}

void place(engine::Node* node, float x, float y, Vec2 anchor, int xType, int yType) {
    AdapterScreen::getInstance()->setExactPosition(node, x, y, anchor, xType, yType);
}

}  // namespace

DecorationBaseLayer::~DecorationBaseLayer() {
    for (engine::Sprite* s : m_CategoryIcons)
        if (s) s->release();
}

void DecorationBaseLayer::makeCategoryIcons(bool logNames) {
    for (int c = 0; c < m_NameCount; ++c) {
        std::string path = iconPath(m_Names[c], false);
        if (logNames) engine::log("---->%s", m_Names[c].c_str());
        engine::log("---->%s", path.c_str());
        engine::Sprite* icon = engine::Sprite::create(path);
        // The vector holds plain pointers, so it takes its own reference, which the destructor
        // gives back.
        if (icon) icon->retain();
        // A missing icon keeps its place, so the indices still name the categories.
        m_CategoryIcons.push_back(icon);
    }
}

bool DecorationBaseLayer::initLists(bool threeIcons) {
    engine::Sprite* title = Utils::getUISprite("images/decorate/banner_1.png");
    m_StripBanner = Utils::getUISprite("images/decorate/banner_2.png");
    if (!title || !m_StripBanner) return false;
    place(title, -225, 320, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
    addToUILayer(title, 10);
    // Read before the slide starts: the strip banner and the item strip are placed from the
    // title's starting x, not from where it stops 200 further right.
    const float titleX = title->getPositionX();
    const float width = title->getContentSize().width;
    const float H = engine::Director::getInstance()->getWinSize().height;

    place(m_StripBanner, titleX + 380, 320, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
    m_StripBanner->setVisible(false);
    addToUILayer(m_StripBanner, 5);

    m_CategoryGrid = KDGridView::create(engine::Size(width, H));
    if (!m_CategoryGrid) return false;
    m_CategoryGrid->setDirection(engine::ScrollView::Direction::Vertical);
    m_CategoryGrid->m_Columns = 1;
    m_CategoryGrid->m_ColumnSpacing = 10;
    // Spaced so that three (pizza) or four icons fill the column; the inert last one waits below.
    const float gap = threeIcons ? (H - 387) / 4 : (H - 516) / 5;
    // The same gap goes above the first icon and between rows. With H = 640, three icons get (640
    // - 387) / 4 = 63.25 and four get (640 - 516) / 5 = 24.8.
    m_CategoryGrid->m_RowSpacing = gap;
    m_CategoryGrid->m_TopMargin = gap;
    // The adapter is built from the vector as it is now, so makeCategoryIcons must have run by
    // this point.
    m_CategoryAdapter = KSSimpleAdapter::create(m_CategoryIcons);
    m_CategoryGrid->setAdapter(m_CategoryAdapter);
    m_CategoryGrid->setItemClickCall(
        [this](int tag, engine::MenuItemSprite* item, int index) { typeItemClick(tag, item, index); });
    m_CategoryGrid->getScrollView()->setBounceable(true);
    // Starts low on purpose: startAnimtion moves it up by 700, and -380 + 700 = 320, the height
    // given to the banners and the strip.
    place(m_CategoryGrid, 10, -380, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
    addToUILayer(m_CategoryGrid, 17);

    // No taller than its banner: on a screen taller than 4:3 the items would run over the
    // banner's rim at the top and show below it.
    const float stripHeight = std::min(H, m_StripBanner->getContentSize().height);
    m_UnitStrip = UnitScrollView::create(engine::Size(width, stripHeight));
    if (!m_UnitStrip) return false;
    m_UnitStrip->setItemClickCall(
        [this](int tag, engine::MenuItemSprite* item, int index) { onUnitCallback(tag, item, index); });
    m_UnitStrip->m_TopMargin = 10;
    m_UnitStrip->m_Columns = 1;
    m_UnitStrip->m_ColumnSpacing = 10;
    m_UnitStrip->m_RowSpacing = 20;
    m_UnitStrip->m_BottomMargin = 100;
    m_UnitStrip->m_AdjustEnabled = false;
    place(m_UnitStrip, titleX + 410, 320, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
    addToUILayer(m_UnitStrip, 8);

    auto* reset = engine::Button::create("images/button/btn_reset@2x.png");
    if (!reset) return false;
    reset->setTag(kResetTag);
    reset->addTouchEventListener([this](engine::Ref* sender, int type) { touchEvent(sender, type); });
    place(reset, 10, 140, Vec2(1, 0), kBorderRight, kBorderBottom);
    addToUILayer(reset, 10);

    // Entrance: the title banner slides in, then the icons drop in (startAnimtion).
    title->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                              engine::MoveBy::create(0.5f, Vec2(200, 0)),
                                              engine::CallFunc::create([this] { startAnimtion(); })));
    // Runs on the layer beside the title's own sequence, with the same 0.8 second delay, so the
    // sound starts as the banner begins to move.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::CallFunc::create([] {
                                           AudioHelp::getInstance()->playEffect("add.mp3");
                                       })));
    return true;
}

void DecorationBaseLayer::startAnimtion() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { onBannerDropped(); })));
    m_CategoryGrid->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveBy::create(0.5f, Vec2(0, 700))));
}

void DecorationBaseLayer::onBannerDropped() { AudioHelp::getInstance()->playEffect("banner drop.mp3"); }

// The pizza is placed before m_PizzaRect is worked out, because the rectangle starts from its x.
// With the pizza at x 480 and the layer at y 0, it runs from 350 to 810 across and from 150 to 565
// up. The depths 3 and 5 put the pizza over the peel.
bool DecorationBaseLayer::initPizza(bool baked) {
    engine::Sprite* peel = Utils::getUISprite("images/pizzaStep/6/pizza peel.png");
    engine::Sprite* pizza = Utils::getUISprite(baked ? kBakedPizzaPicture : kRawPizzaPicture);
    if (!peel || !pizza) return false;
    place(peel, 480, 100, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
    addToContentLayer(peel, 3);
    place(pizza, 480, 100, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
    addToContentLayer(pizza, 5);
    // Clear of the item strip on the left; decorations are only dragged inside it.
    m_PizzaRect = engine::Rect(pizza->getPositionX() - 130, getPositionY() + 150, 460, 415);
    return true;
}

// Needs an open category, so callers must use it before closeCategory resets m_pIndex. With "meat"
// open, index 3 loads images/decorate/category/meat/meat3.png. The item is placed but not added to
// a parent; that is left to the caller.
ToolSprite* DecorationBaseLayer::makeItem(int index) const {
    if (m_pIndex < 0 || m_pIndex >= m_NameCount) return nullptr;
    const std::string& name = m_Names[m_pIndex];
    char path[256];
    std::snprintf(path, sizeof path, "images/decorate/category/%s/%s%d.png", name.c_str(), name.c_str(), index);
    ToolSprite* item = ToolSprite::create(path);
    if (!item) return nullptr;
    place(item, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
    return item;
}

void DecorationBaseLayer::sparkle() {
    engine::ParticleSystem* sparks = engine::ParticleSystem::create("images/cleanend.plist");
    if (!sparks) return;
    place(sparks, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
    sparks->setDuration(0.5f);
    // No pointer to the effect is kept, so it has to remove itself once it has finished.
    sparks->setAutoRemoveOnFinish(true);
    addToContentLayer(sparks, 10);
}

// Relies on makeCategoryIcons having stored one entry per name, null or not; a null entry is
// skipped.
void DecorationBaseLayer::setIconPicture(int category, bool highlighted) {
    if (category < 0 || category >= m_NameCount) return;
    engine::Sprite* icon = m_CategoryIcons[category];
    if (icon) icon->setTexture(iconPath(m_Names[category], highlighted));
}

// Leaves the icon's picture alone. Callers switch it back to plain first, while they still know
// the index that is forgotten here.
void DecorationBaseLayer::closeCategory() {
    m_UnitStrip->setVisible(false);
    m_StripBanner->setVisible(false);
    m_SelectedCategoryItem = nullptr;
    m_pIndex = -1;
}

// Handles three cases: nothing open, another category open, or the same one tapped again. With 0
// open, a tap on 2 makes icon 0 plain, then highlights icon 2 and loads strip 2. A second tap on 2
// closes it. The inert last category returns before the sound.
void DecorationBaseLayer::typeItemClick(int, engine::MenuItemSprite* item, int index) {
    if (index < 0 || index >= m_NameCount || isInertCategory(index)) return;
    AudioHelp::getInstance()->playSelectEffect();
    if (m_SelectedCategoryItem && m_pIndex != -1) {
        setIconPicture(m_pIndex, false);
        m_UnitStrip->setVisible(false);
        m_StripBanner->setVisible(false);
    }
    // Compared with the previous selection, which is why the new item and index are stored only at
    // the very end.
    if (item == m_SelectedCategoryItem) {
        // The open category tapped again closes it.
        setIconPicture(index, false);
        closeCategory();
        return;
    }
    setIconPicture(index, true);
    // Filled while still hidden, or holding the old items, so the new ones are in place when the
    // strip is shown.
    m_UnitStrip->loadingUnitScrollViewWithType(index);
    m_UnitStrip->setVisible(true);
    m_StripBanner->setVisible(true);
    m_SelectedCategoryItem = item;
    m_pIndex = index;
}

// Reacts only to a finished touch on the button tagged kResetTag. Nothing is cleared here: the
// dialog reports back to this layer, and the screen's onPositiveClick does the clearing.
void DecorationBaseLayer::touchEvent(engine::Ref* sender, int type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::Widget::ENDED || !node || node->getTag() != kResetTag || !gameLayer) return;
    beforeResetDialog();
    // The pointer argument carries the number kResetDialog, not an address. The answer handler
    // casts it back to an integer to tell which question was answered, so it must not be
    // dereferenced.
    Dialog* d = Dialog::create(engine::Size(500, 350), reinterpret_cast<void*>(static_cast<intptr_t>(kResetDialog)), 2);
    if (!d) return;
    place(d, 0, 0, Vec2(0, 0), kBorderLeft, kBorderBottom);
    d->setContentText(Dialog::kResetFood);
    d->setPositiveBtnText("");
    d->setNegativeBtnText("");
    d->setCallback(this);
    // Over the whole game screen, next button included.
    gameLayer->addToUILayer(d, 9999);
}
