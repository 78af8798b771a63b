/*
 * Builds the table for the dish chosen at construction and turns item taps into changes on it.
 * Setup makes the category icons, then the table, then the lists, and for a pizza finally swaps
 * the toppings for their baked pictures. A tap in the open strip reaches onUnitCallback, which
 * repaints a picture and records its index in shared state, or adds an item to decorationLayer or
 * foodLayer, and then closes the category. The globals hold their own reference to those two
 * layers, so they can outlive this screen, and onEnter reattaches the ones it shows.
 */
#include "decoration/DecorationLayer.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/AudioHelp.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "views/UnitScrollView.h"

using engine::Vec2;

namespace {

// Category indices of the dishes.
enum { kExtra = 0, kForks = 1, kPlates = 2, kBg = 3 };        // pasta, risotto
// These values overlap with the ones above: 1 means forks for pasta but the napkin for pizza, so
// the dish must be tested before m_pIndex is compared.
enum { kFruits = 0, kNapkin = 1, kOthers = 2 };                // baked pizza

// Must stay in step with categoryCountFor: an unknown dish gets null here and a count of 0 there,
// so no name is there to be read.
const std::string* categoriesFor(int dish) {
    switch (dish) {
        case 1: return TOOL_ITEM_PATH_1;
        case 2: return TOOL_ITEM_PATH_2;
        case 3: return TOOL_ITEM_PATH_00;
        default: return nullptr;
    }
}

// The count includes the inert last entry, which is why pasta and risotto have 5 with only four
// indices named above, and the pizza 4 with three.
int categoryCountFor(int dish) { return dish == 1 || dish == 2 ? 5 : dish == 3 ? 4 : 0; }

// The format must take exactly one int. A result longer than 255 characters is cut off, not
// overrun.
std::string numbered(const char* format, int i) {
    char path[256];
    std::snprintf(path, sizeof path, format, i);
    return path;
}

void place(engine::Node* node, float x, float y, Vec2 anchor, int xType, int yType) {
    AdapterScreen::getInstance()->setExactPosition(node, x, y, anchor, xType, yType);
}

// Takes the pointer by reference so that the global itself is replaced. The retain is the global's
// own reference: it keeps the node alive while no parent holds it, as when it moves between
// screens.
engine::Node* newSharedLayer(engine::Node*& global) {
    releaseGlobalNode(global);
    global = engine::Layer::create();
    global->retain();
    return global;
}

const char* const kPastaBackground = "images/pastaStep/bg.png";
const char* const kRisottoBackground = "images/risottoStep/bg_1.png";
const char* const kFirstPlate = "images/decorate/category/plates/plates0.png";
const char* const kNapkinFormat = "images/decorate/category/napkin/napkin%d.png";
const int kFirstNapkin = 15;

}  // namespace

// The base is constructed before m_Dish, so its arguments read CHOOSE_TYPE directly. Later code
// asks m_Dish, which stays the same even if CHOOSE_TYPE changes while this layer lives.
DecorationLayer::DecorationLayer(GameLayer* layer)
    : DecorationBaseLayer(layer, categoriesFor(CHOOSE_TYPE), categoryCountFor(CHOOSE_TYPE)),
      m_GameLayer(layer),
      m_Dish(CHOOSE_TYPE) {
    newSharedLayer(decorationLayer);
    // The baked pizza keeps the node its toppings were placed in.
    if (!isPizza() || !foodLayer) newSharedLayer(foodLayer);
}

DecorationLayer* DecorationLayer::create(GameLayer* layer) {
    auto* l = new DecorationLayer(layer);
    return engine::createWith(l, l->init());
}

bool DecorationLayer::init() {
    if (!StepLayer::init()) return false;
    initData();
    if (!initUI()) return false;
    m_pIndex = -1;
    m_LastUnit = -1;
    return true;
}

void DecorationLayer::initData() { makeCategoryIcons(false); }

