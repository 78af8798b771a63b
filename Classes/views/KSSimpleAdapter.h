// KSSimpleAdapter: one picture per item. The item views are plain menu items around the
// adapter's sprites, so a sprite serves one item at a time and a new layout moves it into
// the new item.
#pragma once

#include <vector>

#include "views/KDAdapter.h"

namespace engine {
class Sprite;
}

class KSSimpleAdapter : public KDAdapter {
public:
    // Null entries are kept (their items are left out of the grid, their places stay).
    static KSSimpleAdapter* create(const std::vector<engine::Sprite*>& sprites);

    int getCount() override;
    bool isEmpty() override;
    // The first sprite's content size; 0 when there is none.
    float getItemWidth() override;
    float getItemHeight() override;
    engine::MenuItemSprite* getView(int index, engine::MenuItemSprite* reuse, engine::Node* parent) override;

    // Replaces the pictures; the owner refreshes the grid afterwards.
    void setData(const std::vector<engine::Sprite*>& sprites);
    const std::vector<engine::Sprite*>& getSprites() const { return m_Sprites; }

public:
    ~KSSimpleAdapter() override;

protected:
    KSSimpleAdapter() = default;
    bool initWithSprites(const std::vector<engine::Sprite*>& sprites);
    void clearSprites();
    // The sprite for `index`, taken out of the item it served before; null if none.
    engine::Sprite* takeSprite(int index);

    std::vector<engine::Sprite*> m_Sprites;  // each retained (nulls allowed)
};
