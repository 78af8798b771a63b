// The audio player on SDL's dummy driver, and the notification centre that carries the
// background/foreground events which pause it.
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/storage/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;
using engine::AudioRequest;
using engine::LogCapture;

// Fixture around the engine singleton, whose device, volumes, request log and resource root
// outlive a single test. Both SetUp and TearDown shut it down and empty the log, so a test starts
// with a closed device however the one before it ended.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio subsystem starts, and the engine opens the device
        // on a play call, so it has to be set before the test's first play.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_savedRoot = engine::FileUtils::getInstance()->getResourceRoot();
        audio()->shutdown();
        audio()->clearRequests();
    }
    void TearDown() override {
        audio()->shutdown();
        audio()->clearRequests();
        // Put back because one test selects a driver that does not exist. The shutdown above comes
        // first, so nothing opened under the changed setting stays behind.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // A short one-shot and the looping music from the game's generated sounds, if built.
    static bool findRealSounds(std::string& effect, std::string& music) {
        const fs::path sounds = fs::path(KITCHEN_RESOURCES_DIR) / "Sounds";
        // A long effect, so that a busy machine cannot let it end before the test pauses it.
        if (fs::exists(sounds / "oven_fire.mp3")) effect = "Sounds/oven_fire.mp3";
        if (fs::exists(sounds / "bg.mp3")) music = "Sounds/bg.mp3";
        // A path is assigned only when its file exists, and "found" is judged by the strings being
        // non-empty. Callers must therefore pass empty strings, as a pre-filled one would count as
        // found.
        return !effect.empty() && !music.empty();
    }

    std::string m_savedRoot;
};

