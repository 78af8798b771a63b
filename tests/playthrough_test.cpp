// Each dish played from its script (tests/scripts/<dish>.txt) the way a child plays it:
// launch, the cooking steps, decoration, eating, a favourite and the album. The script's
// parts ("#@ name" lines) are played one by one in-process, each followed by a look at
// where the game got to; the real binary plays the whole script on two screen shapes and
// saves its pictures; and leaving the game with the back key after the parts a dish names
// lands on a clean home screen from which a second dish plays the same way.
//
// A dish is one row of kDishes: its script, the checks of its own parts, and the parts
// after which the child leaves. Parts every dish shares (launch, eating, the album) are
// checked by sharedChecks unless the dish has its own check of that name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "decoration/DecorationLayer.h"
#include "decoration/PizzaDecorationLayer.h"
#include "eat/EatLayer.h"
#include "eat/FavLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "shell/AdapterScreen.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "paint/MyPaintSprite.h"
#include "paint/ScribbleTouchNode.h"
#include "platform/desktop/Script.h"
#include "recipes/pasta/PastaStepLayer1.h"
#include "recipes/pasta/PastaStepLayer2.h"
#include "recipes/pasta/PastaStepLayer3.h"
#include "recipes/pasta/PastaStepLayer4.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "recipes/pizza/PizzaStepLayer4.h"
#include "recipes/pizza/StepLayer1.h"
#include "recipes/risotto/risottoStepLayer1.h"
#include "recipes/risotto/risottoStepLayer2.h"
#include "screens/HomeLayer.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "shell/GameState.h"
#include "shell/Scenes.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/Harness.h"
#include "tests/support/StepStage.h"

namespace fs = std::filesystem;
using desktop::ScriptCommand;
using engine::Director;
using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;
using kitchen_test::pngSize;
using kitchen_test::readFile;

namespace {

// For 960 and 640 this gives "960x640". It names output folders and is also passed to the binary
// as --size, so the format has to suit both.
std::string sizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The script with its shots written into `shotDir`.
std::string scriptText(const std::string& script, const std::string& shotDir) {
    std::string text = readFile(std::string(KITCHEN_SOURCE_DIR) + "/tests/scripts/" + script);
    const std::string key = "SHOTDIR";
    // The search goes on after the text just put in, so a folder path that itself contains the key
    // is not replaced again and the loop ends.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + shotDir.size()))
        text.replace(at, key.size(), shotDir);
    return text;
}

// One named stretch of a script. The name is the key under which playAndCheck looks up what must
// hold once the commands are played.
struct Part {
    std::string name;
    std::vector<ScriptCommand> commands;
};

// The script cut at its "#@ name" lines; the commands keep their line numbers.
std::vector<Part> scriptParts(const std::string& script, const std::string& shotDir) {
    // The parser and the heading scan below read this same string, so a command's line number and
    // a heading's line number can be compared.
    std::string text = scriptText(script, shotDir);
    std::vector<ScriptCommand> all;
    std::string error;
    // The expectation is not fatal, because gtest's fatal ones need a function returning void.
    // After a parse error the cutting goes on with the commands that were read.
    EXPECT_TRUE(desktop::parseScript(text, all, error)) << error;
    std::vector<std::pair<int, std::string>> starts;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (line.rfind("#@ ", 0) == 0) starts.push_back({number, line.substr(3)});
    std::vector<Part> parts;
    // Each heading gets a part here, even one with no commands under it, so such a part is still
    // checked. It also makes an index into starts good for parts.
    for (const auto& [number, name] : starts) parts.push_back({name, {}});
    for (const ScriptCommand& c : all) {
        size_t i = 0;
        while (i + 1 < starts.size() && starts[i + 1].first < c.line) ++i;
        // A command above the first heading is reported and then put into the first part. A script
        // with no heading at all has no part to put it in, hence the test for empty below.
        EXPECT_FALSE(starts.empty() || starts[0].first > c.line) << "script line " << c.line << " is in no part";
        if (!parts.empty()) parts[i].commands.push_back(c);
    }
    return parts;
}

// Plays a part without its shots: the in-process runs look at the game, not at pictures.
void play(Harness& h, const Part& part) {
    std::vector<ScriptCommand> touches;
    for (const ScriptCommand& c : part.commands)
        if (c.kind != ScriptCommand::Kind::Shot) touches.push_back(c);
    desktop::playScript(touches, h.driver());
}

// Gives null when the current scene is of another type, so a non-null answer is in itself the
// proof that the game reached that scene.
template <class T>
T* running() {
    return dynamic_cast<T*>(Director::getInstance()->getRunningScene());
}

GameLayer* game(Harness& h) { return h.findFirst<GameLayer>(); }

// The step the game is on, or null when there is no game layer or the step is of another type. The
// checks use this to tell that the step before has handed over.
template <class T>
T* step(Harness& h) {
    GameLayer* g = game(h);
    return g ? dynamic_cast<T*>(g->currentStep) : nullptr;
}

// The binary test spells out this same layout below its own storage folder, so the two have to
// change together.
std::string favFolder(Harness& h) { return h.storageDir() + "/Food/fav"; }

// The error code keeps a missing folder from throwing: it reads as an empty album. A check that
// needs the folder itself to exist must ask for it separately. The order of the paths is not
// defined.
std::vector<std::string> favourites(Harness& h) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(favFolder(h), ec))
        if (e.is_regular_file() && e.path().extension() == ".png") out.push_back(e.path().string());
    return out;
}

