// WindowLoop: the frame loop of the game in a real window.
//
// One step() is one frame: the window's events, the game advanced by the measured time, the
// picture drawn when it changed, then a wait until the frame's time is up. Frames keep a
// steady rate (the animation interval); where the driver gives vertical sync the swap does
// the waiting. While the game is away (minimised) the loop sleeps on the event queue.
// Shared by the desktop host, the window test and the idle benchmark.
#pragma once

#include <cstdint>

namespace engine {
class GLView;
}

namespace desktop {

class WindowLoop {
public:
    struct Settings {
        // Draw a frame only when it would differ from the one shown (see Director).
        bool drawOnlyChanges = true;
    };
    explicit WindowLoop(engine::GLView* view) : WindowLoop(view, Settings{}) {}
    WindowLoop(engine::GLView* view, Settings settings);
    ~WindowLoop();

    // One frame; false once the game has ended.
    bool step();
    // Steps until the game ends.
    void run();

private:
    engine::GLView* m_view;
    Settings m_settings;
    bool m_drawOnlyChangesBefore = false;
    uint64_t m_last = 0;       // performance counter at the start of the last frame
    double m_deadline = 0;     // seconds on the performance counter when the next frame is due
};

}  // namespace desktop
