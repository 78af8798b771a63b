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
// The stroke in turns: after those, the 13-stamp stroke in one go and one stamp at a time
// take turns, --rounds blocks of --strokes strokes each (the order swapped every round), so
// the machine's noise falls on both; printed are the medians and quartiles per stroke of
// the thread's CPU time and of the wall-clock time, the ratio of the two ways, and the ratio
// to the 15.3 ms the stroke cost single-threaded before its stamps went in one go. Then this
// program runs itself again under callgrind (--no-count skips it) and prints the
// instructions per stroke of each way.
//
// Mesa's rasteriser runs on the calling thread (LP_NUM_THREADS=0) unless LP_NUM_THREADS is
// set, so the thread's CPU time holds all the GL work.
//
// Pictures come from the built resource folder: $KITCHEN_RESOURCES, else Resources/ beside
// the bench/ folder of this binary. Without them, a generated disc and layer stand in.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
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

// --- the stroke in turns ----------------------------------------------------------------

constexpr double kBaselineMs = 15.3;  // the stroke single-threaded before its stamps went in one go
const Vec2 kStrokeFrom(kCentre.x + 350, kCentre.y), kStrokeTo(kCentre.x - 350, kCentre.y);
const char* kWays[] = {"in one go", "one at a time"};

double seconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void strokes(Setup& s, int way, int n) {
    s.sauce->getScribble()->setStampOneAtATime(way == 1);
    for (int i = 0; i < n; ++i) {
        s.sauce->paint(kStrokeFrom, kStrokeTo);
        glFinish();
    }
    s.sauce->getScribble()->setStampOneAtATime(false);
}

struct Spread {
    double q1, median, q3;
};
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double f) { return v[static_cast<size_t>(f * static_cast<double>(v.size() - 1) + 0.5)]; };
    return {at(0.25), at(0.5), at(0.75)};
}

// Per stroke, in ms: [way][0] the thread's CPU time, [way][1] wall-clock time, one per round.
void strokeTurns(Setup& s, int rounds, int perBlock, std::vector<double> (&out)[2][2]) {
    s.sauce->resetCanvas();
    for (int way = 0; way < 2; ++way) strokes(s, way, 3);  // programs built, caches warm
    for (int r = 0; r < rounds; ++r)
        for (int turn = 0; turn < 2; ++turn) {
            const int way = (r + turn) % 2;
            s.sauce->resetCanvas();
            glFinish();
            const double cpu = seconds(CLOCK_THREAD_CPUTIME_ID), wall = seconds(CLOCK_MONOTONIC);
            strokes(s, way, perBlock);
            out[way][0].push_back((seconds(CLOCK_THREAD_CPUTIME_ID) - cpu) * 1000 / perBlock);
            out[way][1].push_back((seconds(CLOCK_MONOTONIC) - wall) * 1000 / perBlock);
        }
}

constexpr int kCountedStrokes = 5;

// Under callgrind (started collecting nothing): one dump per way.
void countStrokes(Setup& s) {
    s.sauce->resetCanvas();
    for (int way = 0; way < 2; ++way) strokes(s, way, 3);
    for (int way = 0; way < 2; ++way) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        strokes(s, way, kCountedStrokes);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(kWays[way]);
    }
}

// Runs this program again under callgrind; instructions per stroke of each way, or none.
std::map<std::string, double> countInstructions() {
    std::map<std::string, double> out;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return out;
    fs::path dir = fs::temp_directory_path() / ("paint_bench_" + std::to_string(getpid()));
    fs::create_directories(dir, ec);
    std::string cmd = "LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" +
                      (dir / "cg").string() + " " + self.string() + " --counting > " + (dir / "log").string() + " 2>&1";
    if (std::system(cmd.c_str()) != 0) std::printf("the callgrind run failed (valgrind installed?)\n");
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::ifstream in(e.path());
        std::string line, label;
        while (std::getline(in, line)) {
            if (line.rfind("desc: Trigger: Client Request: ", 0) == 0) label = line.substr(31);
            if ((line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) && !label.empty())
                out[label] = std::atof(line.c_str() + line.find(' ') + 1) / kCountedStrokes;
        }
    }
    fs::remove_all(dir, ec);
    return out;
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
    bool count = true, counting = false;
    int rounds = 21, perBlock = 10;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-count") count = false;
        else if (a == "--counting") counting = true;
        else if (a.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(a.c_str() + 9));
        else if (a.rfind("--strokes=", 0) == 0) perBlock = std::max(1, std::atoi(a.c_str() + 10));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    setenv("LP_NUM_THREADS", "0", 0);  // the rasteriser on this thread, unless asked otherwise
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Setup& s = setup();
    if (!s.ok) {
        std::fprintf(stderr, "paint_bench: no headless GL view, canvas or pictures\n");
        return 1;
    }
    if (counting) {
        countStrokes(s);
        return 0;
    }
    std::printf("GL: %s (LP_NUM_THREADS=%s); pictures: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                std::getenv("LP_NUM_THREADS"), s.realPictures ? "the game's" : "generated stand-ins");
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

    std::vector<double> turns[2][2];
    strokeTurns(s, rounds, perBlock, turns);
    const double stamps = static_cast<double>(Scribble::interpolate(kStrokeFrom, kStrokeTo, 55).size());
    std::printf("\nthe %.0f-stamp stroke in turns (%d rounds of %d strokes each way), ms per stroke, median [quartiles]:\n",
                stamps, rounds, perBlock);
    Spread fig[2][2];
    for (int way = 0; way < 2; ++way) {
        fig[way][0] = spread(turns[way][0]), fig[way][1] = spread(turns[way][1]);
        std::printf("  %-14s CPU %.3f [%.3f %.3f]  wall %.3f [%.3f %.3f]\n", kWays[way], fig[way][0].median,
                    fig[way][0].q1, fig[way][0].q3, fig[way][1].median, fig[way][1].q1, fig[way][1].q3);
    }
    std::printf("  in one go / one at a time: CPU %.2fx, wall %.2fx\n", fig[0][0].median / fig[1][0].median,
                fig[0][1].median / fig[1][1].median);
    std::printf("  in one go / the %.1f ms before stamping in one go: CPU %.2fx (goal: at most 0.25x)\n", kBaselineMs,
                fig[0][0].median / kBaselineMs);
    if (count) {
        std::map<std::string, double> ir = countInstructions();
        if (ir.count(kWays[0]) && ir.count(kWays[1]))
            std::printf("  instructions per stroke (callgrind): in one go %.2fM, one at a time %.2fM: %.2fx\n",
                        ir[kWays[0]] / 1e6, ir[kWays[1]] / 1e6, ir[kWays[0]] / ir[kWays[1]]);
    }
    return 0;
}
