// The idle hint in every cooking step: a child who has not done the next useful thing for
// a while sees the hand travel from the next tool to where it must go; any touch hides it;
// a switched-off tool is never pointed at. And the two moves that changed pace: a tool let
// go off target glides back, and a layer of oil or sauce ends under a finger that never lifts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "decoration/PizzaDecorationLayer.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "paint/MyPaintSprite.h"
#include "recipes/pasta/PastaStepLayer1.h"
#include "recipes/pasta/PastaStepLayer2.h"
#include "recipes/pasta/PastaStepLayer3.h"
#include "recipes/pasta/PastaStepLayer4.h"
#include "recipes/pizza/PizzaStepLayer2.h"
#include "recipes/pizza/PizzaStepLayer3.h"
#include "recipes/pizza/PizzaStepLayer4.h"
#include "recipes/pizza/StepLayer1.h"
#include "recipes/risotto/risottoStepLayer1.h"
#include "recipes/risotto/risottoStepLayer2.h"
#include "services/Dialog.h"
#include "shell/GameState.h"
#include "steps/StepKitHint.h"
#include "steps/ToolSprite.h"
#include "tests/support/StepStage.h"
#include "views/KDGridView.h"
#include "views/UnitScrollView.h"

using engine::Rect;
using engine::Vec2;
using kitchen_test::Harness;
using kitchen_test::StepStage;

