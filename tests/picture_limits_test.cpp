// Pictures from files the user's folders could hold: the size is read from the header, and a
// picture larger than the device can show, or with more pixels than memory allows, is
// refused before any pixel is decoded (a 20000 x 20000 file, or a small one that inflates to
// 16384 x 16384, would otherwise cost gigabytes and seconds first). Whatever else stands
// under a picture's name (a FIFO, a device, a folder) is refused without waiting on it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/PngFiles.h"
#include "views/KFavoriteAdapter.h"

namespace {

using kitchen_test::Harness;
using kitchen_test::TempDir;

std::string be32(unsigned v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A PNG's signature and header chunk declaring w x h, then `rest` (the pixels that would follow).
std::string pngHeader(unsigned w, unsigned h, const std::string& rest = std::string(64, '\0')) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5) +
           be32(0) + rest;
}

// A JPEG with an application segment before its frame header declaring w x h.
std::string jpegHeader(unsigned w, unsigned h) {
    return std::string("\xFF\xD8", 2) + std::string("\xFF\xE0", 2) + be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
           std::string("\xFF\xC0", 2) + be16(17) + std::string("\x08", 1) + be16(h) + be16(w) + std::string(12, '\0');
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A reader that opens a FIFO and waits for a writer would hang the test: from a few seconds
// on, this opens the writing end whenever a reader waits (the reader then sees an empty
// file) and notes it, so the test fails instead.
class FifoRescue {
public:
    explicit FifoRescue(std::string path)
        : m_thread([this, path] {
              struct stat st;
              if (::lstat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
              for (int i = 0; !m_done; ++i) {
                  if (i >= 60) {  // 3 s in
                      int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) {  // someone is waiting to read
                          m_rescued = true;
                          ::close(fd);
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~FifoRescue() { stop(); }
    bool stop() {
        m_done = true;
        if (m_thread.joinable()) m_thread.join();
        return m_rescued;
    }

private:
    std::atomic<bool> m_done{false}, m_rescued{false};
    std::thread m_thread;
};

}  // namespace

TEST(PictureLimits, SizesComeFromTheHeader) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool known;
        int w, h;
    };
    const Case cases[] = {
        {"a.png", pngHeader(1138, 640), true, 1138, 640},
        {"b.jpg", jpegHeader(4000, 3000), true, 4000, 3000},
        {"short.png", pngHeader(10, 10).substr(0, 20), false, 0, 0},
        {"empty.png", "", false, 0, 0},
        {"text.png", "hello, this is not a picture at all", false, 0, 0},
        {"cut.jpg", jpegHeader(50, 50).substr(0, 12), false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path() + "/" + c.name;
        writeBytes(path, c.bytes);
        int w = 0, h = 0;
        EXPECT_EQ(engine::Image::readPictureSize(path, w, h), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.name;
        }
    }
}

// Every way the game loads a picture from a file refuses one beyond the device's limit, with
// one line, from the header alone (the files here hold no pixels at all).
TEST(PictureLimits, APictureLargerThanTheDeviceIsRefusedBeforeDecoding) {
    Harness h;
    h.setUpScreen();
    TempDir dir;
    const int limit = engine::Image::largestPictureSide();
    ASSERT_GE(limit, 2048);
    // Sides within the device's limit but too many pixels together: 16384 x 16384 is a
    // gigabyte decoded (the file itself can be a few hundred kilobytes of compressed zeros).
    const unsigned side = static_cast<unsigned>(std::min(limit, 16384));
    // Other kinds the decoding library knows (a BMP, a GIF under a picture's name) would be
    // allocated at whatever size they declare: none is decoded (the favourite's reader says
    // it is no picture).
    const std::string le16 = std::string{static_cast<char>(side & 0xFF), static_cast<char>(side >> 8)};
    const std::string le32 = le16 + std::string(2, '\0');
    const std::string bmp = "BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4) + le32 + le32 +
                            std::string("\x01\0\x20\0", 4) + std::string(24, '\0') + std::string(256, '\0');
    const std::string gif = "GIF89a" + le16 + le16 + std::string("\xF0\0\0\0\0\0\xff\xff\xff,\0\0\0\0", 15) + le16 +
                            le16 + std::string("\0\x02\x02\x44\x01\0;", 8);
    const struct {
        const char* name;
        std::string bytes;
        const char* line;
        int lines;
    } cases[] = {
        {"huge.png", pngHeader(20000, 20000), "larger than this device's", 3},
        {"wide.jpg", jpegHeader(limit + 1, 10), "larger than this device's", 3},
        {"bomb.png", pngHeader(side, side), "pixels: not loaded", 3},
        {"bomb.jpg", jpegHeader(8000, 8000), "pixels: not loaded", 3},
        {"bmp.png", bmp, "not a PNG or JPEG", 2},
        {"gif.png", gif, "not a PNG or JPEG", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path() + "/" + c.name;
        writeBytes(path, c.bytes);
        engine::LogCapture log;
        EXPECT_EQ(engine::Sprite::create(path), nullptr);
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(path));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(KFavoritePicture::create(path), nullptr);
        EXPECT_EQ(log.count(c.line), c.lines) << "one line for each loader";
        EXPECT_EQ(log.lines().size(), 3u) << "nothing else said: refused before decoding";
        // Asked again, the cache does not read the file again.
        EXPECT_EQ(engine::Director::getInstance()->getTextureCache()->addImage(path), nullptr);
        EXPECT_EQ(log.count(c.line), c.lines);
    }
}

// Things planted under a picture's name, for every loader: each is refused at once with one
// line, and the game goes on. A FIFO would otherwise stop the game for good (opening it waits
// for a writer), and /dev/zero would be read until memory runs out.
TEST(PictureLimits, WhatIsNoPictureFileIsRefusedWithoutWaiting) {
    Harness h;
    h.setUpScreen();
    TempDir dir;
    const struct {
        const char* what;
        std::function<void(const std::string&)> plant;
        const char* why;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "a folder"},
        {"a dangling link", [](const std::string& p) { std::filesystem::create_symlink("/nowhere/at/all.png", p); },
         "No such file"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A name of its own each time: the cache remembers a name that failed.
        const std::string name = std::to_string(++n) + ".png", path = dir.path() + "/" + name;
        c.plant(path);
        FifoRescue rescue(path);
        engine::LogCapture log;
        EXPECT_EQ(engine::Sprite::create(path), nullptr);
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(path));
        EXPECT_EQ(log.count(c.why), 2) << "one line for each loader";
        // The font's loader too (a label without its font draws nothing, and says so).
        const std::string font = dir.path() + "/" + std::to_string(n) + ".ttf";
        c.plant(font);
        FifoRescue rescueFont(font);
        engine::Label::createWithTTF("pizza", font, 20);
        EXPECT_EQ(log.count("font"), 1);
        EXPECT_FALSE(rescueFont.stop()) << "the font's loader waited on a FIFO";
        int w = 0, ht = 0;
        EXPECT_FALSE(engine::Image::readPictureSize(path, w, ht));
        EXPECT_EQ(KFavoritePicture::create(path), nullptr);
        writeBytes(dir.path() + "/fire.plist",
                   "<?xml version=\"1.0\"?><plist><dict><key>maxParticles</key><real>5</real>"
                   "<key>textureFileName</key><string>" + name + "</string></dict></plist>");
        log.clear();
        EXPECT_EQ(engine::ParticleSystem::create(dir.path() + "/fire.plist"), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        // The description itself planted.
        std::filesystem::remove(dir.path() + "/fire.plist");
        c.plant(dir.path() + "/fire.plist");
        FifoRescue rescuePlist(dir.path() + "/fire.plist");
        EXPECT_EQ(engine::ParticleSystem::create(dir.path() + "/fire.plist"), nullptr);
        EXPECT_FALSE(rescuePlist.stop()) << "the description's loader waited on a FIFO";
        std::filesystem::remove_all(dir.path() + "/fire.plist");
        EXPECT_FALSE(rescue.stop()) << "a picture loader waited on a FIFO";
    }
}

// Damaged pictures by the hundred, made from a PNG and a JPEG: bytes changed, size fields
// set to extremes, runs cut off or repeated. Whatever the file, every reader ends (no crash,
// no sanitizer report), and a picture that loads is within the limits.
TEST(PictureLimits, DamagedPicturesNeverCrashTheReaders) {
    Harness h;
    h.setUpScreen();
    TempDir dir;
    std::vector<unsigned char> px(16 * 12 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 37);
    engine::Image small;
    ASSERT_TRUE(small.initWithRawData(px.data(), 16, 12));
    ASSERT_TRUE(small.saveToFile(dir.path() + "/seed.png"));
    std::vector<std::string> seeds = {kitchen_test::readFile(dir.path() + "/seed.png"),
                                      kitchen_test::readFile(std::string(KITCHEN_RESOURCES_DIR) + "/images/ui02_logo_l.jpg")};
    ASSERT_FALSE(seeds[0].empty());
    if (seeds[1].empty()) seeds.pop_back();  // the game's art is not built

    std::mt19937 random(20270104);
    auto at = [&](const std::string& b) {  // half the edits in the headers, where sizes are
        return b.empty() ? 0 : random() % 2 ? random() % std::min<size_t>(b.size(), 64) : random() % b.size();
    };
    const unsigned extremes[] = {0, 1, 0xFFFF, 40000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const int limit = engine::Image::largestPictureSide();
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        const bool png = round % seeds.size() == 0;
        std::string b = seeds[round % seeds.size()];
        for (int edits = 1 + random() % 4; edits > 0 && !b.empty(); --edits) {
            switch (random() % 4) {
                case 0: b[at(b)] ^= static_cast<char>(1 + random() % 255); break;
                case 1: {
                    const std::string v = be32(extremes[random() % std::size(extremes)]);
                    b.replace(at(b), 4, random() % 2 ? v : v.substr(2));
                    break;
                }
                case 2: b.resize(at(b)); break;
                default: {
                    const size_t from = at(b);
                    b.insert(at(b), b.substr(from, 1 + random() % 64));
                }
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string path = dir.path() + "/" + std::to_string(round) + (png ? ".png" : ".jpg");
        writeBytes(path, b);
        int w = 0, ht = 0;
        if (engine::Image::readPictureSize(path, w, ht)) EXPECT_TRUE(w > 0 && ht > 0);
        engine::Image image;
        if (image.initWithImageFile(path)) {
            ++loaded;
            EXPECT_LE(std::max(image.getWidth(), image.getHeight()), limit);
            EXPECT_LE(static_cast<long long>(image.getWidth()) * image.getHeight(), engine::Image::kMostPixels);
        }
        std::filesystem::remove(path);
    }
    EXPECT_GT(loaded, 0) << "some damage leaves a readable picture; none read means nothing was tried";
}

// A favourite is shown at no more than the size of its frame, whatever its file's size; its
// content size stays the file's own, so it fits the frame as before.
TEST(PictureLimits, AFavouriteIsDecodedAtTheSizeItIsDrawn) {
    Harness h;
    h.setUpScreen();
    TempDir dir;
    const std::string path = dir.path() + "/1.png";
    std::vector<unsigned char> px(static_cast<size_t>(2400) * 1600 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = 60;
        px[i + 2] = 30;
        px[i + 3] = 255;
    }
    engine::Image big;
    ASSERT_TRUE(big.initWithRawData(px.data(), 2400, 1600));
    ASSERT_TRUE(big.saveToFile(path));
    KFavoritePicture* picture = KFavoritePicture::create(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isLoaded());
    EXPECT_EQ(picture->getContentSize(), engine::Size(2400, 1600));
    ASSERT_TRUE(picture->load(600, 463));
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 600);
    EXPECT_EQ(picture->getTexture()->getPixelsHigh(), 400);
    EXPECT_EQ(picture->getContentSize(), engine::Size(2400, 1600));
    EXPECT_EQ(picture->getFileName(), path);
    picture->unload();
    EXPECT_FALSE(picture->isLoaded());

    engine::Image shrunk;
    ASSERT_TRUE(shrunk.initWithImageFile(path, 600, 463));
    EXPECT_EQ(shrunk.getWidth(), 600);
    EXPECT_EQ(shrunk.getPixel(300, 200), engine::Color4B(200, 60, 30, 255));
}

// A picture made smaller to fit is decoded a row at a time, never whole at the file's size;
// it must give the pixels that decoding the whole picture and making it smaller gives (an
// interlaced file, whose rows only come whole at the end, still goes that way), and a file
// broken half way fails cleanly.
TEST(PictureLimits, APictureMadeSmallerWhileDecodedIsTheWholePictureMadeSmaller) {
    TempDir dir;
    struct Case {
        const char* name;
        int w, h, fitW, fitH;
        bool alpha;
    } cases[] = {
        {"straight alpha, a third", 300, 200, 100, 100, true},
        {"opaque rows, uneven blocks", 257, 131, 60, 200, false},
        {"one column", 1, 500, 10, 37, true},
        {"barely smaller", 120, 90, 119, 90, true},
    };
    for (const Case& c : cases) {
        const std::string rows = dir.path() + "/rows.png", whole = dir.path() + "/whole.png";
        ASSERT_TRUE(kitchen_test::writePng(rows, c.w, c.h, c.alpha ? 4 : 3, 8, false)) << c.name;
        ASSERT_TRUE(kitchen_test::writePng(whole, c.w, c.h, c.alpha ? 4 : 3, 8, true)) << c.name;
        engine::Image a, b;
        ASSERT_TRUE(a.initWithImageFile(rows, c.fitW, c.fitH, false)) << c.name;
        ASSERT_TRUE(b.initWithImageFile(whole, c.fitW, c.fitH, false)) << c.name;
        ASSERT_EQ(a.getWidth(), b.getWidth()) << c.name;
        ASSERT_EQ(a.getHeight(), b.getHeight()) << c.name;
        EXPECT_LE(a.getWidth(), c.fitW) << c.name;
        EXPECT_LE(a.getHeight(), c.fitH) << c.name;
        EXPECT_EQ(0, std::memcmp(a.getData(), b.getData(), static_cast<size_t>(a.getWidth()) * a.getHeight() * 4)) << c.name;
    }
    // Cut off half way: no picture, one line saying why, nothing left half made.
    const std::string broken = dir.path() + "/broken.png";
    ASSERT_TRUE(kitchen_test::writePng(broken, 400, 300, 4, 8, false));
    std::filesystem::resize_file(broken, std::filesystem::file_size(broken) / 2);
    engine::Image cut;
    EXPECT_FALSE(cut.initWithImageFile(broken, 100, 100, false));
    EXPECT_EQ(cut.getWidth(), 0);
}
