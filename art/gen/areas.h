// Each area of the game adds its pictures to the registry in its own file.
#pragma once

#include "kit.h"

namespace art {
void addFrontScreens(Registry& r);   // front.cpp: backgrounds, buttons, dialog, select, logo, settings
void addPizzaSteps(Registry& r);     // pizza.cpp: images/pizzaStep/...
void addPastaSteps(Registry& r);     // pasta.cpp: images/pastaStep/1 to 7
void addDecoration(Registry& r);     // decorate.cpp: images/decorate/...
void addEatAndFavourites(Registry& r);  // eat.cpp: eating screen, favourites, brushes and masks
void addRisottoSteps(Registry& r);   // risotto.cpp: images/risottoStep/1, 2, the table and risotto_bg
void addAlbum(Registry& r);          // album.cpp: the album's stand-ins (unreadable favourite, empty album)

// sheets.cpp: one labelled contact sheet PNG per folder of pictures under resDir, into outDir.
bool renderContactSheets(const std::string& resDir, const std::string& outDir);

// Dishes drawn by front.cpp and reused by eat.cpp (the selection screen and the plated food
// must be recognisably the same meal). (cx, cy) is the centre of the food, w its width.
void drawPastaHeap(cairo_t* cr, double cx, double cy, double w, uint32_t seed);
void drawRisottoHeap(cairo_t* cr, double cx, double cy, double w, uint32_t seed);
// A light red-and-white gingham tablecloth over the whole w x h canvas, tinted with c.
void drawGingham(cairo_t* cr, int w, int h, Color c);
}  // namespace art
