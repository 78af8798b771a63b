// Pictures of the pizza cooking steps: mixing, rolling, oil/sauce/cheese, toppings table, oven.
//
// Sizes follow the positions the steps use. Where a step places a child at a fixed point inside
// its parent, the parent's size and the spot of the drawing inside it come from that point; the
// comments beside the registrations say which placement fixed what. All drawing coordinates
// below are cairo's (y down); step positions are converted where they matter.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "areas.h"

namespace art {
namespace {

using Pts = std::vector<std::pair<double, double>>;
constexpr double kPi = 3.14159265358979323846;

ShapeStyle style(Color base, double ol, double hl = 0.35, double sh = 0.22) {
    ShapeStyle s;
    s.base = base;
    s.outline = ol;
    s.highlight = hl;
    s.shade = sh;
    return s;
}

void ellipseShape(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, double ol,
                  double hl = 0.35, double sh = 0.22) {
    styledShape(cr, [=](cairo_t* k) { pathEllipse(k, cx, cy, rx, ry); }, style(c, ol, hl, sh));
}

void rrectShape(cairo_t* cr, double x, double y, double w, double h, double r, Color c, double ol,
                double hl = 0.35, double sh = 0.22) {
    styledShape(cr, [=](cairo_t* k) { pathRoundedRect(k, x, y, w, h, r); }, style(c, ol, hl, sh));
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, rx, ry);
    setColor(cr, c);
    cairo_fill(cr);
}

// A bumpy closed outline around (cx, cy): radius r, wobble amplitude a, n bumps (deterministic).
Pts wobblyRing(double cx, double cy, double rx, double ry, double a, int n, uint32_t seed) {
    Rng rng(seed);
    Pts p;
    for (int i = 0; i < n; ++i) {
        double t = 2 * kPi * i / n;
        double k = 1 + rng.uniform(-a, a);
        p.push_back({cx + rx * k * std::cos(t), cy + ry * k * std::sin(t)});
    }
    return p;
}

// A heap of powder seen from above-front: a mound with speckles.
void powderHeap(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, uint32_t seed,
                double ol) {
    Pts p;
    Rng rng(seed);
    int n = 14;
    for (int i = 0; i < n; ++i) {
        double t = kPi + kPi * i / (n - 1);  // top half: bumpy
        double k = 1 + rng.uniform(-0.08, 0.08);
        p.push_back({cx + rx * std::cos(t) * k, cy + ry * 1.6 * std::sin(t) * k});
    }
    p.push_back({cx + rx * 0.9, cy + ry * 0.55});
    p.push_back({cx, cy + ry * 0.8});
    p.push_back({cx - rx * 0.9, cy + ry * 0.55});
    styledShape(cr, [&](cairo_t* k) { pathBlob(k, p); }, style(c, ol, 0.45, 0.18));
    for (int i = 0; i < 16; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = rng.uniform(0, 0.7);
        fillEllipse(cr, cx + rx * d * std::cos(a), cy - ry * 0.4 + ry * d * std::sin(a), 2.5, 2.5,
                    withAlpha(tint(c, -0.25), 0.6));
    }
}

// ---------------------------------------------------------------- containers (step 1)
// Each container is drawn with the middle of its mouth at (0, 0) and its body hanging down
// (towards +y), so the pouring frames can tip it around the mouth.

void saltShaker(cairo_t* cr, double w, double h) {
    double ol = outlineFor(h * 2.2);
    double capH = h * 0.22;
    rrectShape(cr, -w / 2, capH * 0.8, w, h - capH * 0.8, w * 0.3, pal::cream, ol);
    // blue band
    cairo_save(cr);
    cairo_new_path(cr);
    pathRoundedRect(cr, -w / 2, capH * 0.8, w, h - capH * 0.8, w * 0.3);
    cairo_clip(cr);
    setColor(cr, withAlpha(pal::sky, 0.9));
    cairo_rectangle(cr, -w / 2, h * 0.5, w, h * 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, -w * 0.42, capH);
        cairo_curve_to(k, -w * 0.42, -capH * 0.2, w * 0.42, -capH * 0.2, w * 0.42, capH);
        cairo_close_path(k);
    }, style(pal::steel, ol));
    for (int i = -1; i <= 1; ++i) fillEllipse(cr, i * w * 0.16, capH * 0.45, w * 0.04, w * 0.04, pal::outline);
}

void sugarJar(cairo_t* cr, double w, double h) {
    double ol = outlineFor(h * 2.2);
    double lidH = h * 0.16;
    // glass body
    rrectShape(cr, -w / 2, lidH, w, h - lidH, w * 0.22, withAlpha(tint(pal::sky, 0.55), 0.95), ol, 0.4, 0.1);
    // sugar cubes inside
    double cs = w * 0.26;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 0 && col == 2) continue;
            double x = -w * 0.39 + col * (cs + w * 0.04) + (row % 2) * w * 0.04;
            double y = h - w * 0.1 - (row + 1) * (cs + w * 0.02);
            rrectShape(cr, x, y, cs, cs, cs * 0.15, pal::white, ol * 0.6, 0.2, 0.25);
        }
    rrectShape(cr, -w * 0.56, 0, w * 1.12, lidH * 1.1, lidH * 0.4, pal::berry, ol);
}

void flourSack(cairo_t* cr, double w, double h, bool open) {
    double ol = outlineFor(h * 2.2);
    Pts body = {{-w * 0.3, 0},        {-w * 0.36, h * 0.16}, {-w * 0.5, h * 0.55}, {-w * 0.42, h * 0.95},
                {0, h},               {w * 0.42, h * 0.95},  {w * 0.5, h * 0.55},  {w * 0.36, h * 0.16},
                {w * 0.3, 0}};
    if (!open) {
        body[0] = {-w * 0.12, h * 0.08};
        body.back() = {w * 0.12, h * 0.08};
    }
    styledShape(cr, [&](cairo_t* k) { pathBlob(k, body); }, style(pal::cream, ol, 0.4, 0.25));
    if (open) {
        ellipseShape(cr, 0, h * 0.02, w * 0.3, h * 0.06, pal::white, ol * 0.8, 0.2, 0.1);
    } else {
        // tied neck with a frill on top
        styledShape(cr, [&](cairo_t* k) {
            pathBlob(k, {{-w * 0.2, -h * 0.08}, {0, -h * 0.02}, {w * 0.2, -h * 0.08}, {w * 0.1, h * 0.06}, {-w * 0.1, h * 0.06}});
        }, style(pal::cream, ol));
        rrectShape(cr, -w * 0.16, h * 0.06, w * 0.32, h * 0.06, h * 0.03, pal::tomato, ol * 0.8);
    }
    // wheat ear on the sack
    double cx = 0, cy = h * 0.58, s = h * 0.28;
    outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, cx, cy + s); cairo_line_to(k, cx, cy - s * 0.7); }, ol * 0.9, pal::crust);
    for (int i = 0; i < 4; ++i) {
        double y = cy - s * 0.55 + i * s * 0.32;
        for (int sd = -1; sd <= 1; sd += 2) {
            double gx = cx + sd * s * 0.17, gy = y;
            cairo_save(cr);
            cairo_translate(cr, gx, gy);
            cairo_rotate(cr, sd * 0.6);
            ellipseShape(cr, 0, 0, s * 0.09, s * 0.17, pal::cheese, ol * 0.5, 0.3, 0.2);
            cairo_restore(cr);
        }
    }
    ellipseShape(cr, cx, cy - s * 0.75, s * 0.08, s * 0.15, pal::cheese, ol * 0.5, 0.3, 0.2);
}

