// What the game asks of the host application. The desktop host implements these in
// platform/desktop/HostBridge.cpp; a phone's host would answer them natively.
#pragma once

#include <string>

// The folder under which the game keeps the player's pictures (the "Food" folder goes there).
std::string hostStoragePath();
void hostShowNewsPanel(int mode);
// Whether the host has a "more games" page to show; the button is shown only then.
bool hostHasMoreGames();
void hostShowMoreGames();
void hostGameWillEnd();
