// The first pizza step, played the way a child plays it: ingredients dragged into the bowl
// in any order, then the spoon rubbed back and forth until the batter is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "recipes/pizza/StepLayer1.h"
#include "services/Dialog.h"
#include "shell/GameState.h"
#include "shell/SceneManager.h"
#include "steps/GameLayer.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"

using engine::Vec2;
using kitchen_test::endsWith;
using kitchen_test::Harness;

namespace {

int requests(const std::string& kind, const std::string& sound = "") { return kitchen_test::soundRequests(kind, sound); }

// The middle of the bowl once it has slid in, in design points.
const Vec2 kIntoBowl(359, 413.5f);

struct MixingStep : kitchen_test::StepStage {
    StepLayer1* step = nullptr;  // the stage's step, as what it is

    explicit MixingStep(int w = 960, int hgt = 640) : StepStage(0, w, hgt) { step = as<StepLayer1>(); }

    // Bowl, then sugar and yeast, salt and water, flour: about 6 s.
    void slideIn() { h.advance(6.5f); }

    // Picks the tool up and carries it over the bowl the way a child does (about half a
    // second), or in one quick move, so that the moment of pouring is known to the frame.
    void carryToBowl(ToolSprite* tool) { carryTo(tool); }
    void flickToBowl(ToolSprite* tool) { flickTo(tool); }
    ToolSprite* ingredient(int tag) const {
        switch (tag) {
            case StepLayer1::kSalt: return step->m_pSalt;
            case StepLayer1::kYeast: return step->m_pYeast;
            case StepLayer1::kSugar: return step->m_pSugar;
            case StepLayer1::kWater: return step->m_pWater;
            case StepLayer1::kFlour: return step->m_pFlour;
            default: return nullptr;
        }
    }
    bool bowlShows(const std::string& file) const { return h.findBySprite(file, step->m_pBowl) != nullptr; }

    // All five in, the bowl aside, the batter made and the spoon landed.
    void readyToStir() {
        slideIn();
        for (int tag : {StepLayer1::kYeast, StepLayer1::kSalt, StepLayer1::kSugar, StepLayer1::kWater,
                        StepLayer1::kFlour}) {
            flickToBowl(ingredient(tag));
            h.advance(2.5f);
        }
        h.advance(9.0f);
    }

    // A finger on the spoon that rubs it over the bowl.
    void touchSpoon() { touch(step->m_pSpoon); }
    // One move of a back-and-forth rub: `speed` points a frame, turning every 12 frames,
    // the way a child rubs (about 2.5 strokes a second).
    int rubMoves = 0;
    void rub(float speed) {
        float dir = (rubMoves++ / 12) % 2 == 0 ? 1.0f : -1.0f;
        moveBy(Vec2(dir * speed, 0));
    }
    std::string batter() const { return step->m_pBatter ? step->m_pBatter->getFileName() : ""; }
};

}  // namespace

TEST(PizzaMixing, IsThePizzasFirstStep) {
    MixingStep s;
    ASSERT_NE(s.step, nullptr);
    EXPECT_EQ(s.step->m_iStep, 0);
    EXPECT_EQ(s.step->m_pBowl->getParent()->getParent(), s.game->backgroundSprite);
}

