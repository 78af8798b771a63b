// The favourite store: folder layout, naming, the listing rule, safe writing and deleting.
//
// Every test gets a fresh storage root from the harness (the host's storage path). Tests
// may run as root, who can write anywhere; "nothing can be created" is then made by putting
// the storage root under a regular file, and permission tests run only for other users.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eat/FavoriteManager.h"
#include "eat/FileUtility.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "platform/desktop/Host.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using kitchen_test::Harness;
using kitchen_test::TempDir;

FavoriteManager* store() { return FavoriteManager::getInstance(); }

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::vector<std::string> baseNames(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(baseName(p));
    return out;
}

// Every entry of a folder except "." and "..", sorted: what is on disk, for before/after checks.
std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
    return out;
}

// The folder's own listing order, straight from the system.
std::vector<std::string> rawListing(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) out.emplace_back(e->d_name);
        closedir(d);
    }
    return out;
}

// A small picture with varied colours and alphas.
struct Checker : engine::Image {
    Checker(int w, int h) { fill(*this, w, h); }
    static void fill(engine::Image& image, int w, int h);
};

void Checker::fill(engine::Image& image, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        px[i * 4 + 0] = static_cast<unsigned char>(i * 40);
        px[i * 4 + 1] = static_cast<unsigned char>(255 - i * 17);
        px[i * 4 + 2] = (i % 2) ? 255 : 0;
        px[i * 4 + 3] = (i % 3) ? 255 : 128;
    }
    image.initWithRawData(px.data(), w, h, false);
}

int64_t nowMs() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

bool isRoot() { return geteuid() == 0; }

class FavoriteStore : public ::testing::Test {
protected:
    std::string root() const { return h.storageDir(); }
    std::string favDir() const { return root() + "/Food/fav"; }
    std::vector<std::string> listed() {
        std::vector<std::string> fav, thumbs;
        store()->obtainFavoritePaths(fav, thumbs, "Food");
        return fav;
    }
    size_t logLines() { return h.log().lines().size(); }

    Harness h;
};

TEST_F(FavoriteStore, SaveToFavoriteMakesTheFoldersAndATimeNamedPathButWritesNothing) {
    int64_t before = nowMs();
    std::string path = store()->saveToFavorite("Food");
    int64_t after = nowMs();

    EXPECT_TRUE(fs::is_directory(root() + "/Food"));
    EXPECT_TRUE(fs::is_directory(favDir()));
    EXPECT_TRUE(fs::is_directory(favDir() + "/thumbnail"));
    // The album is the child's alone: nobody else may list it or plant files in it.
    EXPECT_EQ(fs::status(favDir()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(entries(favDir()), std::set<std::string>{"thumbnail"});
    EXPECT_TRUE(entries(favDir() + "/thumbnail").empty());

    ASSERT_EQ(path.compare(0, favDir().size() + 1, favDir() + "/"), 0) << path;
    std::string name = baseName(path);
    ASSERT_GT(name.size(), 4u);
    ASSERT_EQ(name.substr(name.size() - 4), ".png");
    std::string digits = name.substr(0, name.size() - 4);
    ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << name;
    int64_t ms = std::stoll(digits);
    EXPECT_GE(ms, before);
    EXPECT_LE(ms, after);

    // Again, with the folders already there.
    EXPECT_FALSE(store()->saveToFavorite("Food").empty());
    EXPECT_TRUE(listed().empty());
}

// Which names the album accepts, both as a bare rule and as files on disk.
TEST_F(FavoriteStore, ListingRuleOnNames) {
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {
        {"a.png", true},       {"1.jpg", true},         {".png", true},  // exactly four: the ending itself
        {"1700000000000.png", true},
        {"png", false},        {"ab", false},           {"x", false},    // shorter than four
        {"A.PNG", false},      {"b.Png", false},        {"c.JPG", false},  // case matters
        {"d.jpeg", false},     {"e.gif", false},        {"pngx", false},
        {"f.png.part", false}, {".1.png.part", false},  {"g.png.tmp", false},  // unfinished writes
        {"h.png ", false},     {"i_png", false},
    };
    store()->saveToFavorite("Food");
    std::set<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(FavoriteManager::isFavoriteName(c.name), c.listed) << c.name;
        writeBytes(favDir() + "/" + c.name, "x");
        if (c.listed) expected.insert(c.name);
    }
    std::vector<std::string> got = listed();
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size()) << "listed twice";
    for (const auto& p : got) EXPECT_EQ(p, favDir() + "/" + baseName(p));
    auto names = baseNames(got);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
}

