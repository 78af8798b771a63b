// The slowest frames of a pizza at 1138 x 640: where building a screen or reading its
// pictures holds up a frame, a child sees the game stop for that long.
//
// The pizza script is played in-process (bench_game) three times, from the dish choice to
// the album and back home. After every frame the thread's CPU time since the frame before is
// taken; printed per part of the script: the slowest frame and the frames over 1/30 s, for
// the first pizza (pictures read from disk for the first time) and the slowest of the two
// after it. Frames are not drawn but where the script takes a picture, as in the game's fast
// headless mode, so what is measured is what the game does besides drawing.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_game.h"
#include "engine/base/Log.h"

namespace {

double threadMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Slowest {
    double ms = 0;
    int over = 0;  // frames over 1/30 s
};

std::string g_part;
double g_last = 0;
std::map<std::string, Slowest>* g_now = nullptr;

void afterFrame() {
    const double t = threadMs(), ms = t - g_last;
    g_last = t;
    if (!g_now) return;
    Slowest& s = (*g_now)[g_part];
    s.ms = std::max(s.ms, ms);
    if (ms > 1000.0 / 30) ++s.over;
}

}  // namespace

int main() {
    engine::setLogToStderr(false);
    if (!bench_game::startGame(1138, 640)) return 1;
    std::vector<bench_game::Part> parts = bench_game::scriptParts("pizza.txt");
    if (parts.empty()) return 1;
    bench_game::driver().setAfterFrame(afterFrame);
    bench_game::play(parts.front());  // the logo and the home screen
    std::map<std::string, Slowest> first, later;
    for (int pizza = 1; pizza <= 3; ++pizza) {
        std::map<std::string, Slowest> round;
        g_now = &round;
        g_last = threadMs();
        for (size_t i = 1; i < parts.size(); ++i) {
            g_part = parts[i].name;
            bench_game::play(parts[i]);
        }
        g_now = nullptr;
        for (auto& [name, s] : round) {
            Slowest& into = pizza == 1 ? first[name] : later[name];
            into.ms = std::max(into.ms, s.ms);
            into.over = std::max(into.over, s.over);
        }
    }
    std::printf("slowest frame of each part (thread CPU, ms), and frames over 33 ms\n");
    std::printf("%-12s %12s %6s %12s %6s\n", "part", "1st pizza", ">33", "2nd-3rd", ">33");
    double worstFirst = 0, worstLater = 0;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& name = parts[i].name;
        const Slowest &a = first[name], &b = later[name];
        std::printf("%-12s %12.1f %6d %12.1f %6d\n", name.c_str(), a.ms, a.over, b.ms, b.over);
        worstFirst = std::max(worstFirst, a.ms), worstLater = std::max(worstLater, b.ms);
    }
    std::printf("slowest frame: %.1f ms (first pizza), %.1f ms (after it)\n", worstFirst, worstLater);
    bench_game::stopGame();
    return 0;
}
