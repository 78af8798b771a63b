// What the game's own screens cost to draw: our renderer against SDL's 2D renderer drawing
// the same list of quads (picture, corners, colour and opacity, blend, order), on the same
// GL driver, at 960 x 640 and 2400 x 1080.
//
// The pizza script is played in-process (bench_game) to three screens: the sauce step, the
// oven with its flames, the decorated pizza. There our renderer draws the scene (filling
// less, and drawing every quad whole as it used to) while a recorder keeps the quads; SDL's
// renderer ("opengles2", linear filtering, batching on) draws them with SDL_RenderGeometry
// from textures holding the same premultiplied pixels and the same blend functions. The
// three ways take turns, block by block, so the machine's noise falls on all of them.
// Printed per frame: CPU time of the process (Mesa's rasteriser runs on this thread with
// LP_NUM_THREADS=0), wall-clock time, and, counted under callgrind in a second run of this
// program, instructions; then the ratios ours / SDL and the frames compared pixel by pixel.
//
// --no-count skips the instruction count; --rounds=N and --frames=N set the turns. Each
// size is played by a run of its own (--size=WxH), as the game is started once a process.
#include <SDL2/SDL.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_game.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;
using engine::Renderer;

struct Screen {
    const char* name;
    const char* shot;  // the script's picture of it: the screen is measured there instead
};
const Screen kScreens[] = {{"sauce", "09-sauce.png"}, {"oven", "12-oven.png"}, {"decorated", "14-decorated.png"}};
const char* kWays[] = {"ours", "ours whole", "SDL"};

int g_rounds = 6, g_frames = 10;
bool g_counting = false;  // running under callgrind: instructions only

