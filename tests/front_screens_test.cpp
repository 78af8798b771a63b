// The front screens: home with its entrance and exit question, the settings board, and
// the dish selection strip, played with real touches on the simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "decoration/DecorationLayer.h"
#include "decoration/PizzaDecorationLayer.h"
#include "platform/desktop/Script.h"
#include "recipes/risotto/risottoStepLayer2.h"
#include "screens/HomeLayer.h"
#include "screens/SelectLayer.h"
#include "screens/SettingLayer.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "shell/Scenes.h"
#include "steps/GameLayer.h"
#include "tests/support/Harness.h"
#include "views/KDGridView.h"

using engine::Director;
using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;
using kitchen_test::pngSize;
using kitchen_test::readFile;

namespace {

// The first shape is the plain 960 x 640 design area, the second is only wider and the third only
// taller, so spare room to the side and spare room in height are each met alone.
const std::pair<int, int> kShapes[] = {{960, 640}, {1138, 640}, {960, 720}};

// Centre of a node's content box, in design-area points (whatever its anchor).
Vec2 centreOf(engine::Node* node) {
    // The local centre goes through the node's own scale and all its parents to world space;
    // taking off the world position of design point (0, 0) then gives the coordinates that the
    // harness's tap expects.
    engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)) - desktop::PlayDriver::toWorld({0, 0});
}

// The position is read at the moment of the call, so a node in motion is tapped where it is now.
// Nothing here asks whether the node is visible or enabled, and several tests rely on that to show
// that a press is refused.
void tapNode(Harness& h, engine::Node* node) {
    Vec2 p = centreOf(node);
    h.tap(p.x, p.y);
}

// World coordinates, not design ones. Positions from the design area need the world position of
// design (0, 0) added before they can be compared with this rectangle.
engine::Rect visibleRect() {
    Director* d = Director::getInstance();
    return engine::Rect(d->getVisibleOrigin(), d->getVisibleSize());
}

std::vector<Dialog*> dialogs(Harness& h) {
    std::vector<Dialog*> out;
    // The predicate lets only Dialog nodes through, which is why the static_cast below needs no
    // check of its own.
    for (engine::Node* n : h.findAll([](engine::Node* n) { return dynamic_cast<Dialog*>(n) != nullptr; }))
        out.push_back(static_cast<Dialog*>(n));
    return out;
}

// Taps the dialog's yes (tag 99) or no (tag 1) button and lets it close.
void answer(Harness& h, Dialog* d, bool yes) {
    // The search starts at the dialog's own button menu, because small tags such as 1 may well be
    // used by other nodes of the screen.
    tapNode(h, h.findByTag(yes ? 99 : 1, d->buttonMenu));
    h.advance(0.3f);
}

// Home screen at the very start of its entrance: the constructor does not advance the clock, so a
// test can look at the entrance itself or skip it with ready(). The layer pointer stays null if
// the scene has no HomeLayer.
struct Home {
    Harness h;
    HomeLayer* home = nullptr;
    explicit Home(int w = 960, int ht = 640) : h(w, ht) {
        h.setUpScreen();
        h.runScene(HomeScene::create());
        home = h.findFirst<HomeLayer>();
    }
    // Past the entrance: the play button has landed and the menu answers.
    void ready() { h.advance(3.6f); }
    // Call it after ready(), since the menu ignores presses before that. The 0.6 s let the board
    // slide in; the result is null when no board opened, so callers assert on it.
    SettingLayer* openSettings() {
        tapNode(h, home->settingButton);
        h.advance(0.6f);
        return h.findFirst<SettingLayer>();
    }
};

// The counterpart of Home for the dish strip. Here too the clock stands at the start of the
// entrance until ready() is called.
struct Select {
    Harness h;
    SelectLayer* select = nullptr;
    explicit Select(int w = 960, int ht = 640) : h(w, ht) {
        h.setUpScreen();
        h.runScene(SelectScene::create());
        select = h.findFirst<SelectLayer>();
    }
    // The strip takes touches from about this moment on; StripRefusesDragsAndTapsDuringItsEntrance
    // holds the same 4.1 s against taps and drags made earlier.
    void ready() { h.advance(4.1f); }
    // at() throws for an index outside the strip, so a missing dish fails the test at once instead
    // of reading past the end.
    engine::MenuItemSprite* item(int i) const { return select->foodGrid->getItems().at(i); }
    // The picture's file name is how the tests tell a chosen dish from an unchosen one:
    // pizza_1.png against select/pizza.png. The cast relies on the item's normal image being a
    // Sprite.
    std::string picture(int i) const {
        return static_cast<engine::Sprite*>(item(i)->getNormalImage())->getFileName();
    }
    // The value falls as the strip moves left: it rests at 50 after the entrance and reaches -350
    // once pasta has been scrolled into view.
    float offset() const { return select->foodGrid->getScrollView()->getContentOffset().x; }
};

}  // namespace

