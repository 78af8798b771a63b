// EatLayer: the eating screen.
//
// The decorated dish is rebuilt on its table from what the decoration left in the shared
// state (dish, background, plate, napkin, the food and decoration nodes). The food and its
// decorations are drawn once into the canvas of a touch-painting node (and written to
// "eat.png" in the writable folder), which erases a bite at the start of every touch. The favourite button
// saves the scene (without the buttons) in a frame to the favourites album.
//
// Buttons: tag 0 back (to the decoration), 1 favourite, 2 home. Dialog user data: 100 the
// favourite's result, 101 start over.
#pragma once

#include <string>

#include "shell/BaseLayer.h"
#include "shell/BaseScene.h"

namespace engine {
class Event;
class Ref;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace engine

class ScribbleTouchNode;

class EatLayer : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(EatLayer)
    bool init() override;
    void onEnter() override;
    ~EatLayer() override;

    void initUI();
    void initMenu();
    void getScribbleCallback(float);
    void _showTip();
    virtual void showTip();
    void touchEvent(engine::Ref* sender, int type);
    bool TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void saveToPhoto(float);
    void addFavoriteCallback(bool ok);

    void onKeyReleasedCallBack(engine::KeyCode keyCode, engine::Event* event) override;
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;

    engine::Sprite* m_TapTip = nullptr;           // in the UI layer; null once it has gone
    engine::RenderTexture* m_FavCanvas = nullptr;  // retained from the favourite press to the save
    ScribbleTouchNode* m_EatNode = nullptr;        // in the content layer
    engine::Sprite* m_Food = nullptr;              // the food picture, hidden once it is in the canvas

    enum ButtonTag { kBackTag = 0, kFavoriteTag = 1, kHomeTag = 2 };
    enum DialogData { kFavoriteResult = 100, kStartOver = 101 };
    static constexpr const char* kEatPicture = "eat.png";
    static constexpr const char* kSaveFailed = "Save Favorite Failed!";
    // What may be left of the dish when it counts as eaten up, and the moment that marks it.
    static constexpr float kEatenUpShare = 0.04f;
    static constexpr const char* kEatenUpSound = "all eaten.mp3";
    static constexpr int kEatenUpSparklesTag = 7002;
    bool isEatenUp() const { return m_EatenUp; }

protected:
    EatLayer() = default;
    // The framed picture of the scene (background and content, no buttons) into m_FavCanvas.
    void makeFavoritePicture();
    std::string eatPicturePath() const;
    // Writes the edible picture to "eat.png" (if it can).
    void keepEatPicture(engine::RenderTexture* canvas);
    // After every bite: when less than this share of the dish is left, it is eaten up.
    void checkEatenUp(float);
    void measureDish(float);
    void eatenUp();
    int solidPixels() const;
    int m_DishPixels = 0;   // the dish on the canvas before the first bite
    bool m_EatenUp = false;
    ScribbleTouchNode* m_Dish = nullptr;  // retained: the eating node, drawn, until it is shown
    bool m_DishShown = false;             // the eating node shows the dish
};