TEST(PizzaMixing, IngredientsGoInInAnyOrderOnEveryScreenShape) {
    struct Case {
        std::vector<int> order;
        int w, h;
    };
    using S = StepLayer1;
    const Case cases[] = {
        {{S::kSalt, S::kYeast, S::kSugar, S::kWater, S::kFlour}, 960, 640},
        {{S::kFlour, S::kWater, S::kSugar, S::kSalt, S::kYeast}, 1138, 640},
        {{S::kYeast, S::kFlour, S::kSalt, S::kWater, S::kSugar}, 960, 720},
    };
    const std::pair<int, const char*> inBowl[] = {
        {S::kSalt, "images/pizzaStep/1/salt_bowl.png"},   {S::kYeast, "images/pizzaStep/1/yeast_bowl.png"},
        {S::kSugar, "images/pizzaStep/1/sugar_bowl.png"}, {S::kWater, "images/pizzaStep/1/water_bowl.png"},
        {S::kFlour, "images/pizzaStep/1/flour4_bowl.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        MixingStep s(c.w, c.h);
        s.slideIn();
        int added = 0;
        for (int tag : c.order) {
            ToolSprite* tool = s.ingredient(tag);
            ASSERT_NE(tool, nullptr);
            s.carryToBowl(tool);
            EXPECT_EQ(s.ingredient(tag), nullptr) << "tag " << tag << " still out";
            // After the last one the next second tick may already have sent the bowl aside.
            EXPECT_EQ(std::min(s.step->m_iStep, 5), ++added);
            if (added == 1 && c.w == 960 && c.h == 640) {
                s.h.advance(0.5f);
                s.h.screenshot(Harness::outputDir() + "/pizza_mixing_pouring.png");
            }
            s.h.advance(2.5f);
            for (auto& [t, file] : inBowl) {
                if (t == tag) {
                    EXPECT_TRUE(s.bowlShows(file)) << file;
                }
            }
        }
        EXPECT_EQ(s.step->m_iStep, 6);
        if (c.w == 960 && c.h == 640)
            s.h.screenshot(Harness::outputDir() + "/pizza_mixing_all_in.png");

        // The bowl moves aside, the ingredients become a batter and the spoon drops into it.
        s.h.advance(10.0f);
        EXPECT_EQ(s.step->m_iStep, 8);
        EXPECT_FLOAT_EQ(s.step->m_pBowl->getPositionX(), 558);
        ASSERT_NE(s.step->m_pBatter, nullptr);
        EXPECT_TRUE(endsWith(s.batter(), "batter_0_bowl.png"));
        EXPECT_EQ(s.step->m_pBowl->getChildrenCount(), 1u);
        ToolSprite* spoon = s.step->m_pSpoon;
        ASSERT_EQ(spoon->getTargetRects().size(), 1u);
        EXPECT_GE(spoon->isInRect(spoon->getJudgePosition()), 0) << "the spoon must land in the batter";
        EXPECT_FLOAT_EQ(spoon->getJudgePosition().y, 400) << "400 above the bottom edge";
    }
}

TEST(PizzaMixing, PouringBlocksTheOthersForAboutTwoSecondsButYeastDoesNot) {
    using S = StepLayer1;
    const struct {
        int tag;
        bool blocks;
    } cases[] = {{S::kYeast, false}, {S::kSalt, true}, {S::kSugar, true}, {S::kWater, true}, {S::kFlour, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.tag));
        MixingStep s;
        s.slideIn();
        s.flickToBowl(s.ingredient(c.tag));
        ASSERT_EQ(s.step->m_iStep, 1);
        ASSERT_FALSE(s.step->m_vTools.empty());
        for (auto& t : s.step->m_vTools) EXPECT_EQ(t->isCancelled(), c.blocks);

        // A child grabbing another ingredient right away.
        ToolSprite* other = s.step->m_vTools.front().get();
        Vec2 before = other->getPosition();
        s.carryToBowl(other);
        if (c.blocks) {
            EXPECT_EQ(s.step->m_iStep, 1) << "went in while another was pouring";
            EXPECT_EQ(other->getPosition(), before);
            // 0.5 s of carrying and two frames are gone; the pouring ends 2.3 s after it began.
            s.h.advance(1.6f);
            EXPECT_TRUE(other->isCancelled()) << "free too early";
            s.h.advance(0.2f);
            EXPECT_FALSE(other->isCancelled()) << "still blocked";
            s.carryToBowl(other);
        }
        EXPECT_EQ(s.step->m_iStep, 2);
        // The flour is never blocked.
        if (c.tag != S::kFlour && s.step->m_pFlour) {
            s.carryToBowl(s.step->m_pFlour);
            EXPECT_EQ(s.step->m_iStep, 3);
        }
    }
}

TEST(PizzaMixing, IngredientsWaitUntilEverythingHasSlidIn) {
    MixingStep s;
    s.h.advance(4.5f);  // the yeast has arrived, the salt, water and flour not yet
    ToolSprite* yeast = s.step->m_pYeast;
    ASSERT_TRUE(yeast->isCancelled());
    s.carryToBowl(yeast);
    EXPECT_EQ(s.step->m_iStep, 0);
    s.h.advance(2.0f);
    EXPECT_FALSE(yeast->isCancelled());
}

TEST(PizzaMixing, ADropBesideTheBowlPutsTheIngredientBack) {
    MixingStep s;
    s.slideIn();
    ToolSprite* sugar = s.step->m_pSugar;
    Vec2 home = sugar->getPosition();
    Vec2 grab = s.grabPoint(sugar);
    s.h.drag(grab, grab + Vec2(-20, 300), 0.5f);  // up, past the bowl's right side
    EXPECT_EQ(s.step->m_pSugar, sugar);
    EXPECT_NE(sugar->getPosition(), home);  // on its way back
    s.h.advance(ToolSprite::kGlideSeconds);
    EXPECT_EQ(sugar->getPosition(), home);
    EXPECT_EQ(s.step->m_vTouchStartPos, Vec2());
    EXPECT_EQ(s.step->m_iStep, 0);
}

