// The desktop host's answers to the game's requests.
#include "shell/HostBridge.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "platform/desktop/Host.h"

namespace desktop {

static std::string g_storage;
static bool g_moreGamesPage = true;

void setMoreGamesPage(bool available) { g_moreGamesPage = available; }

std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kitchen";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kitchen";
    return "./kitchen-data";
}

void setStoragePath(const std::string& dir) {
    // Absolute: a relative name would be read against the resource folder when the album
    // loads the saved pictures, and against the working folder when they are written.
    std::error_code ec;
    std::filesystem::path abs = dir.empty() ? std::filesystem::path() : std::filesystem::absolute(dir, ec);
    g_storage = ec ? dir : abs.string();
}

}  // namespace desktop

std::string hostStoragePath() {
    if (desktop::g_storage.empty()) desktop::setStoragePath(desktop::defaultDataFolder() + "/storage");
    return desktop::g_storage;
}

void hostShowNewsPanel(int mode) { engine::log("host: news panel requested (mode %d); the desktop has none", mode); }
bool hostHasMoreGames() { return desktop::g_moreGamesPage; }
void hostShowMoreGames() { engine::log("host: more games requested; the desktop has no such page"); }
void hostGameWillEnd() { engine::log("host: the game is closing"); }
