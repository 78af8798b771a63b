// Memory of pizzas played one after another in one process, at 1138 x 640: the pizza script
// from the dish choice to the album and back home, again and again.
//
// Prints, for the first pizza, resident memory and what the texture cache holds after each
// part of the script, and the peak inside each part (sampled every frame: the frame, own and
// file pages at its end, the texture cache and the allocator at that moment); then resident memory after pizzas 1, 5, 30 and 60 (or
// up to --pizzas=N), with the mappings that hold the most after the first. Goals: the peak
// of one pizza under 120 MB, and memory after the 60th within 5 MB of memory after the 5th.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_game.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/NotificationCenter.h"

static void printLargest(bench_game::Sample& s, size_t count) {
    std::sort(s.cached.begin(), s.cached.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (size_t i = 0; i < s.cached.size() && i < count && s.cached[i].second > 0; ++i) {
        const std::string& key = s.cached[i].first;
        const size_t at = key.rfind("images/");
        std::printf("    %5.1f MB  %s\n", s.cached[i].second / 1048576.0,
                    key.substr(at == std::string::npos ? 0 : at).c_str());
    }
}

int main(int argc, char** argv) {
    int pizzas = 60;
    bool draw = false, list = false;  // --list: the largest cached pictures at each part's peak
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pizzas=", 9) == 0) pizzas = std::atoi(argv[i] + 9);
        if (std::strcmp(argv[i], "--draw") == 0) draw = true;
        if (std::strcmp(argv[i], "--list") == 0) list = true;
    }
    engine::setLogToStderr(false);
    std::printf("resident before the game: %.1f MB\n", bench_game::residentMB());
    if (!bench_game::startGame(1138, 640)) return 1;
    if (draw) {
        // As the window draws: every frame that changed, not only those read back.
        engine::Director::getInstance()->setSkipDrawing(false);
        engine::Director::getInstance()->setDrawOnlyChanges(true);
    }
    std::vector<bench_game::Part> parts = bench_game::scriptParts("pizza.txt");
    if (parts.empty()) return 1;
    std::printf("after the view and the logo: %.1f MB (%.1f own, %.1f file pages)\n", bench_game::residentMB(),
                bench_game::anonymousMB(), bench_game::fileMB());
    bench_game::startSampling();
    bench_game::play(parts.front());  // the logo and the home screen, once
    // own: the process's own pages; files: mapped code; heap / mapped: what the allocator has
    // handed out in small blocks and in large mapped ones (the driver's copies of textures
    // and canvases among them).
    // peak: the highest resident size inside the part, in the frame `at` (counted from the start
    // of the part); own / files there are those at the end of that frame.
    std::printf("%-12s %9s %9s %9s %9s %6s %9s %9s %13s %9s %9s %9s\n", "part", "resident", "own", "files", "peak",
                "at", "own", "files", "textures", "all GL", "heap", "mapped");
    double after5 = 0, after60 = 0, peakFirst = 0;
    bench_game::Sample peakAt;
    double maxOwn = 0, maxFile = 0;  // each at its own frame
    bench_game::peaks(true);
    for (int pizza = 1; pizza <= pizzas; ++pizza) {
        for (size_t i = 1; i < parts.size(); ++i) {
            const unsigned long first = engine::Director::getInstance()->getTotalFrames();
            bench_game::play(parts[i]);
            if (pizza == 1) {
                bench_game::Peaks part = bench_game::peaks(true);
                bench_game::Sample& p = part.peak;
                if (p.peakMB > peakFirst) peakFirst = p.peakMB, peakAt = p;
                maxOwn = std::max(maxOwn, part.maxOwnMB);
                maxFile = std::max(maxFile, part.maxFileMB);
                std::printf("%-12s %6.1f MB %6.1f MB %6.1f MB %6.1f MB %6lu %6.1f MB %6.1f MB %6.1f MB/%-3zu %6.1f MB "
                            "%6.1f MB %6.1f MB\n",
                            parts[i].name.c_str(), bench_game::residentMB(), bench_game::anonymousMB(),
                            bench_game::fileMB(), p.peakMB, p.frame - first, p.ownMB, p.fileMB, p.textureMB,
                            p.textures, p.allTexturesMB, p.heapMB, p.mappedMB);
                if (list) printLargest(p, 6);
            }
        }
        if (pizza == 1) {
            std::printf("peak of the first pizza: %.1f MB in \"%s\" (frame %lu): at the end of that frame %.1f MB own, "
                        "%.1f MB file pages; %.1f MB in %zu textures, %.1f MB heap, %.1f MB large mapped blocks\n",
                        peakAt.peakMB, peakAt.part.c_str(), peakAt.frame, peakAt.ownMB, peakAt.fileMB,
                        peakAt.textureMB, peakAt.textures, peakAt.heapMB, peakAt.mappedMB);
            std::printf("  all GL textures alive then: %.1f MB, decoded sounds %.1f MB; the largest cached:\n",
                        peakAt.allTexturesMB, peakAt.soundMB);
            printLargest(peakAt, 12);
            std::printf("most own pages at the end of a frame: %.1f MB; most file pages: %.1f MB\n", maxOwn, maxFile);
            // Where the resident memory is after a whole pizza: the GL driver's code, the
            // heap, the driver's copies of textures and canvases (anonymous).
            std::printf("largest mappings after the first pizza:\n");
            for (const bench_game::Mapping& m : bench_game::topMappings(8))
                std::printf("  %6.1f MB (%5.1f own)  %s\n", m.residentMB, m.ownMB, m.name.c_str());
        }
        if (pizza == 5) after5 = bench_game::residentMB();
        if (pizza == 60) after60 = bench_game::residentMB();
        if (pizza == 1 || pizza == 5 || pizza == 30 || pizza == 60 || pizza == pizzas)
            std::printf("after pizza %2d: %.1f MB resident (%.1f own, %.1f file pages), %.1f MB cached textures, "
                        "%zu listeners, %zu observers\n",
                        pizza, bench_game::residentMB(), bench_game::anonymousMB(), bench_game::fileMB(),
                        bench_game::cachedTextureMB(),
                        engine::Director::getInstance()->getEventDispatcher()->getListenerCount(),
                        engine::NotificationCenter::getInstance()->getObserverCount());
        {
            // What the allocator has handed out: small blocks in the heap, large ones mapped.
            const struct mallinfo2 mi = mallinfo2();
            std::printf("  allocated: %.1f MB in the heap, %.1f MB in large mapped blocks\n", mi.uordblks / 1048576.0,
                        mi.hblkhd / 1048576.0);
        }
        std::fflush(stdout);
    }
    std::printf("peak of the first pizza: %.1f MB (goal under 120)\n", peakFirst);
    if (after60 > 0) std::printf("growth from the 5th to the 60th: %.1f MB (goal under 5)\n", after60 - after5);
    bench_game::stopGame();
    return 0;
}
