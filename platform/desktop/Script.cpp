/*
 * Turns script text into a list of commands, plays such a list on a PlayDriver, and writes
 * recorded touches back out as script text. Parsing is table-driven and checks the count of
 * numbers for every word, so playback can index them without checking again. Playback goes through
 * the list once, in order, and stops early when the Director is ending. The recorder keeps a
 * running total of the game time its text takes to play and puts a wait before a command where the
 * recorded time is ahead of that total, so its calls must come in time order, with finish last.
 */
#include "platform/desktop/Script.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "platform/desktop/Driver.h"

namespace desktop {

namespace {

// One row of the grammar. The x y pairs come before the time: drag has 5 numbers and 2 points, so
// indexes 0 to 3 are coordinates and index 4 is the seconds.
struct Syntax {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;
    bool file;
    int points;  // how many of the numbers are x y pairs (the rest are times)
};

// `key` has no row here because its argument is a word, not a number; parseScript handles it
// apart.
const Syntax kSyntax[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, false, 0}, {"down", ScriptCommand::Kind::Down, 2, false, 1},
    {"move", ScriptCommand::Kind::Move, 2, false, 1}, {"up", ScriptCommand::Kind::Up, 2, false, 1},
    {"tap", ScriptCommand::Kind::Tap, 2, false, 1},   {"drag", ScriptCommand::Kind::Drag, 5, false, 2},
    {"shot", ScriptCommand::Kind::Shot, 0, true, 0},  {"quit", ScriptCommand::Kind::Quit, 0, false, 0},
    {"background", ScriptCommand::Kind::Background, 0, false, 0},
    {"foreground", ScriptCommand::Kind::Foreground, 0, false, 0},
};

// Text as it is quoted in an error: a huge line or word is cut, so the message stays readable.
std::string clip(const std::string& text, char quote) {
    constexpr size_t kShown = 80;
    if (text.size() <= kShown) return quote + text + quote;
    return quote + text.substr(0, kShown) + "..." + quote + " (" + std::to_string(text.size()) + " characters)";
}

}  // namespace