void yeastPacket(cairo_t* cr, double w, double h, bool empty) {
    double ol = outlineFor(h * 2.5);
    Color c = tint(pal::cheese, -0.05);
    if (!empty) {
        styledShape(cr, [=](cairo_t* k) {
            cairo_move_to(k, -w / 2, 0);
            for (int i = 0; i < 8; ++i) {  // crimped top edge
                double x0 = -w / 2 + w * i / 8.0;
                cairo_line_to(k, x0 + w / 16, -h * 0.04);
                cairo_line_to(k, x0 + w / 8, 0);
            }
            cairo_line_to(k, w / 2, h - w * 0.12);
            cairo_curve_to(k, w / 2, h, w / 2, h, w / 2 - w * 0.12, h);
            cairo_line_to(k, -w / 2 + w * 0.12, h);
            cairo_curve_to(k, -w / 2, h, -w / 2, h, -w / 2, h - w * 0.12);
            cairo_close_path(k);
        }, style(c, ol));
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, -w * 0.42, h * 0.14); cairo_line_to(k, w * 0.42, h * 0.14); }, ol * 0.6,
                      withAlpha(pal::outline, 0.6));
    } else {
        // torn open and crumpled: jagged top, squashed sides
        styledShape(cr, [=](cairo_t* k) {
            cairo_move_to(k, -w * 0.42, h * 0.12);
            double xs[] = {-0.3, -0.2, -0.08, 0.05, 0.16, 0.28, 0.4};
            double ys[] = {0.02, 0.14, 0.0, 0.12, 0.03, 0.15, 0.06};
            for (int i = 0; i < 7; ++i) cairo_line_to(k, w * xs[i], h * ys[i]);
            cairo_curve_to(k, w * 0.5, h * 0.4, w * 0.38, h * 0.6, w * 0.47, h * 0.95);
            cairo_line_to(k, -w * 0.45, h * 0.97);
            cairo_curve_to(k, -w * 0.36, h * 0.6, -w * 0.5, h * 0.4, -w * 0.42, h * 0.12);
            cairo_close_path(k);
        }, style(tint(c, -0.08), ol, 0.2, 0.3));
        outlineStroke(cr, [=](cairo_t* k) {
            cairo_move_to(k, -w * 0.2, h * 0.35); cairo_line_to(k, -w * 0.05, h * 0.55);
            cairo_move_to(k, w * 0.15, h * 0.3); cairo_line_to(k, w * 0.25, h * 0.6);
        }, ol * 0.6, withAlpha(pal::outline, 0.5));
    }
    // a puffy bun symbol: what yeast makes
    double by = empty ? h * 0.72 : h * 0.58;
    ellipseShape(cr, 0, by, w * 0.28, h * 0.17, tint(pal::crust, 0.25), ol * 0.8);
    outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, -w * 0.12, by - h * 0.03); cairo_line_to(k, w * 0.05, by - h * 0.09); }, ol * 0.6,
                  pal::outline);
}

void waterJug(cairo_t* cr, double w, double h, double tiltRad = 0, double level = -1) {
    // mouth at (0,0); spout leans to the left (towards the bowl), handle on the right
    double ol = outlineFor(h * 2.2);
    auto body = [=](cairo_t* k) {
        cairo_move_to(k, -w * 0.5, -h * 0.02);   // spout tip
        cairo_line_to(k, w * 0.32, 0);
        cairo_curve_to(k, w * 0.34, h * 0.3, w * 0.42, h * 0.6, w * 0.36, h);
        cairo_line_to(k, -w * 0.3, h);
        cairo_curve_to(k, -w * 0.36, h * 0.6, -w * 0.3, h * 0.25, -w * 0.34, h * 0.1);
        cairo_close_path(k);
    };
    // handle
    outlineStroke(cr, [=](cairo_t* k) {
        cairo_move_to(k, w * 0.3, h * 0.15);
        cairo_curve_to(k, w * 0.72, h * 0.1, w * 0.72, h * 0.75, w * 0.38, h * 0.7);
    }, w * 0.13, pal::outline);
    outlineStroke(cr, [=](cairo_t* k) {
        cairo_move_to(k, w * 0.3, h * 0.15);
        cairo_curve_to(k, w * 0.72, h * 0.1, w * 0.72, h * 0.75, w * 0.38, h * 0.7);
    }, w * 0.13 - 2 * ol, tint(pal::sky, 0.6));
    styledShape(cr, body, style(withAlpha(tint(pal::sky, 0.7), 0.9), ol, 0.45, 0.08));
    // water inside, lower two thirds
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // the water surface stays level however far the jug is tipped
    if (level < 0) level = h * 0.32;
    cairo_rotate(cr, tiltRad);
    setColor(cr, withAlpha(pal::sky, 0.95));
    cairo_rectangle(cr, -3 * h, level, 6 * h, 3 * h);
    cairo_fill(cr);
    setColor(cr, withAlpha(pal::white, 0.5));
    cairo_rectangle(cr, -3 * h, level, 6 * h, h * 0.035);
    cairo_fill(cr);
    cairo_restore(cr);
    styledShape(cr, body, style(withAlpha(pal::white, 0.0), ol, 0.3, 0.0));
}

// A stream from (x, y0) down to y1, wavy, of powder (speckled) or water.
void stream(cairo_t* cr, double x, double y0, double y1, double width, Color c, bool water, uint32_t seed) {
    if (y1 <= y0) return;
    Rng rng(seed);
    auto band = [=](cairo_t* k) {
        int n = 8;
        cairo_move_to(k, x - width * 0.5, y0);
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, y = y0 + (y1 - y0) * t;
            cairo_line_to(k, x - width * (0.5 - 0.15 * t) + 3 * std::sin(t * 9), y);
        }
        for (int i = n; i >= 0; --i) {
            double t = double(i) / n, y = y0 + (y1 - y0) * t;
            cairo_line_to(k, x + width * (0.5 - 0.15 * t) + 3 * std::sin(t * 9 + 1), y);
        }
        cairo_close_path(k);
    };
    styledShape(cr, band, style(withAlpha(c, water ? 0.9 : 0.95), outlineFor(200) * 0.8, water ? 0.4 : 0.2, 0.1));
    int dots = int((y1 - y0) / 9);
    for (int i = 0; i < dots; ++i) {
        double y = rng.uniform(y0, y1), dx = rng.uniform(-width * 0.9, width * 0.9);
        fillEllipse(cr, x + dx, y, water ? 3 : 2.5, water ? 4.5 : 2.5, water ? withAlpha(pal::white, 0.7) : withAlpha(c, 0.95));
    }
}

// ---------------------------------------------------------------- the mixing bowl
// bowl.png is 565 x 605: the batter sits at (282.5, 302.5) with a centre anchor and turns about
// that point, so the bowl's mouth is centred in the picture and round enough for a turning disc.
constexpr double kBowlW = 565, kBowlH = 605;
constexpr double kMouthX = 282.5, kMouthY = 302.5, kRimRx = 270, kRimRy = 215;
constexpr double kInRx = 244, kInRy = 190;

void drawBowl(cairo_t* cr) {
    double ol = outlineFor(565);
    groundShadow(cr, kMouthX, 585, 230, 18);
    // outer body: the front wall below the rim
    styledShape(cr, [](cairo_t* k) {
        cairo_move_to(k, kMouthX - kRimRx, kMouthY);
        cairo_curve_to(k, kMouthX - kRimRx, kMouthY + 250, kMouthX - 150, 590, kMouthX, 590);
        cairo_curve_to(k, kMouthX + 150, 590, kMouthX + kRimRx, kMouthY + 250, kMouthX + kRimRx, kMouthY);
        cairo_close_path(k);
    }, style(pal::sky, ol));
    // rim and inside
    ellipseShape(cr, kMouthX, kMouthY, kRimRx, kRimRy, tint(pal::sky, 0.35), ol, 0.0, 0.0);
    styledShape(cr, [](cairo_t* k) { pathEllipse(k, kMouthX, kMouthY + 4, kInRx, kInRy); },
                style(tint(pal::cream, -0.02), ol * 0.8, 0.0, 0.0));
    // inner wall shading: darker at the back (top), light at the front
    cairo_save(cr);
    cairo_new_path(cr);
    pathEllipse(cr, kMouthX, kMouthY + 4, kInRx - 2, kInRy - 2);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kMouthY - kInRy, 0, kMouthY + kInRy);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.7, 0.8, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0.8, 0.9, 0.95, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // glossy highlight on the front wall
    outlineStroke(cr, [](cairo_t* k) { cairo_arc(k, kMouthX, kMouthY + 60, 235, kPi * 0.62, kPi * 0.8); }, 14, withAlpha(pal::white, 0.6));
}

// Where each ingredient lands in the bowl (picture coordinates of bowl.png).
struct Landing { double x, y; };
constexpr Landing kSaltLand{300, 300}, kFlourLand{245, 330}, kWaterLand{385, 330}, kSugarLand{415, 390},
    kYeastLand{175, 250};