TEST_F(Audio, RequestLogListsEveryCallInOrder) {
    // With this root no file can be found, yet the plays below must still appear in the log: it
    // records what was asked for, not what sounded.
    engine::FileUtils::getInstance()->setResourceRoot("no-such-folder");
    audio()->playBackgroundMusic("Sounds/bg.mp3");
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->setEffectsVolume(0.5f);
    unsigned a = audio()->playEffect("Sounds/a.mp3");
    unsigned b = audio()->playEffect("Sounds/b.mp3", true, 1.0f, 0.0f, 0.75f);
    audio()->stopEffect(a);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic("Sounds/other.mp3", false);

    // One expected log entry. Fields that a call does not use are expected as an empty path, id 0,
    // no loop and volume 0. The third and fourth arguments of playEffect are not compared.
    struct Expected {
        const char* kind;
        std::string path;
        unsigned id;
        bool loop;
        float volume;
    };
    // Music entries carry the current music volume: 1.0 in the first row, which relies on SetUp
    // having restored the default, and 0.25 in the last, after the setter. Effect entries carry
    // the effect's own gain, not its product with the effects volume: b is logged as 0.75 although
    // the effects volume is 0.5 by then.
    const std::vector<Expected> expected = {
        {"playMusic", "Sounds/bg.mp3", 0, true, 1.0f},
        {"musicVolume", "", 0, false, 0.25f},
        {"pauseMusic", "", 0, false, 0},
        {"resumeMusic", "", 0, false, 0},
        {"effectsVolume", "", 0, false, 0.5f},
        {"playEffect", "Sounds/a.mp3", a, false, 1.0f},
        {"playEffect", "Sounds/b.mp3", b, true, 0.75f},
        {"stopEffect", "", a, false, 0},
        {"pauseAllEffects", "", 0, false, 0},
        {"resumeAllEffects", "", 0, false, 0},
        {"stopAllEffects", "", 0, false, 0},
        {"stopMusic", "", 0, false, 0},
        {"playMusic", "Sounds/other.mp3", 0, false, 0.25f},
    };
    const auto& got = audio()->getRequests();
    // An assertion that ends the test, because the loop below indexes the log by the expected size
    // and would read past its end if entries were missing.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].path, expected[i].path);
        EXPECT_EQ(got[i].id, expected[i].id);
        EXPECT_EQ(got[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(got[i].volume, expected[i].volume);
    }
    audio()->clearRequests();
    EXPECT_TRUE(audio()->getRequests().empty());
}

TEST_F(Audio, MissingFilesPlayNothingAndAreReportedOncePerFile) {
    engine::FileUtils::getInstance()->setResourceRoot("no-such-folder");
    LogCapture log;
    unsigned first = audio()->playEffect("Sounds/missing.mp3");
    unsigned second = audio()->playEffect("Sounds/missing.mp3", true);
    unsigned other = audio()->playEffect("Sounds/also missing.mp3");
    audio()->playBackgroundMusic("Sounds/missing music.mp3");
    audio()->playBackgroundMusic("Sounds/missing music.mp3");

    // The device opens although no file could be loaded, so the silence below comes from the files
    // and not from a missing device.
    EXPECT_TRUE(audio()->isDeviceOpen());
    // A failed play still returns a fresh non-zero id, so callers can keep it and pass it to
    // stopEffect without checking whether anything sounded.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(other, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, other);
    EXPECT_FALSE(audio()->isEffectPlaying(first));
    EXPECT_FALSE(audio()->isEffectPlaying(second));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Five plays name three different files: one effect twice, another once and the music twice.
    // That gives three lines, so the once-per-file rule covers music as well as effects.
    EXPECT_EQ(log.count("AudioEngine: cannot play"), 3) << "one line per file, not per play";
    EXPECT_EQ(log.count("Sounds/missing.mp3: no such file"), 1);

    // Every other call on ids and music that never sounded is harmless.
    audio()->stopEffect(first);
    audio()->stopEffect(0);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->stopBackgroundMusic();
    audio()->stopAllEffects();

    // After a shutdown (a new test, a new run) a file that is still missing is reported again.
    audio()->shutdown();
    log.clear();
    audio()->playEffect("Sounds/missing.mp3");
    audio()->playEffect("Sounds/missing.mp3");
    EXPECT_EQ(log.count("AudioEngine: cannot play"), 1);
}

// What else can stand under an effect's name: each plays nothing and is reported once, at
// once (a FIFO is not waited on), and a file far larger than an effect is not read.
TEST_F(Audio, PlantedEffectFilesAreRefusedOnce) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("kitchen-audio-" + std::to_string(getpid()));
    fs::create_directories(dir / "Sounds");
    // An ordinary blocking open of a FIFO for reading waits until a writer appears, and none ever
    // does here, so an engine that simply opened the file would hang the test.
    ASSERT_EQ(mkfifo((dir / "Sounds" / "fifo.mp3").c_str(), 0600), 0);
    fs::create_directory(dir / "Sounds" / "folder.mp3");
    // Reading this device never reaches an end of file, so a loader that reads until the end would
    // not return. The link makes it look like an ordinary sound file by name.
    fs::create_symlink("/dev/zero", dir / "Sounds" / "zero.mp3");
    std::ofstream(dir / "Sounds" / "huge.mp3").close();
    // 64 << 20 is 67,108,864 bytes, or 64 MiB. The file must exist before it can be resized, hence
    // the empty stream opened and closed above.
    fs::resize_file(dir / "Sounds" / "huge.mp3", 64 << 20);  // sparse: no disk spent
    engine::FileUtils::getInstance()->setResourceRoot(dir.string());
    LogCapture log;
    for (const char* name : {"fifo", "folder", "zero", "huge"}) {
        SCOPED_TRACE(name);
        const std::string effect = std::string("Sounds/") + name + ".mp3";
        unsigned id = audio()->playEffect(effect);
        audio()->playEffect(effect);
        EXPECT_FALSE(audio()->isEffectPlaying(id));
        EXPECT_EQ(log.count(effect), 1) << "one line per file, not per play";
    }
    // Each of the four files gets one line, checked in the loop. Two of those must give this
    // reason and one the length; the wording of the remaining line is left open.
    EXPECT_EQ(log.count("not a regular file"), 2);
    EXPECT_EQ(log.count("too long for an effect"), 1);
    // remove_all deletes the symbolic link itself and does not follow it to the device.
    fs::remove_all(dir);
}

