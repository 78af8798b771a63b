#include "eat/EatLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "decoration/DecorationBaseLayer.h"
#include "eat/FavoriteManager.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "paint/MyPaintSprite.h"
#include "paint/ScribbleTouchNode.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"

using engine::AffineTransform;
using engine::Director;
using engine::Vec2;

namespace {

enum Dish { kPasta, kRisotto, kPizza };

// Pasta and risotto by their codes; the baked pizza (and anything else) eats as a pizza.
Dish currentDish() {
    if (CHOOSE_TYPE == 1) return kPasta;
    if (CHOOSE_TYPE == 2) return kRisotto;
    return kPizza;
}

std::string indexed(const char* format, int index) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, index);
    return buf;
}

// Draws a node that lives elsewhere in the scene graph (the fork in foodLayer, which the
// decoration screen below still holds) as if it were a child here. The node keeps its one
// parent, so going back shows it in the decoration unchanged; its touch listeners stay
// with that screen, which does not run meanwhile.
class SharedNodeView : public engine::Node {
public:
    static SharedNodeView* create(engine::Node* source) {
        auto* view = new SharedNodeView(source);
        return engine::createWith(view, view->init());
    }
    void visit(engine::Renderer* renderer, const AffineTransform& parentTransform) override {
        if (!isVisible()) return;
        m_source->visit(renderer, parentTransform * getNodeToParentTransform());
    }
    void listTextures(std::vector<engine::Texture2D*>& out) const override { m_source->listTextures(out); }
    ~SharedNodeView() override { m_source->release(); }

private:
    explicit SharedNodeView(engine::Node* source) : m_source(source) { m_source->retain(); }
    engine::Node* m_source;
};

const Vec2 kTipPlace(534.3f, 577.51f);
constexpr int kTipLeavingTag = 7001;
constexpr float kTipSlideSeconds = 1.5f;

}  // namespace

bool EatLayer::init() {
    if (!BaseLayer::init()) return false;
    initUI();
    initMenu();
    return true;
}

EatLayer::~EatLayer() {
    if (m_FavCanvas) m_FavCanvas->release();
    if (m_Dish) m_Dish->release();
}

void EatLayer::keepEatPicture(engine::RenderTexture* canvas) {
    // The file is for whoever wants it after the meal; failing to write it (a full or
    // read-only folder) costs nothing on this screen, whose canvas holds the dish.
    if (!canvas->saveToFile(eatPicturePath(), true)) engine::log("EatLayer: cannot write %s", kEatPicture);
}

std::string EatLayer::eatPicturePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kEatPicture;
}

