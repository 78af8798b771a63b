// The play script: one command a line, for headless play-throughs and recordings.
//
//   wait SECONDS | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 SECONDS
//   key back | shot FILE.png | background | foreground | quit
//
// Blank lines and lines starting with '#' are skipped. Coordinates are design-area points,
// or distances from an edge of the visible screen for things the game places from an edge:
// L+30 and R-142 (x), B+92 and T-40 (y). On a 960 x 640 screen R-142 is 818; on a 20:9
// phone it follows the right edge 231 points further out, as the tool placed there does.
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
    // Per number: 0 for a design-area point or a time, else the edge it is measured from
    // ('L', 'R', 'B', 'T').
    std::vector<char> edges;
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
