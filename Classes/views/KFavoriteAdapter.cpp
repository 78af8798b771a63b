#include "views/KFavoriteAdapter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "services/Utils.h"

namespace {
const char* const kBoxPicture = "images/shop_fav/myfav_box.png";
const char* const kDeletePicture = "images/shop_fav/btn_delete@2x.png";
const char* const kPlaceholderPicture = "images/shop_fav/fav_placeholder.png";

// A favourite that cannot be shown gets a friendly stand-in in its frame (once), not a gap.
void addPlaceholder(engine::Node* box) {
    // The tag lookup is what keeps a repeated call from stacking a second placeholder in the same
    // box.
    if (!box || box->getChildByTag(KFavoriteAdapter::kPlaceholderTag)) return;
    engine::Sprite* stand = engine::Sprite::create(kPlaceholderPicture);
    if (!stand) return;
    const engine::Size boxSize = box->getContentSize();
    stand->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    stand->setPosition(engine::Vec2(boxSize.width / 2, boxSize.height / 2));
    stand->setTag(KFavoriteAdapter::kPlaceholderTag);
    box->addChild(stand);
}
}  // namespace

KFavoritePicture* KFavoritePicture::create(const std::string& path) {
    int w = 0, h = 0;
    // Never through a link: the album shows only what its folder holds, even when a listed
    // file is swapped for a link to something else before it is read.
    if (!engine::Image::readPictureSize(path, w, h, false)) {
        engine::log("KFavoritePicture: %s is not a picture", path.c_str());
        return nullptr;
    }
    if (!engine::Image::checkPictureFile(path, "KFavoritePicture")) return nullptr;
    auto* picture = new KFavoritePicture();
    picture->m_Path = path;
    picture->m_FullSize = engine::Size(static_cast<float>(w), static_cast<float>(h));
    bool ok = picture->init();
    if (ok) picture->setContentSize(picture->m_FullSize);
    return engine::createWith(picture, ok);
}

bool KFavoritePicture::load(int fitWidth, int fitHeight) {
    if (isLoaded()) return true;
    if (m_Failed) return false;
    engine::Image image;
    engine::Texture2D* texture = nullptr;
    if (image.initWithImageFile(m_Path, fitWidth, fitHeight, false))  // logs a file it cannot read
        texture = engine::Texture2D::createWithRGBA(image.getData(), image.getWidth(), image.getHeight(), true);
    if (!texture) {
        m_Failed = true;
        return false;
    }
    texture->setPath(m_Path);
    setTexture(texture);
    // The whole (smaller) texture stretched over the file's own size.
    setTextureRect(engine::Rect(0, 0, static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight())));
    setContentSize(m_FullSize);
    return true;
}

// The typed null names the Texture2D overload. m_Path and m_FullSize stay, so load can bring the
// picture back.
void KFavoritePicture::unload() { setTexture(static_cast<engine::Texture2D*>(nullptr)); }

void KFavoriteAdapter::showPicturesNear(const std::vector<engine::MenuItemSprite*>& items, const engine::Rect& window,
                                        float margin) {
    const engine::Rect near(window.origin.x - margin, window.origin.y - margin, window.size.width + 2 * margin,
                            window.size.height + 2 * margin);
    const int fitW = static_cast<int>(getItemWidth()), fitH = static_cast<int>(getItemHeight());
    // Stops at the shorter list; null entries and plain sprites are skipped below.
    for (size_t i = 0; i < items.size() && i < m_Sprites.size(); ++i) {
        auto* picture = dynamic_cast<KFavoritePicture*>(m_Sprites[i]);
        engine::MenuItemSprite* item = items[i];
        if (!picture || !item) continue;
        const engine::Size size = item->getContentSize();
        // Two opposite corners in world space. Taking their min and max keeps the overlap test
        // right even if a transform swaps them.
        const engine::Vec2 a = item->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = item->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const bool isNear = std::max(a.x, b.x) >= near.getMinX() && std::min(a.x, b.x) <= near.getMaxX() &&
                            std::max(a.y, b.y) >= near.getMinY() && std::min(a.y, b.y) <= near.getMaxY();
        if (!isNear) {
            picture->unload();
        } else if (!picture->load(fitW, fitH) && picture->getParent()) {
            // Not a readable picture after all: the stand-in, and the frame keeps its delete button.
            engine::Node* box = picture->getParent();
            // The box was fetched first, because the picture has no parent after this. The retain
            // held through m_Sprites keeps the object alive.
            picture->removeFromParentAndCleanup(true);
            addPlaceholder(box);
        }
    }
}

