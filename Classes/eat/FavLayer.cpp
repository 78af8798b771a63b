#include "eat/FavLayer.h"

#include <cstdint>

#include "eat/FavoriteManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "services/Utils.h"
#include "shell/AdapterScreen.h"
#include "shell/SceneManager.h"
#include "views/KFavoriteAdapter.h"

using engine::Vec2;

bool FavLayer::init() {
    if (!BaseLayer::init()) return false;
    m_FirstScrollReport = true;
    initData();
    initUI();
    return true;
}

FavLayer::~FavLayer() { clearPictures(); }

void FavLayer::clearPictures() {
    for (engine::Sprite* s : m_Pictures)
        if (s) s->release();
    m_Pictures.clear();
}

void FavLayer::initData() {
    m_ThumbPaths.clear();
    m_FavPaths.clear();
    clearPictures();
    FavoriteManager::getInstance()->obtainFavoritePaths(m_FavPaths, m_ThumbPaths, "Food");
    for (const std::string& path : m_FavPaths) {
        // A foreign or broken file gives no sprite (with a log line) but keeps its place, so
        // the indices of the pictures stay those of the listed paths. Only the header is
        // read here: the pixels come when the picture is scrolled near (showNearPictures).
        engine::Sprite* picture = KFavoritePicture::create(path);
        if (picture) picture->retain();
        m_Pictures.push_back(picture);
    }
}

void FavLayer::initUI() {
    AdapterScreen* screen = AdapterScreen::getInstance();
    if (engine::Sprite* background = Utils::getUISprite("images/shop_fav/fav.png")) {
        screen->setExactPosition(background, 480, 320, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
        coverVisibleArea(background);
        addToBackGroundLayer(background, 1);
    }

    engine::Button* back = engine::Button::create("images/button/btn_back@2x.png");
    back->setTag(kBackTag);
    back->addTouchEventListener([this](engine::Ref* sender, int type) { touchEvent(sender, type); });
    screen->setExactPosition(back, 10, 10, Vec2(0, 1), kBorderLeft, kBorderTop);
    addToUILayer(back, 20);

    m_FavAdapter = KFavoriteAdapter::create(m_Pictures);
    m_FavAdapter->setDeleteCallback([this](int index, engine::Button* button) { onDeleteCallback(index, button); });
    m_Grid = KDGridView::create(engine::Size(winSize.width, 550));
    m_Grid->m_ColumnSpacing = 100;
    m_Grid->m_Rows = 1;
    m_Grid->m_TopMargin = 38.5f;
    m_Grid->setDirection(0);
    m_Grid->m_LeftMargin = 200;
    m_Grid->m_RightMargin = visibleSize.width / 2;
    m_Grid->setScrollCallback(this);
    m_Grid->setAdapter(m_FavAdapter);
    m_Grid->getScrollView()->setBounceable(false);
    screen->setExactPosition(m_Grid, 480, 280, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
    addToContentLayer(m_Grid, 1);
    showNearPictures();
    showEmptyFrame();
}

// An empty album shows one empty frame with the heart, so the child sees where the
// pictures will go; it goes with the first picture.
void FavLayer::showEmptyFrame() {
    engine::Node* frame = contentLayer ? contentLayer->getChildByTag(kEmptyFrameTag) : nullptr;
    if (!m_Pictures.empty()) {
        if (frame) frame->removeFromParent();
        return;
    }
    if (frame) return;
    engine::Sprite* box = Utils::getUISprite("images/shop_fav/myfav_box.png");
    if (!box) return;
    if (engine::Sprite* heart = engine::Sprite::create("images/shop_fav/fav_empty.png")) {
        heart->setAnchorPoint(Vec2(0.5f, 0.5f));
        heart->setPosition(Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
        box->addChild(heart);
    }
    AdapterScreen::getInstance()->setExactPosition(box, 480, 280, Vec2(0.5f, 0.5f), kBorderCenter, kBorderCenter);
    box->setTag(kEmptyFrameTag);
    addToContentLayer(box, 2);
}

void FavLayer::showNearPictures() {
    if (!m_Grid || !m_FavAdapter) return;
    // The grid's own window in world points; two screens' width on either side is decoded
    // ahead, so a picture is there before a fling brings it in.
    const engine::Size size = m_Grid->getContentSize();
    const Vec2 origin = m_Grid->convertToWorldSpace(Vec2(0, 0));
    m_FavAdapter->showPicturesNear(m_Grid->getItems(), engine::Rect(origin.x, origin.y, size.width, size.height),
                                   2 * visibleSize.width);
}

void FavLayer::onScrolling(float, float) { showNearPictures(); }

void FavLayer::touchEvent(engine::Ref* sender, int type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::Widget::ENDED || !node || node->getTag() != kBackTag) return;
    leave();
}

void FavLayer::onKeyReleasedCallBack(engine::KeyCode code, engine::Event*) {
    // The back key leaves the album like its back button; with the delete question open it
    // is the question that waits for an answer.
    if (code != engine::KeyCode::Back) return;
    for (engine::Node* child : uiLayer->getChildren())
        if (dynamic_cast<Dialog*>(child)) return;
    leave();
}

void FavLayer::leave() {
    // Once: a second press before the scene has gone would take home away too.
    if (m_Leaving) return;
    m_Leaving = true;
    SceneManager::getInstance()->popScene();
    AudioHelp::getInstance()->playEffect("previous page.mp3");
}

void FavLayer::onDeleteCallback(int index, engine::Button*) {
    openDialog(this, Dialog::kDeleteFood, kDeleteQuestion, 2);
    m_DeleteIndex = index;
}

void FavLayer::onPositiveClick(void* userData) {
    if (reinterpret_cast<intptr_t>(userData) != kDeleteQuestion) return;
    AudioHelp::getInstance()->playDeleteEffect();
    // Only a path this album listed is ever deleted; the store refuses anything else.
    if (m_DeleteIndex >= 0 && m_DeleteIndex < static_cast<int>(m_FavPaths.size())) {
        const std::string path = m_FavPaths[m_DeleteIndex];
        FavoriteManager::getInstance()->deleteFile(path);
        engine::Director::getInstance()->getTextureCache()->removeTextureForKey(path);
    }
    m_DeleteIndex = -1;
    initData();
    m_FavAdapter->setData(m_Pictures);
    m_Grid->refresh();
    m_Grid->getScrollView()->setBounceable(false);
    showNearPictures();
    showEmptyFrame();
}

void FavLayer::onScrollEnd(float, float) {
    // The first report comes from the first layout.
    if (m_FirstScrollReport) {
        m_FirstScrollReport = false;
        return;
    }
    for (engine::MenuItemSprite* item : m_Grid->getItems()) {
        if (!item) continue;
        engine::log("scale----->%f", item->getScale());
        if (item->getScale() >= 0.8f)
            if (engine::Node* del = item->getChildByTag(KFavoriteAdapter::kDeleteButtonTag)) del->setVisible(true);
    }
}
