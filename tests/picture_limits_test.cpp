// Pictures from files the user's folders could hold: the size is read from the header, and a
// picture larger than the device can show is refused before any pixel is decoded (a
// 20000 x 20000 file would otherwise cost gigabytes and seconds first).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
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
    for (const std::string& name : {std::string("huge.png"), std::string("wide.jpg")}) {
        SCOPED_TRACE(name);
        const std::string path = dir.path() + "/" + name;
        writeBytes(path, name.ends_with(".png") ? pngHeader(20000, 20000) : jpegHeader(limit + 1, 10));
        engine::LogCapture log;
        EXPECT_EQ(engine::Sprite::create(path), nullptr);
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(path));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(KFavoritePicture::create(path), nullptr);
        EXPECT_EQ(log.count("larger than this device's"), 3) << "one line for each loader";
        // Asked again, the cache does not read the file again.
        EXPECT_EQ(engine::Director::getInstance()->getTextureCache()->addImage(path), nullptr);
        EXPECT_EQ(log.count("larger than this device's"), 3);
    }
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
