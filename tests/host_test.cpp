// The desktop host: command line and play scripts, and a headless run end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/Driver.h"
#include "platform/desktop/Host.h"
#include "platform/desktop/Script.h"
#include "shell/HostBridge.h"
#include "tests/support/Harness.h"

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
    };
    for (const auto& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(desktop::parseScript(c.text, cmds, err)) << c.text;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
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
