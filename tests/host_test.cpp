// The desktop host: command line and play scripts, and a headless run end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>

#include "eat/FavLayer.h"
#include "eat/FavoriteManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/desktop/Driver.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/Script.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "shell/BaseLayer.h"
#include "shell/HostBridge.h"
#include "shell/SceneManager.h"
#include "screens/HomeLayer.h"
#include "shell/Scenes.h"
#include "tests/support/Harness.h"
#include "tests/support/StepStage.h"

using desktop::ScriptCommand;

TEST(Script, EveryCommandParses) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(desktop::parseScript("# a comment\n\nwait 0.5\ndown 1 2\nmove 3 4\nup 5 6\ntap 7 8\n"
                                     "drag 1 2 3 4 0.5\nkey back\nshot out.png\nquit\n",
                                     cmds, err))
        << err;
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(cmds[5].kind, ScriptCommand::Kind::Drag);
    EXPECT_EQ(cmds[5].numbers, (std::vector<float>{1, 2, 3, 4, 0.5f}));
    EXPECT_EQ(cmds[7].file, "out.png");
    EXPECT_EQ(cmds[0].line, 3);
}

TEST(Script, BadLinesStopWithAMessageNamingTheLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"wait 1\njump 2 3\n", "script line 2: unknown command 'jump'"},
        {"tap 10\n", "script line 1: expected 2 numbers"},
        {"tap ten 20\n", "script line 1: 'ten' is not a number"},
        {"wait 1 2\n", "script line 1: unexpected '2'"},
        {"key home\n", "script line 1: only 'key back'"},
        {"shot\n", "script line 1: expected a file name"},
        {"wait -1\n", "script line 1: a time cannot be negative"},
        {"wait nan\n", "script line 1: 'nan' is not a number"},
        // Past a day: as an int frame count these wrapped round to no frame at all, or ran for ever.
        {"wait 3.6e7\n", "script line 1: a time longer than a day"},
        {"tap 1 2\nwait 3.5e7\n", "script line 2: a time longer than a day"},
        {"drag 1 2 3 4 1e9\n", "script line 1: a time longer than a day"},
        // Edges: L and R for x, B and T for y, and never for a time.
        {"tap T-5 10\n", "script line 1: 'T-5' is not an x (L or R)"},
        {"tap 10 R-5\n", "script line 1: 'R-5' is not a y (B or T)"},
        {"tap R 10\n", "script line 1: 'R' is not a number"},
        {"drag 1 2 3 4 R-1\n", "script line 1: 'R-1' is not a number"},
        {"wait B+1\n", "script line 1: 'B+1' is not a number"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(desktop::parseScript(c.text, cmds, err)) << c.text;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// A point measured from an edge lands the same distance in from that edge on every shape,
// as the things the game places there do; design points stay where they are.
TEST(Script, EdgePointsFollowTheirEdgeOnEveryShape) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(desktop::parseScript("drag R-25 T-60 L+30 B+200 0.5\ntap 480 320\n", cmds, err)) << err;
    ASSERT_EQ(cmds[0].edges, (std::vector<char>{'R', 'T', 'L', 'B', 0}));
    EXPECT_EQ(cmds[0].numbers, (std::vector<float>{-25, -60, 30, 200, 0.5f}));
    struct Shape {
        int w, h;
        float left, bottom;  // where the visible screen's left and bottom edges lie in design points
    };
    const Shape shapes[] = {{960, 640, 0, 0}, {1138, 640, -89, 0}, {1024, 768, 0, -40}, {2400, 1080, -231.11f, 0}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        kitchen_test::Harness h(s.w, s.h);
        h.setUpScreen();
        using desktop::PlayDriver;
        engine::Vec2 topRight = PlayDriver::fromEdges({-25, -60}, 'R', 'T');
        EXPECT_NEAR(topRight.x, 960 - s.left - 25, 0.01);
        EXPECT_NEAR(topRight.y, 640 - s.bottom - 60, 0.01);
        engine::Vec2 bottomLeft = PlayDriver::fromEdges({30, 200}, 'L', 'B');
        EXPECT_NEAR(bottomLeft.x, s.left + 30, 0.01);
        EXPECT_NEAR(bottomLeft.y, s.bottom + 200, 0.01);
        // In world points: the same distance from the window's own edges.
        engine::Size win = engine::Director::getInstance()->getWinSize();
        EXPECT_NEAR(PlayDriver::toWorld(topRight).x, win.width - 25, 0.01);
        EXPECT_NEAR(PlayDriver::toWorld(bottomLeft).y, 200, 0.01);
        engine::Vec2 middle = PlayDriver::fromEdges({480, 320}, 0, 0);
        EXPECT_EQ(middle, engine::Vec2(480, 320));
    }
}