TEST(Home, ButtonsDoNothingUntilPlayHasLanded) {
    Home s;
    ASSERT_NE(s.home, nullptr);
    // The presses come at 1.0 s and 3.3 s, both inside the entrance; the last step of 0.3 s
    // reaches 3.6 s, the same time that Home::ready() waits.
    s.h.advance(1.0f);
    tapNode(s.h, s.home->moreButton);  // on screen from the start
    s.h.advance(2.3f);                 // 3.3 s: play is still settling
    tapNode(s.h, s.home->playButton);
    tapNode(s.h, s.home->settingButton);
    // The log stands in for the button callbacks: a missing line means that the callback never
    // ran.
    EXPECT_FALSE(s.h.log().contains("MoreGame"));
    EXPECT_FALSE(s.h.log().contains("startGame"));
    EXPECT_FALSE(s.h.log().contains("Setting"));
    EXPECT_FALSE(s.home->homeMenu->isEnabled());
    s.h.advance(0.3f);
    EXPECT_TRUE(s.home->homeMenu->isEnabled());
    // The same press on the same button now gets through, which shows that the earlier silence
    // came from the disabled menu and not from a tap that missed.
    tapNode(s.h, s.home->moreButton);
    EXPECT_TRUE(s.h.log().contains("MoreGame"));
    EXPECT_TRUE(s.h.log().contains("host: more games requested"));
}

TEST(Home, ButtonsComeToRestAtTheirEdgesOnEveryShape) {
    for (auto [w, ht] : kShapes) {
        Home s(w, ht);
        s.h.advance(4.0f);
        engine::Rect v = visibleRect();
        // The play button is centred on the design area while the others hang on the edges of the
        // visible rectangle, so its x is compared with the design centre and only its y with an
        // edge.
        Vec2 design = AdapterScreen::getInstance()->getExactPostion(Vec2(480, 320));
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
        EXPECT_NEAR(v.getMaxX() - s.home->favButton->getPositionX(), 60, 0.01);
        EXPECT_NEAR(v.getMaxX() - s.home->settingButton->getPositionX(), 170, 0.01);
        EXPECT_NEAR(v.getMaxY() - s.home->favButton->getPositionY(), 60, 0.01);
        EXPECT_NEAR(s.home->playButton->getPositionY() - v.getMinY(), 250, 0.01);
        EXPECT_NEAR(s.home->playButton->getPositionX(), design.x, 0.01);
        // This button is measured by the edges of its box, so the 10 points of margin hold
        // whatever its anchor or picture size.
        engine::Rect more = s.home->moreButton->getBoundingBox();
        EXPECT_NEAR(more.getMinX() - v.getMinX(), 10, 0.01);
        EXPECT_NEAR(v.getMaxY() - more.getMaxY(), 10, 0.01);
        // Every button lies wholly on screen.
        for (engine::Node* b : {static_cast<engine::Node*>(s.home->playButton), static_cast<engine::Node*>(s.home->favButton),
                                static_cast<engine::Node*>(s.home->settingButton)}) {
            engine::Rect r = b->getBoundingBox();
            // For an upright rectangle two opposite corners are enough: with both inside the
            // visible area, the whole button is inside.
            EXPECT_TRUE(v.containsPoint(Vec2(r.getMinX(), r.getMinY())) && v.containsPoint(Vec2(r.getMaxX(), r.getMaxY())));
        }
    }
}

