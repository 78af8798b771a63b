/*
 * Fills a grid with the framed icons of one decoration category. The global CHOOSE_TYPE picks a
 * pair of name and count tables, and the category indexes into them. The resulting name builds the
 * icon paths, and the framed sprites go through a KSSimpleAdapter to the grid. An unknown dish or
 * category returns before the old content is touched.
 */
#include "views/UnitScrollView.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "views/KSSimpleAdapter.h"

namespace {
const char* const kFramePicture = "images/button/box@2x.png";

template <size_t N>
bool pick(const std::string (&names)[N], const int (&counts)[N], int category, std::string& name, int& count) {
    // The negative test comes first, because the cast would turn -1 into a huge index. N is
    // deduced from both arrays, so tables of different length don't compile.
    if (category < 0 || static_cast<size_t>(category) >= N) return false;
    name = names[category];
    count = counts[category];
    return true;
}
}  // namespace

UnitScrollView* UnitScrollView::create(const engine::Size& size) {
    auto* strip = new UnitScrollView();
    // Nothing to show until a category is opened.
    strip->setVisible(false);
    return engine::createWith(strip, strip->initWithSize(size));
}

UnitScrollView::~UnitScrollView() { clearUnits(); }

void UnitScrollView::clearUnits() {
    for (engine::Sprite* s : m_Units)
        if (s) s->release();
    m_Units.clear();
}

void UnitScrollView::loadingUnitScrollViewWithType(int category) {
    std::string name;
    int count = 0;
    bool known = false;
    switch (CHOOSE_TYPE) {
        case 0: known = pick(TOOL_ITEM_PATH_0, TOOL_ITEM_NUMS_0, category, name, count); break;
        case 1: known = pick(TOOL_ITEM_PATH_1, TOOL_ITEM_NUMS_1, category, name, count); break;
        case 2: known = pick(TOOL_ITEM_PATH_2, TOOL_ITEM_NUMS_2, category, name, count); break;
        case 3: known = pick(TOOL_ITEM_PATH_00, TOOL_ITEM_NUMS_00, category, name, count); break;
        default: return;
    }
    if (!known) {
        engine::log("UnitScrollView: no category %d", category);
        return;
    }

    m_DecType = name;
    // Drops only this view's own retains; the previous adapter holds its own until it is replaced.
    clearUnits();
    char path[512];
    for (int i = 0; i < count; ++i) {
        snprintf(path, sizeof path, "images/decorate/icon_category/icon_%s/icon_%s%d.png", m_DecType.c_str(),
                 m_DecType.c_str(), i);
        engine::log("%s", path);
        engine::Sprite* frame = engine::Sprite::create(kFramePicture);
        // A missing frame keeps its place in the list so the items keep their numbers.
        if (frame) {
            if (engine::Sprite* icon = engine::Sprite::create(path)) {
                icon->setPosition(AdapterScreen::getInstance()->getCenterFromNode(frame, 0, 0));
                frame->addChild(icon);
            }
            // Balanced by the release in clearUnits.
            frame->retain();
        }
        m_Units.push_back(frame);
    }

    m_UnitAdapter = KSSimpleAdapter::create(m_Units);
    setAdapter(m_UnitAdapter);
    setVisible(true);
}
