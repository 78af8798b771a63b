// KDAdapter: what a KDGridView shows. How many items there are, how large one item is, and
// the tappable view of item i. The grid keeps a reference to its adapter.
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class MenuItemSprite;
class Node;
}  // namespace engine

class KDAdapter : public engine::Ref {
public:
    virtual int getCount() = 0;
    virtual bool isEmpty() = 0;
    // Every item is assumed to be this large; the grid sizes its content from it.
    virtual float getItemWidth() = 0;
    virtual float getItemHeight() = 0;
    // A new item view for `index`, or null when there is none. The grid always passes no
    // reuse item; `parent` is the menu the view will join.
    virtual engine::MenuItemSprite* getView(int index, engine::MenuItemSprite* reuse, engine::Node* parent) = 0;

protected:
    KDAdapter() = default;
};