// The settings board does not catch the back key: home asks to exit, above the board.
TEST(Home, BackKeyWithSettingsOpenAsksToExitAndOnlyYesEndsTheGame) {
    // Each answer gets a fresh Home, because a yes leaves the Director ending and nothing could be
    // played after it.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Home s;
        s.ready();
        SettingLayer* panel = s.openSettings();
        ASSERT_NE(panel, nullptr);
        s.h.back();
        // The second press must neither stack another question on the first nor take the first one
        // away: exactly one dialog has to be open afterwards.
        s.h.back();
        auto open = dialogs(s.h);
        ASSERT_EQ(open.size(), 1u);
        Dialog* d = open[0];
        EXPECT_EQ(d->contentLabel->getString(), Dialog::kExitGame);
        EXPECT_EQ(d->getParent(), s.home->uiLayer);
        EXPECT_EQ(panel->getParent(), s.home->uiLayer);
        // Local z-orders only rank children of the same parent, so this comparison means something
        // only because the two checks above have shown that uiLayer holds both.
        EXPECT_GT(d->getLocalZOrder(), panel->getLocalZOrder());
        answer(s.h, d, yes);
        EXPECT_EQ(Director::getInstance()->isEnding(), yes);
        EXPECT_EQ(s.h.log().contains("host: the game is closing"), yes);
        if (!yes) {
            // The flag has to be cleared by a no as well; if it stayed set, home would go on
            // believing a question is open. The back press below shows that it can ask again.
            EXPECT_FALSE(s.home->dialogShowing);
            EXPECT_EQ(s.h.findFirst<SettingLayer>(), panel);  // the board is still up
            s.h.back();
            EXPECT_EQ(dialogs(s.h).size(), 1u);
        }
    }
}

TEST(Settings, SwitchesStoreTheVolumesAndHomeComesBackWhenTheBoardHasGone) {
    Home s;
    s.ready();
    SettingLayer* panel = s.openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 201);
    Vec2 centre = AdapterScreen::getInstance()->getExactPostion(Vec2(480, 320));
    EXPECT_NEAR(panel->panelSprite->getPositionX(), centre.x, 0.01);
    EXPECT_NEAR(panel->panelSprite->getPositionY(), centre.y, 0.01);
    EXPECT_TRUE(panel->musicBox->isSelected());
    EXPECT_TRUE(panel->effectBox->isSelected());

    // The board covers home, whose buttons stay off.
    tapNode(s.h, s.home->moreButton);
    EXPECT_FALSE(s.h.log().contains("MoreGame"));

    // Both switches were just seen to be on, so one tap each turns them off.
    tapNode(s.h, panel->musicBox);
    tapNode(s.h, panel->effectBox);
    AudioHelp* audio = AudioHelp::getInstance();
    EXPECT_FLOAT_EQ(audio->getSoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getEffectVolume(), 0.0f);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->reset();  // what is on disk, not what is in memory
    // The default of -1 tells a stored 0 from a missing key: had the volume never been written to
    // disk, -1 would come back and the check would fail.
    EXPECT_FLOAT_EQ(store->getFloatForKey("musicVolume", -1), 0.0f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("effectVolume", -1), 0.0f);

    // Effects switched off still play, silently.
    engine::AudioEngine* engineAudio = engine::AudioEngine::getInstance();
    // Requests made so far, among them those of the two switches, are dropped, so the count below
    // sees only what the close button asks for.
    engineAudio->clearRequests();
    tapNode(s.h, panel->closeButton);
    tapNode(s.h, panel->closeButton);  // a second press while it slides changes nothing
    const auto& requests = engineAudio->getRequests();
    // Exactly one delete sound for two presses: the first is played even with effects at volume 0,
    // the second finds the board already leaving.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const engine::AudioRequest& r) {
                                return r.kind == "playEffect" && endsWith(r.path, "delete.mp3");
                            }),
              1);
    EXPECT_FLOAT_EQ(engineAudio->getEffectsVolume(), 0.0f);
    // The menu must not wake while the board is still sliding out. It is checked once during the
    // slide, where it is still off, and once more 0.2 s later, when the board has gone and home
    // answers again.
    s.h.advance(0.2f);
    EXPECT_FALSE(s.home->homeMenu->isEnabled());
    s.h.advance(0.2f);
    EXPECT_EQ(s.h.findFirst<SettingLayer>(), nullptr);
    EXPECT_TRUE(s.home->homeMenu->isEnabled());
    tapNode(s.h, s.home->moreButton);
    EXPECT_TRUE(s.h.log().contains("MoreGame"));
}