TEST_F(FavoriteStore, SavedPictureReadsBackAndIsTheOnlyNewFile) {
    std::string path = store()->saveToFavorite("Food");
    Checker picture(5, 3);
    ASSERT_TRUE(store()->saveImageToFavorite(picture, path));

    // No temporary file left beside it.
    EXPECT_EQ(entries(favDir()), (std::set<std::string>{"thumbnail", baseName(path)}));
    EXPECT_EQ(listed(), std::vector<std::string>{path});
    engine::Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    ASSERT_EQ(back.getWidth(), 5);
    ASSERT_EQ(back.getHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.getPixel(x, y), picture.getPixel(x, y)) << x << "," << y;

    // Two saves in the same millisecond share the name: the later picture wins.
    ASSERT_TRUE(store()->saveImageToFavorite(Checker(2, 2), path));
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 2);
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(FavoriteStore, SavesARenderTexture) {
    engine::RefPtr<engine::RenderTexture> canvas(engine::RenderTexture::create(8, 6));
    ASSERT_TRUE(canvas);
    canvas->clear(0.0f, 0.5f, 1.0f, 1.0f);
    std::string path = store()->saveToFavorite("Food");
    ASSERT_TRUE(store()->saveCanvasToFavorite(canvas.get(), path));
    engine::Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 8);
    EXPECT_EQ(back.getHeight(), 6);
    engine::Color4B p = back.getPixel(3, 2);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(p.a, 255);

    EXPECT_FALSE(store()->saveCanvasToFavorite(nullptr, store()->saveToFavorite("Food")));
}

// Only a picture in a favourites folder is ever written, whatever path is handed in.
TEST_F(FavoriteStore, RefusesToWriteOutsideTheAlbum) {
    store()->saveToFavorite("Food");
    Checker picture(2, 2);
    const std::string bad[] = {
        "",
        root() + "/outside.png",
        root() + "/Food/1.png",
        favDir() + "/thumbnail/1.png",
        favDir() + "/../fav/1.png",
        root() + "/../Food/fav/1.png",
        favDir() + "/1.txt",
        "relative/Food/fav/1.png",
    };
    for (const auto& path : bad) {
        size_t lines = logLines();
        EXPECT_FALSE(store()->saveImageToFavorite(picture, path)) << path;
        EXPECT_EQ(logLines(), lines + 1) << path;
    }
    EXPECT_EQ(entries(root()), std::set<std::string>{"Food"});
    EXPECT_EQ(entries(root() + "/Food"), std::set<std::string>{"fav"});
    EXPECT_EQ(entries(favDir()), std::set<std::string>{"thumbnail"});
    EXPECT_TRUE(entries(favDir() + "/thumbnail").empty());
}

TEST_F(FavoriteStore, DeletingTheOnlyFavouriteLeavesTheFolder) {
    std::string path = store()->saveToFavorite("Food");
    ASSERT_TRUE(store()->saveImageToFavorite(Checker(2, 2), path));
    EXPECT_TRUE(store()->deleteFile(path));
    EXPECT_TRUE(fs::is_directory(favDir()));
    EXPECT_TRUE(fs::is_directory(favDir() + "/thumbnail"));
    EXPECT_EQ(entries(favDir()), std::set<std::string>{"thumbnail"});
    EXPECT_TRUE(listed().empty());

    // Already gone: nothing happens, quietly.
    size_t lines = logLines();
    EXPECT_FALSE(store()->deleteFile(path));
    EXPECT_EQ(logLines(), lines);
}

