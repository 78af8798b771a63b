// Our batching renderer against SDL's own 2D renderer on the same GL driver.
//
// Both draw the same frame: N sprites of 64 x 64 points at fixed pseudo-random places,
// four generated pictures with soft alpha, in runs of 25 sprites per picture (so a
// batching renderer needs N / 25 draw calls). Each frame is cleared, drawn and finished
// (glFinish), on a headless 960 x 640 view; SDL's renderer ("opengles2") gets a second
// hidden window with its own context. After the runs the frames per second of both and
// their ratio are printed, and the check that 200 sprites of one picture take one draw call.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kWidth = 960, kHeight = 640, kSide = 64, kPictures = 4, kRun = 25;

struct Place {
    int x, y, picture;
};

// The same frame for both renderers.
std::vector<Place> layout(int n) {
    std::vector<Place> out;
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < n; ++i) {
        int x = static_cast<int>(next() % (kWidth - kSide)), y = static_cast<int>(next() % (kHeight - kSide));
        out.push_back({x, y, (i / kRun) % kPictures});
    }
    return out;
}

// Soft discs of four colours, straight alpha, rows top first.
std::vector<unsigned char> picture(int k) {
    static const unsigned char colours[kPictures][3] = {{230, 60, 40}, {250, 200, 60}, {90, 180, 80}, {240, 240, 230}};
    std::vector<unsigned char> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float dx = x + 0.5f - kSide / 2.0f, dy = y + 0.5f - kSide / 2.0f;
            float d = std::sqrt(dx * dx + dy * dy) / (kSide / 2.0f);
            float a = d >= 1 ? 0 : d < 0.7f ? 1 : (1 - d) / 0.3f;
            unsigned char* p = &px[(y * kSide + x) * 4];
            p[0] = colours[k][0], p[1] = colours[k][1], p[2] = colours[k][2];
            p[3] = static_cast<unsigned char>(a * 255 + 0.5f);
        }
    return px;
}

struct Setup {
    engine::GLView* view = nullptr;
    SDL_GLContext ourContext = nullptr;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::string sdlDriver;
    engine::Texture2D* ours[kPictures] = {};
    SDL_Texture* theirs[kPictures] = {};
    bool ok = false;

    Setup() {
        engine::GLView::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.headless = true;  // SDL's offscreen video driver, as the tests use
        view = engine::GLView::create(o);
        if (!view) return;
        // Hold the GL library until exit: unloading it with the last window would turn
        // the driver's process-long allocations into leaks of an unknown module.
        SDL_GL_LoadLibrary(nullptr);
        ourContext = SDL_GL_GetCurrentContext();
        engine::Director::getInstance()->setOpenGLView(view);
        for (int k = 0; k < kPictures; ++k) {
            std::vector<unsigned char> px = picture(k);
            ours[k] = engine::Texture2D::createWithRGBA(px.data(), kSide, kSide, true);
            ours[k]->retain();
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");       // naming the driver alone turns batching off
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear, as our textures filter
        sdlWindow = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (sdlWindow) sdl = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl) {
            std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
            return;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(sdl, &info);
        sdlDriver = info.name;
        for (int k = 0; k < kPictures; ++k) {
            std::vector<unsigned char> px = picture(k);
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSide, kSide, 32, kSide * 4,
                                                                SDL_PIXELFORMAT_RGBA32);
            theirs[k] = SDL_CreateTextureFromSurface(sdl, s);
            SDL_FreeSurface(s);
            SDL_SetTextureBlendMode(theirs[k], SDL_BLENDMODE_BLEND);
        }
        useOurs();
        ok = true;
    }
    ~Setup() {
        for (SDL_Texture* t : theirs)
            if (t) SDL_DestroyTexture(t);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (sdlWindow) SDL_DestroyWindow(sdlWindow);
        useOurs();
        engine::Director::getInstance()->reset();
        for (engine::Texture2D* t : ours)
            if (t) t->release();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        delete view;
    }
    void useOurs() { SDL_GL_MakeCurrent(view->getWindow(), ourContext); }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Puts a scene of these sprites on the stage.
void showScene(const std::vector<Place>& places, bool onePicture) {
    Setup& s = setup();
    auto* d = engine::Director::getInstance();
    d->reset();
    engine::Scene* scene = engine::Scene::create();
    for (const Place& p : places) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(s.ours[onePicture ? 0 : p.picture]);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        // SDL places from the top; ours from the bottom: the same spot on the screen.
        sprite->setPosition(static_cast<float>(p.x), static_cast<float>(kHeight - kSide - p.y));
        scene->addChild(sprite);
    }
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);  // makes it the running scene
}