// The note and the speaker drawn on the board switch their rows as the switches do, on
// every shape; a press beside them changes nothing.
TEST(Settings, TheMusicAndSoundPicturesSwitchTheirRowsToo) {
    for (auto [w, ht] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
        Home s(w, ht);
        s.ready();
        SettingLayer* panel = s.openSettings();
        ASSERT_NE(panel, nullptr);
        AudioHelp* audio = AudioHelp::getInstance();
        // Takes a point in the board's own coordinates and carries it through world space to
        // design points, so the same numbers hit the same drawing on every shape.
        auto tapBoard = [&](Vec2 p) {
            Vec2 at = panel->panelSprite->convertToWorldSpace(p) - desktop::PlayDriver::toWorld({0, 0});
            s.h.tap(at.x, at.y);
        };
        tapBoard(Vec2(130, 135));  // the note
        EXPECT_FALSE(panel->musicBox->isSelected());
        EXPECT_FLOAT_EQ(audio->getSoundVolume(), 0.0f);
        EXPECT_FLOAT_EQ(audio->getEffectVolume(), 1.0f);
        tapBoard(Vec2(130, 55));  // the speaker
        EXPECT_FALSE(panel->effectBox->isSelected());
        EXPECT_FLOAT_EQ(audio->getEffectVolume(), 0.0f);
        // Height 95 lies halfway between the note at 135 and the speaker at 55. Both rows are off
        // by now, so a press wrongly taken for either of them would show as a switch turned on
        // again.
        tapBoard(Vec2(240, 95));  // between the rows, beside the pictures
        EXPECT_FALSE(panel->musicBox->isSelected());
        EXPECT_FALSE(panel->effectBox->isSelected());
        // These presses are 10 points to the side and 5 points up or down from the first ones: the
        // pictures answer over an area, not at one point, and they switch on as well as off.
        tapBoard(Vec2(120, 140));
        tapBoard(Vec2(140, 50));
        EXPECT_TRUE(panel->musicBox->isSelected());
        EXPECT_TRUE(panel->effectBox->isSelected());
        EXPECT_FLOAT_EQ(audio->getSoundVolume(), 1.0f);
        EXPECT_FLOAT_EQ(audio->getEffectVolume(), 1.0f);
    }
}

TEST(Settings, MusicSwitchedOffStaysOffAfterARestart) {
    Home s;
    s.ready();
    SettingLayer* panel = s.openSettings();
    tapNode(s.h, panel->musicBox);
    ASSERT_FLOAT_EQ(AudioHelp::getInstance()->getSoundVolume(), 0.0f);

    // Restart: settings from disk, a fresh home screen.
    engine::UserDefault::getInstance()->reset();
    // The order matters: the store first forgets what it holds in memory, and only then does
    // AudioHelp read its volumes again. The other way round it could pick up values that never
    // reached the disk.
    AudioHelp::getInstance()->reload();
    Director::getInstance()->reset();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Cleared before the new home screen is made, so the playMusic found below belongs to this
    // restart and not to the first run.
    audio->clearRequests();
    s.h.runScene(HomeScene::create());
    s.home = s.h.findFirst<HomeLayer>();

    // The music is started and at once made inaudible.
    const auto& log = audio->getRequests();
    auto play = std::find_if(log.begin(), log.end(), [](const engine::AudioRequest& r) { return r.kind == "playMusic"; });
    ASSERT_NE(play, log.end());
    // The search begins at the playMusic entry, so a silencing made before the music started does
    // not count. A pause and a volume of 0 are both accepted.
    bool silenced = std::any_of(play, log.end(), [](const engine::AudioRequest& r) {
        return r.kind == "pauseMusic" || (r.kind == "musicVolume" && r.volume == 0.0f);
    });
    EXPECT_TRUE(silenced);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    s.ready();
    // The earlier panel and home pointers belong to the scene dropped by the restart, so both are
    // fetched again before use.
    panel = s.openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->musicBox->isSelected());
    EXPECT_TRUE(panel->effectBox->isSelected());
    tapNode(s.h, panel->musicBox);
    EXPECT_FLOAT_EQ(AudioHelp::getInstance()->getSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
}

// Entering home drops the finished dish, also when coming back from the album.
TEST(Home, FoodNodeIsDroppedOnEveryEntry) {
    // A bare Harness rather than Home, because the food has to be in place before the home scene
    // is created.
    Harness h;
    h.setUpScreen();
    auto giveFood = [] {
        auto* food = engine::Node::create();
        // Gives the global its own reference, so the node outlives this lambda and is still there
        // when the home screen drops it.
        food->retain();
        foodLayer = food;
    };
    giveFood();
    h.runScene(HomeScene::create());
    EXPECT_EQ(foodLayer, nullptr);
    auto* home = h.findFirst<HomeLayer>();
    h.advance(3.6f);
    tapNode(h, home->favButton);
    h.advance(1.2f);
    ASSERT_NE(dynamic_cast<FavScene*>(h.runningScene()), nullptr);
    giveFood();
    // Home stayed on the scene stack under the album, so it is not created again here. The food
    // can therefore only be dropped by the code that runs on entry, and the old home pointer still
    // holds.
    SceneManager::getInstance()->popScene();
    h.frame();
    EXPECT_EQ(foodLayer, nullptr);
    // One frame after the return the menu already answers, with no second wait for the entrance.
    EXPECT_TRUE(home->homeMenu->isEnabled());
    tapNode(h, home->moreButton);
    EXPECT_TRUE(h.log().contains("MoreGame"));
}

