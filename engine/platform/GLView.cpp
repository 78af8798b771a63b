#include "engine/platform/GLView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {

namespace {

bool isInvisibleDriver(const char* name) {
    return name && (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0 ||
                    SDL_strcmp(name, "evdev") == 0);
}

}  // namespace

GLView* GLView::create(const Options& o, Failure* failure) {
    auto fail = [&](Failure f) -> GLView* {
        if (failure) *failure = f;
        return nullptr;
    };
    if (failure) *failure = Failure::None;
    if (o.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("GLView: cannot start the video system: %s", SDL_GetError());
        // With no display at all SDL may find no driver; that is still "no display".
        return fail(o.headless ? Failure::NoVideo : Failure::NoDisplay);
    }
    // Without a display SDL falls back to a driver that shows nothing: a window there would
    // run for ever where nobody can see or close it.
    if (!o.headless && isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        log("GLView: no display could be opened (video driver %s)", SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(Failure::NoDisplay);
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | (o.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!o.headless && o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w) {
        log("GLView: cannot open a window: %s", SDL_GetError());
        return fail(Failure::NoWindow);
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        log("GLView: cannot create a GL ES 2 context: %s", SDL_GetError());
        SDL_DestroyWindow(w);
        return fail(Failure::NoContext);
    }
    SDL_GL_MakeCurrent(w, ctx);
    // Vsync only with a window (adaptive where offered, so a late frame is not held for a
    // whole period); headless runs go as fast as the machine allows.
    if (o.headless) SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    auto* v = new GLView();
    v->m_window = w;
    v->m_context = ctx;
    v->m_headless = o.headless;
    int dw = o.width, dh = o.height;
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    v->m_frameSize = Size(static_cast<float>(dw), static_cast<float>(dh));
    v->m_designSize = v->m_frameSize;
    v->m_drawableSize = v->m_frameSize;
    v->updateScale();
    v->updateFit();
    if (!o.headless && o.fullscreen) v->setFullscreen(true);
    return v;
}

GLView::~GLView() {
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    if (w <= 0 || h <= 0) return;
    m_designSize = Size(w, h);
    m_policy = policy;
    updateScale();
}

void GLView::updateScale() {
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    if (m_policy == ResolutionPolicy::NoBorder) m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    if (m_policy == ResolutionPolicy::ShowAll) m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
    float vw = m_designSize.width * m_scaleX, vh = m_designSize.height * m_scaleY;
    m_viewport = Rect((m_frameSize.width - vw) / 2, (m_frameSize.height - vh) / 2, vw, vh);
}

void GLView::setDrawableSize(Size pixels) {
    if (pixels.width < 1 || pixels.height < 1) return;  // minimised: keep the last shape
    m_drawableSize = pixels;
    updateFit();
    m_needsRedraw = true;
}

void GLView::updateFit() {
    m_fitScale = std::min(m_drawableSize.width / m_frameSize.width, m_drawableSize.height / m_frameSize.height);
    // Whole pixels, so the picture is not shifted by half a pixel against the bands.
    m_fitOrigin = Vec2(std::floor((m_drawableSize.width - m_frameSize.width * m_fitScale) / 2),
                       std::floor((m_drawableSize.height - m_frameSize.height * m_fitScale) / 2));
}

void GLView::setFullscreen(bool on) {
    if (!m_window || m_headless) return;
    if (on && !m_fullscreen) SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("GLView: cannot %s full screen: %s", on ? "go" : "leave", SDL_GetError());
        return;
    }
    // Without a window manager nobody gives the window its old size back, and SDL goes on
    // reporting the whole screen: the picture and the clicks would be laid out for a screen
    // the window does not fill. Asked for explicitly, it is the same under any manager.
    if (!on && m_fullscreen && m_windowedWidth > 0) SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
    m_fullscreen = on;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    setDrawableSize(Size(static_cast<float>(dw), static_cast<float>(dh)));
}

bool GLView::takeNeedsRedraw() {
    bool r = m_needsRedraw;
    m_needsRedraw = false;
    return r;
}

Size GLView::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        return Vec2((m_designSize.width - v.width) / 2, (m_designSize.height - v.height) / 2);
    }
    return Vec2();
}

Vec2 GLView::windowPixelToWorld(float px, float py) const {
    float fx = (px - m_fitOrigin.x) / m_fitScale;
    float fy = (m_drawableSize.height - py - m_fitOrigin.y) / m_fitScale;
    return Vec2((fx - m_viewport.getMinX()) / m_scaleX, (fy - m_viewport.getMinY()) / m_scaleY);
}

Vec2 GLView::worldToWindowPixel(Vec2 world) const {
    float fx = world.x * m_scaleX + m_viewport.getMinX(), fy = world.y * m_scaleY + m_viewport.getMinY();
    return Vec2(fx * m_fitScale + m_fitOrigin.x, m_drawableSize.height - (fy * m_fitScale + m_fitOrigin.y));
}

void GLView::pushInput(const InputEvent& ev) {
    // Minimising and the system's own notice both say "background": tell it once.
    if (ev.kind == InputEvent::Kind::Background || ev.kind == InputEvent::Kind::Foreground) {
        bool toBackground = ev.kind == InputEvent::Kind::Background;
        if (toBackground == m_inBackground) return;
        m_inBackground = toBackground;
    }
    // A phone hands the game one move a frame; a mouse reports at 125 to 1000 Hz. Moves still
    // waiting become one, to the latest point, so strokes count the same at any report rate.
    if (ev.kind == InputEvent::Kind::Touch && ev.phase == TouchPhase::Moved && !m_input.empty() &&
        m_input.back().kind == InputEvent::Kind::Touch && m_input.back().phase == TouchPhase::Moved) {
        m_input.back().world = ev.world;
        return;
    }
    m_input.push_back(ev);
}

