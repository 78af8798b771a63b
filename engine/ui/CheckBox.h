// CheckBox: a two-state switch. A press that ends inside it flips the state and reports
// SELECTED (0) or UNSELECTED (1) to the event listener; setSelected changes the state
// silently. The mark is drawn over the background while selected.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"

namespace engine {

class CheckBox : public Widget {
public:
    enum EventType : int { SELECTED = 0, UNSELECTED = 1 };
    using EventCallback = std::function<void(Ref* sender, int eventType)>;

    // Picture files; empty names are skipped. The pressed and disabled backgrounds and the
    // disabled mark stand in for the plain ones when given.
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled);
    static CheckBox* create(const std::string& background, const std::string& cross) {
        return create(background, "", cross, "", "");
    }
    bool initWithFiles(const std::string& background, const std::string& backgroundSelected,
                       const std::string& cross, const std::string& backgroundDisabled,
                       const std::string& crossDisabled);

    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    void addEventListener(const EventCallback& callback) { m_eventCallback = callback; }

    Sprite* getBackgroundRenderer() const { return m_background; }
    Sprite* getCrossRenderer() const { return m_cross; }
    // The background and the mark that show now (the mark is null while unselected).
    Sprite* getShownBackground() const;
    Sprite* getShownCross() const;

protected:
    CheckBox() = default;
    void releaseUpEvent() override;
    void updateLook() override;
    Sprite* m_background = nullptr;  // children
    Sprite* m_backgroundSelected = nullptr;
    Sprite* m_cross = nullptr;
    Sprite* m_backgroundDisabled = nullptr;
    Sprite* m_crossDisabled = nullptr;
    bool m_selected = false;
    EventCallback m_eventCallback;
};

}  // namespace engine
