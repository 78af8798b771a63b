// The browser host's answers to the game's requests.
#include "shell/HostBridge.h"

#include "engine/base/Log.h"

// Kept in the browser's database (mounted at /data by the page).
std::string hostStoragePath() { return "/data/storage"; }

void hostShowNewsPanel(int mode) { engine::log("host: news panel requested (mode %d); the web has none", mode); }
bool hostHasMoreGames() { return false; }
void hostShowMoreGames() { engine::log("host: more games requested; the web has no such page"); }
void hostGameWillEnd() { engine::log("host: the game would close; the web goes home"); }