TEST(Select, StripRefusesDragsAndTapsDuringItsEntrance) {
    Select s;
    ASSERT_NE(s.select, nullptr);
    ASSERT_EQ(s.select->foodGrid->getItems().size(), 3u);
    s.h.advance(1.0f);
    tapNode(s.h, s.item(0));
    s.h.advance(1.2f);
    // A drag of 600 points to the left would plainly shift the strip. The offset checked at the
    // end shows that it left no trace.
    s.h.drag(Vec2(800, 200), Vec2(200, 200), 0.5f);
    s.h.advance(0.5f);
    tapNode(s.h, s.item(1));
    EXPECT_EQ(s.select->selectedIndex, -1);
    EXPECT_EQ(CHOOSE_TYPE, -1);
    s.h.advance(0.8f);  // 4.1 s
    // The entrance ran undisturbed to its resting place.
    EXPECT_NEAR(s.offset(), 50, 0.5);
    EXPECT_FALSE(s.select->nextButton->isVisible());
    // designPosition gives design points, so the world position of the design origin is added back
    // before comparing with the visible rectangle.
    Vec2 top = s.h.designPosition(s.select->titleSprite) + desktop::PlayDriver::toWorld({0, 0});
    EXPECT_NEAR(visibleRect().getMaxY() - top.y, 200, 0.01);
    tapNode(s.h, s.item(0));
    EXPECT_EQ(s.select->selectedIndex, 0);
}

TEST(Select, ChangingAndDroppingTheChoice) {
    Select s;
    s.ready();
    tapNode(s.h, s.item(0));
    EXPECT_TRUE(endsWith(s.picture(0), "pizza_1.png"));
    EXPECT_EQ(CHOOSE_TYPE, 0);
    s.h.advance(0.4f);
    // Choosing another dish puts the first one's plain picture back, so only one item looks chosen
    // at a time.
    tapNode(s.h, s.item(1));
    EXPECT_TRUE(endsWith(s.picture(0), "select/pizza.png"));
    EXPECT_TRUE(endsWith(s.picture(1), "pasta_1.png"));
    EXPECT_EQ(CHOOSE_TYPE, 1);
    EXPECT_EQ(s.select->selectedIndex, 1);
    EXPECT_TRUE(s.select->nextButton->isVisible());
    s.h.advance(0.4f);
    EXPECT_NEAR(s.offset(), -350, 0.5);  // pasta scrolled into view

    // A tap on the dish already chosen drops the choice.
    tapNode(s.h, s.item(1));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(endsWith(s.picture(i), CHOOSE_ITEM_PATH[i] + ".png")) << i;
    EXPECT_EQ(s.select->selectedItem, nullptr);
    EXPECT_EQ(s.select->selectedIndex, -1);
    EXPECT_FALSE(s.select->nextButton->isVisible());
    // Dropping the choice does not clear CHOOSE_TYPE, which keeps the last dish chosen. Whether
    // something is chosen now is told by selectedIndex, with -1 for nothing.
    EXPECT_EQ(CHOOSE_TYPE, 1);
    tapNode(s.h, s.select->nextButton);  // hidden: nothing opens
    // Longer than the 1.1 s in which the next button brings up the game scene in another test, so
    // a scene opened by mistake would be running by now.
    s.h.advance(1.2f);
    EXPECT_NE(dynamic_cast<SelectScene*>(s.h.runningScene()), nullptr);
}

TEST(Select, NextButtonSitsAtTheRightEdgeAboveTheCentreOnEveryShape) {
    for (auto [w, ht] : kShapes) {
        Select s(w, ht);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
        // The button is still hidden here, as nothing has been chosen. Its place is fixed when the
        // layer is built, so there is no need to wait for the entrance.
        engine::Rect box = s.select->nextButton->getBoundingBox();
        EXPECT_NEAR(visibleRect().getMaxX() - box.getMaxX(), 10, 0.01);
        EXPECT_NEAR(box.getMinY(), AdapterScreen::getInstance()->getExactPostion(Vec2(0, 320)).y, 0.01);
    }
}

