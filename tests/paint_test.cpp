// The brush painter, the touch-painting node and paint coverage, on the headless GL view.
//
// Canvases are read back without unpremultiplying, so every expectation is on the bytes
// the canvas holds. Nodes are placed so that a world point is the same canvas pixel
// (origin bottom-left), and brushes are even-sized so a stamp at a whole point covers
// whole pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Depends/utils/Scribble/Scribble.h"
#include "Depends/utils/Scribble/ScribbleNode.h"
#include "Depends/utils/Scribble/ScribbleShader_frag.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "paint/MyPaintSprite.h"
#include "paint/ScribbleTouchNode.h"
#include "tests/support/Harness.h"

namespace {

using engine::Color4B;
using engine::Director;
using engine::Image;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::TempDir;
using Pixel = std::pair<int, int>;  // canvas pixel, origin bottom-left

// What painted() compares against. A canvas pixel counts as untouched when it equals this value
// with all four bytes zero.
const Color4B kClear(0, 0, 0, 0);
// Opaque, so premultiplying leaves the colour as it is and the value can be compared directly with
// the bytes read back from the canvas.
const Color4B kBase(20, 40, 230, 255);  // what a canvas is pre-filled with

// Engine objects are reference counted, so an ImagePtr has to give back its reference through
// release(); the default deleter of unique_ptr would delete the object behind the back of its
// count.
struct Releaser {
    void operator()(engine::Ref* r) const { r->release(); }
};
using ImagePtr = std::unique_ptr<Image, Releaser>;

// Failure text for a pixel. std::to_string turns the 8-bit channels into decimal numbers, where
// streaming them directly would print characters.
std::string describe(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// The canvas as it holds its pixels (premultiplied), with lookups from the bottom-left.
struct Canvas {
    // A snapshot taken in the constructor. Paint strokes made later do not show in it, so a test
    // builds a new Canvas after each change it wants to look at.
    ImagePtr image;
    explicit Canvas(engine::RenderTexture* rt) : image(rt->newImage(false)) {}
    int width() const { return image->getWidth(); }
    int height() const { return image->getHeight(); }
    // Image rows run from the top, test coordinates from the bottom. On a canvas 120 high, y = 0
    // reads row 119 and y = 60 reads row 59.
    Color4B at(int x, int y) const { return image->getPixel(x, image->getHeight() - 1 - y); }
    // Lists the pixels that differ from kClear. The scan goes row by row, while pairs order by x
    // first, so the result is sorted to be comparable with lists that went through sorted() or
    // were written in that order.
    std::vector<Pixel> painted() const {
        std::vector<Pixel> out;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (!(at(x, y) == kClear)) out.emplace_back(x, y);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Takes a copy, so the expected list of the caller keeps its own order.
std::vector<Pixel> sorted(std::vector<Pixel> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A straight-alpha picture, x from the left and y from the top.
using Painter = std::function<Color4B(int x, int y)>;

// A colourful opaque pattern: no pixel is black, neighbours differ.
Color4B pattern(int x, int y) {
    // The remainder is taken before the offset is added, so red stays in 30..229, green in 50..239
    // and blue in 90..249; nothing overflows a byte and premultiplying is not an issue at alpha
    // 255. For example (100, 59) gives 130, 129, 247.
    return Color4B(static_cast<uint8_t>(30 + x * 7 % 200), static_cast<uint8_t>(50 + y * 11 % 190),
                   static_cast<uint8_t>(90 + (x + y) * 3 % 160), 255);
}

// Shared ground for the painting tests: brushes and targets are generated as PNG files, loaded by
// path, and the nodes are placed so that strokes can be checked pixel by pixel.
class PaintTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test and destroys it after the test body has
    // returned, so nodes held in local RefPtrs are let go while the harness still exists.
    Harness h;
    TempDir dir;

    // Writes a PNG into the temporary folder and returns its full path.
    std::string picture(const std::string& name, int w, int ht, const Painter& paint) {
        // Four bytes per pixel, rows from the top. The width is widened to size_t first so the
        // product is not computed in int.
        std::vector<unsigned char> px(static_cast<size_t>(w) * ht * 4);
        for (int y = 0; y < ht; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = paint(x, y);
                unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        Image image;
        image.initWithRawData(px.data(), w, ht);
        std::string path = dir.path() + "/" + name;
        // An EXPECT, because the fatal ASSERT macros can be used only in functions that return
        // void.
        EXPECT_TRUE(image.saveToFile(path)) << path;
        return path;
    }
    // Opaque everywhere; the brush's own colour must never show.
    std::string solidBrush(int w, int ht) {
        // The size is part of the file name, so brushes of different sizes in one test do not
        // overwrite each other.
        return picture("solid" + std::to_string(w) + "x" + std::to_string(ht) + ".png", w, ht,
                       [](int, int) { return Color4B(255, 0, 0, 255); });
    }
    // Transparent but for one pixel, which a stamp at (px, py) puts on canvas pixel (px, py).
    std::string dotBrush(int w) {
        // The brush is centred on the stamp point. With w = 40 it covers px - 20 to px + 19, so
        // column 20 lands on px; its top row is py + 19, so row 19 from the top lands on py. This
        // needs an even w.
        return picture("dot" + std::to_string(w) + ".png", w, w, [w](int x, int y) {
            return x == w / 2 && y == w / 2 - 1 ? Color4B(9, 9, 9, 255) : Color4B(255, 255, 255, 0);
        });
    }

    // A node whose canvas pixels are world points.
    template <class T>
    RefPtr<T> place(T* node) {
        EXPECT_NE(node, nullptr);
        Size s = node->getCanvasSize();
        // The node's position is the middle of its canvas, so half the canvas size puts the
        // bottom-left pixel at the world origin: a 240 x 120 canvas goes to (120, 60).
        node->setPosition(Vec2(s.width / 2, s.height / 2));
        return RefPtr<T>(node);
    }
    RefPtr<ScribbleNode> canvasNode(int w, int ht) { return place(ScribbleNode::create(Size(float(w), float(ht)))); }

    // Fills the whole canvas with kBase through a canvas-sized brush and target.
    void fillWithBase(ScribbleNode* node) {
        // One stamp in the middle is enough since brush and target are both as large as the
        // canvas. The node keeps that brush and target afterwards, so a test has to choose its own
        // before it paints. A failed ASSERT in here leaves only this helper, not the calling test.
        Size s = node->getCanvasSize();
        int w = static_cast<int>(s.width), ht = static_cast<int>(s.height);
        ASSERT_TRUE(node->useTarget(picture("base.png", w, ht, [](int, int) { return kBase; })));
        ASSERT_TRUE(node->useBrush(solidBrush(w, ht), Scribble::Paint));
        node->paint(Vec2(s.width / 2, s.height / 2));
    }
};

// --- strokes ------------------------------------------------------------------------------

TEST_F(PaintTest, StrokesStampAQuarterBrushApartFromTheFingerAndNeverAtTheOtherEnd) {
    // With the dot brush each stamp leaves one pixel, so the stamps of a stroke can be listed as
    // the pixels expected on the canvas.
    struct Case {
        const char* what;
        int brush;
        Vec2 from, to;
        std::vector<Pixel> stamps;
    };
    // Expected stamps for the long strokes. A brush 40 wide is spaced 40 / 4 = 10 apart, so a
    // length of 100 gives ten stamps, at distances 0 to 90; the far end at 100 gets none.
    std::vector<Pixel> along, back, diagonal, narrow;
    for (int i = 0; i < 10; ++i) {
        along.emplace_back(100 + 10 * i, 60);
        back.emplace_back(200 - 10 * i, 60);
        // From (100, 10) to (160, 90) is 60 across and 80 up, a length of 100, so a step of 10
        // moves by (6, 8).
        diagonal.emplace_back(100 + 6 * i, 10 + 8 * i);
    }
    // A brush 2 wide would be spaced 0.5 apart, which is raised to 1: stamps at 100 to 104, and
    // none at the end, 105.
    for (int x = 100; x < 105; ++x) narrow.emplace_back(x, 60);
    const Case cases[] = {
        {"length 100, brush 40", 40, {100, 60}, {200, 60}, along},
        {"the same stroke the other way", 40, {200, 60}, {100, 60}, back},
        {"diagonal of length 100", 40, {100, 10}, {160, 90}, diagonal},
        {"shorter than one unit", 40, {100, 60}, {100.9f, 60}, {}},
        {"from and to the same point", 40, {100, 60}, {100, 60}, {}},
        {"brush 2: spacing below 1 advances by 1", 2, {100, 60}, {105, 60}, narrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each case, so the canvas starts clear and holds the stamps of this stroke
        // alone.
        auto node = canvasNode(240, 120);
        ASSERT_TRUE(node->useTarget(picture("pattern.png", 240, 120, pattern)));
        ASSERT_TRUE(node->useBrush(dotBrush(c.brush), Scribble::Paint));
        node->paint(c.from, c.to);
        EXPECT_EQ(Canvas(node->getCanvas()).painted(), sorted(c.stamps));
    }
}

TEST_F(PaintTest, InterpolateListsFromFirstAndStopsShortOfTo) {
    // A length of 25 with a step of 10 has room for 0, 10 and 20; the next point, 30, would lie
    // past the end.
    auto points = Scribble::interpolate(Vec2(0, 0), Vec2(0, 25), 10);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[0].equals(Vec2(0, 0)));
    EXPECT_TRUE(points[1].equals(Vec2(0, 10)));
    EXPECT_TRUE(points[2].equals(Vec2(0, 20)));
    // Fractional steps are truncated after each advance: 0, 2, 4 for a step of 2.9.
    points = Scribble::interpolate(Vec2(0, 0), Vec2(5, 0), 2.9f);
    // The truncation applies to the running position: 0 becomes 2.9 and is cut to 2, then 4.9 is
    // cut to 4, and the next would be 6, past the end at 5.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[2].equals(Vec2(4, 0)));
    // The two points are about 0.71 apart. Below a distance of one unit not even the first point
    // is listed.
    EXPECT_TRUE(Scribble::interpolate(Vec2(3, 3), Vec2(3.5f, 3.5f), 10).empty());
}

TEST_F(PaintTest, OnePointStampsOnceAndTheBrushScaleWidensTheSpacing) {
    auto node = canvasNode(240, 120);
    ASSERT_TRUE(node->useTarget(picture("pattern.png", 240, 120, pattern)));
    ASSERT_TRUE(node->useBrush(dotBrush(40), Scribble::Paint));
    node->paint(Vec2(37, 81));
    EXPECT_EQ(Canvas(node->getCanvas()).painted(), (std::vector<Pixel>{{37, 81}}));

    // The spacing is width / 4 x horizontal scale: 20 at scale 2. The magnified dot is
    // smoothed over a few pixels, so look for three groups around 100, 120 and 140.
    node->resetCanvas();
    // The scale is set on the brush sprite itself, so it changes both the size of the stamp and
    // the spacing derived from it.
    node->getScribble()->getBrush()->setScale(2);
    node->paint(Vec2(100, 60), Vec2(160, 60));
    std::set<int> groups;
    for (auto [x, y] : Canvas(node->getCanvas()).painted()) {
        // Rounds x to the closest multiple of 20 by integer division: 98 gives 108 / 20 * 20 = 100
        // and 111 gives 120.
        int nearest = (x + 10) / 20 * 20;
        EXPECT_LE(std::abs(x - nearest), 2) << x;
        groups.insert(nearest);
    }
    // The set folds the smoothed pixels of a stamp into one entry. A group at 160 would mean that
    // the end of the stroke was stamped as well.
    EXPECT_EQ(groups, (std::set<int>{100, 120, 140}));
}

// --- what a stamp writes ------------------------------------------------------------------

TEST_F(PaintTest, PaintCopiesTargetPixelsUnderTheBrushAndTransparentTargetPixelsClearTheCanvas) {
    auto node = canvasNode(160, 120);
    // The canvas has to hold something first, otherwise transparent target pixels that clear it
    // could not be told from ones that leave it alone.
    fillWithBase(node.get());
    // A 64 x 48 target at (70, 50): opaque on its left half, fully transparent on its right.
    auto target = [](int x, int y) { return x < 32 ? pattern(x, y) : Color4B(255, 255, 255, 0); };
    // Centred here, the target spans x 38..101 and y 26..73, and its opaque half ends at x = 69.
    // Of the 16 columns under the brush, 58..69 get the pattern and 70..73 become clear.
    const Vec2 at(70, 50);
    ASSERT_TRUE(node->useTarget(picture("half.png", 64, 48, target), at));
    ASSERT_TRUE(node->useBrush(solidBrush(16, 16), Scribble::Paint));
    node->paint(Vec2(66, 57));  // covers x 58..73, y 49..64, across both halves

    Canvas canvas(node->getCanvas());
    int differences = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            bool underBrush = x >= 58 && x < 74 && y >= 49 && y < 65;
            // From canvas to target picture: subtract the left edge, 38, and count rows down from
            // the top row, 73. Canvas (66, 57) is column 28, row 16 of the target.
            Color4B want = underBrush ? target(x - (70 - 32), (50 + 24 - 1) - y) : kBase;
            // The target's transparent white is stored premultiplied, so its colour bytes are zero
            // too.
            if (underBrush && want.a == 0) want = kClear;
            Color4B got = canvas.at(x, y);
            // Counts each mismatch but prints just the first five, so a shifted stamp does not
            // flood the output; the count is checked after the loops.
            if (!(got == want) && differences++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << describe(got) << " instead of " << describe(want);
        }
    EXPECT_EQ(differences, 0);
}

TEST_F(PaintTest, EraseClearsExactlyUnderTheBrushPixelsThatAreNotTransparent) {
    auto node = canvasNode(160, 120);
    fillWithBase(node.get());
    // A 20 x 20 bite: a disc whose pixels have alpha 255, 128 or 1, transparent around it.
    auto mask = [](int x, int y) {
        // A disc of radius 8 around (10, 10), which lies wholly inside the 20 x 20 picture and has
        // 197 pixels.
        int dx = x - 10, dy = y - 10;
        if (dx * dx + dy * dy > 64) return Color4B(255, 255, 255, 0);
        static const uint8_t alphas[] = {255, 128, 1};
        // Alpha 128 and even alpha 1 must erase completely. Were the erasing weighted by the
        // brush's alpha, most of the base colour would survive under the pixels with alpha 1.
        return Color4B(255, 255, 255, alphas[(x + y) % 3]);
    };
    ASSERT_TRUE(node->useBrush(picture("bite.png", 20, 20, mask), Scribble::Erase));
    node->paint(Vec2(80, 60));

    Canvas canvas(node->getCanvas());
    int erased = 0, differences = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            // The brush centred on (80, 60) covers x 70..89 and y 50..69, so mask row 0 is canvas
            // y = 69.
            int mx = x - 70, my = (60 + 10 - 1) - y;
            bool bite = mx >= 0 && mx < 20 && my >= 0 && my < 20 && mask(mx, my).a > 0;
            Color4B want = bite ? kClear : kBase, got = canvas.at(x, y);
            erased += bite;
            if (!(got == want) && differences++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << describe(got) << " instead of " << describe(want);
        }
    EXPECT_EQ(differences, 0);
    // Guards against passing without having tested much: the disc has 197 pixels, and they all
    // have to fall on the canvas to be counted.
    EXPECT_GT(erased, 150);
}

// An eraser that tests no target pixels clears what it clears with a target or without
// one, stroke by bands or stamp by stamp; without a target a painting brush changes nothing.
TEST_F(PaintTest, ErasingNeedsNoTargetAndPaintingDoes) {
    auto bite = [](int x, int y) {
        int dx = x - 10, dy = y - 10;
        return dx * dx + dy * dy > 64 ? Color4B(255, 255, 255, 0) : Color4B(255, 255, 255, 255);
    };
    const std::string brush = picture("bite.png", 20, 20, bite);
    for (bool oneAtATime : {false, true}) {
        SCOPED_TRACE(oneAtATime ? "stamp by stamp" : "by bands");
        std::vector<Pixel> erased[2];
        for (bool keepTarget : {true, false}) {
            auto node = canvasNode(160, 120);
            node->getScribble()->setStampOneAtATime(oneAtATime);
            fillWithBase(node.get());
            if (!keepTarget) {
                node->dropTargets();
                ASSERT_EQ(node->getScribble()->getTarget(), nullptr);
                // Nothing to reveal: a painting stroke leaves the canvas as it was.
                node->paint(Vec2(20, 20), Vec2(140, 100));
                for (int y = 0; y < 120; y += 7)
                    for (int x = 0; x < 160; x += 7) ASSERT_EQ(Canvas(node->getCanvas()).at(x, y), kBase);
            }
            ASSERT_TRUE(node->useBrush(brush, Scribble::Erase));
            node->paint(Vec2(40, 60), Vec2(120, 60));
            Canvas canvas(node->getCanvas());
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) {
                    const Color4B c = canvas.at(x, y);
                    ASSERT_TRUE(c == kClear || c == kBase) << describe(c) << " at " << x << "," << y;
                    if (c == kClear) erased[keepTarget].emplace_back(x, y);
                }
        }
        EXPECT_GT(erased[1].size(), 1000u);
        EXPECT_EQ(erased[0], erased[1]);
    }
}

// The painter's program outlives it in the program cache; neither it nor a painter that has
// let go of its targets may keep the pictures in memory. The canvas stays as painted.
TEST_F(PaintTest, PicturesAreLetGoWhenThePainterGoesOrDropsItsTargets) {
    auto* cache = Director::getInstance()->getTextureCache();
    const std::string target = picture("pattern.png", 240, 120, pattern), brush = dotBrush(40);
    auto cached = [&](const std::string& path) { return cache->getTextureForKey(path) != nullptr; };
    {
        auto node = place(MyPaintSprite::create(240, 120));
        ASSERT_TRUE(node->useTarget(target));
        ASSERT_TRUE(node->useBrush(brush, Scribble::Paint));
        node->paint(Vec2(20, 60), Vec2(220, 60));
        const float share = node->getPecent();
        Canvas before(node->getCanvas());
        ASSERT_FALSE(before.painted().empty());
        node->finish();
        h.frame();  // the pictures dropped leave the cache at the end of a frame
        EXPECT_FALSE(cached(target));
        EXPECT_TRUE(node->getTargets().empty());
        EXPECT_EQ(Canvas(node->getCanvas()).painted(), before.painted());
        EXPECT_EQ(node->getPecent(), share);
        node->paint(Vec2(20, 30), Vec2(220, 30));  // no target: nothing more is revealed
        EXPECT_EQ(Canvas(node->getCanvas()).painted(), before.painted());
    }
    {
        auto node = canvasNode(240, 120);
        ASSERT_TRUE(node->useTarget(target));
        ASSERT_TRUE(node->useBrush(brush, Scribble::Paint));
        node->paint(Vec2(20, 60), Vec2(220, 60));
        ASSERT_TRUE(cached(target));
        engine::GLProgram* program = node->getScribble()->getBrush()->getGLProgram();
        ASSERT_EQ(Director::getInstance()->getProgramCache()->getGLProgram(Scribble::kShaderKey), program);
    }
    h.frame();  // the node has gone; its program is still the cache's, holding no pictures
    cache->removeUnusedTextures();
    EXPECT_FALSE(cached(target));
    EXPECT_FALSE(cached(brush));
}

// Brush pixels at or below the brush threshold and target pixels strictly below the target
// threshold leave the canvas alone. Strips of 2-pixel columns with these alphas:
const uint8_t kAlphas[] = {0, 1, 127, 128, 254, 255};

TEST_F(PaintTest, AlphaTestsDropBrushPixelsAtOrBelowAndTargetPixelsStrictlyBelow) {
    struct Case {
        bool brushTest;  // else the target test
        float threshold;
        std::vector<int> kept;  // alphas that still paint
    };
    // 0.5 corresponds to 127.5 of 255, so 127 is dropped and 128 kept on both sides. The two rules
    // part at the ends: at 0.0 an alpha of 0 is dropped from the brush but painted from the
    // target, and at 1.0 an alpha of 255 is dropped from the brush but kept from the target.
    const Case cases[] = {
        {true, 0.0f, {1, 127, 128, 254, 255}}, {true, 0.5f, {128, 254, 255}}, {true, 1.0f, {}},
        {false, 0.0f, {0, 1, 127, 128, 254, 255}}, {false, 0.5f, {128, 254, 255}}, {false, 1.0f, {255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.brushTest ? "brush" : "target") + " threshold " + std::to_string(c.threshold));
        auto node = canvasNode(80, 60);
        fillWithBase(node.get());
        // Two columns for each of the six alphas: columns 0 and 1 have alpha 0, columns 10 and 11
        // have alpha 255.
        auto strip = [](int x, int) { return Color4B(255, 0, 0, kAlphas[x / 2]); };
        std::string stripPicture = picture("strip.png", 12, 2, strip);
        // Just one side carries the strip while the other is solid, so what is missing on the
        // canvas is due to the threshold under test.
        if (c.brushTest) {
            ASSERT_TRUE(node->useTarget(picture("red.png", 80, 60, [](int, int) { return Color4B(255, 0, 0, 255); })));
            ASSERT_TRUE(node->useBrush(stripPicture, Scribble::Paint));
            node->getScribble()->setBrushAlphaTestValue(c.threshold);
        } else {
            // The strip sits exactly under the stamp made below, so both cases expect an alpha in
            // the same canvas columns.
            ASSERT_TRUE(node->useTarget(stripPicture, Vec2(40, 30)));
            ASSERT_TRUE(node->useBrush(solidBrush(12, 2), Scribble::Paint));
            node->getScribble()->setTargetAlphaTestValue(c.threshold);
        }
        node->paint(Vec2(40, 30));  // covers x 34..45, y 29..30
        Canvas canvas(node->getCanvas());
        for (int i = 0; i < 6; ++i) {
            uint8_t a = kAlphas[i];
            bool kept = std::count(c.kept.begin(), c.kept.end(), a) > 0;
            // The brush's alpha merely decides whether a pixel is stamped, so the opaque red
            // arrives in full. A target pixel brings its own alpha and its red already multiplied
            // by it.
            uint8_t premultipliedRed = c.brushTest ? 255 : Image::premultiply(255, a);
            Color4B want = kept ? Color4B(premultipliedRed, 0, 0, c.brushTest ? 255 : a) : kBase;
            // Alpha number i lies in columns 34 + 2i and 35 + 2i; 128, number 3, is in columns 40
            // and 41.
            for (int y = 29; y <= 30; ++y)
                for (int x = 34 + 2 * i; x < 36 + 2 * i; ++x)
                    EXPECT_EQ(canvas.at(x, y), want) << "alpha " << int(a) << " at (" << x << ", " << y << "): got "
                                                     << describe(canvas.at(x, y));
        }
    }
}

TEST_F(PaintTest, ThresholdsOutsideZeroToOneAreReportedAndAppliedAllTheSame) {
    auto node = canvasNode(80, 60);
    ASSERT_TRUE(node->useTarget(picture("pattern.png", 80, 60, pattern)));
    ASSERT_TRUE(node->useBrush(solidBrush(10, 10), Scribble::Paint));
    // The failed assertion is just logged and the value goes through. No alpha exceeds 1.5, so the
    // brush test then drops all of the stamp.
    node->getScribble()->setBrushAlphaTestValue(1.5f);
    EXPECT_EQ(h.log().count("Assert failed: Apha value must in [0.0,1.0]"), 1);
    EXPECT_TRUE(h.log().contains("setBrushAlphaTestValue"));
    node->paint(Vec2(40, 30));
    EXPECT_TRUE(Canvas(node->getCanvas()).painted().empty()) << "an opaque brush at or below 1.5 stamps nothing";

    // Back to a valid value first, or the brush test would go on hiding the stamp. It logs
    // nothing, so the count rises to 2 through the target threshold alone.
    node->getScribble()->setBrushAlphaTestValue(0);
    node->getScribble()->setTargetAlphaTestValue(-0.25f);
    EXPECT_EQ(h.log().count("Assert failed: Apha value must in [0.0,1.0]"), 2);
    EXPECT_TRUE(h.log().contains("setTargetAlphaTestValue"));
    node->paint(Vec2(40, 30));
    // No alpha is strictly below -0.25, so the 10 x 10 stamp arrives whole.
    EXPECT_EQ(Canvas(node->getCanvas()).painted().size(), 100u);
}

TEST_F(PaintTest, TheSoftBrushFadesFromItsTopLeftCorner) {
    auto node = canvasNode(80, 60);
    ASSERT_TRUE(node->useTarget(picture("white.png", 80, 60, [](int, int) { return Color4B(255, 255, 255, 255); })));
    ASSERT_TRUE(node->useBrush(solidBrush(40, 40), Scribble::Paint));
    node->getScribble()->setTargetSolid(false);
    node->paint(Vec2(40, 30));  // covers x 20..59, y 10..49; the brush's top-left is (20, 49)
    Canvas canvas(node->getCanvas());
    struct Probe { int x, y; } probes[] = {{20, 49}, {59, 49}, {20, 10}, {59, 10}, {39, 30}};
    for (auto p : probes) {
        // Position inside the brush from its top-left, 0 to 1, taken at the pixel's centre, hence
        // the half.
        float u = (p.x - 20 + 0.5f) / 40, v = (49 - p.y + 0.5f) / 40;
        // Half the distance from the corner, as a byte. The near corner (20, 49) has u = v =
        // 0.0125 and comes out at about 2; the far corner (59, 10) has 0.9875 for both and reaches
        // about 178, so the stamp is not opaque anywhere.
        float alpha = std::sqrt(u * u + v * v) / 2 * 255;
        Color4B got = canvas.at(p.x, p.y);
        EXPECT_NEAR(got.a, alpha, 1.5) << p.x << "," << p.y;
        // Premultiplied: the white fades with its alpha.
        EXPECT_EQ(got.r, got.a);
        EXPECT_EQ(got.b, got.a);
    }
}

TEST_F(PaintTest, EachPainterKeepsItsOwnUniforms) {
    auto red = canvasNode(40, 40), green = canvasNode(40, 40);
    ASSERT_TRUE(red->useTarget(picture("r.png", 40, 40, [](int, int) { return Color4B(255, 0, 0, 255); })));
    ASSERT_TRUE(red->useBrush(solidBrush(10, 10), Scribble::Paint));
    ASSERT_TRUE(green->useTarget(picture("g.png", 40, 40, [](int, int) { return Color4B(0, 255, 0, 255); })));
    ASSERT_TRUE(green->useBrush(solidBrush(20, 20), Scribble::Paint));
    // Set before the red painter stamps. If both shared one program, this threshold would reach
    // the red brush too and leave its canvas empty.
    green->getScribble()->setBrushAlphaTestValue(1.0f);  // the green painter stamps nothing
    EXPECT_NE(red->getScribble()->getBrush()->getGLProgram(), green->getScribble()->getBrush()->getGLProgram());

    red->paint(Vec2(20, 20));
    green->paint(Vec2(20, 20));
    Canvas r(red->getCanvas()), g(green->getCanvas());
    EXPECT_EQ(r.painted().size(), 100u);
    EXPECT_EQ(r.at(20, 20), Color4B(255, 0, 0, 255));
    EXPECT_TRUE(g.painted().empty());
}

// --- targets, brushes and the canvas ------------------------------------------------------

TEST_F(PaintTest, TargetsAreCachedByNameAndOnlyAnExplicitPositionMovesThem) {
    auto node = canvasNode(100, 80);
    std::string a = picture("a.png", 20, 20, pattern);
    ASSERT_TRUE(node->useTarget(a));
    // Kept to compare identity: a sprite loaded again for the same name would be another object.
    Sprite* target = node->getScribble()->getTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getPosition(), Vec2(50, 40)) << "a new target is centred on the canvas";

    // Moved by hand to a place no call asks for, so that both a recentring and a move to (99, 99)
    // would show.
    target->setPosition(Vec2(12, 34));
    ASSERT_TRUE(node->useTarget(a));
    // For a name that is already cached, addTarget drops the position it is given; useTarget with
    // a position, further down, is what moves the sprite.
    ASSERT_TRUE(node->addTarget(a, Vec2(99, 99)));
    EXPECT_EQ(node->getTargets().size(), 1u);
    EXPECT_EQ(node->getScribble()->getTarget(), target);
    EXPECT_EQ(target->getPosition(), Vec2(12, 34));

    ASSERT_TRUE(node->useTarget(a, Vec2(30, 20)));
    EXPECT_EQ(node->getTargets().size(), 1u);
    EXPECT_EQ(node->getScribble()->getTarget(), target);
    EXPECT_EQ(target->getPosition(), Vec2(30, 20));

    // Another sprite on the same texture changes nothing, not even where the target is.
    RefPtr<Sprite> twin(Sprite::createWithTexture(target->getTexture()));
    // The texture decides, not the sprite: with the current texture already in use the call
    // succeeds, yet the position it passes is ignored.
    ASSERT_TRUE(node->useTarget(twin.get(), Vec2(70, 70)));
    EXPECT_EQ(node->getScribble()->getTarget(), target);
    EXPECT_EQ(target->getPosition(), Vec2(30, 20));
    EXPECT_EQ(node->getTargets().size(), 1u) << "sprites given directly are not cached";

    // A second picture is cached beside the first and becomes the target.
    ASSERT_TRUE(node->useTarget(picture("b.png", 20, 20, pattern)));
    EXPECT_EQ(node->getTargets().size(), 2u);
    EXPECT_NE(node->getScribble()->getTarget(), target);
}

TEST_F(PaintTest, PicturesThatCannotBeLoadedChangeNothing) {
    auto node = canvasNode(40, 40);
    std::string brush = solidBrush(10, 10), target = picture("t.png", 40, 40, pattern);
    ASSERT_TRUE(node->useBrush(brush, Scribble::Paint));
    ASSERT_TRUE(node->useTarget(target));
    // What must survive the failed calls below. The log is cleared after the setup so that the
    // counts start from zero.
    engine::Texture2D* brushTexture = node->getScribble()->getBrush()->getTexture();
    Sprite* targetSprite = node->getScribble()->getTarget();
    h.log().clear();

    // Erase is passed on purpose in a node set to Paint: a failed call that had already switched
    // the type would be seen in getBrushType().
    EXPECT_FALSE(node->useBrush("", Scribble::Erase));
    EXPECT_FALSE(node->useBrush(dir.path() + "/missing.png", Scribble::Erase));
    EXPECT_EQ(h.log().count("Assert failed: brush is null"), 1);
    EXPECT_TRUE(h.log().contains("useBrush"));
    EXPECT_EQ(h.log().count("Warning: Dot use this function frequently"), 2);
    EXPECT_EQ(node->getScribble()->getBrush()->getTexture(), brushTexture);
    EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::Paint);

    EXPECT_FALSE(node->addTarget(dir.path() + "/missing.png"));
    EXPECT_FALSE(node->useTarget(dir.path() + "/missing.png", Vec2(1, 1)));
    // A picture that failed to load leaves no entry in the cache, whether it came through
    // addTarget or useTarget.
    EXPECT_EQ(node->getTargets().size(), 1u);
    EXPECT_EQ(node->getScribble()->getTarget(), targetSprite);

    node->paint(Vec2(20, 20));
    EXPECT_EQ(Canvas(node->getCanvas()).at(20, 20), pattern(20, 19)) << "still paints with what it had";
}

TEST_F(PaintTest, NothingIsPaintedBeforeABrushAndATargetAreSet) {
    auto node = canvasNode(40, 40);
    // First with neither brush nor target, then with a brush alone; both calls have to return
    // without touching the canvas.
    node->paint(Vec2(20, 20));
    ASSERT_TRUE(node->useBrush(solidBrush(10, 10), Scribble::Paint));
    node->paint(Vec2(20, 20));
    EXPECT_TRUE(Canvas(node->getCanvas()).painted().empty());
}

TEST_F(PaintTest, ResetCanvasClearsEveryPixelAndRestoresThePicturesLook) {
    auto node = canvasNode(64, 48);
    fillWithBase(node.get());
    Sprite* shown = node->getCanvas()->getSprite();
    // Opacity and colour belong to the sprite that shows the canvas, not to its pixels, so
    // clearing the pixels would not bring them back.
    shown->setOpacity(90);
    shown->setColor(engine::Color3B(10, 20, 30));
    EXPECT_TRUE(node->resetCanvas());
    EXPECT_TRUE(Canvas(node->getCanvas()).painted().empty());
    EXPECT_EQ(shown->getOpacity(), 255);
    EXPECT_EQ(shown->getColor(), engine::Color3B::white());
}

TEST_F(PaintTest, PainterSettingsOnTheCanvasAndTheProgram) {
    auto node = canvasNode(40, 40);
    engine::RenderTexture* canvas = node->getCanvas();
    Scribble* scribble = node->getScribble();
    EXPECT_FALSE(canvas->getTexture()->isAntiAlias()) << "a new canvas samples nearest";
    scribble->antiAliasing(canvas);
    EXPECT_TRUE(canvas->getTexture()->isAntiAlias());
    scribble->disAntiAliasing(canvas);
    EXPECT_FALSE(canvas->getTexture()->isAntiAlias());

    auto* center = engine::NotificationCenter::getInstance();
    // The canvas is registered for the switches to background and back; removeTargetObserver takes
    // it off both events.
    EXPECT_TRUE(center->hasObserver(canvas, engine::APP_ENTER_BACKGROUND_EVENT));
    scribble->removeTargetObserver(canvas);
    EXPECT_FALSE(center->hasObserver(canvas, engine::APP_ENTER_BACKGROUND_EVENT));
    EXPECT_FALSE(center->hasObserver(canvas, engine::APP_ENTER_FOREGROUND_EVENT));

    // The newest painter's program is the one in the cache; a program that does not build
    // is neither registered nor installed.
    auto* programs = Director::getInstance()->getProgramCache();
    engine::GLProgram* mine = scribble->getBrush()->getGLProgram();
    ASSERT_NE(mine, nullptr);
    // Each painter has a program of its own, but they share one cache key, so a lookup by key
    // yields that of the painter created last.
    EXPECT_EQ(programs->getGLProgram(Scribble::kShaderKey), mine);
    // The build has to succeed before anything is replaced: null comes back, and both the cache
    // entry and the program on the brush stay as they were.
    EXPECT_EQ(scribble->loadShader("this is not GLSL", Scribble::kShaderKey), nullptr);
    EXPECT_EQ(programs->getGLProgram(Scribble::kShaderKey), mine);
    EXPECT_EQ(scribble->getBrush()->getGLProgram(), mine);

    // Brush types set the blending; other values are only remembered.
    scribble->setBrushType(Scribble::Erase);
    // As OpenGL blend factors, two zeros make a stamp write zeros whatever its colour, which is
    // what clears the canvas.
    EXPECT_EQ(scribble->getBrush()->getBlendFunc(), (engine::BlendFunc{0, 0}));
    // An unknown type is stored, but the blending stays that of the last known one, here Erase.
    scribble->setBrushType(7);
    EXPECT_EQ(scribble->getBrushType(), 7);
    EXPECT_EQ(scribble->getBrush()->getBlendFunc(), (engine::BlendFunc{0, 0}));
    scribble->setBrushType(Scribble::Paint);
    // Source factor one and destination factor zero replace what is on the canvas instead of
    // mixing with it, so transparent target pixels can clear it.
    EXPECT_EQ(scribble->getBrush()->getBlendFunc(), (engine::BlendFunc{1, 0}));
}

// --- coverage -----------------------------------------------------------------------------

Color4B px(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return Color4B(r, g, b, a); }

TEST_F(PaintTest, CalcuteCountsPixelsAboveAlphaTenThatAreNotBlackFromOne) {
    struct Case {
        Color4B pixel;
        bool solid;
    };
    // Pairs around each limit: alpha 10 does not count and 11 does; black does not count even when
    // opaque, while a value of 1 in any single channel is enough.
    const Case cases[] = {
        {px(255, 0, 0, 10), false}, {px(255, 0, 0, 11), true},   {px(0, 0, 0, 255), false},
        {px(0, 0, 1, 255), true},   {px(0, 1, 0, 11), true},     {px(1, 0, 0, 11), true},
        {px(0, 0, 0, 0), false},    {px(200, 200, 200, 0), false}, {px(255, 255, 255, 255), true},
    };
    // The count itself starts from one. Five of the nine pixels are solid, so the row of all of
    // them must give 6.
    int expected = 1;
    std::vector<unsigned char> raw;
    for (const Case& c : cases) {
        auto* one = new Image();
        unsigned char bytes[4] = {c.pixel.r, c.pixel.g, c.pixel.b, c.pixel.a};
        one->initWithRawData(bytes, 1, 1);
        EXPECT_EQ(MyPaintSprite::calcute(one), c.solid ? 2 : 1) << describe(c.pixel);
        raw.insert(raw.end(), bytes, bytes + 4);
        expected += c.solid;
    }
    auto* all = new Image();
    // All nine pixels in one row, to check that the count adds up over an image and not just for
    // single pixels.
    all->initWithRawData(raw.data(), static_cast<int>(std::size(cases)), 1);
    EXPECT_EQ(MyPaintSprite::calcute(all), expected);
}

TEST_F(PaintTest, CoverageRunsFromOneOverNPlusOneToExactlyOne) {
    // 40 x 30: a coloured field with a frame of alpha-10 pixels, a black bar and a hole.
    // Colours are bright enough to stay non-zero once premultiplied at alpha 11.
    auto target = [](int x, int y) {
        // Alpha 10 lies just under the limit for a solid pixel, so the frame must not be counted
        // in spite of its strong colour.
        if (x == 0 || y == 0) return px(250, 120, 60, 10);
        if (y == 5) return px(0, 0, 0, 255);
        if (x > 30 && y > 20) return px(255, 255, 255, 0);
        if (x == 20) return px(255, 200, 50, 11);
        return pattern(x, y);
    };
    // The same conditions as in the target, negated. That leaves 39 x 28 = 1092 pixels less the 9
    // x 9 hole, 1011, so the expected count is 1012.
    int solid = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) solid += !(x == 0 || y == 0 || y == 5 || (x > 30 && y > 20));
    auto node = place(MyPaintSprite::create(40, 30));
    EXPECT_EQ(node->getPecent(), 0.0f) << "no target yet";
    EXPECT_EQ(node->getRender(), node->getCanvas());

    ASSERT_TRUE(node->useTarget(picture("coverage.png", 40, 30, target)));
    EXPECT_EQ(node->getTargetPixelCount(), solid + 1);
    // The empty canvas counts as 1 as well, hence 1 / 1012 and not zero once a target is set.
    EXPECT_EQ(node->getPecent(), 1.0f / static_cast<float>(solid + 1));

    // As high as the canvas and half as wide, so one stamp at x = 10 covers columns 0..19 and one
    // at x = 30 covers the rest.
    ASSERT_TRUE(node->useBrush(solidBrush(20, 30), Scribble::Paint));
    node->paint(Vec2(10, 15));  // the left half
    // The left half holds 19 x 28 = 532 solid pixels, which gives 533 / 1012, about 0.53.
    float half = node->getPecent();
    EXPECT_GT(half, 0.4f);
    EXPECT_LT(half, 0.6f);
    node->paint(Vec2(30, 15));
    // Exact equality is possible because the canvas now holds the same number of solid pixels as
    // the target, and the quotient of equal counts is 1.
    EXPECT_EQ(node->getPecent(), 1.0f);

    node->resetCanvas();
    EXPECT_EQ(node->getPecent(), 1.0f / static_cast<float>(solid + 1));

    // Another target is counted afresh.
    ASSERT_TRUE(node->useTarget(picture("small.png", 4, 4, pattern)));
    // 4 x 4 pixels of the pattern, none of them black, and the one the count starts from.
    EXPECT_EQ(node->getTargetPixelCount(), 17);
}

TEST_F(PaintTest, DarkTranslucentTargetPixelsThatTheCanvasCannotHoldDoNotKeepCoverageBelowOne) {
    // Straight (1, 0, 0, 100) is stored as (0, 0, 0, 100) once premultiplied, in the texture
    // the brush reveals and so in the canvas: a black pixel, never solid there. Counted in
    // the target it would keep a fully painted picture short of 1.0.
    auto target = [](int x, int y) {
        // 1 * 100 / 255 is about 0.39 and 2 * 60 / 255 about 0.47, so both colours end up as zero
        // once premultiplied.
        if (x < 4) return px(1, 0, 0, 100);
        if (y < 2) return px(0, 2, 0, 60);
        return pattern(x, y);
    };
    auto node = place(MyPaintSprite::create(20, 10));
    ASSERT_TRUE(node->useTarget(picture("dim.png", 20, 10, target)));
    // Columns 4..19 and rows 2..9 keep their colour: 128 pixels, and one for the start of the
    // count.
    EXPECT_EQ(node->getTargetPixelCount(), 16 * 8 + 1);
    ASSERT_TRUE(node->useBrush(solidBrush(20, 10), Scribble::Paint));
    node->paint(Vec2(10, 5));
    EXPECT_EQ(node->getPecent(), 1.0f);
}

TEST_F(PaintTest, SauceSpreadWithTheSpoonCoversTheDough) {
    h.setUpScreen();
    auto* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(235, 225, 205, 255)));
    Sprite* peel = Sprite::create("images/pizzaStep/4/peel.png");
    ASSERT_NE(peel, nullptr);
    peel->setPosition(Vec2(480, 320));
    scene->addChild(peel);
    Sprite* dough = Sprite::create("images/pizzaStep/4/dough.png");
    ASSERT_NE(dough, nullptr);
    dough->setPosition(Vec2(405, 273));
    peel->addChild(dough);
    MyPaintSprite* sauce = MyPaintSprite::create(810, 546);
    ASSERT_NE(sauce, nullptr);
    sauce->setPosition(Vec2(410, 278));
    sauce->setAnchorPoint(Vec2(0.5f, 0.5f));
    ASSERT_TRUE(sauce->useTarget("images/pizzaStep/4/sauce.png"));
    ASSERT_TRUE(sauce->useBrush("images/pizzaStep/4/spoon2.png", Scribble::Paint));
    peel->addChild(sauce);
    h.runScene(scene);

    // Zigzag strokes over the left half of the pizza, as a finger would.
    Vec2 centre = sauce->convertToWorldSpace(Vec2());
    Vec2 previous(centre.x - 250, centre.y + 200);
    for (int i = 1; i <= 8; ++i) {
        // x alternates between 110 and 250 left of the centre while y drops by 50 a stroke, from
        // +150 to -200.
        Vec2 next(centre.x - (i % 2 ? 110 : 250), centre.y + 200 - 50 * i);
        // Runs from the new point back to the previous one. A stroke leaves its far end unstamped,
        // so this order stamps the newest point.
        sauce->paint(next, previous);
        previous = next;
    }
    float half = sauce->getPecent();
    // Wide limits, as the exact share depends on the shape of the spoon; they tell a half covered
    // pizza from an untouched or a finished one.
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "/paint_sauce_half.png"));

    // Stamping the rest of the pizza reveals more than the 98.5 % the step asks for.
    for (float y = centre.y - 260; y <= centre.y + 260; y += 60)
        sauce->paint(Vec2(centre.x + 400, y), Vec2(centre.x - 400, y));
    EXPECT_GT(sauce->getPecent(), 0.985f);
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "/paint_sauce_full.png"));
}