TEST(Script, AHugeBadLineIsQuotedShort) {
    std::string text = "tap " + std::string(10'000'000, 'x') + "\n";
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_FALSE(desktop::parseScript(text, cmds, err));
    EXPECT_LT(err.size(), 300u);
    EXPECT_NE(err.find("(10000004 characters)"), std::string::npos) << err;

    const char nul[] = "wait 1\ntap 1\0 2\n";
    ASSERT_FALSE(desktop::parseScript(std::string(nul, sizeof nul - 1), cmds, err));
    EXPECT_NE(err.find("script line 2: a line cannot hold a NUL byte"), std::string::npos) << err;
}

TEST(Script, BackgroundAndForegroundFreezeAndRestartTheGame) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(desktop::parseScript("background\nwait 2\nforeground\nwait 2\n", cmds, err)) << err;
    ASSERT_EQ(cmds.size(), 4u);
    kitchen_test::Harness h;
    h.startGame();
    auto* director = engine::Director::getInstance();
    desktop::playScript({cmds[0], cmds[1]}, h.driver());
    EXPECT_FALSE(director->isAnimating());
    const double frozenAt = director->getTotalTime();
    desktop::playScript({cmds[2], cmds[3]}, h.driver());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_GT(director->getTotalTime(), frozenAt + 1.9);
}

TEST(CommandLine, OptionsAndTheirErrors) {
    auto parse = [](std::vector<std::string> args, desktop::Options& o, std::string& err) {
        std::vector<char*> argv{const_cast<char*>("kitchen")};
        for (auto& a : args) argv.push_back(a.data());
        return desktop::parseOptions(static_cast<int>(argv.size()), argv.data(), o, err);
    };
    desktop::Options o;
    std::string err;
    ASSERT_TRUE(parse({"--headless", "--size", "1138x640", "--script", "s.txt", "--storage", "st", "--writable", "wr"}, o, err));
    EXPECT_EQ(o.width, 1138);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.script, "s.txt");
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--size", "big"}, "--size takes WxH"},
        {{"--size", "10x10"}, "--size takes WxH"},
        {{"--script"}, "needs a value"},
        {{"--script", "s.txt"}, "add --headless"},
        {{"--headless", "--record", "r.txt"}, "needs a window"},
    };
    for (const auto& [args, says] : bad) {
        desktop::Options b;
        EXPECT_FALSE(parse(args, b, err));
        EXPECT_NE(err.find(says), std::string::npos) << err;
    }
}