// The order in depth matters: for pasta and risotto foodLayer (12) lies above decorationLayer
// (10), so the fork is over the extras; for the pizza it is at 8, so fruits lie over the baked
// toppings.
bool DecorationLayer::initUI() {
    addToContentLayer(decorationLayer, 10);
    if (isPasta() || isRisotto()) {
        addToContentLayer(foodLayer, 12);
        m_ShowsFoodLayer = true;
        m_Background = Utils::getUISprite(isPasta() ? kPastaBackground : kRisottoBackground);
        engine::Sprite* table = engine::Sprite::create("images/background/choose_table.png");
        m_Plate = Utils::getUISprite(kFirstPlate);
        engine::Sprite* food =
            Utils::getUISprite(isPasta() ? "images/pastaStep/7/pasta_plate_0.png" : "images/risottoStep/3/food.png");
        if (!m_Background || !table || !m_Plate || !food) return false;
        place(m_Background, 0, 320, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
        coverVisibleArea(m_Background);
        addToBackGroundLayer(m_Background, 1);
        place(table, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
        coverVisibleArea(table);
        addToBackGroundLayer(table, 4);
        place(m_Plate, 480, 60, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
        addToContentLayer(m_Plate, 3);
        place(food, 480, 100, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
        addToContentLayer(food, isPasta() ? 3 : 5);
    } else if (isPizza()) {
        m_Background = Utils::getUISprite("images/background/pizzaBG.png");
        m_Napkin = engine::Sprite::create(numbered(kNapkinFormat, kFirstNapkin));
        if (!m_Background || !m_Napkin) return false;
        place(m_Background, 0, 320, Vec2(0, 0.5f), kBorderLeft, kBorderCenter);
        coverVisibleArea(m_Background);
        addToBackGroundLayer(m_Background, 3);
        place(m_Napkin, 0, 0, Vec2(1, 0), kBorderRight, kBorderBottom);
        addChild(m_Napkin, 2);
        // The golden pizza that came out of the oven.
        if (!initPizza(true)) return false;
        // A pizza that went into the oven bare has nothing to show here.
        m_ShowsFoodLayer = !foodLayer->getChildren().empty();
        if (m_ShowsFoodLayer) {
            // The node may still hang in the topping screen and can have only one parent. It
            // survives the removal through the global's reference, and false leaves its actions
            // and listeners in place.
            if (foodLayer->getParent()) foodLayer->removeFromParentAndCleanup(false);
            addToContentLayer(foodLayer, 8);
        }
    }
    if (!initLists(isPizza())) return false;
    // Reads foodLayer directly, which the constructor guarantees is not null for a pizza, even
    // when it is empty and not shown.
    if (isPizza()) bakeToppings();
    return true;
}

// Undoes the tag made in PizzaDecorationLayer: a topping with user data 1 and tag 107 gives 107 -
// 100 = 7, hence meat7_1.png. Null or a category outside 0 to 2 gives an empty string.
std::string DecorationLayer::bakedToppingPicture(engine::Node* topping) {
    static const char* const kBaked[] = {"images/decorate/category/extra/extra%d_1.png",
                                         "images/decorate/category/meat/meat%d_1.png",
                                         "images/decorate/category/vegetables/vegetables%d_1.png"};
    const int category = topping ? topping->getUserData() : -1;
    if (category < 0 || category > 2) return {};
    return numbered(kBaked[category], topping->getTag() - 100 * category);
}

// User data and tags are left as they are, so a second run would find the same pictures. Toppings
// without a baked look keep their picture but have their events cancelled too.
void DecorationLayer::bakeToppings() {
    for (engine::Node* child : foodLayer->getChildren()) {
        const int category = child->getUserData();
        const int tag = child->getTag();
        if (category == 1) engine::log("Tag%d", tag);
        if (category >= 0 && category <= 2) {
            std::string baked = bakedToppingPicture(child);
            if (auto* topping = dynamic_cast<ToolSprite*>(child)) {
                topping->setTextureByFileName(baked);
                topping->setTexture(baked);
            }
        }
        if (auto* topping = dynamic_cast<ToolSprite*>(child)) topping->cancelEvent(true);
    }
}

// A node already in contentLayer is skipped, so the first onEnter moves nothing. The depths given
// here must match those in initUI, or the stacking would change after a return from eating.
void DecorationLayer::takeBackSharedNodes() {
    auto takeBack = [this](engine::Node* node, int z) {
        if (!node || node->getParent() == contentLayer) return;
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        addToContentLayer(node, z);
    };
    takeBack(decorationLayer, 10);
    if (m_ShowsFoodLayer) takeBack(foodLayer, isPizza() ? 8 : 12);
}

void DecorationLayer::onEnter() {
    StepLayer::onEnter();
    // Coming back from eating, the dish must stand here as it was left.
    takeBackSharedNodes();
    // On the stage the next button leads to eating.
    if (gameLayer) {
        gameLayer->decorationShown = true;
        gameLayer->showNextButton(true);
    }
}

// With a strip open, tapping item 4 sets m_LastUnit to 4 and the copy is tilted; tapping 4 again
// sets it to -1 and the next copy is upright. With no category open, only the sound and the log
// happen.
void DecorationLayer::onUnitCallback(int, engine::MenuItemSprite*, int index) {
    AudioHelp::getInstance()->playEffect("add.mp3");
    engine::log("----->m_pIndex  %d", m_pIndex);
    if (m_pIndex < 0) return;
    // Tapping the same item again alternates between a tilted and an upright copy.
    m_LastUnit = m_LastUnit == index ? -1 : index;
    // Has to come before closeCategory, which forgets the index that says whose icon to restore.
    setIconPicture(m_pIndex, false);

    if (isPasta() || isRisotto()) {
        switch (m_pIndex) {
            case kPlates:
                // The eating screen rebuilds the plate from this index; -1 there means plates0.
                plateIndex = index;
                m_Plate->setTexture(numbered("images/decorate/category/plates/plates%d.png", index));
                break;
            case kBg:
                backgroundIndex = index;
                m_Background->setTexture(numbered("images/decorate/category/bg/bg%d.png", index));
                break;
            case kForks: {
                std::string path = numbered("images/decorate/category/forks/forks%d.png", index);
                // There is one fork at most. A later choice only changes its picture, so it stays
                // where the player dragged it.
                if (m_Fork) {
                    m_Fork->setTextureByFileName(path);
                    m_Fork->setTexture(path);
                } else if ((m_Fork = makeItem(index))) {
                    // The fork goes into foodLayer, not decorationLayer, because the eating screen
                    // draws that node live for pasta and risotto.
                    foodLayer->addChild(m_Fork);
                    sparkle();
                }
                break;
            }
            case kExtra:
                if (isPasta()) engine::log("----->");
                if (ToolSprite* extra = makeItem(index)) {
                    if (m_LastUnit != -1) extra->setRotation(isPasta() ? 30 : 10);
                    decorationLayer->addChild(extra);
                    sparkle();
                }
                break;
            default: break;
        }
    } else if (isPizza()) {
        if (m_pIndex == kNapkin) {
            m_Napkin->setTexture(numbered(kNapkinFormat, index));
            CHOOSE_NAPKIN_TYPE = index;
        } else if (m_pIndex == kFruits || m_pIndex == kOthers) {
            engine::log("----->");
            if (ToolSprite* item = makeItem(index)) {
                item->setMoveRect(m_PizzaRect);
                decorationLayer->addChild(item, 10);
                if (m_LastUnit != -1) item->setRotation(10);
                sparkle();
            }
        }
    }
    // Reached by every tap made with a category open, even when the item's picture was missing and
    // nothing was added.
    closeCategory();
}

// The flag goes up before the question and comes down in both answers below; a new way of closing
// the dialog must lower it too.
void DecorationLayer::beforeResetDialog() {
    if (m_GameLayer) m_GameLayer->dialogShowing = true;
}

void DecorationLayer::onNegativeClick(void*) {
    if (m_GameLayer) m_GameLayer->dialogShowing = false;
}

void DecorationLayer::onPositiveClick(void* userData) {
    if (m_GameLayer) m_GameLayer->dialogShowing = false;
    // The pointer carries a number, not an address: the id of the question. Answers to any other
    // question lower the flag and change nothing.
    if (reinterpret_cast<intptr_t>(userData) != kResetDialog) return;
    AudioHelp::getInstance()->playEffect("reset.mp3");
    backgroundIndex = -1;
    if (isPasta() || isRisotto()) {
        m_Background->setTexture(isPasta() ? kPastaBackground : kRisottoBackground);
        if (m_Fork) {
            // The pointer must be cleared along with the node, otherwise the next fork choice
            // would repaint a removed sprite instead of making a new one.
            m_Fork->removeFromParent();
            m_Fork = nullptr;
        }
    }
    // Only the children go. The layer itself stays attached and retained, so new items can be
    // added at once.
    decorationLayer->removeAllChildren();
    if (isPasta() || isRisotto()) {
        foodLayer->removeAllChildren();
        m_Plate->setTexture(kFirstPlate);
        plateIndex = -1;
    } else if (isPizza()) {
        // The toppings were baked into the pizza; only what came after goes.
        m_Napkin->setTexture(numbered(kNapkinFormat, kFirstNapkin));
        // A real number and not -1, unlike plateIndex: the eating screen puts this value straight
        // into the napkin's file name without testing it.
        CHOOSE_NAPKIN_TYPE = kFirstNapkin;
    }
}