// Every looping effect that was started has been stopped since.
bool everyLoopStopped() {
    // Works on the request log, not on what is audible. Starting loop 7 and then stopping 7
    // passes; a stop of 7 that comes before the start does not count. An empty log passes, so this
    // says nothing about whether a loop was ever started.
    const auto& log = engine::AudioEngine::getInstance()->getRequests();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].kind != "playEffect" || !log[i].loop) continue;
        // The search begins one entry past the start being looked at, as a stop logged earlier
        // cannot belong to it.
        bool stopped = std::any_of(log.begin() + static_cast<long>(i) + 1, log.end(), [&](const engine::AudioRequest& r) {
            return (r.kind == "stopEffect" && r.id == log[i].id) || r.kind == "stopAllEffects";
        });
        if (!stopped) return false;
    }
    return true;
}

// Tells that the loop was started at some point in the log, not that it still runs. The checks
// pair it with loopEffectId or everyLoopStopped for that.
bool loopPlayed(const std::string& name) {
    const auto& log = engine::AudioEngine::getInstance()->getRequests();
    return std::any_of(log.begin(), log.end(), [&](const engine::AudioRequest& r) {
        return r.kind == "playEffect" && r.loop && r.path == "Sounds/" + name;
    });
}

// Looks at direct children and skips those that are not tools. A null node gives an empty list, so
// a missing layer shows up as a wrong count instead of a crash.
std::vector<ToolSprite*> toolsIn(engine::Node* node) {
    std::vector<ToolSprite*> out;
    if (node)
        for (engine::Node* n : node->getChildren())
            if (auto* t = dynamic_cast<ToolSprite*>(n)) out.push_back(t);
    return out;
}

// How many of the placed items still lie where a tapped item lands (the middle of the
// design area): the script pushes all but the last untouched one aside.
int leftWhereTheyLanded(engine::Node* node) {
    // (480, 320) is the middle of the 960 by 640 design area. The adapter turns it into the
    // matching point of the current screen, which lets the same test serve all shapes.
    engine::Vec2 landing = AdapterScreen::getInstance()->getExactPostion(engine::Vec2(480, 320));
    int n = 0;
    // The comparison adds 0 or 1. Four toppings with three dragged away give 1. A null or empty
    // node gives 0 as well, so callers check the number of tools alongside.
    for (ToolSprite* t : toolsIn(node)) n += t->getPosition().distance(landing) < 5;
    return n;
}

// Where each part of the script must leave the game.
struct Context {
    std::string keep;  // folder for the saved favourite, empty: not kept
};
using Check = std::function<void(Harness&, Context&)>;

using Checks = std::map<std::string, Check>;

// The eating screen after the script's bites at `bites`: one sound each, and on the
// design-sized screen (where the edible picture is the screen, point for point) a hole
// at every one.
void checkBites(Harness& h, std::initializer_list<Vec2> bites) {
    EatLayer* eat = h.findFirst<EatLayer>();
    ASSERT_NE(eat, nullptr);
    // The count runs over the request log, so bites of an earlier dish would be added in.
    // LeavingTheGame clears the log between its two rounds for this reason.
    EXPECT_EQ(kitchen_test::soundRequests("playEffect", "eat.mp3"), static_cast<int>(bites.size()));
    // The caller owns this image and releases it at the end. The fatal check that follows can
    // return early only when there is nothing to release.
    engine::Image* image = eat->m_EatNode->getCanvas()->newImage(false);
    ASSERT_NE(image, nullptr);
    if (image->getWidth() == 960 && image->getHeight() == 640) {
        // Points count y up from the bottom, picture rows count down from the top: the bite at
        // (400, 350) is looked up in row 639 - 350 = 289. Alpha must be exactly 0, so a
        // half-erased spot fails.
        for (Vec2 p : bites)
            EXPECT_EQ(image->getPixel(static_cast<int>(p.x), 639 - static_cast<int>(p.y)).a, 0)
                << "no bite at " << p.x << "," << p.y;
    }
    image->release();
}