void GLView::pollEvents() {
    SDL_Event e;
    int ww = 0, wh = 0;
    if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
    // Mouse coordinates are in window units; the drawable may be in (high-dpi) pixels. Read
    // again after a resize in this same batch of events.
    float kx = 1, ky = 1;
    auto measure = [&] {
        if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
        kx = ww > 0 ? m_drawableSize.width / ww : 1;
        ky = wh > 0 ? m_drawableSize.height / wh : 1;
    };
    measure();
    auto push = [&](const InputEvent& ev) { pushInput(ev); };
    auto touch = [&](TouchPhase phase, float x, float y) {
        InputEvent ev;
        ev.kind = InputEvent::Kind::Touch;
        ev.phase = phase;
        float px = x * kx, py = y * ky;
        if (phase != TouchPhase::Began) {
            // A held button is reported beyond the window, where no finger can go: what it
            // carries would leave the screen. The finger stops at the edge of the picture.
            float left = m_fitOrigin.x, right = left + m_frameSize.width * m_fitScale;
            float bottom = m_drawableSize.height - m_fitOrigin.y, top = bottom - m_frameSize.height * m_fitScale;
            px = std::clamp(px, left, right);
            py = std::clamp(py, top, bottom);
        }
        ev.world = windowPixelToWorld(px, py);
        push(ev);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: {
                InputEvent ev;
                ev.kind = InputEvent::Kind::Quit;
                push(ev);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // Synthetic mouse events made from a finger are ignored: the finger speaks.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_fingerId >= 0) break;
                m_pressUnseen = false;
                m_mouseDown = true;
                touch(TouchPhase::Began, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (!m_mouseDown && m_pressUnseen && !m_inBackground && m_fingerId < 0 && pressedUnseen()) {
                    m_pressUnseen = false;
                    m_mouseDown = true;
                    touch(TouchPhase::Began, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    break;
                }
                if (!m_mouseDown) break;
                touch(TouchPhase::Moved, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (!m_mouseDown) {
                    // Back in the window, the release of a press SDL dropped (see
                    // pressedUnseen): a click there. Still away, it ends the cancelled drag.
                    bool click = m_pressUnseen && !m_inBackground && m_fingerId < 0;
                    m_pressUnseen = false;
                    if (!click) break;
                    touch(TouchPhase::Began, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                }
                m_pressUnseen = false;
                m_mouseDown = false;
                touch(TouchPhase::Ended, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_FINGERDOWN:
                if (m_fingerId >= 0 || m_mouseDown) break;  // further fingers wait for the first to lift
                m_fingerId = static_cast<long long>(e.tfinger.fingerId);
                touch(TouchPhase::Began, e.tfinger.x * ww, e.tfinger.y * wh);
                break;
            case SDL_FINGERMOTION:
                if (static_cast<long long>(e.tfinger.fingerId) != m_fingerId) break;
                touch(TouchPhase::Moved, e.tfinger.x * ww, e.tfinger.y * wh);
                break;
            case SDL_FINGERUP:
                if (static_cast<long long>(e.tfinger.fingerId) != m_fingerId) break;
                m_fingerId = -1;
                touch(TouchPhase::Ended, e.tfinger.x * ww, e.tfinger.y * wh);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode k = e.key.keysym.sym;
                if (e.key.repeat) break;
                if (k == SDLK_F11) {
                    if (e.type == SDL_KEYDOWN) setFullscreen(!m_fullscreen);
                    break;
                }
                InputEvent ev;
                ev.kind = InputEvent::Kind::Key;
                ev.pressed = e.type == SDL_KEYDOWN;
                ev.key = (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) ? KeyCode::Back : KeyCode::None;
                if (ev.key != KeyCode::None) push(ev);
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND: {
                InputEvent ev;
                ev.kind = InputEvent::Kind::Background;
                push(ev);
                break;
            }
            case SDL_APP_DIDENTERFOREGROUND: {
                InputEvent ev;
                ev.kind = InputEvent::Kind::Foreground;
                push(ev);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int dw = 0, dh = 0;
                    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
                    setDrawableSize(Size(static_cast<float>(dw), static_cast<float>(dh)));
                    measure();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    m_needsRedraw = true;
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    forgetPointer();
                    InputEvent ev;
                    ev.kind = InputEvent::Kind::Background;
                    push(ev);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    InputEvent ev;
                    ev.kind = InputEvent::Kind::Foreground;
                    push(ev);
                }
                break;
            default:
                break;
        }
    }
}

void GLView::forgetPointer() {
    // A minimised window loses the pointer: the release of a button held now goes elsewhere
    // (the game cancels the touch as it goes to the background). SDL still holds the button
    // down until it sees a release, and drops the next press as a repeat.
    if (m_mouseDown) {
        m_pressUnseen = true;
        m_systemSawUp = false;
    }
    m_mouseDown = false;
    m_fingerId = -1;
}

bool GLView::pressedUnseen() {
    // Where the system reports the button itself (X11, Windows, macOS) a dropped press shows
    // there. Elsewhere SDL answers with its own stale state, so it is trusted only once it has
    // been seen up; otherwise the click is taken at its release.
    bool down = (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    if (!down) m_systemSawUp = true;
    return down && m_systemSawUp;
}

void GLView::swapBuffers() {
    // Nothing shows a headless frame, so nothing waits for it either: the driver would queue
    // frame after frame (and their memory) as fast as they are submitted. Finishing each one
    // keeps a long run at one frame in flight.
    if (m_headless) glFinish();
    else if (m_window) SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
