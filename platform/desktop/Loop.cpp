#include "platform/desktop/Loop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

namespace desktop {

namespace {

double seconds(uint64_t counter) { return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

WindowLoop::WindowLoop(engine::GLView* view, Settings settings) : m_view(view), m_settings(settings) {
    auto* d = engine::Director::getInstance();
    m_drawOnlyChangesBefore = d->isDrawOnlyChanges();
    d->setDrawOnlyChanges(settings.drawOnlyChanges);
    m_last = SDL_GetPerformanceCounter();
    m_deadline = seconds(m_last);
}

WindowLoop::~WindowLoop() { engine::Director::getInstance()->setDrawOnlyChanges(m_drawOnlyChangesBefore); }

bool WindowLoop::step() {
    auto* d = engine::Director::getInstance();
    if (d->isEnding()) return false;
    m_view->pollEvents();
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = seconds(now - m_last);
    m_last = now;
    // A long stall (a dragged window, a debugger) must not jump the game forward.
    dt = std::min(dt, 0.1);
    d->mainLoop(static_cast<float>(dt));
    if (d->isEnding()) return false;
    if (!d->isAnimating()) {
        // Away: nothing moves, so wake only for an event (the way back) or now and then.
        SDL_WaitEventTimeout(nullptr, 250);
        m_deadline = seconds(SDL_GetPerformanceCounter());
        return true;
    }
    // A steady rate: each frame is due one interval after the last was due, so short sleeps
    // do not add up; a frame that ran late starts the count again rather than rushing.
    double interval = d->getAnimationInterval();
    double t = seconds(SDL_GetPerformanceCounter());
    m_deadline += interval;
    if (m_deadline < t - interval) m_deadline = t;
    double left = m_deadline - t;
    if (left >= 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    return true;
}

void WindowLoop::run() {
    while (step()) {
    }
}

}  // namespace desktop
