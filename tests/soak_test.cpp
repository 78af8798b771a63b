// A soak: a child let loose on every dish that is built. Each dish's play script carries the
// game from step to step; between its parts, and for a while after it, a seeded random
// child taps, drags with a wobbly finger, holds still, lets go, sends the game to the
// background and back, and (after the script) presses the back key. Nothing may crash, no
// sanitizer may object, the game keeps a running scene and GL reports no error.
//
// Bounded for the suite: a few seeds, a few simulated minutes each. Longer runs:
//   KITCHEN_SOAK_SEEDS=50 KITCHEN_SOAK_MINUTES=10 build-tests/tests/soak_test
// (seeds and the minutes of free play after each script).
//
// The sanitizer build of the game binary plays a whole pizza with leak checking on and must
// end with status 0: the GL driver's own allocations are named and suppressed, the game's
// would be reported.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <typeinfo>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "platform/desktop/Driver.h"
#include "platform/desktop/Script.h"
#include "tests/support/Harness.h"

namespace {

using desktop::ScriptCommand;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::readFile;
using kitchen_test::TempDir;

// Every dish that can be played from launch: its play script in tests/scripts. A dish that
// lands is one more line here.
struct Dish {
    const char* name;
    const char* script;
};
const Dish kDishes[] = {
    {"pizza", "pizza.txt"},
    {"risotto", "risotto.txt"},
    {"pasta", "pasta.txt"},
};

// Frame shapes the seeds take in turn: the common phone, a wide one, a 4:3 tablet.
const std::pair<int, int> kShapes[] = {{960, 640}, {1138, 640}, {1024, 768}};

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// The script's parts ("#@ name" lines), without their screenshots.
std::vector<std::vector<ScriptCommand>> scriptParts(const std::string& script, const std::string& scratch) {
    std::string text = readFile(std::string(KITCHEN_SOURCE_DIR) + "/tests/scripts/" + script);
    for (size_t at = text.find("SHOTDIR"); at != std::string::npos; at = text.find("SHOTDIR", at))
        text.replace(at, 7, scratch);
    std::vector<ScriptCommand> all;
    std::string error;
    EXPECT_TRUE(desktop::parseScript(text, all, error)) << error;
    std::vector<int> starts;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (line.rfind("#@ ", 0) == 0) starts.push_back(number);
    std::vector<std::vector<ScriptCommand>> parts(std::max<size_t>(starts.size(), 1));
    for (const ScriptCommand& c : all) {
        if (c.kind == ScriptCommand::Kind::Shot) continue;
        size_t i = 0;
        while (i + 1 < starts.size() && starts[i + 1] < c.line) ++i;
        parts[i].push_back(c);
    }
    return parts;
}

// A child's hands, from one seed. Points are design points, a little beyond the 960 x 640
// area too (wide screens show more at the sides).
class Child {
public:
    Child(Harness& h, unsigned seed) : m_h(h), m_random(seed) {}

    // Plays for `seconds` of simulated time; the back key only when `mayGoBack`.
    void play(float seconds, bool mayGoBack) {
        const double end = engine::Director::getInstance()->getTotalTime() + seconds;
        while (engine::Director::getInstance()->getTotalTime() < end) {
            act(mayGoBack);
            ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr) << "no scene after a touch";
        }
    }

private:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_random); }
    Vec2 anywhere() { return Vec2(uniform(-90, 1050), uniform(-20, 660)); }

    void act(bool mayGoBack) {
        // Frames are not drawn unless read; draw now and then, so drawing is soaked too.
        if (std::uniform_int_distribution<int>(0, 9)(m_random) == 0) engine::Director::getInstance()->drawScene();
        const int roll = std::uniform_int_distribution<int>(0, 99)(m_random);
        if (roll < 30) {
            const Vec2 p = anywhere();
            m_h.tap(p.x, p.y);
            m_h.advance(uniform(0.05f, 0.6f));
        } else if (roll < 65) {
            wobblyDrag();
        } else if (roll < 75) {
            // A long press, or a finger resting on the glass.
            const Vec2 p = anywhere();
            m_h.down(p.x, p.y);
            m_h.advance(uniform(0.5f, 2.5f));
            m_h.up(p.x, p.y);
        } else if (roll < 87) {
            m_h.advance(uniform(0.2f, 3.0f));  // looks at the screen
        } else if (roll < 94) {
            m_h.driver().appEvent(true);
            m_h.advance(uniform(0.2f, 4.0f));
            m_h.driver().appEvent(false);
        } else if (mayGoBack) {
            m_h.back();
            m_h.advance(uniform(0.1f, 1.5f));
        }
    }

    // From one point towards another at a finger's pace, shaking, now and then stopping,
    // sometimes lifting far from where it was heading.
    void wobblyDrag() {
        Vec2 p = anywhere();
        const Vec2 target = anywhere();
        m_h.down(p.x, p.y);
        const int frames = static_cast<int>(uniform(10, 120));
        const Vec2 step = (target - p) * (1.0f / static_cast<float>(frames));
        for (int i = 0; i < frames; ++i) {
            if (uniform(0, 1) < 0.03f) m_h.advance(uniform(0.2f, 1.2f));  // a pause, finger down
            p = p + step + Vec2(uniform(-6, 6), uniform(-6, 6));
            m_h.move(p.x, p.y);
        }
        m_h.up(p.x, p.y);
    }

    Harness& m_h;
    std::mt19937 m_random;
};