// The back key while a child carries an ingredient: the question comes up, the ingredient
// goes home and stays there while the finger goes on over the bowl; after "no" the step
// goes on as before.
TEST(PizzaMixing, TheBackKeyMidCarrySendsTheIngredientHomeUnderTheQuestion) {
    MixingStep s;
    s.slideIn();
    ToolSprite* salt = s.step->m_pSalt;
    Vec2 home = salt->getPosition();
    Vec2 grab = s.grabPoint(salt);
    s.touchAt(grab);
    s.moveTo(grab + Vec2(0, 60), 6);  // on its way, not over the bowl yet
    ASSERT_NE(salt->getPosition(), home);
    s.h.back();
    s.h.frame();
    engine::Node* no = s.h.findByTag(1, s.h.findFirst<Dialog>());
    ASSERT_NE(no, nullptr) << "no question";
    s.moveTo(s.fingerFor(salt, grab, kIntoBowl), 10);
    s.release();
    s.h.advance(ToolSprite::kGlideSeconds + 0.1f);
    EXPECT_EQ(s.step->m_pSalt, salt) << "poured under the question";
    EXPECT_EQ(salt->getPosition(), home);
    EXPECT_EQ(s.step->m_iStep, 0);

    Vec2 p = s.h.designPosition(no) + Vec2(0, no->getContentSize().height / 2);
    s.h.tap(p.x, p.y);
    s.h.advance(0.5f);
    ASSERT_EQ(s.h.findFirst<Dialog>(), nullptr);
    s.carryToBowl(salt);
    EXPECT_EQ(s.step->m_iStep, 1);
}

TEST(PizzaMixing, StirringNeedsThreeHundredRubsAndShowsTheBatterOnTheWay) {
    MixingStep s;
    s.readyToStir();
    ASSERT_EQ(s.step->m_iStep, 8);
    s.touchSpoon();
    const std::pair<int, const char*> pictures[] = {
        {69, "batter_0_bowl.png"},  {70, "batter_1_bowl.png"},  {139, "batter_1_bowl.png"},
        {140, "batter_2_bowl.png"}, {210, "batter_3_bowl.png"}, {279, "batter_3_bowl.png"},
        {280, "batter_4_bowl.png"}, {299, "batter_4_bowl.png"},
    };
    size_t next = 0;
    for (int moves = 1; moves < 300; ++moves) {
        s.rub(6);
        ASSERT_EQ(s.step->m_iStirCount, moves);
        if (next < std::size(pictures) && pictures[next].first == moves) {
            EXPECT_TRUE(endsWith(s.batter(), pictures[next].second)) << moves << ": " << s.batter();
            ++next;
        }
        if (moves == 150) {
            // Lifting the finger keeps the count and puts the spoon back.
            Vec2 home = s.step->m_vTouchStartPos;
            s.release();
            s.h.advance(ToolSprite::kGlideSeconds);
            EXPECT_EQ(s.step->m_pSpoon->getPosition(), home);
            EXPECT_TRUE(endsWith(s.step->m_pSpoon->getFileName(), "2/spoon.png"));
            s.h.advance(0.5f);
            s.touchSpoon();
            s.rubMoves = 0;
        }
        if (moves == 200) s.h.screenshot(Harness::outputDir() + "/pizza_mixing_stirring.png");
    }
    EXPECT_EQ(next, std::size(pictures));
    EXPECT_EQ(s.step->m_iStep, 8);
    int stops = requests("stopAllEffects");
    s.rub(6);
    EXPECT_EQ(s.step->m_iStep, 9);
    EXPECT_EQ(s.step->m_iStirCount, 0);
    EXPECT_GT(requests("stopAllEffects"), stops);
    // More rubbing does nothing now (half a second).
    for (int i = 0; i < 30; ++i) s.rub(6);
    EXPECT_EQ(s.step->m_iStirCount, 0);
    EXPECT_TRUE(endsWith(s.batter(), "batter_4_bowl.png"));
    s.release();

    // Handed over once: at the next second tick the spoon fades for a second.
    s.h.advance(0.35f);
    EXPECT_EQ(s.game->nextStep, nullptr) << "before the fade could end";
    s.h.advance(1.2f);
    auto* second = dynamic_cast<PizzaStepLayer2*>(s.game->nextStep);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(s.game->nextButton->isVisible());
    s.h.advance(5.0f);
    EXPECT_EQ(s.game->nextStep, second) << "handed over again";

    // Next: the rolling step comes, and the bowl goes from the kitchen picture.
    engine::Node* next_ = s.game->nextButton;
    Vec2 p = s.design(next_->convertToWorldSpace(Vec2(next_->getContentSize().width / 2,
                                                      next_->getContentSize().height / 2)));
    s.h.tap(p.x, p.y);
    EXPECT_EQ(s.game->currentStep, second);
    EXPECT_EQ(s.game->backgroundContent->getChildrenCount(), 0u);
}

