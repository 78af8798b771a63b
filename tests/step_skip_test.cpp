// A cooking step that cannot be built (one of its pictures is missing, every other one is
// there) is skipped: the child, playing the dish's script up to it, lands on the step after
// it, or on the decoration when it was the last, with a log line that names it. Before,
// the game stayed on the finished step for ever.
//
// One row per case: the dish and its script, the picture taken away, the script part
// after which the step before it is done (for a first step: the dish chosen), and where
// the child must land.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "decoration/DecorationLayer.h"
#include "decoration/PizzaDecorationLayer.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/desktop/Script.h"
#include "recipes/pasta/PastaStepLayer2.h"
#include "recipes/pasta/PastaStepLayer4.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "recipes/pizza/PizzaStepLayer4.h"
#include "recipes/risotto/risottoStepLayer2.h"
#include "screens/SelectLayer.h"
#include "services/AudioHelp.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "tests/support/Harness.h"

using desktop::ScriptCommand;
using kitchen_test::Harness;
using kitchen_test::ResourcesWithout;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Part {
    std::string name;
    std::vector<ScriptCommand> commands;
};

// The script's parts ("#@ name" lines) up to and with `last`, without their shots.
std::vector<Part> partsUpTo(const std::string& script, const std::string& last) {
    std::string text = kitchen_test::readFile(std::string(KITCHEN_SOURCE_DIR) + "/tests/scripts/" + script);
    std::vector<Part> parts;
    std::istringstream in(text);
    std::string line, chunk;
    auto flush = [&] {
        if (parts.empty()) return;
        std::string error;
        std::vector<ScriptCommand> all;
        EXPECT_TRUE(desktop::parseScript(chunk, all, error)) << parts.back().name << ": " << error;
        for (const ScriptCommand& c : all)
            if (c.kind != ScriptCommand::Kind::Shot) parts.back().commands.push_back(c);
        chunk.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("#@ ", 0) == 0) {
            flush();
            if (!parts.empty() && parts.back().name == last) return parts;
            parts.push_back({line.substr(3), {}});
        } else if (line.rfind("shot ", 0) != 0) {
            chunk += line + "\n";
        }
    }
    flush();
    EXPECT_TRUE(!parts.empty() && parts.back().name == last) << "no part " << last;
    return parts;
}

GameLayer* game(Harness& h) { return h.findFirst<GameLayer>(); }

template <class Step>
std::function<bool(GameLayer*)> onStep() {
    return [](GameLayer* g) { return dynamic_cast<Step*>(g->currentStep) != nullptr; };
}

// The decoration of `dish` on the stage, with the dish type the eating screen will read.
std::function<bool(GameLayer*)> onDecoration(int dish) {
    return [dish](GameLayer* g) {
        auto* d = dynamic_cast<DecorationLayer*>(g->preparedDecoration);
        return g->decorationShown && d && d->getParent() && d->getDish() == dish && CHOOSE_TYPE == dish;
    };
}

struct Skip {
    const char* name;    // dish_step, for the test's name
    const char* script;  // in tests/scripts
    const char* hidden;  // the picture taken away
    const char* logged;  // what the log line says
    const char* after;   // the last script part played
    std::function<bool(GameLayer*)> arrived;
    bool first = false;  // the dish's first step: the child lands without a next button
};

void PrintTo(const Skip& s, std::ostream* os) { *os << s.name; }

const Skip kSkips[] = {
    {"pizza_mixing", "pizza.txt", "images/pizzaStep/1/yeast.png", "skipped the pizza's mixing step", "select",
     onStep<PizzaStepLayer2>(), true},
    {"pizza_sauce", "pizza.txt", "images/pizzaStep/4/brush0.png", "skipped the pizza's sauce step", "roll",
     onStep<PizzaDecorationLayer>()},
    {"pizza_toppings", "pizza.txt", "images/pizzaStep/pizza_bg1.png", "skipped the pizza's toppings step", "cheese",
     onStep<PizzaStepLayer4>()},
    {"pizza_oven", "pizza.txt", "images/pizzaStep/5/pizza peel_pizza oven.png", "skipped the pizza's oven step",
     "toppings", onDecoration(3)},
    {"pasta_mixing", "pasta.txt", "images/pastaStep/1/off_0.png", "skipped the pasta's mixing step", "select",
     onStep<PastaStepLayer2>(), true},
    {"pasta_boiling", "pasta.txt", "images/pastaStep/5/pastaTool .png", "skipped the pasta's boiling step", "shape",
     onStep<PastaStepLayer4>()},
    {"pasta_sauce", "pasta.txt", "images/pastaStep/6/tomatoes_0.png", "skipped the pasta's sauce step", "scoop",
     onDecoration(1)},
    {"risotto_cutting", "risotto.txt", "images/risottoStep/1/bowl2.png", "skipped the risotto's cutting step",
     "select", onStep<risottoStepLayer2>(), true},
    {"risotto_skillet", "risotto.txt", "images/risottoStep/2/powr_off.png", "skipped the risotto's skillet step",
     "garlic", onDecoration(2)},
};

bool until(Harness& h, const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        h.frame();
    }
    return done();
}

}  // namespace

class SkippedStep : public testing::TestWithParam<Skip> {};