TEST_F(PaintTest, TheOilAndTheSauceCanBothBeRevealedPastTheFinishingShare) {
    // The step finishes a layer above 98.5 %: translucent edges that lose their colour in
    // the canvas must not keep a layer below that.
    const std::pair<const char*, const char*> layers[] = {
        {"images/pizzaStep/4/oil.png", "images/pizzaStep/4/brush2.png"},
        {"images/pizzaStep/4/sauce.png", "images/pizzaStep/4/spoon2.png"},
    };
    for (auto [target, brush] : layers) {
        SCOPED_TRACE(target);
        auto node = place(MyPaintSprite::create(810, 546));
        ASSERT_TRUE(node->useTarget(target));
        ASSERT_TRUE(node->useBrush(brush, Scribble::Paint));
        // An untouched canvas gives one over the target's count, so this also shows that the
        // picture was loaded and has more than 1000 solid pixels.
        EXPECT_LT(node->getPecent(), 0.001f);
        // Sweeps from right to left, 60 apart, at y = 0 to 600. They begin and end 100 outside the
        // canvas, so leaving out the stamp at the far end does not spare the left edge.
        for (float y = 0; y <= 546 + 60; y += 60) node->paint(Vec2(810 + 100, y), Vec2(-100, y));
        EXPECT_GT(node->getPecent(), 0.985f);
    }
}

