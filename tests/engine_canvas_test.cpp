// Render-to-texture canvases and CPU images, on the headless GL view.
//
// The alpha rule these tests hold the canvas to: textures are premultiplied on upload
// (channel c at alpha a becomes premultiply(c, a) = (c * a + 127) / 255) and blended with
// (ONE, ONE_MINUS_SRC_ALPHA) onto a cleared canvas, so the framebuffer holds exactly the
// premultiplied value. Reading back with unpremultiply gives unpremultiply(premultiply(c, a))
// = round(premultiply(c, a) * 255 / a): exact for opaque pixels, within 255 / (2a) of c for
// translucent ones. PNG files keep that straight value exactly.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/PngFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::AffineTransform;
using engine::Color4B;
using engine::Director;
using engine::Image;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::TempDir;
using kitchen_test::writePng;

engine::Renderer* renderer() { return Director::getInstance()->getRenderer(); }

// Owns the one reference newImage() hands out.
struct Releaser {
    void operator()(engine::Ref* r) const { r->release(); }
};
std::unique_ptr<Image, Releaser> adopt(Image* image) { return std::unique_ptr<Image, Releaser>(image); }

// Pixel of an image in canvas coordinates (origin bottom-left).
Color4B atCanvas(const Image& image, int x, int y) { return image.getPixel(x, image.getHeight() - 1 - y); }

::testing::AssertionResult samePixels(const Image& a, const Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            Color4B p = a.getPixel(x, y), q = b.getPixel(x, y);
            if (!(p == q))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") " << int(p.r) << "," << int(p.g) << "," << int(p.b) << ","
                       << int(p.a) << " vs " << int(q.r) << "," << int(q.g) << "," << int(q.b) << "," << int(q.a);
        }
    return ::testing::AssertionSuccess();
}

void expectPixel(Color4B actual, Color4B expected, const char* what) {
    EXPECT_EQ(actual, expected) << what << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                << "," << int(actual.a);
}

// A straight-alpha test card: opaque colours on the left half, the same colours at
// alpha 128, 200 and 3 on the right (rows top first).
void makeCard(Image& card, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    static const std::array<Color4B, 4> colours = {Color4B(255, 0, 0, 255), Color4B(10, 200, 90, 255),
                                                   Color4B(200, 100, 50, 255), Color4B(255, 255, 255, 255)};
    static const std::array<uint8_t, 3> alphas = {128, 200, 3};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = colours[(x + y) % colours.size()];
            if (x >= w / 2) c.a = alphas[(x + 2 * y) % alphas.size()];
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    card.initWithRawData(px.data(), w, h);
}

