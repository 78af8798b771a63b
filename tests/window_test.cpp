// The game in a real window on an X server of its own (Xvfb), played with real mouse events
// (xdotool) through SDL: the pizza's mixing and rolling steps finish the same way whether the
// mouse reports at 125 Hz or at 1000 Hz, and after the window is resized mid-game the next
// button is still on screen and answers a click; a window minimised in the middle of a drag
// lets go of what it carried. Waits are for states, with generous limits, so a loaded machine
// only makes it slower.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/Loop.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "recipes/pizza/StepLayer1.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "tests/support/Harness.h"
#include "tests/support/StepStage.h"
#include "tests/support/VirtualDisplay.h"

// Last: the X11 headers behind it define words (None, Bool, Status) that others use.
#include <SDL2/SDL_syswm.h>
#undef None
#undef Bool
#undef Status
#undef Success

using engine::Director;
using engine::Vec2;
using kitchen_test::StepStage;

namespace {

using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
struct LeakCheckOff {
    LeakCheckOff() { __lsan_disable(); }
    ~LeakCheckOff() { __lsan_enable(); }
};
#else
struct LeakCheckOff {};
#endif

// The pizza's game scene in a real window, run by the host's own frame loop.
class WindowGame {
public:
    explicit WindowGame(const std::string& display) {
        // The X client libraries and D-Bus behind SDL's X11 driver keep allocations of their
        // own for the life of the process; they are not the game's.
        [[maybe_unused]] LeakCheckOff off;
        setenv("DISPLAY", display.c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            m_why = std::string("SDL cannot use the X server: ") + SDL_GetError();
            return;
        }
        engine::GLView::Options o;
        o.title = "Kitchen";
        m_view = engine::GLView::create(o);
        if (!m_view) {
            m_why = "no window on the X server";
            return;
        }
        Director* d = Director::getInstance();
        d->setOpenGLView(m_view);
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(KITCHEN_RESOURCES_DIR);
        files->setWritablePath(m_data.path());
        desktop::setStoragePath(m_data.path() + "/storage");
        AudioHelp::getInstance()->reload();
        AdapterScreen::getInstance()->setScreenSize(m_view->getFrameSize());
        AdapterScreen::getInstance()->resetOffset();
        AdapterScreen::getInstance()->setUpScreenAdapter(960, 640);
        d->setAnimationInterval(1.0f / 60);
        CHOOSE_TYPE = 0;
        auto* scene = engine::Scene::create();
        game = GameLayer::create();
        scene->addChild(game);
        d->runWithScene(scene);
        m_loop = std::make_unique<desktop::WindowLoop>(m_view);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(m_view->getWindow(), &info) && info.subsystem == SDL_SYSWM_X11)
            m_windowId = std::to_string(static_cast<unsigned long>(info.info.x11.window));
        m_display = display;
        step();
    }

    ~WindowGame() {
        [[maybe_unused]] LeakCheckOff off;
        m_loop.reset();
        Director* d = Director::getInstance();
        d->reset();
        d->setOpenGLView(nullptr);
        delete m_view;
        engine::AudioEngine::getInstance()->shutdown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        CHOOSE_TYPE = -1;
    }

    bool ready() const { return m_view && !m_windowId.empty(); }
    const std::string& windowId() const { return m_windowId; }
    const std::string& why() const { return m_why; }
    engine::GLView* view() const { return m_view; }

    void step() { m_loop->step(); }
    // Runs the game until `done` holds; false after `seconds` of wall-clock time.
    bool until(const std::function<bool()>& done, double seconds) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void wait(double seconds) {
        until([] { return false; }, seconds);
    }

