// StepKit: the jobs every cooking step repeats, written once.
//
// A step keeps its own counter, tool list, gates and stepControl; it calls these free
// functions from them. Nothing here owns state: flags and counters are the step's members,
// passed by reference, and every delayed action runs on a node the step owns (the
// `runner`, usually the step itself), so it stops when the step leaves.
//
// Target rectangles follow one rule: a rect a tool judges against is in world points and
// is computed from where its object comes to rest (restRect).
//
// Contents:
//   building     build (a step's create in one line)
//   placing      Spot, place, addSprite, addTool (a scene table row each)
//   tools        setEnabled, consume, raise/lower, then (a callback action)
//   targets      restRect
//   additions    Addition + animateAddition, emptyReturns, playTwice
//   hints        bobHand
//   strokes      strokeAlong, playIfAllowed + armGate (a sound at most every N seconds)
//   counter      advanceAfter (a pause of the sub-step counter)
//   stove        lightFlame, stopAllSounds
//   names        frame ("salt%d.png", 2 -> "salt2.png")
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "shell/AdapterScreen.h"
#include "steps/ToolSprite.h"

namespace engine {
class Node;
class Sprite;
class Touch;
class FiniteTimeAction;
}  // namespace engine

namespace kit {

using Tools = std::vector<engine::RefPtr<ToolSprite>>;

// ---- building ----

// A step's two-phase creation: made with `new`, initialised, handed to the autorelease
// pool; null (and deleted) when init fails.
template <class Step>
Step* build(Step* step) {
    return engine::createWith(step, step->init());
}

// ---- placing ----

// Where an object goes: the arguments of AdapterScreen::setExactPosition, or, with
// kBorderNone on both axes, a plain position (x, y) in the parent.
struct Spot {
    float x = 0, y = 0;
    engine::Vec2 anchor{0.5f, 0.5f};
    int xType = kBorderNone, yType = kBorderNone;
};

// A plain position in the parent, with an anchor.
inline Spot at(float x, float y, engine::Vec2 anchor = {0.5f, 0.5f}) { return {x, y, anchor}; }

void place(engine::Node* node, const Spot& spot);

// A full-screen picture (wall, table) centred on the design area and enlarged, where the
// screen is wider or squarer than the picture, just enough to reach every edge.
engine::Sprite* addBackdrop(engine::Node* parent, const std::string& file, int zOrder = 0);

// One row of a step's scene table. Null (and a log line) when the picture is missing.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, const Spot& spot, int zOrder = 0,
                          int tag = -1);

struct ToolRow {
    const char* file = nullptr;
    Spot spot;
    int zOrder = 0;
    int tag = -1;
    // The tool's tested point, 0..1 of its size; the anchor point when not set.
    bool hasResponse = false;
    engine::Vec2 response{};
    bool enabled = false;  // most tools wait for their slide-in
};

inline ToolRow withResponse(ToolRow row, engine::Vec2 point) {
    row.hasResponse = true;
    row.response = point;
    return row;
}

// A tool built from its row, with `delegate` as its delegate, added to `parent`.
ToolSprite* addTool(engine::Node* parent, const ToolRow& row, ToolSpriteDelegate* delegate);

// ---- tools ----

void setEnabled(const Tools& tools, bool on);
inline void setEnabled(ToolSprite* tool, bool on) {
    if (tool) tool->cancelEvent(!on);
}

// An ingredient that went in: off the stage and out of the list. Safe inside the tool's
// own touch handler (the tool holds itself meanwhile). The step clears its own member.
void consume(ToolSprite* tool, Tools& tools);
// The same for a tool in no list: it is switched off first, so the rest of its drag is ignored.
void consume(ToolSprite* tool);

// Lifts a dragged tool over the others, remembering where it was; lower puts it back.
void raise(engine::Node* tool, int& savedZOrder, int zOrder = 100);
void lower(engine::Node* tool, int savedZOrder);