void copyImage(Image& to, const Image& from) {
    to.initWithRawData(from.getData(), from.getWidth(), from.getHeight(), from.hasPremultipliedAlpha());
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

engine::Sprite* spriteOf(const Image& image) {
    auto* tex = engine::Texture2D::createWithRGBA(image.getData(), image.getWidth(), image.getHeight(), true);
    auto* s = engine::Sprite::createWithTexture(tex);
    s->setAnchorPoint(Vec2(0, 0));
    return s;
}

TEST(RenderTexture, RoundTripThroughPngKeepsTheAlphaRule) {
    Harness h;
    TempDir dir;
    const int w = 12, hgt = 7;
    Image card;
    makeCard(card, w, hgt);
    RenderTexture* rt = RenderTexture::create(w, hgt);
    ASSERT_NE(rt, nullptr);
    engine::Sprite* s = spriteOf(card);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit(renderer(), AffineTransform::identity());
    rt->end();

    auto raw = adopt(rt->newImage(false));
    auto straight = adopt(rt->newImage());
    ASSERT_TRUE(raw && straight);
    EXPECT_TRUE(raw->hasPremultipliedAlpha());
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    Image expectRaw, expectStraight;
    copyImage(expectRaw, card);
    copyImage(expectStraight, card);
    expectRaw.premultiplyAlpha();
    expectStraight.premultiplyAlpha();
    expectStraight.unpremultiplyAlpha();
    EXPECT_TRUE(samePixels(*raw, expectRaw));
    EXPECT_TRUE(samePixels(*straight, expectStraight));
    // Opaque pixels come back as they went in.
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w / 2; ++x) ASSERT_EQ(straight->getPixel(x, y), card.getPixel(x, y));

    std::string path = dir.path() + "/canvas.png";
    ASSERT_TRUE(rt->saveToFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    EXPECT_TRUE(samePixels(loaded, expectStraight));
    // A premultiplied image writes the same straight file.
    std::string path2 = dir.path() + "/raw.png";
    ASSERT_TRUE(raw->saveToFile(path2));
    Image loaded2;
    ASSERT_TRUE(loaded2.initWithImageFile(path2));
    EXPECT_TRUE(samePixels(loaded2, expectStraight));
    // Nothing but the two pictures is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(RenderTexture, SavingReportsWhetherTheFileWasWritten) {
    Harness h;
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    rt->clear(0.2f, 0.4f, 0.6f, 1);
    // A relative name goes into the writable folder.
    ASSERT_TRUE(rt->saveToFile("eat.png"));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(h.writableDir() + "/eat.png"));
    expectPixel(back.getPixel(3, 0), Color4B(51, 102, 153, 255), "saved");
    // RGB only: the file has no alpha left.
    rt->clear(0.2f, 0.4f, 0.6f, 0.2f);
    ASSERT_TRUE(rt->saveToFile("rgb.png", false));
    ASSERT_TRUE(back.initWithImageFile(h.writableDir() + "/rgb.png"));
    EXPECT_EQ(back.getPixel(0, 0).a, 255);

    h.log().clear();
    EXPECT_FALSE(rt->saveToFile(h.writableDir() + "/no/such/folder/x.png"));
    EXPECT_FALSE(fs::exists(h.writableDir() + "/no/such/folder/x.png"));
    EXPECT_EQ(h.log().lines().size(), 1u);
    h.log().clear();
    Image none;
    EXPECT_FALSE(none.initWithImageFile(h.writableDir() + "/missing.png"));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.saveToFile(h.writableDir() + "/empty.png"));
    EXPECT_EQ(h.log().lines().size(), 2u);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST(RenderTexture, ClearGivesExactlyTheClearColour) {
    Harness h;
    RenderTexture* rt = RenderTexture::create(5, 3);
    ASSERT_NE(rt, nullptr);
    // A new canvas is transparent.
    auto fresh = adopt(rt->newImage(false));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(fresh->getPixel(x, y), Color4B(0, 0, 0, 0));
    struct Case {
        float r, g, b, a;
        Color4B expected;
    };
    // Multiples of 1/5 are whole steps of 51: no rounding question.
    const Case cases[] = {{1, 0, 0, 1, {255, 0, 0, 255}},
                          {0.2f, 0.4f, 0.6f, 0.8f, {51, 102, 153, 204}},
                          {0, 0, 0, 0, {0, 0, 0, 0}},
                          {1, 1, 1, 1, {255, 255, 255, 255}}};
    for (const Case& c : cases) {
        rt->clear(c.r, c.g, c.b, c.a);
        auto img = adopt(rt->newImage(false));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) expectPixel(img->getPixel(x, y), c.expected, "clear");
    }
    // beginWithClear clears too, and clear() inside begin/end clears the same canvas.
    rt->beginWithClear(0, 1, 0, 1);
    rt->clear(0, 0, 1, 1);
    rt->end();
    auto img = adopt(rt->newImage(false));
    expectPixel(img->getPixel(2, 1), Color4B(0, 0, 255, 255), "clear inside begin");
}

