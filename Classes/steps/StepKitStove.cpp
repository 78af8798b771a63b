/*
 * Handles a stove's switch, the ingredients going into a skillet and the stirring strokes, working
 * on nodes, counters and flags that the caller passes in. switchOn starts the tracked sound loop
 * that stopOneShots spares and switchOff ends. closeFire makes the switch usable again and adds a
 * second hand under a fixed tag, by which switchOff later finds and hides it.
 */
#include "steps/StepKitStove.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"

using namespace engine;

namespace kit {

Stove pastaStove(Node* stove, ToolSprite* power, Sprite* hand, Sprite* fire) {
    // The names have a space before ".png".
    return {stove, power, hand, fire, "images/pastaStep/5/powr_on .png", "images/pastaStep/5/powr_off .png"};
}

void switchOn(const Stove& s, const char* loop) {
    if (s.hand) s.hand->setVisible(false);
    if (s.power) {
        setEnabled(s.power, false);
        s.power->setTexture(s.onPicture);
    }
    AudioHelp::getInstance()->playLoofEffect(loop);
    lightFlame(s.fire);
}

void switchOff(const Stove& s) {
    AudioHelp::getInstance()->stopLoofEffect();
    if (s.hand) s.hand->setVisible(false);
    if (s.stove)
        if (Node* second = s.stove->getChildByTag(kSecondHandTag)) second->setVisible(false);
    if (s.power) {
        setEnabled(s.power, false);
        s.power->setTexture(s.offPicture);
    }
}

void shakeThenEnable(ToolSprite* oil) {
    if (!oil) return;
    // The callback holds its own reference, so the bottle still exists when the shake ends, even
    // if it has left the stage.
    RefPtr<ToolSprite> keep(oil);
    ActionUtils::shakeNode(oil, 2, 5, then([keep] { setEnabled(keep.get(), true); }));
}

Sprite* closeFire(const Stove& s, bool& isPower, int handZOrder) {
    isPower = false;
    setEnabled(s.power, true);
    Sprite* hand = addSprite(s.stove, kHandPicture, at(392, 156), handZOrder, kSecondHandTag);
    if (hand) bobHand(hand, Vec2(-8, -8), 0.6f);
    return hand;
}

void stopOneShots() { AudioEngine::getInstance()->stopAllEffectsExcept(AudioHelp::getInstance()->loopEffectId); }

// The first row with the tag wins, and null means no match. The pointer leads into the caller's
// table and is valid only as long as that is.
const SkilletRow* findRow(std::span<const SkilletRow> rows, int tag) {
    for (const SkilletRow& r : rows)
        if (r.tag == tag) return &r;
    return nullptr;
}

void addToSkillet(Node* runner, Node* skillet, Node* layer, ToolSprite* tool, const SkilletRow& row, Tools& tools,
                  int& step, Vec2 touchStart) {
    // The anchor is read after consume has taken the tool away, so a reference is held until the
    // end.
    RefPtr<ToolSprite> keep(tool);
    Vec2 where = tool->getPosition();
    consume(tool, tools);
    ++step;
    // A row with frames ignores its picture and empty fields. The tool has already left the list,
    // so animateAddition does not switch it on again with the others.
    if (row.addition.frames) {
        playTwice(runner, row.sound);
        animateAddition(runner, skillet, row.addition, tools);
        return;
    }
    AudioHelp::getInstance()->playEffect(row.sound);
    // The empty container keeps the tool's anchor, so it stays where the tool was.
    if (row.empty) emptyReturns(layer, row.empty, where, tool->getAnchorPoint(), row.emptyZOrder, touchStart);
    if (row.picture) addSprite(skillet, row.picture, at(row.at.x, row.at.y, Vec2(0, 0)), row.zOrder);
}

bool fryStroke(Node* runner, Touch* touch, float minimum, int& count, bool& canPlay, bool& gate, float seconds,
               const char* sound) {
    if (!strokeAlong(touch, Axis::X, minimum)) return false;
    ++count;
    gatedSound(runner, sound, seconds, canPlay, gate);
    return true;
}

float centreStove(Node* stove, std::initializer_list<Node*> along, float seconds, std::function<void()> done) {
    // Positive moves right: on a screen 1000 wide, a stove at x = 300 gives 200. The stove's
    // parent must start at the screen's left edge, unscaled, for this to be the middle.
    float d = Director::getInstance()->getWinSize().width / 2 - stove->getPositionX();
    ActionUtils::moveBy(stove, Vec2(d, 0), seconds, done ? then(std::move(done)) : nullptr);
    for (Node* n : along)
        if (n) ActionUtils::moveBy(n, Vec2(d, 0), seconds);
    return d;
}

}  // namespace kit
