// DecorationLayer: the last stage of every dish, where the cooked dish is dressed.
//
// Pasta and risotto (CHOOSE_TYPE 1, 2) sit on a plate on the table: extras, a fork, the
// plate and the wallpaper can be chosen. The baked pizza (3) lies on its peel on a red
// cloth: fruits and other sweets go on it (only inside the pizza), the napkin can be
// changed, and the toppings placed before the oven show baked. What the player makes is
// left in the shared state for the eating screen: the decorationLayer and foodLayer nodes,
// backgroundIndex, plateIndex and CHOOSE_NAPKIN_TYPE.
#pragma once

#include "decoration/DecorationBaseLayer.h"

class DecorationLayer : public DecorationBaseLayer {
public:
    static DecorationLayer* create(GameLayer* layer);
    bool init() override;
    void onEnter() override;

    void initData();
    bool initUI();
    // The baked picture of a topping the child placed (empty for one with no baked look).
    static std::string bakedToppingPicture(engine::Node* topping);
    void onUnitCallback(int gridTag, engine::MenuItemSprite* item, int index) override;
    void onPositiveClick(void* userData) override;
    void onNegativeClick(void* userData) override;

    GameLayer* m_GameLayer;
    engine::Sprite* m_Plate = nullptr;
    engine::Sprite* m_Napkin = nullptr;
    ToolSprite* m_Fork = nullptr;  // a child of foodLayer
    int m_LastUnit = -1;

    // The dish this layer was built for (CHOOSE_TYPE at construction).
    int getDish() const { return m_Dish; }

protected:
    explicit DecorationLayer(GameLayer* layer);
    void beforeResetDialog() override;
    bool isPasta() const { return m_Dish == 1; }
    bool isRisotto() const { return m_Dish == 2; }
    bool isPizza() const { return m_Dish == 3; }
    // Turns the toppings placed before the oven into their baked pictures, fixed in place.
    void bakeToppings();
    // The shared nodes go back into this layer if another screen borrowed them.
    void takeBackSharedNodes();

    int m_Dish;
    bool m_ShowsFoodLayer = false;
};
