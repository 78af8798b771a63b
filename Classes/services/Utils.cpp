/*
 * Loads button pictures and turns them into menu items. The header's template wraps target and
 * method in a callback and passes it to makeItem, which does the work here.
 */
#include "services/Utils.h"

#include "engine/base/Log.h"

engine::Sprite* Utils::getUISprite(const std::string& path) { return engine::Sprite::create(path); }

engine::MenuItemSprite* Utils::makeItem(const std::string& normalPath, const std::string& selectedPath,
                                        engine::Node* parent, engine::MenuItem::Callback callback) {
    engine::Sprite* normal = getUISprite(normalPath);
    engine::Sprite* selected = getUISprite(selectedPath);
    // Only the normal picture is required; callers must check for null.
    if (!normal) {
        engine::log("Utils: no button picture %s", normalPath.c_str());
        return nullptr;
    }
    auto* item = engine::MenuItemSprite::create(normal, selected, nullptr, std::move(callback));
    if (item && parent) parent->addChild(item);
    return item;
}
