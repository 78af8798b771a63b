/*
 * Runs the table where toppings are put on the raw pizza. Tapping an item creates a draggable
 * topping in foodLayer, a shared node that outlives this screen, with a tag and user data that
 * record its category and number. The step is reported finished as soon as the entrance reaches
 * onBannerDropped, so toppings are optional. Idle hints point first at a category, then from an
 * item to the pizza.
 */
#include "decoration/PizzaDecorationLayer.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "services/AudioHelp.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "views/KDGridView.h"
#include "views/UnitScrollView.h"

PizzaDecorationLayer::PizzaDecorationLayer(GameLayer* layer) : DecorationBaseLayer(layer, TOOL_ITEM_PATH_0, 4) {
    // The toppings' node travels on through the oven into decoration.
    releaseGlobalNode(foodLayer);
    foodLayer = engine::Layer::create();
    // The shared pointer needs a reference of its own, as the node must survive when this layer
    // and its children go.
    foodLayer->retain();
}

PizzaDecorationLayer* PizzaDecorationLayer::create(GameLayer* layer) {
    auto* l = new PizzaDecorationLayer(layer);
    return engine::createWith(l, l->init());
}

bool PizzaDecorationLayer::init() {
    if (!StepLayer::init()) return false;
    // Must come before initUI, whose initLists call gives the icons to the column.
    initData();
    if (!initUI()) return false;
    m_pIndex = -1;
    // Next is shown as the icons drop in, and a category is always there to point at.
    if (kit::IdleHint* hint = kit::IdleHint::attach(this, [this] { return nextHint(); })) hint->setPointsAtNext(false);
    return true;
}

// Returns an empty hint during the entrance, while a question is open or while the layer runs
// actions. An open strip that has items takes precedence over the category column.
kit::Hint PizzaDecorationLayer::nextHint() {
    if (!m_Entered || m_Asking || !m_CategoryGrid || !m_UnitStrip || getNumberOfRunningActions() != 0) return {};
    if (m_pIndex >= 0 && m_UnitStrip->isVisible() && !m_UnitStrip->getItems().empty()) {
        // Where a tapped topping lands: the middle of the pizza.
        engine::Vec2 pizza(m_PizzaRect.getMidX(), m_PizzaRect.getMidY());
        return kit::tapTo(m_UnitStrip->getItems().front(), contentLayer->convertToWorldSpace(pizza));
    }
    if (m_CategoryGrid->getItems().empty()) return {};
    return kit::tap(m_CategoryGrid->getItems().front());
}

void PizzaDecorationLayer::initData() { makeCategoryIcons(true); }

bool PizzaDecorationLayer::initUI() {
    addToContentLayer(foodLayer, 10);
    m_Background = Utils::getUISprite("images/pizzaStep/pizza_bg1.png");
    if (!m_Background) return false;
    AdapterScreen::getInstance()->setExactPosition(m_Background, 0, 320, engine::Vec2(0, 0.5f), kBorderLeft,
                                                   kBorderCenter);
    coverVisibleArea(m_Background);
    addToBackGroundLayer(m_Background, 3);
    // The pizza comes first, and a failure there skips the lists and their entrance.
    return initPizza() && initLists(true);
}

void PizzaDecorationLayer::onBannerDropped() {
    DecorationBaseLayer::onBannerDropped();
    m_Entered = true;
    if (gameLayer) gameLayer->stepFinished(this);
}

// An unlisted name gives -1, which onUnitCallback stores as user data but leaves out of the tag.
int PizzaDecorationLayer::toppingUserData(const std::string& category) {
    if (category == "extra") return 0;
    if (category == "meat") return 1;
    if (category == "vegetables") return 2;
    return -1;
}

void PizzaDecorationLayer::onUnitCallback(int, engine::MenuItemSprite*, int index) {
    AudioHelp::getInstance()->playEffect("add.mp3");
    engine::log("----->m_pIndex  %d", m_pIndex);
    if (m_pIndex < 0) return;
    // Done while m_pIndex still names the category, since closeCategory sets it to -1.
    setIconPicture(m_pIndex, false);
    if (ToolSprite* topping = makeItem(index)) {
        topping->setMoveRect(m_PizzaRect);
        // Told apart by name, so the baked pictures follow the category whatever its place.
        int category = toppingUserData(categoryNames()[m_pIndex]);
        topping->setUserData(category);
        // Meat 3 becomes 103 and vegetables 3 becomes 203, while extra 3 stays 3.
        topping->setTag(category > 0 ? category * 100 + index : index);
        foodLayer->addChild(topping, 0);
        sparkle();
    }
    closeCategory();
}

void PizzaDecorationLayer::onPositiveClick(void* userData) {
    m_Asking = false;
    if (reinterpret_cast<intptr_t>(userData) != kResetDialog) return;
    AudioHelp::getInstance()->playEffect("reset.mp3");
    backgroundIndex = -1;
    // Removes the toppings but keeps the shared node itself, so new ones can be added straight
    // away.
    foodLayer->removeAllChildren();
}

void PizzaDecorationLayer::onNegativeClick(void*) { m_Asking = false; }
