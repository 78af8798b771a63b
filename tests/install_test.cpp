// cmake --install into a fresh prefix, then the installed game started from there, headless,
// with its data in $XDG_DATA_HOME: it finds its pictures under the prefix, not in the build.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using kitchen_test::readFile;
using kitchen_test::TempDir;

namespace {

const std::string kBuildDir = std::string(KITCHEN_RESOURCES_DIR) + "/..";

int exitCode(const std::string& cmd) {
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

TEST(Install, PutsTheGameItsResourcesEntryAndIconsUnderThePrefixAndTheInstalledGameRuns) {
    TempDir tmp;
    const std::string prefix = tmp.path() + "/prefix", log = tmp.path() + "/log.txt";
    ASSERT_EQ(exitCode("cmake --install '" + kBuildDir + "' --prefix '" + prefix + "' > '" + log + "' 2>&1"), 0)
        << readFile(log);

    EXPECT_TRUE(fs::is_regular_file(prefix + "/bin/kitchen"));
    EXPECT_TRUE(fs::is_regular_file(prefix + "/share/kitchen/Resources/images/button/play.png"));
    EXPECT_TRUE(fs::is_directory(prefix + "/share/kitchen/Resources/Sounds"));
    EXPECT_FALSE(fs::exists(prefix + "/share/kitchen/Resources/.pictures.stamp"));

    std::string entry = readFile(prefix + "/share/applications/kitchen.desktop");
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Kitchen\n", "\nExec=kitchen\n",
                             "\nIcon=kitchen\n", "\nCategories=Game;KidsGame;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        int w = 0, h = 0;
        EXPECT_TRUE(kitchen_test::pngSize(prefix + "/share/icons/hicolor/" + dim + "/apps/kitchen.png", w, h)) << dim;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
    }

    // Started from elsewhere, with a home of its own: settings and pictures go to the data
    // folder, and the home screen is drawn from the installed pictures.
    const std::string data = tmp.path() + "/data", script = tmp.path() + "/s.txt", shot = tmp.path() + "/home.png";
    std::ofstream(script) << "wait 7\nshot " << shot << "\n";
    std::string run = "cd '" + tmp.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + tmp.path() +
                      "/home' XDG_DATA_HOME='" + data + "' ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '" + prefix +
                      "/bin/kitchen' --headless --script '" + script + "' > '" + log + "' 2>&1";
    ASSERT_EQ(exitCode(run), 0) << readFile(log);
    std::string out = readFile(log);
    EXPECT_EQ(out.find("no resource folder"), std::string::npos) << out;
    EXPECT_NE(out.find("HomeLayer3"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_directory(data + "/kitchen/storage"));
    EXPECT_FALSE(fs::exists(tmp.path() + "/home/.local/share/kitchen"));

    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 960);
    // The play button in the middle is green, not the black of a frame drawn without pictures.
    auto* px = static_cast<unsigned char*>(rgba->pixels) + static_cast<size_t>(rgba->h / 2) * rgba->pitch + rgba->w / 2 * 4;
    EXPECT_GT(px[1], 120) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    EXPECT_GT(px[1], px[0]);
    SDL_FreeSurface(rgba);
}
