#include "views/KFavoriteAdapter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "services/Utils.h"

namespace {
const char* const kBoxPicture = "images/shop_fav/myfav_box.png";
const char* const kDeletePicture = "images/shop_fav/btn_delete@2x.png";
}  // namespace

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
    engine::Sprite* picture = takeSprite(index);
    engine::Sprite* box = Utils::getUISprite(kBoxPicture);
    if (!box) return nullptr;

    engine::Size boxSize = box->getContentSize();
    if (picture) {
        engine::Size size = picture->getContentSize();
        engine::log("item---------%f,%f", size.width, size.height);
        if (size.width > 0 && size.height > 0)
            picture->setScale(std::min(boxSize.width / size.width, boxSize.height / size.height));
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        picture->setPosition(engine::Vec2(boxSize.width / 2, boxSize.height / 2));
        box->addChild(picture);
    } else {
        // A file that is not a picture shows an empty frame, so its delete button can still
        // remove it; a gap would leave it in the album for ever.
        engine::log("favourite %d has no picture", index);
    }

    engine::MenuItemSprite* item = engine::MenuItemSprite::create(box, nullptr, nullptr);
    item->setUserString(std::to_string(index));
    engine::Button* del = engine::Button::create(kDeletePicture);
    del->setTag(kDeleteButtonTag);
    del->addTouchEventListener([this](engine::Ref* sender, int type) { touchEvent(sender, type); });
    del->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    del->setPosition(engine::Vec2(getItemWidth(), getItemHeight() - 10));
    item->addChild(del, 2);
    return item;
}

void KFavoriteAdapter::touchEvent(engine::Ref* sender, int type) {
    if (type != engine::Widget::ENDED || !m_DeleteCallback) return;
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button || !button->getParent()) return;
    int index = std::atoi(button->getParent()->getUserString().c_str());
    DeleteCallback call = m_DeleteCallback;
    call(index, button);
}