// Parts every dish's script has, checked the same way unless the dish says otherwise.
const Checks& sharedChecks() {
    static const Checks table = {
        {"launch",
         [](Harness& h, Context&) {
             ASSERT_NE(running<HomeScene>(), nullptr);
             EXPECT_TRUE(h.findFirst<HomeLayer>()->homeMenu->isEnabled());
         }},
        {"eat",
         [](Harness& h, Context&) {
             checkBites(h, {Vec2(400, 350), Vec2(520, 400), Vec2(460, 250), Vec2(600, 300), Vec2(350, 280)});
         }},
        {"favourite",
         [](Harness& h, Context& c) {
             ASSERT_NE(running<EatScene>(), nullptr);
             EXPECT_EQ(h.findFirst<Dialog>(), nullptr) << "the result is still open";
             auto saved = favourites(h);
             ASSERT_EQ(saved.size(), 1u);
             engine::Image picture;
             EXPECT_TRUE(picture.initWithImageFile(saved[0]));
             EXPECT_GT(picture.getWidth(), 0);
             // The frame and the mask that made it are not kept for the rest of the meal.
             engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
             EXPECT_EQ(cache->getTextureForKey("images/shop_fav/mask.png"), nullptr);
             EXPECT_EQ(cache->getTextureForKey("images/shop_fav/myfav_box.png"), nullptr);
             if (!c.keep.empty()) fs::copy_file(saved[0], c.keep + "/favourite.png", fs::copy_options::overwrite_existing);
         }},
        {"home",
         [](Harness& h, Context&) {
             ASSERT_NE(running<HomeScene>(), nullptr);
             EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
             EXPECT_EQ(decorationLayer, nullptr);
             EXPECT_EQ(foodLayer, nullptr);
             EXPECT_TRUE(h.findFirst<HomeLayer>()->homeMenu->isEnabled());
         }},
        {"album",
         [](Harness& h, Context&) {
             ASSERT_NE(running<FavScene>(), nullptr);
             EXPECT_EQ(h.findFirst<FavLayer>()->m_FavPaths.size(), 1u);
         }},
        {"delete",
         [](Harness& h, Context&) {
             ASSERT_NE(running<HomeScene>(), nullptr) << "not back home";
             EXPECT_TRUE(favourites(h).empty()) << "the favourite was not deleted";
             EXPECT_TRUE(fs::is_directory(favFolder(h)));
         }},
    };
    return table;
}

const Checks& pizzaChecks() {
    static const Checks table = {
        {"select",
         [](Harness& h, Context&) {
             ASSERT_NE(running<GameScene>(), nullptr);
             EXPECT_EQ(CHOOSE_TYPE, 0);
             ASSERT_NE(step<StepLayer1>(h), nullptr);
             EXPECT_EQ(step<StepLayer1>(h)->m_iStep, 0);
         }},
        {"pour",
         [](Harness& h, Context&) {
             StepLayer1* s = step<StepLayer1>(h);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->m_iStep, 6) << "all five in, the bowl going aside";
             for (ToolSprite* t : {s->m_pSalt, s->m_pYeast, s->m_pSugar, s->m_pWater, s->m_pFlour})
                 EXPECT_EQ(t, nullptr) << "an ingredient is still out";
         }},
        {"stir",
         [](Harness& h, Context&) {
             ASSERT_NE(step<PizzaStepLayer2>(h), nullptr);
             EXPECT_EQ(game(h)->backgroundContent->getChildrenCount(), 0u) << "the bowl is still there";
         }},
        {"roll", [](Harness& h, Context&) { ASSERT_NE(step<PizzaStepLayer3>(h), nullptr); }},
        {"oil",
         [](Harness& h, Context&) {
             PizzaStepLayer3* s = step<PizzaStepLayer3>(h);
             ASSERT_NE(s, nullptr);
             ASSERT_NE(s->m_pOilCanvas, nullptr);
             EXPECT_GT(s->m_pOilCanvas->getPecent(), 0.985);
             EXPECT_TRUE(s->m_pBrush->isCancelled()) << "the oil did not finish";
         }},
        {"sauce",
         [](Harness& h, Context&) {
             PizzaStepLayer3* s = step<PizzaStepLayer3>(h);
             ASSERT_NE(s, nullptr);
             ASSERT_NE(s->m_pSauceCanvas, nullptr);
             EXPECT_GT(s->m_pSauceCanvas->getPecent(), 0.985);
             EXPECT_TRUE(s->m_pSpoon->isCancelled()) << "the sauce did not finish";
         }},
        {"cheese",
         [](Harness& h, Context&) {
             PizzaStepLayer3* s = step<PizzaStepLayer3>(h);
             ASSERT_NE(s, nullptr);
             EXPECT_NE(s->m_pCheeseBar, nullptr) << "the cheese is not being grated";
             EXPECT_NE(AudioHelp::getInstance()->loopEffectId, 0u);
             EXPECT_TRUE(loopPlayed("grate cheese.mp3"));
             EXPECT_FALSE(everyLoopStopped()) << "the grating sound stopped early";
         }},
        {"toppings",
         [](Harness& h, Context&) {
             ASSERT_NE(step<PizzaStepLayer4>(h), nullptr);
             EXPECT_EQ(toolsIn(foodLayer).size(), 4u);
             EXPECT_EQ(leftWhereTheyLanded(foodLayer), 1) << "three toppings are pushed about on the pizza";
             EXPECT_EQ(AudioHelp::getInstance()->loopEffectId, 0u);
         }},
        {"oven",
         [](Harness& h, Context&) {
             PizzaStepLayer4* s = step<PizzaStepLayer4>(h);
             ASSERT_NE(s, nullptr);
             // The kitchen, hidden behind the toppings' backdrop, is back behind the oven.
             EXPECT_TRUE(game(h)->kitchen->isVisible());
             EXPECT_FALSE(game(h)->backgroundSprite->getTexture()->isPutAway());
             ASSERT_NE(s->m_pPizzaInOven, nullptr) << "the pizza is not in the oven";
             EXPECT_TRUE(endsWith(s->m_pPizzaInOven->getFileName(), "5/pizza_pizza oven.png"));
             // The toppings the script placed went in with it.
             EXPECT_NE(s->m_pPizzaInOven->getChildByTag(PizzaStepLayer4::kToppingsTag), nullptr)
                 << "the child's toppings are not on the pizza in the oven";
             EXPECT_NE(h.findFirst<engine::ParticleSystem>(s->m_pOven), nullptr) << "no flames";
         }},
        {"decoration",
         [](Harness& h, Context&) {
             EXPECT_EQ(CHOOSE_TYPE, 3);
             ASSERT_NE(game(h), nullptr);
             EXPECT_TRUE(game(h)->decorationShown);
             EXPECT_NE(h.findFirst<DecorationLayer>(), nullptr);
             // The table's own backdrop hides the whole kitchen: its picture is out of memory.
             EXPECT_TRUE(game(h)->backgroundSprite->getTexture()->isPutAway());
             // The baked toppings came along.
             EXPECT_EQ(toolsIn(foodLayer).size(), 4u);
             EXPECT_EQ(leftWhereTheyLanded(foodLayer), 1) << "three toppings are pushed about on the pizza";
         }},
        {"dress",
         [](Harness&, Context&) {
             ASSERT_NE(running<EatScene>(), nullptr);
             EXPECT_EQ(toolsIn(decorationLayer).size(), 3u);
             EXPECT_EQ(leftWhereTheyLanded(decorationLayer), 0) << "the three decorations are pushed about";
             EXPECT_EQ(CHOOSE_NAPKIN_TYPE, 1);
         }},
    };
    return table;
}

