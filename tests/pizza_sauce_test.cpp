// Oil, sauce and cheese on the pizza, played the way a child plays it: real drags at a
// finger's pace through the touch dispatch, the real paint canvases and coverage measure,
// simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "decoration/PizzaDecorationLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Image.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "paint/MyPaintSprite.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "services/AudioHelp.h"
#include "services/Dialog.h"
#include "shell/GameState.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Rect;
using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;

namespace {

bool shows(ToolSprite* tool, const std::string& picture) { return endsWith(tool->getFileName(), picture); }

struct SauceScreen : kitchen_test::StepStage {
    PizzaStepLayer3* step = nullptr;  // the stage's step, as what it is
    Vec2 grip;                        // finger minus the held tool's tip

    explicit SauceScreen(int width = 960, int height = 640) : StepStage(nullptr, width, height) {
        CHOOSE_TYPE = 0;
        step = PizzaStepLayer3::create(game);
        StepStage::step = step;
        game->doFirstStep(step);
        h.advance(2.7f);  // the peel (1.5 s), then the oil and the brush (1 s) slide in
        engine::AudioEngine::getInstance()->clearRequests();
    }
    ~SauceScreen() { resetDecorationState(); }

    // The tool's tip (its response point), in design points.
    Vec2 tip(ToolSprite* tool) const { return h.designPosition(tool) + tool->getResponseOffset(); }
    Vec2 doughCentre() const { return h.designPosition(step->m_pDough); }
    Vec2 mouthCentre() const {
        Rect q = step->m_pBrush->getTargetRects().front();
        return design(Vec2(q.getMidX(), q.getMidY()));
    }

    // Presses a tool `inset` points in from its top-right corner (all of these tools hang
    // from that corner).
    void press(ToolSprite* tool, Vec2 inset = Vec2(100, 100)) {
        finger = h.designPosition(tool) - inset;
        grip = finger - tip(tool);
        h.down(finger.x, finger.y);
    }
    // Moves the held tool's tip to `target` in a straight line, one move a frame at `speed`
    // points per second; stops early once `done` says so.
    void tipTo(Vec2 target, float speed = 600, const std::function<bool()>& done = nullptr) {
        Vec2 goal = target + grip;
        float stepLength = speed / 60;
        while (!(done && done())) {
            Vec2 d = goal - finger;
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len < 0.01f) break;
            finger = len <= stepLength ? goal : finger + d * (stepLength / len);
            h.move(finger.x, finger.y);
        }
    }
    // One move event that puts the tip at `target`.
    void tipJump(Vec2 target) {
        finger = target + grip;
        h.move(finger.x, finger.y);
    }
    void lift() { release(); }

    // Dips the tool in the dish's mouth, stirring a little, and keeps holding it.
    void dip(ToolSprite* tool) {
        press(tool);
        Vec2 m = mouthCentre();
        tipTo(m);
        tipTo(m + Vec2(-40, 10));
        tipTo(m + Vec2(40, -10));
        tipTo(m);
    }
    // Rows across the dough, alternating direction, 80 apart from the top row down; the
    // tip stays where the tool paints (right of the dough rect's left edge).
    void zigzag(int firstRow, int lastRow) {
        Vec2 c = doughCentre();
        for (int row = firstRow; row <= lastRow; ++row) {
            float y = c.y + 160 - 80.0f * row;
            bool leftwards = row % 2 == 0;
            tipTo(Vec2(c.x + (leftwards ? 170 : -110), y));
            tipTo(Vec2(c.x + (leftwards ? -110 : 170), y));
        }
    }
    // Dragging the tool's middle from its rest onto the pizza until it is taken.
    void dropOnPizza(ToolSprite* tool, ToolSprite* const& member) {
        press(tool, Vec2(tool->getContentSize().width / 2, tool->getContentSize().height / 2));
        tipTo(doughCentre(), 600, [&] { return member == nullptr; });
        lift();
    }
    // Straight to the cheese, as when oil and sauce are done (their tools are switched off).
    void skipToCheese() {
        step->m_pBrush->cancelEvent(true);
        step->graterAction();
    }
    // From the end of the sauce: slide-in, grater, cheese.
    void placeGraterAndCheese() {
        h.advance(1.1f);
        dropOnPizza(step->m_pGrater, step->m_pGrater);
        dropOnPizza(step->m_pCheese, step->m_pCheese);
    }
    int countPlayed(const std::string& name) const { return kitchen_test::soundRequests("playEffect", name); }
};