// The album keeps the folder's own listing order (the order readdir gives, which depends on
// the file system: not sorted by name and not the order of saving).
TEST_F(FavoriteStore, ListsInFolderOrderAndDeletesExactlyTheChosenOne) {
    store()->saveToFavorite("Food");
    for (const char* name : {"3000.png", "1000.png", "note.txt", "2000.jpg"})
        writeBytes(favDir() + "/" + name, name);

    std::vector<std::string> expected;
    for (const auto& name : rawListing(favDir()))
        if (FavoriteManager::isFavoriteName(name) && fs::is_regular_file(favDir() + "/" + name))
            expected.push_back(favDir() + "/" + name);
    std::vector<std::string> before = listed();
    ASSERT_EQ(before, expected);
    ASSERT_EQ(before.size(), 3u);

    // The second of them goes, the others stay, byte for byte, in the same order.
    std::string second = before[1];
    ASSERT_TRUE(store()->deleteFile(second));
    EXPECT_FALSE(fs::exists(second));
    std::vector<std::string> after = listed();
    std::vector<std::string> expectedAfter = before;
    expectedAfter.erase(expectedAfter.begin() + 1);
    EXPECT_EQ(after, expectedAfter);
    for (const auto& p : after) EXPECT_EQ(readBytes(p), baseName(p));
    EXPECT_TRUE(fs::exists(favDir() + "/note.txt"));
}

TEST_F(FavoriteStore, ThumbnailsAreListedApartAndVectorsAreAppendedTo) {
    store()->saveToFavorite("Food");
    writeBytes(favDir() + "/1.png", "a");
    writeBytes(favDir() + "/thumbnail/t1.jpg", "b");
    std::vector<std::string> fav{"kept"}, thumbs{"kept"};
    store()->obtainFavoritePaths(fav, thumbs, "Food");
    EXPECT_EQ(fav, (std::vector<std::string>{"kept", favDir() + "/1.png"}));
    EXPECT_EQ(thumbs, (std::vector<std::string>{"kept", favDir() + "/thumbnail/t1.jpg"}));

    // Another collection is another album.
    std::vector<std::string> other, otherThumbs;
    store()->obtainFavoritePaths(other, otherThumbs, "Cake");
    EXPECT_TRUE(other.empty());
    EXPECT_TRUE(otherThumbs.empty());
}

// Foreign and broken things in the album: listed by the name rule only, never a crash,
// and a delete never reaches anything that was not listed.
TEST_F(FavoriteStore, ForeignFilesListSafelyAndDeleteOnlyWhatWasListed) {
    TempDir outside;
    const std::string target = outside.path() + "/precious.png";
    writeBytes(target, "keep me");
    fs::create_directory(outside.path() + "/folder");
    writeBytes(outside.path() + "/folder/inner.png", "keep me too");

    store()->saveToFavorite("Food");
    Checker good(4, 4);
    ASSERT_TRUE(good.saveToFile(favDir() + "/full.png"));
    std::string png = readBytes(favDir() + "/full.png");
    fs::remove(favDir() + "/full.png");
    writeBytes(favDir() + "/100.png", png.substr(0, png.size() / 2));  // truncated
    writeBytes(favDir() + "/200.png", "");                             // zero bytes
    std::string noise;
    for (int i = 0; i < 512; ++i) noise.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    writeBytes(favDir() + "/300.jpg", noise);  // random bytes
    writeBytes(favDir() + "/a..png", "dots");   // odd names, but ordinary files
    writeBytes(favDir() + "/..png", "dots");
    fs::create_symlink(target, favDir() + "/link.png");
    fs::create_symlink(outside.path() + "/folder", favDir() + "/dirlink.png");
    fs::create_symlink(outside.path() + "/missing.png", favDir() + "/dangling.png");
    fs::create_directory(favDir() + "/x.png");
    writeBytes(favDir() + "/x.png/inner.png", "in a folder");

    std::vector<std::string> got = listed();
    auto names = baseNames(got);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"100.png", "200.png", "300.jpg", "a..png", "..png"}));

    // The browser makes a sprite of each: broken pictures give none, and nothing crashes.
    for (const auto& p : got) {
        EXPECT_EQ(engine::Sprite::create(p), nullptr) << p;
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(p)) << p;
    }

    std::set<std::string> onDisk = entries(favDir());
    const std::string refused[] = {
        favDir() + "/link.png",
        favDir() + "/dirlink.png",
        favDir() + "/dangling.png",
        favDir() + "/x.png",
        favDir() + "/x.png/inner.png",
        favDir() + "/dirlink.png/inner.png",
        favDir() + "/../fav/100.png",
        favDir() + "/thumbnail/../100.png",
        target,
        outside.path() + "/folder",
        root() + "/Food",
        favDir(),
        "",
    };
    for (const auto& p : refused) EXPECT_FALSE(store()->deleteFile(p)) << p;
    EXPECT_EQ(entries(favDir()), onDisk);

    for (const auto& p : got) EXPECT_TRUE(store()->deleteFile(p)) << p;
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(entries(favDir()),
              (std::set<std::string>{"thumbnail", "link.png", "dirlink.png", "dangling.png", "x.png"}));
    EXPECT_EQ(readBytes(target), "keep me");
    EXPECT_EQ(readBytes(outside.path() + "/folder/inner.png"), "keep me too");
    EXPECT_EQ(readBytes(favDir() + "/x.png/inner.png"), "in a folder");
}

