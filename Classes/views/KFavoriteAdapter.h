// KFavoriteAdapter: the saved favourite pictures, each fitted into the 600 x 463 frame with
// a delete button on the frame's top-right corner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "views/KSSimpleAdapter.h"

namespace engine {
class Button;
class Ref;
}  // namespace engine

class KFavoriteAdapter : public KSSimpleAdapter {
public:
    using DeleteCallback = std::function<void(int index, engine::Button* button)>;

    static KFavoriteAdapter* create(const std::vector<engine::Sprite*>& sprites);
    // One sprite per file, in order; a file that is not a picture gives a null entry (and a
    // log line), whose item is an empty frame that keeps its delete button.
    static KFavoriteAdapter* createWithFiles(const std::vector<std::string>& paths);
    static std::vector<engine::Sprite*> loadPictures(const std::vector<std::string>& paths);

    // The frame's size, whatever the pictures.
    float getItemWidth() override { return 600; }
    float getItemHeight() override { return 463; }
    engine::MenuItemSprite* getView(int index, engine::MenuItemSprite* reuse, engine::Node* parent) override;

    // The delete buttons' handler: an ended press reports (item index, button).
    void touchEvent(engine::Ref* sender, int type);
    void setDeleteCallback(const DeleteCallback& callback) { m_DeleteCallback = callback; }

    static constexpr int kDeleteButtonTag = 101;

protected:
    KFavoriteAdapter() = default;
    DeleteCallback m_DeleteCallback;
};
