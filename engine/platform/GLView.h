// GLView: the window (or headless surface) with its GL ES 2 context, the design
// resolution, and the queue of input that the Director hands out each frame.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/event/Touch.h"

struct SDL_Window;

namespace engine {

enum class ResolutionPolicy {
    ExactFit,  // stretch
    NoBorder,  // uniform scale that fills the view; the design area may be cut
    ShowAll,   // uniform scale that shows the whole design area
};

struct InputEvent {
    enum class Kind { Touch, Key, Quit, Background, Foreground } kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    Vec2 world;  // touch location in world points
    KeyCode key = KeyCode::None;
    bool pressed = false;
};

class GLView {
public:
    struct Options {
        std::string title = "My Game";
        int width = 960, height = 640;
        bool headless = false;
    };
    // Creates the SDL window and GL context. Null (and a log line) when that fails.
    static GLView* create(const Options& options);
    ~GLView();

    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Framebuffer pixel rectangle the design resolution maps to (may start below 0).
    Rect getViewportRect() const { return m_viewport; }
    Vec2 windowPixelToWorld(float px, float py) const;  // window pixels, y down
    bool isHeadless() const { return m_headless; }

    // Reads SDL's events into the input queue (mouse = the single touch).
    void pollEvents();
    void swapBuffers();
    void queue(const InputEvent& e) { m_input.push_back(e); }
    std::deque<InputEvent>& input() { return m_input; }
    SDL_Window* getWindow() const { return m_window; }

    // Told of every input event read from the device (for --record).
    void setInputObserver(std::function<void(const InputEvent&)> f) { m_observer = std::move(f); }

private:
    GLView() = default;
    void updateScale();
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_headless = false;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport;
    std::deque<InputEvent> m_input;
    bool m_mouseDown = false;
    long long m_fingerId = -1;
    bool m_inBackground = false;
    std::function<void(const InputEvent&)> m_observer;
};

}  // namespace engine
