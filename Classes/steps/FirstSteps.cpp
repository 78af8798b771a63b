// Which step a dish starts with. Dishes whose steps are not built yet start with none:
// the game layer then offers only the back key, as for an unknown dish.
#include "engine/base/Log.h"
#include "recipes/pasta/PastaStepLayer1.h"
#include "recipes/pizza/StepLayer1.h"
#include "recipes/risotto/risottoStepLayer1.h"
#include "steps/GameLayer.h"
#include "steps/StepLayer.h"

StepLayer* createFirstStep(int chooseType, GameLayer* layer) {
    switch (chooseType) {
        case 0:
            return StepLayer1::create(layer);
        case 1:
            return PastaStepLayer1::create(layer);
        case 2:
            return risottoStepLayer1::create(layer);
        default:
            return nullptr;
    }
}
