// The game's sounds: file name, length, whether it loops, what it sounds like, and the
// recipe that synthesises it. soundgen writes one WAV per entry; the manifest is printed
// from this table.
#pragma once

#include <vector>

#include "synth.h"

namespace snd {

struct Sound {
    const char* file;         // name inside Sounds/
    double seconds;           // exact length; loops repeat with this period
    bool loop;                // played looping by the game: must have no seam
    const char* description;  // what a listener hears
    Buffer (*make)(std::size_t n);  // n = samples(seconds)
};

// Effects, one-shot and looping.
void addEffects(std::vector<Sound>& out);
// The background music.
void addMusic(std::vector<Sound>& out);

// Every sound, sorted by file name.
std::vector<Sound> catalogue();

}  // namespace snd