// A call-back action for ActionUtils and sequences.
engine::FiniteTimeAction* then(std::function<void()> fn);

// ---- targets ----

// The world rect at `offset` (size `size`) from `node`'s position once it has moved by
// `slide`: where the object comes to rest, through its parent's transform.
engine::Rect restRect(engine::Node* node, engine::Vec2 slide, engine::Vec2 offset, engine::Size size);

// ---- additions ----

// An ingredient going in as a picture-frame animation: `first` shown at `at` (centre
// anchor) in the container, frames `frames` from..to at `frameTime`, `loops` times, a
// pause, then `final` lies in the container (anchor (0, 0) at finalAt). The step's other
// tools are off meanwhile.
struct Addition {
    std::string first;
    engine::Vec2 at{};
    const char* frames = nullptr;  // printf pattern with one %d
    int from = 1, to = 3;
    float frameTime = 0.3f;
    int loops = 2;
    float pause = 0.5f;
    std::string final;
    engine::Vec2 finalAt{};
    int zOrder = 0;       // of the animated picture
    int finalZOrder = 0;  // of what stays
};

// Runs on `runner`; `tools` are switched off now and on again when the final picture lies
// in `container`; `done` (optional) runs after that. False when the first picture is
// missing (the tools are left on and nothing runs).
bool animateAddition(engine::Node* runner, engine::Node* container, const Addition& a, Tools& tools,
                     std::function<void()> done = {});

// An empty container left where the ingredient was poured: it waits, goes back to where
// the touch began, fades and removes itself.
engine::Sprite* emptyReturns(engine::Node* parent, const std::string& file, engine::Vec2 at, engine::Vec2 anchor,
                             int zOrder, engine::Vec2 backTo, float fadeSeconds = 0.5f, float waitSeconds = 0.5f);

// A sound now and the same again `later` seconds on (a pour that goes on).
void playTwice(engine::Node* runner, const std::string& sound, float later = 1.0f);

// ---- hints ----

// Shows the hand, bobs it by `by` and back twice (each way `seconds`), fades it in 0.5 s,
// then `done`.
void bobHand(engine::Node* hand, engine::Vec2 by, float seconds, std::function<void()> done = {});

// ---- strokes and sounds ----

enum class Axis { X, Y };
// A move counts as a stroke when it goes further than `minimum` along the axis.
bool strokeAlong(engine::Touch* touch, Axis axis, float minimum);

// Plays `sound` if it may start, and closes that flag.
bool playIfAllowed(const std::string& sound, bool& canPlay);
// If the gate is open: closes it, and `seconds` later opens both it and canPlay again.
void armGate(engine::Node* runner, float seconds, bool& canPlay, bool& gate);
// Both: a sound that starts at most once every `seconds` while the finger keeps moving.
inline void gatedSound(engine::Node* runner, const std::string& sound, float seconds, bool& canPlay, bool& gate) {
    playIfAllowed(sound, canPlay);
    armGate(runner, seconds, canPlay, gate);
}

// ---- counter ----

// The counter pauses: `seconds` later it moves on by one.
void advanceAfter(engine::Node* runner, float seconds, int& step);

// ---- stove ----

// Shows the flame and flickers it through fire0/fire1 (0.5 s a picture) for good.
void lightFlame(engine::Sprite* fire, const char* pattern = "images/pastaStep/5/fire%d.png");
// Every effect stops and the tracked loop is forgotten, so the next loop may start.
void stopAllSounds();

// The next picture of a sequence that goes one way (the batter thickening, the dough rolled
// out): the one it replaces leaves the cache at the end of the frame unless something else
// holds it. False (and one log line) when the picture cannot be loaded.
bool showNextFrame(engine::Sprite* sprite, const std::string& path);
// The pictures of `node`'s children, which are being taken off for good, leave the cache at
// the end of the frame unless something else holds them.
void dropChildrenPictures(engine::Node* node);

// ---- names ----

std::string frame(const char* pattern, int n);

}  // namespace kit