TEST(RenderTexture, NodeLandsAtItsWorldPixels) {
    Harness h;
    const int w = 64, hgt = 48;
    RenderTexture* rt = RenderTexture::create(w, hgt);
    ASSERT_NE(rt, nullptr);
    // A red 10 x 5 block at (20, 30), as the child of a node at (5, 2): world (25, 32).
    engine::Node* parent = engine::Node::create();
    parent->setPosition(5, 2);
    engine::LayerColor* block = engine::LayerColor::create(Color4B(255, 0, 0, 255), 10, 5);
    block->setPosition(20, 30);
    parent->addChild(block);
    // A sprite anchored at its centre at (8, 8): covers 6..10 in both directions.
    Image dot;
    std::vector<unsigned char> green(4 * 4 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    dot.initWithRawData(green.data(), 4, 4);
    engine::Sprite* s = spriteOf(dot);
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    s->setPosition(8, 8);

    rt->beginWithClear(0, 0, 0, 0);
    block->visit(renderer(), parent->getNodeToWorldTransform());
    s->visit(renderer(), AffineTransform::identity());
    rt->end();
    auto img = adopt(rt->newImage());
    const Color4B red(255, 0, 0, 255), g(0, 255, 0, 255), clear(0, 0, 0, 0);
    struct Probe {
        int x, y;  // canvas pixels, origin bottom-left
        Color4B expected;
    };
    const Probe probes[] = {{25, 32, red}, {34, 36, red}, {24, 32, clear}, {35, 32, clear}, {25, 31, clear},
                            {25, 37, clear}, {6, 6, g},   {9, 9, g},       {5, 6, clear},  {6, 10, clear}};
    for (const Probe& p : probes)
        EXPECT_EQ(atCanvas(*img, p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    // Rows are top first: the block is near the top of the image, the dot near the bottom.
    EXPECT_EQ(img->getPixel(25, hgt - 1 - 32), red);
    EXPECT_EQ(img->getPixel(6, hgt - 1 - 6), g);
}

TEST(RenderTexture, NestedCanvasesRestoreTheOuterTarget) {
    Harness h;
    RenderTexture* outer = RenderTexture::create(32, 16);
    RenderTexture* inner = RenderTexture::create(8, 8);
    ASSERT_TRUE(outer && inner);
    GLint viewportBefore[4];
    glGetIntegerv(GL_VIEWPORT, viewportBefore);
    GLint fboBefore = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fboBefore);
    std::array<float, 16> projBefore;
    std::copy_n(renderer()->getProjection(), 16, projBefore.begin());

    auto* white = engine::LayerColor::create(Color4B(255, 255, 255, 255), 4, 4);
    white->setPosition(20, 10);  // outside the inner canvas: only right if the outer projection is back
    auto* green = engine::LayerColor::create(Color4B(0, 255, 0, 255), 2, 2);
    green->setPosition(1, 1);

    outer->beginWithClear(0, 0, 1, 1);
    inner->beginWithClear(1, 0, 0, 1);
    green->visit(renderer(), AffineTransform::identity());
    inner->end();
    white->visit(renderer(), AffineTransform::identity());
    outer->end();

    auto o = adopt(outer->newImage());
    auto i = adopt(inner->newImage());
    const Color4B blue(0, 0, 255, 255), red(255, 0, 0, 255), grn(0, 255, 0, 255), wht(255, 255, 255, 255);
    EXPECT_EQ(atCanvas(*o, 21, 11), wht);
    EXPECT_EQ(atCanvas(*o, 1, 1), blue);  // the green quad went into the inner canvas only
    EXPECT_EQ(atCanvas(*o, 19, 10), blue);
    EXPECT_EQ(atCanvas(*i, 1, 1), grn);
    EXPECT_EQ(atCanvas(*i, 5, 5), red);

    GLint viewportAfter[4];
    glGetIntegerv(GL_VIEWPORT, viewportAfter);
    GLint fboAfter = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fboAfter);
    EXPECT_EQ(fboAfter, fboBefore);
    EXPECT_TRUE(std::equal(viewportBefore, viewportBefore + 4, viewportAfter));
    EXPECT_TRUE(std::equal(projBefore.begin(), projBefore.end(), renderer()->getProjection()));
}

// Draws into a canvas in the middle of the screen's frame, as a live canvas does.
class CanvasPainter : public engine::Node {
public:
    static CanvasPainter* create(RenderTexture* rt) {
        auto* n = new CanvasPainter();
        n->m_rt = rt;
        return engine::createWith(n, n->init());
    }
    void draw(engine::Renderer* r, const AffineTransform&) override {
        m_rt->beginWithClear(1, 1, 0, 1);
        auto* q = engine::LayerColor::create(Color4B(0, 0, 255, 255), 3, 3);
        q->visit(r, AffineTransform::identity());
        m_rt->end();
        ++m_draws;
    }
    RenderTexture* m_rt = nullptr;
    int m_draws = 0;
};

TEST(RenderTexture, ScreenFrameIsUnaffectedAndCanvasShowsUpright) {
    Harness h;
    auto build = [](bool withPainter, RenderTexture* rt) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(0, 128, 0, 255), 960, 640));
        if (withPainter) scene->addChild(CanvasPainter::create(rt));
        auto* top = engine::LayerColor::create(Color4B(200, 0, 0, 255), 50, 40);
        top->setPosition(100, 100);
        scene->addChild(top);
        return scene;
    };
    RenderTexture* rt = RenderTexture::create(20, 10);
    ASSERT_NE(rt, nullptr);
    engine::RefPtr<RenderTexture> keep(rt);

    std::vector<unsigned char> base, after;
    int w = 0, hh = 0;
    h.runScene(build(false, rt));
    ASSERT_TRUE(h.readPixels(base, w, hh));
    Director::getInstance()->reset();

    engine::Scene* painted = build(true, rt);
    h.runScene(painted);
    ASSERT_TRUE(h.readPixels(after, w, hh));
    auto* painter = h.findFirst<CanvasPainter>();
    ASSERT_NE(painter, nullptr);
    EXPECT_GT(painter->m_draws, 0);
    EXPECT_TRUE(base == after) << "the canvas leaked into the screen's frame";
    auto img = adopt(rt->newImage());
    EXPECT_EQ(atCanvas(*img, 1, 1), Color4B(0, 0, 255, 255));
    EXPECT_EQ(atCanvas(*img, 10, 5), Color4B(255, 255, 0, 255));

    // Shown on the screen, the canvas is upright: its bottom-left blue square is at the
    // bottom-left of the picture, centred on the node at (300, 200).
    Director::getInstance()->reset();
    engine::Scene* shown = engine::Scene::create();
    rt->removeFromParent();
    rt->setPosition(300, 200);
    shown->addChild(rt);
    h.runScene(shown);
    ASSERT_TRUE(h.readPixels(after, w, hh));
    auto screen = [&](int x, int y) {  // world pixel, origin bottom-left
        const unsigned char* p = &after[(static_cast<size_t>(hh - 1 - y) * w + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(screen(291, 196), Color4B(0, 0, 255, 255));  // canvas (1, 1)
    EXPECT_EQ(screen(291, 203), Color4B(255, 255, 0, 255));  // canvas (1, 8)
    EXPECT_EQ(screen(309, 196), Color4B(255, 255, 0, 255));
    EXPECT_EQ(rt->getTexture()->isAntiAlias(), false);
    rt->setAntiAlias();
    EXPECT_TRUE(rt->getTexture()->isAntiAlias());
}

TEST(TextureCache, ARemovedKeyIsReadAgainEvenAfterAFailedRead) {
    // The eating screen writes its picture, drops the key and reads the file again under the
    // same name; a read that failed once must not stick to the name for good.
    Harness h;
    auto* cache = Director::getInstance()->getTextureCache();
    const std::string path = h.writableDir() + "/later.png";
    h.log().clear();
    EXPECT_EQ(cache->addImage(path), nullptr);
    EXPECT_EQ(cache->addImage(path), nullptr);  // not read (nor reported) again
    EXPECT_EQ(h.log().lines().size(), 1u);

    // Writes a w x h picture under the name, drops the key and reads it again: its width.
    auto rewrite = [&](int w, int ht) {
        RenderTexture* rt = RenderTexture::create(w, ht);
        if (!rt) return -1;
        rt->clear(1, 0, 0, 1);
        if (!rt->saveToFile(path)) return -1;
        cache->removeTextureForKey(path);
        engine::Texture2D* t = cache->addImage(path);
        return t ? t->getPixelsWide() : 0;
    };
    EXPECT_EQ(rewrite(3, 2), 3);
    // Written again with other pixels: the dropped key gives the new picture, not the old one.
    EXPECT_EQ(rewrite(5, 4), 5);
}

// The texture's pixels as drawn 1:1 into a canvas (premultiplied, as the texture holds them).
std::unique_ptr<Image, Releaser> drawn(engine::Texture2D* t) {
    t->setAliasTexParameters();
    RenderTexture* rt = RenderTexture::create(t->getPixelsWide(), t->getPixelsHigh());
    if (!rt) return nullptr;
    engine::Sprite* s = engine::Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2(0, 0));
    rt->beginWithClear(0, 0, 0, 0);
    s->visit(renderer(), AffineTransform::identity());
    rt->end();
    return adopt(rt->newImage(false));
}

// PNG files go into their textures a band of rows at a time; every kind of PNG must give the
// pixels and the boxes that decoding it whole through SDL_image gives, also once put away
// and read again. Taller than a band, and an odd width.
TEST(Texture2D, APngReadRowByRowIsThePictureDecodedWhole) {
    Harness h;
    TempDir dir;
    struct Case {
        const char* name;
        int channels, depth;
        bool interlaced;
    } cases[] = {
        {"rgba", 4, 8, false},     {"rgb", 3, 8, false},          {"gray", 1, 8, false},
        {"gray+alpha", 2, 8, false}, {"gray 4 bits", 1, 4, false}, {"palette with see-through", 0, 8, false},
        {"rgba 16 bits", 4, 16, false}, {"rgb 16 bits", 3, 16, false}, {"interlaced rgba", 4, 8, true},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path() + "/" + c.name + ".png";
        ASSERT_TRUE(writePng(path, 61, 75, c.channels, c.depth, c.interlaced)) << c.name;
        engine::Texture2D* rows = engine::Texture2D::createWithFile(path);
        engine::Texture2D* whole = engine::Texture2D::createWithLoadedSurface(IMG_Load(path.c_str()));
        ASSERT_TRUE(rows && whole) << c.name;
        auto a = drawn(rows), b = drawn(whole);
        ASSERT_TRUE(a && b) << c.name;
        EXPECT_TRUE(samePixels(*a, *b)) << c.name;
        EXPECT_EQ(rows->isKnownOpaque(), whole->isKnownOpaque()) << c.name;
        int ra[4], wa[4];
        ASSERT_TRUE(rows->getVisibleBox(ra[0], ra[1], ra[2], ra[3]) && whole->getVisibleBox(wa[0], wa[1], wa[2], wa[3]));
        EXPECT_EQ(std::vector<int>(ra, ra + 4), std::vector<int>(wa, wa + 4)) << c.name;
        EXPECT_EQ(rows->getOpaqueBox(ra[0], ra[1], ra[2], ra[3]), whole->getOpaqueBox(wa[0], wa[1], wa[2], wa[3]))
            << c.name;
        // An opaque picture needs no cells (nothing to cut); one with alpha has the same ones.
        const uint8_t *rc = nullptr, *wc = nullptr;
        int rw = 0, rh = 0, ww = 0, wh = 0;
        const bool rowCells = rows->getCells(rc, rw, rh), wholeCells = whole->getCells(wc, ww, wh);
        if (!rows->isKnownOpaque()) {
            ASSERT_TRUE(rowCells && wholeCells) << c.name;
            EXPECT_EQ(std::vector<uint8_t>(rc, rc + rw * rh), std::vector<uint8_t>(wc, wc + ww * wh)) << c.name;
        }
        // Put away and read again: the same pixels.
        rows->setPath(path);
        rows->putAway();
        ASSERT_TRUE(rows->isPutAway()) << c.name;
        ASSERT_TRUE(rows->bringBack()) << c.name;
        auto again = drawn(rows);
        ASSERT_TRUE(again) << c.name;
        EXPECT_TRUE(samePixels(*again, *b)) << c.name;
        // Read for a screen not shown yet: its size and boxes known, nothing on the device
        // until it is brought back, then the same pixels.
        const size_t live = engine::Texture2D::getLiveBytes();
        engine::Texture2D* later = engine::Texture2D::createPutAwayFromFile(path);
        ASSERT_NE(later, nullptr) << c.name;
        EXPECT_TRUE(later->isPutAway()) << c.name;
        EXPECT_EQ(engine::Texture2D::getLiveBytes(), live) << c.name;
        EXPECT_EQ(later->getPixelsWide(), whole->getPixelsWide()) << c.name;
        EXPECT_EQ(later->getPixelsHigh(), whole->getPixelsHigh()) << c.name;
        EXPECT_EQ(later->isKnownOpaque(), whole->isKnownOpaque()) << c.name;
        int la[4];
        ASSERT_TRUE(later->getVisibleBox(la[0], la[1], la[2], la[3]) && whole->getVisibleBox(wa[0], wa[1], wa[2], wa[3]));
        EXPECT_EQ(std::vector<int>(la, la + 4), std::vector<int>(wa, wa + 4)) << c.name;
        ASSERT_TRUE(later->bringBack()) << c.name;
        auto shownLater = drawn(later);
        ASSERT_TRUE(shownLater) << c.name;
        EXPECT_TRUE(samePixels(*shownLater, *b)) << c.name;
    }
    EXPECT_EQ(engine::Texture2D::createPutAwayFromFile(dir.path() + "/none.png"), nullptr);
    // A file cut short inside its pixels: no texture, and the game goes on.
    const std::string cut = dir.path() + "/cut.png";
    ASSERT_TRUE(writePng(cut, 200, 200, 4, 8, false));
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    EXPECT_EQ(engine::Texture2D::createWithFile(cut), nullptr);
}

// A picture the device cannot hold is refused with a line, never handed out as a texture
// that draws nothing; one at the limit is taken.
TEST(Texture2D, APictureLargerThanTheDeviceAllowsIsRefused) {
    Harness h;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    std::vector<unsigned char> row(static_cast<size_t>(maxSize + 1) * 4, 255);
    h.log().clear();
    EXPECT_EQ(engine::Texture2D::createWithRGBA(row.data(), maxSize + 1, 1, true), nullptr);
    EXPECT_TRUE(h.log().contains("larger than this device's"));
    EXPECT_EQ(RenderTexture::create(1, maxSize + 1), nullptr);
    engine::Texture2D* atLimit = engine::Texture2D::createWithRGBA(row.data(), maxSize, 1, true);
    ASSERT_NE(atLimit, nullptr);
    EXPECT_EQ(atLimit->getPixelsWide(), maxSize);
}

// Each uniform kind lands in the output, scaled by the quad's own texture (unit 0) and by
// a second sampler (its own unit), so a sampler bound over the quad's texture shows.
const char* kUniformProbe = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_extra;
uniform vec2 u_two;
uniform float u_one;
uniform int u_int;
void main() {
    float k = texture2D(u_texture, v_texCoord).a * texture2D(s_extra, vec2(0.5, 0.5)).a;
    gl_FragColor = vec4(u_two.y, u_one, float(u_int) / 255.0, 1.0) * k;
}
)";