// A target the size of the canvas holding opaque blocks of known pixel counts, at canvas
// pixels from the bottom-left corner.
struct Block {
    int x, y, w, h;
};
std::string writeTarget(const kitchen_test::TempDir& dir, const std::vector<Block>& blocks) {
    const int W = 810, H = 546;
    std::vector<unsigned char> rgba(static_cast<size_t>(W) * H * 4, 0);
    for (const Block& b : blocks)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) {
                unsigned char* p = &rgba[(static_cast<size_t>(H - 1 - y) * W + x) * 4];
                p[0] = 230, p[1] = 70, p[2] = 60, p[3] = 255;
            }
    engine::Image image;
    image.initWithRawData(rgba.data(), W, H);
    std::string path = dir.path() + "/target.png";
    image.saveToFile(path);
    return path;
}

}  // namespace

TEST(PizzaSauce, UnloadedBrushPaintsNothingAndBrushLoadsOnTheFourthMoveInTheDish) {
    SauceScreen s;
    ToolSprite* brush = s.step->m_pBrush;
    ASSERT_NE(s.step->m_pOilCanvas, nullptr);
    const float empty = s.step->m_pOilCanvas->getPecent();

    // Straight over the dough first: only the dish's mouth counts for a dry brush.
    s.press(brush);
    s.tipTo(Vec2(s.doughCentre().x, 600));  // round the dish, not through its mouth
    s.tipTo(s.doughCentre());
    s.zigzag(0, 4);
    s.lift();
    EXPECT_FLOAT_EQ(s.step->m_pOilCanvas->getPecent(), empty);
    EXPECT_FALSE(brush->isCancelled());
    s.h.advance(ToolSprite::kGlideSeconds);
    EXPECT_EQ(brush->getPosition(), s.step->m_vTouchStartPos);

    // Into the mouth: moves 1 to 3 inside leave it dry, the 4th loads it.
    s.press(brush);
    Vec2 m = s.mouthCentre();
    s.tipJump(m + Vec2(0, 60));  // just above the mouth: not counted
    const Vec2 wiggle[] = {{0, 20}, {10, 10}, {-10, 10}, {0, 0}};
    for (int move = 1; move <= 4; ++move) {
        s.tipJump(m + wiggle[move - 1]);
        bool loaded = move == 4;
        EXPECT_EQ(s.step->m_bBrushLoaded, loaded) << "move " << move;
        EXPECT_EQ(shows(brush, "brush1.png"), loaded) << "move " << move;
        EXPECT_EQ(brush->getTargetRects().size(), loaded ? 2u : 1u) << "move " << move;
    }
    s.lift();
    EXPECT_TRUE(s.step->m_bBrushLoaded);  // a lift keeps the oil on the brush
}

// The share is measured at the lift: exactly 98.5 % leaves the oil unfinished, 98.6 %
// finishes it. A target of 999 solid pixels (1000 counted) in three blocks far apart makes
// the share of each stamp exact: A holds 984, B 1, C 14 and lies where no stamp reaches.
TEST(PizzaSauce, LiftAtExactly985PercentDoesNotFinishAt986PercentDoes) {
    SauceScreen s;
    kitchen_test::TempDir dir;
    const Block a{330, 150, 41, 24}, b{600, 420, 1, 1}, c{20, 20, 14, 1};
    MyPaintSprite* canvas = s.step->m_pOilCanvas;
    ASSERT_TRUE(canvas->useTarget(writeTarget(dir, {a, b, c})));
    ASSERT_EQ(canvas->getTargetPixelCount(), 1000);
    ToolSprite* brush = s.step->m_pBrush;
    s.dip(brush);
    s.lift();
    ASSERT_TRUE(s.step->m_bBrushLoaded);
    ASSERT_FLOAT_EQ(canvas->getPecent(), 0.001f);  // the dipping stamps revealed nothing

    auto stampAt = [&](const Block& blk) {
        Vec2 canvasPoint(blk.x + blk.w / 2.0f - 405, blk.y + blk.h / 2.0f - 273);
        s.press(brush);
        s.tipJump(s.design(canvas->convertToWorldSpace(canvasPoint)));
        s.lift();
    };
    stampAt(a);
    EXPECT_EQ(canvas->getPecent(), 0.985f);
    EXPECT_FALSE(brush->isCancelled());
    s.h.advance(2.5f);
    EXPECT_EQ(brush->getOpacity(), 255);
    EXPECT_EQ(s.countPlayed("slide.mp3"), 0);  // no spoon coming

    stampAt(b);
    EXPECT_EQ(canvas->getPecent(), 0.986f);
    EXPECT_TRUE(brush->isCancelled());
    s.h.advance(1.05f);  // the brush and the dish fade, then the spoon comes
    EXPECT_EQ(brush->getOpacity(), 0);
    EXPECT_EQ(s.step->m_pOilBottle->getOpacity(), 0);
    EXPECT_FALSE(s.step->m_bBrushLoaded);
    EXPECT_EQ(s.countPlayed("slide.mp3"), 1);
    s.h.advance(1.05f);
    EXPECT_NE(s.step->m_pSauceCanvas, nullptr);
    EXPECT_FALSE(s.step->m_pSpoon->isCancelled());
}

