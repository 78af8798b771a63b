// iconart: draws the game's application icon (a whole pizza on a cream tile) at the sizes
// desktops look for, as OUTDIR/hicolor/NxN/apps/kitchen.png.
//
//   iconart OUTDIR
//
// Drawn once at each size rather than scaled from one picture, so the outline stays as
// thick as the house style wants on a small icon. Deterministic.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "../kit.h"

namespace {

using namespace art;

void drawIcon(cairo_t* cr, int size) {
    const double s = size;
    const double line = std::max(1.0, outlineFor(s) * 1.3);
    // The tile: rounded, cream, with the usual soft shading.
    ShapeStyle tile{pal::cream, line, 0.25, 0.12};
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2); }, tile);
    // The pizza: crust, tomato, cheese, then the toppings.
    const double cx = s * 0.5, cy = s * 0.52, r = s * 0.36;
    if (size >= 48) groundShadow(cr, cx, cy + r * 0.92, r * 0.9, r * 0.16, 0.2);
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, r, r); }, ShapeStyle{pal::crust, line, 0.3, 0.25});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, r * 0.8, r * 0.8); }, ShapeStyle{pal::tomato, 0, 0.25, 0.15});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, r * 0.68, r * 0.68); }, ShapeStyle{pal::cheese, 0, 0.3, 0.12});
    const double pep = r * 0.17;
    const double spots[][2] = {{-0.35, -0.3}, {0.32, -0.22}, {0.05, 0.35}, {-0.3, 0.28}, {0.38, 0.3}};
    for (const auto& p : spots)
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx + p[0] * r, cy + p[1] * r, pep, pep); },
                    ShapeStyle{pal::tomato, size >= 32 ? line * 0.6 : 0, 0.3, 0.2});
    if (size >= 32) {
        const double leaves[][2] = {{0.0, -0.05}, {-0.05, -0.5}, {0.5, 0.02}};
        for (const auto& p : leaves)
            styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx + p[0] * r, cy + p[1] * r, pep * 0.9, pep * 0.5); },
                        ShapeStyle{pal::basil, line * 0.5, 0.3, 0.2});
    }
}

bool makeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            struct stat st;
            if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0755) != 0) return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: iconart OUTDIR\n");
        return 2;
    }
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
    for (int size : sizes) {
        std::string dir = std::string(argv[1]) + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!makeDirs(dir)) {
            std::fprintf(stderr, "iconart: cannot create %s\n", dir.c_str());
            return 1;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        drawIcon(cr, size);
        cairo_destroy(cr);
        std::string file = dir + "/kitchen.png";
        bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!ok) {
            std::fprintf(stderr, "iconart: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
