/*
 * Shows three dish pictures in a horizontal grid and keeps one choice among them. init builds
 * everything with dragging off and the next button hidden; once the scene transition is over,
 * chooseAction sweeps the strip and titleAction drops the heading, then hands the strip to the
 * player. From there typeItemClick keeps the highlighted picture, selectedItem, selectedIndex and
 * the next button in step, and writes the choice to a global before the next button can open the
 * game scene.
 */
#include "screens/SelectLayer.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "services/ActionUtils.h"
#include "services/Dialog.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "views/KDGridView.h"
#include "views/KSSimpleAdapter.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

// The index is not checked here, so callers must pass 0 to 2. Plain and highlighted pictures
// differ only by the "_1" before the extension.
std::string foodPicture(int index, bool highlighted) {
    return "images/select/" + CHOOSE_ITEM_PATH[index] + (highlighted ? "_1.png" : ".png");
}

// Strip offsets that bring each dish into view.
constexpr float kFoodOffsets[3] = {50, -350, -850};

}  // namespace

bool SelectLayer::init() {
    if (!BaseLayer::init()) return false;
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* food = engine::Sprite::create(foodPicture(i, false));
        if (!food) return false;
        // create hands back an autoreleased sprite, so without this the pointers kept in the
        // vector could dangle. The destructor gives back exactly one reference for each.
        food->retain();
        foodSprites.push_back(food);
    }

    AdapterScreen* screen = AdapterScreen::getInstance();
    if (auto* bg = engine::Sprite::create("images/background/choose_bg.png")) {
        screen->setExactPosition(bg, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
        coverVisibleArea(bg);
        addChild(bg, 0);
    }

    titleSprite = engine::Sprite::create("images/button/choosefood.png");
    if (!titleSprite) return false;
    // Waits above the top edge for its drop.
    screen->setExactPosition(titleSprite, 480, -200, Vec2(0.5f, 1), kBorderCenter, kBorderTop);
    addChild(titleSprite, 5);

    // A little wider than the screen, so the strip's ends never show inside it.
    float width = engine::Director::getInstance()->getWinSize().width + 20;
    foodGrid = KDGridView::create(engine::Size(width, 300));
    if (!foodGrid) return false;
    foodGrid->setDirection(engine::ScrollView::Direction::Horizontal);
    foodGrid->m_Rows = 1;
    foodGrid->m_TopMargin = 5;
    foodGrid->m_LeftMargin = 100;
    foodGrid->m_RightMargin = 100;
    foodGrid->setScrollEnable(false);
    screen->setExactPosition(foodGrid, 480, 200, Vec2(0.5f, 0.5f), kBorderCenter, kBorderBottom);
    addChild(foodGrid, 7);
    foodAdapter = KSSimpleAdapter::create(foodSprites);
    foodGrid->setAdapter(foodAdapter);
    foodGrid->setItemClickCall(
        [this](int tag, engine::MenuItemSprite* item, int index) { typeItemClick(tag, item, index); });
    foodGrid->getScrollView()->setBounceable(true);
    foodGrid->m_AdjustEnabled = false;

    nextButton = engine::Button::create("images/button/btn_next@2x.png");
    nextButton->setTag(kNextTag);
    nextButton->addTouchEventListener([this](engine::Ref* s, int type) { touchEvent(s, type); });
    // Shown only while a dish is chosen, so the game scene cannot be opened from here without a
    // choice.
    nextButton->setVisible(false);
    screen->setExactPosition(nextButton, 10, 320, Vec2(1, 0), kBorderRight, kBorderCenter);
    addToUILayer(nextButton, 20);

    selectedIndex = -1;
    return true;
}

SelectLayer::~SelectLayer() {
    for (engine::Sprite* s : foodSprites) s->release();
}

// Started here and not in init, so the sweep is not spent behind the scene transition.
void SelectLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    chooseAction();
}

void SelectLayer::chooseAction() {
    // The delay equals the length of this first slide; a shorter one would turn the strip back
    // before it reached -800. The return slide and the heading's drop then take 2 s each and end
    // together. The strip rests at 50, the same offset as the first dish in kFoodOffsets.
    foodGrid->getScrollView()->setContentOffsetInDuration(Vec2(-800, 0), 2.0f);
    runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] {
                                   titleAction();
                                   foodGrid->getScrollView()->setContentOffsetInDuration(Vec2(50, 0), 2.0f);
                               })));
}

void SelectLayer::titleAction() {
    // Lands with its top edge 200 points below the top; then the strip is the player's.
    ActionUtils::dropOut(titleSprite, Vec2(0, -400), 2.0f, CallFunc::create([this] { foodGrid->setScrollEnable(true); }));
}

// Swaps the texture on the item's own picture, so the item keeps its place in the grid. A null
// item or an index outside 0 to 2 is ignored.
void SelectLayer::showFood(engine::MenuItemSprite* item, int index, bool highlighted) {
    if (!item || index < 0 || index > 2) return;
    if (auto* picture = dynamic_cast<engine::Sprite*>(item->getNormalImage())) picture->setTexture(foodPicture(index, highlighted));
}

// The old choice is cleared first, then the new one is set. With dish 0 chosen, a tap on dish 2
// makes 0 plain and hides next, then highlights 2, sets CHOOSE_TYPE to 2, shows next and glides
// the strip to -850.
void SelectLayer::typeItemClick(int, engine::MenuItemSprite* item, int index) {
    if (selectedItem && selectedIndex != -1) {
        showFood(selectedItem, selectedIndex, false);
        nextButton->setVisible(false);
    }
    // Second tap on the chosen dish. CHOOSE_TYPE keeps its old value, which does no harm while the
    // next button is hidden. A null item with nothing chosen also ends here, and showFood ignores
    // it.
    if (item == selectedItem) {
        showFood(item, index, false);
        selectedItem = nullptr;
        nextButton->setVisible(false);
        selectedIndex = -1;
        return;
    }
    if (index < 0 || index > 2) return;
    showFood(item, index, true);
    selectedItem = item;
    selectedIndex = index;
    CHOOSE_TYPE = index;
    nextButton->setVisible(true);
    foodGrid->getScrollView()->setContentOffsetInDuration(Vec2(kFoodOffsets[index], 0), 0.3f);
}

void SelectLayer::touchEvent(engine::Ref* sender, int type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The listener hears every phase of a touch; acting on the release alone opens the scene once
    // per press.
    if (type == engine::Widget::ENDED && node && node->getTag() == kNextTag) SceneManager::getInstance()->enterGameScene();
}

void SelectLayer::onKeyReleasedCallBack(engine::KeyCode code, engine::Event*) {
    if (code != engine::KeyCode::Back || dialogShowing) return;
    // Blocks further dialogs until the negative answer clears it; the positive answer leaves for
    // the root scene.
    dialogShowing = true;
    openDialog(this, Dialog::kStartOver, 103, 2);
}

void SelectLayer::onNegativeClick(void*) { dialogShowing = false; }

void SelectLayer::onPositiveClick(void*) { SceneManager::getInstance()->popToRootScene(); }