    // A world point as xdotool places the pointer: window units from the window's top left.
    std::pair<int, int> toWindow(Vec2 world) const {
        Vec2 px = m_view->worldToWindowPixel(world);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_view->getWindow(), &ww, &wh);
        float kx = m_view->getDrawableSize().width / ww, ky = m_view->getDrawableSize().height / wh;
        return {static_cast<int>(px.x / kx + 0.5f), static_cast<int>(px.y / ky + 0.5f)};
    }

    // Runs xdotool with these commands while the game goes on; false if it failed or hung.
    bool xdotool(const std::vector<std::string>& commands, double seconds = 120) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), commands.begin(), commands.end());
        pid_t pid = kitchen_test::spawnProgram(argv, m_display);
        if (pid <= 0) return false;
        int code = -1;
        bool ended = until([&] { return kitchen_test::programEnded(pid, code); }, seconds);
        if (!ended) kitchen_test::stopProgram(pid);
        // The last events reach the game at the next frames.
        for (int i = 0; i < 3; ++i) step();
        return ended && code == 0;
    }

    // xdotool's motion commands cost time of their own, so a pause of 1/rate between them
    // gives fewer events than asked for. Measured once per rate: the pause to use (none when
    // xdotool cannot go faster) and the interval between events it then gives.
    struct Pace {
        double pause = 0, interval = 0;
    };
    Pace pace(int rate) {
        auto it = m_paces.find(rate);
        if (it != m_paces.end()) return it->second;
        const int n = 300;
        double want = 1.0 / rate, pause = want, interval = want;
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::vector<std::string> c;
            for (int i = 0; i < n; ++i) {
                c.insert(c.end(), {"mousemove", "--window", m_windowId, std::to_string(10 + i % 2), "10"});
                c.insert(c.end(), {"sleep", seconds(pause)});
            }
            auto t0 = Clock::now();
            xdotool(c);
            interval = std::chrono::duration<double>(Clock::now() - t0).count() / n;
            double overhead = std::max(0.0, interval - pause);
            if (std::abs(interval - want) < want * 0.15 || (pause == 0 && interval > want)) break;
            pause = std::max(0.0, want - overhead);
        }
        return m_paces[rate] = Pace{pause, interval};
    }

    // Pointer commands for a press at the first point, a path through the points at `speed`
    // points a second with motion events at about `rate` Hz, and a release at the end.
    std::vector<std::string> stroke(const std::vector<Vec2>& points, float speed, int rate, bool press = true,
                                    bool release = true) {
        Pace p = pace(rate);
        std::vector<std::string> c;
        auto moveTo = [&](Vec2 w) {
            auto [x, y] = toWindow(w);
            c.insert(c.end(), {"mousemove", "--window", m_windowId, std::to_string(x), std::to_string(y)});
        };
        moveTo(points.front());
        if (press) c.insert(c.end(), {"sleep", "0.05", "mousedown", "1"});
        for (size_t i = 1; i < points.size(); ++i) {
            Vec2 a = points[i - 1], b = points[i];
            int events = std::max(1, static_cast<int>((b - a).length() / (speed * p.interval) + 0.5));
            for (int k = 1; k <= events; ++k) {
                if (p.pause > 0) c.insert(c.end(), {"sleep", seconds(p.pause)});
                moveTo(a + (b - a) * (static_cast<float>(k) / events));
            }
        }
        if (release) c.insert(c.end(), {"sleep", "0.05", "mouseup", "1"});
        return c;
    }
    // The measured report rate for a requested one, in Hz.
    double measuredRate(int rate) { return 1.0 / pace(rate).interval; }
    bool click(Vec2 world) {
        auto [x, y] = toWindow(world);
        return xdotool({"mousemove", "--window", m_windowId, std::to_string(x), std::to_string(y), "sleep", "0.05",
                        "click", "1"});
    }

    GameLayer* game = nullptr;

private:
    kitchen_test::TempDir m_data;
    engine::GLView* m_view = nullptr;
    std::unique_ptr<desktop::WindowLoop> m_loop;
    std::string m_windowId, m_display, m_why;
    std::map<int, Pace> m_paces;

    static std::string seconds(double s) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", s);
        return buf;
    }
};

