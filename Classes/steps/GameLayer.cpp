#include "steps/GameLayer.h"

#include <algorithm>
#include <vector>

#include "decoration/DecorationLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "steps/DishChains.h"
#include "steps/StepLayer.h"

using engine::Vec2;

namespace {

// The kitchen picture's parent: while hidden, its pictures are not the screen's (so coming
// back to this screen does not read them again).
class KitchenHolder : public engine::Node {
public:
    static KitchenHolder* create() {
        auto* n = new KitchenHolder();
        return engine::createWith(n, n->init());
    }
    void listTextures(std::vector<engine::Texture2D*>& out) const override {
        if (isVisible()) engine::Node::listTextures(out);
    }
};

}  // namespace

bool GameLayer::init() {
    if (!BaseLayer::init()) return false;
    backgroundSprite = engine::Sprite::create("images/background/pizza_bg.png");
    if (!backgroundSprite) return false;
    AdapterScreen::getInstance()->setExactPosition(backgroundSprite, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter,
                                                   kBorderCenter);
    coverVisibleArea(backgroundSprite);
    kitchen = KitchenHolder::create();
    kitchen->addChild(backgroundSprite);
    addToBackGroundLayer(kitchen, 1);
    schedule([this](float) { updateKitchenCover(); }, "kitchen-cover");

    nextMenu = engine::Menu::create();
    nextMenu->setPosition(0, 0);
    nextButton = Utils::getMenuItemSprite("images/button/btn_next@2x.png", "images/button/btn_next@2x.png", nextMenu,
                                          this, &GameLayer::onBtnCallBack);
    if (!nextButton) return false;
    AdapterScreen::getInstance()->setExactPosition(nextButton, 5, 320, Vec2(1, 0.5f), kBorderRight, kBorderCenter);
    setNextButtonEnable(false);
    addToUILayer(nextMenu, 0);
    decorationPrepared = false;
    decorationShown = false;
    nextStep = nullptr;
    preparedDecoration = nullptr;
    startDish(CHOOSE_TYPE);
    return true;
}

GameLayer::~GameLayer() {
    if (nextStep) nextStep->release();
    if (preparedDecoration) preparedDecoration->release();
}

void GameLayer::startDish(int chooseType) {
    const DishChain* chain = chainFor(chooseType);
    if (!chain) {
        enterStep(nullptr);
        return;
    }
    if (StepLayer* first = buildStep(*chain, 0)) {
        enterStep(first);
        return;
    }
    engine::log("GameLayer: no %s step could be built; on to the decoration", chain->name);
    CHOOSE_TYPE = chain->decoratedDish;
    OperateEndToDecoration(DecorationLayer::create(this));
    if (!decorationPrepared) {
        // Still being built under the fade: the child is taken back once it has come in.
        backToDishChoice(*chain);
        return;
    }
    showPreparedDecoration();
}

void GameLayer::backToDishChoice(const DishChain& chain) {
    engine::log("GameLayer: nothing more of the %s can be built; back to the dish choice", chain.name);
    // The choice screen still shows this dish picked; its next must start it again.
    CHOOSE_TYPE = chain.dish;
    setNextButtonEnable(false);
    // Once only: a second pop would take the choice screen away too.
    if (leaving) return;
    leaving = true;
    if (isRunning()) SceneManager::getInstance()->popScene();
    else leaveOnEntry = true;
}

void GameLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    if (!leaveOnEntry) return;
    leaveOnEntry = false;
    SceneManager::getInstance()->popScene();
}

StepLayer* GameLayer::buildStep(const DishChain& chain, std::size_t first) {
    for (std::size_t i = first; i < chain.steps.size(); ++i) {
        const ChainStep& s = chain.steps[i];
        if (StepLayer* step = s.create(this)) return step;
        // A tool whose picture is missing would have no size and could never be touched:
        // the child could not finish the step, so it is left out.
        engine::log("GameLayer: skipped the %s's %s step (%zu of %zu): it could not be built", chain.name, s.name,
                    i + 1, chain.steps.size());
    }
    return nullptr;
}

