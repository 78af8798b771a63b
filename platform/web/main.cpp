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
#include "shell/HostBridge.h"
#include "shell/SceneManager.h"

extern "C" void kitchen_keep_runtime();

namespace {

AppDelegate g_app;
engine::GLView* g_view = nullptr;
double g_lastMs = 0;
bool g_backHeld = false;  // the page's back button was pressed last frame: release it now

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

void frame() {
    auto* d = engine::Director::getInstance();
    double now = emscripten_get_now();
    double dt = std::min((now - g_lastMs) / 1000.0, 0.1);  // a tab in the background must not jump ahead
    g_lastMs = now;
    g_view->pollEvents();
    if (g_backHeld) {
        backKey(false);
        g_backHeld = false;
    }
    d->mainLoop(static_cast<float>(dt));
    if (d->isEnding()) {
        // A browser tab is not closed by the game: where the desktop would end, go home.
        d->reset();
        d->setDrawOnlyChanges(true);
        SceneManager::getInstance()->enterHomeScene();
    }
    // Saves are written to the browser's database once the frame that made them is done.
    EM_ASM({ if (Module.kitchenSyncIfDirty) Module.kitchenSyncIfDirty(); });
}

}  // namespace

// The browser's own back (its history) is the game's back key, as Escape is.
extern "C" EMSCRIPTEN_KEEPALIVE void kitchen_back() {
    if (!g_view || g_backHeld) return;
    backKey(true);
    g_backHeld = true;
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
    if (!g_app.applicationDidFinishLaunching()) return;
    g_lastMs = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 0);
}

int main() {
    // The page mounts the saved data and calls kitchen_start when it is read.
    EM_ASM({ if (Module.kitchenReady) Module.kitchenReady(); });
    return 0;
}