double now(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

SDL_BlendFactor factor(unsigned gl) {
    switch (gl) {
        case GL_ZERO: return SDL_BLENDFACTOR_ZERO;
        case GL_ONE: return SDL_BLENDFACTOR_ONE;
        case GL_SRC_ALPHA: return SDL_BLENDFACTOR_SRC_ALPHA;
        case GL_ONE_MINUS_SRC_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case GL_DST_COLOR: return SDL_BLENDFACTOR_DST_COLOR;
        case GL_ONE_MINUS_DST_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case GL_SRC_COLOR: return SDL_BLENDFACTOR_SRC_COLOR;
        case GL_ONE_MINUS_SRC_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case GL_DST_ALPHA: return SDL_BLENDFACTOR_DST_ALPHA;
        default: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
}

// SDL's renderer in a hidden window of its own, drawing recorded quads.
struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_GLContext ours = nullptr;
    SDL_Window* ourWindow = nullptr;
    int w = 0, h = 0;
    std::map<engine::Texture2D*, SDL_Texture*> textures;
    struct Draw {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        SDL_Vertex v[4];
    };
    std::vector<Draw> draws;
    unsigned ownPrograms = 0;  // quads whose own program SDL cannot run (drawn plain)

    bool open(int width, int height) {
        w = width, h = height;
        ours = SDL_GL_GetCurrentContext();
        ourWindow = SDL_GL_GetCurrentWindow();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");     // the driver hint alone turns batching off
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear, as our pictures filter
        window = SDL_CreateWindow("sdl", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        useOurs();
        return sdl != nullptr;
    }
    void close() {
        for (auto& [k, t] : textures) SDL_DestroyTexture(t);
        textures.clear();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        sdl = nullptr, window = nullptr;
        useOurs();
    }
    void useOurs() { SDL_GL_MakeCurrent(ourWindow, ours); }

    // The texture's pixels as GL holds them (premultiplied), read in our context.
    static std::vector<unsigned char> pixelsOf(engine::Texture2D* t) {
        std::vector<unsigned char> px(static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4);
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->getName(), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, t->getPixelsWide(), t->getPixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        glDeleteFramebuffers(1, &fbo);
        return px;  // row 0 is the texture's first row, as uploaded (top of the picture)
    }

    void prepare(const std::vector<Renderer::Recorded>& quads) {
        draws.clear();
        ownPrograms = 0;
        // Read anew for every screen: a canvas's pixels change from one screen to the next, and
        // a picture freed since may have left its address to another.
        for (auto& [k, t] : textures) SDL_DestroyTexture(t);
        textures.clear();
        useOurs();  // SDL took its own context to destroy them
        std::map<engine::Texture2D*, std::vector<unsigned char>> pixels;
        for (const auto& q : quads)
            if (q.texture && !textures.count(q.texture) && !pixels.count(q.texture)) pixels[q.texture] = pixelsOf(q.texture);
        for (auto& [t, px] : pixels) {
            SDL_Texture* s = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->getPixelsWide(),
                                               t->getPixelsHigh());
            SDL_UpdateTexture(s, nullptr, px.data(), t->getPixelsWide() * 4);
            SDL_SetTextureScaleMode(s, t->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            textures[t] = s;
        }
        for (const auto& q : quads) {
            if (q.program && !q.program->isPlain()) ++ownPrograms;
            Draw d{q.texture ? textures[q.texture] : nullptr,
                   SDL_ComposeCustomBlendMode(factor(q.blend.src), factor(q.blend.dst), SDL_BLENDOPERATION_ADD,
                                              factor(q.blend.src), factor(q.blend.dst), SDL_BLENDOPERATION_ADD),
                   {}};
            for (int i = 0; i < 4; ++i) {
                const engine::Vertex& v = q.v[i];
                float cx = q.mvp[0] * v.x + q.mvp[4] * v.y + q.mvp[12], cy = q.mvp[1] * v.x + q.mvp[5] * v.y + q.mvp[13];
                d.v[i].position = SDL_FPoint{(cx + 1) / 2 * static_cast<float>(w), (1 - cy) / 2 * static_cast<float>(h)};
                d.v[i].color = SDL_Color{v.r, v.g, v.b, v.a};
                d.v[i].tex_coord = SDL_FPoint{v.u, v.v};
            }
            draws.push_back(d);
        }
        useOurs();
    }

    void frame() {
        static const int order[6] = {0, 1, 2, 2, 1, 3};
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (Draw& d : draws) {
            if (d.texture) SDL_SetTextureBlendMode(d.texture, d.blend);
            SDL_RenderGeometry(sdl, d.texture, d.v, 4, order, 6);
        }
        SDL_RenderFlush(sdl);
        glFinish();
    }

    std::vector<unsigned char> read() {
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4);
        useOurs();
        return px;  // rows top first
    }
};

void ourFrame(bool fillLess) {
    auto* d = engine::Director::getInstance();
    d->getRenderer()->setFillLess(fillLess);
    d->drawScene();
    glFinish();
}

std::vector<unsigned char> ourPixels() {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    engine::Director::getInstance()->readFramePixels(px, w, h);  // rows top first
    return px;
}

// Pixels that differ and the largest difference of a channel.
std::string compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return "sizes differ";
    size_t n = 0;
    int most = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int m = 0;
        for (int c = 0; c < 4; ++c) m = std::max(m, std::abs(a[i + c] - b[i + c]));
        if (m) ++n, most = std::max(most, m);
    }
    char line[96];
    std::snprintf(line, sizeof line, "%zu of %zu pixels differ, by %d at most", n, a.size() / 4, most);
    return line;
}

struct Figures {
    double cpu = 0, wall = 0;
    int frames = 0;
};
std::map<std::string, Figures> g_figures;  // "size screen way"

