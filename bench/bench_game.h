// What the memory benchmarks share: the game started in-process on a headless view of a
// chosen size (fresh storage and writable folders), the play scripts cut into their
// "#@ name" parts, and the process's resident memory.
//
// Pictures come from the built resource folder: $KITCHEN_RESOURCES, else Resources/ beside
// the bench/ folder of this binary. Scripts come from tests/scripts of the source tree.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Driver.h"
#include "platform/desktop/Script.h"

namespace bench_game {

struct Part {
    std::string name;
    std::vector<desktop::ScriptCommand> commands;
};

// Sets SDL, the view (width x height), the folders and starts the game at its logo. False
// (with a line on stderr) when there is no GL view or no resource folder.
bool startGame(int width, int height);
// Removes the folders startGame made.
void stopGame();
desktop::PlayDriver& driver();
const std::string& storageDir();

// The parts of tests/scripts/NAME; empty (with a line on stderr) when it cannot be read.
std::vector<Part> scriptParts(const std::string& name);
// Plays a part; a shot only draws the frame (drawing costs what a screen costs), nothing is written.
void play(const Part& part);

// Resident and peak resident memory of this process, in MB (/proc/self/status).
double residentMB();
double peakResidentMB();
// Of the resident memory: what is the process's own (heap, stacks, the driver's buffers) and
// what are pages of mapped files (the code of the game, SDL and the GL driver).
double anonymousMB();
double fileMB();
// The `count` mappings holding the most resident memory (from /proc/self/smaps), summed by
// file ("[anonymous]" for the process's own pages without a name), largest first.
struct Mapping {
    std::string name;
    double residentMB = 0, ownMB = 0;  // own: pages of it that are the process's (copied on write)
};
std::vector<Mapping> topMappings(size_t count);
// Sets the peak back to the current resident size (where the kernel allows it).
void resetPeak();
// Bytes of the textures the texture cache holds, in MB, and how many.
double cachedTextureMB(size_t* count = nullptr);

}  // namespace bench_game