Vec2 middle(engine::Node* n) {
    engine::Size s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// The finger's end point that brings the tool's judge point to the middle of its target,
// for a tool picked up at its middle.
Vec2 carryEnd(ToolSprite* tool) {
    const engine::Rect& r = tool->getTargetRects().at(0);
    return middle(tool) + (Vec2(r.getMidX(), r.getMidY()) - tool->getJudgePosition());
}

struct Outcome {
    bool poured = false, stirred = false, rolled = false;
    int stirStrokes = 0, rollStrokes = 0;
};

// The pizza's mixing and rolling steps, played with the mouse reporting at `rate` Hz.
Outcome playMixingAndRolling(WindowGame& g, int rate) {
    Outcome out;
    auto* mixing = dynamic_cast<StepLayer1*>(g.game->currentStep);
    if (!mixing) return out;
    // Held, so a consumed ingredient can still be asked whether it answers.
    std::vector<engine::RefPtr<ToolSprite>> ingredients{mixing->m_pSalt, mixing->m_pYeast, mixing->m_pSugar,
                                                        mixing->m_pWater, mixing->m_pFlour};
    int added = 0;
    for (auto& tool : ingredients) {
        ToolSprite* t = tool.get();
        if (!g.until([&] { return StepStage::answers(t); }, 30)) return out;
        // Carried at a finger's pace, half a second.
        Vec2 from = middle(t), to = carryEnd(t);
        if (!g.xdotool(g.stroke({from, to}, (to - from).length() / 0.5f, rate))) return out;
        ++added;
        if (!g.until([&] { return mixing->m_iStep >= added; }, 10)) return out;
    }
    out.poured = true;

    // Brisk sideways rubs over the batter, a few seconds at a time, until the batter is made.
    // A busy machine draws fewer frames a second, and each frame counts one rub, so the child
    // goes on rubbing as long as it takes.
    ToolSprite* spoon = mixing->m_pSpoon;
    if (!g.until([&] { return mixing->m_iStep == 8 && StepStage::answers(spoon); }, 40)) return out;
    Vec2 grab = middle(spoon);
    for (int round = 0; round < 40 && mixing->m_iStep == 8; ++round) {
        std::vector<Vec2> path{grab};
        for (int i = 0; i < 8; ++i) {
            path.push_back(grab + Vec2(65, 0));
            path.push_back(grab + Vec2(-65, 0));
        }
        path.push_back(grab);
        g.xdotool(g.stroke(path, 650, rate));
        out.stirStrokes = std::max(out.stirStrokes, mixing->m_iStirCount);
    }
    // 9 when the batter is made, and on to the spoon's fade at the next second tick.
    if (mixing->m_iStep < 9) return out;
    out.stirred = true;

    // The spoon fades, the next button comes; next brings the board and the pin.
    if (!g.until([&] { return g.game->nextButton->isVisible() && g.game->nextStep; }, 20)) return out;
    g.click(middle(g.game->nextButton));
    if (!g.until([&] { return dynamic_cast<PizzaStepLayer2*>(g.game->currentStep) != nullptr; }, 10)) return out;
    auto* rolling = dynamic_cast<PizzaStepLayer2*>(g.game->currentStep);
    ToolSprite* pin = rolling->m_pRollingPin;
    if (!g.until([&] { return StepStage::answers(pin); }, 30)) return out;

    // The pin onto the dough, then pushed up and down over it until the dough is flat.
    Vec2 dough = middle(rolling->m_pDough), start = middle(pin);
    if (!g.xdotool(g.stroke({start, dough}, 900, rate, true, false))) return out;
    for (int round = 0; round < 40 && rolling->m_iRollCount >= 0; ++round) {
        std::vector<Vec2> path{dough};
        for (int i = 0; i < 4; ++i) {
            path.push_back(dough + Vec2(0, -110));
            path.push_back(dough + Vec2(0, 100));
        }
        path.push_back(dough);
        g.xdotool(g.stroke(path, 900, rate, false, false));
        out.rollStrokes = std::max(out.rollStrokes, rolling->m_iRollCount);
    }
    g.xdotool({"mouseup", "1"});
    out.rolled = rolling->m_iRollCount < 0;
    return out;
}

class RealWindow : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(RealWindow, MixingAndRollingFinishWithTheMouseAtAnyRateAndNextAnswersAfterAResize) {
    kitchen_test::VirtualDisplay x(1600, 1000);
    if (!x.ok()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    ASSERT_TRUE(kitchen_test::onPath("xdotool")) << "xdotool is not installed (scripts/install-deps installs it)";
    WindowGame g(x.name());
    ASSERT_TRUE(g.ready()) << g.why();
    RecordProperty("mouse_rate_hz", std::to_string(static_cast<int>(g.measuredRate(GetParam()))));

    Outcome o = playMixingAndRolling(g, GetParam());
    EXPECT_TRUE(o.poured);
    EXPECT_TRUE(o.stirred) << "stir count reached " << o.stirStrokes;
    EXPECT_TRUE(o.rolled) << "roll count reached " << o.rollStrokes;
    if (!o.rolled) return;

    // Mid-game the window takes other shapes: the whole frame stays in it, letterboxed, and
    // the next button is inside the window and takes a click.
    ASSERT_TRUE(g.until([&] { return g.game->nextButton->isVisible() && g.game->nextStep; }, 20));
    const std::pair<int, int> shapes[] = {{1400, 640}, {900, 900}};
    for (auto [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(g.view()->getWindow(), &info));
        std::string id = std::to_string(static_cast<unsigned long>(info.info.x11.window));
        ASSERT_TRUE(g.xdotool({"windowsize", id, std::to_string(w), std::to_string(h)}));
        ASSERT_TRUE(g.until([&] { return g.view()->getDrawableSize().width == w && g.view()->getDrawableSize().height == h; },
                            20))
            << g.view()->getDrawableSize().width << "x" << g.view()->getDrawableSize().height;
        float s = g.view()->getFitScale();
        EXPECT_NEAR(s, std::min(w / 960.0f, h / 640.0f), 1e-4);
        auto [bx, by] = g.toWindow(middle(g.game->nextButton));
        EXPECT_GT(bx, 0);
        EXPECT_LT(bx, w);
        EXPECT_GT(by, 0);
        EXPECT_LT(by, h);
    }
    // The bands beside the frame are black; the frame itself is drawn.
    Director::getInstance()->drawScene();
    std::vector<unsigned char> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(Director::getInstance()->readFramePixels(px, pw, ph));
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * pw + x) * 4]; };
    EXPECT_EQ(at(pw / 2, 5)[0] + at(pw / 2, 5)[1] + at(pw / 2, 5)[2], 0) << "top band";
    EXPECT_GT(at(pw / 2, ph / 2)[0] + at(pw / 2, ph / 2)[1] + at(pw / 2, ph / 2)[2], 0);

    ASSERT_TRUE(g.click(middle(g.game->nextButton)));
    EXPECT_TRUE(g.until([&] { return dynamic_cast<PizzaStepLayer3*>(g.game->currentStep) != nullptr; }, 10));
}