// The whole step as a child plays it: dip, zig-zag over the dough, lift; sauce in two goes.
// On a 3:2 screen (with screenshots) and on a 16:9 one, where the peel hugs the left edge
// and the dishes the right.
TEST(PizzaSauce, ChildsZigZagsFinishOilAndSauceAndGratingHandsOverTheToppings) {
    for (auto [w, h] : {std::pair{960, 640}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const bool shots = w == 960;
        SauceScreen s(w, h);
        s.dip(s.step->m_pBrush);
        s.zigzag(0, 4);
        s.lift();
        EXPECT_GT(s.step->m_pOilCanvas->getPecent(), 0.985f);
        EXPECT_TRUE(s.step->m_pBrush->isCancelled());
        s.h.advance(2.2f);  // brush fades (1 s), spoon slides in (1 s)

        ToolSprite* spoon = s.step->m_pSpoon;
        ASSERT_FALSE(spoon->isCancelled());
        // The spoon counts from 0: moves 1 to 4 in the bowl leave it empty, the 5th fills it.
        s.press(spoon);
        Vec2 m = s.mouthCentre();
        s.tipJump(m + Vec2(0, 60));
        for (int move = 1; move <= 5; ++move) {
            s.tipJump(m + Vec2(move % 2 ? 10.0f : -10.0f, 0));
            EXPECT_EQ(s.step->m_bSpoonLoaded, move == 5) << "move " << move;
            EXPECT_EQ(shows(spoon, "spoon1.png"), move == 5) << "move " << move;
        }
        // Half the dough, lift: not done, the spoon stays.
        s.zigzag(0, 1);
        s.lift();
        float half = s.step->m_pSauceCanvas->getPecent();
        EXPECT_GT(half, 0.2f);
        EXPECT_LT(half, 0.9f);
        EXPECT_FALSE(spoon->isCancelled());
        if (shots) {
            EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/pizza_sauce_half.png"));
        }

        s.press(spoon);
        s.zigzag(2, 4);
        s.lift();
        EXPECT_GT(s.step->m_pSauceCanvas->getPecent(), 0.985f);
        EXPECT_TRUE(spoon->isCancelled());
        s.h.advance(1.05f);
        if (shots) {
            EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/pizza_sauce_done.png"));
        }

        s.placeGraterAndCheese();
        ASSERT_NE(s.step->m_pCheeseBar, nullptr);
        s.h.advance(2.0f);
        if (shots) {
            EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/pizza_cheese_grating.png"));
        }
        s.h.advance(2.4f);
        EXPECT_NE(dynamic_cast<PizzaDecorationLayer*>(s.game->nextStep), nullptr);
        EXPECT_TRUE(s.game->nextButton->isVisible());
        if (shots) {
            EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/pizza_cheese_done.png"));
        }
    }
}

// Grating on its own, twice with fresh steps: the grater must go on first, then 14 ticks
// of 0.3 s empty the cheese and hand the toppings over, each time.
TEST(PizzaSauce, GraterBeforeCheeseAndFourteenTicksEachTime) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SauceScreen s;
        s.skipToCheese();
        s.h.advance(1.1f);

        // The cheese is not taken before the grater: the touch goes through.
        ToolSprite* cheese = s.step->m_pCheese;
        Vec2 cheeseAt = cheese->getPosition();
        s.press(cheese, Vec2(40, 40));  // a corner the grater does not cover
        s.tipTo(s.doughCentre());
        s.lift();
        EXPECT_EQ(cheese->getPosition(), cheeseAt);
        EXPECT_EQ(s.step->m_pCheeseBar, nullptr);

        s.dropOnPizza(s.step->m_pGrater, s.step->m_pGrater);
        ASSERT_EQ(s.step->m_pGrater, nullptr);
        ASSERT_NE(s.step->m_pPeel->getChildByTag(100), nullptr);
        s.dropOnPizza(s.step->m_pCheese, s.step->m_pCheese);
        ASSERT_NE(s.step->m_pCheeseBar, nullptr);
        EXPECT_NE(AudioHelp::getInstance()->loopEffectId, 0u);

        s.h.advance(4.05f);
        EXPECT_EQ(s.step->m_iGrateTick, 13);
        EXPECT_GT(s.step->m_pCheeseBar->getPercentage(), 0);
        EXPECT_EQ(s.game->nextStep, nullptr);
        s.h.advance(0.3f);
        EXPECT_EQ(s.step->m_iGrateTick, 14);
        EXPECT_EQ(s.step->m_pCheeseBar->getPercentage(), 0);
        EXPECT_NE(dynamic_cast<PizzaDecorationLayer*>(s.game->nextStep), nullptr);
        EXPECT_EQ(s.step->m_pPeel->getChildByTag(100), nullptr);  // the grater is lifted off
        EXPECT_NE(s.h.findBySprite("images/pizzaStep/4/Grate.png"), nullptr);
        EXPECT_EQ(AudioHelp::getInstance()->loopEffectId, 0u);

        StepLayer* handed = s.game->nextStep;
        s.h.advance(2.0f);
        EXPECT_EQ(s.step->m_iGrateTick, 14);
        EXPECT_EQ(s.game->nextStep, handed);
    }
}

