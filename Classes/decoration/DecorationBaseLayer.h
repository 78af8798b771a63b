// DecorationBaseLayer: what the topping screen and the dish decoration screen share.
//
// A wooden column of category icons slides in on the left (title banner, then the icons
// drop in); tapping a category opens the strip of its items beside it, tapping it again
// closes it. A reset button at the lower right asks before clearing. The screens differ in
// what an item tap puts on the table and in what a reset clears.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "steps/StepLayer.h"

namespace engine {
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class KDGridView;
class KSSimpleAdapter;
class ToolSprite;
class UnitScrollView;

class DecorationBaseLayer : public StepLayer {
public:
    // Tag of the reset button and the user data of its question.
    static constexpr int kResetTag = 51;
    static constexpr int kResetDialog = 102;
    // The pizza pictures, raw (toppings table) and baked (decoration).
    static constexpr const char* kRawPizzaPicture = "images/pizzaStep/6/dough5.png";
    static constexpr const char* kBakedPizzaPicture = "images/pizzaStep/6/dough5_baked.png";

    void typeItemClick(int gridTag, engine::MenuItemSprite* item, int index);
    virtual void onUnitCallback(int gridTag, engine::MenuItemSprite* item, int index) = 0;
    void touchEvent(engine::Ref* sender, int type);
    // Second half of the entrance: the category column drops in.
    virtual void startAnimtion();

    std::vector<engine::Sprite*> m_CategoryIcons;  // each retained (nulls allowed)
    KDGridView* m_CategoryGrid = nullptr;
    KSSimpleAdapter* m_CategoryAdapter = nullptr;  // held by the grid
    UnitScrollView* m_UnitStrip = nullptr;
    engine::MenuItemSprite* m_SelectedCategoryItem = nullptr;
    engine::Sprite* m_StripBanner = nullptr;
    engine::Sprite* m_Background = nullptr;
    int m_pIndex = -1;
    engine::Rect m_PizzaRect;

    // The category names of this screen; `count` of them, the last one inert.
    const std::string* categoryNames() const { return m_Names; }
    int categoryCount() const { return m_NameCount; }

protected:
    DecorationBaseLayer(GameLayer* layer, const std::string* names, int count)
        : StepLayer(layer), m_Names(names), m_NameCount(count) {}
    ~DecorationBaseLayer() override;

    // One icon per category; `logNames` also logs each name before its path.
    void makeCategoryIcons(bool logNames);
    // Title banner, strip banner, category column, item strip and reset button, then the
    // entrance. `threeIcons`: the pizza's spacing (three icons fill the column) instead of
    // four. False when a picture the screen cannot do without is missing.
    bool initLists(bool threeIcons);
    // The peel and the pizza on it, as both pizza screens show them; sets m_PizzaRect.
    // `baked`: the golden pizza as it came out of the oven (drawn as the oven's baked one).
    bool initPizza(bool baked = false);

    // A draggable item of the open category: "images/decorate/category/<name>/<name><i>.png"
    // at the centre of the design area. Null (logged) when the picture is missing.
    ToolSprite* makeItem(int index) const;
    // Sparkles at the centre for half a second.
    void sparkle();
    void setIconPicture(int category, bool highlighted);
    // Hides the strip and its banner and forgets the open category.
    void closeCategory();
    bool isInertCategory(int category) const { return category == m_NameCount - 1; }

    // Hooks of the two screens.
    virtual void onBannerDropped();
    engine::Sprite* kitchenCover() const override { return m_Background; }
    virtual void beforeResetDialog() {}

private:
    const std::string* m_Names;
    int m_NameCount;
};
