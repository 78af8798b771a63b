// FavLayer: the favourites album.
//
// Every picture of the collection "Food" in one horizontal row that snaps a picture at a
// time, each in its frame with a delete button; deleting asks first. The pictures appear in
// the folder's own listing order. A file that is not a readable picture keeps its place in
// the lists (so every delete button deletes the file its picture came from) but shows nothing.
#pragma once

#include <string>
#include <vector>

#include "shell/BaseLayer.h"
#include "shell/BaseScene.h"
#include "views/KDGridView.h"

namespace engine {
class Button;
class Ref;
class Sprite;
}  // namespace engine

class KFavoriteAdapter;

class FavLayer : public BaseLayer, public KDGridViewScrollCallback {
public:
    KITCHEN_CREATE_FUNC(FavLayer)
    bool init() override;
    ~FavLayer() override;

    void initData();
    void initUI();
    void touchEvent(engine::Ref* sender, int type);
    void onKeyReleasedCallBack(engine::KeyCode keyCode, engine::Event* event) override;
    void onDeleteCallback(int index, engine::Button* button);
    void onScrolling(float, float) override;
    void onScrollEnd(float offsetX, float offsetY) override;
    void onPositiveClick(void* userData) override;
    void onNegativeClick(void*) override {}

    std::vector<std::string> m_ThumbPaths;
    std::vector<std::string> m_FavPaths;
    std::vector<engine::Sprite*> m_Pictures;  // each retained; null where a file is no picture
    KDGridView* m_Grid = nullptr;
    KFavoriteAdapter* m_FavAdapter = nullptr;  // owned by the grid
    bool m_FirstScrollReport = true;
    int m_DeleteIndex = -1;

    static constexpr int kBackTag = 30;
    static constexpr int kEmptyFrameTag = 31;
    static constexpr int kDeleteQuestion = 102;

protected:
    FavLayer() = default;
    void clearPictures();
    void leave();
    bool m_Leaving = false;
    // Decodes the pictures on and near the visible pages and lets the others go.
    void showNearPictures();
    void showEmptyFrame();
};