TEST_P(SkippedStep, TheChildLandsOnWhatFollowsIt) {
    const Skip& c = GetParam();
    Harness h;
    AudioHelp::getInstance()->reload();
    ResourcesWithout resources(c.hidden);
    h.startGame();
    for (const Part& part : partsUpTo(c.script, c.after)) desktop::playScript(part.commands, h.driver());

    auto arrived = [&] { return game(h) && c.arrived(game(h)); };
    if (!c.first) {
        // The script may have pressed next already; otherwise the button must come.
        ASSERT_TRUE(until(h, [&] { return arrived() || (game(h) && game(h)->nextButton->isVisible()); }, 15))
            << "the step before it never handed over";
        if (!arrived()) h.tap(940, 320);
    }
    EXPECT_TRUE(until(h, arrived, 5));
    EXPECT_TRUE(h.log().contains(c.hidden)) << "the picture was not missing";
    EXPECT_TRUE(h.log().contains(c.logged)) << "no log line names the step";
    // It plays on from there.
    h.advance(3);
    ASSERT_NE(game(h), nullptr);
    EXPECT_TRUE(c.arrived(game(h)));
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleAndLast, SkippedStep, testing::ValuesIn(kSkips),
                         [](const testing::TestParamInfo<Skip>& info) { return std::string(info.param.name); });

// The oven left out, the decoration that follows the toppings is built once the child has
// placed them (it is handed over as their icons drop in): the pizza comes to the table
// with every topping baked, as from the oven.
TEST(SkippedStep, WithoutTheOvenTheToppingsPlacedComeToTheDecoration) {
    Harness h;
    AudioHelp::getInstance()->reload();
    ResourcesWithout resources("images/pizzaStep/5/pizza peel_pizza oven.png");
    h.startGame();
    for (const Part& part : partsUpTo("pizza.txt", "toppings")) desktop::playScript(part.commands, h.driver());
    ASSERT_TRUE(until(h, [&] { return game(h) && onDecoration(3)(game(h)); }, 5));
    auto* decoration = dynamic_cast<DecorationLayer*>(game(h)->preparedDecoration);
    ASSERT_NE(foodLayer, nullptr);
    EXPECT_EQ(foodLayer->getChildren().size(), 4u) << "the script places four toppings";
    bool inDecoration = false;
    for (engine::Node* n = foodLayer->getParent(); n; n = n->getParent()) inDecoration |= n == decoration;
    EXPECT_TRUE(inDecoration);
    for (engine::Node* topping : foodLayer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(topping);
        const std::string baked = DecorationLayer::bakedToppingPicture(topping);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(baked.empty());
        EXPECT_TRUE(kitchen_test::endsWith(sprite->getFileName(), baked)) << sprite->getFileName();
    }
}

// Nothing after a finished step can be built (a step and the decoration, or the decoration
// after the last step, miss a picture each; or every step and the decoration): the child is
// taken back to the dish choice with a log line, not left on the finished step for ever,
// and picking the dish again starts it again.
struct Stranded {
    const char* name;
    const char* script;
    std::vector<const char*> hidden;
    const char* after;  // the last script part played
    int dish;
    bool next;  // the finished step shows next first (the skipped step is in the middle)
};

void PrintTo(const Stranded& s, std::ostream* os) { *os << s.name; }

const Stranded kStranded[] = {
    {"pasta_sauce_and_decoration", "pasta.txt",
     {"images/pastaStep/6/tomatoes_0.png", "images/pastaStep/7/pasta_plate_0.png"}, "scoop", 1, true},
    {"risotto_skillet_and_decoration", "risotto.txt",
     {"images/risottoStep/2/powr_off.png", "images/risottoStep/3/food.png"}, "garlic", 2, true},
    {"pizza_oven_and_decoration", "pizza.txt",
     {"images/pizzaStep/5/pizza peel_pizza oven.png", "images/decorate/category/napkin/napkin15.png"}, "toppings", 0,
     false},
    {"pasta_decoration", "pasta.txt", {"images/pastaStep/7/pasta_plate_0.png"}, "serve", 1, false},
    {"risotto_everything", "risotto.txt",
     {"images/risottoStep/1/bowl2.png", "images/risottoStep/2/powr_off.png", "images/risottoStep/3/food.png"},
     "select", 2, false},
};

class StrandedDish : public testing::TestWithParam<Stranded> {};

TEST_P(StrandedDish, TheChildGoesBackToTheDishChoice) {
    const Stranded& c = GetParam();
    Harness h;
    AudioHelp::getInstance()->reload();
    std::vector<std::unique_ptr<ResourcesWithout>> gone;
    for (const char* file : c.hidden) gone.push_back(std::make_unique<ResourcesWithout>(file));
    h.startGame();
    for (const Part& part : partsUpTo(c.script, c.after)) desktop::playScript(part.commands, h.driver());

    auto choosing = [&] { return !game(h) && h.findFirst<SelectLayer>() != nullptr; };
    if (c.next && !choosing()) {
        ASSERT_TRUE(until(h, [&] { return choosing() || (game(h) && game(h)->nextButton->isVisible()); }, 15))
            << "the finished step never showed next";
        if (!choosing()) h.tap(940, 320);
    }
    ASSERT_TRUE(until(h, choosing, 15)) << "still in the kitchen";
    for (const char* file : c.hidden) EXPECT_TRUE(h.log().contains(file)) << file << " was not missing";
    EXPECT_TRUE(h.log().contains("back to the dish choice"));
    EXPECT_EQ(CHOOSE_TYPE, c.dish);
    // The dish is still picked there: its next starts it again.
    h.advance(5);
    ASSERT_TRUE(choosing());
    h.tap(935, 380);
    EXPECT_TRUE(until(h, [&] { return game(h) != nullptr; }, 3)) << "the dish choice no longer starts the dish";
}

INSTANTIATE_TEST_SUITE_P(NothingLeft, StrandedDish, testing::ValuesIn(kStranded),
                         [](const testing::TestParamInfo<Stranded>& info) { return std::string(info.param.name); });
