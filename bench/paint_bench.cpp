// What painting costs in pizza step 3, on a headless 960 x 640 view.
//
// Coverage: getPecent() on the 810 x 546 sauce canvas (half painted), split into the
// read-back and the counting, against a plain memcpy of the same bytes in the same run,
// and the engine's read into a new picture for comparison.
// Painting: a drag stroke across the dough with the spoon stamp (a renderer flush after
// every stamp), in stamps per second, and one touch-move event of the step (one stamp)
// as a share of a 60 fps frame. Every painting iteration ends with glFinish so the GL
// work is paid inside it. The summary at the end prints the ratios.
//
// Pictures come from the built resource folder: $KITCHEN_RESOURCES, else Resources/ beside
// the bench/ folder of this binary. Without them, a generated disc and layer stand in.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "Depends/utils/Scribble/Scribble.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "paint/MyPaintSprite.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr int kCanvasW = 810, kCanvasH = 546;
constexpr double kFrameMs = 1000.0 / 60;
const Vec2 kCentre(480, 320);  // where the canvas stands on the screen

std::string resourceRoot() {
    if (const char* env = std::getenv("KITCHEN_RESOURCES")) return std::string(env) + "/";
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = exe.parent_path().parent_path() / "Resources";
    if (!ec && fs::exists(dir / "images/pizzaStep/4/sauce.png", ec)) return dir.string() + "/";
    return {};
}

// Stand-ins when the resource folder is not there: a sauce-like layer and a soft disc.
std::string generated(const std::string& name, int w, int h, bool disc) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy);
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = disc ? 255 : 220, p[1] = disc ? 255 : 50, p[2] = disc ? 255 : 40;
            p[3] = d < (disc ? 1.0f : 0.8f) ? static_cast<unsigned char>(disc ? 255 * (1 - d) : 255) : 0;
        }
    std::string path = (fs::temp_directory_path() / ("paint_bench_" + name)).string();
    engine::Image image;
    image.initWithRawData(px.data(), w, h);
    image.saveToFile(path);
    return path;
}

struct Setup {
    engine::GLView* view = nullptr;
    MyPaintSprite* sauce = nullptr;  // retained
    std::string target, brush;
    bool realPictures = false;
    bool ok = false;