TEST(GLProgram, UniformsBelongToTheProgramAndSamplersKeepOffTheQuadsTexture) {
    Harness h;
    // The quad: opaque on the left, clear on the right. The extra sampler: opaque everywhere.
    const unsigned char halfClear[] = {255, 255, 255, 255, 255, 255, 255, 0};
    const unsigned char opaque[] = {9, 9, 9, 255};
    engine::Texture2D* quad = engine::Texture2D::createWithRGBA(halfClear, 2, 1);
    engine::Texture2D* extra = engine::Texture2D::createWithRGBA(opaque, 1, 1);
    ASSERT_TRUE(quad && extra);
    quad->setAliasTexParameters();

    struct Case {
        float two, one;
        int i;
        Color4B expected;
    };
    const Case cases[] = {{1.0f, 0.6f, 51, {255, 153, 51, 255}}, {0.2f, 0.0f, 255, {51, 0, 255, 255}}};
    RenderTexture* rt = RenderTexture::create(8, 2);
    ASSERT_NE(rt, nullptr);
    std::vector<engine::Sprite*> sprites;
    for (size_t n = 0; n < std::size(cases); ++n) {
        engine::GLProgram* p = engine::GLProgram::createWithFragmentSource(kUniformProbe);
        ASSERT_NE(p, nullptr);
        p->setUniformVec2("u_two", Vec2(0, cases[n].two));
        p->setUniformFloat("u_one", cases[n].one);
        p->setUniformInt("u_int", cases[n].i);
        p->setUniformTexture("s_extra", extra);
        engine::Sprite* s = engine::Sprite::createWithTexture(quad);
        s->setAnchorPoint(Vec2(0, 0));
        s->setScale(2);  // 4 x 2 pixels: two opaque columns, two clear ones
        s->setPosition(4.0f * static_cast<float>(n), 0);
        s->setGLProgram(p);
        sprites.push_back(s);
    }
    // Both in one pass: the second program's values must not reach the first one's quad.
    rt->beginWithClear(0, 0, 0, 0);
    for (engine::Sprite* s : sprites) s->visit(renderer(), AffineTransform::identity());
    rt->end();
    auto img = adopt(rt->newImage(false));
    for (size_t n = 0; n < std::size(cases); ++n) {
        const int x0 = 4 * static_cast<int>(n);
        expectPixel(atCanvas(*img, x0, 0), cases[n].expected, "opaque half");
        expectPixel(atCanvas(*img, x0 + 1, 1), cases[n].expected, "opaque half");
        expectPixel(atCanvas(*img, x0 + 3, 0), Color4B(0, 0, 0, 0), "clear half of the quad's own texture");
    }

    // The cache replaces an entry; a node keeps the program it was given.
    engine::GLProgramCache* cache = Director::getInstance()->getProgramCache();
    engine::GLProgram* first = sprites[0]->getGLProgram();
    const unsigned before = first->getReferenceCount();
    cache->addGLProgram(first, "probe");
    EXPECT_EQ(first->getReferenceCount(), before + 1);
    cache->addGLProgram(sprites[1]->getGLProgram(), "probe");
    EXPECT_EQ(cache->getGLProgram("probe"), sprites[1]->getGLProgram());
    EXPECT_EQ(first->getReferenceCount(), before);  // let go by the cache, still the sprite's

    // A fragment stage that does not compile: null and one log line.
    h.log().clear();
    EXPECT_EQ(engine::GLProgram::createWithFragmentSource("void main() { this is not glsl; }"), nullptr);
    EXPECT_EQ(h.log().lines().size(), 1u);
}