void measure(const std::string& key, SdlSide& sdl) {
    for (int way = 0; way < 3; ++way) {  // warm: shaders compiled, textures resident
        if (way < 2) ourFrame(way == 0);
        else sdl.frame(), sdl.useOurs();
    }
    if (g_counting) {
        for (int way = 0; way < 3; ++way) {
            CALLGRIND_ZERO_STATS;
            CALLGRIND_TOGGLE_COLLECT;
            for (int f = 0; f < 3; ++f)
                if (way < 2) ourFrame(way == 0);
                else sdl.frame();
            CALLGRIND_TOGGLE_COLLECT;
            sdl.useOurs();
            std::string label = key + "|" + kWays[way];
            CALLGRIND_DUMP_STATS_AT(label.c_str());
        }
        return;
    }
    for (int r = 0; r < g_rounds; ++r)
        for (int way = 0; way < 3; ++way) {
            Figures& fig = g_figures[key + "|" + kWays[way]];
            double c0 = now(CLOCK_PROCESS_CPUTIME_ID), w0 = now(CLOCK_MONOTONIC);
            for (int f = 0; f < g_frames; ++f)
                if (way < 2) ourFrame(way == 0);
                else sdl.frame();
            fig.cpu += now(CLOCK_PROCESS_CPUTIME_ID) - c0;
            fig.wall += now(CLOCK_MONOTONIC) - w0;
            fig.frames += g_frames;
            sdl.useOurs();
        }
    ourFrame(true);
    std::vector<unsigned char> less = ourPixels();
    ourFrame(false);
    std::vector<unsigned char> whole = ourPixels();
    sdl.frame();
    std::vector<unsigned char> theirs = sdl.read();
    engine::Director::getInstance()->getRenderer()->setFillLess(true);
    std::printf("  %-28s ours / ours whole: %s; ours / SDL: %s%s\n", key.c_str(), compare(less, whole).c_str(),
                compare(less, theirs).c_str(),
                sdl.ownPrograms ? (" (" + std::to_string(sdl.ownPrograms) + " quads of their own program)").c_str() : "");
}

bool playSize(int w, int h) {
    if (!bench_game::startGame(w, h)) return false;
    SdlSide sdl;
    if (!sdl.open(w, h)) {
        std::fprintf(stderr, "screens_bench: no SDL renderer: %s\n", SDL_GetError());
        bench_game::stopGame();
        return false;
    }
    auto* renderer = engine::Director::getInstance()->getRenderer();
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    for (const bench_game::Part& part : bench_game::scriptParts("pizza.txt"))
        for (const desktop::ScriptCommand& c : part.commands) {
            if (c.kind != desktop::ScriptCommand::Kind::Shot) {
                desktop::playScript({c}, bench_game::driver());
                continue;
            }
            for (const Screen& s : kScreens)
                if (c.file.size() >= std::strlen(s.shot) && c.file.compare(c.file.size() - std::strlen(s.shot), std::string::npos, s.shot) == 0) {
                    std::vector<Renderer::Recorded> quads;
                    renderer->setRecorder(&quads);
                    ourFrame(true);
                    renderer->setRecorder(nullptr);
                    sdl.prepare(quads);
                    // SCREENS_BENCH_SHOTS=DIR keeps a picture of every screen measured.
                    if (const char* dir = std::getenv("SCREENS_BENCH_SHOTS"))
                        engine::Director::getInstance()->saveScreenshot(std::string(dir) + "/" + size + "-" + s.name + ".png");
                    measure(size + " " + s.name, sdl);
                }
        }
    sdl.close();
    bench_game::stopGame();
    return true;
}

