// Dialog: the one modal question of the game.
//
// A dimmed full-screen layer with the popup picture, a message and one (OK) or two (no,
// yes) buttons. It swallows every touch while it is up. The answer goes to the callback
// after the dialog has closed and removed itself: positive for yes, negative for no and OK.
#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "shell/DialogCallback.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

using DialogFuncType = int;

class Dialog : public engine::LayerColor {
public:
    static Dialog* create(engine::Size size, void* userData, int buttonCount);

    void setContentText(const std::string& text);
    void setTitleText(const std::string& text);
    void setPositiveBtnText(const std::string& text);
    void setNegativeBtnText(const std::string& text);
    void setCallback(DialogCallback* cb) { callback = cb; }
    DialogFuncType getFuncType() const { return funcType; }
    void setFuncType(DialogFuncType t) { funcType = t; }
    void refreshPosition();
    // The yes button's action: closes with the positive answer.
    void onBack();
    // Closes with the negative answer.
    void dismiss();
    void onClick(engine::Ref* sender);

    void onEnterTransitionDidFinish() override;
    void onEnter() override;

    engine::Label* titleLabel = nullptr;
    engine::LayerColor* popupLayer = nullptr;
    engine::Label* contentLabel = nullptr;
    engine::Label* positiveLabel = nullptr;
    engine::Label* negativeLabel = nullptr;
    DialogCallback* callback = nullptr;
    engine::Size dialogSize;
    int buttonCount = 2;
    void* userData = nullptr;
    engine::Menu* buttonMenu = nullptr;
    DialogFuncType funcType = 0;

    // The message texts the game asks.
    static constexpr const char* kExitGame = "Are you sure you want to exit the game?";
    static constexpr const char* kStartOver = "Are you sure you want to start over with a new Food?";
    static constexpr const char* kStartOverFormat = "Are you sure you want to start over with a new %s?";
    static constexpr const char* kStartOverQuestionFormat = "Do you want to start over with a new %s?";
    static constexpr const char* kAddedToFavoritesFormat = "Your %s has been added to your favorites.";
    static constexpr const char* kResetFood = "Are you sure you want to reset your Food?";
    static constexpr const char* kDeleteFood = "Are you sure you want to delete your Food?";

private:
    Dialog() = default;
    bool initDialog();
    void close(bool positive);
    engine::Sprite* m_popup = nullptr;
    bool m_shown = false;
};

// Opens a dialog the way every screen does: anchored at the screen's lower-left corner,
// the message set, empty captions, the layer as callback, in its UI layer at z-order 9999.
class BaseLayer;
Dialog* openDialog(BaseLayer* layer, const std::string& message, int userData, int buttonCount);
std::string formatWithFood(const char* format);
