// Filling less and stamping in one go, on the headless GL view: what the renderer skips
// (margins of transparent pixels, blending of opaque pictures, quads under opaque ones)
// must leave the frame as drawing everything whole would, and a stroke of stamps drawn in
// one call must leave the canvas as stamping one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Depends/utils/Scribble/Scribble.h"
#include "engine/core/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "paint/MyPaintSprite.h"
#include "tests/support/Harness.h"

namespace {

using engine::Director;
using engine::Sprite;
using engine::Texture2D;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::TempDir;

// Straight RGBA, rows top first: a shape of `alpha(x, y)` over a colour pattern.
std::vector<unsigned char> pixels(int w, int h, const std::function<int(int, int)>& alpha) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(40 + x * 7 % 200);
            p[1] = static_cast<unsigned char>(30 + y * 5 % 200);
            p[2] = static_cast<unsigned char>((x * y) % 256);
            p[3] = static_cast<unsigned char>(std::clamp(alpha(x, y), 0, 255));
        }
    return px;
}

Texture2D* texture(int w, int h, const std::function<int(int, int)>& alpha) {
    std::vector<unsigned char> px = pixels(w, h, alpha);
    return Texture2D::createWithRGBA(px.data(), w, h);
}

// A soft disc in the middle of a picture with wide transparent margins.
int disc(int x, int y, float cx, float cy, float r) {
    float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    return d >= r ? 0 : static_cast<int>(255 * std::min(1.0f, (r - d) / 6));
}

// Opaque inside, fading to nothing over the outer 20 pixels, a transparent hole near a corner.
int softEdges(int x, int y) {
    int edge = std::min({x, y, 299 - x, 199 - y});
    if (x > 240 && x < 260 && y > 20 && y < 40) return 0;
    return std::min(255, edge * 13);
}

struct Frame {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    unsigned drawCalls = 0;
};

Frame draw(bool fillLess) {
    auto* d = Director::getInstance();
    d->getRenderer()->setFillLess(fillLess);
    d->drawScene();
    Frame f;
    f.drawCalls = d->getRenderer()->getDrawCalls();
    EXPECT_TRUE(d->readFramePixels(f.rgba, f.w, f.h));
    d->getRenderer()->setFillLess(true);
    return f;
}

// Pixels that differ, and by how much at most in one channel.
std::pair<size_t, int> difference(const Frame& a, const Frame& b) {
    size_t n = 0;
    int most = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int m = 0;
        for (int c = 0; c < 4; ++c) m = std::max(m, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        if (m) ++n, most = std::max(most, m);
    }
    return {n, most};
}

TEST(RenderFill, PicturesKnowTheirVisibleBoxAndWhetherTheyAreOpaque) {
    Harness h;
    h.setUpScreen();
    struct Case {
        const char* name;
        std::function<int(int, int)> alpha;
        bool opaque;
        int box[4];
    } cases[] = {
        {"opaque", [](int, int) { return 255; }, true, {0, 0, 40, 30}},
        {"margins", [](int x, int y) { return x >= 5 && x < 31 && y >= 3 && y < 9 ? 128 : 0; }, false, {5, 3, 31, 9}},
        {"one pixel of alpha 1", [](int x, int y) { return x == 39 && y == 0 ? 1 : 0; }, false, {39, 0, 40, 1}},
        {"nothing visible", [](int, int) { return 0; }, false, {0, 0, 0, 0}},
        {"almost opaque", [](int x, int y) { return x == 20 && y == 29 ? 254 : 255; }, false, {0, 0, 40, 30}},
    };
    for (const Case& c : cases) {
        Texture2D* t = texture(40, 30, c.alpha);
        ASSERT_NE(t, nullptr) << c.name;
        int b[4];
        ASSERT_TRUE(t->getVisibleBox(b[0], b[1], b[2], b[3])) << c.name;
        EXPECT_EQ(t->isKnownOpaque(), c.opaque) << c.name;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.box[i]) << c.name << " box " << i;
    }
    // Cells of 16 pixels a side, each judged with the two pixels around it the filter may
    // read: opaque up to x = 24, transparent beyond, one stray pixel of alpha 1 at (45, 20).
    Texture2D* half = texture(48, 32, [](int x, int y) { return x < 24 ? 255 : x == 45 && y == 20 ? 1 : 0; });
    const uint8_t* cells = nullptr;
    int columns = 0, rows = 0;
    ASSERT_TRUE(half->getCells(cells, columns, rows));
    ASSERT_EQ(columns, 3);
    ASSERT_EQ(rows, 2);
    const uint8_t expected[6] = {Texture2D::kOpaqueCell, Texture2D::kMixedCell, Texture2D::kEmptyCell,
                                 Texture2D::kOpaqueCell, Texture2D::kMixedCell, Texture2D::kMixedCell};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cells[i], expected[i]) << "cell " << i % 3 << ", " << i / 3;
    // A canvas's pixels change as it is drawn into: never taken as known.
    engine::RenderTexture* canvas = engine::RenderTexture::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    int b[4];
    EXPECT_FALSE(canvas->getTexture()->getVisibleBox(b[0], b[1], b[2], b[3]));
    EXPECT_FALSE(canvas->getTexture()->isKnownOpaque());
    EXPECT_FALSE(canvas->getTexture()->getCells(cells, columns, rows));
}

