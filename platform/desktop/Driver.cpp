/*
 * Turns gestures into queued engine input and steps the game so that each event gets a frame of
 * its own. Gestures take design-area points and convert them with toWorld() as they are queued, so
 * a point measured from a screen edge goes through fromEdges() first.
 */
#include "platform/desktop/Driver.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "shell/AdapterScreen.h"

namespace desktop {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

Vec2 PlayDriver::toWorld(Vec2 design) {
    engine::Size win = Director::getInstance()->getWinSize();
    return Vec2(design.x + (win.width - kDesignSize.width) / 2, design.y + (win.height - kDesignSize.height) / 2);
}

Vec2 PlayDriver::fromEdges(Vec2 p, char xEdge, char yEdge) {
    engine::Size win = Director::getInstance()->getWinSize();
    // The design area is centred: each edge lies half the extra size beyond it.
    float ox = (win.width - kDesignSize.width) / 2, oy = (win.height - kDesignSize.height) / 2;
    // With a window 1200 wide, ox is 120: L+30 gives -90 here, and toWorld() adds the 120 back to
    // reach world x 30.
    if (xEdge == 'L') p.x = -ox + p.x;
    if (xEdge == 'R') p.x = kDesignSize.width + ox + p.x;
    if (yEdge == 'B') p.y = -oy + p.y;
    if (yEdge == 'T') p.y = kDesignSize.height + oy + p.y;
    return p;
}

void PlayDriver::frame() {
    Director::getInstance()->mainLoop(kFrame);
    if (m_afterFrame) m_afterFrame();
}

void PlayDriver::advance(float seconds) {
    // Counted wide: a long wait must neither wrap round to nothing nor run for ever.
    long long frames = std::llround(static_cast<double>(seconds) / kFrame);
    // A wait under half a frame rounds to no frames; the check before each frame cuts the wait
    // short once the game is ending.
    for (long long i = 0; i < frames && !Director::getInstance()->isEnding(); ++i) frame();
}

void PlayDriver::down(Vec2 p) {
    Director::getInstance()->queueTouch(TouchPhase::Began, toWorld(p));
    frame();
}

void PlayDriver::move(Vec2 p) {
    Director::getInstance()->queueTouch(TouchPhase::Moved, toWorld(p));
    frame();
}

void PlayDriver::up(Vec2 p) {
    Director::getInstance()->queueTouch(TouchPhase::Ended, toWorld(p));
    frame();
}

void PlayDriver::tap(Vec2 p) {
    down(p);
    up(p);
}

void PlayDriver::drag(Vec2 a, Vec2 b, float seconds) {
    down(a);
    // At least one move, so even a zero-second drag reaches b before the release; 0.5 s gives 30
    // moves.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 1; i <= steps; ++i) move(a + (b - a) * (static_cast<float>(i) / steps));
    up(b);
}

void PlayDriver::back() {
    Director::getInstance()->queueKey(engine::KeyCode::Back, true);
    frame();
    Director::getInstance()->queueKey(engine::KeyCode::Back, false);
    frame();
}

void PlayDriver::appEvent(bool toBackground) {
    engine::InputEvent e;
    e.kind = toBackground ? engine::InputEvent::Kind::Background : engine::InputEvent::Kind::Foreground;
    Director::getInstance()->getOpenGLView()->queue(e);
    frame();
}

bool PlayDriver::shot(const std::string& path) {
    Director* d = Director::getInstance();
    // Draws without going through frame(), so a picture adds no step to the play-through and
    // m_afterFrame is not called.
    d->drawScene();
    return d->saveScreenshot(path);
}

}  // namespace desktop