TEST_F(Audio, WithoutADeviceEveryCallIsANoOpLoggedOnce) {
    // SetUp has just closed the device and chosen the dummy driver, so this override takes effect
    // when the first play below tries to open one.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    audio()->playBackgroundMusic("Sounds/bg.mp3");
    unsigned a = audio()->playEffect("Sounds/a.mp3");
    unsigned b = audio()->playEffect("Sounds/a.mp3", true);
    audio()->setEffectsVolume(0.3f);
    audio()->setBackgroundMusicVolume(0.6f);
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopEffect(a);
    audio()->stopAllEffects();
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->stopBackgroundMusic();

    EXPECT_FALSE(audio()->isDeviceOpen());
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The prefix is shared by the engine's messages, so a count of one also shows that the three
    // plays add no "cannot play" lines of their own once the device has failed to open.
    EXPECT_EQ(log.count("AudioEngine:"), 1);
    EXPECT_TRUE(log.contains("no audio device"));
    // Volumes are still remembered, and what was asked is still recorded.
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.6f);
    // The twelve calls from playBackgroundMusic to stopBackgroundMusic above, one entry each.
    EXPECT_EQ(audio()->getRequests().size(), 12u);
}

// NaN is the case to watch when changing the clamp: it compares false with everything, so a plain
// pair of range checks would let it through. It must come out as 0.
TEST_F(Audio, VolumesAreClampedToTheUnitRange) {
    const struct {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        audio()->setEffectsVolume(c.in);
        audio()->setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.out) << c.in;
        // The last entry belongs to the music setter called just before. It must hold the clamped
        // value, so a request for 2.0 is logged as 1.0.
        EXPECT_FLOAT_EQ(audio()->getRequests().back().volume, c.out) << c.in;
    }
}

TEST_F(Audio, RealSoundsPlayOnTheDummyDriver) {
    std::string effect, music;
    if (!findRealSounds(effect, music)) GTEST_SKIP() << "the game's sounds are not built";
    engine::FileUtils::getInstance()->setResourceRoot(KITCHEN_RESOURCES_DIR);
    LogCapture log;

    audio()->setBackgroundMusicVolume(0.5f);
    audio()->playBackgroundMusic(music);
    ASSERT_TRUE(audio()->isDeviceOpen());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Passing -1 to the mixer reads the volume without changing it. The volume was set before the
    // device was opened, so this shows that it is kept and applied to the music once that plays:
    // 0.5 of 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio()->pauseBackgroundMusic();
    // Paused music counts as not playing, and resuming makes it count again.
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic(music);  // replaces, still one stream playing
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    // Looping keeps this effect's channel occupied for the rest of the sequence, so the stop and
    // reuse below concern the other effect's channel.
    unsigned looping = audio()->playEffect(effect, true, 1.0f, -1.0f);
    unsigned once = audio()->playEffect(effect, false, 1.0f, 0.5f, 0.5f);
    EXPECT_NE(looping, 0u);
    EXPECT_TRUE(audio()->isEffectPlaying(looping));
    EXPECT_TRUE(audio()->isEffectPlaying(once));
    audio()->stopEffect(once);
    EXPECT_FALSE(audio()->isEffectPlaying(once));
    EXPECT_TRUE(audio()->isEffectPlaying(looping));

    // The stopped effect's channel goes to the next effect; the old id must not reach it.
    unsigned next = audio()->playEffect(effect);
    audio()->stopEffect(once);
    EXPECT_TRUE(audio()->isEffectPlaying(next));

    audio()->pauseAllEffects();
    // With -1 the mixer counts paused channels: `looping` and `next`. `once` was stopped earlier,
    // so it must not be counted.
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio()->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio()->stopAllEffects();
    EXPECT_FALSE(audio()->isEffectPlaying(looping));
    EXPECT_FALSE(audio()->isEffectPlaying(next));
    EXPECT_EQ(Mix_Playing(-1), 0);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty log.
    EXPECT_EQ(log.count("AudioEngine:"), 0) << log.lines().front();

    audio()->shutdown();
    EXPECT_FALSE(audio()->isDeviceOpen());
    EXPECT_FALSE(audio()->isEffectPlaying(next));
    // A later use opens the device again.
    unsigned again = audio()->playEffect(effect);
    EXPECT_TRUE(audio()->isDeviceOpen());
    EXPECT_TRUE(audio()->isEffectPlaying(again));
}