// The end the plated dishes (pasta, risotto) share: the decoration of dish `dish`, two
// garnishes, and bites on a plate, added to the dish's own checks.
Checks withPlatedEnding(int dish, Checks own) {
    // The table comes in by value, is changed and handed back. Assigning through [] replaces a
    // check of the same name already in it. The dish number is captured by value because the
    // lambda lives on in a static table after this call.
    own["decoration"] = [dish](Harness& h, Context&) {
        EXPECT_EQ(CHOOSE_TYPE, dish);
        ASSERT_NE(game(h), nullptr);
        EXPECT_TRUE(game(h)->decorationShown);
        EXPECT_NE(h.findFirst<DecorationLayer>(), nullptr);
    };
    own["dress"] = [](Harness&, Context&) {
        ASSERT_NE(running<EatScene>(), nullptr);
        EXPECT_EQ(toolsIn(decorationLayer).size(), 2u) << "the two garnishes";
        EXPECT_EQ(leftWhereTheyLanded(decorationLayer), 0) << "both garnishes are pushed onto the dish";
    };
    // Takes the place of the shared "eat" check, since playAndCheck looks in the dish's own table
    // first. There are four bites here, not five.
    own["eat"] = [](Harness& h, Context&) {
        checkBites(h, {Vec2(420, 230), Vec2(520, 240), Vec2(470, 180), Vec2(580, 190)});
    };
    return own;
}

