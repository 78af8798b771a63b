// The play script: one command a line, for headless play-throughs and recordings.
//
//   wait SECONDS | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 SECONDS
//   key back | shot FILE.png | background | foreground | quit
//
// Blank lines and lines starting with '#' are skipped. Coordinates are design-area points.
// `background` and `foreground` do what the device does when the game is sent away and
// brought back. A wait (or a drag) longer than kMaxScriptSeconds is refused.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace desktop {

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, KeyBack, Shot, Background, Foreground, Quit } kind;
    std::vector<float> numbers;
    std::string file;
    int line = 0;
};

// A day of simulated time: longer is a typing slip, not a test.
constexpr float kMaxScriptSeconds = 86400;

// Parses the whole script first, so a bad line stops the run before anything is played.
// On error returns false and sets `error` to a message naming the line.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

class PlayDriver;
// Plays the commands; relative shot paths are taken as they stand. Returns false when a
// screenshot could not be written.
bool playScript(const std::vector<ScriptCommand>& commands, PlayDriver& driver);

// Writes touches as script lines (for --record), as the game received them (one move a
// frame, presses and releases in frames of their own): times become waits between commands,
// counted so that each command plays on the frame it was recorded at.
class ScriptRecorder {
public:
    void touch(int phase, engine::Vec2 design, double time);  // phase: 0 down, 1 move, 2 up
    void backKey(double time);
    // The closing wait up to the end of the session (at least one frame), so a shot added
    // after the recording sees the last frame as it was shown.
    void finish(double time);
    std::string text() const { return m_text; }

private:
    void waitUntil(double time);
    std::string m_text;
    double m_playedUntil = 0;  // where playback of the text so far ends, in game seconds
};

}  // namespace desktop
