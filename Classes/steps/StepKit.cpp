/*
 * Gives the cooking steps their common moves: putting pictures and tools on the stage, switching
 * tools on and off, playing timed sequences and letting go of pictures no longer shown. Anything
 * delayed runs as an action on a node, mostly one the caller passes in as the runner. Several
 * callbacks write through references to the caller's own flags, counters or tool list, so these
 * must live as long as the runner's actions. A picture that cannot be created is logged and
 * answered with null or false.
 */
#include "steps/StepKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "services/AudioHelp.h"

using namespace engine;

namespace kit {

void place(Node* node, const Spot& spot) {
    // Only when both types are none are x and y plain parent coordinates; a single none still goes
    // through the adapter.
    if (spot.xType == kBorderNone && spot.yType == kBorderNone) {
        node->setAnchorPoint(spot.anchor);
        node->setPosition(spot.x, spot.y);
    } else {
        AdapterScreen::getInstance()->setExactPosition(node, spot.x, spot.y, spot.anchor, spot.xType, spot.yType);
    }
}

Sprite* addBackdrop(Node* parent, const std::string& file, int zOrder) {
    Sprite* backdrop = addSprite(parent, file, {480, 320, {0.5f, 0.5f}, kBorderCenter, kBorderCenter}, zOrder);
    if (backdrop) coverVisibleArea(backdrop);
    return backdrop;
}

// A tag of -1 leaves the tag unset, and a null parent leaves the sprite for the caller to attach.
Sprite* addSprite(Node* parent, const std::string& file, const Spot& spot, int zOrder, int tag) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) {
        log("StepKit: no picture %s", file.c_str());
        return nullptr;
    }
    place(sprite, spot);
    if (tag != -1) sprite->setTag(tag);
    if (parent) parent->addChild(sprite, zOrder);
    return sprite;
}

ToolSprite* addTool(Node* parent, const ToolRow& row, ToolSpriteDelegate* delegate) {
    ToolSprite* tool = ToolSprite::create(row.file);
    if (!tool) {
        log("StepKit: no tool picture %s", row.file ? row.file : "(none)");
        return nullptr;
    }
    place(tool, row.spot);
    if (row.tag != -1) tool->setTag(row.tag);
    if (row.hasResponse) tool->setResponsePoint(row.response);
    tool->setDelegate(delegate);
    tool->cancelEvent(!row.enabled);
    if (parent) parent->addChild(tool, row.zOrder);
    return tool;
}

void setEnabled(const Tools& tools, bool on) {
    for (const auto& t : tools) t->cancelEvent(!on);
}

void consume(ToolSprite* tool, Tools& tools) {
    if (!tool) return;
    tool->removeFromParent();
    // The list's reference keeps the tool alive through the removal above; once erased it may be
    // gone, so callers must not use the pointer afterwards.
    std::erase_if(tools, [tool](const RefPtr<ToolSprite>& t) { return t.get() == tool; });
}

// For a tool in no list: one still in a Tools list would be switched on again by the next
// setEnabled.
void consume(ToolSprite* tool) {
    if (!tool) return;
    tool->cancelEvent(true);
    tool->removeFromParent();
}

// Pair each raise with a lower: a second raise in between would save the raised order as the one
// to go back to.
void raise(Node* tool, int& savedZOrder, int zOrder) {
    savedZOrder = tool->getLocalZOrder();
    tool->setLocalZOrder(zOrder);
}

void lower(Node* tool, int savedZOrder) { tool->setLocalZOrder(savedZOrder); }

FiniteTimeAction* then(std::function<void()> fn) { return CallFunc::create(std::move(fn)); }

// Where the node's touch area will be after a slide, in world space. At (100, 200) with slide (50,
// 0) and offset (-20, -10), the corner is (130, 190) in the parent, then converted. The size is
// taken as given, whatever the parent's scale.
Rect restRect(Node* node, Vec2 slide, Vec2 offset, Size size) {
    Vec2 p = node->getPosition() + slide + offset;
    if (Node* parent = node->getParent()) p = parent->convertToWorldSpace(p);
    return Rect(p, size);
}

// On false nothing has changed and done is not called. On true the tools stay off until the
// callback at the end of the sequence, which needs the runner to keep running its actions.
bool animateAddition(Node* runner, Node* container, const Addition& a, Tools& tools, std::function<void()> done) {
    Sprite* picture = Sprite::create(a.first);
    if (!picture) {
        log("StepKit: no picture %s", a.first.c_str());
        return false;
    }
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(a.at);
    container->addChild(picture, a.zOrder);
    setEnabled(tools, false);

    std::vector<std::string> names;
    // Both ends count: from 1 to 4 gives four frames.
    for (int n = a.from; n <= a.to; ++n) names.push_back(frame(a.frames, n));
    auto* frames = Animation::create(names, a.frameTime, static_cast<unsigned>(a.loops));
    // The picture may hang on a node the step does not own (the kitchen picture): the
    // sequence runs on the step so that it stops with it.
    RefPtr<Sprite> keep(picture);
    RefPtr<Node> box(container);
    // Copied because the callback runs long after this call, when the caller's Addition may be
    // gone.
    std::string final = a.final;
    Vec2 finalAt = a.finalAt;
    int finalZ = a.finalZOrder;
    runner->runAction(Sequence::create(TargetedAction::create(picture, Animate::create(frames)),
                                       DelayTime::create(a.pause), CallFunc::create([=, &tools] {
                                           if (Sprite* s = Sprite::create(final)) {
                                               s->setAnchorPoint(Vec2(0, 0));
                                               s->setPosition(finalAt);
                                               box->addChild(s, finalZ);
                                           }
                                           setEnabled(tools, true);
                                           keep->removeFromParent();
                                           // The sequence has run: its pictures go with it (read
                                           // again should it ever run once more).
                                           TextureCache* cache = Director::getInstance()->getTextureCache();
                                           for (const std::string& name : names)
                                               Director::getInstance()->dropAfterThisFrame(cache->getTextureForKey(name));
                                           // Last, so that done finds the tools on and may switch
                                           // them off again.
                                           if (done) done();
                                       })));
    return true;
}

