/*
 * Runs the game inside the benchmark's own process and reads what memory it takes. startGame has
 * to succeed first: it builds the headless view, points the game at temporary folders and launches
 * it, after which the shared driver advances it frame by frame. scriptParts cuts a script into
 * named parts and play feeds them to that driver. Memory figures come from Linux's /proc files,
 * either on demand or through a hook that runs after each frame and folds one sample into a shared
 * record, labelled with the current part.
 */
#include "bench_game.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "platform/desktop/Host.h"
#include "shell/AdapterScreen.h"
#include "shell/AppDelegate.h"

namespace bench_game {

namespace fs = std::filesystem;

namespace {

// Set by startGame and not deleted here, since the driver and the game go on using the view until
// the process ends.
engine::GLView* g_view = nullptr;
desktop::PlayDriver g_driver;
std::string g_storage, g_writable;

std::string resourceRoot() {
    // The environment variable wins and its folder is not checked here. Otherwise a binary at
    // out/bench/x looks for out/Resources, which counts only if it has an images folder.
    if (const char* env = std::getenv("KITCHEN_RESOURCES")) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = exe.parent_path().parent_path() / "Resources";
    // The error from read_symlink has to be tested first, because exists() overwrites ec.
    return !ec && fs::exists(dir / "images", ec) ? dir.string() : std::string();
}

std::string makeTemp(const char* what) {
    std::string tmpl = (fs::temp_directory_path() / (std::string("kitchen-bench-") + what + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so tmpl holds the real folder name afterwards. An empty
    // string means the folder could not be made.
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

// The key includes its colon. For "VmRSS:   204800 kB", atof skips the blanks and stops at the
// unit, giving 204800 / 1024 = 200 MB. A missing field or file gives 0.
double statusMB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::char_traits<char>::length(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atof(line.c_str() + n) / 1024.0;
    return 0;
}

}  // namespace

bool startGame(int width, int height) {
    const std::string resources = resourceRoot();
    if (resources.empty()) {
        std::fprintf(stderr, "bench: no resource folder (set KITCHEN_RESOURCES)\n");
        return false;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its video driver during initialisation, so this hint must come before SDL_Init.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO);
    SDL_GL_LoadLibrary(nullptr);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    engine::GLView::Options o;
    o.width = width;
    o.height = height;
    o.headless = true;
    g_view = engine::GLView::create(o);
    if (!g_view) {
        std::fprintf(stderr, "bench: no headless GL view\n");
        return false;
    }
    engine::Director* d = engine::Director::getInstance();
    d->setOpenGLView(g_view);
    d->setSkipDrawing(true);
    g_storage = makeTemp("storage");
    g_writable = makeTemp("writable");
    // The folders must be in place before the launch below, so that the game starts on empty
    // storage and finds its pictures.
    engine::FileUtils::getInstance()->setResourceRoot(resources);
    engine::FileUtils::getInstance()->setWritablePath(g_writable);
    desktop::setStoragePath(g_storage);
    // Static because the game keeps running after this function returns.
    static AppDelegate app;
    app.applicationDidFinishLaunching();
    g_driver.frame();
    return true;
}

void stopGame() {
    // The view and the driver stay until the process ends; only the folders go.
    std::error_code ec;
    fs::remove_all(g_storage, ec);
    fs::remove_all(g_writable, ec);
}

desktop::PlayDriver& driver() { return g_driver; }
const std::string& storageDir() { return g_storage; }

std::vector<Part> scriptParts(const std::string& name) {
    std::ifstream in(std::string(KITCHEN_SOURCE_DIR) + "/tests/scripts/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<desktop::ScriptCommand> all;
    std::string error;
    if (text.empty() || !desktop::parseScript(text, all, error)) {
        std::fprintf(stderr, "bench: cannot read script %s %s\n", name.c_str(), error.c_str());
        return {};
    }
    std::vector<Part> parts;
    std::vector<int> starts;
    std::istringstream lines(text);
    std::string line;
    // Lines are counted from 1, and a marker's number is later compared with the line of each
    // command.
    for (int number = 1; std::getline(lines, line); ++number)
        if (line.rfind("#@ ", 0) == 0) {
            parts.push_back({line.substr(3), {}});
            starts.push_back(number);
        }
    for (const desktop::ScriptCommand& c : all) {
        size_t i = 0;
        while (i + 1 < starts.size() && starts[i + 1] < c.line) ++i;
        if (!parts.empty()) parts[i].commands.push_back(c);
    }
    return parts;
}

void play(const Part& part) {
    // Set before any command runs, so that frames sampled during the part carry its name.
    setPart(part.name);
    for (const desktop::ScriptCommand& c : part.commands) {
        if (c.kind == desktop::ScriptCommand::Kind::Shot) engine::Director::getInstance()->drawScene();
        else desktop::playScript({c}, g_driver);
    }
}

double residentMB() { return statusMB("VmRSS:"); }
double anonymousMB() { return statusMB("RssAnon:"); }
double fileMB() { return statusMB("RssFile:"); }
double peakResidentMB() { return statusMB("VmHWM:"); }

std::vector<Mapping> topMappings(size_t count) {
    std::ifstream in("/proc/self/smaps");
    std::map<std::string, Mapping> byName;
    std::string line, name;
    while (std::getline(in, line)) {
        // A mapping's first line: "start-end perms offset dev inode [path]"; its fields
        // follow as "Key:   value kB".
        const size_t dash = line.find('-'), colon = line.find(':');
        // In a header such as "7f00-7f10 r-xp 00000000 08:01 ..." the dash comes before both the
        // first blank and the first colon. A field line such as "Rss:   4 kB" has no dash and
        // falls through to the branches below.
        if (dash != std::string::npos && dash < colon && line.find(' ') > dash) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields >> std::ws, path);
            name = path.empty() ? "[anonymous]" : path;
            // Mappings with the same name share one entry, so the sizes that follow add up over
            // all of them.
            byName[name].name = name;
        } else if (line.rfind("Rss:", 0) == 0) {
            byName[name].residentMB += std::atof(line.c_str() + 4) / 1024.0;
        } else if (line.rfind("Anonymous:", 0) == 0) {
            byName[name].ownMB += std::atof(line.c_str() + 10) / 1024.0;
        }
    }
    std::vector<Mapping> all;
    for (auto& [k, m] : byName) all.push_back(m);
    std::sort(all.begin(), all.end(), [](const Mapping& a, const Mapping& b) { return a.residentMB > b.residentMB; });
    if (all.size() > count) all.resize(count);
    return all;
}

void resetPeak() {
    // Writing 5 to clear_refs makes Linux reset the peak (VmHWM) to the current resident size. If
    // the file cannot be opened, the old peak stands.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double cachedTextureMB(size_t* count) {
    return engine::Director::getInstance()->getTextureCache()->getTextureBytes(count) / (1024.0 * 1024.0);
}

namespace {

struct Sampler {
    bool on = false;
    std::string part;
    Peaks all;
};
Sampler g_sampler;

// VmHWM, VmRSS, RssAnon, RssFile of /proc/self/status in MB, read in one pass.
void readStatus(double& hwm, double& rss, double& anon, double& file) {
    // Cleared first, so a field that is not found, or a file that does not open, reads as 0.
    hwm = rss = anon = file = 0;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        double* to = nullptr;
        size_t n = 0;
        if (std::strncmp(line, "VmHWM:", 6) == 0) to = &hwm, n = 6;
        else if (std::strncmp(line, "VmRSS:", 6) == 0) to = &rss, n = 6;
        else if (std::strncmp(line, "RssAnon:", 8) == 0) to = &anon, n = 8;
        else if (std::strncmp(line, "RssFile:", 8) == 0) to = &file, n = 8;
        if (to) *to = std::atof(line + n) / 1024.0;
    }
    std::fclose(f);
}

// The three maxima are kept independently and may come from different frames. The comparisons are
// strict, so the earliest of equal frames stays: peaks of 210, 250 and 250 keep the second.
void note(Peaks& p, const Sample& s) {
    ++p.frames;
    if (s.peakMB > p.peak.peakMB) p.peak = s;
    if (s.ownMB > p.maxOwnMB) p.maxOwnMB = s.ownMB, p.maxOwnPart = s.part;
    if (s.fileMB > p.maxFileMB) p.maxFileMB = s.fileMB, p.maxFilePart = s.part;
}

void sampleFrame() {
    Sample s;
    s.part = g_sampler.part;
    s.frame = engine::Director::getInstance()->getTotalFrames() - 1;
    readStatus(s.peakMB, s.residentMB, s.ownMB, s.fileMB);
    // Must follow the read above, or this frame's spike would be lost. From here the kernel's peak
    // covers the time up to the next sample.
    resetPeak();
    // The same test as in note(), which must run afterwards because it raises the stored peak.
    // Only a new peak keeps its whole sample, so these extra readings are skipped for other
    // frames.
    if (s.peakMB > g_sampler.all.peak.peakMB) {
        s.textureMB = cachedTextureMB(&s.textures);
        const struct mallinfo2 mi = mallinfo2();
        // uordblks is the heap space in use, and hblkhd is what malloc took through mmap for large
        // blocks.
        s.heapMB = mi.uordblks / 1048576.0;
        s.mappedMB = mi.hblkhd / 1048576.0;
        s.allTexturesMB = engine::Texture2D::getLiveBytes() / 1048576.0;
        s.soundMB = engine::AudioEngine::getInstance()->getEffectBytes() / 1048576.0;
        s.cached = engine::Director::getInstance()->getTextureCache()->getResidentList();
    }
    note(g_sampler.all, s);
}

}  // namespace

void startSampling() {
    // The part name is kept, so setPart may be called before or after this.
    g_sampler.all = Peaks{};
    resetPeak();
    // The hook is installed once; later calls only clear the figures.
    if (!g_sampler.on) {
        g_sampler.on = true;
        g_driver.setAfterFrame(sampleFrame);
    }
}

void setPart(const std::string& part) { g_sampler.part = part; }

Peaks peaks(bool reset) {
    // Copied before the reset, so the caller gets the figures that are being cleared. Sampling
    // carries on either way.
    Peaks p = g_sampler.all;
    if (reset) g_sampler.all = Peaks{};
    return p;
}


}  // namespace bench_game