// Runs this program again under callgrind and reads the instructions of every dump.
std::map<std::string, double> countInstructions(const char* self) {
    std::map<std::string, double> out;
    fs::path dir = fs::temp_directory_path() / ("screens_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* size : {"960x640", "2400x1080"}) {
        std::string cmd = "LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" +
                          (dir / "cg").string() + "." + size + " " + self + " --counting --size=" + size + " > " +
                          (dir / "log").string() + " 2>&1";
        if (std::system(cmd.c_str()) != 0) std::printf("callgrind run at %s failed\n", size);
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path());
        std::string line, label;
        while (std::getline(in, line)) {
            if (line.rfind("desc: Trigger: Client Request: ", 0) == 0) label = line.substr(31);
            if ((line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) && !label.empty())
                out[label] = std::atof(line.c_str() + line.find(' ') + 1) / 3;  // 3 frames a dump
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    bool count = true;
    std::string only, table;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--no-count") count = false;
        else if (a.rfind("--size=", 0) == 0) only = a.substr(7);
        else if (a.rfind("--table=", 0) == 0) table = a.substr(8);
        else if (a == "--counting") g_counting = true;
        else if (a.rfind("--rounds=", 0) == 0) g_rounds = std::max(1, std::atoi(a.c_str() + 9));
        else if (a.rfind("--frames=", 0) == 0) g_frames = std::max(1, std::atoi(a.c_str() + 9));
        else if (a.rfind("--benchmark", 0) == 0) continue;  // bench/run passes these to every benchmark
        else return std::fprintf(stderr, "screens_bench: unknown argument %s\n", argv[i]), 1;
    }
    setenv("LP_NUM_THREADS", "0", 1);  // Mesa's rasteriser on this thread: its CPU time is ours to count
    if (!only.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(only.c_str(), "%dx%d", &w, &h) != 2 || !playSize(w, h)) return 1;
        if (std::FILE* f = table.empty() ? nullptr : std::fopen(table.c_str(), "w")) {
            for (auto& [key, fig] : g_figures) std::fprintf(f, "%s\t%.9f\t%.9f\t%d\n", key.c_str(), fig.cpu, fig.wall, fig.frames);
            std::fclose(f);
        }
        return 0;
    }
    std::printf("Frames of the game's screens, per frame (%d turns of %d frames each way)\n", g_rounds, g_frames);
    std::string tableFile = (fs::temp_directory_path() / ("screens_bench_table_" + std::to_string(getpid()))).string();
    for (const char* size : {"960x640", "2400x1080"}) {
        std::string cmd = std::string(argv[0]) + " --size=" + size + " --table=" + tableFile + " --rounds=" +
                          std::to_string(g_rounds) + " --frames=" + std::to_string(g_frames);
        if (std::system(cmd.c_str()) != 0) return std::fprintf(stderr, "screens_bench: the %s run failed\n", size), 1;
        std::ifstream in(tableFile);
        std::string line;
        while (std::getline(in, line)) {
            size_t a = line.find('\t');
            Figures& fig = g_figures[line.substr(0, a)];
            std::sscanf(line.c_str() + a + 1, "%lf\t%lf\t%d", &fig.cpu, &fig.wall, &fig.frames);
        }
    }
    std::remove(tableFile.c_str());

    std::map<std::string, double> instructions;
    if (!count) std::printf("\ninstructions: not counted (--no-count)\n");
    else if (std::system("valgrind --version > /dev/null 2>&1") != 0)
        std::printf("\ninstructions: not counted, valgrind is not installed\n");
    else instructions = countInstructions(argv[0]);

    std::printf("\n%-22s %-11s %10s %10s %12s\n", "screen", "renderer", "CPU ms", "wall ms", "M instr");
    for (auto& [key, fig] : g_figures) {
        std::string screen = key.substr(0, key.find('|')), way = key.substr(key.find('|') + 1);
        auto it = instructions.find(key);
        std::printf("%-22s %-11s %10.3f %10.3f %12s\n", screen.c_str(), way.c_str(), 1000 * fig.cpu / fig.frames,
                    1000 * fig.wall / fig.frames,
                    it == instructions.end() ? "-" : std::to_string(static_cast<long>(it->second / 1e6)).c_str());
    }
    std::printf("\n%-22s %14s %14s %16s %16s\n", "ours / SDL", "CPU", "instructions", "whole / SDL CPU", "whole / SDL instr");
    for (auto& [key, fig] : g_figures) {
        if (key.find("|ours whole") != std::string::npos || key.find("|SDL") != std::string::npos) continue;
        std::string screen = key.substr(0, key.find('|'));
        const Figures& whole = g_figures[screen + "|ours whole"];
        const Figures& sdl = g_figures[screen + "|SDL"];
        auto ratio = [&](const std::string& a, const std::string& b) {
            auto x = instructions.find(screen + "|" + a), y = instructions.find(screen + "|" + b);
            if (x == instructions.end() || y == instructions.end() || y->second == 0) return std::string("-");
            char s[32];
            std::snprintf(s, sizeof s, "%.2f", x->second / y->second);
            return std::string(s);
        };
        std::printf("%-22s %14.2f %14s %16.2f %16s\n", screen.c_str(), (fig.cpu / fig.frames) / (sdl.cpu / sdl.frames),
                    ratio("ours", "SDL").c_str(), (whole.cpu / whole.frames) / (sdl.cpu / sdl.frames),
                    ratio("ours whole", "SDL").c_str());
    }
    return 0;
}