// A favourites folder that is a link somewhere else is not the album: nothing is listed
// from it and nothing deleted through it.
TEST_F(FavoriteStore, AlbumFolderThatIsALinkIsNotFollowed) {
    TempDir outside;
    writeBytes(outside.path() + "/1.png", "keep");
    fs::create_directory(root() + "/Food");
    fs::create_directory_symlink(outside.path(), favDir());
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(store()->deleteFile(favDir() + "/1.png"));
    EXPECT_EQ(readBytes(outside.path() + "/1.png"), "keep");

    std::string path = store()->saveToFavorite("Food");
    EXPECT_FALSE(store()->saveImageToFavorite(Checker(2, 2), path));
    EXPECT_EQ(entries(outside.path()), std::set<std::string>{"1.png"});
}

// Nowhere to save: a storage root under a regular file, so nothing can be made there even by root.
TEST_F(FavoriteStore, MissingStorageRootFailsCleanly) {
    TempDir base;
    writeBytes(base.path() + "/plain-file", "data");
    desktop::setStoragePath(base.path() + "/plain-file/storage");

    std::string path = store()->saveToFavorite("Food");
    EXPECT_FALSE(path.empty());  // the caller's write is what reports the failure
    size_t lines = logLines();
    EXPECT_FALSE(store()->saveImageToFavorite(Checker(2, 2), path));
    EXPECT_EQ(logLines(), lines + 1);
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(store()->deleteFile(path));
    EXPECT_EQ(entries(base.path()), std::set<std::string>{"plain-file"});
    EXPECT_EQ(readBytes(base.path() + "/plain-file"), "data");

    // A root that simply does not exist: no parents are made for it either.
    desktop::setStoragePath(base.path() + "/gone/storage");
    path = store()->saveToFavorite("Food");
    lines = logLines();
    EXPECT_FALSE(store()->saveImageToFavorite(Checker(2, 2), path));
    EXPECT_EQ(logLines(), lines + 1);
    EXPECT_EQ(entries(base.path()), std::set<std::string>{"plain-file"});
}

