/*
 * Brings the game up headless for a test and takes it down again. A GL view shared by the whole
 * process is made on demand and kept while the requested frame size stays the same. Around it, a
 * Harness resets the Director and the engine's singletons, points file access at new temporary
 * folders, and clears up again in its destructor. Scene searches go through one depth-first walk,
 * and positions are handed back in design points. As the view, the Director and the singletons are
 * shared, two Harness objects alive together would reset each other's scene.
 */
#include "tests/support/Harness.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/storage/UserDefault.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "platform/desktop/Host.h"
#include "services/AudioHelp.h"
#include "shell/AdapterScreen.h"
#include "shell/AppDelegate.h"
#include "shell/GameState.h"

namespace kitchen_test {

namespace fs = std::filesystem;
using engine::Director;

namespace {

// One view per process, remade when a test asks for another frame size.
engine::GLView* g_view = nullptr;

// Sizes are compared as whole numbers, so asking for 960 x 640 twice keeps the view. On that early
// return the Director is not reset, which is why the Harness constructor resets it itself.
void ensureView(int w, int h) {
    if (g_view && static_cast<int>(g_view->getFrameSize().width) == w &&
        static_cast<int>(g_view->getFrameSize().height) == h)
        return;
    Director* d = Director::getInstance();
    if (g_view) {
        // The Director gives up its scene and then its pointer to the view before the view is
        // deleted, so nothing it holds refers to a view that has gone.
        d->reset();
        d->setOpenGLView(nullptr);
        delete g_view;
        g_view = nullptr;
    }
    // The last argument overwrites a value already in the environment, so a developer's own audio
    // setting does not reach the tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static bool sdlStarted = false;
    if (!sdlStarted) {
        sdlStarted = true;
        // SDL picks its video driver inside SDL_Init, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO);
        // Held for the whole run, so the GL driver is not unloaded and reloaded per frame size.
        SDL_GL_LoadLibrary(nullptr);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    engine::GLView::Options o;
    o.width = w;
    o.height = h;
    o.headless = true;
    g_view = engine::GLView::create(o);
    // Without a view no later test could run either, so the whole program stops here instead of
    // failing one test.
    if (!g_view) {
        std::fprintf(stderr, "harness: no headless GL view\n");
        std::abort();
    }
    d->setOpenGLView(g_view);
}

std::string makeTemp() {
    std::string tmpl = (fs::temp_directory_path() / "kitchen-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable,
    // null-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "/tmp";
    return buf.data();
}

// Closes the view and SDL when the test program ends, so leak checking sees a clean exit.
class ViewCloser : public ::testing::Environment {
public:
    // GoogleTest runs this once, after the last test, so the view outlives the individual Harness
    // objects.
    void TearDown() override {
        Director* d = Director::getInstance();
        d->reset();
        d->setOpenGLView(nullptr);
        delete g_view;
        g_view = nullptr;
        // SDL and Mesa stay loaded: unloading them would hide the names of what they keep.
    }
};
// Registered during static initialisation, before main runs the tests. GoogleTest takes ownership
// and deletes the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const g_closer = ::testing::AddGlobalTestEnvironment(new ViewCloser);

}  // namespace

// The arguments are pasted into the shell line as they are, so a caller quotes spaces itself. The
// two assignments in front hold for the started program alone.
std::string kitchenCommand(const std::string& args) {
    return std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") + KITCHEN_RESOURCES_DIR + "/../kitchen " + args;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the subtraction is unsigned and would wrap for a tail
    // longer than the text. For "a/b.png" and "b.png" the comparison starts at 7 - 5 = 2. An empty
    // tail matches.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool pngSize(const std::string& path, int& w, int& h) {
    std::string data = readFile(path);
    // The height ends at byte 24, so shorter data cannot hold both numbers. The letters are
    // compared from byte 1 because a PNG signature starts with a non-text byte. On false, w and h
    // keep their old values.
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return false;
    auto be32 = [&](size_t at) {
        // PNG numbers are stored high byte first. The casts stop a byte of 0x80 or more from being
        // sign-extended: 00 00 03 C0 gives 3 * 256 + 192 = 960.
        return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
               (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

TempDir::TempDir() : m_path(makeTemp()) {}
TempDir::~TempDir() {
    // Errors go into a code that is not looked at, because a destructor must not throw.
    std::error_code ec;
    // Restore permissions a test may have taken away, so everything can go.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); it != fs::recursive_directory_iterator(); ++it)
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The walk visits what lies inside the folder, so the folder itself is handled apart. Deleting
    // an entry needs write permission on the folder that holds it.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

// Builds the mirror one level at a time. For "images/a/b.png" it links everything in the root
// except images and makes a real images folder, does the same there for a, and in a links
// everything except b.png.
ResourcesWithout::ResourcesWithout(const std::string& file) : m_path(makeTemp()) {
    auto* files = engine::FileUtils::getInstance();
    m_savedRoot = files->getResourceRoot();
    // Only the folders on the way to the file are made; everything beside them is a link.
    fs::path real = fs::absolute(m_savedRoot), mirror = m_path;
    // A leading slash is dropped; otherwise the first part would be the file system root and not a
    // folder under the resources.
    const fs::path rel = fs::path(file).relative_path();
    for (auto part = rel.begin(); part != rel.end(); ++part) {
        const bool last = std::next(part) == rel.end();
        // This throws if a folder on the way does not exist in the real root. A last name that is
        // not there simply leaves nothing out.
        for (const fs::directory_entry& e : fs::directory_iterator(real)) {
            if (e.path().filename() == *part) continue;
            // The target is absolute because a relative one would be looked up from the folder the
            // link lies in.
            fs::create_symlink(e.path(), mirror / e.path().filename());
        }
        if (last) break;
        real /= *part;
        mirror /= *part;
        fs::create_directory(mirror);
    }
    files->setResourceRoot(m_path + "/");
}

ResourcesWithout::~ResourcesWithout() {
    // The real root is put back before the links go, so no lookup falls into a folder that is
    // being removed.
    engine::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
    // Links are removed, never followed.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

// The order matters: the view comes first because the Director needs it, then the paths, then the
// singletons, so that the audio settings are reloaded after the stored settings were reset and
// with this test's folders in place.
Harness::Harness(int w, int h) {
    engine::setLogToStderr(std::getenv("KITCHEN_TEST_LOG") != nullptr);
    ensureView(w, h);
    Director* d = Director::getInstance();
    d->reset();
    // Frames nobody looks at are not drawn: software GL at 60 frames a simulated second is
    // most of a test's time. Reading pixels or taking a screenshot draws the frame first.
    if (!std::getenv("KITCHEN_TEST_DRAW_EVERY_FRAME")) d->setSkipDrawing(true);
    m_writable = makeTemp();
    m_storage = makeTemp();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(KITCHEN_RESOURCES_DIR);
    files->setWritablePath(m_writable);
    desktop::setStoragePath(m_storage);
    // No sound, setting or observer of an earlier test carries over.
    engine::AudioEngine::getInstance()->shutdown();
    // Clearing follows the shutdown, so whatever the shutdown itself may note down is dropped too
    // and request counts start at zero.
    engine::AudioEngine::getInstance()->clearRequests();
    engine::UserDefault::getInstance()->reset();
    engine::NotificationCenter::getInstance()->clear();
    AudioHelp::getInstance()->reload();  // a fresh launch's settings
    g_view->setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h), engine::ResolutionPolicy::NoBorder);
    AdapterScreen::getInstance()->resetOffset();
    // Every test starts a fresh play-through.
    CHOOSE_TYPE = -1;
    resetDecorationState();
    m_log.clear();  // what the test does starts the log
}

// The scene goes first, while the sounds, settings and observers its nodes may use are still
// there; the folders are removed last.
Harness::~Harness() {
    Director* d = Director::getInstance();
    d->reset();
    resetDecorationState();
    engine::AudioEngine::getInstance()->shutdown();
    engine::UserDefault::getInstance()->reset();
    engine::NotificationCenter::getInstance()->clear();
    std::error_code ec;
    fs::remove_all(m_writable, ec);
    fs::permissions(m_storage, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_storage, ec);
    engine::setLogToStderr(true);
}

void Harness::startGame() {
    // One delegate serves the whole process, so a later test that starts the game launches the
    // same object again.
    static AppDelegate app;
    app.applicationDidFinishLaunching();
    frame();
}

void Harness::setUpScreen() { AdapterScreen::getInstance()->setUpScreenAdapter(kDesignSize.width, kDesignSize.height); }

void Harness::runScene(engine::Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    frame();
}

engine::Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

// A node is tested before its children, so the first entry of the result is the earliest match
// from the top. The predicate runs while child lists are being walked, so it must not add or
// remove nodes.
static void collect(engine::Node* n, const std::function<bool(engine::Node*)>& pred, std::vector<engine::Node*>& out) {
    if (pred(n)) out.push_back(n);
    for (engine::Node* c : n->getChildren()) collect(c, pred, out);
}

std::vector<engine::Node*> Harness::findAll(const std::function<bool(engine::Node*)>& pred, engine::Node* root) const {
    std::vector<engine::Node*> out;
    // With no root given and no scene running, the result is simply empty.
    if (!root) root = runningScene();
    if (root) collect(root, pred, out);
    return out;
}

engine::Node* Harness::findByTag(int tag, engine::Node* root) const {
    auto all = findAll([tag](engine::Node* n) { return n->getTag() == tag; }, root);
    return all.empty() ? nullptr : all.front();
}

engine::Sprite* Harness::findBySprite(const std::string& file, engine::Node* root) const {
    auto all = findAll(
        [&](engine::Node* n) {
            // The file name is matched by its end, so "play.png" would also fit "display.png";
            // giving the folder as well tells them apart.
            auto* s = dynamic_cast<engine::Sprite*>(n);
            if (!s) return false;
            const std::string& f = s->getFileName();
            return f.size() >= file.size() && f.compare(f.size() - file.size(), file.size(), file) == 0;
        },
        root);
    return all.empty() ? nullptr : static_cast<engine::Sprite*>(all.front());
}

engine::Vec2 Harness::designPosition(engine::Node* node) const {
    // convertToWorldSpace expects a point in the node's own space, and the anchor in points is
    // just that.
    engine::Vec2 world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    // Subtracting the world position of the design origin undoes the shift between the two. With
    // that origin at (30, 0), world (130, 50) becomes (100, 50).
    return world - desktop::PlayDriver::toWorld({0, 0});
}

bool Harness::screenshot(const std::string& path) { return m_driver.shot(path); }

bool Harness::readPixels(std::vector<unsigned char>& rgba, int& w, int& h) {
    // The constructor normally turns drawing off, so the frame is drawn here before its pixels are
    // read.
    Director::getInstance()->drawScene();
    return Director::getInstance()->readFramePixels(rgba, w, h);
}

std::string Harness::outputDir() {
    std::string dir = std::string(KITCHEN_RESOURCES_DIR) + "/../test-shots";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

}  // namespace kitchen_test