const Checks& pastaChecks() {
    using P1 = PastaStepLayer1;
    using P3 = PastaStepLayer3;
    using P4 = PastaStepLayer4;
    static const Checks table = withPlatedEnding(1, {
        {"select",
         [](Harness& h, Context&) {
             ASSERT_NE(running<GameScene>(), nullptr);
             EXPECT_EQ(CHOOSE_TYPE, 1);
             ASSERT_NE(step<P1>(h), nullptr);
             EXPECT_EQ(step<P1>(h)->m_iStep, 0);
         }},
        {"ingredients",
         [](Harness& h, Context&) {
             ASSERT_NE(step<P1>(h), nullptr);
             EXPECT_TRUE(step<P1>(h)->m_vTools.empty()) << "an ingredient is still out";
         }},
        {"mix",
         [](Harness& h, Context&) {
             ASSERT_NE(step<P1>(h), nullptr);
             EXPECT_NE(step<P1>(h)->m_pRollingPin, nullptr) << "the board did not come";
         }},
        {"roll", [](Harness& h, Context&) { ASSERT_NE(step<PastaStepLayer2>(h), nullptr); }},
        {"shape", [](Harness& h, Context&) { ASSERT_NE(step<P3>(h), nullptr); }},
        {"boil",
         [](Harness& h, Context&) {
             P3* s = step<P3>(h);
             ASSERT_NE(s, nullptr);
             // The heat is compared with -1 because that is the value the step holds once the
             // water boils.
             EXPECT_EQ(s->m_iHeat, -1) << "the water does not boil";
             // The raw pasta and the pasta in the pot are two objects, so the move is checked from
             // both ends: the first gone, the second there.
             EXPECT_EQ(s->m_pRawPasta, nullptr) << "the pasta is not in the pot";
             EXPECT_NE(s->m_pPotPasta, nullptr);
             EXPECT_NE(AudioHelp::getInstance()->loopEffectId, 0u);
             EXPECT_TRUE(loopPlayed("boil.mp3"));
         }},
        {"cook",
         [](Harness& h, Context&) {
             P3* s = step<P3>(h);
             ASSERT_NE(s, nullptr);
             // Turning off the stove has to show in three places: the power flag, the fire node
             // and the boiling loop. After that the server must take touches, or the next part
             // could not scoop.
             EXPECT_FALSE(s->m_bIsPower);
             EXPECT_EQ(s->m_pFire, nullptr) << "the stove is still on";
             EXPECT_EQ(AudioHelp::getInstance()->loopEffectId, 0u);
             EXPECT_FALSE(s->m_pServer->isCancelled()) << "the server does not answer";
         }},
        {"scoop", [](Harness& h, Context&) { ASSERT_NE(step<P4>(h), nullptr); }},
        {"sauce_in",
         [](Harness& h, Context&) {
             P4* s = step<P4>(h);
             ASSERT_NE(s, nullptr);
             EXPECT_TRUE(s->m_vTools.empty()) << "an ingredient is still out";
             // A lower bound, not an exact step: the game may already have moved past 4 when the
             // part ends.
             EXPECT_GE(s->m_iStep, 4);
             EXPECT_NE(AudioHelp::getInstance()->loopEffectId, 0u);
         }},
        {"stir",
         [](Harness& h, Context&) {
             P4* s = step<P4>(h);
             ASSERT_NE(s, nullptr);
             // Equality also catches a count that runs on after the sauce is done.
             EXPECT_EQ(s->m_iFryCount, 90) << "the sauce is not done";
             EXPECT_EQ(s->m_pFire, nullptr) << "the stove is still on";
             EXPECT_EQ(AudioHelp::getInstance()->loopEffectId, 0u);
         }},
        {"serve",
         [](Harness& h, Context&) {
             ASSERT_NE(game(h), nullptr);
             // Prepared comes before shown: this part ends with the decoration ready, and the
             // "decoration" check then looks for decorationShown.
             EXPECT_TRUE(game(h)->decorationPrepared) << "the sauce was not poured";
             EXPECT_EQ(step<P4>(h)->m_iStep, 13);
         }},
    });
    return table;
}

const Checks& risottoChecks() {
    using R1 = risottoStepLayer1;
    using R2 = risottoStepLayer2;
    static const Checks table = withPlatedEnding(2, {
        {"select",
         [](Harness& h, Context&) {
             ASSERT_NE(running<GameScene>(), nullptr);
             EXPECT_EQ(CHOOSE_TYPE, 2);
             ASSERT_NE(step<R1>(h), nullptr);
             EXPECT_EQ(step<R1>(h)->m_iStep, 0);
         }},
        {"onion",
         [](Harness& h, Context&) {
             R1* s = step<R1>(h);
             ASSERT_NE(s, nullptr);
             // The onion's own tool must be gone and the garlic's must take touches, so this
             // catches a step number that moved on without the tools being changed over.
             EXPECT_EQ(s->m_iStep, 2) << "the onion is not cut and put away";
             EXPECT_EQ(s->m_pOnionTool, nullptr);
             EXPECT_FALSE(s->m_pGarlicTool->isCancelled()) << "the garlic did not come";
         }},
        {"garlic", [](Harness& h, Context&) { ASSERT_NE(step<R2>(h), nullptr); }},
        {"first_batch",
         [](Harness& h, Context&) {
             R2* s = step<R2>(h);
             ASSERT_NE(s, nullptr);
             // The bound leaves room for the step to advance while the pot boils. The emptied
             // containers below must be null, so one that is merely hidden fails.
             EXPECT_GE(s->m_iStep, 4) << "the first batch is not in";
             for (ToolSprite* t : {s->m_pOil, s->m_pRiceBowl, s->m_pBowl}) EXPECT_EQ(t, nullptr);
             EXPECT_NE(AudioHelp::getInstance()->loopEffectId, 0u);
             EXPECT_TRUE(loopPlayed("boil.mp3"));
         }},
        {"second_batch",
         [](Harness& h, Context&) {
             R2* s = step<R2>(h);
             ASSERT_NE(s, nullptr);
             EXPECT_GE(s->m_iStep, 9) << "the second batch is not in";
             EXPECT_TRUE(s->m_vTools.empty());
         }},
        {"stir",
         [](Harness& h, Context&) {
             R2* s = step<R2>(h);
             ASSERT_NE(s, nullptr);
             // Reaching 13 ends the stirring but not the cooking: the pot still boils, and the
             // loop is checked for silence in "off", once the knob has been turned.
             EXPECT_EQ(s->m_iStep, 13) << "the rice is not cooked";
             EXPECT_TRUE(endsWith(s->m_pRice->getFileName(), "rice5_skillet.png"));
             EXPECT_FALSE(s->m_pSwitch->isCancelled()) << "the knob does not answer";
         }},
        {"off",
         [](Harness& h, Context&) {
             ASSERT_NE(game(h), nullptr);
             EXPECT_TRUE(game(h)->decorationPrepared);
             EXPECT_EQ(AudioHelp::getInstance()->loopEffectId, 0u);
         }},
    });
    return table;
}

