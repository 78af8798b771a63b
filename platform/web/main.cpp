// kitchen in a browser: the same game on SDL2 and WebGL, one frame per animation frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/storage/FileUtils.h"
#include "shell/AppDelegate.h"
#include "shell/AdapterScreen.h"
#include "shell/HostBridge.h"
#include "shell/SceneManager.h"

extern "C" void kitchen_keep_runtime();

namespace {

AppDelegate g_app;
engine::GLView* g_view = nullptr;
double g_lastMs = 0;
// The page's back button: pressed in the frame after it, released in the next, as a key is.
bool g_backWanted = false;
bool g_backHeld = false;
bool g_fastTest = false;  // the browser test draws only the frames it takes pictures of

void backKey(bool pressed) {
    engine::InputEvent ev;
    ev.kind = engine::InputEvent::Kind::Key;
    ev.key = engine::KeyCode::Back;
    ev.pressed = pressed;
    g_view->input().push_back(ev);
}

// The canvas's size in CSS pixels, from the page's layout; SDL draws it at the device's pixel
// ratio (a high-dpi window), so the game's frame is that many device pixels.
void canvasSize(int& w, int& h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    w = std::max(64, static_cast<int>(std::lround(cssW)));
    h = std::max(64, static_cast<int>(std::lround(cssH)));
}

void step(double dt) {
    auto* d = engine::Director::getInstance();
    double began = emscripten_get_now();
    g_view->pollEvents();
    if (g_backHeld) {
        backKey(false);
        g_backHeld = false;
    } else if (g_backWanted) {
        backKey(true);
        g_backWanted = false;
        g_backHeld = true;
    }
    d->mainLoop(static_cast<float>(dt));
    if (d->isEnding()) {
        // A browser tab is not closed by the game: where the desktop would end, go home.
        d->reset();
        d->setDrawOnlyChanges(true);
        d->setSkipDrawing(g_fastTest);
        SceneManager::getInstance()->enterHomeScene();
    }
    // Saves are written to the browser's database once the frame that made them is done.
    // Frames and the time spent in them, for the browser test's figures.
    EM_ASM({
        if (Module.kitchenSyncIfDirty) Module.kitchenSyncIfDirty();
        Module.kitchenFrames = (Module.kitchenFrames || 0) + 1;
        Module.kitchenFrameMs = (Module.kitchenFrameMs || 0) + $0;
    }, emscripten_get_now() - began);
}

void frame() {
    double now = emscripten_get_now();
    double dt = std::min((now - g_lastMs) / 1000.0, 0.1);  // a tab in the background must not jump ahead
    g_lastMs = now;
    // The browser test runs the game frame by frame: a budget of frames it hands out, each
    // 1/60 s, so its pictures are those of the desktop's headless run at the same moments.
    int budget = EM_ASM_INT({ return Module.kitchenTest ? Module.kitchenTest.budget : -1; });
    if (budget == 0) return;
    if (budget < 0) {
        step(dt);
        return;
    }
    // Frames that are not drawn need not wait for the browser's next one: as many as fit in
    // a few hundredths of a second run now.
    do {
        EM_ASM({ Module.kitchenTest.budget--; });
        step(1.0 / 60);
    } while (g_fastTest && --budget > 0 && emscripten_get_now() - now < 30);
}

}  // namespace

// A point of the 960 x 640 design area (origin bottom-left, centred) in the canvas's CSS pixels,
// for the browser test's touches.
extern "C" EMSCRIPTEN_KEEPALIVE double kitchen_design_to_css(double x, double y, int axis) {
    if (!g_view) return 0;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 world(static_cast<float>(x) + (win.width - kDesignSize.width) / 2, static_cast<float>(y) + (win.height - kDesignSize.height) / 2);
    engine::Vec2 px = g_view->worldToWindowPixel(world);
    return (axis == 0 ? px.x : px.y) / emscripten_get_device_pixel_ratio();
}

// The browser test's pictures when it runs without drawing the frames between them (?fast):
// the frame as it stands, drawn now.
extern "C" EMSCRIPTEN_KEEPALIVE void kitchen_draw() {
    if (g_view) engine::Director::getInstance()->drawScene();
}

// The browser's own back (its history) is the game's back key, as Escape is.
extern "C" EMSCRIPTEN_KEEPALIVE void kitchen_back() {
    if (g_view) g_backWanted = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void kitchen_start() {
    kitchen_keep_runtime();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot("/Resources");
    files->setWritablePath("/data");
    std::string storage = hostStoragePath();
    if (!files->isDirectoryExist(storage)) files->createDirectory(storage);

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        engine::log("kitchen: SDL does not start: %s", SDL_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    int w = 0, h = 0;
    canvasSize(w, h);
    engine::GLView::Options vo;
    vo.width = w;
    vo.height = h;
    vo.title = "Kitchen";
    vo.resizable = true;
    g_view = engine::GLView::create(vo, nullptr);
    if (!g_view) {
        engine::log("kitchen: no WebGL view");
        return;
    }
    auto* d = engine::Director::getInstance();
    d->setOpenGLView(g_view);
    d->setDrawOnlyChanges(true);
    g_fastTest = EM_ASM_INT({ return Module.kitchenTest && Module.kitchenTest.fast ? 1 : 0; }) != 0;
    d->setSkipDrawing(g_fastTest);
    if (!g_app.applicationDidFinishLaunching()) return;
    g_lastMs = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 0);
}

int main() {
    // The page mounts the saved data and calls kitchen_start when it is read.
    EM_ASM({ if (Module.kitchenReady) Module.kitchenReady(); });
    return 0;
}