// Every way a sprite is laid out (moved to a fraction of a point, turned, scaled, flipped,
// a part of its picture, faded, tinted), at each screen shape: the frame drawn filling less
// is the frame drawn whole, to within one level on a few edge pixels where the shortened
// quad's texture coordinates round differently.
TEST(RenderFill, FrameIsTheSameAsDrawingEverythingWhole) {
    for (auto [w, ht] : {std::pair{960, 640}, {1138, 640}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
        Harness h(w, ht);
        h.setUpScreen();
        engine::Scene* scene = engine::Scene::create();
        Texture2D* opaque = texture(300, 200, [](int, int) { return 255; });
        Texture2D* margins = texture(120, 90, [](int x, int y) { return disc(x, y, 70, 40, 25); });
        Texture2D* corner = texture(64, 64, [](int x, int y) { return x < 10 && y > 50 ? 255 : 0; });
        Texture2D* soft = texture(300, 200, softEdges);
        Texture2D* bands = texture(230, 170, [](int x, int y) {
            const int k = (x / 23 + y / 13) % 3;
            return k == 0 ? 0 : k == 1 ? 255 : 90 + x % 7 * 20;
        });
        auto add = [&](Texture2D* t, Vec2 at, const std::function<void(Sprite*)>& how) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setPosition(at);
            if (how) how(s);
            scene->addChild(s);
            return s;
        };
        add(opaque, Vec2(480, 320), [](Sprite* s) { s->setScale(3.4f); });  // the whole screen
        add(margins, Vec2(200.37f, 150.61f), nullptr);
        add(margins, Vec2(420, 300), [](Sprite* s) { s->setRotation(33); s->setScale(1.7f, 0.8f); });
        add(margins, Vec2(600, 200), [](Sprite* s) { s->setFlippedX(true); s->setFlippedY(true); s->setScale(0.45f); });
        add(margins, Vec2(700, 450), [](Sprite* s) { s->setTextureRect(engine::Rect(50, 10, 60, 70)); });
        add(margins, Vec2(300, 480), [](Sprite* s) { s->setOpacity(120); s->setColor(engine::Color3B(200, 90, 30)); });
        add(corner, Vec2(820.5f, 120.25f), [](Sprite* s) { s->setScale(2.3f); s->setRotation(-71); });
        add(opaque, Vec2(150, 500), [](Sprite* s) { s->setOpacity(140); s->setScale(0.5f); });  // faded: blended
        add(opaque, Vec2(520, 120), [](Sprite* s) { s->setRotation(12); s->setScale(0.4f); });
        add(soft, Vec2(330.3f, 260.6f), [](Sprite* s) { s->setScale(1.3f); });  // drawn in pieces
        add(margins, Vec2(330, 260), nullptr);                                    // under its inside
        add(soft, Vec2(650, 400), [](Sprite* s) { s->setScale(1.6f, 1.1f); s->setRotation(-20); s->setFlippedX(true); });
        add(soft, Vec2(700, 150), [](Sprite* s) { s->setScale(-1.2f, 0.9f); });
        // Bands of opaque, soft and empty cells at a fraction of a point, flipped and cut
        // from its picture: drawn as many pieces, unblended, blended and left out.
        add(bands, Vec2(250.4f, 380.7f), [](Sprite* s) { s->setScale(1.37f, 1.21f); s->setFlippedX(true); });
        add(bands, Vec2(800, 500), [](Sprite* s) { s->setTextureRect(engine::Rect(13, 7, 190, 150)); s->setFlippedY(true); });
        // At the picture's own size on whole pixels, flipped and not, and half a pixel off:
        // sampled unfiltered where texel centres meet pixel centres, filtered again after.
        add(bands, Vec2(130, 560), nullptr);
        add(margins, Vec2(880, 560), [](Sprite* s) { s->setFlippedX(true); s->setFlippedY(true); });
        add(margins, Vec2(880.5f, 80), nullptr);
        // Light added (flames, sparks), premultiplied and straight: cut to what shows, and never
        // drawn unblended, not even an opaque picture or the opaque cells of a large one.
        const engine::BlendFunc adds{GL_ONE, GL_ONE};
        add(margins, Vec2(610.6f, 330.2f), [&](Sprite* s) { s->setBlendFunc(adds); s->setColor(engine::Color3B(250, 140, 40)); });
        add(margins, Vec2(640, 350), [](Sprite* s) { s->setBlendFunc(engine::BlendFunc::additive()); s->setRotation(-25); s->setOpacity(90); });
        add(opaque, Vec2(120, 120), [&](Sprite* s) { s->setBlendFunc(adds); s->setScale(0.3f); });
        add(soft, Vec2(480.4f, 200.3f), [&](Sprite* s) { s->setBlendFunc(adds); s->setScale(1.1f); });
        h.runScene(scene);
        Frame whole = draw(false), less = draw(true);
        auto [n, most] = difference(whole, less);
        EXPECT_LE(most, 1) << n << " pixels differ";
        EXPECT_LT(n, 200u) << n << " pixels differ";
    }
}