TEST(PizzaMixing, SlowOrUpAndDownStirringNeverCounts) {
    MixingStep s;
    s.readyToStir();
    // Each row: ten moves of (dx, dy) a frame, turning round every other move so the spoon
    // stays over the bowl.
    const struct {
        float dx, dy;
        bool counts;
    } rows[] = {
        {3.0f, 0, false},  {3.25f, 0, true},   {-3.25f, 0, true}, {0, 25, false},  {2.75f, 40, false},
        {1.0f, 0, false},  {12, 12, true},     {-3.0f, 0, false}, {3.5f, -3.5f, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.dx) + "," + std::to_string(r.dy));
        int before = s.step->m_iStirCount;
        s.touchSpoon();
        for (int i = 0; i < 10; ++i) s.moveBy(i % 2 == 0 ? Vec2(r.dx, r.dy) : Vec2(-r.dx, -r.dy));
        EXPECT_EQ(s.step->m_iStirCount - before, r.counts ? 10 : 0);
        EXPECT_EQ(endsWith(s.step->m_pSpoon->getFileName(), "spoon1.png"), r.counts);
        s.release();
    }
    // A child sliding the spoon slowly across the bowl for two seconds.
    int counted = s.step->m_iStirCount;
    s.touchSpoon();
    for (int i = 0; i < 120; ++i) s.moveBy(Vec2(i < 60 ? 1.5f : -1.5f, 0));
    s.release();
    EXPECT_EQ(s.step->m_iStirCount, counted);
    EXPECT_TRUE(endsWith(s.batter(), "batter_0_bowl.png"));
}

TEST(PizzaMixing, StirSoundAtTheFirstRubThenAtMostEveryFewSecondsAndAfterEachRelease) {
    MixingStep s;
    s.readyToStir();
    s.touchSpoon();
    std::vector<int> playedAt;  // frame of each start of the sound
    for (int f = 0; f < 240; ++f) {  // four seconds of rubbing
        int before = requests("playEffect", "stir the batter.mp3");
        s.rub(6);
        if (requests("playEffect", "stir the batter.mp3") > before) playedAt.push_back(f);
    }
    ASSERT_GE(playedAt.size(), 2u);
    EXPECT_LE(playedAt.size(), 3u);
    EXPECT_EQ(playedAt.front(), 0);
    // The gate re-arms every 3 s or so; where the first rub falls in that cycle is chance.
    for (size_t i = 2; i < playedAt.size(); ++i) EXPECT_GE(playedAt[i] - playedAt[i - 1], 150) << "under 2.5 s";

    int stops = requests("stopAllEffects");
    s.release();
    EXPECT_EQ(requests("stopAllEffects"), stops + 1);
    int plays = requests("playEffect", "stir the batter.mp3");
    s.touchSpoon();
    s.rub(6);
    EXPECT_EQ(requests("playEffect", "stir the batter.mp3"), plays + 1) << "a new rub after a release starts it again";
    s.release();
}

TEST(PizzaMixing, StartingOverMidPourLeavesNothingBehind) {
    Harness h;
    h.setUpScreen();
    h.runScene(engine::Scene::create());
    CHOOSE_TYPE = 0;
    SceneManager::getInstance()->enterGameScene();
    h.advance(1.5f);
    auto* game = h.findFirst<GameLayer>();
    ASSERT_NE(game, nullptr);
    auto* step = dynamic_cast<StepLayer1*>(game->currentStep);
    ASSERT_NE(step, nullptr);
    h.advance(6.5f);
    // Salt pouring: its sound comes again in a second, its picture is due in the bowl.
    engine::Rect box = step->m_pSalt->getBoundingBox();
    Vec2 grab = Vec2(box.getMidX(), box.getMidY()) - desktop::PlayDriver::toWorld({0, 0});
    Vec2 judge = step->m_pSalt->getJudgePosition() - desktop::PlayDriver::toWorld({0, 0});
    h.drag(grab, grab + (kIntoBowl - judge), 0.2f);
    ASSERT_EQ(step->m_iStep, 1);

    h.back();
    engine::Node* yes = h.findByTag(99);
    ASSERT_NE(yes, nullptr);
    Vec2 p = h.designPosition(yes) + Vec2(0, yes->getContentSize().height / 2);
    int powder = requests("playEffect", "add powder.mp3");
    h.tap(p.x, p.y);
    h.advance(4.0f);
    EXPECT_EQ(h.findFirst<GameLayer>(), nullptr);
    EXPECT_EQ(requests("playEffect", "add powder.mp3"), powder) << "a sound of the dropped step";
}
