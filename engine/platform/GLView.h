// GLView: the window (or headless surface) with its GL ES 2 context, the design
// resolution, and the queue of input that the Director hands out each frame.
//
// The frame size is the shape the game was laid out for when it started. When the window
// takes another shape (resized, maximised, full screen) that frame is scaled uniformly into
// it, centred, with black bands: a running screen cannot be laid out again without losing
// its state, and this keeps every object on screen and within reach. Mouse motion is kept
// to one move a frame (the last position), so a stroke counts the same whatever rate the
// mouse reports at.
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
        bool resizable = true;    // windows only
        bool fullscreen = false;  // windows only: the whole desktop
    };
    enum class Failure { None, NoDisplay, NoVideo, NoWindow, NoContext };
    // Creates the SDL window and GL context. Null (and a log line) when that fails; a window
    // is never opened on SDL's off-screen driver unless headless was asked for (it would run
    // invisibly), that is Failure::NoDisplay.
    static GLView* create(const Options& options, Failure* failure = nullptr);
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
    Vec2 windowPixelToWorld(float px, float py) const;  // drawable pixels, y down
    Vec2 worldToWindowPixel(Vec2 world) const;          // the inverse
    bool isHeadless() const { return m_headless; }

    // The window's drawable in pixels, and where the frame lies in it (scale and bottom-left
    // corner, y up). Equal to the frame until the window changes shape.
    Size getDrawableSize() const { return m_drawableSize; }
    float getFitScale() const { return m_fitScale; }
    Vec2 getFitOrigin() const { return m_fitOrigin; }
    // Tells the view the drawable's new pixel size (done by pollEvents on a resize).
    void setDrawableSize(Size pixels);
    void setFullscreen(bool on);
    bool isFullscreen() const { return m_fullscreen; }
    // True once after anything that changes what the window shows apart from the scene
    // (a new shape, exposure): the host then presents a frame even when idle.
    bool takeNeedsRedraw();

    // Reads SDL's events into the input queue (mouse = the single touch). Moves are merged
    // into the move already waiting at the end of the queue, so the game receives one move
    // a frame, to where the pointer is; presses and releases keep their place around it.
    void pollEvents();
    void swapBuffers();
    void queue(const InputEvent& e) { m_input.push_back(e); }
    std::deque<InputEvent>& input() { return m_input; }
    SDL_Window* getWindow() const { return m_window; }

    // Told of every input event as the Director hands it to the game (for --record).
    void setInputObserver(std::function<void(const InputEvent&)> f) { m_observer = std::move(f); }
    void observeDelivered(const InputEvent& e) const {
        if (m_observer) m_observer(e);
    }

private:
    GLView() = default;
    void updateScale();
    void updateFit();
    void pushInput(const InputEvent& e);
    void forgetPointer();
    bool pressedUnseen();
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_headless = false;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport;
    Size m_drawableSize;
    float m_fitScale = 1;
    Vec2 m_fitOrigin;
    bool m_fullscreen = false;
    int m_windowedWidth = 0, m_windowedHeight = 0;  // the window's size before full screen
    bool m_needsRedraw = true;
    std::deque<InputEvent> m_input;
    bool m_mouseDown = false;
    // Hidden with the button held: SDL will drop the next press (see forgetPointer).
    bool m_pressUnseen = false;
    bool m_systemSawUp = false;
    long long m_fingerId = -1;
    bool m_inBackground = false;
    std::function<void(const InputEvent&)> m_observer;
};

}  // namespace engine
