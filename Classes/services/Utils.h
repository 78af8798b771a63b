// Utils: sprites and menu items from picture paths.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

class Utils {
public:
    // Null when the picture cannot be loaded.
    static engine::Sprite* getUISprite(const std::string& path);

    // A menu item showing `normalPath` (and `selectedPath` while pressed) that calls
    // target->selector(item) when activated; added to `parent` when given.
    template <class T>
    static engine::MenuItemSprite* getMenuItemSprite(const std::string& normalPath, const std::string& selectedPath,
                                                     engine::Node* parent, T* target,
                                                     void (T::*selector)(engine::Ref*)) {
        return makeItem(normalPath, selectedPath, parent, [target, selector](engine::Ref* sender) {
            (target->*selector)(sender);
        });
    }

private:
    static engine::MenuItemSprite* makeItem(const std::string& normalPath, const std::string& selectedPath,
                                            engine::Node* parent, engine::MenuItem::Callback callback);
};