void bowlSalt(cairo_t* cr) { powderHeap(cr, kSaltLand.x, kSaltLand.y, 58, 24, pal::white, 11, 3); }
void bowlSugar(cairo_t* cr) {
    powderHeap(cr, kSugarLand.x, kSugarLand.y, 62, 26, tint(pal::berry, 0.85), 12, 3);
    for (int i = 0; i < 3; ++i) rrectShape(cr, kSugarLand.x - 35 + i * 24, kSugarLand.y - 40 + (i % 2) * 10, 20, 20, 3, pal::white, 2);
}
void bowlFlour(cairo_t* cr) { powderHeap(cr, kFlourLand.x, kFlourLand.y, 110, 44, tint(pal::cream, 0.3), 13, 3.5); }
void bowlYeast(cairo_t* cr) { powderHeap(cr, kYeastLand.x, kYeastLand.y, 52, 22, tint(pal::crust, 0.3), 14, 3); }
void bowlWater(cairo_t* cr) {
    Pts p = wobblyRing(kWaterLand.x, kWaterLand.y, 120, 55, 0.08, 12, 15);
    styledShape(cr, [&](cairo_t* k) { pathBlob(k, p); }, style(withAlpha(pal::sky, 0.6), 3, 0.5, 0.1));
    outlineStroke(cr, [](cairo_t* k) { cairo_arc(k, kWaterLand.x - 20, kWaterLand.y - 5, 40, kPi * 1.1, kPi * 1.5); }, 5,
                  withAlpha(pal::white, 0.8));
}

// ---------------------------------------------------------------- pouring frames
struct Pour {
    double cx, cy;   // centre of the pouring sprite in bowl.png (cairo coordinates)
    int w, h;        // pouring picture size
    double sx, sy;   // mouth of the tipped container in bowl.png
    Landing land;
};

// Frame f (1..3): the container tips further and the stream lengthens until it reaches the bowl.
void drawPour(cairo_t* cr, const Pour& p, int f, const std::function<void(cairo_t*, double)>& container,
              const double angles[3], Color streamColor, bool water, const std::function<void(cairo_t*)>& heap) {
    cairo_translate(cr, -(p.cx - p.w / 2.0), -(p.cy - p.h / 2.0));  // draw in bowl coordinates
    double frac[3] = {0.35, 0.7, 1.0};
    double y1 = p.sy + (p.land.y - p.sy) * frac[f - 1];
    if (f == 3) heap(cr);
    stream(cr, p.land.x, p.sy + 6, y1, water ? 26 : 20, streamColor, water, 100 + f);
    cairo_save(cr);
    cairo_translate(cr, p.sx, p.sy);
    cairo_rotate(cr, -angles[f - 1] * kPi / 180);
    container(cr, angles[f - 1] * kPi / 180);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- batter and spoon (step 1)
void drawBatter(cairo_t* cr, int stage) {
    // Circle so that turning it in 45-degree steps keeps it inside the bowl; a swirl shows the turn.
    double c = 210, r = 178;
    double ol = outlineFor(420);
    if (stage < 4) {
        Color base = mix(tint(pal::cream, -0.05), tint(pal::dough, -0.05), stage / 3.0);
        Pts ring = wobblyRing(c, c, r, r, 0.05 - stage * 0.012, 18, 40 + stage);
        styledShape(cr, [&](cairo_t* k) { pathBlob(k, ring); }, style(base, ol, 0.25, 0.15));
        // lumps: many at first, fewer later
        Rng rng(70 + stage);
        int lumps = 12 - stage * 3;
        for (int i = 0; i < lumps; ++i) {
            double a = rng.uniform(0, 2 * kPi), d = rng.uniform(20, r - 40), s = rng.uniform(14, 26);
            ellipseShape(cr, c + d * std::cos(a), c + d * std::sin(a), s, s * 0.8,
                         i % 3 == 0 ? tint(pal::crust, 0.35) : pal::white, 2.0, 0.3, 0.1);
        }
        // the stirring swirl
        outlineStroke(cr, [=](cairo_t* k) {
            for (double t = 0; t < 3.2 * kPi; t += 0.05) {
                double rr = 20 + t * (r - 50) / (3.2 * kPi);
                double x = c + rr * std::cos(t), y = c + rr * std::sin(t);
                if (t == 0) cairo_move_to(k, x, y); else cairo_line_to(k, x, y);
            }
        }, 7, withAlpha(tint(base, -0.3), 0.7));
        // wet shine
        if (stage < 2) fillEllipse(cr, c + 70, c + 60, 38, 20, withAlpha(pal::sky, 0.35));
    } else {
        // a smooth ball of dough: what the next step puts on the board
        groundShadow(cr, c + 10, c + 20, 160, 150, 0.2);
        ellipseShape(cr, c, c, 150, 150, pal::dough, ol, 0.5, 0.25);
    }
}

// The stirring spoon: tip at (0.1, 0.15) of the picture (the response point, upper left),
// handle reaching down to the lower right where a child holds it.
void drawStirSpoon(cairo_t* cr, int w, int h, bool stirring) {
    double ol = outlineFor(300);
    double tx = 0.1 * w, ty = 0.15 * h;
    double ang = std::atan2(h * 0.8, w * 0.8) + (stirring ? -0.12 : 0);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, ang);
    // along +x: head from 0..110, handle to 390
    rrectShape(cr, 90, -13, 255, 26, 13, pal::wood, ol);
    ellipseShape(cr, 55, 0, 55, 40, tint(pal::wood, 0.1), ol);
    ellipseShape(cr, 58, -2, 34, 22, tint(pal::wood, -0.15), 0, 0, 0);
    if (stirring) {
        Pts b = wobblyRing(50, 0, 48, 34, 0.12, 10, 90);
        styledShape(cr, [&](cairo_t* k) { pathBlob(k, b); }, style(tint(pal::dough, 0.2), ol * 0.7, 0.4, 0.1));
    }
    cairo_restore(cr);
    if (stirring) {
        // motion marks beside the head
        for (int i = 0; i < 3; ++i)
            outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, tx + 90, ty + 40, 70 + i * 16, kPi * 0.5, kPi * 0.75); }, 5,
                          withAlpha(pal::outline, 0.5));
    }
}

// ---------------------------------------------------------------- board, dough, rolling pin (step 2)
void drawBoard(cairo_t* cr, int w, int h) {
    double ol = outlineFor(w);
    groundShadow(cr, w / 2.0 + 8, h / 2.0 + 14, w / 2.0 - 6, h / 2.0 - 6, 0.2);
    rrectShape(cr, 8, 8, w - 16, h - 24, 60, pal::wood, ol, 0.25, 0.2);
    // wood grain
    Rng rng(21);
    for (int i = 0; i < 7; ++i) {
        double y = 60 + i * (h - 120) / 6.0 + rng.uniform(-10, 10);
        outlineStroke(cr, [=](cairo_t* k) {
            cairo_move_to(k, 50, y);
            cairo_curve_to(k, w * 0.35, y - 12, w * 0.65, y + 12, w - 50, y);
        }, 3, withAlpha(tint(pal::wood, -0.3), 0.45));
    }
    // flour dusting
    for (int i = 0; i < 40; ++i)
        fillEllipse(cr, rng.uniform(80, w - 80), rng.uniform(80, h - 80), rng.uniform(3, 7), rng.uniform(2, 5), withAlpha(pal::white, 0.5));
}

// Dough on the board: 0 a ball, 1 flattened, 2 rolled flat (leads into the round dough of step 3).
void drawDoughStage(cairo_t* cr, int w, int h, int stage) {
    double cx = w / 2.0, cy = h / 2.0, ol = outlineFor(400);
    if (stage == 0) {
        groundShadow(cr, cx + 8, cy + 90, 120, 30, 0.25);
        ellipseShape(cr, cx, cy, 125, 118, pal::dough, ol, 0.5, 0.28);
    } else if (stage == 1) {
        groundShadow(cr, cx + 6, cy + 10, 175, 150, 0.18);
        Pts p = wobblyRing(cx, cy, 170, 145, 0.05, 12, 31);
        styledShape(cr, [&](cairo_t* k) { pathBlob(k, p); }, style(pal::dough, ol, 0.4, 0.22));
    } else {
        groundShadow(cr, cx + 5, cy + 8, 208, 205, 0.15);
        Pts p = wobblyRing(cx, cy, 203, 200, 0.015, 16, 32);
        styledShape(cr, [&](cairo_t* k) { pathBlob(k, p); }, style(pal::dough, ol, 0.3, 0.1));
    }
    Rng rng(33 + stage);
    double rr = stage == 0 ? 90 : stage == 1 ? 130 : 180;
    for (int i = 0; i < 14; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = rng.uniform(0, rr);
        fillEllipse(cr, cx + d * std::cos(a), cy + d * std::sin(a) * (stage == 1 ? 0.85 : 1), 3, 2,
                    withAlpha(pal::white, 0.55));
    }
}

