/*
 * Serves a retained list of sprites as grid items, one menu item per sprite. setData swaps the
 * list, and takeSprite detaches a sprite from its previous item so that getView can wrap it again.
 * Indexes follow the list, null entries included, so a missing picture doesn't shift the others.
 */
#include "views/KSSimpleAdapter.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

KSSimpleAdapter* KSSimpleAdapter::create(const std::vector<engine::Sprite*>& sprites) {
    auto* adapter = new KSSimpleAdapter();
    return engine::createWith(adapter, adapter->initWithSprites(sprites));
}

KSSimpleAdapter::~KSSimpleAdapter() { clearSprites(); }

bool KSSimpleAdapter::initWithSprites(const std::vector<engine::Sprite*>& sprites) {
    setData(sprites);
    return true;
}

void KSSimpleAdapter::clearSprites() {
    for (engine::Sprite* s : m_Sprites)
        if (s) s->release();
    m_Sprites.clear();
}

void KSSimpleAdapter::setData(const std::vector<engine::Sprite*>& sprites) {
    // The new list may share sprites with the old one: take them before letting go.
    for (engine::Sprite* s : sprites)
        if (s) s->retain();
    clearSprites();
    m_Sprites = sprites;
}

int KSSimpleAdapter::getCount() { return static_cast<int>(m_Sprites.size()); }

bool KSSimpleAdapter::isEmpty() { return m_Sprites.empty(); }

float KSSimpleAdapter::getItemWidth() {
    // The first sprite alone sets the size for the whole grid; an empty list or a null first entry
    // gives 0.
    return m_Sprites.empty() || !m_Sprites[0] ? 0 : m_Sprites[0]->getContentSize().width;
}

float KSSimpleAdapter::getItemHeight() {
    return m_Sprites.empty() || !m_Sprites[0] ? 0 : m_Sprites[0]->getContentSize().height;
}

engine::Sprite* KSSimpleAdapter::takeSprite(int index) {
    if (index < 0 || index >= getCount()) {
        engine::log("KSSimpleAdapter: no item %d", index);
        return nullptr;
    }
    engine::Sprite* sprite = m_Sprites[static_cast<size_t>(index)];
    if (!sprite) return nullptr;
    // A sprite still in the item of an earlier layout leaves it; the old item must not keep
    // pointing at it as its picture.
    if (auto* old = dynamic_cast<engine::MenuItemSprite*>(sprite->getParent())) {
        // Each image slot that holds this sprite is cleared, since one sprite may fill several of
        // them.
        if (old->getSelectedImage() == sprite) old->setSelectedImage(nullptr);
        if (old->getDisabledImage() == sprite) old->setDisabledImage(nullptr);
        if (old->getNormalImage() == sprite) old->setNormalImage(nullptr);
    }
    // Also covers a parent that is not a menu item. Cleanup is off because the sprite is about to
    // be used again.
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
    return sprite;
}

engine::MenuItemSprite* KSSimpleAdapter::getView(int index, engine::MenuItemSprite*, engine::Node*) {
    engine::Sprite* sprite = takeSprite(index);
    // A null view tells the caller that this index has nothing to show.
    if (!sprite) return nullptr;
    return engine::MenuItemSprite::create(sprite, nullptr, nullptr);
}