struct SoakCase {
    Dish dish;
    unsigned seed;
};

std::vector<SoakCase> soakCases() {
    std::vector<SoakCase> out;
    const int seeds = envInt("KITCHEN_SOAK_SEEDS", 3);
    for (const Dish& d : kDishes)
        for (int s = 1; s <= seeds; ++s) out.push_back({d, static_cast<unsigned>(s)});
    return out;
}

class Soak : public ::testing::TestWithParam<SoakCase> {};

}  // namespace

TEST_P(Soak, AChildLetLooseBreaksNothing) {
    const SoakCase& c = GetParam();
    const auto [w, hgt] = kShapes[c.seed % std::size(kShapes)];
    SCOPED_TRACE(std::string(c.dish.name) + " seed " + std::to_string(c.seed) + " at " + std::to_string(w) + "x" +
                 std::to_string(hgt));
    Harness h(w, hgt);
    h.startGame();
    Child child(h, c.seed * 7919u + static_cast<unsigned>(w));
    const std::vector<std::vector<ScriptCommand>> parts = scriptParts(c.dish.script, h.writableDir());
    ASSERT_GT(parts.size(), 3u) << "no script for " << c.dish.name;
    // The script brings the game into each step; a few seconds of a child's play there may
    // help, hinder or derail it, which is the point.
    // Which screens and steps the child got to, printed so a run shows how deep it went.
    std::set<std::string> reached;
    auto look = [&] {
        for (engine::Node* n : h.findAll([](engine::Node* n) { return n->getParent() && !n->getParent()->getParent(); }))
            reached.insert(typeid(*n).name());
        for (engine::Node* n : h.findAll([](engine::Node* n) {
                 const std::string name = typeid(*n).name();
                 return name.find("Step") != std::string::npos || name.find("step") != std::string::npos;
             }))
            reached.insert(typeid(*n).name());
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        desktop::playScript(parts[i], h.driver());
        look();
        if (i > 0) child.play(6.0f, false);
        look();
        if (::testing::Test::HasFatalFailure()) return;
    }
    child.play(60.0f * static_cast<float>(envInt("KITCHEN_SOAK_MINUTES", 3)), true);
    look();
    std::cout << c.dish.name << " seed " << c.seed << " reached:";
    for (const std::string& r : reached) std::cout << " " << r;
    std::cout << "\n";
    EXPECT_EQ(h.log().count("OpenGL error"), 0);
    EXPECT_EQ(h.log().count("Texture2D: cannot upload"), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryDish, Soak, ::testing::ValuesIn(soakCases()), [](const auto& info) {
    return std::string(info.param.dish.name) + "_seed" + std::to_string(info.param.seed);
});

TEST(SanitizerGame, AWholePizzaInTheGameBinaryEndsCleanlyWithLeakChecking) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitizer build checks leaks";
#else
    TempDir dir;
    std::string text = readFile(std::string(KITCHEN_SOURCE_DIR) + "/tests/scripts/pizza.txt");
    for (size_t at = text.find("SHOTDIR"); at != std::string::npos; at = text.find("SHOTDIR", at))
        text.replace(at, 7, dir.path());
    std::ofstream(dir.path() + "/pizza.txt") << text << "quit\n";
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=") + KITCHEN_SOURCE_DIR +
                            "/tests/lsan.supp SDL_AUDIODRIVER=dummy " + KITCHEN_RESOURCES_DIR +
                            "/../kitchen --headless --fast --size 1138x640 --script " + dir.path() +
                            "/pizza.txt --storage " + dir.path() + "/storage --writable " + dir.path() + "/w > " +
                            dir.path() + "/out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0) << readFile(dir.path() + "/out.txt").substr(0, 4000);
#endif
}