// The driver's hold on the last draw's pictures is let go by an empty draw: nothing lands in
// the target, the frame counts no draw call, and what is drawn next (a sprite, a program
// with a picture of its own on another unit) comes out as it would have without it.
TEST(Renderer, LettingTheDriverFreeItsPicturesDrawsNothingAndChangesNoLaterDraw) {
    Harness h;
    Image card;
    makeCard(card, 8, 6);
    const unsigned char opaque[] = {9, 9, 9, 255};
    engine::Texture2D* extra = engine::Texture2D::createWithRGBA(opaque, 1, 1);
    engine::GLProgram* probe = engine::GLProgram::createWithFragmentSource(kUniformProbe);
    ASSERT_TRUE(extra && probe);
    probe->setUniformVec2("u_two", Vec2(0, 1.0f));
    probe->setUniformFloat("u_one", 0.6f);
    probe->setUniformInt("u_int", 51);
    probe->setUniformTexture("s_extra", extra);
    engine::Texture2D* white = Director::getInstance()->getTextureCache()->getWhiteTexture();
    auto draw = [&](bool release) {
        RenderTexture* rt = RenderTexture::create(24, 8);
        EXPECT_NE(rt, nullptr);
        engine::Sprite* plain = spriteOf(card);
        engine::Sprite* probed = spriteOf(card);
        probed->setPosition(12, 0);
        probed->setGLProgram(probe);
        rt->beginWithClear(0, 0, 0, 0);
        plain->visit(renderer(), AffineTransform::identity());
        const unsigned long calls = renderer()->getDrawCalls();
        if (release) {
            renderer()->releaseDriverPictures(white, Director::getInstance()->getProgramCache()->getDefault());
            EXPECT_EQ(renderer()->getDrawCalls(), calls + 1) << "the queued sprite is drawn first, the empty draw not counted";
        }
        probed->visit(renderer(), AffineTransform::identity());
        rt->end();
        return adopt(rt->newImage(false));
    };
    auto without = draw(false), with = draw(true);
    EXPECT_TRUE(samePixels(*without, *with));
    EXPECT_NE(atCanvas(*with, 0, 0), Color4B(0, 0, 0, 0));
    EXPECT_NE(atCanvas(*with, 12, 0), Color4B(0, 0, 0, 0));
    EXPECT_EQ(atCanvas(*with, 20, 7), Color4B(0, 0, 0, 0));

    // Over the screen's frame between two frames: the next frame is the same picture.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(spriteOf(card));
    h.runScene(scene);
    std::vector<unsigned char> before, after;
    int w = 0, hh = 0;
    ASSERT_TRUE(h.readPixels(before, w, hh));
    renderer()->releaseDriverPictures(white, Director::getInstance()->getProgramCache()->getDefault());
    ASSERT_TRUE(h.readPixels(after, w, hh));
    EXPECT_TRUE(before == after);
}