// --- touch painting -----------------------------------------------------------------------

int eatSounds() {
    // Counts the bite sounds among the requests recorded so far. A test that repeats a gesture has
    // to clear the requests in between.
    int n = 0;
    for (const auto& r : engine::AudioEngine::getInstance()->getRequests())
        n += r.kind == "playEffect" && r.path == "Sounds/eat.mp3";
    return n;
}

class TouchPaintTest : public PaintTest {
protected:
    void SetUp() override {
        h.setUpScreen();
        m_scene = engine::Scene::create();
        h.runScene(m_scene);
        // Asked after the nodes: sees whatever they do not swallow.
        auto* below = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch; the counter goes up once for each touch that begins,
        // not for its moves or its end.
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++m_belowTouches;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 2);
    }
    // A 240 x 120 touch node at the bottom-left of the screen, dot brush 40 over a pattern.
    template <class T>
    RefPtr<T> touchNode(T* node) {
        // The template keeps the node's own type, so that a test can reach members of a subclass
        // through the returned pointer.
        auto placed = place(node);
        EXPECT_TRUE(placed->useTarget(picture("pattern.png", 240, 120, pattern)));
        EXPECT_TRUE(placed->useBrush(dotBrush(40), Scribble::Paint));
        m_scene->addChild(placed.get());
        return placed;
    }
    engine::Scene* m_scene = nullptr;
    int m_belowTouches = 0;
};