TEST(PizzaSauce, StartingOverWhileGratingStopsTheGraterSound) {
    SauceScreen s;
    s.skipToCheese();
    s.placeGraterAndCheese();
    s.h.advance(1.0f);
    unsigned loop = AudioHelp::getInstance()->loopEffectId;
    ASSERT_NE(loop, 0u);

    s.h.back();
    auto dialogs = s.h.findAll([](engine::Node* n) { return dynamic_cast<Dialog*>(n) != nullptr; });
    ASSERT_EQ(dialogs.size(), 1u);
    engine::Node* yes = s.h.findByTag(99, dialogs[0]);
    ASSERT_NE(yes, nullptr);
    engine::Size size = yes->getContentSize();
    Vec2 p = s.design(yes->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    s.h.tap(p.x, p.y);
    s.h.advance(1.5f);  // the fade to the home screen

    EXPECT_EQ(AudioHelp::getInstance()->loopEffectId, 0u);
    bool stopped = false;
    for (const auto& r : engine::AudioEngine::getInstance()->getRequests())
        stopped = stopped || ((r.kind == "stopEffect" && r.id == loop) || r.kind == "stopAllEffects");
    EXPECT_TRUE(stopped);
}

// Painting the whole dough without lifting ends the oil under the finger: the brush goes
// off (the rest of the drag does nothing), glides back where it was picked up and fades,
// and the sauce comes.
TEST(PizzaSauce, OilEndsWhileTheFingerStaysDown) {
    SauceScreen s;
    ToolSprite* brush = s.step->m_pBrush;
    s.dip(brush);
    Vec2 home = s.step->m_vTouchStartPos;
    s.zigzag(0, 4);
    s.h.advance(PizzaStepLayer3::kPaintCheckSeconds);
    EXPECT_GT(s.step->m_pOilCanvas->getPecent(), 0.985f);
    EXPECT_TRUE(brush->isCancelled()) << "the finger is still down";
    s.tipTo(s.doughCentre());
    s.h.advance(ToolSprite::kGlideSeconds);
    EXPECT_EQ(brush->getPosition(), home);
    s.lift();
    s.h.advance(2.2f);
    EXPECT_FALSE(s.step->m_pSpoon->isCancelled());
    EXPECT_TRUE(kitchen_test::StepStage::answers(s.step->m_pSpoon));
}