TEST(Select, NextOpensTheGameSceneOverTheSelection) {
    Select s;
    s.ready();
    tapNode(s.h, s.item(1));
    s.h.advance(0.4f);
    ASSERT_TRUE(s.select->nextButton->isVisible());
    tapNode(s.h, s.select->nextButton);
    s.h.advance(1.1f);
    EXPECT_NE(dynamic_cast<GameScene*>(s.h.runningScene()), nullptr);
    // The game scene is pushed over the selection, which stays underneath; starting over from the
    // back key instead leaves a single scene.
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);
    EXPECT_EQ(CHOOSE_TYPE, 1);
}

TEST(Select, BackKeyStartsOverAtHome) {
    Select s;
    s.ready();
    s.h.back();
    auto open = dialogs(s.h);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->contentLabel->getString(), Dialog::kStartOver);
    answer(s.h, open[0], true);
    s.h.advance(1.1f);
    EXPECT_NE(dynamic_cast<HomeScene*>(s.h.runningScene()), nullptr);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

// --- the front-screens play script (tests/scripts/front.txt) ---

namespace {

// The script with its shots written into `dir`.
std::string frontScript(const std::string& dir) {
    std::istringstream in(readFile(std::string(KITCHEN_SOURCE_DIR) + "/tests/scripts/front.txt"));
    std::string out, line;
    while (std::getline(in, line)) {
        // rfind with position 0 matches only at the start of the line, and substr(5) cuts off
        // "shot " itself. With dir "out", "shot 02-home.png" becomes "shot out/02-home.png". No
        // line is added or removed, so the line numbers in failure messages still fit the script
        // file.
        if (line.rfind("shot ", 0) == 0) line = "shot " + dir + "/" + line.substr(5);
        out += line + "\n";
    }
    return out;
}

std::vector<desktop::ScriptCommand> parseFront(const std::string& dir) {
    std::vector<desktop::ScriptCommand> cmds;
    std::string err;
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void. After a parse error the commands are still returned.
    EXPECT_TRUE(desktop::parseScript(frontScript(dir), cmds, err)) << err;
    return cmds;
}

// "shots/02-home.png" gives "02-home.png". Without a slash find_last_of returns npos, and npos + 1
// wraps to 0, so the whole name is kept.
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

template <class T>
bool running() {
    // A dynamic_cast of a null pointer is null, so with no running scene the answer is simply
    // false.
    return dynamic_cast<T*>(Director::getInstance()->getRunningScene()) != nullptr;
}

// What each shot of the script must show.
const std::map<std::string, std::function<bool(Harness&)>>& shotExpectations() {
    // Keyed by the bare file name, as the folder differs between the two tests that use the table.
    // A new shot in the script needs an entry here: the in-process test fails for a shot without
    // one and for an entry that no shot reaches.
    static const std::map<std::string, std::function<bool(Harness&)>> table = {
        {"01-loading.png", [](Harness&) { return running<LoadingScene>(); }},
        {"02-home.png",
         [](Harness& h) { return running<HomeScene>() && h.findFirst<HomeLayer>()->homeMenu->isEnabled(); }},
        {"03-settings.png", [](Harness& h) { return h.findFirst<SettingLayer>() != nullptr; }},
        {"04-settings-music-off.png",
         [](Harness& h) {
             return !h.findFirst<SettingLayer>()->musicBox->isSelected() &&
                    AudioHelp::getInstance()->getSoundVolume() == 0.0f;
         }},
        {"05-home-again.png",
         [](Harness& h) {
             return !h.findFirst<SettingLayer>() && h.findFirst<HomeLayer>()->homeMenu->isEnabled();
         }},
        {"06-select.png",
         [](Harness& h) { return running<SelectScene>() && h.findFirst<SelectLayer>()->foodGrid->isScrollEnable(); }},
        {"07-select-pizza.png", [](Harness& h) { return h.findFirst<SelectLayer>()->selectedIndex == 0; }},
        {"08-game-pizza.png", [](Harness&) { return running<GameScene>() && CHOOSE_TYPE == 0; }},
        {"09-start-over.png", [](Harness& h) { return running<GameScene>() && !dialogs(h).empty(); }},
        {"10-select-pasta.png", [](Harness& h) { return h.findFirst<SelectLayer>()->selectedIndex == 1; }},
        {"11-game-pasta.png", [](Harness&) { return running<GameScene>() && CHOOSE_TYPE == 1; }},
        {"12-select-risotto.png", [](Harness& h) { return h.findFirst<SelectLayer>()->selectedIndex == 2; }},
        {"13-game-risotto.png",
         [](Harness&) {
             // After three dishes there are still only two scenes, the selection and the game on
             // top: going back and choosing again must not pile up scenes.
             return running<GameScene>() && CHOOSE_TYPE == 2 && Director::getInstance()->getSceneCount() == 2;
         }},
    };
    return table;
}

const std::pair<int, int> kScriptShapes[] = {{960, 640}, {1138, 640}};

}  // namespace

