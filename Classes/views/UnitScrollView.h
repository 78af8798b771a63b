// UnitScrollView: the strip of decoration items of one category, framed icons laid out by
// the grid. Hidden until its first filling.
#pragma once

#include <string>
#include <vector>

#include "views/KDGridView.h"

namespace engine {
class Sprite;
}
class KSSimpleAdapter;

class UnitScrollView : public KDGridView {
public:
    static UnitScrollView* create(const engine::Size& size);

    // Fills the strip with the items of `category` for the dish being decorated (the
    // global CHOOSE_TYPE) and shows it. Any other dish value leaves the strip as it is.
    void loadingUnitScrollViewWithType(int category);
    // The open category's name, as the item picture paths use it.
    std::string getDecType() const { return m_DecType; }
    const std::vector<engine::Sprite*>& getUnits() const { return m_Units; }

public:
    ~UnitScrollView() override;

protected:
    UnitScrollView() = default;
    void clearUnits();

    std::vector<engine::Sprite*> m_Units;      // each retained (nulls allowed)
    KSSimpleAdapter* m_UnitAdapter = nullptr;  // held through the grid
    std::string m_DecType;
};
