// Touch and key events.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// The game's single touch. Locations are in world (design-resolution) points, y up.
class Touch : public Ref {
public:
    Touch() = default;
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    void setTouchInfo(int id, Vec2 location, bool start);

private:
    int m_id = 0;
    Vec2 m_location, m_previous, m_start;
};

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type t) : m_type(t) {}
    Type getType() const { return m_type; }
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

private:
    Type m_type;
    bool m_stopped = false;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Key codes the game uses. The desktop host maps Escape and Backspace to Back.
enum class KeyCode : int { None = 0, Back = 6, Menu = 15, Enter = 35, Space = 59 };

}  // namespace engine