// Played in-process, so every shot can be held against the screen it is meant to show.
TEST(FrontScript, EveryShotShowsTheScreenItNames) {
    for (auto [w, ht] : kScriptShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
        Harness h(w, ht);
        // A shot is answered here by looking at the scene's state, never at pixels, so drawing can
        // be left out.
        Director::getInstance()->setSkipDrawing(true);
        h.startGame();
        size_t shots = 0;
        for (const auto& cmd : parseFront("shots")) {
            // Commands other than shots are played one at a time through the same driver, so every
            // check sees the game exactly as it stands at that point of the script.
            if (cmd.kind != desktop::ScriptCommand::Kind::Shot) {
                ASSERT_TRUE(desktop::playScript({cmd}, h.driver()));
                continue;
            }
            auto it = shotExpectations().find(baseName(cmd.file));
            ASSERT_NE(it, shotExpectations().end()) << cmd.file;
            EXPECT_TRUE(it->second(h)) << "script line " << cmd.line << ": " << cmd.file;
            ++shots;
        }
        EXPECT_EQ(shots, shotExpectations().size());
        Director::getInstance()->setSkipDrawing(false);
    }
}

// The real binary plays it headless; the pictures are for people to look at.
TEST(FrontScript, TheGameBinaryPlaysItAndSavesEveryScreen) {
    for (auto [w, ht] : kScriptShapes) {
        std::string size = std::to_string(w) + "x" + std::to_string(ht);
        SCOPED_TRACE(size);
        std::string shots = Harness::outputDir() + "/front-" + size;
        // The pictures go to the output folder and not into the temporary one, so they are still
        // there to look at after the test.
        std::filesystem::create_directories(shots);
        kitchen_test::TempDir dir;
        std::string script = dir.path() + "/front.txt";
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the script before the binary opens it.
        std::ofstream(script) << frontScript(shots);
        // Settings and storage point into the temporary folder, so the run neither sees nor
        // changes those of an installed game. Its output goes to a file, to be shown if the exit
        // code is not 0.
        std::string cmd = kitchen_test::kitchenCommand("--headless --fast --size " + size + " --script " + script +
                                                       " --writable " + dir.path() + "/w --storage " + dir.path() +
                                                       "/s > " + dir.path() + "/out.txt 2>&1");
        ASSERT_EQ(std::system(cmd.c_str()), 0) << readFile(dir.path() + "/out.txt");
        for (const auto& [name, holds] : shotExpectations()) {
            int pw = 0, ph = 0;
            ASSERT_TRUE(pngSize(shots + "/" + name, pw, ph)) << name;
            EXPECT_EQ(pw, w) << name;
            EXPECT_EQ(ph, ht) << name;
        }
    }
}

