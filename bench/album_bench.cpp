// The favourites album with many pictures, at 1138 x 640: how long opening it takes and how
// much memory it adds over an empty album, and what scrolling through it does to memory.
//
// Each favourite is a 600 x 463 picture, as the eating screen saves them. For comparison the
// same run decodes 500 of them whole, one sprite each, as the album used to on opening.
// Goals: 2,000 favourites open in under 0.3 s, add under 60 MB, and scrolling stays flat.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_game.h"
#include "eat/FavLayer.h"
#include "eat/FavoriteManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "views/KFavoriteAdapter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// `count` copies of one saved favourite, named as the game names them.
void fillAlbum(int count) {
    const std::string dir = bench_game::storageDir() + "/Food/fav";
    FavoriteManager::getInstance()->saveToFavorite("Food");
    std::vector<unsigned char> px(600 * 463 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const size_t p = i / 4;
        px[i] = static_cast<unsigned char>(p * 7);
        px[i + 1] = static_cast<unsigned char>(p / 600);
        px[i + 2] = 90;
        px[i + 3] = 255;
    }
    engine::Image image;
    image.initWithRawData(px.data(), 600, 463);
    const std::string first = dir + "/1700000000000.png";
    image.saveToFile(first);
    std::ifstream in(first, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (int i = 1; i < count; ++i)
        std::ofstream(dir + "/" + std::to_string(1700000000000LL + i) + ".png", std::ios::binary) << bytes;
}

void emptyAlbum() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(bench_game::storageDir() + "/Food/fav", ec))
        if (e.is_regular_file()) fs::remove(e.path(), ec);
}

// Opens the album over the home screen; prints the time and resident memory; leaves it open.
double openAlbum(const char* what, double baseline) {
    const Clock::time_point start = Clock::now();
    SceneManager::getInstance()->enterFavScene();
    bench_game::driver().frame();
    const double seconds = secondsSince(start);
    bench_game::driver().advance(1.5f);
    const double resident = bench_game::residentMB();
    std::printf("%-34s %7.3f s %8.1f MB resident (%+.1f MB)\n", what, seconds, resident, resident - baseline);
    return resident;
}

void closeAlbum() {
    SceneManager::getInstance()->popScene();
    bench_game::driver().advance(1.5f);
}

}  // namespace

int main(int argc, char** argv) {
    int count = 2000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--favourites=", 13) == 0) count = std::atoi(argv[i] + 13);
    engine::setLogToStderr(false);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!bench_game::startGame(1138, 640)) return 1;
    bench_game::driver().advance(6);  // the logo, then home
    emptyAlbum();
    const double empty = openAlbum("empty album", bench_game::residentMB());
    closeAlbum();

    fillAlbum(count);
    const double full = openAlbum((std::to_string(count) + " favourites").c_str(), empty);
    // Through the whole row, a picture at a time, and back to the start with long flings.
    double highest = full;
    for (int i = 0; i < count - 1; ++i) {
        bench_game::driver().drag({850, 280}, {150, 280}, 0.4f);
        bench_game::driver().advance(0.6f);
        highest = std::max(highest, bench_game::residentMB());
        if ((i + 1) % 500 == 0)
            std::printf("  after scrolling %4d pictures: %.1f MB resident\n", i + 1, bench_game::residentMB());
    }
    std::printf("scrolling through all: highest %.1f MB, %+.1f MB over the opened album\n", highest, highest - full);
    closeAlbum();

    // As before: every favourite decoded whole into a sprite of its own, all at once.
    std::vector<std::string> paths, thumbs;
    FavoriteManager::getInstance()->obtainFavoritePaths(paths, thumbs, "Food");
    paths.resize(std::min<size_t>(paths.size(), 500));
    const double before = bench_game::residentMB();
    const Clock::time_point start = Clock::now();
    std::vector<engine::Sprite*> sprites = KFavoriteAdapter::loadPictures(paths);
    for (engine::Sprite* s : sprites)
        if (s) s->retain();
    std::printf("%-34s %7.3f s %8.1f MB resident (%+.1f MB)\n", "500 decoded whole (the old way)", secondsSince(start),
                bench_game::residentMB(), bench_game::residentMB() - before);
    for (engine::Sprite* s : sprites)
        if (s) s->release();
    bench_game::driver().frame();  // lets the autorelease pool go
    bench_game::stopGame();
    return 0;
}
