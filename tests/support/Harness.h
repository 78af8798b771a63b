// The play harness: the game (or one scene) running headless inside a test.
//
// Each Harness starts from nothing: a headless view of the chosen frame size, fresh
// writable and storage folders, the real resource folder, a captured log, and the real
// Director, dispatcher and clock. Touches are given in design-area points (960 x 640,
// origin bottom-left) and go through the real event dispatch; time is simulated.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "platform/desktop/Driver.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

namespace kitchen_test {

class Harness {
public:
    explicit Harness(int frameWidth = 960, int frameHeight = 640);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The game as the desktop host starts it (screen adaptation, loading scene).
    void startGame();
    // Screen adaptation only, for tests that build one scene themselves.
    void setUpScreen();
    // Runs `scene` as the first scene and plays one frame.
    void runScene(engine::Scene* scene);

    desktop::PlayDriver& driver() { return m_driver; }
    void frame() { m_driver.frame(); }
    void advance(float seconds) { m_driver.advance(seconds); }
    void tap(float x, float y) { m_driver.tap({x, y}); }
    void down(float x, float y) { m_driver.down({x, y}); }
    void move(float x, float y) { m_driver.move({x, y}); }
    void up(float x, float y) { m_driver.up({x, y}); }
    void drag(engine::Vec2 a, engine::Vec2 b, float seconds) { m_driver.drag(a, b, seconds); }
    void back() { m_driver.back(); }

    engine::Scene* runningScene() const;
    // Depth-first search from root (the running scene when null).
    engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
    std::vector<engine::Node*> findAll(const std::function<bool(engine::Node*)>& pred, engine::Node* root = nullptr) const;
    template <class T>
    T* findFirst(engine::Node* root = nullptr) const {
        auto all = findAll([](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }, root);
        return all.empty() ? nullptr : dynamic_cast<T*>(all.front());
    }
    // The first sprite whose picture file ends with `file` (e.g. "images/button/play.png").
    engine::Sprite* findBySprite(const std::string& file, engine::Node* root = nullptr) const;
    // World position of a node's anchor, in design-area points.
    engine::Vec2 designPosition(engine::Node* node) const;

    engine::LogCapture& log() { return m_log; }
    const std::string& writableDir() const { return m_writable; }
    const std::string& storageDir() const { return m_storage; }

    // Draws the frame now and saves it / reads it back (rows top first, RGBA).
    bool screenshot(const std::string& path);
    bool readPixels(std::vector<unsigned char>& rgba, int& w, int& h);
    // Where tests write pictures for people to look at.
    static std::string outputDir();

private:
    engine::LogCapture m_log;
    desktop::PlayDriver m_driver;
    std::string m_writable, m_storage;
};

// The shell command that runs the real game binary with `args`. Leak checking is off for
// it: the GL driver is unloaded at exit and its allocations can no longer be named; the
// game's own code is leak-checked in-process by the other tests.
std::string kitchenCommand(const std::string& args);

// True when `s` ends with `tail` (a picture's file name with its folder, say).
bool endsWith(const std::string& s, const std::string& tail);

// A whole file's bytes ("" when it cannot be read).
std::string readFile(const std::string& path);
// The pixel size written in a PNG file's header; false when it is not a PNG.
bool pngSize(const std::string& path, int& width, int& height);

// A temporary folder removed (with its content) when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The resource folder as the game sees it, less one file: a tree of links to the real
// folder, made the resource root while the object lives (make it after the Harness, which
// sets the real root). `file` is a name under the root, like "images/a/b.png".
class ResourcesWithout {
public:
    explicit ResourcesWithout(const std::string& file);
    ~ResourcesWithout();
    ResourcesWithout(const ResourcesWithout&) = delete;
    ResourcesWithout& operator=(const ResourcesWithout&) = delete;

private:
    std::string m_path, m_savedRoot;
};

}  // namespace kitchen_test