void GameLayer::stepFinished(StepLayer* done) {
    const DishChain* chain = nullptr;
    std::size_t index = 0;
    if (!findInChain(done, chain, index)) {
        engine::log("GameLayer: a finished step that is in no dish's chain");
        return;
    }
    // Made now, while the child still plays this step: one that cannot be built is known
    // before the next button shows. Its pictures wait put away until it is on the stage, and
    // those this step has stopped showing (the bowl's earlier fillings) go first.
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    cache->removeUnusedTextures();
    engine::TextureCache::Preparing preparing(cache);
    if (StepLayer* next = buildStep(*chain, index + 1)) {
        doNextStep(next);
        return;
    }
    if (index + 1 == chain->steps.size()) {
        CHOOSE_TYPE = chain->decoratedDish;
        OperateEndToDecoration(DecorationLayer::create(this));
        // Nothing is left to go on to: waiting on the finished step would be for ever.
        if (!decorationPrepared) backToDishChoice(*chain);
        return;
    }
    // The steps after this one were skipped. This one may hand over while it is still being
    // played (the toppings do, as their icons drop in) and may still change what the
    // decoration dresses; and the dish type must not change under it. So the decoration
    // is built, for the same dish as after the last step, when the child moves on.
    decorationPending = true;
    pendingDish = chain->decoratedDish;
    pendingChain = chain;
    if (nextStep) nextStep->release();
    nextStep = nullptr;
    setNextButtonEnable(true);
}

void GameLayer::doFirstStep(StepLayer* step) { enterStep(step); }

void GameLayer::enterStep(StepLayer* step) {
    // What the step before left on the kitchen picture (the mixing bowl) goes with it; only
    // the box's children: the box belongs to this layer.
    if (backgroundContent) backgroundContent->removeAllChildren();
    currentStep = step;
    if (step) {
        addToContentLayer(step, 0);
        bringPicturesBack(step);
    }
}

void GameLayer::bringPicturesBack(engine::Node* step) {
    // Read now, when the step before has let go of its own (see Preparing), not one by
    // one as they are first drawn.
    std::vector<engine::Texture2D*> textures;
    step->listTextures(textures);
    for (engine::Texture2D* t : textures) t->bringBack();
}

void GameLayer::doNextStep(StepLayer* next) {
    // A step that could not be built must not lead to an empty kitchen: stay on this one.
    if (!next) {
        engine::log("GameLayer: the next step could not be built");
        return;
    }
    next->retain();
    if (nextStep) nextStep->release();
    nextStep = next;
    setNextButtonEnable(true);
}

void GameLayer::OperateEndToDecoration(DecorationLayer* decoration) {
    if (!decoration) {
        engine::log("GameLayer: the decoration could not be built");
        return;
    }
    decorationPrepared = true;
    decoration->retain();
    if (preparedDecoration) preparedDecoration->release();
    if (nextStep) nextStep->release();
    nextStep = nullptr;
    preparedDecoration = decoration;
    setNextButtonEnable(true);
}

void GameLayer::popDecorationLayer() {
    decorationPending = false;
    decorationPrepared = false;
    decorationShown = false;
    if (preparedDecoration) preparedDecoration->release();
    preparedDecoration = nullptr;
}

void GameLayer::setNextButtonEnable(bool on) {
    nextButton->setVisible(on);
    nextButton->setEnabled(on);
}

bool GameLayer::coversTheScreen(engine::Sprite* cover) const {
    if (!cover || !cover->getTexture() || !cover->getTexture()->isKnownOpaque()) return false;
    if (cover->getDisplayedOpacity() != 255 || !(cover->getBlendFunc() == engine::BlendFunc::premultiplied()))
        return false;
    // On the stage, every node above it shown.
    for (const engine::Node* n = cover; n != this; n = n->getParent())
        if (!n || !n->isVisible()) return false;
    // Upright (corners on the axes) and over every visible point.
    const engine::Size size = cover->getContentSize();
    const Vec2 a = cover->convertToWorldSpace(Vec2(0, 0)), b = cover->convertToWorldSpace(Vec2(size.width, 0)),
               c = cover->convertToWorldSpace(Vec2(size.width, size.height)),
               d = cover->convertToWorldSpace(Vec2(0, size.height));
    if (a.y != b.y || b.x != c.x || c.y != d.y || d.x != a.x) return false;
    const engine::Director* director = engine::Director::getInstance();
    const Vec2 o = director->getVisibleOrigin();
    const engine::Size v = director->getVisibleSize();
    return std::min(a.x, c.x) <= o.x && std::max(a.x, c.x) >= o.x + v.width && std::min(a.y, c.y) <= o.y &&
           std::max(a.y, c.y) >= o.y + v.height;
}