// The part after which the child presses back; the game must land on a clean home screen,
// and a second dish must play the same way.
struct LeaveCase {
    // Has to match a heading of the dish's script, or partsUpTo reports a failure. It also goes
    // into the test's name, where gtest accepts letters, digits and underscores.
    const char* after;
    const char* showing;  // what is on the screen then
};

struct Dish {
    const char* name;
    const char* script;  // in tests/scripts, with SHOTDIR where the pictures go
    // A function and not the table itself, so the checks are built when a test first asks for them
    // and not while kDishes is being set up.
    const Checks& (*checks)();
    std::vector<LeaveCase> leaveAfter;
    // Pizza leaves this out and so expects an empty album at the end; pasta and risotto give 1.
    size_t albumLeft = 0;  // favourites the script leaves in the album
};

// A new row is picked up by both suites: two DishScript tests for the dish and one LeavingTheGame
// test for each entry of leaveAfter, at present 10 + 8 + 5 = 23. Leave keeps pointers into this
// array, so it has to last as long as the tests.
const Dish kDishes[] = {
    {"pizza",
     "pizza.txt",
     pizzaChecks,
     {
         {"select", "the bowl sliding in"},
         {"pour", "the bowl going aside"},
         {"stir", "the rolling step"},
         {"roll", "the oil step"},
         {"oil", "the sauce sliding in"},
         {"cheese", "the cheese being grated"},
         {"toppings", "the oven step"},
         {"oven", "the flames"},
         {"decoration", "the decoration"},
         {"eat", "the bitten pizza"},
     }},
    {"pasta",
     "pasta.txt",
     pastaChecks,
     {
         {"select", "the mixer sliding in"},
         {"mix", "the board with the rolling pin"},
         {"shape", "the boiling step"},
         {"boil", "the pasta boiling"},
         {"scoop", "the skillet step"},
         {"sauce_in", "the skillet on the flame"},
         {"decoration", "the decoration"},
         {"eat", "the bitten pasta"},
     },
     1},
    {"risotto",
     "risotto.txt",
     risottoChecks,
     {
         {"select", "the board sliding in"},
         {"onion", "the garlic on its way"},
         {"first_batch", "the pot boiling"},
         {"stir", "the hand at the knob, still boiling"},
         {"decoration", "the decoration"},
     },
     1},
};

// gtest finds this through the namespace of Dish and prints "pizza" in place of the raw bytes of
// the struct.
void PrintTo(const Dish& d, std::ostream* os) { *os << d.name; }

// Whatever part was played: every picture the screen on show uses has its pixels, and a step
// made ahead of time (waiting for the next button) holds none of its own pictures from files
// until it is on the stage.
void checkPicturesInMemory(Harness& h) {
    std::vector<engine::Texture2D*> shown, waiting;
    h.runningScene()->listTextures(shown);
    for (engine::Texture2D* t : shown) EXPECT_FALSE(t->isPutAway()) << t->getPath() << " is on show without its pixels";
    GameLayer* g = game(h);
    if (!g) return;
    if (g->nextStep && !g->nextStep->getParent()) g->nextStep->listTextures(waiting);
    if (g->preparedDecoration && !g->preparedDecoration->getParent()) g->preparedDecoration->listTextures(waiting);
    for (engine::Texture2D* t : waiting) {
        if (t->canPutAway() && std::find(shown.begin(), shown.end(), t) == shown.end()) {
            EXPECT_TRUE(t->isPutAway()) << t->getPath() << " is held for a step not on the stage yet";
        }
    }
}

void playAndCheck(Harness& h, const Dish& dish, const Part& part, Context& c) {
    SCOPED_TRACE("after the part \"" + part.name + "\"");
    play(h, part);
    const Checks& own = dish.checks();
    auto check = own.find(part.name);
    if (check == own.end()) check = sharedChecks().find(part.name);
    ASSERT_NE(check, sharedChecks().end()) << "nothing says where this part ends";
    check->second(h, c);
    checkPicturesInMemory(h);
}

