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

// Memory sampled after every frame: the kernel's peak since the sample before is read and set
// back, so a spike inside one frame (a screen built, pictures decoded) is caught and placed.
// The resident split (own / file pages) is the one at the end of that frame; the texture
// cache, all textures and the allocator are read when a new peak is reached.
struct Sample {
    std::string part;          // the script part playing
    unsigned long frame = 0;   // the game's frame count
    double peakMB = 0;         // the kernel's peak inside the frame
    double residentMB = 0, ownMB = 0, fileMB = 0;
    double textureMB = 0, heapMB = 0, mappedMB = 0;
    size_t textures = 0;
    double allTexturesMB = 0;  // every GL texture alive, in the cache or not (canvases too)
    double soundMB = 0;        // decoded sound effects held
    std::vector<std::pair<std::string, size_t>> cached;  // the cache's textures and their bytes
};
struct Peaks {
    Sample peak;              // the frame with the highest peak
    double maxOwnMB = 0, maxFileMB = 0;
    std::string maxOwnPart, maxFilePart;
    unsigned long frames = 0;  // frames sampled
};
// Starts sampling (sets the peaks back); `part` names what plays from now on.
void startSampling();
void setPart(const std::string& part);
// The peaks since startSampling (or since the last call with reset).
Peaks peaks(bool reset = false);

}  // namespace bench_game