// The full-screen pictures are 1400 x 720. On a 20:9 phone (1422 points wide) or a nearly
// square foldable (769 points high) they are enlarged just enough to reach every edge; on
// the shapes they already cover they keep their own size. One row a screen: how it is
// built and which of its pictures must cover the screen.
TEST(Screens, BackdropsReachEveryEdgeOfTheScreenOnEveryShape) {
    using Pictures = std::function<std::vector<engine::Node*>(Harness&)>;
    using Step = std::function<StepLayer*(GameLayer*)>;
    // The backdrops are given as a function and not as nodes, because they can only be looked up
    // once the scene, and the step if there is one, has been built.
    struct Screen {
        const char* name;
        int chooseType;
        std::function<engine::Scene*()> make;
        Pictures backdrops;
        Step step = {};  // shown by the game scene's layer as its step
    };
    auto byFile = [](const char* file) {
        // The lambda keeps only the pointer to the name, which is enough because the rows pass
        // string literals. A picture that is not found comes back as null and is caught by the
        // assertion in the loop.
        return Pictures([file](Harness& h) { return std::vector<engine::Node*>{h.findBySprite(file)}; });
    };
    auto wallAndTableOf = [](const char* wall, const char* table) {
        return Pictures([wall, table](Harness& h) {
            return std::vector<engine::Node*>{h.findBySprite(wall), h.findBySprite(table)};
        });
    };
    auto game = [] { return GameScene::create(); };
    Step decoration = [](GameLayer* g) -> StepLayer* { return DecorationLayer::create(g); };
    // The decorated dish stands on the table; the baked pizza lies on its own counter.
    auto wallAndTable = [](Harness& h) {
        auto* deco = h.findFirst<DecorationLayer>();
        std::vector<engine::Node*> out = {deco->m_Background};
        // The search is kept to the decoration layer, as the game scene uses the same table
        // picture for its pasta kitchen and could otherwise be the one found. Type 3, the baked
        // pizza, has only its background to check.
        if (CHOOSE_TYPE != 3) out.push_back(h.findBySprite("images/background/choose_table.png", deco));
        return out;
    };
    const Screen screens[] = {
        {"home", -1, [] { return HomeScene::create(); }, byFile("images/background/start_bg.png")},
        {"select", -1, [] { return SelectScene::create(); }, byFile("images/background/choose_bg.png")},
        {"game", 0, game, byFile("images/background/pizza_bg.png")},
        {"album", -1, [] { return FavScene::create(); }, byFile("images/shop_fav/fav.png")},
        {"toppings", 0, game,
         [](Harness& h) { return std::vector<engine::Node*>{h.findFirst<PizzaDecorationLayer>()->m_Background}; },
         [](GameLayer* g) -> StepLayer* { return PizzaDecorationLayer::create(g); }},
        {"pasta kitchen", 1, game, wallAndTableOf("images/pastaStep/bg.png", "images/background/choose_table.png")},
        {"risotto board", 2, game, byFile("images/background/risotto_bg.png")},
        {"risotto stove", 2, game, wallAndTableOf("images/risottoStep/bg_1.png", "images/risottoStep/ristto_table.png"),
         [](GameLayer* g) -> StepLayer* { return risottoStepLayer2::create(g); }},
        {"pasta decoration", 1, game, wallAndTable, decoration},
        {"risotto decoration", 2, game, wallAndTable, decoration},
        {"pizza decoration", 3, game, wallAndTable, decoration},
    };
    // The window is scaled to the design area before it is measured in points. 1200 x 540 gives
    // 1200 * 640 / 540 = 1422 points of width, past the picture's 1400. 1104 x 884 gives 884 * 960
    // / 1104 = 769 points of height, past its 720. 1024 x 768 comes to exactly 720.
    for (auto [w, ht] : {std::pair{960, 640}, {1138, 640}, {1024, 768}, {1387, 640}, {960, 720}, {1200, 540},
                         {1104, 884}}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " " + std::to_string(w) + "x" + std::to_string(ht));
            Harness h(w, ht);
            resetDecorationState();
            // Set before the scene is made: the rows of the game scene all use the same create
            // call, and this value decides which kitchen it builds.
            CHOOSE_TYPE = screen.chooseType;
            h.setUpScreen();
            // Half a point of slack keeps a shape that just fits, such as one 720 points high,
            // from being counted as too large through rounding.
            const bool pictureCovers = Director::getInstance()->getVisibleSize().width <= 1400.5f &&
                                       Director::getInstance()->getVisibleSize().height <= 720.5f;
            h.runScene(screen.make());
            if (screen.step) {
                GameLayer* g = h.findFirst<GameLayer>();
                ASSERT_NE(g, nullptr);
                g->doFirstStep(screen.step(g));
                h.advance(2.5f);  // the whole entrance
            }
            for (engine::Node* backdrop : screen.backdrops(h)) {
                ASSERT_NE(backdrop, nullptr);
                // Both corners pass through the backdrop's scale and its parents, so low and high
                // are where the picture really ends on the screen.
                const Vec2 low = backdrop->convertToWorldSpace(Vec2(0, 0));
                const engine::Size size = backdrop->getContentSize();
                const Vec2 high = backdrop->convertToWorldSpace(Vec2(size.width, size.height));
                const engine::Rect screenRect = visibleRect();
                // The comparisons are one-sided: a picture may reach past the screen but may not
                // fall short of it by more than rounding.
                EXPECT_LE(low.x, screenRect.getMinX() + 0.01f);
                EXPECT_LE(low.y, screenRect.getMinY() + 0.01f);
                EXPECT_GE(high.x, screenRect.getMaxX() - 0.01f);
                EXPECT_GE(high.y, screenRect.getMaxY() - 0.01f);
                if (pictureCovers) {
                    // Reaching every edge is not enough on these shapes: the picture must not have
                    // been enlarged at all.
                    EXPECT_EQ(backdrop->getScaleX(), 1.0f);
                }
            }
            // Dish type and decoration are globals that outlive the harness, so they are put back
            // for the next screen and for the tests that follow; -1 stands for no dish chosen.
            resetDecorationState();
            CHOOSE_TYPE = -1;
        }
    }
}