    Setup() {
        engine::GLView::Options o;
        o.width = 960;
        o.height = 640;
        o.headless = true;
        view = engine::GLView::create(o);
        if (!view) return;
        SDL_GL_LoadLibrary(nullptr);  // held until exit, as the tests do
        IMG_Init(IMG_INIT_PNG);
        engine::Director::getInstance()->setOpenGLView(view);
        std::string root = resourceRoot();
        realPictures = !root.empty();
        if (realPictures) {
            engine::FileUtils::getInstance()->setResourceRoot(root);
            target = "images/pizzaStep/4/sauce.png";
            brush = "images/pizzaStep/4/spoon2.png";
        } else {
            target = generated("sauce.png", kCanvasW, kCanvasH, false);
            brush = generated("spoon.png", 220, 220, true);
        }
        sauce = MyPaintSprite::create(kCanvasW, kCanvasH);
        if (!sauce) return;
        sauce->retain();
        sauce->setPosition(kCentre);
        if (!sauce->useTarget(target) || !sauce->useBrush(brush, Scribble::Paint)) return;
        ok = true;
    }
    ~Setup() {
        if (sauce) sauce->release();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        delete view;
    }
    // The left half of the pizza painted, as in the middle of the sauce phase.
    void halfPaint() {
        sauce->resetCanvas();
        for (float y = kCentre.y - 240; y <= kCentre.y + 240; y += 50)
            sauce->paint(Vec2(kCentre.x - 110, y), Vec2(kCentre.x - 400, y));
        glFinish();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// --- coverage -----------------------------------------------------------------------------

// The engine's general read-back into a new picture, for comparison: three fresh buffers
// of this size per call, whose page faults are most of its cost.
void readBackAsNewImage(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no GL view or pictures");
    s.halfPaint();
    for (auto _ : state) {
        engine::Image* image = s.sauce->getRender()->newImage(false);
        benchmark::DoNotOptimize(image->getData());
        image->release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCanvasW * kCanvasH * 4);
}

// The read as getPecent() does it: straight into a buffer kept across calls (rows bottom
// first, no copies).
void readBack(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no GL view or pictures");
    s.halfPaint();
    std::vector<unsigned char> pixels(static_cast<size_t>(kCanvasW) * kCanvasH * 4);
    engine::RenderTexture* canvas = s.sauce->getRender();
    for (auto _ : state) {
        canvas->begin();  // binds the canvas's framebuffer
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kCanvasW, kCanvasH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        canvas->end();
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCanvasW * kCanvasH * 4);
}

void counting(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no GL view or pictures");
    s.halfPaint();
    engine::Image* image = s.sauce->getRender()->newImage(false);
    int32_t solid = 0;
    for (auto _ : state) {
        solid = MyPaintSprite::countSolid(image->getData(), static_cast<size_t>(kCanvasW) * kCanvasH);
        benchmark::DoNotOptimize(solid);
    }
    image->release();
    state.counters["solid"] = solid;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCanvasW * kCanvasH * 4);
}

void plainMemcpy(benchmark::State& state) {
    std::vector<unsigned char> from(static_cast<size_t>(kCanvasW) * kCanvasH * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}

void getPecent(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no GL view or pictures");
    s.halfPaint();
    float share = 0;
    for (auto _ : state) {
        share = s.sauce->getPecent();
        benchmark::DoNotOptimize(share);
    }
    state.counters["share"] = share;
}

// --- painting -----------------------------------------------------------------------------

// One drag stroke across the dough, 700 points long: with the 220-point spoon stamp
// (spacing 55) that is 13 stamps, drawn in one go (range 0) or one at a time, each with its
// own target switch and flush, as painting used to (range 1).
void dragStroke(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no GL view or pictures");
    s.sauce->getScribble()->setStampOneAtATime(state.range(0) == 1);
    s.sauce->resetCanvas();
    const Vec2 from(kCentre.x + 350, kCentre.y), to(kCentre.x - 350, kCentre.y);
    const double stamps = static_cast<double>(Scribble::interpolate(from, to, 55).size());
    for (auto _ : state) {
        s.sauce->paint(from, to);
        glFinish();
    }
    s.sauce->getScribble()->setStampOneAtATime(false);
    state.counters["stamps"] = stamps;
    state.counters["stamps_per_s"] =
        benchmark::Counter(stamps * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Pizza step 3 paints one stamp per move event of the loaded spoon over the dough.
void touchMove(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no GL view or pictures");
    s.sauce->resetCanvas();
    int i = 0;
    for (auto _ : state) {
        // Wander over the pizza the way a finger does, a few points per event.
        float t = static_cast<float>(i++ % 400) / 400.0f * 6.2831853f;
        s.sauce->paint(Vec2(kCentre.x + 200 * std::cos(t), kCentre.y + 150 * std::sin(2 * t)));
        glFinish();
    }
}

BENCHMARK(readBack)->Name("Coverage/ReadBack")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(counting)->Name("Coverage/Count")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(plainMemcpy)->Name("Coverage/Memcpy")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(getPecent)->Name("Coverage/GetPecent")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(readBackAsNewImage)->Name("Coverage/ReadBackAsNewImage")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(dragStroke)->Name("Paint/DragStroke")->Arg(0)->Arg(1)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(touchMove)->Name("Paint/TouchMoveEvent")->UseRealTime()->Unit(benchmark::kMicrosecond);

// Remembers the mean real time per iteration (in ms) and the counters of every run.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            // A run repeated (taking turns with another) counts as one.
            seconds[name] += r.real_accumulated_time;
            iterations[name] += static_cast<double>(r.iterations);
            ms[name] = seconds[name] * 1000.0 / iterations[name];
            for (const auto& [k, c] : r.counters) counters[name + "." + k] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ms, counters, seconds, iterations;
};

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Setup& s = setup();
    if (!s.ok) {
        std::fprintf(stderr, "paint_bench: no headless GL view, canvas or pictures\n");
        return 1;
    }
    std::printf("GL: %s; pictures: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                s.realPictures ? "the game's" : "generated stand-ins");
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& ms = reporter.ms;
    auto has = [&](const char* k) { return ms.count(k) > 0; };
    std::printf("\n");
    if (has("Coverage/Count") && has("Coverage/Memcpy"))
        std::printf("counting / memcpy of the same %d bytes: %.2fx (goal: within 2x)\n", kCanvasW * kCanvasH * 4,
                    ms["Coverage/Count"] / ms["Coverage/Memcpy"]);
    if (has("Coverage/ReadBack") && has("Coverage/Memcpy"))
        std::printf("read-back / memcpy: %.2fx\n", ms["Coverage/ReadBack"] / ms["Coverage/Memcpy"]);
    if (has("Coverage/GetPecent") && has("Coverage/ReadBack") && has("Coverage/Count"))
        std::printf("getPecent: %.3f ms (read-back %.3f + counting %.3f) = %.1f%% of a 60 fps frame (%.1f ms)\n",
                    ms["Coverage/GetPecent"], ms["Coverage/ReadBack"], ms["Coverage/Count"],
                    100 * ms["Coverage/GetPecent"] / kFrameMs, kFrameMs);
    if (has("Coverage/ReadBackAsNewImage"))
        std::printf("reading into a new picture instead would cost %.3f ms\n", ms["Coverage/ReadBackAsNewImage"]);
    if (has("Paint/DragStroke/0") && has("Paint/DragStroke/1")) {
        double stamps = reporter.counters["Paint/DragStroke/0.stamps"];
        std::printf("drag stroke of %.0f stamps: in one go %.3f ms, one at a time %.3f ms: %.2fx\n", stamps,
                    ms["Paint/DragStroke/0"], ms["Paint/DragStroke/1"], ms["Paint/DragStroke/0"] / ms["Paint/DragStroke/1"]);
    }
    if (has("Paint/TouchMoveEvent"))
        std::printf("one touch-move event of the sauce step: %.3f ms = %.1f%% of a 60 fps frame\n",
                    ms["Paint/TouchMoveEvent"], 100 * ms["Paint/TouchMoveEvent"] / kFrameMs);
    return 0;
}