// The whole picture encoded at once by SDL_image: the file the band-by-band writers must
// give byte for byte.
std::string wholePictureFile(const Image& straight, bool isRGBA, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(straight.getData()),
                                                              straight.getWidth(), straight.getHeight(), 32,
                                                              straight.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface && !isRGBA) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(surface);
        surface = rgb;
    }
    EXPECT_NE(surface, nullptr);
    if (!surface) return {};
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return fileBytes(path);
}

// Written a band of rows at a time (the last band short or the only one), from a picture in
// memory (straight or premultiplied) or from a canvas: the same bytes as before, with alpha
// or without.
TEST(Image, PicturesWrittenBandByBandAreTheWholePictureEncodersBytes) {
    Harness h;
    const std::string dir = h.writableDir();
    struct Size2 {
        int w, h;
    };
    for (Size2 size : {Size2{5, 1}, Size2{37, 70}, Size2{40, Image::kSaveBand}}) {
        Image card;
        makeCard(card, size.w, size.h);
        Image premultiplied;
        copyImage(premultiplied, card);
        premultiplied.premultiplyAlpha();
        Image straightAgain;  // what the premultiplied picture holds, made straight
        copyImage(straightAgain, premultiplied);
        straightAgain.unpremultiplyAlpha();
        RenderTexture* rt = RenderTexture::create(size.w, size.h);
        ASSERT_NE(rt, nullptr);
        rt->beginWithClear(0, 0, 0, 0);
        spriteOf(card)->visit(renderer(), AffineTransform::identity());
        rt->end();
        auto canvas = adopt(rt->newImage(true));
        for (bool isRGBA : {true, false}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + (isRGBA ? " RGBA" : " RGB"));
            const std::string tag = std::to_string(size.w) + (isRGBA ? "a" : "") + ".png";
            ASSERT_TRUE(card.saveToFile(dir + "/straight" + tag, isRGBA));
            EXPECT_EQ(fileBytes(dir + "/straight" + tag), wholePictureFile(card, isRGBA, dir + "/want-s" + tag));
            ASSERT_TRUE(premultiplied.saveToFile(dir + "/premultiplied" + tag, isRGBA));
            EXPECT_EQ(fileBytes(dir + "/premultiplied" + tag), wholePictureFile(straightAgain, isRGBA, dir + "/want-p" + tag));
            ASSERT_TRUE(rt->saveToFile(dir + "/canvas" + tag, isRGBA));
            EXPECT_EQ(fileBytes(dir + "/canvas" + tag), wholePictureFile(*canvas, isRGBA, dir + "/want-c" + tag));
        }
    }
}