TEST_F(Audio, EffectsVolumeReachesPlayingEffectsScaledByTheirGain) {
    std::string effect, music;
    if (!findRealSounds(effect, music)) GTEST_SKIP() << "the game's sounds are not built";
    engine::FileUtils::getInstance()->setResourceRoot(KITCHEN_RESOURCES_DIR);
    audio()->playEffect(effect, true, 1.0f, 0.0f, 0.5f);  // first free channel: 0
    ASSERT_TRUE(audio()->isDeviceOpen());
    // The mixer volume is effects volume times the effect's gain times 128. It starts at 1.0 x
    // 0.5, giving 64; halving the effects volume gives 32, and zero silences the channel. The
    // effect loops so that its channel stays in use throughout.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio()->setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    audio()->setEffectsVolume(0.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
}

// At a screen change the decoded effects nobody plays are freed: what sounds (or waits,
// paused) goes on, and a freed one plays again when asked.
TEST_F(Audio, IdleEffectsAreFreedAndPlayAgainWhileSoundingAndPausedOnesGoOn) {
    std::string effect, music;
    if (!findRealSounds(effect, music)) GTEST_SKIP() << "the game's sounds are not built";
    const std::string other = "Sounds/fry.mp3", shortOne = "Sounds/select.mp3";
    engine::FileUtils::getInstance()->setResourceRoot(KITCHEN_RESOURCES_DIR);
    LogCapture log;
    unsigned waiting = audio()->playEffect(other, true);
    audio()->pauseAllEffects();  // the game sent away: this one waits, paused
    unsigned looping = audio()->playEffect(effect, true);
    unsigned once = audio()->playEffect(shortOne);
    audio()->stopEffect(once);
    // Three states meet here: `waiting` is paused, `looping` sounds because it began after the
    // pause, and `once` has been stopped. Only the last one's sound is idle, so a release that
    // looked just at what is audible would wrongly drop the paused one.
    audio()->releaseIdleEffects();
    EXPECT_TRUE(audio()->isEffectPlaying(looping));
    audio()->resumeAllEffects();
    EXPECT_TRUE(audio()->isEffectPlaying(waiting));
    unsigned again = audio()->playEffect(shortOne);
    EXPECT_TRUE(audio()->isEffectPlaying(again));
    EXPECT_EQ(log.count("AudioEngine:"), 0) << log.lines().front();
}

// --- notifications ---

class Notifications : public ::testing::Test {
protected:
    // The centre is a singleton and the callbacks capture a test's local variables by reference.
    // Left registered, they would be called by a later test's post after those variables are gone.
    void TearDown() override { center()->clear(); }
    static engine::NotificationCenter* center() { return engine::NotificationCenter::getInstance(); }
};