void drawRollingPin(cairo_t* cr, int w, int h, bool held) {
    double ol = outlineFor(w);
    double cy = h / 2.0;
    if (held) {  // glow around the pin while it is in the hand
        for (int i = 3; i >= 1; --i)
            rrectShape(cr, 12 - i * 3, cy - 36 - i * 4, w - 24 + i * 6, 72 + i * 8, 40, withAlpha(pal::cheese, 0.18), 0, 0, 0);
    }
    rrectShape(cr, 8, cy - 14, w - 16, 28, 14, tint(pal::wood, -0.1), ol);            // axle
    rrectShape(cr, 10, cy - 24, 80, 48, 22, tint(pal::wood, -0.05), ol);              // left handle
    rrectShape(cr, w - 90, cy - 24, 80, 48, 22, tint(pal::wood, -0.05), ol);          // right handle
    rrectShape(cr, 95, cy - 40, w - 190, 80, 30, held ? tint(pal::wood, 0.3) : tint(pal::wood, 0.15), ol);  // roller
    if (held)
        for (int i = 0; i < 10; ++i) fillEllipse(cr, 120 + i * (w - 240) / 9.0, cy + ((i % 2) ? 14 : -10), 5, 3, withAlpha(pal::white, 0.7));
}

// ---------------------------------------------------------------- peel, dough, oil, sauce (step 3)
// peel.png is 820 x 556: both paint canvases (810 x 546) sit centred at (410, 278) on it, and
// the dough at (405, 273), so the paddle is round around that point and the handle points right.
constexpr int kPeelW = 820, kPeelH = 556;
constexpr double kDoughR = 198;            // the rolled dough (4/dough.png, 420 x 420)
constexpr double kOilR = 188;              // oil covers the whole dough
constexpr double kSauceR = 166;            // sauce stays inside the crust
// The dough centre (405, 273 from the peel's bottom) in canvas pixels, top row first:
// the canvas starts at (5, 5) on the peel, so x = 400, y = 546 - 268 = 278.
constexpr double kCanvasDoughX = 400, kCanvasDoughY = 278;

void drawStepPeel(cairo_t* cr) {
    double ol = outlineFor(560);
    double cx = 405, cy = kPeelH - 278.0;
    groundShadow(cr, cx + 10, cy + 14, 262, 258, 0.18);
    rrectShape(cr, 630, cy - 30, 185, 60, 28, pal::wood, ol);
    ellipseShape(cr, 792, cy, 10, 10, tint(pal::wood, -0.4), 0, 0, 0);
    ellipseShape(cr, cx, cy, 262, 262, tint(pal::wood, 0.12), ol, 0.2, 0.18);
    Rng rng(51);
    for (int i = 0; i < 6; ++i) {
        double y = cy - 200 + i * 80 + rng.uniform(-8, 8);
        double half = std::sqrt(std::max(0.0, 262.0 * 262 - (y - cy) * (y - cy))) - 25;
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, cx - half, y); cairo_curve_to(k, cx - half / 3, y - 8, cx + half / 3, y + 8, cx + half, y); }, 3,
                      withAlpha(tint(pal::wood, -0.3), 0.4));
    }
}

void drawRolledDough(cairo_t* cr, double cx, double cy, double r) {
    double ol = outlineFor(2 * r);
    Pts p = wobblyRing(cx, cy, r, r, 0.012, 18, 61);
    styledShape(cr, [&](cairo_t* k) { pathBlob(k, p); }, style(pal::dough, ol, 0.25, 0.15));
    // raised crust rim
    outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, cx, cy, r - 16, 0, 2 * kPi); }, 4, withAlpha(tint(pal::crust, 0.2), 0.5));
}

// Remove near-transparent edge pixels so a paint target has only solid pixels (alpha > 10)
// and fully transparent ones; the coverage count ignores alpha <= 10 and pure black.
void cleanTargetAlpha(cairo_t* cr) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t a = row[x] >> 24;
            if (a <= 16) row[x] = 0;
            else if ((row[x] & 0xFFFFFF) == 0) row[x] |= 0x010101;  // never pure black
        }
    }
    cairo_surface_mark_dirty(s);
}

void drawOilLayer(cairo_t* cr) {
    double cx = kCanvasDoughX, cy = kCanvasDoughY;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kOilR, 0, 2 * kPi);
    setColor(cr, hex(0xF2B632, 0.55));
    cairo_fill(cr);
    // glossy streaks
    Rng rng(71);
    for (int i = 0; i < 9; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = rng.uniform(20, kOilR - 40);
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, x - 22, y + 4); cairo_curve_to(k, x - 8, y - 6, x + 8, y - 6, x + 22, y + 2); }, 6,
                      hex(0xFFF1B8, 0.8));
    }
    cleanTargetAlpha(cr);
}

void drawSauceLayer(cairo_t* cr, double cx, double cy, double r, bool cleanForTarget) {
    Pts p = wobblyRing(cx, cy, r, r, 0.02, 20, 81);
    cairo_new_path(cr);
    pathBlob(cr, p);
    setColor(cr, pal::tomato);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    pathBlob(cr, p);
    cairo_clip(cr);
    Rng rng(82);
    for (int i = 0; i < 26; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = rng.uniform(0, r - 10);
        fillEllipse(cr, cx + d * std::cos(a), cy + d * std::sin(a), rng.uniform(6, 14), rng.uniform(4, 9),
                    i % 4 == 0 ? withAlpha(pal::basil, 0.8) : withAlpha(tint(pal::tomato, -0.2), 0.7));
    }
    fillEllipse(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.16, withAlpha(pal::white, 0.22));
    cairo_restore(cr);
    if (cleanForTarget) cleanTargetAlpha(cr);
}

// Round soft stamp: white, alpha 1 in the middle falling smoothly to 0 at the rim.
void drawStamp(cairo_t* cr, int w, int h) {
    double r = std::min(w, h) / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Pastry brush, bristle tip at (109, 72): 267 left of and 72 below the top-right corner, which is
// where the step stamps the oil; the same point is the response point (0.29, 0.83).
void drawPastryBrush(cairo_t* cr, int w, int h, bool loaded) {
    double ol = outlineFor(380);
    double tx = w - 267.0, ty = 72;
    double ang = std::atan2(h - ty - 20, w - tx - 20);  // down to the lower right corner
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, ang);
    double len = std::hypot(h - ty - 20, w - tx - 20);
    rrectShape(cr, 120, -17, len - 120, 34, 17, pal::tomato, ol);                 // handle
    ellipseShape(cr, len - 22, 0, 8, 8, tint(pal::tomato, -0.4), 0, 0, 0);     // hanging hole
    rrectShape(cr, 95, -30, 40, 60, 8, pal::steel, ol);                          // ferrule
    Color bristle = loaded ? hex(0xE9B43A) : pal::cream;
    styledShape(cr, [](cairo_t* k) {
        cairo_move_to(k, 100, -30);
        cairo_curve_to(k, 40, -40, -10, -30, -18, 0);
        cairo_curve_to(k, -10, 30, 40, 40, 100, 30);
        cairo_close_path(k);
    }, style(bristle, ol, 0.4, 0.25));
    for (int i = -2; i <= 2; ++i)
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, 90, i * 10.0); cairo_line_to(k, 5, i * 11.0); }, 2.5, withAlpha(tint(bristle, -0.35), 0.7));
    if (loaded) {
        fillEllipse(cr, -4, 4, 12, 16, hex(0xF2B632, 0.9));
        fillEllipse(cr, 40, 18, 8, 6, withAlpha(pal::white, 0.7));
    }
    cairo_restore(cr);
    if (loaded) ellipseShape(cr, tx - 6, ty + 30, 7, 10, hex(0xF2B632), 1.5, 0.5, 0.1);  // a drip
}

// Sauce spoon, bowl centre at (113, 45): 277 left of and 45 below the top-right corner (the
// stamp point), also its response point (0.29, 0.83).
void drawSauceSpoon(cairo_t* cr, int w, int h, bool loaded) {
    double ol = outlineFor(380);
    double tx = w - 277.0, ty = 45;
    double ang = std::atan2(h - ty - 18, w - tx - 18);
    double len = std::hypot(h - ty - 18, w - tx - 18);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, ang);
    rrectShape(cr, 50, -12, len - 50, 24, 12, pal::steel, ol);
    ellipseShape(cr, 0, 0, 50, 32, pal::steel, ol);
    ellipseShape(cr, 2, -2, 37, 22, tint(pal::steel, -0.15), 0, 0, 0);
    if (loaded) {
        Pts b = wobblyRing(2, 0, 42, 27, 0.1, 10, 95);
        styledShape(cr, [&](cairo_t* k) { pathBlob(k, b); }, style(pal::tomato, ol * 0.8, 0.35, 0.2));
    }
    cairo_restore(cr);
}