namespace {

// One step: how it is made, which tool (or, on a screen of buttons, which button) is the
// next useful one once it is ready, and whether that tool is carried to its first target or
// pressed. `off` switches the next thing off (a tool is disabled when it is not given).
struct HintCase {
    const char* name;
    std::function<StepLayer*(GameLayer*)> make;
    std::function<engine::Node*(StepLayer*)> next;
    bool pressed;
    bool shot;
    std::function<void(engine::Node*)> off = nullptr;
};

template <class Step>
std::function<StepLayer*(GameLayer*)> maker() {
    return [](GameLayer* g) -> StepLayer* { return Step::create(g); };
}

template <class Step, ToolSprite* Step::*field>
std::function<engine::Node*(StepLayer*)> member() {
    return [](StepLayer* s) { return dynamic_cast<Step*>(s)->*field; };
}

ToolSprite* firstListed(const kit::Tools& tools) { return tools.empty() ? nullptr : tools.front().get(); }

// The toppings table as the pizza's game layer shows it, no category open yet.
StepLayer* makeToppings(GameLayer* g) {
    resetDecorationState();
    CHOOSE_TYPE = 0;
    return PizzaDecorationLayer::create(g);
}

engine::Node* firstCategory(StepLayer* s) {
    auto* top = dynamic_cast<PizzaDecorationLayer*>(s);
    return top && !top->m_CategoryGrid->getItems().empty() ? top->m_CategoryGrid->getItems().front() : nullptr;
}

const HintCase kCases[] = {
    {"PizzaMixing", maker<StepLayer1>(),
     [](StepLayer* s) { return firstListed(dynamic_cast<StepLayer1*>(s)->m_vTools); }, false, true},
    {"PizzaRolling", maker<PizzaStepLayer2>(), member<PizzaStepLayer2, &PizzaStepLayer2::m_pRollingPin>(), false,
     false},
    {"PizzaSauce", maker<PizzaStepLayer3>(), member<PizzaStepLayer3, &PizzaStepLayer3::m_pBrush>(), false, true},
    {"PizzaOven", maker<PizzaStepLayer4>(), member<PizzaStepLayer4, &PizzaStepLayer4::m_pPeel>(), false, false},
    {"PastaMixing", maker<PastaStepLayer1>(),
     [](StepLayer* s) { return firstListed(dynamic_cast<PastaStepLayer1*>(s)->m_vTools); }, false, false},
    {"PastaShaping", maker<PastaStepLayer2>(), member<PastaStepLayer2, &PastaStepLayer2::m_pSwitch>(), true, false},
    {"PastaBoiling", maker<PastaStepLayer3>(), member<PastaStepLayer3, &PastaStepLayer3::m_pSwitch>(), true, true},
    {"PastaSauce", maker<PastaStepLayer4>(), member<PastaStepLayer4, &PastaStepLayer4::m_pSwitch>(), true, false},
    {"RisottoCutting", maker<risottoStepLayer1>(),
     member<risottoStepLayer1, &risottoStepLayer1::m_pOnionTool>(), false, false},
    {"RisottoSkillet", maker<risottoStepLayer2>(), member<risottoStepLayer2, &risottoStepLayer2::m_pSwitch>(), true,
     false},
    // No tool here: the hand taps a category icon; the icons hidden, nothing to point at.
    {"PizzaToppings", makeToppings, firstCategory, true, true, [](engine::Node* icon) { icon->setVisible(false); }},
};

struct Shape {
    int w, h;
};

// Readable names in the test log.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class StepHint : public ::testing::TestWithParam<std::tuple<HintCase, Shape>> {};

Vec2 middleOf(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }

Vec2 worldMiddle(engine::Node* t) {
    const engine::Size& s = t->getContentSize();
    return t->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The step is ready once its next tool answers and stands still; a button once it has come
// into the window whole and it and the column it stands in stand still.
bool ready(engine::Node* n) {
    if (auto* t = dynamic_cast<ToolSprite*>(n)) return StepStage::answers(t) && t->getNumberOfRunningActions() == 0;
    if (!n) return false;
    for (engine::Node* up = n; up; up = up->getParent())
        if (up->getNumberOfRunningActions() != 0 || !up->isVisible()) return false;
    const engine::Size& s = n->getContentSize();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const Vec2 low = n->convertToWorldSpace(Vec2(0, 0)), high = n->convertToWorldSpace(Vec2(s.width, s.height));
    return low.x >= 0 && low.y >= 0 && high.x <= win.width && high.y <= win.height;
}

TEST_P(StepHint, IdleChildSeesTheHandGoFromTheNextToolToItsPlaceAndATouchHidesIt) {
    const auto& [c, shape] = GetParam();
    StepStage s(c.make, shape.w, shape.h);
    kit::IdleHint* hint = kit::IdleHint::of(s.step);
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->hand(), nullptr);
    engine::Node* next = nullptr;
    ASSERT_TRUE(s.until([&] { return ready(next = c.next(s.step)); }, 15)) << c.name << ": the step never got ready";
    auto* tool = dynamic_cast<ToolSprite*>(next);

    // Not before the child has been idle for a while.
    s.h.advance(kit::IdleHint::kIdleSeconds - 1);
    EXPECT_FALSE(hint->isShowing());
    ASSERT_TRUE(s.until([&] { return hint->isShowing(); }, 2.0f)) << c.name << ": no hint";

    Vec2 to = c.pressed ? worldMiddle(next) : middleOf(tool->getTargetRects().front());
    Vec2 from = c.pressed ? hint->shown().from : tool->getJudgePosition();
    EXPECT_EQ(hint->shown().subject(), next);
    EXPECT_LT(distance(hint->fingertip(), from), 1.0f) << c.name << ": the hand starts at the tool";
    if (c.pressed) {
        EXPECT_GT(distance(from, to), 20.0f) << c.name << ": the hand comes down onto the switch";
    }

    s.h.advance(0.3f + kit::IdleHint::kTravelSeconds / 2);
    if (c.shot && shape.w == 1138) {
        EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/hint_" + c.name + ".png"));
    }
    s.h.advance(kit::IdleHint::kTravelSeconds / 2 + 0.1f);
    EXPECT_LT(distance(hint->fingertip(), to), 2.0f) << c.name << ": the hand ends where the tool must go";

    // A touch anywhere hides it at once; the wait starts again.
    s.touchAt(Vec2(3, 3));
    s.h.frame();
    EXPECT_FALSE(hint->isShowing());
    s.release();
    s.h.advance(kit::IdleHint::kIdleSeconds - 1);
    EXPECT_FALSE(hint->isShowing());
    EXPECT_TRUE(s.until([&] { return hint->isShowing(); }, 2.0f)) << c.name << ": the hint comes again";

    // The tool switched off: the hand goes at once, and never points at it again (it may
    // show another ingredient of the list); every tool off, no hint however long the wait.
    if (c.off)
        c.off(next);
    else
        kit::setEnabled(tool, false);
    s.h.frame();
    EXPECT_FALSE(hint->isShowing());
    EXPECT_FALSE(s.until([&] { return hint->isShowing() && hint->shown().subject() == next; },
                         2 * kit::IdleHint::kIdleSeconds));
    for (engine::Node* n : s.h.findAll([](engine::Node* n) { return dynamic_cast<ToolSprite*>(n) != nullptr; }))
        kit::setEnabled(static_cast<ToolSprite*>(n), false);
    s.h.frame();
    EXPECT_FALSE(hint->isShowing());
    EXPECT_FALSE(s.until([&] { return hint->isShowing(); }, 2 * kit::IdleHint::kIdleSeconds));

    // The step finished and next shown: a child who waits there is shown the arrow, by a
    // hand that stays on the screen although the button stands at its right edge. (The
    // toppings show next as they come and point at their categories for as long as they are
    // there.)
    if (dynamic_cast<PizzaDecorationLayer*>(s.step)) {
        resetDecorationState();
        CHOOSE_TYPE = -1;
        return;
    }
    s.game->stepFinished(s.step);
    engine::Node* arrow = s.game->nextButton;
    ASSERT_TRUE(s.game->nextButton->isEnabled()) << c.name << ": nothing follows the step";
    ASSERT_TRUE(s.until([&] { return hint->isShowing(); }, kit::IdleHint::kIdleSeconds + 1)) << c.name;
    EXPECT_EQ(hint->shown().subject(), arrow);
    s.h.advance(0.3f + kit::IdleHint::kTravelSeconds + 0.1f);
    ASSERT_TRUE(hint->isShowing());
    const float toArrow = distance(hint->fingertip(), worldMiddle(arrow));
    EXPECT_GT(toArrow, arrow->getContentSize().width / 2 - 5) << c.name << ": the finger is hidden under the arrow";
    EXPECT_LT(toArrow, arrow->getContentSize().width) << c.name << ": the finger does not reach the arrow";
    const Rect box = hint->hand()->getBoundingBox();
    const Vec2 low = hint->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()));
    const Vec2 high = hint->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
    const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size seen = engine::Director::getInstance()->getVisibleSize();
    EXPECT_TRUE(low.x >= origin.x && low.y >= origin.y && high.x <= origin.x + seen.width &&
                high.y <= origin.y + seen.height)
        << c.name << ": the hand leaves the screen";
    resetDecorationState();
    CHOOSE_TYPE = -1;
}

