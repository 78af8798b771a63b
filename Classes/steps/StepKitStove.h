// StepKitStove: the stove and skillet jobs of the pan steps (boiling the pasta, the pasta
// sauce, the risotto), written once beside the step kit.
//
// The switch turns the stove on (boiling loop, flickering flame) and later off; the oil
// is shaken and becomes the first usable ingredient; ingredients tipped into the skillet
// come from a table of rows (an animated addition or a picture with an empty bowl left
// behind); stirring counts sideways strokes under a sound gate; closeFire shows the
// second hand; the stove and the skillet move to the middle of the screen.
//
// As in the step kit nothing here owns state: counters, flags and the ingredient list are
// the step's members, passed by reference, and delayed actions run on the step (`runner`).
#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "steps/StepKit.h"

namespace kit {

// The stove as the switch handlers see it. The step builds one from its members when it
// needs it; `stove` is the parent of the hands and the flame.
struct Stove {
    engine::Node* stove = nullptr;
    ToolSprite* power = nullptr;  // the switch
    engine::Sprite* hand = nullptr;  // the first hint
    engine::Sprite* fire = nullptr;
    const char* onPicture = nullptr;
    const char* offPicture = nullptr;
};

// The pasta kitchen's stove: its dial, off and on.
Stove pastaStove(engine::Node* stove, ToolSprite* power, engine::Sprite* hand, engine::Sprite* fire);

constexpr int kSecondHandTag = 107;
constexpr const char* kHandPicture = "images/risottoStep/2/hand.png";

// Turning on: the hint goes, the switch shows "on" and is off until asked again, the
// boiling loop starts and the flame flickers.
void switchOn(const Stove& s, const char* loop = "boil.mp3");
// Turning off: the loop stops, both hints go, the switch shows "off" and is off. The
// flame is left to the step (some remove it, some hide it).
void switchOff(const Stove& s);
// The oil bottle shakes (twice the swing, five times) and can then be used: it is the
// first ingredient in every pan.
void shakeThenEnable(ToolSprite* oil);
// The cooking is done: the next press turns the stove off, and a second hand, bobbing
// by (-8, -8) in 0.6 s, shows the switch.
engine::Sprite* closeFire(const Stove& s, bool& isPower, int handZOrder);

// Every effect stops except the tracked loop: a released tool cuts its own sounds but
// the pot keeps boiling.
void stopOneShots();

// One ingredient going into the skillet. Animated (addition.frames set): the others are
// off while it plays, and the sound comes again 1 s later. Otherwise `picture` lies in
// the skillet at once and the empty container (`empty`) goes back where the touch began.
struct SkilletRow {
    int tag = -1;
    const char* sound = "add powder.mp3";
    Addition addition{};
    const char* picture = nullptr;
    engine::Vec2 at{};  // of `picture`, anchor (0, 0)
    int zOrder = 0;
    const char* empty = nullptr;
    int emptyZOrder = 20;
};

const SkilletRow* findRow(std::span<const SkilletRow> rows, int tag);

// The tool goes in: off the stage and out of `tools`, the counter on by one at once,
// then the row's sound and pictures. `layer` receives the empty container.
void addToSkillet(engine::Node* runner, engine::Node* skillet, engine::Node* layer, ToolSprite* tool,
                  const SkilletRow& row, Tools& tools, int& step, engine::Vec2 touchStart);

// One move of the spatula: true (and the count goes up) when it goes further than
// `minimum` sideways; the frying sound starts at most every `seconds` meanwhile.
bool fryStroke(engine::Node* runner, engine::Touch* touch, float minimum, int& count, bool& canPlay, bool& gate,
               float seconds = 2.0f, const char* sound = "fry.mp3");

// Moves the stove to the middle of the screen in `seconds`, and `along` by as much;
// `done` after the stove's move. Returns how far they move.
float centreStove(engine::Node* stove, std::initializer_list<engine::Node*> along, float seconds = 1.0f,
                  std::function<void()> done = {});

}  // namespace kit