TEST(Recorder, WritesWaitsAndTouchesThatParseBack) {
    desktop::ScriptRecorder r;
    r.touch(0, {100, 200}, 1.0);
    r.touch(1, {110, 200}, 1.1);
    r.touch(2, {120, 200}, 1.2);
    r.backKey(2.0);
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(desktop::parseScript(r.text(), cmds, err)) << err << "\n" << r.text();
    EXPECT_EQ(cmds.front().kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(cmds.back().kind, ScriptCommand::Kind::KeyBack);
}

// A recording played back puts every touch on the frame it was recorded at: a drag of one
// move a frame keeps its speed, and the touches after it are not late.
TEST(Recorder, PlaybackKeepsTheRecordedTiming) {
    const double f = desktop::PlayDriver::kFrame;
    std::vector<double> recorded;
    desktop::ScriptRecorder r;
    auto touch = [&](int phase, double t) {
        r.touch(phase, {100, 100}, t);
        recorded.push_back(t);
    };
    touch(0, 0.5);
    for (int k = 1; k <= 30; ++k) touch(1, 0.5 + k * f);
    touch(2, 0.5 + 31 * f);
    touch(0, 1.5);  // a tap long after the drag
    touch(2, 1.5 + 2 * f);
    r.backKey(3.0);
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(desktop::parseScript(r.text(), cmds, err)) << err;

    kitchen_test::Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    auto* layer = engine::Layer::create();
    scene->addChild(layer);
    std::vector<double> played;
    auto now = [&] { played.push_back(engine::Director::getInstance()->getTotalTime()); };
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        now();
        return true;
    };
    touches->onTouchMoved = [&](engine::Touch*, engine::Event*) { now(); };
    touches->onTouchEnded = [&](engine::Touch*, engine::Event*) { now(); };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { now(); };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, layer);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, layer);
    h.runScene(scene);
    const double start = engine::Director::getInstance()->getTotalTime();
    ASSERT_TRUE(desktop::playScript(cmds, h.driver()));
    recorded.push_back(3.0);
    ASSERT_EQ(played.size(), recorded.size());
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_NEAR(played[i] - start, recorded[i], f / 2 + 1e-6) << "command " << i << "\n" << r.text();
}

// Saved favourites are read back as sprites, and a relative sprite path is looked up in the
// resource folder: a relative --storage must reach the game as an absolute folder.
TEST(HostBridge, RelativeStorageFolderBecomesAbsoluteFromTheWorkingFolder) {
    desktop::setStoragePath("st/pictures");
    EXPECT_EQ(hostStoragePath(), (std::filesystem::current_path() / "st/pictures").string());
    desktop::setStoragePath("/already/absolute");
    EXPECT_EQ(hostStoragePath(), "/already/absolute");
    desktop::setStoragePath("");
}