// Oil dish and sauce bowl: 230 x 200, right edge and vertical centre are what the step places
// (anchor (1, 0.5)). The dipping rect sits 9..159 left of the right edge and 30 above to 50
// below the centre, so the open dish is drawn around (136, 110).
void drawDipBowl(cairo_t* cr, Color content, bool withBottle) {
    double ol = outlineFor(230);
    double cx = 136, cy = 110;
    if (withBottle) {
        // the oil bottle standing behind the dish
        styledShape(cr, [](cairo_t* k) {
            cairo_move_to(k, 50, 150);
            cairo_line_to(k, 50, 70);
            cairo_curve_to(k, 50, 45, 72, 40, 72, 25);
            cairo_line_to(k, 72, 10);
            cairo_line_to(k, 92, 10);
            cairo_line_to(k, 92, 25);
            cairo_curve_to(k, 92, 40, 114, 45, 114, 70);
            cairo_line_to(k, 114, 150);
            cairo_close_path(k);
        }, style(hex(0xC9D96A, 0.95), ol, 0.45, 0.2));
        rrectShape(cr, 68, 2, 28, 14, 4, pal::tomato, ol * 0.8);
        // an olive on the label
        rrectShape(cr, 58, 85, 48, 40, 10, pal::cream, ol * 0.7, 0.2, 0.1);
        ellipseShape(cr, 82, 105, 12, 9, pal::basil, ol * 0.6);
    }
    groundShadow(cr, cx + 4, 184, 95, 12);
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, cx - 90, cy);
        cairo_curve_to(k, cx - 86, cy + 75, cx + 86, cy + 75, cx + 90, cy);
        cairo_close_path(k);
    }, style(withBottle ? pal::cream : pal::sky, ol));
    ellipseShape(cr, cx, cy, 90, 30, withBottle ? tint(pal::cream, -0.1) : tint(pal::sky, 0.3), ol, 0, 0);
    ellipseShape(cr, cx, cy + 2, 78, 22, content, ol * 0.6, 0.45, 0.1);
}

// ---------------------------------------------------------------- cheese and grater (step 3)
void drawCheeseBlock(cairo_t* cr, double x, double y, double w, double h) {
    double ol = outlineFor(w * 2.5);
    double top = h * 0.3;
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, x, y + top);
        cairo_line_to(k, x + w * 0.25, y);
        cairo_line_to(k, x + w, y);
        cairo_line_to(k, x + w * 0.75, y + top);
        cairo_close_path(k);
    }, style(tint(pal::cheese, 0.35), ol, 0.2, 0.0));
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, x + w * 0.75, y + top);
        cairo_line_to(k, x + w, y);
        cairo_line_to(k, x + w, y + h - top);
        cairo_line_to(k, x + w * 0.75, y + h);
        cairo_close_path(k);
    }, style(tint(pal::cheese, -0.12), ol, 0.0, 0.0));
    styledShape(cr, [=](cairo_t* k) { cairo_rectangle(k, x, y + top, w * 0.75, h - top); }, style(pal::cheese, ol, 0.3, 0.15));
    double holes[][3] = {{0.18, 0.55, 0.07}, {0.45, 0.75, 0.05}, {0.55, 0.5, 0.08}, {0.3, 0.85, 0.04}};
    for (auto& hh : holes) ellipseShape(cr, x + w * hh[0], y + h * hh[1], w * hh[2], w * hh[2] * 0.8, tint(pal::cheese, -0.25), 0, 0, 0);
}

// Box grater 180 x 194: the shreds picture is placed at (90, 97) in it, its centre.
void drawGrater(cairo_t* cr, int w, int h) {
    double ol = outlineFor(220);
    outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, w * 0.35, 30); cairo_curve_to(k, w * 0.35, 4, w * 0.65, 4, w * 0.65, 30); }, 16, pal::outline);
    outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, w * 0.35, 30); cairo_curve_to(k, w * 0.35, 4, w * 0.65, 4, w * 0.65, 30); }, 8, pal::tomato);
    auto body = [=](cairo_t* k) {
        cairo_move_to(k, w * 0.25, 28);
        cairo_line_to(k, w * 0.75, 28);
        cairo_line_to(k, w - 8, h - 8);
        cairo_line_to(k, 8, h - 8);
        cairo_close_path(k);
    };
    styledShape(cr, body, style(pal::steel, ol, 0.4, 0.25));
    for (int row = 0; row < 6; ++row) {
        double y = 50 + row * 22;
        double t = (y - 28) / (h - 36);
        double half = w * 0.25 + (w * 0.5 - 8 - w * 0.25) * t - 14;
        for (double x = w / 2.0 - half + 6; x < w / 2.0 + half - 4; x += 18)
            outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, x, y, 5, kPi, 2 * kPi); }, 3, tint(pal::steel, -0.45));
    }
}

void drawShreds(cairo_t* cr, int w, int h, int frame) {
    // frame 4: the first shreds fall from under the grater; frame 5: a bigger heap
    double ol = 1.6;
    Rng rng(300 + frame);
    int n = frame == 4 ? 14 : 26;
    double bottom = h / 2.0 + 97;  // grater bottom edge
    for (int i = 0; i < n; ++i) {
        double x = rng.uniform(w * 0.2, w * 0.8);
        double y = rng.uniform(bottom - 20, bottom + (frame == 4 ? 40 : 60));
        double a = rng.uniform(-0.8, 0.8);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        rrectShape(cr, -9, -3, 18, 6, 3, pal::cheese, ol, 0.3, 0.0);
        cairo_restore(cr);
    }
}

void drawGratedCheese(cairo_t* cr, double cx, double cy, double r, uint32_t seed, int n) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = r * std::sqrt(rng.uniform(0, 1));
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.uniform(0, kPi));
        rrectShape(cr, -11, -3.5, 22, 7, 3.5, i % 5 == 0 ? tint(pal::cheese, 0.4) : pal::cheese, 1.6, 0.3, 0.0);
        cairo_restore(cr);
    }
}

// ---------------------------------------------------------------- pizzas
// A raw or baked pizza in any ellipse: crust, sauce, cheese.
void drawPizza(cairo_t* cr, double cx, double cy, double rx, double ry, bool baked) {
    double ol = outlineFor(2 * rx);
    Color crust = baked ? tint(pal::crust, 0.1) : tint(pal::dough, -0.05);
    styledShape(cr, [=](cairo_t* k) { pathEllipse(k, cx, cy, rx, ry); }, style(crust, ol, 0.3, 0.25));
    double sr = 0.86;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    drawSauceLayer(cr, 0, 0, rx * sr, false);
    // melted cheese blobs
    Rng rng(baked ? 401 : 402);
    Color ch = baked ? tint(pal::cheese, -0.05) : tint(pal::cheese, 0.35);
    for (int i = 0; i < 10; ++i) {  // one in the middle, the rest spread on two rings
        double a = i * 2 * kPi / (i < 4 ? 3 : 6) + rng.uniform(-0.2, 0.2) + (i < 4 ? 0.5 : 0);
        double d = i == 0 ? 0 : rx * sr * (i < 4 ? 0.35 : 0.7);
        Pts p = wobblyRing(d * std::cos(a), d * std::sin(a), rx * 0.17, rx * 0.14, 0.2, 8, 410 + i);
        styledShape(cr, [&](cairo_t* k) { pathBlob(k, p); }, style(ch, 0, 0.3, 0.1));
    }
    if (baked)
        for (int i = 0; i < 14; ++i) {
            double a = rng.uniform(0, 2 * kPi), d = rx * sr * 0.75 * std::sqrt(rng.uniform(0, 1));
            fillEllipse(cr, d * std::cos(a), d * std::sin(a), rx * 0.04, rx * 0.03, withAlpha(pal::crust, 0.7));
        }
    cairo_restore(cr);
    if (baked)  // toasted ring on the crust
        outlineStroke(cr, [=](cairo_t* k) { pathEllipse(k, cx, cy, rx * 0.93, ry * 0.93); }, rx * 0.05, withAlpha(tint(pal::crust, -0.25), 0.5));
}

// ---------------------------------------------------------------- oven (step 5)
// pizza oven.png is 940 x 620 at the centre of the design area. The pizza goes in at (562, 212)
// and the fire burns at (540, 300.5) (both from the oven picture's bottom-left), so the arched
// mouth is centred at x 555 with the fire at the back of the floor and the pizza at the front;
// a stack of firewood fills the left.
constexpr int kOvenW = 940, kOvenH = 620;

