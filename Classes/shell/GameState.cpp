/*
 * Keeps the choices that outlive a single screen as plain globals, beside constant tables of names
 * and counts. The reset passes both node globals through one release helper, so neither is left
 * dangling.
 */
#include "shell/GameState.h"

#include "engine/scene/Node.h"

int CHOOSE_TYPE = -1;
int CHOOSE_NAPKIN_TYPE = 15;
int backgroundIndex = -1;
int plateIndex = -1;
engine::Node* decorationLayer = nullptr;
engine::Node* foodLayer = nullptr;

const std::string CHOOSE_ITEM_PATH[3] = {"pizza", "pasta", "risotto"};
const std::string TOOL_ITEM_PATH_0[4] = {"extra", "meat", "vegetables", "none"};
const std::string TOOL_ITEM_PATH_00[4] = {"fruits", "napkin", "others", "none"};
const std::string TOOL_ITEM_PATH_1[5] = {"extra", "forks", "plates", "bg", "none"};
const std::string TOOL_ITEM_PATH_2[5] = {"extrarisotto", "forks", "plates", "bg", "none"};
const int TOOL_ITEM_NUMS_0[4] = {10, 10, 10, 10};
const int TOOL_ITEM_NUMS_00[4] = {30, 30, 20, 10};
const int TOOL_ITEM_NUMS_1[5] = {10, 20, 20, 20, 0};
const int TOOL_ITEM_NUMS_2[5] = {25, 20, 20, 20, 0};

const char* const DIALOG_FONT = "images/dialog/SWZ721KR.TTF";

// Taking the pointer by reference lets it null the caller's own global, so a second call does
// nothing.
void releaseGlobalNode(engine::Node*& global) {
    if (global) {
        global->release();
        global = nullptr;
    }
}

// CHOOSE_TYPE is left alone, so the chosen dish survives this reset.
void resetDecorationState() {
    backgroundIndex = -1;
    CHOOSE_NAPKIN_TYPE = 15;
    plateIndex = -1;
    releaseGlobalNode(decorationLayer);
    releaseGlobalNode(foodLayer);
}