TEST_F(FavoriteStore, ReadOnlyStorageFailsCleanly) {
    if (isRoot()) GTEST_SKIP() << "root writes through any permission";

    // Read-only root: no folders, no file.
    fs::permissions(root(), fs::perms::owner_read | fs::perms::owner_exec);
    std::string path = store()->saveToFavorite("Food");
    size_t lines = logLines();
    EXPECT_FALSE(store()->saveImageToFavorite(Checker(2, 2), path));
    EXPECT_EQ(logLines(), lines + 1);
    EXPECT_TRUE(entries(root()).empty());
    fs::permissions(root(), fs::perms::owner_all);

    // Read-only album: the old pictures stay, nothing half-written is left.
    path = store()->saveToFavorite("Food");
    writeBytes(favDir() + "/1.png", "old");
    fs::permissions(favDir(), fs::perms::owner_read | fs::perms::owner_exec);
    lines = logLines();
    EXPECT_FALSE(store()->saveImageToFavorite(Checker(2, 2), path));
    EXPECT_EQ(logLines(), lines + 1);
    EXPECT_EQ(entries(favDir()), (std::set<std::string>{"thumbnail", "1.png"}));

    // Unreadable album: lists nothing, says so.
    fs::permissions(favDir(), fs::perms::none);
    h.log().clear();
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(h.log().contains("invalid path"));
    fs::permissions(favDir(), fs::perms::owner_all);
}

TEST(FileUtility, JoinsPaths) {
    struct Case {
        const char* dir;
        const char* name;
        const char* joined;
    } cases[] = {
        {"a", "b.png", "a/b.png"},
        {"a/", "b.png", "a/b.png"},
        {"/x/y", "z", "/x/y/z"},
        {"", "b", "/b"},
        {"/", "b", "/b"},
    };
    char out[FileUtility::kPathMax];
    for (const Case& c : cases) {
        EXPECT_TRUE(FileUtility::get_file_path(c.dir, c.name, out)) << c.dir;
        EXPECT_STREQ(out, c.joined);
    }
    // One byte too long for the buffer (with its terminator): refused, not truncated.
    std::string dir(FileUtility::kPathMax - 3, 'd');
    EXPECT_TRUE(FileUtility::get_file_path(dir.c_str(), "n", out));
    EXPECT_FALSE(FileUtility::get_file_path(dir.c_str(), "nn", out));
    EXPECT_STREQ(out, "");
}

TEST(FileUtility, CreatesOneFolderLevel) {
    TempDir t;
    std::string dir = t.path() + "/new";
    EXPECT_TRUE(FileUtility::createDirectory(dir.c_str()));
    EXPECT_TRUE(FileUtility::is_dir(dir.c_str()));
    EXPECT_TRUE(FileUtility::createDirectory(dir.c_str()));  // already there
    EXPECT_FALSE(FileUtility::createDirectory((t.path() + "/no/parent").c_str()));
    EXPECT_FALSE(fs::exists(t.path() + "/no"));
    writeBytes(t.path() + "/file", "");
    EXPECT_FALSE(FileUtility::createDirectory((t.path() + "/file").c_str()));
    EXPECT_TRUE(FileUtility::is_file((t.path() + "/file").c_str()));
}

TEST(FileUtility, RemoveDirEmptiesATreeWithoutFollowingLinks) {
    TempDir t, outside;
    writeBytes(outside.path() + "/target", "keep");
    fs::create_directory(outside.path() + "/sub");
    writeBytes(outside.path() + "/sub/f", "keep");
    std::string dir = t.path() + "/tree";
    fs::create_directories(dir + "/a/b");
    writeBytes(dir + "/a/b/f", "1");
    writeBytes(dir + "/a/g", "2");
    writeBytes(dir + "/h", "3");
    fs::create_symlink(outside.path() + "/target", dir + "/link");
    fs::create_directory_symlink(outside.path() + "/sub", dir + "/dirlink");

    EXPECT_TRUE(FileUtility::removeDir(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(entries(dir), (std::set<std::string>{"link", "dirlink"}));
    EXPECT_EQ(readBytes(outside.path() + "/target"), "keep");
    EXPECT_EQ(readBytes(outside.path() + "/sub/f"), "keep");

    // A link named directly is left alone; a missing path is nothing to do.
    EXPECT_TRUE(FileUtility::removeDir(dir + "/link"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link"));
    EXPECT_TRUE(FileUtility::removeDir(t.path() + "/missing"));
    EXPECT_FALSE(FileUtility::is_file((dir + "/link").c_str()));
    EXPECT_FALSE(FileUtility::is_dir((dir + "/dirlink").c_str()));
}

}  // namespace