INSTANTIATE_TEST_SUITE_P(MouseRates, RealWindow, ::testing::Values(125, 1000),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "Hz"; });

// The salt picked up, and the window minimised before it is put down (the release goes to
// whatever is under the pointer then, not to the game). Back in the window the pointer only
// passes over the bowl: the salt went home and pours nothing. The next drag (its press is one
// SDL does not report, as it still holds the button down) carries it into the bowl.
TEST(RealWindowMinimised, ADragCutByMinimisingLetsGoAndTheNextDragCarries) {
    kitchen_test::VirtualDisplay x(1600, 1000);
    if (!x.ok()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    ASSERT_TRUE(kitchen_test::onPath("xdotool")) << "xdotool is not installed (scripts/install-deps installs it)";
    WindowGame g(x.name());
    ASSERT_TRUE(g.ready()) << g.why();
    auto* mixing = dynamic_cast<StepLayer1*>(g.game->currentStep);
    ASSERT_NE(mixing, nullptr);
    engine::RefPtr<ToolSprite> salt(mixing->m_pSalt);
    ASSERT_TRUE(g.until([&] { return StepStage::answers(salt.get()); }, 30));
    Vec2 home = salt->getPosition(), from = middle(salt.get()), to = carryEnd(salt.get());
    // Away, the game stands still, as the game's own start-up arranges.
    Director::getInstance()->setAppEventHandler([](bool away) {
        if (away) Director::getInstance()->stopAnimation();
        else Director::getInstance()->startAnimation();
    });

    ASSERT_TRUE(g.xdotool(g.stroke({from, from + Vec2(-60, -20)}, 300, 125, true, false)));
    ASSERT_NE(salt->getPosition(), home) << "the salt is carried";
    ASSERT_TRUE(g.xdotool({"windowunmap", "--sync", g.windowId()}));
    ASSERT_TRUE(g.until([] { return !Director::getInstance()->isAnimating(); }, 10)) << "the game went away";
    ASSERT_TRUE(g.xdotool({"mouseup", "1", "mousemove", "5", "5"}));
    ASSERT_TRUE(g.xdotool({"windowmap", "--sync", g.windowId()}));
    ASSERT_TRUE(g.until([] { return Director::getInstance()->isAnimating(); }, 10)) << "the game came back";

    ASSERT_TRUE(g.xdotool(g.stroke({from + Vec2(0, -150), to}, 600, 125, false, false)));
    g.wait(1.5);
    EXPECT_EQ(mixing->m_iStep, 0) << "the salt poured with no button held";
    EXPECT_TRUE(g.until([&] { return salt->getPosition() == home && StepStage::answers(salt.get()); }, 10))
        << "the salt is back where it stood";

    ASSERT_TRUE(g.xdotool(g.stroke({from, to}, (to - from).length() / 0.5f, 125)));
    EXPECT_TRUE(g.until([&] { return mixing->m_iStep >= 1; }, 10)) << "the next drag pours the salt";
    Director::getInstance()->setAppEventHandler(nullptr);
}

// F11 twice on an X server without a window manager (as in a kiosk): the window is its old
// size again, and so is the picture, so clicks land where they are drawn.
TEST(RealWindowFullScreen, F11TwiceGivesTheWindowItsSizeBack) {
    kitchen_test::VirtualDisplay x(1600, 1000);
    if (!x.ok()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    ASSERT_TRUE(kitchen_test::onPath("xdotool")) << "xdotool is not installed (scripts/install-deps installs it)";
    WindowGame g(x.name());
    ASSERT_TRUE(g.ready()) << g.why();
    engine::Size start = g.view()->getDrawableSize();
    auto [cx, cy] = g.toWindow(Vec2(480, 320));
    // The key goes to the window under the pointer.
    ASSERT_TRUE(g.xdotool({"mousemove", "--window", g.windowId(), std::to_string(cx), std::to_string(cy), "key", "F11"}));
    ASSERT_TRUE(g.until([&] { return g.view()->isFullscreen(); }, 10));
    ASSERT_TRUE(g.xdotool({"key", "F11"}));
    ASSERT_TRUE(g.until([&] { return !g.view()->isFullscreen(); }, 10));
    EXPECT_TRUE(g.until([&] { return g.view()->getDrawableSize().width == start.width &&
                                     g.view()->getDrawableSize().height == start.height; }, 10))
        << g.view()->getDrawableSize().width << "x" << g.view()->getDrawableSize().height;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g.view()->getWindow(), &ww, &wh);
    EXPECT_EQ(ww, static_cast<int>(start.width));
    EXPECT_EQ(wh, static_cast<int>(start.height));
    EXPECT_FLOAT_EQ(g.view()->getFitScale(), 1.0f);
}

// The salt carried out of the window past its right edge: SDL reports the pointer out there,
// but the salt stays on the screen, at its edge; let go out there, it goes home.
TEST(RealWindowEdges, ToolCarriedOutOfTheWindowStaysInViewAndGoesHomeWhenLetGoThere) {
    kitchen_test::VirtualDisplay x(1600, 1000);
    if (!x.ok()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    ASSERT_TRUE(kitchen_test::onPath("xdotool")) << "xdotool is not installed (scripts/install-deps installs it)";
    WindowGame g(x.name());
    ASSERT_TRUE(g.ready()) << g.why();
    auto* mixing = dynamic_cast<StepLayer1*>(g.game->currentStep);
    ASSERT_NE(mixing, nullptr);
    engine::RefPtr<ToolSprite> salt(mixing->m_pSalt);
    ASSERT_TRUE(g.until([&] { return StepStage::answers(salt.get()); }, 30));
    Vec2 home = salt->getPosition(), from = middle(salt.get());
    float right = Director::getInstance()->getVisibleOrigin().x + Director::getInstance()->getVisibleSize().width;
    // 250 points beyond the right edge: the window is centred on a wider screen.
    ASSERT_TRUE(g.xdotool(g.stroke({from, Vec2(right + 250, from.y)}, 600, 125, true, false)));
    EXPECT_LE(middle(salt.get()).x, right + 1) << "the salt left the screen";
    EXPECT_GT(middle(salt.get()).x, right - 60);
    ASSERT_TRUE(g.xdotool({"mouseup", "1"}));
    EXPECT_TRUE(g.until([&] { return salt->getPosition() == home && StepStage::answers(salt.get()); }, 10));
    EXPECT_EQ(mixing->m_iStep, 0);
}