// Stops at the first bad line. `out` then still holds the commands read before it, and `error` is
// not touched on success, so callers must go by the return value.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    out.clear();
    while (std::getline(in, line)) {
        ++number;
        // getline cuts at \n only; a CRLF file would otherwise carry its \r into the quoted error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why + ": " + clip(line, '"');
            return false;
        };
        // The number check below works on C strings, which end at a NUL: "12", NUL, "x" would pass
        // as 12.
        if (line.find('\0') != std::string::npos) return fail("a line cannot hold a NUL byte");
        std::istringstream words(line);
        std::string word;
        // Only a line whose first word starts with '#' is a comment; after a command, '#' is
        // refused as an extra word.
        if (!(words >> word) || word[0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        if (word == "key") {
            std::string which;
            if (!(words >> which) || which != "back") return fail("only 'key back' is known");
            c.kind = ScriptCommand::Kind::KeyBack;
        } else {
            const Syntax* s = nullptr;
            for (const auto& k : kSyntax)
                if (word == k.word) s = &k;
            if (!s) return fail("unknown command " + clip(word, '\''));
            c.kind = s->kind;
            for (int i = 0; i < s->numbers; ++i) {
                std::string w;
                if (!(words >> w)) return fail("expected " + std::to_string(s->numbers) + " numbers");
                // A coordinate may be measured from an edge: L or R for x, B or T for y.
                char edge = 0;
                // Even indexes are x and take L or R, odd ones are y and take B or T. A time lies
                // past the pairs, so "L5" there goes on to fail as a number.
                if (i < 2 * s->points && !w.empty() && std::strchr(i % 2 == 0 ? "LR" : "BT", w[0])) edge = w[0];
                else if (i < 2 * s->points && !w.empty() && std::strchr("LRBT", w[0]))
                    return fail(clip(w, '\'') + std::string(i % 2 == 0 ? " is not an x (L or R)" : " is not a y (B or T)"));
                // "R-142" gives edge 'R' and the number -142. A bare "R" leaves no digits and is
                // refused below.
                const char* digits = w.c_str() + (edge ? 1 : 0);
                char* end = nullptr;
                float v = std::strtof(digits, &end);
                // The whole word must be used up, so "12px" fails. strtof also reads "inf" and
                // "nan" and overflows to infinity, hence the finite check.
                if (end == digits || *end != '\0' || !std::isfinite(v)) return fail(clip(w, '\'') + " is not a number");
                c.numbers.push_back(v);
                // Pushed together with the number, zero included, so both vectors share one index.
                c.edges.push_back(edge);
            }
            if (s->file && !(words >> c.file)) return fail("expected a file name");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected " + clip(extra, '\''));
        if ((c.kind == ScriptCommand::Kind::Wait && c.numbers[0] < 0) ||
            (c.kind == ScriptCommand::Kind::Drag && c.numbers[4] < 0))
            return fail("a time cannot be negative");
        // Exactly 86400 still passes; only more is refused.
        if ((c.kind == ScriptCommand::Kind::Wait && c.numbers[0] > kMaxScriptSeconds) ||
            (c.kind == ScriptCommand::Kind::Drag && c.numbers[4] > kMaxScriptSeconds))
            return fail("a time longer than a day (" + std::to_string(static_cast<int>(kMaxScriptSeconds)) +
                        " s) is not played");
        out.push_back(std::move(c));
    }
    return true;
}

// A failed shot does not stop the run: later commands still play and the result is false at the
// end.
bool playScript(const std::vector<ScriptCommand>& commands, PlayDriver& d) {
    using K = ScriptCommand::Kind;
    bool ok = true;
    for (const auto& c : commands) {
        // Commands left over when the game ends are dropped, and that alone does not make the
        // result false.
        if (engine::Director::getInstance()->isEnding()) break;
        const auto& n = c.numbers;
        // Edges are read as the frame stands now, so a point follows what the game placed there.
        auto at = [&](size_t i) {
            // A command built by hand may have no edges; its points are then plain design-area
            // points.
            return PlayDriver::fromEdges({n[i], n[i + 1]}, c.edges.size() > i + 1 ? c.edges[i] : 0,
                                         c.edges.size() > i + 1 ? c.edges[i + 1] : 0);
        };
        switch (c.kind) {
            case K::Wait: d.advance(n[0]); break;
            case K::Down: d.down(at(0)); break;
            case K::Move: d.move(at(0)); break;
            case K::Up: d.up(at(0)); break;
            case K::Tap: d.tap(at(0)); break;
            case K::Drag: d.drag(at(0), at(2), n[4]); break;
            case K::KeyBack: d.back(); break;
            case K::Background: d.appEvent(true); break;
            case K::Foreground: d.appEvent(false); break;
            case K::Shot:
                if (!d.shot(c.file)) {
                    engine::log("script line %d: cannot write %s", c.line, c.file.c_str());
                    ok = false;
                }
                break;
            // This break leaves only the switch; the check at the top of the loop is what ends
            // playback.
            case K::Quit: engine::Director::getInstance()->end(); break;
        }
    }
    return ok;
}

void ScriptRecorder::waitUntil(double time) {
    // Playback runs whole frames, so waits are whole frames measured from where playback
    // stands: the error stays under half a frame instead of adding up command by command.
    long frames = std::lround((time - m_playedUntil) / PlayDriver::kFrame);
    // Playback already stands at or past this time, as when two touches fall in one frame. The
    // lead is kept in m_playedUntil and shortens the next wait.
    if (frames <= 0) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "wait %.4f\n", frames * PlayDriver::kFrame);
    m_text += buf;
    m_playedUntil += frames * PlayDriver::kFrame;
}

void ScriptRecorder::finish(double time) {
    double before = m_playedUntil;
    waitUntil(time);
    // Exact comparison works: waitUntil leaves the value untouched when it writes nothing.
    if (m_playedUntil == before) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "wait %.4f\n", PlayDriver::kFrame);
        m_text += buf;
        m_playedUntil += PlayDriver::kFrame;
    }
}

void ScriptRecorder::touch(int phase, engine::Vec2 p, double time) {
    waitUntil(time);
    static const char* words[] = {"down", "move", "up"};
    char buf[96];
    // A phase outside 0 to 2 is written as a move.
    std::snprintf(buf, sizeof buf, "%s %.1f %.1f\n", words[phase < 0 || phase > 2 ? 1 : phase], p.x, p.y);
    m_text += buf;
    m_playedUntil += PlayDriver::kFrame;  // a touch command plays one frame
}

void ScriptRecorder::backKey(double time) {
    // Played as a press frame, then the release frame: the release is what was recorded.
    waitUntil(time - PlayDriver::kFrame);
    m_text += "key back\n";
    // A release recorded at frame 10 waits until frame 9, then plays two frames and ends at 11,
    // just as a touch at frame 10 does.
    m_playedUntil += 2 * PlayDriver::kFrame;
}

}  // namespace desktop