TEST(RenderFill, WhatAnOpaquePictureCoversIsNotDrawn) {
    struct Case {
        const char* name;
        std::function<void(Sprite* front)> how;
        unsigned drawCalls;  // of the four pictures: background, item, front, item on top
    } cases[] = {
        {"covered whole", [](Sprite* s) { s->setScale(10.5f); }, 2},
        {"a point short of an edge", [](Sprite* s) { s->setScale(10.5f); s->setPositionX(s->getPositionX() + 505); }, 4},
        {"faded", [](Sprite* s) { s->setScale(10.5f); s->setOpacity(254); }, 4},
        {"turned", [](Sprite* s) { s->setScale(20); s->setRotation(5); }, 4},
        // Soft edges, opaque inside: the inside (its own batch) hides the item, not the background.
        {"soft edges", [](Sprite* s) { s->setTexture(texture(300, 200, softEdges)); s->setTextureRect(engine::Rect(0, 0, 300, 200)); }, 4},
    };
    for (const Case& c : cases) {
        Harness h;
        h.setUpScreen();
        Texture2D* back = texture(96, 64, [](int, int) { return 255; });
        Texture2D* front = texture(96, 64, [](int, int) { return 255; });
        Texture2D* item = texture(32, 32, [](int x, int y) { return disc(x, y, 16, 16, 14); });
        engine::Scene* scene = engine::Scene::create();
        for (Texture2D* t : {back, item}) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setPosition(480, 320);
            s->setScale(t == back ? 10.5f : 1);
            scene->addChild(s);
        }
        Sprite* top = Sprite::createWithTexture(front);
        top->setPosition(480, 320);
        c.how(top);
        scene->addChild(top);
        Sprite* above = Sprite::createWithTexture(item);
        above->setPosition(480, 320);
        scene->addChild(above);
        h.runScene(scene);
        Frame whole = draw(false), less = draw(true);
        EXPECT_EQ(whole.drawCalls, 4u) << c.name;  // consecutive quads of one picture are one batch
        EXPECT_EQ(less.drawCalls, c.drawCalls) << c.name;
        EXPECT_LE(difference(whole, less).second, 1) << c.name;
    }
}