void EatLayer::initUI() {
    AdapterScreen* screen = AdapterScreen::getInstance();
    const Dish dish = currentDish();
    const Vec2 centre(0.5f, 0.5f);

    // The chosen picture where there is one; the dish's default when none was chosen or
    // the chosen one cannot be loaded.
    const char* defaultBackground = dish == kPasta     ? "images/pastaStep/bg.png"
                                    : dish == kRisotto ? "images/risottoStep/bg_1.png"
                                                       : "images/background/pizzaBG.png";
    if (engine::Sprite* background = Utils::getUISprite(defaultBackground)) {
        if (dish != kPizza && backgroundIndex != -1)
            background->setTexture(indexed("images/decorate/category/bg/bg%d.png", backgroundIndex));
        screen->setExactPosition(background, 480, 320, centre, kBorderCenter, kBorderCenter);
        coverVisibleArea(background);
        addToBackGroundLayer(background, 0);
    }

    if (dish == kPizza) {
        std::string napkinPath = indexed("images/decorate/category/napkin/napkin%d.png", CHOOSE_NAPKIN_TYPE);
        if (engine::Sprite* napkin = engine::Sprite::create(napkinPath)) {
            screen->setExactPosition(napkin, 0, 0, Vec2(1, 0), kBorderRight, kBorderBottom);
            addToBackGroundLayer(napkin, 1);
        }
        if (engine::Sprite* peel = Utils::getUISprite("images/pizzaStep/6/pizza peel.png")) {
            screen->setExactPosition(peel, 480, 100, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
            addToBackGroundLayer(peel, 3);
        }
    } else {
        if (engine::Sprite* table = engine::Sprite::create("images/background/choose_table.png")) {
            screen->setExactPosition(table, 480, 320, centre, kBorderCenter, kBorderCenter);
            coverVisibleArea(table);
            addToBackGroundLayer(table, 2);
        }
        if (engine::Sprite* plate = Utils::getUISprite("images/decorate/category/plates/plates0.png")) {
            if (plateIndex != -1) plate->setTexture(indexed("images/decorate/category/plates/plates%d.png", plateIndex));
            screen->setExactPosition(plate, 480, 60, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
            addToBackGroundLayer(plate, 3);
        }
    }

    // The pizza is eaten as it came out of the oven and lay on the decoration table.
    const char* foodPath = dish == kPasta     ? "images/pastaStep/7/pasta_plate_0.png"
                           : dish == kRisotto ? "images/risottoStep/3/food.png"
                                              : DecorationBaseLayer::kBakedPizzaPicture;
    m_Food = Utils::getUISprite(foodPath);
    if (m_Food) {
        screen->setExactPosition(m_Food, 480, 100, Vec2(0.5f, 0), kBorderCenter, kBorderBottom);
        addToBackGroundLayer(m_Food, 5);
    }
    if (dish != kPizza && foodLayer) addToContentLayer(SharedNodeView::create(foodLayer), 20);

    // The edible picture: the food with everything placed on it, nothing of the table, drawn
    // straight into the canvas the child eats from (the only copy of it in memory).
    m_Dish = ScribbleTouchNode::create(visibleSize);
    if (m_Dish) {
        m_Dish->retain();
        engine::RenderTexture* canvas = m_Dish->getCanvas();
        engine::Renderer* renderer = Director::getInstance()->getRenderer();
        canvas->beginWithClear(0, 0, 0, 0);
        for (engine::Node* node : {static_cast<engine::Node*>(m_Food), foodLayer, decorationLayer})
            if (node) node->visit(renderer, AffineTransform::identity());
        canvas->end();
        renderer->flush();
        keepEatPicture(canvas);
    } else {
        engine::log("EatLayer: no canvas to eat from");
    }
    // Shown a moment later, as the screen settles.
    scheduleOnce(&EatLayer::getScribbleCallback, 0.2f);
    if (m_Food) m_Food->setVisible(false);
}

void EatLayer::getScribbleCallback(float) {
    if (!m_Dish) return;
    m_EatNode = m_Dish;
    m_Dish = nullptr;
    m_DishShown = true;
    AdapterScreen::getInstance()->setExactPosition(m_EatNode, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter,
                                                   kBorderCenter);
    addToContentLayer(m_EatNode, 10);
    m_EatNode->release();  // the content layer holds it now
    m_EatNode->enable();
    // Only the start of a touch bites: dragging over the dish eats nothing more. A bite
    // erases, which needs no target picture.
    m_EatNode->enableTouchMoved(false);
    m_EatNode->enableTouchEnded(false);
    m_EatNode->useBrush("images/button/eat_mask.png", Scribble::Erase);
    scheduleOnce(&EatLayer::measureDish, 0.05f);
}

int EatLayer::solidPixels() const {
    engine::RenderTexture* canvas = m_EatNode ? m_EatNode->getCanvas() : nullptr;
    engine::Image image;
    if (!canvas || !canvas->readPixels(image, false)) return -1;
    size_t pixels = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    if (pixels * 4 > image.getDataLen()) return -1;
    return MyPaintSprite::countSolid(image.getData(), pixels);
}

void EatLayer::measureDish(float) { m_DishPixels = std::max(0, solidPixels()); }

void EatLayer::checkEatenUp(float) {
    if (m_EatenUp || m_DishPixels <= 0) return;
    int left = solidPixels();
    if (left >= 0 && static_cast<float>(left) <= kEatenUpShare * static_cast<float>(m_DishPixels)) eatenUp();
}

// The last bite: sparkles over the table and a happy sound, once.
void EatLayer::eatenUp() {
    m_EatenUp = true;
    AudioHelp::getInstance()->playEffect(kEatenUpSound);
    for (Vec2 at : {Vec2(480, 320), Vec2(330, 420), Vec2(630, 420), Vec2(380, 220), Vec2(580, 220)}) {
        engine::ParticleSystem* sparks = engine::ParticleSystem::create("images/cleanend.plist");
        if (!sparks) return;
        AdapterScreen::getInstance()->setExactPosition(sparks, at.x, at.y, Vec2(0.5f, 0.5f), kBorderCenter,
                                                       kBorderCenter);
        sparks->setDuration(0.8f);
        sparks->setAutoRemoveOnFinish(true);
        sparks->setTag(kEatenUpSparklesTag);
        addToUILayer(sparks, 50);
    }
}

void EatLayer::initMenu() {
    struct ButtonRow {
        const char* picture;
        float x, y;
        Vec2 anchor;
        int xType, yType;
        int tag;
    };
    const ButtonRow buttons[] = {
        {"images/button/btn_fav@2x.png", 120, 10, Vec2(1, 1), kBorderRight, kBorderTop, kFavoriteTag},
        {"images/button/btn_home@2x.png", 10, 10, Vec2(1, 1), kBorderRight, kBorderTop, kHomeTag},
        {"images/button/btn_back@2x.png", 10, 320, Vec2(0, 0), kBorderLeft, kBorderCenter, kBackTag},
    };
    for (const ButtonRow& b : buttons) {
        engine::Button* button = engine::Button::create(b.picture);
        AdapterScreen::getInstance()->setExactPosition(button, b.x, b.y, b.anchor, b.xType, b.yType);
        button->setTag(b.tag);
        button->addTouchEventListener([this](engine::Ref* sender, int type) { touchEvent(sender, type); });
        addToUILayer(button, 20);
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegan(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void EatLayer::onEnter() {
    BaseLayer::onEnter();
    _showTip();
}

void EatLayer::_showTip() {
    if (!m_TapTip) {
        m_TapTip = Utils::getUISprite("images/button/tap@2x.png");
        if (!m_TapTip) return;
        addToUILayer(m_TapTip, 255);
        m_TapTip->setLocalZOrder(101);
    }
    showTip();
}

void EatLayer::showTip() {
    if (!m_TapTip) return;
    m_TapTip->setPosition(visibleSize.width + kTipPlace.x, kTipPlace.y);
    m_TapTip->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kTipSlideSeconds, AdapterScreen::getInstance()->getExactPostion(kTipPlace)),
         engine::DelayTime::create(1.0f)}));
}

bool EatLayer::TouchBegan(engine::Touch*, engine::Event*) {
    engine::log("Down");
    return true;
}

void EatLayer::TouchEnded(engine::Touch*, engine::Event*) {
    // The bite is on the canvas by the next frame.
    if (m_DishShown && !m_EatenUp) scheduleOnce(&EatLayer::checkEatenUp, 0.05f);
    // Once on its way out the tip goes on; a half-done slide-in stops where it is first,
    // so two moves never pull the tip in two directions.
    if (!m_TapTip || m_TapTip->getActionByTag(kTipLeavingTag)) return;
    m_TapTip->stopAllActions();
    auto* leave = engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::MoveTo::create(kTipSlideSeconds,
                                AdapterScreen::getInstance()->getExactPostion(Vec2(-kTipPlace.x, kTipPlace.y))),
         engine::CallFunc::create([this] { m_TapTip = nullptr; }), engine::RemoveSelf::create(true)});
    leave->setTag(kTipLeavingTag);
    m_TapTip->runAction(leave);
}

