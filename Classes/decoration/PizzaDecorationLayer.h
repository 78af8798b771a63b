// PizzaDecorationLayer: the toppings, between the sauce and the oven.
//
// The player opens the topping categories (extra, meat, vegetables) and taps items; each
// lands on the raw pizza as a topping that can be dragged about on it. The toppings are
// collected in the shared foodLayer, which goes through the oven into the dish decoration;
// there each topping's category (user data) and item (tag) pick its baked picture.
#pragma once

#include "decoration/DecorationBaseLayer.h"
#include "steps/ToolSpriteDelegate.h"

class PizzaDecorationLayer : public DecorationBaseLayer, public ToolSpriteDelegate {
public:
    static PizzaDecorationLayer* create(GameLayer* layer);
    bool init() override;

    void initData();
    bool initUI();
    void onUnitCallback(int gridTag, engine::MenuItemSprite* item, int index) override;
    void onPositiveClick(void* userData) override;
    void onNegativeClick(void* userData) override;
    void MaterialComing1() {}
    void fireOven() {}

    // What a topping carries: its category in the user data, 100 x category + item in the tag.
    static int toppingUserData(const std::string& category);

protected:
    explicit PizzaDecorationLayer(GameLayer* layer);
    // The oven step is handed over as soon as the icons have dropped in.
    void onBannerDropped() override;
};
