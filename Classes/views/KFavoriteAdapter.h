// KFavoriteAdapter: the saved favourite pictures, each fitted into the 600 x 463 frame with
// a delete button on the frame's top-right corner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "views/KSSimpleAdapter.h"

namespace engine {
class Button;
class Ref;
}  // namespace engine

// One favourite as the album shows it. Made from the file's header alone (its size, and
// whether it is a picture this device can show); its pixels are decoded only while it is on
// or near the visible pages, at no more than the size it is drawn, and let go when it is
// scrolled far away. The content size is always the file's own, so it fits its frame the
// same whether its pixels are there or not.
class KFavoritePicture : public engine::Sprite {
public:
    // Null and one log line when the file is no picture by its header or too large.
    static KFavoritePicture* create(const std::string& path);

    // Decodes the picture, shrunk to fit fitWidth x fitHeight pixels. False, and for good
    // (one log line), when the file cannot be decoded.
    bool load(int fitWidth, int fitHeight);
    void unload();
    bool isLoaded() const { return getTexture() != nullptr; }
    bool hasFailed() const { return m_Failed; }
    const std::string& getPath() const { return m_Path; }

protected:
    KFavoritePicture() = default;
    std::string m_Path;
    engine::Size m_FullSize;
    bool m_Failed = false;
};

class KFavoriteAdapter : public KSSimpleAdapter {
public:
    using DeleteCallback = std::function<void(int index, engine::Button* button)>;

    static KFavoriteAdapter* create(const std::vector<engine::Sprite*>& sprites);
    // One sprite per file, in order; a file that is not a picture gives a null entry (and a
    // log line), whose item is a frame with a stand-in picture that keeps its delete button.
    static KFavoriteAdapter* createWithFiles(const std::vector<std::string>& paths);
    static std::vector<engine::Sprite*> loadPictures(const std::vector<std::string>& paths);

    // Pictures whose item lies within `margin` points of the window (world points) are
    // decoded, the others let go; a picture that cannot be decoded leaves the stand-in.
    // Only the KFavoritePicture entries take part.
    void showPicturesNear(const std::vector<engine::MenuItemSprite*>& items, const engine::Rect& window, float margin);

    // The frame's size, whatever the pictures.
    float getItemWidth() override { return 600; }
    float getItemHeight() override { return 463; }
    engine::MenuItemSprite* getView(int index, engine::MenuItemSprite* reuse, engine::Node* parent) override;

    // The delete buttons' handler: an ended press reports (item index, button).
    void touchEvent(engine::Ref* sender, int type);
    void setDeleteCallback(const DeleteCallback& callback) { m_DeleteCallback = callback; }

    static constexpr int kDeleteButtonTag = 101;
    // The stand-in of a favourite that cannot be shown, inside its frame.
    static constexpr int kPlaceholderTag = 102;

protected:
    KFavoriteAdapter() = default;
    DeleteCallback m_DeleteCallback;
};