void EatLayer::touchEvent(engine::Ref* sender, int type) {
    if (type != engine::Widget::ENDED) return;
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    // Favourite and home both end in a question: while one is coming or open, the other waits.
    if (dialogShowing && (button->getTag() == kFavoriteTag || button->getTag() == kHomeTag)) return;
    dialogShowing = true;
    switch (button->getTag()) {
        case kFavoriteTag:
            makeFavoritePicture();
            scheduleOnce(&EatLayer::saveToPhoto, 0.1f);
            // A second press before the result would save a second picture.
            button->setTouchEnabled(false);
            break;
        case kHomeTag:
            AudioHelp::getInstance()->playSelectEffect();
            openDialog(this, formatWithFood(Dialog::kStartOverQuestionFormat), kStartOver, 2);
            break;
        case kBackTag:
            AudioHelp::getInstance()->playEffect("previous page.mp3");
            SceneManager::getInstance()->popScene();
            engine::FileUtils::getInstance()->removeFile(eatPicturePath());
            if (m_EatNode) {
                m_EatNode->removeFromParent();
                m_EatNode = nullptr;
            }
            break;
        default:
            break;
    }
}

void EatLayer::makeFavoritePicture() {
    engine::Renderer* renderer = Director::getInstance()->getRenderer();
    const engine::Size size = getContentSize();
    auto* scene = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    engine::Sprite* mask = engine::Sprite::create("images/shop_fav/mask.png");
    engine::Sprite* frame = engine::Sprite::create("images/shop_fav/myfav_box.png");
    if (!scene || !mask || !frame) {
        engine::log("EatLayer: cannot make the favourite picture");
        return;  // m_FavCanvas stays null and the save reports the failure
    }
    // The table and the dish, not the buttons or the tip.
    scene->beginWithClear(0, 0, 0, 0);
    backgroundLayer->visit(renderer, AffineTransform::identity());
    contentLayer->visit(renderer, AffineTransform::identity());
    scene->end();
    scene->setAntiAlias();

    // Only the centred 960 x 640 design area goes into the frame's 540 x 360 window: what a
    // wider or taller screen adds at its edges is bare table, and scaling the whole screen
    // would either cover the frame's sides or leave the dish small in an empty band.
    engine::Texture2D* texture = scene->getTexture();
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    const float cw = std::min(tw, kDesignSize.width), ch = std::min(th, kDesignSize.height);
    engine::Sprite* picture =
        engine::Sprite::createWithTexture(texture, engine::Rect((tw - cw) / 2, (th - ch) / 2, cw, ch));
    picture->setFlippedY(true);
    picture->setScale(360.0f / 640.0f);

    const engine::Size maskSize = mask->getContentSize();
    if (m_FavCanvas) m_FavCanvas->release();
    m_FavCanvas = engine::RenderTexture::create(static_cast<int>(maskSize.width), static_cast<int>(maskSize.height));
    if (!m_FavCanvas) return;
    m_FavCanvas->retain();
    // Drawing the mask clears the canvas wherever the mask is opaque: outside the frame.
    mask->setBlendFunc(engine::BlendFunc{0, 771});
    const Vec2 middle(maskSize.width / 2, maskSize.height / 2);
    m_FavCanvas->beginWithClear(0, 0, 0, 0);
    for (engine::Sprite* s : {frame, picture, mask}) {
        s->setPosition(middle);
        s->visit(renderer, AffineTransform::identity());
    }
    m_FavCanvas->end();
    // The frame and the mask only make this picture.
    Director::getInstance()->dropAfterThisFrame(mask->getTexture());
    Director::getInstance()->dropAfterThisFrame(frame->getTexture());
}