// A picture whose rows cannot all be had, or a file that cannot be put in place, fails the
// write: false, no temporary left, and what stood at the name before stays as it was.
TEST(Image, AWriteThatFailsLeavesNothingBehind) {
    Harness h;
    const std::string path = h.writableDir() + "/kept.png";
    std::ofstream(path) << "the old picture";
    int asked = 0;
    auto failsAtTheSecondBand = [&](int, int count, unsigned char* rgba) {
        std::fill(rgba, rgba + static_cast<size_t>(count) * 10 * 4, 90);
        return ++asked < 2;
    };
    h.log().clear();
    EXPECT_FALSE(Image::savePNGRows(path, 10, 100, true, failsAtTheSecondBand));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(fileBytes(path), "the old picture");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(h.log().lines().size(), 1u);

    h.log().clear();
    EXPECT_FALSE(engine::FileUtils::getInstance()->writeFileWith(path, [](std::FILE* f) {
        std::fputs("half", f);
        return false;
    }));
    EXPECT_EQ(fileBytes(path), "the old picture");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A folder standing at the name: the temporary is written, but cannot replace it.
    const std::string folder = h.writableDir() + "/a-folder.png";
    fs::create_directory(folder);
    std::ofstream(folder + "/inside") << "x";
    h.log().clear();
    Image card;
    makeCard(card, 6, 4);
    EXPECT_FALSE(card.saveToFile(folder, true));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder + ".tmp"));
    EXPECT_EQ(h.log().lines().size(), 1u);
}

