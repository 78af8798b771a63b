/*
 * Plays one cooking step the way a finger would and keeps the finger's position between calls. The
 * constructors build a scene with a game layer through one shared routine, then remember the step
 * on stage. Carrying a tool works out, from its judge point and a target rect, where the finger
 * has to end, and sends the press, moves and release through the Harness. Coordinates are design
 * points except where a node or rect hands over world points, which are converted first.
 */
#include "tests/support/StepStage.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "shell/GameState.h"

using engine::Vec2;

namespace kitchen_test {

int soundRequests(const std::string& kind, const std::string& sound) {
    int n = 0;
    // Counts requests since the Harness cleared them. The path must match in full, so a sound is
    // named with its extension.
    for (const auto& r : engine::AudioEngine::getInstance()->getRequests())
        if (r.kind == kind && (sound.empty() || r.path == "Sounds/" + sound)) ++n;
    return n;
}

unsigned loopId() { return AudioHelp::getInstance()->loopEffectId; }

StepStage::StepStage(int chooseType, int width, int height) : h(width, height) { build(nullptr, chooseType); }

StepStage::StepStage(const std::function<StepLayer*(GameLayer*)>& make, int width, int height) : h(width, height) {
    build(make, -1);
}

// CHOOSE_TYPE is set before the game layer is created, because the layer picks its first step by
// it. A factory step is put on after the scene is running.
void StepStage::build(const std::function<StepLayer*(GameLayer*)>& make, int chooseType) {
    h.setUpScreen();
    CHOOSE_TYPE = chooseType;
    auto* scene = engine::Scene::create();
    game = GameLayer::create();
    scene->addChild(game);
    h.runScene(scene);
    if (make) game->doFirstStep(make(game));
    // Taken once: if the game moves on to another step, this pointer does not follow.
    step = game->currentStep;
    h.frame();
}

Vec2 StepStage::design(Vec2 w) const { return w - desktop::PlayDriver::toWorld({0, 0}); }
Vec2 StepStage::world(Vec2 d) const { return desktop::PlayDriver::toWorld(d); }

Vec2 StepStage::grabPoint(engine::Node* node) const {
    engine::Size s = node->getContentSize();
    Vec2 p = design(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    return Vec2(std::round(p.x), std::round(p.y));
}

Vec2 StepStage::targetCentre(ToolSprite* tool, int index) const {
    // at() throws for an index out of range, and a negative one turns into a huge number and
    // throws as well.
    const engine::Rect& r = tool->getTargetRects().at(static_cast<size_t>(index));
    return design(Vec2(r.getMidX(), r.getMidY()));
}

Vec2 StepStage::fingerFor(ToolSprite* tool, Vec2 grab, Vec2 target) const {
    // The tool moves as far as the finger does, so the distance from judge point to target is
    // added to the grab point. Grabbed at (300, 300) with the judge point at (256, 366), a target
    // of (450, 300) puts the finger at (494, 234).
    Vec2 p = grab + (target - design(tool->getJudgePosition()));
    return Vec2(std::round(p.x), std::round(p.y));
}

void StepStage::touch(engine::Node* node) { touchAt(grabPoint(node)); }

void StepStage::touchAt(Vec2 p) {
    finger = p;
    h.down(p.x, p.y);
}

void StepStage::moveBy(Vec2 d) {
    finger = finger + d;
    h.move(finger.x, finger.y);
}

void StepStage::moveTo(Vec2 p, int moves) {
    Vec2 from = finger;
    for (int i = 1; i <= moves; ++i) {
        // Worked out from the starting point instead of adding up small steps, so rounding errors
        // do not pile up.
        finger = from + (p - from) * (static_cast<float>(i) / static_cast<float>(moves));
        h.move(finger.x, finger.y);
    }
    finger = p;
}

void StepStage::release() { h.up(finger.x, finger.y); }

void StepStage::carryTo(ToolSprite* tool, int index, float seconds, bool keepDown) {
    // Both points are measured before the press, since the press may already change the tool.
    Vec2 grab = grabPoint(tool);
    Vec2 end = fingerFor(tool, grab, targetCentre(tool, index));
    touchAt(grab);
    // 0.5 seconds make 30 moves. Zero seconds still make one, which is what flickTo relies on.
    moveTo(end, std::max(1, static_cast<int>(std::lround(seconds * 60))));
    if (!keepDown) release();
}

void StepStage::flickTo(ToolSprite* tool, int index, bool keepDown) { carryTo(tool, index, 0, keepDown); }

void StepStage::rub(bool horizontal, int moves, float speed, int turnEvery) {
    for (int i = 0; i < moves; ++i) {
        // The counter lives on between calls, so a rub can be split. With a turn every 10, a call
        // of 15 ends five moves into the way back and the next call goes on from there.
        float dir = (m_rubMoves++ / turnEvery) % 2 == 0 ? 1.0f : -1.0f;
        moveBy(horizontal ? Vec2(dir * speed, 0) : Vec2(0, dir * speed));
    }
}

bool StepStage::answers(ToolSprite* tool) {
    if (!tool || tool->isCancelled() || !tool->isRunning()) return false;
    // A node hidden anywhere up the tree hides the tool too, so its parents are checked as well.
    for (engine::Node* n = tool; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void StepStage::pressNext() {
    engine::Node* next = game->nextButton;
    engine::Size s = next->getContentSize();
    Vec2 p = design(next->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    h.tap(p.x, p.y);
}

bool StepStage::until(const std::function<bool()>& done, float seconds) {
    // The condition is tested before a frame is played and once more after the last. If it already
    // holds, or with zero seconds, no time passes.
    for (int frames = std::lround(seconds * 60); frames > 0; --frames) {
        if (done()) return true;
        h.frame();
    }
    return done();
}

void StepStage::startOver() {
    h.back();
    auto dialogs = h.findAll([](engine::Node* n) { return dynamic_cast<Dialog*>(n) != nullptr; });
    // Without a dialog or its button this returns quietly, so a test has to check where it ended
    // up.
    if (dialogs.empty()) return;
    engine::Node* yes = h.findByTag(99, dialogs.front());
    if (!yes) return;
    Vec2 p = design(yes->convertToWorldSpace(Vec2(yes->getContentSize().width / 2, yes->getContentSize().height / 2)));
    h.tap(p.x, p.y);
    h.advance(1.5f);
}

}  // namespace kitchen_test
