// PlayDriver: runs the game frame by frame and plays a child's touches into it.
//
// Shared by the headless script player (kitchen --script) and the tests. Coordinates are
// points of the 960 x 640 design area (origin bottom-left), the same as the game's
// centred layout; time is simulated, 1/60 s per frame.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace desktop {

class PlayDriver {
public:
    static constexpr float kFrame = 1.0f / 60;

    // Design-area point to world point (the design area is centred in the window).
    static engine::Vec2 toWorld(engine::Vec2 design);
    // A point given from the visible screen's edges ('L'/'R' for x, 'B'/'T' for y, 0 for a
    // design-area coordinate) to a design-area point: L+30 is 30 points in from the left.
    static engine::Vec2 fromEdges(engine::Vec2 p, char xEdge, char yEdge);

    void frame();                   // one frame of 1/60 s
    // Called after every frame (the memory benchmarks sample there); none by default.
    void setAfterFrame(std::function<void()> f) { m_afterFrame = std::move(f); }
    void advance(float seconds);    // whole frames covering `seconds`
    void down(engine::Vec2 p);      // each of these is followed by one frame
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void tap(engine::Vec2 p);
    // Press at a, move in a straight line to b over `seconds` (one move a frame), release at b.
    void drag(engine::Vec2 a, engine::Vec2 b, float seconds);
    void back();                    // the device's back key, pressed and released
    // The game sent to the background (true) or brought back, as the device does it; one frame.
    void appEvent(bool toBackground);
    // Draws the current frame and writes it as PNG.
    bool shot(const std::string& path);

private:
    std::function<void()> m_afterFrame;
};

}  // namespace desktop