INSTANTIATE_TEST_SUITE_P(EverySteps, StepHint,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Shape{960, 640}, Shape{1138, 640}, Shape{1024, 768})),
                         [](const auto& info) {
                             const Shape& sh = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" + std::to_string(sh.w) + "x" +
                                    std::to_string(sh.h);
                         });

}  // namespace

namespace {

// The toppings table: nothing while the title and the icons come in; with a category open,
// the hand goes from the first topping of the strip onto the pizza, where a tap puts it;
// once it is placed (the strip closes), the hand is back on a category icon.
TEST(ToppingsHint, NothingDuringTheEntranceThenAnOpenCategorysToppingGoesOntoThePizza) {
    StepStage s(makeToppings, 1138, 640);
    auto* top = s.as<PizzaDecorationLayer>();
    ASSERT_NE(top, nullptr);
    kit::IdleHint* hint = kit::IdleHint::of(top);
    ASSERT_NE(hint, nullptr);
    bool waited = false;
    ASSERT_TRUE(s.until(
        [&] {
            waited = waited || hint->idle() > 0 || hint->isShowing();
            return ready(firstCategory(top));
        },
        5));
    EXPECT_FALSE(waited) << "the idle wait ran while the icons slid in";

    engine::Node* icon = top->m_CategoryGrid->getItems().at(1);
    Vec2 p = s.h.designPosition(icon);
    s.h.tap(p.x, p.y);
    s.h.frame();
    ASSERT_TRUE(top->m_UnitStrip->isVisible());
    engine::Node* item = top->m_UnitStrip->getItems().at(0);
    ASSERT_TRUE(s.until([&] { return hint->isShowing(); }, kit::IdleHint::kIdleSeconds + 1));
    EXPECT_EQ(hint->shown().subject(), item);
    EXPECT_LT(distance(hint->fingertip(), worldMiddle(item)), 1.0f) << "the hand starts at the topping";

    // It ends on the pizza's middle (the picture's disc is centred at 425, 230 of it).
    engine::Node* pizza = s.h.findBySprite(DecorationBaseLayer::kRawPizzaPicture, top);
    ASSERT_NE(pizza, nullptr);
    const Vec2 disc = pizza->convertToWorldSpace(Vec2(425, 230));
    s.h.advance(0.3f + kit::IdleHint::kTravelSeconds / 2);
    EXPECT_TRUE(s.h.screenshot(Harness::outputDir() + "/hint_PizzaToppingsOntoThePizza.png"));
    s.h.advance(kit::IdleHint::kTravelSeconds / 2 + 0.1f);
    EXPECT_LT(distance(hint->fingertip(), disc), 40.0f);
    EXPECT_LT(distance(hint->fingertip(), hint->shown().to), 2.0f);

    // The topping tapped: it lies on the pizza, the hand went at the touch, and next time it
    // shows a category again.
    p = s.h.designPosition(item);
    s.h.tap(p.x, p.y);
    s.h.frame();
    EXPECT_FALSE(hint->isShowing());
    EXPECT_EQ(foodLayer->getChildrenCount(), 1u);
    EXPECT_FALSE(top->m_UnitStrip->isVisible());
    ASSERT_TRUE(s.until([&] { return hint->isShowing(); }, kit::IdleHint::kIdleSeconds + 1));
    EXPECT_EQ(hint->shown().subject(), firstCategory(top));

    // While the reset question is up, no hand however long the wait; answered no, it comes again.
    engine::Node* reset = s.h.findByTag(DecorationBaseLayer::kResetTag, top->uiLayer);
    ASSERT_NE(reset, nullptr);
    p = s.h.designPosition(reset) + Vec2(-reset->getContentSize().width / 2, reset->getContentSize().height / 2);
    s.h.tap(p.x, p.y);
    s.h.frame();
    Dialog* question = s.h.findFirst<Dialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(s.until([&] { return hint->isShowing(); }, 2 * kit::IdleHint::kIdleSeconds));
    engine::Node* no = s.h.findByTag(1, question);
    ASSERT_NE(no, nullptr);
    p = s.h.designPosition(no) + Vec2(0, no->getContentSize().height / 2);
    s.h.tap(p.x, p.y);
    s.h.advance(0.5f);
    EXPECT_EQ(s.h.findFirst<Dialog>(), nullptr);
    EXPECT_TRUE(s.until([&] { return hint->isShowing(); }, kit::IdleHint::kIdleSeconds + 1));
    resetDecorationState();
    CHOOSE_TYPE = -1;
}

// The peel let go beside the oven glides home over a fraction of a second; caught on the
// way it stays under the finger, and the next miss still brings it home.
TEST(GlideBack, AToolLetGoOffTargetGlidesHomeAndMayBeCaughtOnTheWay) {
    StepStage s(maker<PizzaStepLayer4>());
    ToolSprite* peel = s.as<PizzaStepLayer4>()->m_pPeel;
    ASSERT_TRUE(s.until([&] { return ready(peel); }, 5));
    Vec2 home = peel->getPosition();
    s.touch(peel);
    s.moveTo(s.finger + Vec2(0, 90), 20);  // straight up: the peel's point stays right of the mouth
    Vec2 let = peel->getPosition();
    s.release();
    EXPECT_GT(distance(peel->getPosition(), home), distance(let, home) / 2) << "no jump at the release";
    s.h.advance(ToolSprite::kGlideSeconds / 2);
    Vec2 half = peel->getPosition();
    EXPECT_LT(distance(half, home), distance(let, home));
    EXPECT_GT(distance(half, home), 1.0f);

    s.touch(peel);
    EXPECT_EQ(peel->getPosition(), half) << "caught on the way, it stays under the finger";
    s.moveBy(Vec2(0, 20));
    s.release();
    s.h.advance(ToolSprite::kGlideSeconds + 0.05f);
    EXPECT_EQ(peel->getPosition(), home);
    EXPECT_TRUE(StepStage::answers(peel));
}

}  // namespace
