// The player's choices carried from screen to screen, and the decoration tables.
// Plain process-wide variables, main thread only, never persisted.
#pragma once

#include <string>

namespace engine {
class Node;
}

extern int CHOOSE_TYPE;          // -1 none, 0 pizza, 1 pasta, 2 risotto, 3 baked pizza
extern int CHOOSE_NAPKIN_TYPE;   // 15 until chosen
extern int backgroundIndex;      // -1 none
extern int plateIndex;           // -1 none
extern engine::Node* decorationLayer;  // owns one reference
extern engine::Node* foodLayer;        // owns one reference

extern const std::string CHOOSE_ITEM_PATH[3];
extern const std::string TOOL_ITEM_PATH_0[4];
extern const std::string TOOL_ITEM_PATH_00[4];
extern const std::string TOOL_ITEM_PATH_1[5];
extern const std::string TOOL_ITEM_PATH_2[5];
extern const int TOOL_ITEM_NUMS_0[4];
extern const int TOOL_ITEM_NUMS_00[4];
extern const int TOOL_ITEM_NUMS_1[5];
extern const int TOOL_ITEM_NUMS_2[5];

// The typeface of every dialog label.
extern const char* const DIALOG_FONT;

// Puts the decoration choices back to their first-launch values and drops both nodes
// (what the game scene does when it is destroyed).
void resetDecorationState();
// Releases the node held by the given global and sets it to null.
void releaseGlobalNode(engine::Node*& global);