void drawOven(cairo_t* cr) {
    double ol = outlineFor(600);
    double mx = 555;
    groundShadow(cr, 540, 600, 420, 18, 0.25);
    // stone base
    rrectShape(cr, 205, 470, 700, 130, 20, tint(pal::steel, 0.15), ol, 0.2, 0.2);
    for (int i = 0; i < 6; ++i)
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, 205 + 116 * (i + 0.5), 480); cairo_line_to(k, 205 + 116 * (i + 0.5), 590); }, 3,
                      withAlpha(pal::outline, 0.35));
    outlineStroke(cr, [](cairo_t* k) { cairo_move_to(k, 212, 535); cairo_line_to(k, 898, 535); }, 3, withAlpha(pal::outline, 0.35));
    // chimney
    rrectShape(cr, 640, 20, 70, 110, 10, tint(pal::tomato, -0.2), ol, 0.25, 0.2);
    // dome
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, 235, 490);
        cairo_curve_to(k, 225, 200, 380, 70, mx, 70);
        cairo_curve_to(k, 730, 70, 885, 200, 875, 490);
        cairo_close_path(k);
    }, style(hex(0xD8774F), ol, 0.3, 0.25));
    // bricks on the dome
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 235, 490);
    cairo_curve_to(cr, 225, 200, 380, 70, mx, 70);
    cairo_curve_to(cr, 730, 70, 885, 200, 875, 490);
    cairo_close_path(cr);
    cairo_clip(cr);
    Rng rng(501);
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 6; ++i) {
            double x = 300 + i * 95 + (row % 2) * 45 + rng.uniform(-6, 6), y = 130 + row * 70;
            if (x > 830 || (x > 340 && x < 770 && y > 180)) continue;
            rrectShape(cr, x, y, 50, 22, 6, tint(hex(0xD8774F), -0.15), 0, 0, 0);
        }
    cairo_restore(cr);
    // mouth: arch with a dark inside, floor, glowing back
    auto mouth = [=](cairo_t* k) {
        cairo_move_to(k, mx - 215, 500);
        cairo_line_to(k, mx - 215, 330);
        cairo_curve_to(k, mx - 215, 170, mx + 215, 170, mx + 215, 330);
        cairo_line_to(k, mx + 215, 500);
        cairo_close_path(k);
    };
    styledShape(cr, mouth, style(hex(0x3B2418), ol, 0.0, 0.0));
    cairo_save(cr);
    cairo_new_path(cr);
    mouth(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(540, 330, 10, 540, 330, 230);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.55, 0.15, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.1, 0.05, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // floor
    cairo_new_path(cr);
    cairo_move_to(cr, mx - 215, 500);
    cairo_line_to(cr, mx - 170, 330);
    cairo_line_to(cr, mx + 170, 330);
    cairo_line_to(cr, mx + 215, 500);
    cairo_close_path(cr);
    setColor(cr, hex(0x7A4A30));
    cairo_fill(cr);
    // embers and small logs at the back of the floor
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 505 + i * 35, 330);
        cairo_rotate(cr, (i - 1) * 0.35);
        rrectShape(cr, -45, -9, 90, 18, 9, tint(pal::wood, -0.3), 2.5, 0, 0);
        cairo_restore(cr);
    }
    for (int i = 0; i < 7; ++i) fillEllipse(cr, 470 + i * 22, 338 + (i % 2) * 4, 8, 5, hex(0xFF8A2A, 0.9));
    cairo_restore(cr);
    // arch bricks
    for (int i = 0; i <= 8; ++i) {
        double t = kPi + kPi * i / 8;
        double x = mx + 230 * std::cos(t), y = 330 + 165 * std::sin(t);
        if (i == 0 || i == 8) y = 340;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, t + kPi / 2);
        rrectShape(cr, -26, -16, 52, 32, 7, hex(0xB8573A), ol * 0.8, 0.2, 0.1);
        cairo_restore(cr);
    }
    // front lip
    rrectShape(cr, mx - 250, 488, 500, 26, 10, tint(pal::steel, -0.05), ol, 0.3, 0.1);
    // firewood stack on the left
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i) {
            double x = 60 + i * 56 + row * 28, y = 565 - row * 48;
            ellipseShape(cr, x, y, 28, 26, pal::wood, ol * 0.8, 0.2, 0.2);
            outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, x, y, 14, 0, 2 * kPi); }, 2.5, withAlpha(pal::outline, 0.6));
            outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, x, y, 6, 0, 2 * kPi); }, 2.0, withAlpha(pal::outline, 0.5));
        }
    groundShadow(cr, 120, 595, 100, 10, 0.2);
}

// Peel for the oven: 800 x 230. The pizza sits at (163, 109) from the bottom-left; the peel's
// right end stays 350 beyond the right screen edge, so the handle runs off to the right.
void drawOvenPeel(cairo_t* cr, int w, int h) {
    double ol = outlineFor(330);
    double cx = 163, cy = h - 109.0;
    rrectShape(cr, 290, cy - 18, w - 295, 36, 18, pal::wood, ol);
    styledShape(cr, [=](cairo_t* k) {
        pathEllipse(k, cx, cy, 158, 100);
        cairo_new_sub_path(k);
        cairo_move_to(k, cx + 120, cy - 60);
        cairo_line_to(k, cx + 170, cy - 22);
        cairo_line_to(k, cx + 170, cy + 22);
        cairo_line_to(k, cx + 120, cy + 60);
        cairo_close_path(k);
    }, style(tint(pal::wood, 0.12), ol, 0.25, 0.2));
}

// Flame particle: a soft warm teardrop, white-hot core (tinted by the emitter colours).
void drawFlameParticle(cairo_t* cr, int w, int h) {
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h * 0.55, 0, w / 2.0, h * 0.55, w * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.95, 0.8, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_move_to(cr, w / 2.0, 2);
    cairo_curve_to(cr, w * 0.6, h * 0.3, w * 0.92, h * 0.4, w * 0.92, h * 0.55);
    cairo_arc(cr, w / 2.0, h * 0.55, w * 0.42, 0, kPi);
    cairo_curve_to(cr, w * 0.08, h * 0.4, w * 0.4, h * 0.3, w / 2.0, 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// ---------------------------------------------------------------- toppings table (step 4)
// 6/pizza peel.png and 6/dough5.png both stand at (480, 100) with anchor (0.5, 0). Toppings may
// be dragged with their centre inside (x - 130 .. x + 330, 150 .. 565), so the pizza's middle
// is 100 right of the anchor: pizza centre (580, 330), radius 220.
constexpr int kTablePeelW = 840, kTablePeelH = 462;  // covers x 60..900, y 100..562
constexpr int kPizzaW = 650, kPizzaH = 454;         // covers x 155..805, y 100..554

void drawTablePeel(cairo_t* cr) {
    double ol = outlineFor(520);
    double cx = 580 - 60, cy = kTablePeelH - (330 - 100.0);
    rrectShape(cr, 5, cy - 28, 287, 56, 28, pal::wood, ol);
    ellipseShape(cr, 34, cy, 11, 11, tint(pal::wood, -0.4), 0, 0, 0);
    rrectShape(cr, cx - 258, 4, 516, kTablePeelH - 8, 130, tint(pal::wood, 0.12), ol, 0.2, 0.18);
    for (int i = 0; i < 5; ++i) {
        double y = 60 + i * 85;
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, cx - 220, y); cairo_curve_to(k, cx - 80, y - 8, cx + 80, y + 8, cx + 220, y); }, 3,
                      withAlpha(tint(pal::wood, -0.3), 0.4));
    }
}

void drawToppingPizza(cairo_t* cr) {
    double cx = 580 - 155, cy = kPizzaH - (330 - 100.0);
    drawPizza(cr, cx, cy, 220, 220, false);
    drawGratedCheese(cr, cx, cy, 175, 620, 90);
}

// The same pizza out of the oven, seen from above: drawn as the oven's baked pizza is (golden
// crust, melted cheese, toasted spots and ring), in the ellipse of the raw one above.
void drawBakedToppingPizza(cairo_t* cr) {
    double cx = 580 - 155, cy = kPizzaH - (330 - 100.0);
    drawPizza(cr, cx, cy, 220, 220, true);
}

