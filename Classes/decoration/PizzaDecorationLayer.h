// PizzaDecorationLayer: the toppings, between the sauce and the oven.
//
// The player opens the topping categories (extra, meat, vegetables) and taps items; each
// lands on the raw pizza as a topping that can be dragged about on it. The toppings are
// collected in the shared foodLayer, which goes through the oven into the dish decoration;
// there each topping's category (user data) and item (tag) pick its baked picture.
#pragma once

#include "decoration/DecorationBaseLayer.h"
#include "steps/StepKitHint.h"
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

    // The next useful thing for a child who waits: with a category open, its first item
    // tapped onto the pizza; with none open, a category icon tapped. Nothing until the
    // icons have come in and stand still, nor while the reset question is up.
    kit::Hint nextHint();

    // What a topping carries: its category in the user data, 100 x category + item in the tag.
    static int toppingUserData(const std::string& category);

protected:
    explicit PizzaDecorationLayer(GameLayer* layer);
    // The oven step is handed over as soon as the icons have dropped in.
    void onBannerDropped() override;
    // While the reset question is up, no hint.
    void beforeResetDialog() override { m_Asking = true; }

    bool m_Entered = false;
    bool m_Asking = false;
};