// Gone after waitSeconds + 0.5 + fadeSeconds, so a wait of 1 and a fade of 0.5 take 2 s; the
// returned pointer must not be used past that. Unlike addSprite, it needs a parent.
Sprite* emptyReturns(Node* parent, const std::string& file, Vec2 at, Vec2 anchor, int zOrder, Vec2 backTo,
                     float fadeSeconds, float waitSeconds) {
    Sprite* empty = Sprite::create(file);
    if (!empty) {
        log("StepKit: no picture %s", file.c_str());
        return nullptr;
    }
    empty->setAnchorPoint(anchor);
    empty->setPosition(at);
    parent->addChild(empty, zOrder);
    empty->runAction(Sequence::create(DelayTime::create(waitSeconds), MoveTo::create(0.5f, backTo),
                                      FadeOut::create(fadeSeconds), RemoveSelf::create()));
    return empty;
}

void playTwice(Node* runner, const std::string& sound, float later) {
    AudioHelp::getInstance()->playEffect(sound);
    runner->runAction(Sequence::create(DelayTime::create(later),
                                       CallFunc::create([sound] { AudioHelp::getInstance()->playEffect(sound); })));
}

void bobHand(Node* hand, Vec2 by, float seconds, std::function<void()> done) {
    hand->setVisible(true);
    // Two trips out and back end where they began; with 0.4 s a move, done comes after 4 x 0.4 +
    // 0.5 = 2.1 s.
    std::vector<FiniteTimeAction*> steps = {MoveBy::create(seconds, by), MoveBy::create(seconds, -by),
                                            MoveBy::create(seconds, by), MoveBy::create(seconds, -by),
                                            FadeOut::create(0.5f)};
    if (done) steps.push_back(CallFunc::create(std::move(done)));
    hand->runAction(Sequence::create(steps));
}

bool strokeAlong(Touch* touch, Axis axis, float minimum) {
    Vec2 d = touch->getDelta();
    // Movement across the axis is ignored and the minimum itself is not enough: with minimum 2, a
    // delta of (3, -2) passes for X but not for Y.
    return std::fabs(axis == Axis::X ? d.x : d.y) > minimum;
}

// Uses up the permission, so a stroke reported many times sounds once until armGate grants it
// again.
bool playIfAllowed(const std::string& sound, bool& canPlay) {
    if (!canPlay) return false;
    canPlay = false;
    AudioHelp::getInstance()->playEffect(sound);
    return true;
}

void armGate(Node* runner, float seconds, bool& canPlay, bool& gate) {
    // A closed gate means a timer is already running. With 0.5 s, calls at 0, 0.1 and 0.2 s start
    // just one, and both flags turn true at 0.5 s.
    if (!gate) return;
    gate = false;
    runner->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([&canPlay, &gate] {
                                           canPlay = true;
                                           gate = true;
                                       })));
}

// Adds one to whatever step holds when the time is up, so two calls pending together advance it by
// two.
void advanceAfter(Node* runner, float seconds, int& step) {
    runner->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([&step] { ++step; })));
}

void lightFlame(Sprite* fire, const char* pattern) {
    if (!fire) return;
    fire->setVisible(true);
    auto* flicker = Animation::create({frame(pattern, 0), frame(pattern, 1)}, 0.5f, 1);
    fire->runAction(RepeatForever::create(Animate::create(flicker)));
}

void stopAllSounds() {
    AudioEngine::getInstance()->stopAllEffects();
    // The loop was stopped with the rest, so its id must not be kept.
    AudioHelp::getInstance()->loopEffectId = 0;
}

bool showNextFrame(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return false;
    engine::Texture2D* before = sprite->getTexture();
    if (!sprite->setTexture(path)) return false;
    // Dropped only after the new picture is in place, so a failed change keeps the old one; the
    // same texture set again is not dropped.
    if (before && before != sprite->getTexture()) engine::Director::getInstance()->dropAfterThisFrame(before);
    return true;
}

void dropChildrenPictures(engine::Node* node) {
    if (!node) return;
    std::vector<engine::Texture2D*> textures;
    node->listTextures(textures);
    // unique removes only neighbouring duplicates, hence the sort: A, B, A becomes A, A, B, then
    // A, B, and each texture is dropped once.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    for (engine::Texture2D* t : textures) engine::Director::getInstance()->dropAfterThisFrame(t);
}

// The pattern must hold a single int conversion: "cut_%d.png" with 3 gives "cut_3.png". Results
// over 255 characters are cut short.
std::string frame(const char* pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

}  // namespace kit
