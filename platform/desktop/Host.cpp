/*
 * Turns the command line into options and runs the whole life of the desktop game from them. run
 * reads the script first, then sets the folders, starts SDL, opens the view and launches the game.
 * After that a script, a short headless opening or the window loop drives it. At the end the
 * recording is written and everything is taken down, the director before the view and the view
 * before SDL.
 */
#include "platform/desktop/Host.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/storage/FileUtils.h"
#include "platform/desktop/Driver.h"
#include "platform/desktop/Loop.h"
#include "platform/desktop/Script.h"
#include "shell/AppDelegate.h"
#include "shell/HostBridge.h"

namespace desktop {

std::string usage() {
    return "usage: kitchen [options]\n"
           "  --size WxH         window (or headless frame) size in pixels, default 960x640\n"
           "  --headless         no window and no sound device; fixed 1/60 s frames\n"
           "  --script FILE      play a script of touches (with --headless)\n"
           "  --record FILE      write the touches played with the mouse as a script\n"
           "  --storage DIR      folder for the saved favourite pictures\n"
           "  --writable DIR     folder for settings and temporary pictures\n"
           "  --resources DIR    folder with the game's pictures and sounds\n"
           "  --fast             draw only frames that are read back (long headless runs)\n"
           "  --fullscreen       start full screen (F11 switches in the window)\n"
           "  --help             this text\n";
}

// Stops at the first bad argument, leaving the options read so far in o. --help only sets its
// flag, and parsing goes on.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves i past the value, so the loop doesn't read it as an option. Whatever comes
            // next is taken, even if it begins with dashes.
            out = argv[++i];
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--fast") o.skipDrawing = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--record") { if (!value(o.record)) return false; }
        else if (a == "--storage") { if (!value(o.storage)) return false; }
        else if (a == "--writable") { if (!value(o.writable)) return false; }
        else if (a == "--resources") { if (!value(o.resources)) return false; }
        else if (a == "--size") {
            std::string s;
            if (!value(s)) return false;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The extra %c catches trailing text: "1138x640" fills three fields and passes,
            // "1138x640px" fills four and "1138x" only two, and both are refused.
            if (std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "option --size takes WxH, for example 1138x640 (64 to 8192 each): '" + s + "'";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Checked after the loop, so --script and --headless may come in either order.
    if (!o.script.empty() && !o.headless) {
        error = "--script plays headless: add --headless";
        return false;
    }
    if (!o.record.empty() && o.headless) {
        error = "--record records what is played with the mouse: it needs a window";
        return false;
    }
    return true;
}

std::string executableFolder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    // readlink doesn't end the text with a zero, so the string is built from the returned length.
    std::string p(buf, static_cast<size_t>(n));
    auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

// An executable in /usr/bin without a Resources folder beside it gives
// /usr/share/kitchen/Resources. If neither folder exists the path beside the executable is
// returned anyway, and run logs that it is missing.
std::string defaultResourceFolder() {
    std::string exe = executableFolder();
    std::error_code ec;
    if (std::filesystem::is_directory(exe + "/Resources", ec)) return exe + "/Resources";
    std::string installed = exe + "/../share/kitchen/Resources";
    if (std::filesystem::is_directory(installed, ec)) return std::filesystem::weakly_canonical(installed, ec).string();
    return exe + "/Resources";
}

static bool readFile(const std::string& path, std::string& out) {
    // With an error code a missing or unreachable path gives false here instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;  // a folder opens, but holds no script
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Returns 2 when the script can't be read or parsed, 1 when start-up, playing the script or
// writing the recording fails, and 0 otherwise.
int run(const Options& o) {
    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        std::string text, error;
        // The script is checked before SDL or the view exists, so these early returns have nothing
        // to shut down.
        if (!readFile(o.script, text)) {
            std::fprintf(stderr, "kitchen: cannot read script %s\n", o.script.c_str());
            return 2;
        }
        if (!parseScript(text, script, error)) {
            std::fprintf(stderr, "kitchen: %s: %s\n", o.script.c_str(), error.c_str());
            return 2;
        }
    }

    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(o.resources.empty() ? defaultResourceFolder() : o.resources);
    files->setWritablePath(o.writable.empty() ? defaultDataFolder() : o.writable);
    // The default comes from the data folder and not from --writable, so moving the settings
    // leaves the saved pictures where they were.
    setStoragePath(o.storage.empty() ? defaultDataFolder() + "/storage" : o.storage);
    // A device's external storage is always there; the favourite store creates only its own
    // folders inside it, so the desktop's stand-in must exist too.
    std::string storage = hostStoragePath();
    // A failure here is only logged, as is a missing resource folder below; the game still starts.
    if (!files->isDirectoryExist(storage) && !files->createDirectory(storage))
        engine::log("kitchen: cannot create the storage folder %s", storage.c_str());
    if (!files->isDirectoryExist(files->getResourceRoot()))
        engine::log("kitchen: no resource folder at %s (use --resources DIR)", files->getResourceRoot().c_str());

    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kitchen: SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    engine::GLView::Options vo;
    vo.width = o.width;
    vo.height = o.height;
    vo.headless = o.headless;
    vo.title = "Kitchen";
    vo.fullscreen = o.fullscreen;
    engine::GLView::Failure failure = engine::GLView::Failure::None;
    engine::GLView* view = engine::GLView::create(vo, &failure);
    if (!view) {
        // The failure kind picks the message: without a display the user is pointed to --headless,
        // which needs none.
        if (failure == engine::GLView::Failure::NoDisplay)
            std::fprintf(stderr,
                         "kitchen: no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?).\n"
                         "To run without a window: kitchen --headless [--script FILE]\n");
        else
            std::fprintf(stderr, "kitchen: cannot open a GL ES 2 view\n");
        SDL_Quit();
        return 1;
    }
    // The bridge starts with the page available, so it is switched off before the game launches.
    setMoreGamesPage(false);
    engine::Director* d = engine::Director::getInstance();
    d->setOpenGLView(view);
    d->setSkipDrawing(o.skipDrawing);

    ScriptRecorder recorder;
    if (!o.record.empty()) {
        // The observer holds recorder and d by reference. Both are locals of run, which deletes
        // the view before it returns.
        view->setInputObserver([&](const engine::InputEvent& e) {
            // The reverse of toWorld: at width 1138 a touch at world x 119 is recorded as 30, so
            // the script stays in design coordinates.
            engine::Vec2 p = e.world - (PlayDriver::toWorld({0, 0}));
            // Began is written as 0, Moved as 1 and any other phase as 2. For the back key only
            // the release is recorded, because PlayDriver::back plays the press and the release
            // together.
            if (e.kind == engine::InputEvent::Kind::Touch)
                recorder.touch(e.phase == engine::TouchPhase::Began ? 0 : e.phase == engine::TouchPhase::Moved ? 1 : 2, p,
                               d->getTotalTime());
            else if (e.kind == engine::InputEvent::Kind::Key && !e.pressed && e.key == engine::KeyCode::Back)
                recorder.backKey(d->getTotalTime());
        });
    }

    AppDelegate app;
    int code = 0;
    // A failed launch sets the code but doesn't return, so the recording and the shutdown below
    // still run.
    if (!app.applicationDidFinishLaunching()) {
        code = 1;
    } else if (o.headless) {
        PlayDriver driver;
        // A script file that yields no commands counts as no script.
        if (!script.empty()) {
            if (!playScript(script, driver)) code = 1;
        } else {
            // Without a script a headless run shows the opening and stops.
            driver.advance(5);
        }
    } else {
        WindowLoop(view).run();
    }
    if (!o.record.empty()) {
        std::ofstream out(o.record);
        // finish comes before text() is read, and gets the closing time from the director, which
        // is still running its clock here.
        recorder.finish(d->getTotalTime());
        out << "# recorded by kitchen --record\n" << recorder.text();
        // Tested once after writing, which also catches a file that could not be opened.
        if (!out) {
            std::fprintf(stderr, "kitchen: cannot write %s\n", o.record.c_str());
            // An earlier failure keeps its own code.
            code = code ? code : 1;
        }
    }
    // The order matters: the director is reset while it still has its view, then lets go of it, so
    // the delete leaves it no dangling pointer. The libraries close last.
    d->reset();
    d->setOpenGLView(nullptr);
    delete view;
    IMG_Quit();
    SDL_Quit();
    return code;
}

}  // namespace desktop