TEST(Image, PixelHelpersAndAlphaConversions) {
    Image img;
    const unsigned char px[] = {10, 20, 30, 255, 200, 100, 50, 128, 9, 9, 9, 0, 255, 255, 255, 1};
    ASSERT_TRUE(img.initWithRawData(px, 2, 2));
    EXPECT_EQ(img.getPixel(1, 0), Color4B(200, 100, 50, 128));
    EXPECT_EQ(img.getPixel(0, 1), Color4B(9, 9, 9, 0));
    EXPECT_EQ(img.getPixel(2, 0), Color4B(0, 0, 0, 0));
    img.setPixel(-1, 0, Color4B(1, 1, 1, 1));  // ignored
    img.setPixel(1, 1, Color4B(1, 2, 3, 4));
    EXPECT_EQ(img.getPixel(1, 1), Color4B(1, 2, 3, 4));
    img.premultiplyAlpha();
    EXPECT_EQ(img.getPixel(0, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(img.getPixel(1, 0), Color4B(100, 50, 25, 128));
    EXPECT_EQ(img.getPixel(0, 1), Color4B(0, 0, 0, 0));
    img.premultiplyAlpha();  // already premultiplied: no change
    EXPECT_EQ(img.getPixel(1, 0), Color4B(100, 50, 25, 128));
    img.unpremultiplyAlpha();
    EXPECT_EQ(img.getPixel(1, 0), Color4B(199, 100, 50, 128));  // 200 * 128 / 255 loses a step
    EXPECT_EQ(Image::unpremultiply(200, 100), 255);               // clamped
}

}  // namespace