// Gathers the matching lines instead of stopping at the first. The answer is whether `which` holds
// text, so callers pass an empty string. The match depends on the engine's exact wording: a
// reworded message there must be changed here too.
bool missingResources(const engine::LogCapture& log, std::string& which) {
    for (const std::string& line : log.lines())
        if (line.find("TextureCache: cannot load") != std::string::npos ||
            line.find("AudioEngine: cannot play") != std::string::npos)
            which += line + "\n";
    return !which.empty();
}

// The design shape, a 16:9 screen, a 4:3 tablet and a 20:9 phone: the edges move out on
// each axis, and the scripts touch edge-placed things from their edges.
const std::pair<int, int> kShapes[] = {{960, 640}, {1138, 640}, {1024, 768}, {2400, 1080}};
// The game binary's pictures, drawn whole, on the narrowest and the widest of them.
const std::pair<int, int> kBinaryShapes[] = {{960, 640}, {2400, 1080}};

}  // namespace

class DishScript : public testing::TestWithParam<Dish> {};

TEST_P(DishScript, AChildMakesItFromLaunchToTheAlbumOnEveryShape) {
    const Dish& dish = GetParam();
    for (auto [w, ht] : kShapes) {
        SCOPED_TRACE(sizeName(w, ht));
        Harness h(w, ht);
        AudioHelp::getInstance()->reload();
        // The checks read the state of the game and not the frame, so the drawing can be left out.
        // It is switched on again after the loop, which a failed part leaves by break and not by
        // return.
        Director::getInstance()->setSkipDrawing(true);
        Context c;
        c.keep = Harness::outputDir() + "/" + dish.name + "-" + sizeName(w, ht);
        fs::create_directories(c.keep);
        h.startGame();
        // "shots" merely fills the place of the folder: play() drops the shot commands, so nothing
        // is written there.
        for (const Part& part : scriptParts(dish.script, "shots")) {
            playAndCheck(h, dish, part, c);
            if (HasFatalFailure()) break;
        }
        Director::getInstance()->setSkipDrawing(false);
        std::string missing;
        EXPECT_FALSE(missingResources(h.log(), missing)) << missing;
        // Without a device no sound file is ever opened, and the check above proves nothing.
        EXPECT_FALSE(h.log().contains("AudioEngine: no audio device"));
        EXPECT_TRUE(everyLoopStopped());
        // The decoration state is shared by the whole process, so it is cleared before the next
        // shape starts its own game.
        resetDecorationState();
    }
}