// A large opaque picture drawn enlarged and held still (a background) is drawn, from its
// third frame, from a copy of its pixels on the screen: the frame stays the frame drawn
// whole, and the copy never outlives what it copied: the picture moved, changed, faded or
// gone is drawn as it now is, and an unused copy goes. A picture drawn smaller than its
// pixels gets none.
TEST(RenderFill, AStillBackgroundIsDrawnFromACopyOfItsPixels) {
    Harness h(1138, 640);
    h.setUpScreen();
    auto* renderer = Director::getInstance()->getRenderer();
    Texture2D* tiles = texture(300, 200, [](int, int) { return 255; });
    std::vector<unsigned char> other = pixels(300, 200, [](int, int) { return 255; });
    for (unsigned char& c : other) c = static_cast<unsigned char>(255 - c);
    engine::RefPtr<Texture2D> otherTiles(Texture2D::createWithRGBA(other.data(), 300, 200));
    Texture2D* item = texture(120, 90, [](int x, int y) { return disc(x, y, 70, 40, 25); });
    engine::Scene* scene = engine::Scene::create();
    Sprite* back = Sprite::createWithTexture(tiles);
    back->setPosition(480, 320);
    back->setScale(3.6f);  // past every edge of the screen
    scene->addChild(back);
    Sprite* front = Sprite::createWithTexture(item);
    front->setPosition(500, 300);
    scene->addChild(front);
    h.runScene(scene);
    // The rasteriser steps across the screen and across the copy the other way up: a colour
    // may round a level apart on a few pixels in a thousand.
    auto sameAsWhole = [&](const char* what) {
        Frame less = draw(true), whole = draw(false);
        auto [n, most] = difference(whole, less);
        EXPECT_LE(most, 1) << what << ": " << n << " pixels differ";
        EXPECT_LT(n, less.rgba.size() / 4 / 500) << what << ": " << n << " pixels differ";
    };
    draw(true), draw(true);
    EXPECT_EQ(renderer->getScreenCopyCount(), 1u);
    sameAsWhole("held still");
    struct Change {
        const char* name;
        std::function<void()> how;
    } changes[] = {
        {"moved by a fraction of a point", [&] { back->setPosition(480.37f, 319.71f); }},
        {"grown", [&] { back->setScale(3.9f); }},
        {"another picture", [&] { back->setTexture(otherTiles.get()); }},
        // Edges across the screen at fractions of a pixel: the copy covers the pixels whose
        // centres the picture covers, no more.
        {"on part of the screen", [&] { back->setPosition(640.3f, 371.45f); back->setScale(2.13f); }},
        {"turned a little", [&] { back->setRotation(0.5f); }},
        {"faded", [&] { back->setRotation(0); back->setOpacity(200); }},
    };
    for (const Change& c : changes) {
        c.how();
        sameAsWhole(c.name);  // the frame after the change: never an old copy
        draw(true), draw(true);
        sameAsWhole(c.name);
        EXPECT_LE(renderer->getScreenCopyCount(), 1u) << c.name;
    }
    back->setOpacity(255);
    back->setScale(3.6f);
    draw(true), draw(true);
    EXPECT_EQ(renderer->getScreenCopyCount(), 1u);
    back->setVisible(false);
    for (int i = 0; i < 40; ++i) draw(true);
    EXPECT_EQ(renderer->getScreenCopyCount(), 0u) << "a copy outlives its picture";
    sameAsWhole("gone");
    back->setVisible(true);
    back->setTexture(texture(1400, 720, [](int, int) { return 255; }));
    back->setTextureRect(engine::Rect(0, 0, 1400, 720));
    back->setScale(0.75f);  // drawn on fewer pixels than it has
    for (int i = 0; i < 3; ++i) draw(true);
    EXPECT_EQ(renderer->getScreenCopyCount(), 0u) << "a copy of a picture drawn smaller";
}