void GameLayer::updateKitchenCover() {
    engine::Sprite* cover = nullptr;
    if (currentStep && currentStep->getParent()) cover = currentStep->kitchenCover();
    else if (preparedDecoration && preparedDecoration->getParent())
        cover = static_cast<StepLayer*>(preparedDecoration)->kitchenCover();
    const bool covered = coversTheScreen(cover);
    if (covered == !kitchen->isVisible()) return;
    kitchen->setVisible(!covered);
    std::vector<engine::Texture2D*> textures;
    backgroundSprite->listTextures(textures);
    for (engine::Texture2D* t : textures) {
        if (covered) t->putAway();
        else t->bringBack();
    }
}

void GameLayer::changeBackGround(std::string path) {
    if (!backgroundSprite->setTexture(path)) engine::log("GameLayer: no background %s", path.c_str());
}

void GameLayer::addToBGSprite(engine::Node* node, int zOrder) {
    // The kitchen picture is wider and taller than the design area so that it fills every
    // screen shape; its children are laid out in design-area points, so they go into a
    // design-sized box at the picture's centre.
    if (!backgroundContent) {
        backgroundContent = engine::Node::create();
        backgroundContent->setContentSize(kDesignSize);
        engine::Size bg = backgroundSprite->getContentSize();
        backgroundContent->setPosition((bg.width - kDesignSize.width) / 2, (bg.height - kDesignSize.height) / 2);
        backgroundSprite->addChild(backgroundContent, 0);
    }
    backgroundContent->addChild(node, zOrder);
}

void GameLayer::showPreparedDecoration() {
    if (!preparedDecoration || preparedDecoration->getParent()) return;
    if (backgroundContent) backgroundContent->removeAllChildren();
    addToContentLayer(preparedDecoration, 0);
    bringPicturesBack(preparedDecoration);
}

void GameLayer::onBtnCallBack(engine::Ref*) {
    setNextButtonEnable(false);
    if (decorationPending) {
        // Built while the step is still on the stage, so one that cannot be leaves the child
        // where they are.
        decorationPending = false;
        const int dish = CHOOSE_TYPE;
        CHOOSE_TYPE = pendingDish;
        {
            engine::TextureCache::Preparing preparing(engine::Director::getInstance()->getTextureCache());
            OperateEndToDecoration(DecorationLayer::create(this));
        }
        if (!decorationPrepared) {
            CHOOSE_TYPE = dish;
            // The step is finished and nothing follows it that can be built.
            if (pendingChain) backToDishChoice(*pendingChain);
            return;
        }
    }
    if (currentStep) {
        contentLayer->removeChild(currentStep, true);
        currentStep = nullptr;
    }
    // After the step has left: a step stops every effect as it leaves.
    AudioHelp::getInstance()->playEffect("next page.mp3");
    if (decorationShown) {
        SceneManager::getInstance()->enterEatScene();
    } else if (decorationPrepared) {
        showPreparedDecoration();
    } else if (nextStep) {
        enterStep(nextStep);
    }
}

void GameLayer::onKeyReleasedCallBack(engine::KeyCode code, engine::Event*) {
    if (code != engine::KeyCode::Back || dialogShowing) return;
    dialogShowing = true;
    openDialog(this, Dialog::kStartOver, 103, 2);
}

void GameLayer::onNegativeClick(void*) { dialogShowing = false; }

void GameLayer::onPositiveClick(void*) { SceneManager::getInstance()->popToRootScene(); }