void EatLayer::saveToPhoto(float) {
    // A picture of an empty table is not the child's food: report the failure instead.
    if (!m_DishShown) {
        if (m_FavCanvas) m_FavCanvas->release();
        m_FavCanvas = nullptr;
        engine::log("EatLayer: no dish to keep as a favourite");
        addFavoriteCallback(false);
        return;
    }
    std::string path = FavoriteManager::getInstance()->saveToFavorite("Food");
    Director::getInstance()->getRenderer()->flush();
    // Written under a temporary name and renamed into place by the store, so the album
    // never holds half a picture.
    bool ok = FavoriteManager::getInstance()->saveCanvasToFavorite(m_FavCanvas, path);
    if (m_FavCanvas) {
        m_FavCanvas->release();
        m_FavCanvas = nullptr;
    }
    addFavoriteCallback(ok);
}

void EatLayer::addFavoriteCallback(bool ok) {
    openDialog(this, ok ? formatWithFood(Dialog::kAddedToFavoritesFormat) : std::string(kSaveFailed),
               kFavoriteResult, 1);
    if (auto* button = dynamic_cast<engine::Button*>(uiLayer->getChildByTag(kFavoriteTag)))
        button->setTouchEnabled(true);
}

void EatLayer::onKeyReleasedCallBack(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::Back || dialogShowing) return;
    dialogShowing = true;
    openDialog(this, formatWithFood(Dialog::kStartOverFormat), kStartOver, 2);
}

void EatLayer::onNegativeClick(void*) { dialogShowing = false; }

void EatLayer::onPositiveClick(void* userData) {
    dialogShowing = false;
    if (reinterpret_cast<intptr_t>(userData) == kStartOver) SceneManager::getInstance()->popToRootScene();
}
