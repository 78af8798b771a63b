/*
 * Builds a check box from up to five pictures and flips its state when a press ends inside it. The
 * touch handling is inherited from Widget, which calls releaseUpEvent() for such a press and
 * updateLook() when highlight or brightness changes. The background and the mark are chosen
 * separately, so each falls back to its plain picture on its own.
 */
#include "engine/ui/CheckBox.h"

#include "engine/scene/Sprite.h"

namespace engine {

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled) {
    auto* c = new CheckBox();
    return createWith(c, c->initWithFiles(background, backgroundSelected, cross, backgroundDisabled, crossDisabled));
}

bool CheckBox::initWithFiles(const std::string& background, const std::string& backgroundSelected,
                             const std::string& cross, const std::string& backgroundDisabled,
                             const std::string& crossDisabled) {
    if (!Widget::init()) return false;
    auto load = [this](const std::string& file, int z) -> Sprite* {
        Sprite* s = file.empty() ? nullptr : Sprite::create(file);
        if (s) addChild(s, z);
        return s;
    };
    m_background = load(background, 0);
    m_backgroundSelected = load(backgroundSelected, 0);
    m_backgroundDisabled = load(backgroundDisabled, 0);
    m_cross = load(cross, 1);
    m_crossDisabled = load(crossDisabled, 1);
    // The plain background sets the touch box; without one the plain mark does. All pictures are
    // centred in that box, whatever their own sizes.
    Size size = m_background ? m_background->getContentSize() : (m_cross ? m_cross->getContentSize() : Size());
    setContentSize(size);
    for (Sprite* s : {m_background, m_backgroundSelected, m_backgroundDisabled, m_cross, m_crossDisabled})
        if (s) s->setPosition(Vec2(size.width / 2, size.height / 2));
    updateLook();
    return true;
}

void CheckBox::setSelected(bool on) {
    if (on == m_selected) return;
    m_selected = on;
    updateLook();
}

Sprite* CheckBox::getShownBackground() const {
    if (!m_bright && m_backgroundDisabled) return m_backgroundDisabled;
    if (m_bright && m_highlighted && m_backgroundSelected) return m_backgroundSelected;
    return m_background;
}

Sprite* CheckBox::getShownCross() const {
    if (!m_selected) return nullptr;
    if (!m_bright && m_crossDisabled) return m_crossDisabled;
    return m_cross;
}

void CheckBox::updateLook() {
    Sprite* bg = getShownBackground();
    Sprite* cross = getShownCross();
    for (Sprite* s : {m_background, m_backgroundSelected, m_backgroundDisabled}) if (s) s->setVisible(s == bg);
    // While unselected, cross is null and matches no picture, so both marks are hidden.
    for (Sprite* s : {m_cross, m_crossDisabled}) if (s) s->setVisible(s == cross);
}

void CheckBox::releaseUpEvent() {
    retain();  // the listeners may remove the box
    // Flipped before either callback, so both see the new state. The event type is read after
    // ENDED is reported: if that callback calls setSelected(), the event listener gets the state
    // it left.
    setSelected(!m_selected);
    report(ENDED);
    if (m_eventCallback) {
        EventCallback cb = m_eventCallback;
        cb(this, m_selected ? SELECTED : UNSELECTED);
    }
    release();
}

}  // namespace engine