// The real binary, headless, with a script: the first scene is centred on a wide frame.
TEST(HeadlessRun, ScriptTakesAScreenshotOfTheFirstSceneCentred) {
    kitchen_test::TempDir dir;
    std::string script = dir.path() + "/s.txt", shot = dir.path() + "/first.png";
    std::ofstream(script) << "wait 0.4\nshot " << shot << "\n";
    std::string cmd = kitchen_test::kitchenCommand("--headless --size 1138x640 --script " + script + " --writable " +
                                                   dir.path() + "/w --storage " + dir.path() + "/s 2>/dev/null");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::filesystem::copy_file(shot, kitchen_test::Harness::outputDir() + "/first-scene-1138x640.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST(HeadlessRun, AFolderIsNoScript) {
    kitchen_test::TempDir dir;
    std::string cmd = kitchen_test::kitchenCommand("--headless --script " + dir.path() + " > " + dir.path() +
                                                   "/out.txt 2>&1");
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
    std::ifstream in(dir.path() + "/out.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("cannot read script"), std::string::npos) << all;
}

TEST(HeadlessRun, BadScriptLineStopsBeforePlaying) {
    kitchen_test::TempDir dir;
    std::string script = dir.path() + "/s.txt";
    std::ofstream(script) << "wait 1\nfly 3\n";
    std::string cmd = kitchen_test::kitchenCommand("--headless --script " + script + " > " + dir.path() + "/out.txt 2>&1");
    int rc = std::system(cmd.c_str());
    EXPECT_NE(rc, 0);
    std::ifstream in(dir.path() + "/out.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("script line 2"), std::string::npos) << all;
}

// --- the mouse as the window reads it ---

namespace {

using engine::Vec2;

engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

// A mouse event as SDL would deliver it to the window, at a design point.
void pushMouse(Uint32 type, Vec2 design) {
    Vec2 px = view()->worldToWindowPixel(desktop::PlayDriver::toWorld(design));
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(std::lround(px.x));
        e.motion.y = static_cast<Sint32>(std::lround(px.y));
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(std::lround(px.x));
        e.button.y = static_cast<Sint32>(std::lround(px.y));
    }
    SDL_PushEvent(&e);
}

// One frame of the window: what the mouse reported since the last, then the game's frame.
void windowFrame(kitchen_test::Harness& h) {
    view()->pollEvents();
    h.frame();
}

// A path of straight pieces walked at `speed` points a frame, reported `perFrame` times a
// frame (1 is a phone's rate; 2, 8 and 16 are mice at about 125, 500 and 1000 Hz).
struct MousePath {
    std::vector<Vec2> points;
    float speed;
    Vec2 at(float distance) const {
        for (size_t i = 1; i < points.size(); ++i) {
            float len = (points[i] - points[i - 1]).length();
            if (distance <= len) return points[i - 1] + (points[i] - points[i - 1]) * (distance / len);
            distance -= len;
        }
        return points.back();
    }
    float length() const {
        float l = 0;
        for (size_t i = 1; i < points.size(); ++i) l += (points[i] - points[i - 1]).length();
        return l;
    }
    void play(kitchen_test::Harness& h, int perFrame) const {
        pushMouse(SDL_MOUSEBUTTONDOWN, points.front());
        windowFrame(h);
        int frames = static_cast<int>(std::ceil(length() / speed));
        for (int f = 0; f < frames; ++f) {
            for (int k = 1; k <= perFrame; ++k) pushMouse(SDL_MOUSEMOTION, at((f + static_cast<float>(k) / perFrame) * speed));
            windowFrame(h);
        }
        pushMouse(SDL_MOUSEBUTTONUP, points.back());
        windowFrame(h);
    }
};

// The rolling pin picked up, carried onto the dough and pushed up and down `strokes` times
// over 200 points, at 15 points a frame (a brisk child's hand).
MousePath rollingPath(kitchen_test::StepStage& s, int strokes) {
    auto* step = s.as<PizzaStepLayer2>();
    Vec2 dough = s.design(step->m_pDough->convertToWorldSpace(
        Vec2(step->m_pDough->getContentSize().width / 2, step->m_pDough->getContentSize().height / 2)));
    MousePath p{{s.grabPoint(step->m_pRollingPin), dough}, 15};
    for (int i = 0; i < strokes; ++i) p.points.push_back(dough + Vec2(0, i % 2 ? 100 : -100));
    return p;
}

kitchen_test::StepStage rollingStage() {
    return kitchen_test::StepStage([](GameLayer* g) { return PizzaStepLayer2::create(g); });
}

bool pinReady(kitchen_test::StepStage& s) {
    return s.until([&] { return kitchen_test::StepStage::answers(s.as<PizzaStepLayer2>()->m_pRollingPin); }, 6);
}

}  // namespace

// The same hand at four report rates: the same strokes counted, the same dough. A raw event
// per move would count nothing at 8 or 16 reports a frame (each under the 10 points a stroke
// needs) and flatten the dough only at the phone's rate.
TEST(MouseMotion, StrokesCountTheSameAtEveryReportRate) {
    struct Result {
        int count, frame;
    };
    std::vector<Result> results;
    for (int perFrame : {1, 2, 8, 16}) {
        SCOPED_TRACE(std::to_string(perFrame) + " reports a frame");
        auto s = rollingStage();
        ASSERT_TRUE(pinReady(s));
        auto* step = s.as<PizzaStepLayer2>();
        rollingPath(s, 3).play(s.h, perFrame);  // part way: about forty strokes
        results.push_back({step->m_iRollCount, step->m_iDoughFrame});
        EXPECT_GT(step->m_iRollCount, 20);
        ASSERT_TRUE(pinReady(s));
        rollingPath(s, 4).play(s.h, perFrame);
        EXPECT_EQ(step->m_iRollCount, -1) << "the dough is flat";
    }
    for (const Result& r : results) {
        EXPECT_EQ(r.count, results.front().count);
        EXPECT_EQ(r.frame, results.front().frame);
    }
}

// Frame by frame, what the game receives for what the mouse reported within each frame: all
// the motion of a frame is one move to where the pointer ended, presses and releases keep
// their order around it, and a press and a release in one frame still come in two. A window
// minimised with the button held cancels the touch: the pointer coming back carries nothing,
// and the click after it is a click though SDL (still holding the button) reports only its
// release.
TEST(MouseMotion, OneMoveAFramePressesAndReleasesInOrder) {
    struct Report {
        Uint32 type;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Report>> frames;  // what the mouse reports in each frame
        std::vector<std::string> received;        // what the game gets, frame by frame
    };
    const Uint32 D = SDL_MOUSEBUTTONDOWN, M = SDL_MOUSEMOTION, U = SDL_MOUSEBUTTONUP, W = SDL_WINDOWEVENT;
    const float minimised = SDL_WINDOWEVENT_MINIMIZED, restored = SDL_WINDOWEVENT_RESTORED;
    const Case cases[] = {
        {"press and moves in one frame", {{{D, 100}, {M, 110}, {M, 120}, {M, 130}}, {}, {{U, 130}}},
         {"B100", "M130", "E130"}},
        {"moves and the release in one frame", {{{D, 100}}, {{M, 110}, {M, 120}, {U, 125}}}, {"B100", "M120 E125"}},
        {"press and release in one frame", {{{D, 100}, {U, 100}}, {}}, {"B100", "E100"}},
        {"a stroke ends and the next begins", {{{D, 100}}, {{M, 110}, {U, 110}, {D, 200}, {M, 210}, {M, 220}}, {{U, 220}}},
         {"B100", "M110 E110 B200", "M220 E220"}},
        {"moves without a press are no touch", {{{M, 110}, {M, 120}}, {{D, 130}}, {{U, 130}}}, {"", "B130", "E130"}},
        {"minimised mid-drag, then a click",
         {{{D, 100}}, {{M, 110}}, {{W, minimised}}, {{W, restored}}, {{M, 150}, {M, 160}}, {{U, 170}}, {}, {{D, 200}}, {{U, 200}}},
         {"B100", "M110", "C110", "", "", "B170", "E170", "B200", "E200"}},
        {"minimised mid-drag, released before it comes back",
         {{{D, 100}}, {{W, minimised}, {U, 120}}, {{W, restored}}, {{D, 200}}, {{U, 200}}},
         {"B100", "C100", "", "B200", "E200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kitchen_test::Harness h;
        h.setUpScreen();
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer);
        std::string frame;
        auto note = [&](const char* phase, engine::Touch* t) {
            if (!frame.empty()) frame += " ";
            frame += phase + std::to_string(std::lround((t->getLocation() - desktop::PlayDriver::toWorld({0, 0})).x));
        };
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
            note("B", t);
            return true;
        };
        touches->onTouchMoved = [&](engine::Touch* t, engine::Event*) { note("M", t); };
        touches->onTouchEnded = [&](engine::Touch* t, engine::Event*) { note("E", t); };
        touches->onTouchCancelled = [&](engine::Touch* t, engine::Event*) { note("C", t); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        h.runScene(scene);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::vector<std::string> received;
        for (size_t f = 0; f < c.frames.size() + 2; ++f) {
            if (f < c.frames.size())
                for (const Report& r : c.frames[f]) {
                    if (r.type == W) {
                        SDL_Event e{};
                        e.type = SDL_WINDOWEVENT;
                        e.window.event = static_cast<Uint8>(r.x);
                        SDL_PushEvent(&e);
                    } else {
                        pushMouse(r.type, {r.x, 300});
                    }
                }
            frame.clear();
            windowFrame(h);
            received.push_back(frame);
        }
        while (!received.empty() && received.back().empty() && received.size() > c.received.size()) received.pop_back();
        EXPECT_EQ(received, c.received);
    }
}

// A button held while the pointer leaves the window is reported out there; no finger can go
// beyond the screen, so the touch stops at the edge of the picture (and what it carries stays
// in view), moving and released alike. A press is taken where it is.
TEST(MouseMotion, ADragPastTheWindowStopsAtTheEdgeOfThePicture) {
    kitchen_test::Harness h;
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    auto* layer = engine::Layer::create();
    scene->addChild(layer);
    std::vector<Vec2> seen;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    touches->onTouchMoved = [&](engine::Touch* t, engine::Event*) { seen.push_back(t->getLocation()); };
    touches->onTouchEnded = [&](engine::Touch* t, engine::Event*) { seen.push_back(t->getLocation()); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
    h.runScene(scene);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto* d = engine::Director::getInstance();
    Vec2 lo = d->getVisibleOrigin(), hi = lo + Vec2(d->getVisibleSize().width, d->getVisibleSize().height);
    pushMouse(SDL_MOUSEBUTTONDOWN, {480, 300});
    windowFrame(h);
    for (Vec2 p : {Vec2(5000, 300), Vec2(-5000, -5000), Vec2(700, 9000)}) {
        pushMouse(SDL_MOUSEMOTION, p);
        windowFrame(h);
    }
    pushMouse(SDL_MOUSEBUTTONUP, {9000, 9000});
    windowFrame(h);
    Vec2 press = desktop::PlayDriver::toWorld({480, 300});
    const Vec2 want[] = {press, {hi.x, press.y}, lo, {desktop::PlayDriver::toWorld({700, 0}).x, hi.y}, hi};
    ASSERT_EQ(seen.size(), std::size(want));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(seen[i].x, want[i].x, 1.0f);
        EXPECT_NEAR(seen[i].y, want[i].y, 1.0f);
    }
}

// A recording holds what the game received (one move a frame), so played back it rolls the
// dough exactly as the mouse did, and it ends with a wait for the last frame.
TEST(Recorder, ARecordedMouseAtAThousandHertzPlaysBackTheSame) {
    desktop::ScriptRecorder recorder;
    int count = 0, doughFrame = 0;
    {
        auto s = rollingStage();
        view()->setInputObserver([&](const engine::InputEvent& e) {
            if (e.kind != engine::InputEvent::Kind::Touch) return;
            int phase = e.phase == engine::TouchPhase::Began ? 0 : e.phase == engine::TouchPhase::Moved ? 1 : 2;
            recorder.touch(phase, e.world - desktop::PlayDriver::toWorld({0, 0}),
                           engine::Director::getInstance()->getTotalTime());
        });
        ASSERT_TRUE(pinReady(s));
        rollingPath(s, 3).play(s.h, 16);
        s.h.advance(0.5f);
        recorder.finish(engine::Director::getInstance()->getTotalTime());
        view()->setInputObserver(nullptr);
        count = s.as<PizzaStepLayer2>()->m_iRollCount;
        doughFrame = s.as<PizzaStepLayer2>()->m_iDoughFrame;
    }
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(desktop::parseScript(recorder.text(), cmds, err)) << err;
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.back().kind, ScriptCommand::Kind::Wait);
    auto s = rollingStage();
    // The stage was built by the same frames as when it was recorded; the script runs on
    // from the same clock.
    ASSERT_TRUE(desktop::playScript(cmds, s.h.driver()));
    EXPECT_GT(count, 20);
    EXPECT_EQ(s.as<PizzaStepLayer2>()->m_iRollCount, count);
    EXPECT_EQ(s.as<PizzaStepLayer2>()->m_iDoughFrame, doughFrame);
}

TEST(Recorder, ClosingWaitIsAtLeastAFrame) {
    desktop::ScriptRecorder r;
    r.touch(0, {100, 100}, 1.0);
    r.touch(2, {100, 100}, 1.0 + desktop::PlayDriver::kFrame);
    r.finish(1.0 + desktop::PlayDriver::kFrame);  // ended on the frame of the release
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(desktop::parseScript(r.text(), cmds, err)) << err;
    ASSERT_EQ(cmds.back().kind, ScriptCommand::Kind::Wait);
    EXPECT_NEAR(cmds.back().numbers[0], desktop::PlayDriver::kFrame, 1e-4);
}

// A window draws a frame only when it would differ from the one shown: a still stage is
// drawn once, a move, an input or a stroke into a canvas draws again.
TEST(WindowFrames, OnlyChangedFramesAreDrawn) {
    kitchen_test::Harness h;
    h.setUpScreen();
    auto* d = engine::Director::getInstance();
    d->setSkipDrawing(false);
    d->setDrawOnlyChanges(true);
    auto* scene = engine::Scene::create();
    auto* sprite = engine::Sprite::create("images/button/play.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(480, 320);
    scene->addChild(sprite);
    auto* canvas = engine::RenderTexture::create(64, 64);
    ASSERT_NE(canvas, nullptr);
    scene->addChild(canvas);
    h.runScene(scene);
    h.advance(0.1f);
    unsigned long drawn = d->getDrawnFrames();
    h.advance(1.0f);
    EXPECT_EQ(d->getDrawnFrames(), drawn) << "a still stage";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved", [&] { sprite->setPositionX(sprite->getPositionX() + 1); }},
        {"faded", [&] { sprite->setOpacity(100); }},
        {"new picture", [&] { sprite->setTexture("images/button/btn_back@2x.png"); }},
        {"painted", [&] {
             // As a brush paints: a sprite drawn into the canvas between frames.
             auto* brush = engine::Sprite::create("images/button/play.png");
             brush->setPosition(32, 32);
             canvas->begin();
             brush->visit(d->getRenderer(), engine::AffineTransform::identity());
             canvas->end();
         }},
        {"touched", [&] { h.tap(10, 10); }},
        {"hidden", [&] { sprite->setVisible(false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        drawn = d->getDrawnFrames();
        change();
        h.frame();
        EXPECT_GT(d->getDrawnFrames(), drawn);
        h.advance(0.1f);
        drawn = d->getDrawnFrames();
        h.advance(0.5f);
        EXPECT_EQ(d->getDrawnFrames(), drawn) << "still again";
    }
    d->setDrawOnlyChanges(false);
}

// The back key leaves the album like its back button, once even when pressed twice before
// the album has gone (the second would have taken home away and ended the game).
TEST(AlbumKeys, BackLeavesTheAlbumOnce) {
    kitchen_test::Harness h;
    h.setUpScreen();
    FavoriteManager::getInstance()->saveToFavorite("Food");
    auto* below = engine::Scene::create();
    below->addChild(BaseLayer::create());
    h.runScene(below);
    SceneManager::getInstance()->enterFavScene();
    h.advance(1.2f);
    ASSERT_NE(h.findFirst<FavLayer>(), nullptr);
    auto* d = engine::Director::getInstance();
    engine::AudioEngine::getInstance()->clearRequests();
    for (int i = 0; i < 2; ++i) {
        d->queueKey(engine::KeyCode::Back, true);
        d->queueKey(engine::KeyCode::Back, false);
    }
    h.advance(1.5f);
    EXPECT_EQ(h.runningScene(), below);
    EXPECT_FALSE(d->isEnding());
    EXPECT_EQ(kitchen_test::soundRequests("playEffect", "previous page.mp3"), 1);
}

// The real binary: without a display and without --headless it says so and stops at once;
// headless, the desktop's home screen has no "more games" button to press.
TEST(HeadlessRun, NoDisplayIsAnErrorThatNamesHeadless) {
    kitchen_test::TempDir dir;
    std::string out = dir.path() + "/out.txt";
    std::string cmd = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY " +
                      kitchen_test::kitchenCommand("--writable " + dir.path() + "/w --storage " + dir.path() + "/s > " +
                                                   out + " 2>&1");
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_NE(WEXITSTATUS(rc), 0);
    EXPECT_NE(WEXITSTATUS(rc), 124) << "it ran on instead of stopping";
    std::string all = kitchen_test::readFile(out);
    EXPECT_NE(all.find("no display could be opened"), std::string::npos) << all;
    EXPECT_NE(all.find("--headless"), std::string::npos) << all;
}

TEST(HeadlessRun, TheDesktopHomeScreenHasNoMoreGamesButton) {
    kitchen_test::TempDir dir;
    std::string script = dir.path() + "/s.txt", out = dir.path() + "/out.txt";
    // Home has settled by 10 s; the button would sit 10 points in from the top-left corner.
    std::ofstream(script) << "wait 10\ntap 40 600\nwait 0.5\n";
    std::string cmd = kitchen_test::kitchenCommand("--headless --script " + script + " --writable " + dir.path() +
                                                   "/w --storage " + dir.path() + "/s > " + out + " 2>&1");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string all = kitchen_test::readFile(out);
    EXPECT_NE(all.find("HomeLayer3"), std::string::npos) << all;
    EXPECT_EQ(all.find("MoreGame"), std::string::npos) << all;

    // Where the host has such a page (the play harness stands in for a phone), it is there.
    kitchen_test::Harness h;
    h.startGame();
    h.advance(10);
    auto* home = h.findFirst<HomeLayer>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->moreButton->isVisible());
    desktop::setMoreGamesPage(false);
    kitchen_test::Harness desktopHost;
    desktopHost.startGame();
    desktopHost.advance(10);
    home = desktopHost.findFirst<HomeLayer>();
    desktop::setMoreGamesPage(true);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->moreButton->isVisible());
    EXPECT_FALSE(home->moreButton->isEnabled());
}

// A window of another shape shows the start shape whole, scaled and centred between black
// bands; a click lands on the world point drawn under it, the visible edges included.
TEST(WindowShape, TheStartShapeFitsWholeAndClicksLandWhereTheyAreDrawn) {
    const std::pair<int, int> starts[] = {{960, 640}, {1138, 640}, {1024, 768}};
    const std::pair<int, int> windows[] = {{1600, 640}, {960, 1200}, {480, 320}, {1920, 1080}};
    for (auto [sw, sh] : starts) {
        kitchen_test::Harness h(sw, sh);
        h.setUpScreen();
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer);
        Vec2 pressed;
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
            pressed = t->getLocation();
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        h.runScene(scene);
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        for (auto [ww, wh] : windows) {
            SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh) + " in " + std::to_string(ww) + "x" +
                         std::to_string(wh));
            view()->setDrawableSize(engine::Size(static_cast<float>(ww), static_cast<float>(wh)));
            float s = view()->getFitScale();
            EXPECT_FLOAT_EQ(s, std::min(static_cast<float>(ww) / sw, static_cast<float>(wh) / sh));
            Vec2 at = view()->getFitOrigin();
            // Whole-pixel bands: each may be a pixel short of half.
            EXPECT_NEAR(at.x * 2 + sw * s, ww, 2.01f) << "centred across";
            EXPECT_NEAR(at.y * 2 + sh * s, wh, 2.01f) << "centred up and down";
            // The visible corners (where edge buttons stand) lie inside the window.
            for (Vec2 corner : {origin, origin + Vec2(visible.width, visible.height)}) {
                Vec2 px = view()->worldToWindowPixel(corner);
                EXPECT_GE(px.x, -0.5f);
                EXPECT_LE(px.x, ww + 0.5f);
                EXPECT_GE(px.y, -0.5f);
                EXPECT_LE(px.y, wh + 0.5f);
            }
            // A press 30 points in from the top-right corner reaches the game there.
            Vec2 target = origin + Vec2(visible.width - 30, visible.height - 30);
            Vec2 px = view()->worldToWindowPixel(target);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            // The hidden window keeps its size: the click is given in its units, as SDL would.
            int winW = 0, winH = 0;
            SDL_GetWindowSize(view()->getWindow(), &winW, &winH);
            e.button.x = static_cast<Sint32>(std::lround(px.x * winW / ww));
            e.button.y = static_cast<Sint32>(std::lround(px.y * winH / wh));
            SDL_PushEvent(&e);
            windowFrame(h);
            float tolerance = std::max(1.0f, 1.0f / s) * std::max(static_cast<float>(ww) / winW, 1.0f);
            EXPECT_NEAR(pressed.x, target.x, tolerance);
            EXPECT_NEAR(pressed.y, target.y, tolerance);
            e.type = SDL_MOUSEBUTTONUP;
            e.button.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            windowFrame(h);
        }
        view()->setDrawableSize(engine::Size(static_cast<float>(sw), static_cast<float>(sh)));
    }
}
