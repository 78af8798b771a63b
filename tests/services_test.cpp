// The shared services: sound settings, canned actions and the confirmation dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"
#include "services/ActionUtils.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "shell/BaseLayer.h"
#include "tests/support/Harness.h"

using engine::AudioEngine;
using engine::Vec2;
using kitchen_test::Harness;

namespace {

// The kind has to match exactly while pathPart may be any piece of the path, so
// "Sounds/select.mp3" fits whatever directory stands before it. The count runs over the engine's
// whole list, so a test that makes several calls compares totals, not increases.
int countRequests(const char* kind, const std::string& pathPart = "") {
    int n = 0;
    for (const auto& r : AudioEngine::getInstance()->getRequests())
        if (r.kind == kind && r.path.find(pathPart) != std::string::npos) ++n;
    return n;
}

}  // namespace

// Zero is saved because it differs from the default of 1: if the second reload took itself for a
// first launch and wrote the defaults again, the sound volume would read 1 instead of 0.
TEST(AudioHelp, FirstLaunchDefaultsPersistAndAreNotWrittenAgain) {
    Harness h;
    AudioHelp* a = AudioHelp::getInstance();
    a->reload();
    EXPECT_TRUE(a->effectOn);
    EXPECT_TRUE(a->musicOn);
    EXPECT_FLOAT_EQ(a->getSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(a->getEffectVolume(), 1.0f);
    a->setSoundVolume(0.0f);
    // A restart: the store and the singleton read the file again.
    engine::UserDefault::getInstance()->reset();
    a->reload();
    EXPECT_FLOAT_EQ(a->getSoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(a->getEffectVolume(), 1.0f);
    // The fallback passed here is false, so true can only come from the stored key.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("Lanched", false));
}

// Three rules in one run: the switch mutes effects, volume mode lets them through although the
// switch is still off, and a loop is started and stopped once however often it is asked for.
TEST(AudioHelp, EffectsFollowTheSwitchUnlessVolumeModeAndLoopsAreTrackedOnce) {
    Harness h;
    AudioHelp* a = AudioHelp::getInstance();
    a->reload();
    a->effectOn = false;
    a->playEffect("select.mp3");
    EXPECT_EQ(countRequests("playEffect", "Sounds/select.mp3"), 0);
    a->setAudioVolumeMode(true);
    a->effectVolume = 0.4f;  // as loaded at launch, not yet given to the engine
    a->playEffect("select.mp3");
    EXPECT_EQ(countRequests("playEffect", "Sounds/select.mp3"), 1);
    // The field was set directly, past any setter, so the engine can have 0.4 only if playEffect
    // handed it over before playing.
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.4f);

    a->setAudioVolumeMode(false);
    a->effectOn = true;
    a->playLoofEffect("boil.mp3");
    unsigned first = a->loopEffectId;
    EXPECT_NE(first, 0u);
    // One field holds the id of the running loop. A second start that replaced it would leave the
    // first loop with no id to stop it by, so the id must stay the same.
    a->playLoofEffect("boil.mp3");
    EXPECT_EQ(a->loopEffectId, first);
    EXPECT_TRUE(h.log().contains("------playLoofEffect----return"));
    a->stopLoofEffect();
    EXPECT_EQ(a->loopEffectId, 0u);
    EXPECT_EQ(countRequests("stopEffect"), 1);
    a->stopLoofEffect();  // nothing running: nothing asked
    EXPECT_EQ(countRequests("stopEffect"), 1);
}

TEST(AudioHelp, MusicSwitchedOffLeavesTheMusicLoadedButPaused) {
    Harness h;
    AudioHelp* a = AudioHelp::getInstance();
    a->reload();
    a->musicOn = false;
    a->playBackgroundMusic("bg.mp3");
    auto reqs = AudioEngine::getInstance()->getRequests();
    // A fatal check, because back() on an empty list below would be undefined.
    ASSERT_GE(reqs.size(), 2u);
    EXPECT_EQ(countRequests("playMusic", "Sounds/bg.mp3"), 1);
    // The order matters: the pause has to follow the play request, or the music would be heard
    // although it is switched off.
    EXPECT_EQ(reqs.back().kind, "pauseMusic");
}

TEST(AudioHelp, CorruptSettingsFilesGiveTheDefaultsAndAreReplacedCleanly) {
    const std::string settings = engine::FileUtils::getInstance()->getWritablePath();  // set per harness below
    (void)settings;
    // The first text breaks off inside an attribute and the second is not markup at all; each goes
    // through the same load, save and load again.
    for (const char* content : {"<userDefaultRoot><entry key=\"music\" type=\"bool\" val", "\x01\x02garbage\xff\xfe", ""}) {
        // The harness comes first because the broken file is written into its writable directory.
        Harness h;
        std::string file = h.writableDir() + "/UserDefault.xml";
        std::ofstream(file, std::ios::binary) << content;
        // Makes the store drop what it holds and read the planted file.
        engine::UserDefault::getInstance()->reset();
        AudioHelp* a = AudioHelp::getInstance();
        a->reload();
        EXPECT_TRUE(a->musicOn);
        EXPECT_FLOAT_EQ(a->getSoundVolume(), 1.0f);
        // Saving has to replace the broken file with a readable one. Zero shows it: had the file
        // stayed broken, the reload would give the default of 1.
        a->setEffectVolume(0.0f);
        engine::UserDefault::getInstance()->reset();
        a->reload();
        EXPECT_FLOAT_EQ(a->getEffectVolume(), 0.0f) << "after a file of: " << content;
    }
}

TEST(ActionUtils, ShakeTakesItsTimeAndEndsWhereItStarted) {
    Harness h;
    auto* scene = engine::Scene::create();
    auto* n = engine::Node::create();
    n->setPosition(100, 100);
    scene->addChild(n);
    h.runScene(scene);
    // Stays negative if the callback never runs, which then fails the time check below.
    double calledAt = -1;
    engine::Director* d = engine::Director::getInstance();
    double start = d->getTotalTime();
    // The position is checked inside the callback as well, so the node must be back at its start
    // by the time the callback runs, not just some frames later.
    ActionUtils::shakeNode(n, 1, 3, engine::CallFunc::create([&] {
        calledAt = d->getTotalTime() - start;
        EXPECT_TRUE(n->getPosition().equals({100, 100}, 1e-3f));
    }));
    h.advance(0.2f);
    EXPECT_NE(n->getPosition().x, 100.0f);  // still swinging
    h.advance(0.3f);
    // The callback can only run on a frame, so it may come up to a sixtieth of a second away from
    // 0.36 s; the extra thousandth covers rounding.
    EXPECT_NEAR(calledAt, 0.36, 1.0 / 60 + 1e-3);
    EXPECT_TRUE(n->getPosition().equals({100, 100}, 1e-3f));
}

TEST(ActionUtils, MovesAndDropsReachTheirEndWithOrWithoutCallback) {
    Harness h;
    auto* scene = engine::Scene::create();
    h.runScene(scene);
    struct Case {
        // Each case gets a new node at the origin, which is why moves by a distance and moves to a
        // point can share one expected end. The roll of 5 turns ends at 5 * 360 = 1800 degrees,
        // not wrapped back to 0.
        std::function<void(engine::Node*)> run;
        Vec2 end;
        float rotation;
    };
    const Case cases[] = {
        {[](engine::Node* n) { ActionUtils::moveTo(n, {50, 60}, 0.5f); }, {50, 60}, 0},
        {[](engine::Node* n) { ActionUtils::moveBy(n, {10, -10}, 0.5f); }, {10, -10}, 0},
        {[](engine::Node* n) { ActionUtils::moveByEaseBack(n, {0, -80}, 0.5f); }, {0, -80}, 0},
        {[](engine::Node* n) { ActionUtils::dropOut(n, {0, -800}, 1.0f); }, {0, -800}, 0},
        {[](engine::Node* n) { ActionUtils::roll(n, {1000, 0}, 1.0f, 5); }, {1000, 0}, 1800},
    };
    for (const auto& c : cases) {
        auto* n = engine::Node::create();
        scene->addChild(n);
        c.run(n);
        // Longer than the longest case, which takes 1 s.
        h.advance(1.1f);
        EXPECT_TRUE(n->getPosition().equals(c.end, 1e-2f)) << n->getPositionX() << "," << n->getPositionY();
        EXPECT_NEAR(n->getRotation(), c.rotation, 1e-2);
    }
}

namespace {

// Writes down the answers in the order they arrive. The dialog's number travels inside the data
// pointer and is turned back into an integer, so a yes to dialog 103 becomes "yes 103".
class Answers : public BaseLayer {
public:
    KITCHEN_CREATE_FUNC(Answers)
    std::vector<std::string> got;
    void onNegativeClick(void* data) override { got.push_back("no " + std::to_string(reinterpret_cast<intptr_t>(data))); }
    void onPositiveClick(void* data) override { got.push_back("yes " + std::to_string(reinterpret_cast<intptr_t>(data))); }
};

// Puts an open dialog over a recording layer. The harness is the first member, so it is built
// before the scene, layer and dialog that need it; the scene runs before the dialog opens, and one
// frame passes before a test touches anything.
struct DialogScreen {
    Harness h;
    Answers* layer = nullptr;
    Dialog* dialog = nullptr;
    explicit DialogScreen(int buttons, const char* message = Dialog::kExitGame, int frameW = 960) : h(frameW, 640) {
        h.setUpScreen();
        auto* scene = engine::Scene::create();
        layer = Answers::create();
        scene->addChild(layer);
        h.runScene(scene);
        dialog = openDialog(layer, message, 103, buttons);
        h.frame();
    }
    // Centre of a dialog button in design points.
    Vec2 button(int tag) {
        engine::Node* b = h.findByTag(tag, dialog);
        // Half the height is added to reach the middle of the button, while x is used as it comes.
        return h.designPosition(b) + Vec2(0, b->getContentSize().height / 2);
    }
};

}  // namespace

TEST(Dialog, YesTwiceQuicklyAnswersOnceAfterItHasGone) {
    DialogScreen s(2);
    Vec2 yes = s.button(99);
    s.h.tap(yes.x, yes.y);
    // The second tap lands while the dialog is closing and must not add another answer.
    s.h.tap(yes.x, yes.y);
    EXPECT_TRUE(s.layer->got.empty());  // the close animation runs first
    s.h.advance(0.25f);
    EXPECT_EQ(s.layer->got, std::vector<std::string>{"yes 103"});
    EXPECT_EQ(s.h.findFirst<Dialog>(), nullptr);
    EXPECT_TRUE(s.h.log().contains("onBack -> 0"));
}

TEST(Dialog, AnswersArriveAboutTwoTenthsOfASecondAfterTheTap) {
    DialogScreen s(2);
    Vec2 no = s.button(1);
    s.h.tap(no.x, no.y);
    // The two waits bracket the delay: nothing after 0.15 s, the answer by 0.25 s.
    s.h.advance(0.15f);
    EXPECT_TRUE(s.layer->got.empty());
    s.h.advance(0.1f);
    EXPECT_EQ(s.layer->got, std::vector<std::string>{"no 103"});
    EXPECT_TRUE(s.h.log().contains("dismiss -> 0"));
}

TEST(Dialog, OneButtonShowsOnlyOkCentredAndAnswersNegative) {
    DialogScreen s(1, "Your Food has been added to your favorites.");
    EXPECT_EQ(s.h.findByTag(99, s.dialog->buttonMenu), nullptr);
    // The single OK button carries tag 1, the same as No in the two-button dialog, which is why
    // its answer arrives as "no 103".
    engine::Node* ok = s.h.findByTag(1, s.dialog);
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(s.h.findBySprite("images/dialog/ui02_btn_ok.png", s.dialog), nullptr);
    // 480 is the middle of the 960-point design width.
    EXPECT_NEAR(s.h.designPosition(ok).x, 480, 1.0);
    // Captions may be set at any time; the yes caption of a dialog without a yes button
    // must not point into a button that was never kept.
    s.dialog->setPositiveBtnText("Yes");
    s.dialog->setNegativeBtnText("OK");
    Vec2 p = s.button(1);
    s.h.tap(p.x, p.y);
    s.h.advance(0.3f);
    EXPECT_EQ(s.layer->got, std::vector<std::string>{"no 103"});
}

// A working button is placed under the dialog at a spot outside the popup. The tap there must
// neither reach the button nor count as an answer.
TEST(Dialog, TouchesOutsideThePopupAreSwallowed) {
    DialogScreen s(2);
    bool reached = false;
    auto* below = engine::MenuItemSprite::create(engine::Sprite::create("images/button/btn_next@2x.png"), nullptr,
                                                 [&](engine::Ref*) { reached = true; });
    auto* menu = engine::Menu::createWithItem(below);
    menu->setPosition(60, 60);
    s.layer->addToContentLayer(menu, 0);
    s.h.frame();
    s.h.tap(60, 60);
    s.h.advance(0.3f);
    EXPECT_FALSE(reached);
    EXPECT_TRUE(s.layer->got.empty());
}

TEST(Dialog, LongMessageWrapsInsideItsBox) {
    DialogScreen s(2, "Are you sure you want to start over with a new Food? All of the lovely toppings will go away "
                      "and the oven will cool down.");
    engine::Label* text = s.dialog->contentLabel;
    // The label keeps the size of its box, 425 by 140, so a long text can't widen it and has to
    // break into lines.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 425);
    EXPECT_FLOAT_EQ(text->getContentSize().height, 140);
    EXPECT_GE(text->getStringNumLines(), 3u);  // broken into lines, not cut at the right edge
}

// Checks only that the pictures are written, one per frame width; how they look is for a person to
// judge.
TEST(Dialog, ExitDialogScreenshot) {
    for (int w : {960, 1138}) {
        DialogScreen s(2, Dialog::kExitGame, w);
        auto* bg = engine::LayerColor::create(engine::Color4B(127, 211, 247, 255));
        s.layer->addToBackGroundLayer(bg, 0);
        s.h.frame();
        std::string out = Harness::outputDir() + "/exit-dialog-" + std::to_string(w) + ".png";
        EXPECT_TRUE(s.h.screenshot(out));
    }
}