// The real binary plays the whole script headless; the pictures are for people to look at.
TEST_P(DishScript, TheGameBinaryPlaysItAndSavesEveryPicture) {
    const Dish& dish = GetParam();
    for (auto [w, ht] : kBinaryShapes) {
        std::string size = sizeName(w, ht);
        SCOPED_TRACE(size);
        std::string shots = Harness::outputDir() + "/" + dish.name + "-" + size;
        fs::create_directories(shots);
        std::vector<std::string> expected;
        // The pictures to expect are taken from the script itself, with the same folder that is
        // written into the copy the binary plays.
        for (const Part& part : scriptParts(dish.script, shots))
            for (const ScriptCommand& c : part.commands)
                if (c.kind == ScriptCommand::Kind::Shot) expected.push_back(c.file);
        // Without this a script that takes no pictures would pass the loops below with nothing
        // compared.
        ASSERT_FALSE(expected.empty());
        std::error_code ec;
        // Pictures of an earlier run are removed first, or they would pass for new ones. The error
        // code is ignored, as a file that is not there is fine.
        for (const std::string& file : expected) fs::remove(file, ec);

        kitchen_test::TempDir dir;
        std::string script = dir.path() + "/" + dish.script;
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully written before the binary opens it.
        std::ofstream(script) << scriptText(dish.script, shots);
        std::string out = dir.path() + "/out.txt";
        // Both output streams go into one file. It is shown when the run fails and searched for
        // messages afterwards, since the binary is a process of its own and the harness log does
        // not see it.
        std::string cmd = kitchen_test::kitchenCommand("--headless --fast --size " + size + " --script " + script +
                                                       " --writable " + dir.path() + "/w --storage " + dir.path() +
                                                       "/s > " + out + " 2>&1");
        ASSERT_EQ(std::system(cmd.c_str()), 0) << readFile(out);
        for (const std::string& file : expected) {
            int pw = 0, ph = 0;
            ASSERT_TRUE(pngSize(file, pw, ph)) << file;
            EXPECT_EQ(pw, w) << file;
            EXPECT_EQ(ph, ht) << file;
        }
        std::string log = readFile(out);
        EXPECT_EQ(log.find("cannot load"), std::string::npos) << log;
        EXPECT_EQ(log.find("cannot play"), std::string::npos) << log;
        EXPECT_EQ(log.find("cannot save"), std::string::npos) << log;
        // The album holds what the script left there (its folder made in a storage folder
        // the host made).
        size_t pictures = 0;
        // Opening the folder sets or clears ec afresh, so the check after the loop speaks of the
        // album and not of the removals above. A missing folder gives no turns and an error, which
        // keeps it apart from an empty album.
        for (const auto& e : fs::directory_iterator(dir.path() + "/s/Food/fav", ec))
            if (e.path().extension() == ".png") ++pictures;
        EXPECT_FALSE(ec) << "no album folder: " << ec.message();
        EXPECT_EQ(pictures, dish.albumLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDish, DishScript, testing::ValuesIn(kDishes),
                         [](const testing::TestParamInfo<Dish>& info) { return std::string(info.param.name); });

// --- starting over with the back key ---

namespace {

struct Leave {
    const Dish* dish;
    LeaveCase when;
};

void PrintTo(const Leave& l, std::ostream* os) { *os << l.dish->name << " after " << l.when.after; }

std::vector<Leave> everyLeave() {
    std::vector<Leave> out;
    // Rows are taken by reference because their address is kept; the address of a copy would
    // dangle after the loop.
    for (const Dish& d : kDishes)
        for (const LeaveCase& c : d.leaveAfter) out.push_back({&d, c});
    return out;
}

class LeavingTheGame : public testing::TestWithParam<Leave> {};

// Takes the parts from `first` up to and including `last`. For launch, select, pour, stir with
// "pour" and first = 1 that is select, pour. An unknown name records a failure and still returns
// the parts to the end.
std::vector<Part> partsUpTo(const std::vector<Part>& all, const std::string& last, size_t first = 0) {
    std::vector<Part> out;
    for (size_t i = first; i < all.size(); ++i) {
        out.push_back(all[i]);
        if (all[i].name == last) return out;
    }
    ADD_FAILURE() << "no part " << last;
    return out;
}

}  // namespace

TEST_P(LeavingTheGame, BackKeyAndYesLandOnACleanHomeAndASecondDishPlaysTheSame) {
    const Dish& dish = *GetParam().dish;
    const LeaveCase& c = GetParam().when;
    Harness h;
    AudioHelp::getInstance()->reload();
    Director::getInstance()->setSkipDrawing(true);
    h.startGame();
    std::vector<Part> all = scriptParts(dish.script, "shots");
    Context context;
    // Once from launch, then again from the home screen the start-over led to.
    for (size_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first dish" : "second dish");
        // The second round skips part 0, the launch, because the game is already on the home
        // screen. This relies on the launch being the first part of the script.
        for (const Part& part : partsUpTo(all, c.after, round == 0 ? 0 : 1)) {
            playAndCheck(h, dish, part, context);
            if (HasFatalFailure()) return;
        }
        // Noted before leaving, because going home must not change the chosen dish.
        int chosen = CHOOSE_TYPE;
        h.back();
        h.advance(0.3f);
        // Collects the dialogs instead of finding the first, so a back key that opened two of them
        // is noticed. The count is fatal, as open[0] is read next.
        std::vector<engine::Node*> open = h.findAll([](engine::Node* n) { return dynamic_cast<Dialog*>(n) != nullptr; });
        ASSERT_EQ(open.size(), 1u) << "one question, not " << open.size();
        EXPECT_EQ(static_cast<Dialog*>(open[0])->contentLabel->getString(), Dialog::kStartOver);
        h.tap(580, 227);  // yes, as the script answers it
        h.advance(0.3f);
        // Marks the log after the tap has been dealt with, so a sound of the button itself lies
        // before the mark. With 40 entries at this point, the loop below looks from entry 40 on.
        size_t answered = engine::AudioEngine::getInstance()->getRequests().size();
        // A long wait, to give timers and actions left over from the dropped game the time to fire
        // and show themselves in the checks below.
        h.advance(5.0f);

        ASSERT_NE(running<HomeScene>(), nullptr);
        EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
        EXPECT_TRUE(h.findFirst<HomeLayer>()->homeMenu->isEnabled());
        EXPECT_EQ(AudioHelp::getInstance()->loopEffectId, 0u);
        EXPECT_TRUE(everyLoopStopped()) << "a looping sound is still running";
        const auto& requests = engine::AudioEngine::getInstance()->getRequests();
        for (size_t i = answered; i < requests.size(); ++i)
            EXPECT_NE(requests[i].kind, "playEffect") << "a sound of the dropped game: " << requests[i].path;
        EXPECT_EQ(decorationLayer, nullptr);
        EXPECT_EQ(foodLayer, nullptr);
        EXPECT_EQ(CHOOSE_TYPE, chosen);
        engine::AudioEngine::getInstance()->clearRequests();  // the second pizza counts its own sounds
    }
    Director::getInstance()->setSkipDrawing(false);
    std::string missing;
    EXPECT_FALSE(missingResources(h.log(), missing)) << missing;
}

INSTANTIATE_TEST_SUITE_P(EveryDish, LeavingTheGame, testing::ValuesIn(everyLeave()),
                         [](const testing::TestParamInfo<Leave>& info) {
                             // Gives names such as "pasta_after_sauce_in". They must differ from
                             // one another, which they do as long as a dish does not list the same
                             // part twice.
                             return std::string(info.param.dish->name) + "_after_" + info.param.when.after;
                         });