KFavoriteAdapter* KFavoriteAdapter::create(const std::vector<engine::Sprite*>& sprites) {
    auto* adapter = new KFavoriteAdapter();
    return engine::createWith(adapter, adapter->initWithSprites(sprites));
}

std::vector<engine::Sprite*> KFavoriteAdapter::loadPictures(const std::vector<std::string>& paths) {
    std::vector<engine::Sprite*> pictures;
    pictures.reserve(paths.size());
    // Sprite::create logs a file it cannot read.
    for (const std::string& path : paths) pictures.push_back(engine::Sprite::create(path));
    return pictures;
}

KFavoriteAdapter* KFavoriteAdapter::createWithFiles(const std::vector<std::string>& paths) {
    return create(loadPictures(paths));
}

engine::MenuItemSprite* KFavoriteAdapter::getView(int index, engine::MenuItemSprite*, engine::Node*) {
    // Frees the picture from the item of an earlier layout before it gets a new parent.
    engine::Sprite* picture = takeSprite(index);
    engine::Sprite* box = Utils::getUISprite(kBoxPicture);
    if (!box) return nullptr;

    engine::Size boxSize = box->getContentSize();
    // A favourite already known to be unreadable leaves its frame empty.
    auto* favourite = dynamic_cast<KFavoritePicture*>(picture);
    if (favourite && favourite->hasFailed()) picture = nullptr;
    if (picture) {
        engine::Size size = picture->getContentSize();
        engine::log("item---------%f,%f", size.width, size.height);
        // The smaller ratio fits the whole picture: 1200 x 600 in a 600 x 463 frame gives min(0.5,
        // 0.77) = 0.5. A zero side would divide by zero.
        if (size.width > 0 && size.height > 0)
            picture->setScale(std::min(boxSize.width / size.width, boxSize.height / size.height));
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        picture->setPosition(engine::Vec2(boxSize.width / 2, boxSize.height / 2));
        box->addChild(picture);
    } else {
        // A file that is not a picture shows the stand-in in its frame, so its delete button
        // can still remove it; a gap would leave it in the album for ever.
        engine::log("favourite %d has no picture", index);
        addPlaceholder(box);
    }

    engine::MenuItemSprite* item = engine::MenuItemSprite::create(box, nullptr, nullptr);
    // touchEvent parses this string to learn which item was pressed.
    item->setUserString(std::to_string(index));
    engine::Button* del = engine::Button::create(kDeletePicture);
    del->setTag(kDeleteButtonTag);
    // Captures the raw adapter pointer, so the adapter has to outlive its buttons.
    del->addTouchEventListener([this](engine::Ref* sender, int type) { touchEvent(sender, type); });
    del->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With a 600 x 463 item the button's centre is at (600, 453).
    del->setPosition(engine::Vec2(getItemWidth(), getItemHeight() - 10));
    item->addChild(del, 2);
    return item;
}

void KFavoriteAdapter::touchEvent(engine::Ref* sender, int type) {
    if (type != engine::Widget::ENDED || !m_DeleteCallback) return;
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button || !button->getParent()) return;
    int index = std::atoi(button->getParent()->getUserString().c_str());
    // A copy, so the handler may replace m_DeleteCallback while it runs without destroying the
    // function being called.
    DeleteCallback call = m_DeleteCallback;
    call(index, button);
}
