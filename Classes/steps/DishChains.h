// DishChains: each dish's cooking steps in order, and what follows the last one.
//
// The game layer starts a dish with the first step of its chain that can be built, and a
// finished step asks it for its successor; so the order lives here only.
#pragma once

#include <cstddef>
#include <vector>

class GameLayer;
class StepLayer;

struct ChainStep {
    const char* name;  // for the log
    StepLayer* (*create)(GameLayer*);
    bool (*is)(const StepLayer*);
};

struct DishChain {
    int dish;          // the CHOOSE_TYPE that picks this chain
    const char* name;  // for the log
    std::vector<ChainStep> steps;
    int decoratedDish;  // CHOOSE_TYPE of the decoration after the last step
};

// The chain of a dish, or null when the dish has none (yet).
const DishChain* chainFor(int dish);

// The chain `step` belongs to and its place there, found by the step's type (a step made
// for a test stage knows no dish). False when it is in no chain.
bool findInChain(const StepLayer* step, const DishChain*& chain, std::size_t& index);
