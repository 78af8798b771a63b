// What the game costs while nobody touches it, in a real window: CPU seconds per second of
// the game's process (all its threads, the software GL's included) and of the X server, on
// the home screen (its play button pulses for ever) and in the pizza's sauce step (the
// peel, the oil and the brush waiting). Each screen is measured twice in the same run:
// "before", drawing and presenting every frame, and "after", drawing only the frames that
// changed, both at the steady 60 frames a second of the host's loop. The table at the end
// puts them side by side.
//
// The window is on an X server of its own (Xvfb); without one, on $DISPLAY. Pictures come
// from Resources/ beside the bench/ folder of this binary.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/Loop.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "shell/Scenes.h"
#include "steps/GameLayer.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMeasureSeconds = 5;

struct Window {
    std::unique_ptr<kitchen_test::VirtualDisplay> x;
    engine::GLView* view = nullptr;
    std::string why;
};

bool g_windowMade = false;

Window& window() {
    static Window w = [] {
        g_windowMade = true;
        Window out;
        out.x = std::make_unique<kitchen_test::VirtualDisplay>(1280, 800);
        if (out.x->ok()) setenv("DISPLAY", out.x->name().c_str(), 1);
        else if (!std::getenv("DISPLAY")) {
            out.why = "no X server: " + out.x->why();
            return out;
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            out.why = std::string("SDL: ") + SDL_GetError();
            return out;
        }
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        engine::GLView::Options o;
        o.title = "Kitchen idle";
        out.view = engine::GLView::create(o);
        if (!out.view) {
            out.why = "no window";
            return out;
        }
        engine::Director::getInstance()->setOpenGLView(out.view);
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot((exe.parent_path().parent_path() / "Resources").string());
        std::string data = (fs::temp_directory_path() / ("kitchen-idle-" + std::to_string(::getpid()))).string();
        fs::create_directories(data + "/storage", ec);
        files->setWritablePath(data);
        desktop::setStoragePath(data + "/storage");
        return out;
    }();
    return w;
}

double processSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

engine::Scene* homeScreen() { return HomeScene::create(); }

engine::Scene* sauceStep() {
    CHOOSE_TYPE = -1;  // a game layer without a first step of its own
    auto* scene = engine::Scene::create();
    auto* game = GameLayer::create();
    scene->addChild(game);
    CHOOSE_TYPE = 0;
    game->doFirstStep(PizzaStepLayer3::create(game));
    return scene;
}

struct Figures {
    double game = 0, xserver = 0, drawn = 0;
};
std::map<std::string, std::map<std::string, Figures>> g_table;  // screen -> policy -> figures

void measure(benchmark::State& state, const std::string& screen, engine::Scene* (*make)(), double settle,
             bool drawOnlyChanges) {
    Window& w = window();
    if (!w.view) {
        state.SkipWithError(w.why.c_str());
        for (auto _ : state) {
        }
        return;
    }
    auto* d = engine::Director::getInstance();
    for (auto _ : state) {
        d->reset();
        engine::AudioEngine::getInstance()->shutdown();
        AudioHelp::getInstance()->reload();
        AdapterScreen::getInstance()->setScreenSize(w.view->getFrameSize());
        AdapterScreen::getInstance()->resetOffset();
        AdapterScreen::getInstance()->setUpScreenAdapter(960, 640);
        d->setAnimationInterval(1.0f / 60);
        d->runWithScene(make());
        desktop::WindowLoop loop(w.view, desktop::WindowLoop::Settings{drawOnlyChanges});
        auto settleEnd = Clock::now() + std::chrono::duration<double>(settle);
        while (Clock::now() < settleEnd) loop.step();

        double cpu0 = processSeconds();
        double x0 = w.x && w.x->ok() ? kitchen_test::processCpuSeconds(w.x->pid()) : 0;
        unsigned long drawn0 = d->getDrawnFrames();
        auto t0 = Clock::now();
        while (Clock::now() - t0 < std::chrono::duration<double>(kMeasureSeconds)) loop.step();
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        Figures f;
        f.game = (processSeconds() - cpu0) / wall;
        f.xserver = w.x && w.x->ok() ? (kitchen_test::processCpuSeconds(w.x->pid()) - x0) / wall : 0;
        f.drawn = (d->getDrawnFrames() - drawn0) / wall;
        state.SetIterationTime(wall);
        state.counters["game_cpu_s_per_s"] = f.game;
        state.counters["xserver_cpu_s_per_s"] = f.xserver;
        state.counters["frames_drawn_per_s"] = f.drawn;
        g_table[screen][drawOnlyChanges ? "after" : "before"] = f;
        d->reset();
    }
}

void BM_IdleHome_Before(benchmark::State& s) { measure(s, "home screen", homeScreen, 6, false); }
void BM_IdleHome_After(benchmark::State& s) { measure(s, "home screen", homeScreen, 6, true); }
void BM_IdleSauce_Before(benchmark::State& s) { measure(s, "sauce step", sauceStep, 4, false); }
void BM_IdleSauce_After(benchmark::State& s) { measure(s, "sauce step", sauceStep, 4, true); }

BENCHMARK(BM_IdleHome_Before)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleHome_After)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleSauce_Before)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleSauce_After)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (!g_table.empty()) {
        std::printf("\nCPU seconds per second, idle in a 960 x 640 window (game process | X server), frames drawn a second\n");
        std::printf("%-12s  %-26s  %-26s\n", "", "before (every frame)", "after (changed frames)");
        for (auto& [screen, row] : g_table) {
            auto cell = [&](const char* k) {
                char buf[64];
                auto it = row.find(k);
                if (it == row.end()) return std::string("-");
                std::snprintf(buf, sizeof buf, "%.3f | %.3f, %4.1f/s", it->second.game, it->second.xserver, it->second.drawn);
                return std::string(buf);
            };
            std::printf("%-12s  %-26s  %-26s\n", screen.c_str(), cell("before").c_str(), cell("after").c_str());
        }
    }
    if (g_windowMade) {
        Window& w = window();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        delete w.view;
        w.view = nullptr;
        w.x.reset();
    }
    benchmark::Shutdown();
    return 0;
}
