/*
 * Describes each dish as a row of steps, pairing a function that builds a step with one that
 * recognises it. The table is read in two directions: from a dish number to its chain when a dish
 * starts, and from a finished step object back to its position when a successor is wanted.
 */
#include "steps/DishChains.h"

#include "decoration/PizzaDecorationLayer.h"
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

namespace {

template <class Step>
StepLayer* make(GameLayer* layer) {
    return Step::create(layer);
}

// Classes derived from Step match too, so findInChain settles on the first fitting row in table
// order.
template <class Step>
bool is(const StepLayer* step) {
    return dynamic_cast<const Step*>(step) != nullptr;
}

template <class Step>
ChainStep row(const char* name) {
    return {name, &make<Step>, &is<Step>};
}

const std::vector<DishChain>& chains() {
    // The pizza comes out of the oven baked: its decoration is that of dish 3.
    static const std::vector<DishChain> kChains = {
        {0,
         "pizza",
         {row<StepLayer1>("mixing"), row<PizzaStepLayer2>("rolling"), row<PizzaStepLayer3>("sauce"),
          row<PizzaDecorationLayer>("toppings"), row<PizzaStepLayer4>("oven")},
         3},
        {1,
         "pasta",
         {row<PastaStepLayer1>("mixing"), row<PastaStepLayer2>("shaping"), row<PastaStepLayer3>("boiling"),
          row<PastaStepLayer4>("sauce")},
         1},
        {2, "risotto", {row<risottoStepLayer1>("cutting"), row<risottoStepLayer2>("skillet")}, 2},
    };
    return kChains;
}

}  // namespace

// The table is built once and never changed, so the returned pointer stays valid until the program
// exits.
const DishChain* chainFor(int dish) {
    for (const DishChain& c : chains())
        if (c.dish == dish) return &c;
    return nullptr;
}

// On false, chain and index keep the caller's values. A PastaStepLayer3, for example, yields the
// pasta chain and index 2, so its successor is sought from index 3.
bool findInChain(const StepLayer* step, const DishChain*& chain, std::size_t& index) {
    if (!step) return false;
    for (const DishChain& c : chains())
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            if (c.steps[i].is(step)) {
                chain = &c;
                index = i;
                return true;
            }
    return false;
}