void drawToppingBackground(cairo_t* cr, int w, int h) {
    // soft kitchen: pale wall above, light wooden counter below
    setColor(cr, tint(pal::cream, 0.2));
    cairo_paint(cr);
    Color wall = tint(pal::sky, 0.72);
    setColor(cr, wall);
    cairo_rectangle(cr, 0, 0, w, h * 0.3);
    cairo_fill(cr);
    for (int x = 0; x < w; x += 60)
        for (int y = 0; y < int(h * 0.3); y += 60) {
            setColor(cr, withAlpha(pal::white, 0.35));
            pathRoundedRect(cr, x + 4, y + 4, 52, 52, 8);
            cairo_fill(cr);
        }
    Color top = tint(pal::wood, 0.55);
    setColor(cr, top);
    cairo_rectangle(cr, 0, h * 0.3, w, h * 0.7);
    cairo_fill(cr);
    setColor(cr, tint(pal::wood, 0.35));
    cairo_rectangle(cr, 0, h * 0.3, w, 14);
    cairo_fill(cr);
    for (int i = 1; i < 6; ++i) {
        double y = h * 0.3 + i * h * 0.7 / 6;
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, 0, y); cairo_line_to(k, w, y); }, 3, withAlpha(tint(pal::wood, 0.1), 0.5));
    }
    Rng rng(701);
    for (int i = 0; i < 30; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(h * 0.32, h);
        outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, y); cairo_line_to(k, x + 60, y); }, 2, withAlpha(tint(pal::wood, 0.2), 0.5));
    }
}

std::string num(const char* fmt, int i) {
    char b[128];
    std::snprintf(b, sizeof b, fmt, i);
    return b;
}

}  // namespace

