// The generated pictures against art/manifest: every picture the manifest lists is in the
// resource folder, decodes the way the game loads it (SDL2_image), is of the format its
// name says and has the manifest's pixel size; and no picture lies under Resources/images
// that the manifest does not know (a stale file from a renamed picture would hide a wrong
// name in the code). Sounds, the typeface and particle descriptions are checked elsewhere.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kResources = KITCHEN_RESOURCES_DIR;
const fs::path kSource = KITCHEN_SOURCE_DIR;

struct Entry {
    std::string path;  // relative to the resource root
    int width = 0, height = 0;
    int line = 0;
};

// Lines are "path<TAB>WxH<TAB>what it shows"; '#' starts a comment line.
std::vector<Entry> readManifest(std::vector<std::string>& malformed) {
    std::ifstream in(kSource / "art" / "manifest");
    std::vector<Entry> entries;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Entry e;
        e.line = n;
        std::string size, what;
        std::getline(fields, e.path, '\t');
        std::getline(fields, size, '\t');
        std::getline(fields, what);
        char x = 0;
        std::istringstream dims(size);
        if (!(dims >> e.width >> x >> e.height) || x != 'x' || e.width <= 0 || e.height <= 0 || what.empty()) {
            malformed.push_back(std::to_string(n) + ": " + line);
            continue;
        }
        entries.push_back(e);
    }
    return entries;
}

bool isPicture(const fs::path& p) {
    std::string ext = p.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += "\n  " + s;
    return out;
}

class ArtManifest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        ASSERT_EQ(IMG_Init(want) & want, want) << IMG_GetError();
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        SDL_Quit();
    }

    void SetUp() override {
        entries = readManifest(malformed);
        for (const auto& e : entries)
            if (e.path.rfind("images/", 0) == 0) pictures.push_back(e);
    }

    std::vector<std::string> malformed;
    std::vector<Entry> entries, pictures;
};

TEST_F(ArtManifest, IsWellFormedSortedAndWithoutDuplicates) {
    EXPECT_TRUE(malformed.empty()) << "malformed manifest lines:" << join(malformed);
    ASSERT_FALSE(pictures.empty()) << "no picture lines in " << (kSource / "art" / "manifest");
    std::vector<std::string> problems;
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].path == entries[i - 1].path) problems.push_back("listed twice: " + entries[i].path);
        else if (entries[i].path < entries[i - 1].path) problems.push_back("out of order: " + entries[i].path);
    }
    EXPECT_TRUE(problems.empty()) << "regenerate it with artgen --manifest:" << join(problems);
}

TEST_F(ArtManifest, EveryPictureExistsDecodesAndHasItsSize) {
    std::vector<std::string> problems;
    for (const auto& e : pictures) {
        fs::path file = kResources / e.path;
        std::string where = e.path + " (manifest line " + std::to_string(e.line) + ")";
        if (!fs::is_regular_file(file)) {
            problems.push_back(where + ": missing");
            continue;
        }
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) {
            problems.push_back(where + ": cannot open");
            continue;
        }
        // The game loads by name; a PNG called .jpg would still decode, so check the format.
        bool jpeg = fs::path(e.path).extension() != ".png";
        bool formatOk = jpeg ? IMG_isJPG(rw) : IMG_isPNG(rw);
        SDL_Surface* s = IMG_Load_RW(rw, 1);
        if (!s) {
            problems.push_back(where + ": does not decode: " + IMG_GetError());
            continue;
        }
        if (!formatOk) problems.push_back(where + ": not a " + (jpeg ? "JPEG" : "PNG") + " file");
        if (s->w != e.width || s->h != e.height)
            problems.push_back(where + ": " + std::to_string(s->w) + "x" + std::to_string(s->h) + ", manifest says " +
                               std::to_string(e.width) + "x" + std::to_string(e.height));
        SDL_FreeSurface(s);
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " of " << pictures.size() << " pictures are wrong:" << join(problems);
}

TEST_F(ArtManifest, NoPictureUnderImagesIsMissingFromTheManifest) {
    std::map<std::string, bool> listed;
    for (const auto& e : pictures) listed[e.path] = true;
    std::vector<std::string> strays;
    std::error_code ec;
    fs::path images = kResources / "images";
    ASSERT_TRUE(fs::is_directory(images)) << images;
    for (auto it = fs::recursive_directory_iterator(images, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string name = it->path().filename().string();
        if (name[0] == '.' || !isPicture(it->path())) continue;  // generator stamps; fonts and particle files
        std::string rel = fs::relative(it->path(), kResources).generic_string();
        // Files kept as sources in art/files are copied in as they are.
        if (fs::exists(kSource / "art" / "files" / rel)) continue;
        if (!listed.count(rel)) strays.push_back(rel);
    }
    std::sort(strays.begin(), strays.end());
    EXPECT_TRUE(strays.empty() && !ec) << "pictures the manifest does not list (stale or unregistered):" << join(strays)
                                      << (ec ? "\n  listing failed: " + ec.message() : "");
}

}  // namespace
