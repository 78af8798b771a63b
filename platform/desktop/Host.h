// The desktop host: command line, folders, and the main loop.
#pragma once

#include <string>

namespace desktop {

struct Options {
    bool headless = false;
    int width = 960, height = 640;
    std::string script;     // --script FILE (headless play-through)
    std::string record;     // --record FILE (write the player's touches as a script)
    std::string storage;    // --storage DIR (the player's pictures)
    std::string writable;   // --writable DIR (settings, temporary pictures)
    std::string resources;  // --resources DIR
    bool skipDrawing = false;  // --fast: draw only the frames that are read back
    bool fullscreen = false;   // --fullscreen (F11 switches in the window)
    bool help = false;
};

// False with a message naming the bad argument.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
std::string usage();

std::string defaultDataFolder();
void setStoragePath(const std::string& dir);
// The folder of the running executable (for the Resources folder beside it).
std::string executableFolder();
// Where the pictures and sounds are: Resources/ beside the executable (a build folder), else
// share/kitchen/Resources under the prefix the executable is installed in.
std::string defaultResourceFolder();
// Whether the home screen offers a "more games" page (the bridge's answer). The desktop
// executable has none; the play harness stands in for a device that has one.
void setMoreGamesPage(bool available);

// Runs the game; returns the process exit code.
int run(const Options& options);

}  // namespace desktop