// A stroke drawn in one go and the same stroke stamped one at a time, for a solid and a
// soft brush, painting and erasing, with the brush's and the target's alpha tests at 0 and
// half way, the target over the whole canvas, at a fraction of a pixel, or smaller than
// the canvas and crossed by the stroke: the same canvas byte for byte, the same coverage.
// The stroke is one draw call; where a solid brush surely reaches, the target's pixels are
// copied (or cleared, erasing, or where the target is transparent) when none is dropped and
// it stands at a whole pixel, and drawn by a second program otherwise.
TEST(RenderFill, StampsOfAStrokeInOneGoMatchStampingOneAtATime) {
    Harness h;
    h.setUpScreen();
    TempDir dir;
    const int cw = 400, ch = 260;
    auto save = [&](const std::string& name, int w, int hh, const std::function<int(int, int)>& alpha) {
        std::vector<unsigned char> px = pixels(w, hh, alpha);
        engine::Image image;
        image.initWithRawData(px.data(), w, hh);
        std::string path = dir.path() + "/" + name;
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    };
    const std::string target = save("target.png", cw, ch, [](int x, int y) { return (x / 9 + y / 7) % 5 ? 255 : 90; });
    // Transparent round the edges, so only a box of them is copied and the rest is cleared.
    const std::string framed = save("framed.png", cw, ch, [](int x, int y) {
        return x < 130 || x >= 300 || y < 70 || y >= 200 ? 0 : (x / 9 + y / 7) % 5 ? 255 : 90;
    });
    const std::string small = save("small.png", 200, 160, [](int x, int y) {
        return x < 24 || x >= 176 || y < 20 || y >= 140 ? 0 : (x / 5 + y / 11) % 3 ? 255 : 0;
    });
    const std::string brush = save("brush.png", 60, 60, [](int x, int y) { return disc(x, y, 30, 30, 29); });
    const Vec2 middle(cw / 2.0f, ch / 2.0f);
    struct Case {
        const char* name;
        int type;
        bool solid;
        float brushTest, targetTest;
        const std::string* picture;
        Vec2 at;  // the target's centre on the canvas
        unsigned drawCalls;
    } cases[] = {{"paint", Scribble::Paint, true, 0, 0, &target, middle, 1},
                 {"paint where the brush is over half", Scribble::Paint, true, 0.5f, 0, &target, middle, 1},
                 {"soft paint", Scribble::Paint, false, 0, 0, &target, middle, 1},
                 {"erase", Scribble::Erase, true, 0, 0, &target, middle, 1},
                 {"paint where the target is over half", Scribble::Paint, true, 0, 0.5f, &target, middle, 2},
                 {"erase where the target is over half", Scribble::Erase, true, 0, 0.5f, &target, middle, 2},
                 {"paint, the target half a pixel off", Scribble::Paint, true, 0, 0, &target, middle + Vec2(0.5f, 0), 2},
                 {"paint over a target transparent round its edges", Scribble::Paint, true, 0, 0, &framed, middle, 1},
                 {"paint over a smaller target's edges", Scribble::Paint, true, 0, 0, &small, middle + Vec2(7, -3), 2}};
    for (const Case& c : cases) {
        std::vector<std::vector<unsigned char>> canvases;
        std::vector<float> coverage;
        for (bool each : {true, false}) {
            MyPaintSprite* sprite = MyPaintSprite::create(cw, ch);
            ASSERT_NE(sprite, nullptr);
            sprite->retain();
            sprite->setPosition(Vec2(480, 320));
            ASSERT_TRUE(sprite->useTarget(*c.picture));
            sprite->useTarget(*c.picture, c.at);
            ASSERT_TRUE(sprite->useBrush(brush, Scribble::Paint));
            sprite->getScribble()->setStampOneAtATime(each);
            sprite->getScribble()->setTargetSolid(c.solid);
            sprite->getScribble()->setBrushAlphaTestValue(c.brushTest);
            sprite->getScribble()->setTargetAlphaTestValue(c.targetTest);
            if (c.picture != &target) {  // where this target is transparent the canvas is not
                sprite->useTarget(target);
                sprite->paint(Vec2(300, 320), Vec2(660, 330));
                sprite->useTarget(*c.picture, c.at);
            }
            if (c.type == Scribble::Erase) {
                sprite->paint(Vec2(300, 320), Vec2(660, 330));  // something to erase
                sprite->useBrush(brush, Scribble::Erase);
                sprite->getScribble()->setStampOneAtATime(each);
            }
            auto* renderer = Director::getInstance()->getRenderer();
            renderer->resetStats();
            // 13 stamps (a quarter of the brush apart), from and to at fractions of a point.
            const Vec2 from(380.3f, 300.7f), to(566.1f, 339.9f);
            ASSERT_EQ(Scribble::interpolate(from, to, 15).size(), 13u);
            sprite->paint(from, to);
            EXPECT_EQ(renderer->getDrawCalls(), each ? 13u : c.drawCalls) << c.name;
            engine::Image* image = sprite->getRender()->newImage(false);
            canvases.emplace_back(image->getData(), image->getData() + static_cast<size_t>(cw) * ch * 4);
            image->release();
            coverage.push_back(sprite->getPecent());
            sprite->release();
        }
        EXPECT_TRUE(canvases[0] == canvases[1]) << c.name;
        EXPECT_EQ(coverage[0], coverage[1]) << c.name;
        EXPECT_GT(coverage[0], 0.05f) << c.name;
    }
}

}  // namespace