TEST_F(TouchPaintTest, ANewNodeClaimsNoTouchUntilEnabled) {
    auto node = touchNode(ScribbleTouchNode::create(Size(240, 120)));
    EXPECT_FALSE(node->isEnabled());
    h.down(100, 60);
    h.move(140, 60);
    h.up(140, 60);
    // Down, move and up make one touch. The count has to stay at 1 after the node is enabled and
    // takes the next touch itself.
    EXPECT_EQ(m_belowTouches, 1);
    EXPECT_TRUE(Canvas(node->getCanvas()).painted().empty());
    EXPECT_EQ(eatSounds(), 0);

    node->enable();
    EXPECT_TRUE(node->isEnabled());
    h.tap(100, 60);
    EXPECT_EQ(m_belowTouches, 1) << "a claimed touch is swallowed";
    EXPECT_EQ(Canvas(node->getCanvas()).painted(), (std::vector<Pixel>{{100, 60}}));
}

TEST_F(TouchPaintTest, TheFlagsChooseWhatATouchPaints) {
    struct Case {
        bool moved, ended;
        std::vector<Pixel> stamps;
        int sounds;
    };
    // Down at 100, one move to 140, up at 140. A move paints from the finger back towards
    // where it was: 140, 130, 120, 110, never 100 again.
    const std::vector<Pixel> stroke = {{100, 60}, {110, 60}, {120, 60}, {130, 60}, {140, 60}};
    // The start stamps and sounds regardless of the flags, a move paints silently, and the end
    // stamps and sounds if its flag is on. With both flags on, the end stamps (140, 60) again, so
    // just the second sound tells that case from the one above it.
    const Case cases[] = {
        {false, false, {{100, 60}}, 1},
        {true, false, stroke, 1},
        {true, true, stroke, 2},
        {false, true, {{100, 60}, {140, 60}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("moved ") + (c.moved ? "on" : "off") + ", ended " + (c.ended ? "on" : "off"));
        auto node = touchNode(ScribbleTouchNode::create(Size(240, 120)));
        node->enable();
        node->enableTouchMoved(c.moved);
        node->enableTouchEnded(c.ended);
        // The recorded requests outlive a case, so they are cleared to count the sounds of this
        // one alone.
        engine::AudioEngine::getInstance()->clearRequests();
        h.down(100, 60);
        h.move(140, 60);
        h.up(140, 60);
        EXPECT_EQ(Canvas(node->getCanvas()).painted(), c.stamps);
        EXPECT_EQ(eatSounds(), c.sounds);
        // The node is enabled and would remain in the scene, where it could claim touches meant
        // for the node of the next case.
        node->removeFromParent();
    }
}

// Switches the target when the touch ends, so the end's stamp shows on its own.
class SwitchingOnEnd : public ScribbleTouchNode {
public:
    static SwitchingOnEnd* create(const Size& size) {
        auto* node = new SwitchingOnEnd();
        return engine::createWith(node, node->initWithSize(size));
    }
    std::string endTarget;
    void touchEnded(engine::Touch* touch, engine::Event* event) override {
        // Before the base class, which does the stamping. The other way round, the end's stamp
        // would show the same pattern as the start's.
        useTarget(endTarget);
        ScribbleTouchNode::touchEnded(touch, event);
    }
};

TEST_F(TouchPaintTest, ATapWithEveryFlagOnStampsAtItsStartAndAgainAtItsEnd) {
    auto node = touchNode(SwitchingOnEnd::create(Size(240, 120)));
    node->endTarget = picture("white.png", 240, 120, [](int, int) { return Color4B(255, 255, 255, 255); });
    node->enable();
    h.down(100, 60);
    // Canvas y = 60 is row 120 - 1 - 60 = 59 of the pattern picture.
    EXPECT_EQ(Canvas(node->getCanvas()).at(100, 60), pattern(100, 59));
    EXPECT_EQ(eatSounds(), 1);
    h.up(100, 60);
    Canvas canvas(node->getCanvas());
    // Still a single pixel, now white: the end stamped the same place again from the new target.
    // No flag was set here, so stamping at the end is on by default.
    EXPECT_EQ(canvas.painted(), (std::vector<Pixel>{{100, 60}}));
    EXPECT_EQ(canvas.at(100, 60), Color4B(255, 255, 255, 255));
    EXPECT_EQ(eatSounds(), 2);
}

TEST_F(TouchPaintTest, BitesOutOfAPicture) {
    // The picture is stamped whole into the canvas with itself as the brush, while the node
    // stands at the origin; then every touch start erases a bite.
    const std::string food = "images/pizzaStep/6/dough5.png";
    // Not placed like the other nodes: it stays at the origin, so that world (0, 0) is the middle
    // of its canvas.
    RefPtr<ScribbleTouchNode> node(ScribbleTouchNode::create(Size(650, 454)));
    ASSERT_TRUE(node);
    ASSERT_TRUE(node->useTarget(food));
    ASSERT_TRUE(node->useBrush(food, Scribble::Paint));
    // Has to come before setPosition. Once the node stands at (480, 320), the same point would lie
    // 480 left of and 320 below the canvas centre, and the food would not be stamped whole.
    node->paint(Vec2(0, 0));
    node->setPosition(Vec2(480, 320));
    node->enable();
    node->enableTouchMoved(false);
    node->enableTouchEnded(false);
    // Switched after the food has been painted; from here on a stamp removes what the mask covers.
    ASSERT_TRUE(node->useBrush("images/button/eat_mask.png", Scribble::Erase));

    m_scene->addChild(engine::LayerColor::create(Color4B(120, 170, 210, 255)));
    m_scene->addChild(node.get());
    h.frame();
    // The state before the first bite, to compare untouched pixels with. It is read directly, with
    // rows from the top, so the lookups below flip y themselves: 453 - y on a height of 454.
    ImagePtr before(node->getCanvas()->newImage(false));

    // Around the right edge of the pizza (which sits right of centre in its picture), and
    // one drag across it that bites only where it starts.
    const Vec2 bites[] = {{760, 360}, {745, 270}, {700, 180}};
    for (Vec2 b : bites) h.tap(b.x, b.y);
    h.down(450, 300);
    h.move(560, 300);
    h.up(560, 300);
    // Three taps and the start of the drag. With the flag for the end off, lifting the finger
    // makes no sound.
    EXPECT_EQ(eatSounds(), 4);
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "/paint_bitten_pizza.png"));

    Canvas after(node->getCanvas());
    // World point to canvas pixel: the node's position is the canvas centre, at half of 650 x 454.
    // The tap at (760, 360) becomes (605, 267).
    auto local = [](Vec2 world) { return std::make_pair(int(world.x) - 480 + 325, int(world.y) - 320 + 227); };
    for (Vec2 b : {bites[0], bites[1], bites[2], Vec2(450, 300)}) {
        auto [x, y] = local(b);
        EXPECT_EQ(after.at(x, y), kClear) << "bite at " << b.x << "," << b.y;
    }
    auto [mx, my] = local(Vec2(560, 300));
    EXPECT_NE(after.at(mx, my), kClear) << "the drag's end is not bitten";
    // Not being clear is not enough, the pixel has to be the very one from before; (560, 300) is
    // canvas (405, 207), which is row 246 of the image.
    EXPECT_EQ(after.at(mx, my), before->getPixel(mx, 453 - my));
    auto [cx, cy] = local(Vec2(600, 400));
    EXPECT_EQ(after.at(cx, cy), before->getPixel(cx, 453 - cy)) << "the middle is untouched";
    // Makes sure the point compared above lies on the food; two transparent pixels would be equal
    // as well.
    EXPECT_EQ(before->getPixel(cx, 453 - cy).a, 255);
}

}  // namespace