void ourFrames(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no GL view");
    s.useOurs();
    showScene(layout(static_cast<int>(state.range(0))), false);
    auto* d = engine::Director::getInstance();
    for (auto _ : state) {
        d->drawScene();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = d->getRenderer()->getDrawCalls();
}

void sdlFrames(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no SDL renderer");
    std::vector<Place> places = layout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s.sdl, 0, 0, 0, 255);
        SDL_RenderClear(s.sdl);
        for (const Place& p : places) {
            SDL_Rect dst{p.x, p.y, kSide, kSide};
            SDL_RenderCopy(s.sdl, s.theirs[p.picture], nullptr, &dst);
        }
        SDL_RenderFlush(s.sdl);
        glFinish();  // SDL's context is current after its flush
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    s.useOurs();
}

// Registered in turns (ours, SDL, ours, SDL at each size), so the machine's noise falls on both;
// the CPU column is this thread's time, which holds Mesa's rasteriser with LP_NUM_THREADS=0.
[[maybe_unused]] const bool kRegistered = [] {
    for (int n : {100, 1000, 5000})
        for (int turn = 0; turn < 2; ++turn) {
            benchmark::RegisterBenchmark("Ours", ourFrames)->Arg(n)->UseRealTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("SDL", sdlFrames)->Arg(n)->UseRealTime()->Unit(benchmark::kMillisecond);
        }
    return true;
}();

// Remembers frames per second by run name ("Ours/1000/real_time").
class FpsReporter : public benchmark::ConsoleReporter {
public:
    FpsReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("fps");
            if (it != r.counters.end() && r.run_type == Run::RT_Iteration) fps[r.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> fps;
};

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("LP_NUM_THREADS", "0", 0);  // Mesa's rasteriser on the calling thread
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Setup& s = setup();
    if (!s.ok) {
        std::fprintf(stderr, "renderer_bench: no headless GL view or SDL renderer\n");
        return 1;
    }
    std::printf("SDL renderer: %s; GL: %s\n", s.sdlDriver.c_str(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%8s %12s %12s %8s\n", "sprites", "ours fps", "SDL fps", "ratio");
    for (int n : {100, 1000, 5000}) {
        std::string suffix = std::string("/").append(std::to_string(n)).append("/real_time");
        auto a = reporter.fps.find(std::string("Ours").append(suffix));
        auto b = reporter.fps.find(std::string("SDL").append(suffix));
        if (a == reporter.fps.end() || b == reporter.fps.end()) continue;
        std::printf("%8d %12.1f %12.1f %8.2f\n", n, a->second, b->second, a->second / b->second);
    }

    // Both renderers' 1000-sprite frames compared pixel by pixel; RENDERER_BENCH_SHOTS=DIR also
    // writes them.
    {
        const char* dir = std::getenv("RENDERER_BENCH_SHOTS");
        std::vector<Place> places = layout(1000);
        showScene(places, false);
        engine::Director::getInstance()->drawScene();
        std::vector<unsigned char> ours;
        int ow = 0, oh = 0;
        engine::Director::getInstance()->readFramePixels(ours, ow, oh);
        if (dir) engine::Director::getInstance()->saveScreenshot(std::string(dir).append("/ours.png"));
        SDL_SetRenderDrawColor(s.sdl, 0, 0, 0, 255);
        SDL_RenderClear(s.sdl);
        for (const Place& p : places) {
            SDL_Rect dst{p.x, p.y, kSide, kSide};
            SDL_RenderCopy(s.sdl, s.theirs[p.picture], nullptr, &dst);
        }
        std::vector<unsigned char> px(kWidth * kHeight * 4);
        SDL_RenderReadPixels(s.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        size_t differ = 0;
        int most = 0;
        for (size_t i = 0; i + 3 < px.size() && i + 3 < ours.size(); i += 4) {
            int m = 0;
            for (int c = 0; c < 4; ++c) m = std::max(m, std::abs(px[i + c] - ours[i + c]));
            if (m) ++differ, most = std::max(most, m);
        }
        std::printf("\n1000 sprites, the two frames: %zu of %d pixels differ, by %d at most\n", differ, kWidth * kHeight, most);
        if (dir) {
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kWidth, kHeight, 32, kWidth * 4,
                                                                   SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(shot, std::string(dir).append("/sdl.png").c_str());
            SDL_FreeSurface(shot);
        }
        s.useOurs();
    }

    // One picture, one batch: 200 sprites are one draw call.
    s.useOurs();
    showScene(layout(200), true);
    auto* d = engine::Director::getInstance();
    d->drawScene();
    unsigned calls = d->getRenderer()->getDrawCalls();
    std::printf("\n200 sprites of one picture: %u draw call%s\n", calls, calls == 1 ? "" : "s");
    benchmark::Shutdown();
    return calls == 1 ? 0 : 1;
}