TEST_F(Notifications, PostReachesTheObserversOfThatNameInOrder) {
    std::vector<std::string> calls;
    int a = 0, b = 0;
    // Used purely as a recognisable address to check that the posted pointer arrives unchanged. It
    // does not point to a real Ref, so it must never be dereferenced.
    engine::Ref* seen = reinterpret_cast<engine::Ref*>(&calls);
    center()->addObserver(&a, engine::APP_ENTER_BACKGROUND_EVENT, [&](engine::Ref* o) {
        calls.push_back("a-background");
        EXPECT_EQ(o, seen);
    });
    center()->addObserver(&b, engine::APP_ENTER_BACKGROUND_EVENT, [&](engine::Ref*) { calls.push_back("b-background"); });
    center()->addObserver(&a, engine::APP_ENTER_FOREGROUND_EVENT, [&](engine::Ref*) { calls.push_back("a-foreground"); });

    center()->postNotification(engine::APP_ENTER_BACKGROUND_EVENT, seen);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-background", "b-background"}));

    // Registering the same pair again replaces its callback instead of adding a second one.
    calls.clear();
    center()->addObserver(&a, engine::APP_ENTER_FOREGROUND_EVENT, [&](engine::Ref*) { calls.push_back("a-foreground-2"); });
    center()->postNotification(engine::APP_ENTER_FOREGROUND_EVENT);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-foreground-2"}));

    calls.clear();
    center()->removeObserver(&a, engine::APP_ENTER_BACKGROUND_EVENT);
    center()->postNotification(engine::APP_ENTER_BACKGROUND_EVENT);
    center()->removeAllObservers(&b);
    center()->postNotification(engine::APP_ENTER_BACKGROUND_EVENT);
    center()->postNotification("nobody listens");
    // The first post reaches b alone, since a has left that event. The second finds nobody because
    // b is gone, and a name without observers is ignored, so one call is recorded.
    EXPECT_EQ(calls, (std::vector<std::string>{"b-background"}));
    EXPECT_TRUE(center()->hasObserver(&a, engine::APP_ENTER_FOREGROUND_EVENT));
    // Registrations are counted, not observers: three were made, as the repeated one replaced its
    // predecessor, and two were removed.
    EXPECT_EQ(center()->getObserverCount(), 1u);
}

TEST_F(Notifications, ObserversChangedDuringAPostAreHonoured) {
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0, late = 0;
    const std::string name = "changes";
    // `first` removes itself (its callback object must survive its own call) and `second`,
    // and adds `late`, which joins from the next post on.
    center()->addObserver(&first, name, [&, big = std::string(100, 'x')](engine::Ref*) {
        calls.push_back("first");
        center()->removeAllObservers(&first);
        center()->removeObserver(&second, name);
        center()->addObserver(&late, name, [&](engine::Ref*) { calls.push_back("late"); });
        // A hundred characters do not fit in the usual small-string buffer, so the text lives on
        // the heap. If removing the observer destroyed the running callback, this would read freed
        // memory.
        calls.push_back(big.substr(0, 1));  // still valid after the removal above
    });
    center()->addObserver(&second, name, [&](engine::Ref*) { calls.push_back("second"); });
    center()->addObserver(&third, name, [&](engine::Ref*) {
        calls.push_back("third");
        center()->clear();
    });

    center()->postNotification(name);
    // `second` is skipped although it was registered when the post began, so removals count at
    // once, while the newly added `late` has to wait for the next post. `third` then clears the
    // centre, so `late` never gets its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "x", "third"}));
    calls.clear();
    center()->postNotification(name);
    EXPECT_TRUE(calls.empty()) << "clear() inside the post removed everyone";

    center()->addObserver(&late, name, [&](engine::Ref*) { calls.push_back("late"); });
    center()->addObserver(&third, name, [&](engine::Ref*) {
        calls.push_back("third");
        center()->addObserver(&late, name, [&](engine::Ref*) { calls.push_back("late-replaced"); });
    });
    center()->postNotification(name);
    center()->postNotification(name);
    // A replaced callback keeps its place: in the second post the new version of `late` still runs
    // before `third`, although it was registered after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "third", "late-replaced", "third"}));
}

}  // namespace