void addPizzaSteps(Registry& r) {
    const std::string d1 = "images/pizzaStep/1/", d2 = "images/pizzaStep/2/", d3 = "images/pizzaStep/3/",
                      d4 = "images/pizzaStep/4/", d5 = "images/pizzaStep/5/", d6 = "images/pizzaStep/6/";

    // ---- step 1: mixing
    r.add(d1 + "bowl.png", 565, 605, "mixing bowl seen from above-front, empty", [](cairo_t* cr, int, int) { drawBowl(cr); });
    // Pictures left in the bowl are added at (0, 0) with anchor (0, 0): the bowl's own size.
    r.add(d1 + "salt_bowl.png", 565, 605, "little heap of salt inside the bowl", [](cairo_t* cr, int, int) { bowlSalt(cr); });
    r.add(d1 + "sugar_bowl.png", 565, 605, "heap of sugar with sugar cubes inside the bowl", [](cairo_t* cr, int, int) { bowlSugar(cr); });
    r.add(d1 + "water_bowl.png", 565, 605, "puddle of water inside the bowl", [](cairo_t* cr, int, int) { bowlWater(cr); });
    r.add(d1 + "flour4_bowl.png", 565, 605, "big heap of flour inside the bowl", [](cairo_t* cr, int, int) { bowlFlour(cr); });
    r.add(d1 + "yeast_bowl.png", 565, 605, "little heap of yeast inside the bowl", [](cairo_t* cr, int, int) { bowlYeast(cr); });

    // Tools slide in from beyond the right edge; each must start fully off-screen, so its width
    // stays below its start distance (yeast 250, salt 220, sugar 200, water 300). Slid in, they
    // stand in a grid right of the bowl (yeast and salt under the top edge, sugar and water on
    // the bottom 50 up, flour at 350 up between them).
    r.add(d1 + "yeast.png", 110, 130, "packet of yeast", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, 8);
        yeastPacket(cr, w - 10, h - 14, false);
    });
    // Shown where the yeast tool was (anchor (1, 1)), so it has the tool's size.
    r.add(d1 + "bowl_yeast.png", 110, 130, "empty torn yeast packet", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, 8);
        yeastPacket(cr, w - 10, h - 14, true);
    });
    r.add(d1 + "salt0.png", 110, 190, "salt shaker", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, 8);
        saltShaker(cr, w - 16, h - 14);
    });
    r.add(d1 + "sugar.png", 130, 170, "glass jar of sugar cubes", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, 6);
        sugarJar(cr, w - 24, h - 12);
    });
    r.add(d1 + "water.png", 190, 220, "glass jug of water", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0 - 22, 10);
        waterJug(cr, 136, h - 18);
    });
    r.add(d1 + "flour0.png", 170, 200, "sack of flour with a wheat ear", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, 22);
        flourSack(cr, w - 14, h - 28, false);
    });

    // Pouring sprites: centred at the spots the step gives (salt (335, 444), sugar (446, 325),
    // water (410, 474), flour (310, 474), from the bowl's bottom-left). Each picture is big enough
    // to hold the tipped container above and the stream down to where its heap lies in the bowl.
    const Pour salt{335, 605 - 444.0, 300, 330, 300, 210, kSaltLand};
    const Pour sugar{446, 605 - 325.0, 320, 330, 415, 270, kSugarLand};
    const Pour water{410, 605 - 474.0, 420, 500, 385, 195, kWaterLand};
    const Pour flour{310, 605 - 474.0, 360, 470, 245, 215, kFlourLand};
    for (int f = 1; f <= 3; ++f) {
        std::string n = std::to_string(f);
        r.add(d1 + "salt" + n + ".png", salt.w, salt.h, "salt shaker tipped over the bowl, salt stream frame " + n,
              [salt, f](cairo_t* cr, int, int) {
                  static const double a[3] = {95, 108, 120};
                  drawPour(cr, salt, f, [](cairo_t* c, double) { saltShaker(c, 94, 176); }, a, pal::white, false, [](cairo_t* c) {
                      powderHeap(c, kSaltLand.x, kSaltLand.y, 26, 11, pal::white, 11, 2.5);
                  });
              });
        r.add(d1 + "sugar" + n + ".png", sugar.w, sugar.h, "sugar jar tipped over the bowl, sugar stream frame " + n,
              [sugar, f](cairo_t* cr, int, int) {
                  static const double a[3] = {95, 108, 120};
                  drawPour(cr, sugar, f, [](cairo_t* c, double) { sugarJar(c, 106, 158); }, a, tint(pal::berry, 0.85), false, [](cairo_t* c) {
                      powderHeap(c, kSugarLand.x, kSugarLand.y, 28, 12, tint(pal::berry, 0.85), 12, 2.5);
                  });
              });
        r.add(d1 + "water" + n + ".png", water.w, water.h, "water jug tipped over the bowl, water stream frame " + n,
              [water, f](cairo_t* cr, int, int) {
                  static const double a[3] = {62, 76, 90};
                  drawPour(cr, water, f, [](cairo_t* c, double t) { waterJug(c, 136, 202, t, -8); }, a, pal::sky, true,
                           [](cairo_t* c) { fillEllipse(c, kWaterLand.x, kWaterLand.y, 50, 20, withAlpha(pal::sky, 0.6)); });
              });
        r.add(d1 + "flour" + n + ".png", flour.w, flour.h, "flour sack tipped over the bowl, flour stream frame " + n,
              [flour, f](cairo_t* cr, int, int) {
                  static const double a[3] = {95, 108, 120};
                  drawPour(cr, flour, f, [](cairo_t* c, double) { flourSack(c, 156, 172, true); }, a, tint(pal::cream, 0.3), false,
                           [](cairo_t* c) { powderHeap(c, kFlourLand.x, kFlourLand.y, 50, 20, tint(pal::cream, 0.3), 13, 2.5); });
              });
    }

    // Stirring spoon: anchored at its tip (0.1, 0.85); it starts at 1000 up and drops 600, so its
    // 0.85 part above the anchor (272) stays above the tallest screen (720) before it drops.
    for (int s = 0; s < 2; ++s)
        r.add(d2 + (s ? "spoon1.png" : "spoon.png"), 320, 320,
              s ? "wooden spoon stirring, batter on its head" : "wooden stirring spoon, head up-left",
              [s](cairo_t* cr, int w, int h) { drawStirSpoon(cr, w, h, s == 1); });
    // Batter turns about its centre at the bowl's middle; 420 square holds the 178-radius disc.
    for (int b = 0; b <= 4; ++b)
        r.add(num("images/pizzaStep/2/batter_%d_bowl.png", b), 420, 420,
              b == 4 ? "smooth ball of dough: the batter is done" : "batter in the bowl, stirring stage " + std::to_string(b) + " (smoother as it goes)",
              [b](cairo_t* cr, int, int) { drawBatter(cr, b); });

    // ---- step 2: rolling
    // The dough sits at (290.5, 290) with a centre anchor: the board's middle, so 581 x 580;
    // the board starts 690 left of the screen and slides 700, ending 10 from the left edge.
    r.add(d3 + "board.png", 581, 580, "floured wooden pastry board", [](cairo_t* cr, int w, int h) { drawBoard(cr, w, h); });
    for (int s = 0; s <= 2; ++s)
        r.add(num("images/pizzaStep/3/dough_%d.png", s), 440, 440,
              s == 0 ? "ball of dough" : s == 1 ? "dough half rolled out" : "dough rolled out flat and round",
              [s](cairo_t* cr, int w, int h) { drawDoughStage(cr, w, h, s); });
    // The pin hangs 350 above the top edge and drops 400 (ends 50 below it), so it is at most
    // 350 tall; 400 wide spans the 400-wide rolling rect when its middle is there.
    r.add(d3 + "rolling_1.png", 400, 110, "wooden rolling pin", [](cairo_t* cr, int w, int h) { drawRollingPin(cr, w, h, false); });
    r.add(d3 + "rolling_0.png", 400, 110, "wooden rolling pin, glowing and floured while held",
          [](cairo_t* cr, int w, int h) { drawRollingPin(cr, w, h, true); });

    // ---- step 3: oil, sauce, cheese
    r.add(d4 + "peel.png", kPeelW, kPeelH, "wooden pizza peel seen from above, handle to the right",
          [](cairo_t* cr, int, int) { drawStepPeel(cr); });
    r.add(d4 + "dough.png", 420, 420, "round rolled-out pizza dough", [](cairo_t* cr, int w, int h) { drawRolledDough(cr, w / 2.0, h / 2.0, kDoughR); });
    // Paint targets, the canvas size (810 x 546) and centred on it like the canvas, so pixel for
    // pixel they lie over the dough. The loaded tool stamps only while its tip is in the dough
    // rect (290..850 x 58..478 on the peel); with stamps of radius 120 / 110 that reaches the
    // peel's x 170 / 180, left of the oil's (217) and sauce's (239) left edges.
    r.add(d4 + "oil.png", 810, 546, "paint target: golden oil layer exactly over the dough, clear elsewhere",
          [](cairo_t* cr, int, int) { drawOilLayer(cr); });
    r.add(d4 + "sauce.png", 810, 546, "paint target: tomato sauce layer inside the crust, clear elsewhere",
          [](cairo_t* cr, int, int) {
              drawSauceLayer(cr, kCanvasDoughX, kCanvasDoughY, kSauceR, true);
          });
    r.add(d4 + "brush2.png", 240, 240, "brush stamp: soft white disc, alpha is the stamp", [](cairo_t* cr, int w, int h) { drawStamp(cr, w, h); });
    r.add(d4 + "spoon2.png", 220, 220, "spoon stamp: soft white disc, alpha is the stamp", [](cairo_t* cr, int w, int h) { drawStamp(cr, w, h); });
    // Brush and spoon hang from the top-right corner (anchor (1, 1)); their tips are where the
    // step stamps (267, 72 / 277, 45 from that corner) and also at the response point
    // (0.29, 0.83): 0.71 w = 267, 0.17 h = 72 gives 376 x 424; 0.71 w = 277, 0.17 h = 45 gives 390 x 265.
    r.add(d4 + "brush0.png", 376, 424, "pastry brush with clean bristles", [](cairo_t* cr, int w, int h) { drawPastryBrush(cr, w, h, false); });
    r.add(d4 + "brush1.png", 376, 424, "pastry brush dipped in oil, golden dripping bristles",
          [](cairo_t* cr, int w, int h) { drawPastryBrush(cr, w, h, true); });
    r.add(d4 + "spoon0.png", 390, 265, "empty sauce spoon", [](cairo_t* cr, int w, int h) { drawSauceSpoon(cr, w, h, false); });
    r.add(d4 + "spoon1.png", 390, 265, "sauce spoon full of tomato sauce", [](cairo_t* cr, int w, int h) { drawSauceSpoon(cr, w, h, true); });
    // Oil dish and sauce bowl: right edge 200 from the screen's right, centre 150 below the top;
    // the dipping rect is 9..159 left of that edge and 30 above to 50 below the centre.
    r.add(d4 + "oil_0.png", 230, 200, "olive oil bottle behind a dish of golden oil",
          [](cairo_t* cr, int, int) { drawDipBowl(cr, hex(0xF2B632), true); });
    r.add(d4 + "sauce_0.png", 230, 200, "bowl of tomato sauce", [](cairo_t* cr, int, int) { drawDipBowl(cr, pal::tomato, false); });
    // The shreds are placed at (90, 97) in the grater lying on the pizza: its middle, 180 x 194.
    r.add(d4 + "grater0.png", 180, 194, "box grater", [](cairo_t* cr, int w, int h) { drawGrater(cr, w, h); });
    r.add(d4 + "grater1.png", 180, 194, "box grater standing on the pizza", [](cairo_t* cr, int w, int h) { drawGrater(cr, w, h); });
    r.add(d4 + "cheese.png", 170, 130, "block of cheese with holes", [](cairo_t* cr, int w, int h) { drawCheeseBlock(cr, 6, 6, w - 12, h - 12); });
    // The shrinking bar: top-left at (550, 552) on the peel, 78 left of and 37 above the grater
    // top, rubbing down over the grater's face.
    r.add(d4 + "cheese1.png", 150, 100, "block of cheese being grated", [](cairo_t* cr, int w, int h) { drawCheeseBlock(cr, 5, 5, w - 10, h - 10); });
    for (int f = 4; f <= 5; ++f)
        r.add(num("images/pizzaStep/4/cheese%d.png", f), 180, 360,
              f == 4 ? "first cheese shreds falling from under the grater" : "more cheese shreds falling, a small heap",
              [f](cairo_t* cr, int w, int h) { drawShreds(cr, w, h, f); });
    // Grated cheese at (410, 278) on the peel, 5 right of and 5 above the dough's centre.
    r.add(d4 + "Grate.png", 400, 400, "grated cheese spread over the sauce", [](cairo_t* cr, int w, int h) {
        drawGratedCheese(cr, w / 2.0 - 5, h / 2.0 + 5, kSauceR - 6, 600, 140);
    });

    // ---- toppings table
    // Placed with its left edge at the screen's left edge, centred vertically: covers 19.5:9.
    r.add("images/pizzaStep/pizza_bg1.png", 1400, 720, "light kitchen counter with a tiled wall (toppings table)",
          [](cairo_t* cr, int w, int h) { drawToppingBackground(cr, w, h); });
    r.add(d6 + "pizza peel.png", kTablePeelW, kTablePeelH, "wooden pizza peel seen from above, handle to the left",
          [](cairo_t* cr, int, int) { drawTablePeel(cr); });
    r.add(d6 + "dough5.png", kPizzaW, kPizzaH, "pizza with tomato sauce and cheese, ready for toppings",
          [](cairo_t* cr, int, int) { drawToppingPizza(cr); });
    r.add(d6 + "dough5_baked.png", kPizzaW, kPizzaH, "the baked golden pizza seen from above, for the decoration",
          [](cairo_t* cr, int, int) { drawBakedToppingPizza(cr); });

    // ---- step 5: oven
    r.add(d5 + "pizza oven.png", kOvenW, kOvenH, "brick pizza oven with an arched mouth and firewood", [](cairo_t* cr, int, int) { drawOven(cr); });
    // The peel stops with its right end 350 past the right edge; 800 long leaves its pick point
    // (0.4 along) right of the oven's mouth rect on a 960-wide screen until it is pushed in.
    r.add(d5 + "pizza peel_pizza oven.png", 800, 230, "long pizza peel seen from the front, handle to the right",
          [](cairo_t* cr, int w, int h) { drawOvenPeel(cr, w, h); });
    // On the peel at (163, 109) and in the oven at (562, 212): a pizza seen in perspective.
    r.add(d5 + "pizza_pizza oven0.png", 300, 180, "raw pizza seen in perspective",
          [](cairo_t* cr, int w, int h) { drawPizza(cr, w / 2.0, h / 2.0, 140, 80, false); });
    r.add(d5 + "pizza_pizza oven.png", 300, 180, "baked golden pizza seen in perspective",
          [](cairo_t* cr, int w, int h) { drawPizza(cr, w / 2.0, h / 2.0, 136, 77, true); });
    r.add(d5 + "fire.png", 64, 64, "flame particle for the oven fire (white, tinted by the emitter)",
          [](cairo_t* cr, int w, int h) { drawFlameParticle(cr, w, h); });
}

}  // namespace art
