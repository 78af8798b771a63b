// Pictures of the risotto cooking steps: cutting the onion and garlic on a board, then cooking
// everything in a skillet on a stove.
//
// Sizes follow the positions the steps use (design area 960 x 640, y up, positions of anchors).
// Pictures that lie on a parent at (0, 0) with anchor (0, 0) share the parent's size, frames
// that replace one another share size and registration, and the comments beside the
// registrations say which placement fixed what. Drawing coordinates are cairo's (y down); the
// step's positions are converted where they matter.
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

void ellipseShape(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, double ol, double hl = 0.35,
                  double sh = 0.22) {
    styledShape(cr, [=](cairo_t* k) { pathEllipse(k, cx, cy, rx, ry); }, style(c, ol, hl, sh));
}

void rrectShape(cairo_t* cr, double x, double y, double w, double h, double r, Color c, double ol, double hl = 0.35,
                double sh = 0.22) {
    styledShape(cr, [=](cairo_t* k) { pathRoundedRect(k, x, y, w, h, r); }, style(c, ol, hl, sh));
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, rx, ry);
    setColor(cr, c);
    cairo_fill(cr);
}

// Part of an ellipse as a path segment (continues the current path), angles as cairo's.
void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, bool negative = false) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (negative) cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    else cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
}

Pts wobblyRing(double cx, double cy, double rx, double ry, double a, int n, uint32_t seed) {
    Rng rng(seed);
    Pts p;
    for (int i = 0; i < n; ++i) {
        double t = 2 * kPi * i / n, k = 1 + rng.uniform(-a, a);
        p.push_back({cx + rx * k * std::cos(t), cy + ry * k * std::sin(t)});
    }
    return p;
}

std::string num(const char* fmt, int i) {
    char b[128];
    std::snprintf(b, sizeof b, fmt, i);
    return b;
}

// ---------------------------------------------------------------- colours of the dish
const Color kOnionSkin = mix(pal::crust, pal::cheese, 0.3);
const Color kOnionFlesh = mix(pal::cream, pal::berry, 0.1);
const Color kOnionRing = withAlpha(mix(pal::berry, pal::outline, 0.25), 0.55);
const Color kGarlicSkin = mix(pal::cream, pal::dough, 0.25);
const Color kGarlicFlesh = mix(pal::cream, pal::cheese, 0.22);
const Color kRiceRaw = tint(pal::cream, 0.4);
const Color kRiceCooked = mix(pal::cream, pal::cheese, 0.3);
const Color kPea = pal::basil;
const Color kShrimp = mix(pal::tomato, pal::cheese, 0.45);
const Color kOil = hex(0xF2B632);
const Color kBowl = pal::sky;
const Color kBowlInside = tint(pal::sky, 0.6);
const Color kPan = tint(pal::steel, -0.45);
const Color kPanRim = tint(pal::steel, -0.15);
const Color kPanInside = tint(pal::steel, -0.58);

// ---------------------------------------------------------------- small foods
void pea(cairo_t* cr, double x, double y, double r) {
    ellipseShape(cr, x, y, r, r, kPea, std::max(1.2, r * 0.22), 0.5, 0.25);
}

// A plump cooked shrimp curled into a C, opening to the right, turned by `turn`.
void shrimp(cairo_t* cr, double x, double y, double r, double turn) {
    double ol = std::max(1.6, r * 0.1);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    auto body = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, r, kPi * 0.9, kPi * 2.3);
        cairo_arc_negative(c, 0, 0, r * 0.42, kPi * 2.3, kPi * 0.9);
        cairo_close_path(c);
    };
    // Tail fan at the inner end.
    double ta = kPi * 2.3, tx = std::cos(ta) * r * 0.72, ty = std::sin(ta) * r * 0.72;
    styledShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, tx - r * 0.1, ty);
        cairo_line_to(c, tx + r * 0.5, ty + r * 0.15);
        cairo_line_to(c, tx + r * 0.3, ty + r * 0.62);
        cairo_close_path(c);
    }, style(tint(pal::tomato, -0.05), ol, 0.2, 0.0));
    styledShape(cr, body, style(kShrimp, ol, 0.4, 0.2));
    for (int k = 1; k < 4; ++k) {
        double a = kPi * (0.9 + k * 0.36);
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, std::cos(a) * r * 0.47, std::sin(a) * r * 0.47);
            cairo_line_to(c, std::cos(a) * r * 0.94, std::sin(a) * r * 0.94);
        }, ol * 0.8, withAlpha(pal::white, 0.85));
    }
    // The head end: a little eye makes it read as a shrimp at once.
    fillEllipse(cr, std::cos(kPi * 0.95) * r * 0.7, std::sin(kPi * 0.95) * r * 0.7 - r * 0.05, r * 0.08, r * 0.08,
                pal::outline);
    cairo_restore(cr);
}

// One grain of rice.
void grain(cairo_t* cr, double x, double y, double len, double a, Color c, double olAlpha = 0.35) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    pathEllipse(cr, 0, 0, len / 2, len * 0.24);
    cairo_restore(cr);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(pal::outline, olAlpha));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// A small chopped piece of onion or garlic: a rounded little chunk with a layer line.
void chunk(cairo_t* cr, double x, double y, double s, double a, Color body, Color line) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    styledShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, -s * 0.5, -s * 0.3);
        cairo_line_to(c, s * 0.45, -s * 0.42);
        cairo_line_to(c, s * 0.52, s * 0.3);
        cairo_line_to(c, -s * 0.4, s * 0.42);
        cairo_close_path(c);
    }, style(body, std::max(1.2, s * 0.1), 0.4, 0.2));
    outlineStroke(cr, [=](cairo_t* c) {
        cairo_move_to(c, -s * 0.38, s * 0.16);
        cairo_line_to(c, s * 0.4, s * 0.06);
    }, std::max(1.0, s * 0.08), line);
    cairo_restore(cr);
}

// A heap of chopped pieces around (cx, cy): denser and higher in the middle, drawn from the
// back to the front so the front pieces lie on top.
void chunkPile(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double s, Color body, Color line,
               uint32_t seed) {
    Rng rng(seed);
    struct P { double x, y, s, a; };
    std::vector<P> ps;
    for (int i = 0; i < n; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1));
        double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        y -= (1 - d) * ry * 0.9;  // a heap: the middle stands up
        ps.push_back({x, y, s * rng.uniform(0.75, 1.2), rng.uniform(0, kPi)});
    }
    std::sort(ps.begin(), ps.end(), [](const P& a, const P& b) { return a.y < b.y; });
    for (auto& p : ps) chunk(cr, p.x, p.y, p.s, p.a, body, line);
}

// ---------------------------------------------------------------- onion
void onionWholePath(cairo_t* c, double cx, double cy, double r) {
    cairo_move_to(c, cx, cy - r * 1.12);
    cairo_curve_to(c, cx + r * 0.3, cy - r * 0.98, cx + r * 1.05, cy - r * 0.7, cx + r * 1.03, cy + r * 0.02);
    cairo_curve_to(c, cx + r * 1.0, cy + r * 0.6, cx + r * 0.52, cy + r * 0.9, cx, cy + r * 0.9);
    cairo_curve_to(c, cx - r * 0.52, cy + r * 0.9, cx - r * 1.0, cy + r * 0.6, cx - r * 1.03, cy + r * 0.02);
    cairo_curve_to(c, cx - r * 1.05, cy - r * 0.7, cx - r * 0.3, cy - r * 0.98, cx, cy - r * 1.12);
    cairo_close_path(c);
}

void onionWhole(cairo_t* cr, double cx, double cy, double r, bool shadow = true) {
    double ol = outlineFor(2.2 * r);
    if (shadow) groundShadow(cr, cx + r * 0.08, cy + r * 0.86, r * 0.95, r * 0.2);
    // Roots: a little tuft under the bottom.
    for (int i = -2; i <= 2; ++i)
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + i * r * 0.05, cy + r * 0.86);
            cairo_curve_to(c, cx + i * r * 0.1, cy + r * 0.98, cx + i * r * 0.16, cy + r * 1.0, cx + i * r * 0.2, cy + r * 1.04);
        }, std::max(1.5, ol * 0.55), tint(pal::dough, 0.2));
    // The dry tip.
    styledShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, cx - r * 0.12, cy - r * 1.02);
        cairo_curve_to(c, cx - r * 0.05, cy - r * 1.2, cx + r * 0.02, cy - r * 1.3, cx + r * 0.16, cy - r * 1.42);
        cairo_curve_to(c, cx + r * 0.1, cy - r * 1.25, cx + r * 0.12, cy - r * 1.15, cx + r * 0.12, cy - r * 1.02);
        cairo_close_path(c);
    }, style(tint(pal::crust, -0.1), ol * 0.8, 0.2, 0.0));
    styledShape(cr, [=](cairo_t* c) { onionWholePath(c, cx, cy, r); }, style(kOnionSkin, ol, 0.4, 0.25));
    // Skin stripes from the tip down.
    cairo_save(cr);
    cairo_new_path(cr);
    onionWholePath(cr, cx, cy, r);
    cairo_clip(cr);
    for (int k = -2; k <= 2; ++k) {
        if (k == 0) continue;
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx, cy - r * 1.1);
            cairo_curve_to(c, cx + k * r * 0.45, cy - r * 0.7, cx + k * r * 0.45, cy + r * 0.4, cx + k * r * 0.1, cy + r * 0.92);
        }, std::max(1.5, ol * 0.5), withAlpha(tint(pal::crust, -0.35), 0.45));
    }
    cairo_restore(cr);
}

// Half an onion lying cut face up: a rim of skin under a face of rings.
void onionHalf(cairo_t* cr, double cx, double cy, double r, double tilt) {
    double ol = outlineFor(2.2 * r);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    ellipseShape(cr, 0, r * 0.16, r, r * 0.74, kOnionSkin, ol, 0.2, 0.3);
    ellipseShape(cr, 0, 0, r * 0.96, r * 0.66, kOnionFlesh, ol, 0.3, 0.12);
    for (int k = 1; k <= 4; ++k) {
        double f = 1 - k * 0.19;
        outlineStroke(cr, [=](cairo_t* c) { pathEllipse(c, 0, k * r * 0.015, r * 0.96 * f, r * 0.66 * f); },
                      std::max(1.5, ol * 0.5), kOnionRing);
    }
    fillEllipse(cr, 0, r * 0.07, r * 0.12, r * 0.08, withAlpha(mix(pal::basil, pal::cream, 0.6), 0.9));
    cairo_restore(cr);
}

// A half-moon slice standing up a little: face with ring arcs, skin along the curve.
void onionSlice(cairo_t* cr, double cx, double cy, double r, double tilt) {
    double ol = outlineFor(2.5 * r);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    auto face = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, r, kPi, 2 * kPi);
        cairo_close_path(c);
    };
    styledShape(cr, face, style(kOnionFlesh, ol, 0.3, 0.1));
    for (int k = 1; k <= 3; ++k)
        outlineStroke(cr, [=](cairo_t* c) { cairo_arc(c, 0, 0, r * (1 - k * 0.24), kPi * 1.04, kPi * 1.96); },
                      std::max(1.4, ol * 0.45), kOnionRing);
    outlineStroke(cr, [=](cairo_t* c) { cairo_arc(c, 0, 0, r - ol * 0.9, kPi * 1.02, kPi * 1.98); }, ol * 1.1,
                  kOnionSkin);
    outlineStroke(cr, face, ol);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- garlic
void garlicPath(cairo_t* c, double cx, double cy, double r) {
    cairo_move_to(c, cx - r * 0.1, cy - r * 0.82);
    cairo_curve_to(c, cx - r * 0.5, cy - r * 0.7, cx - r * 1.05, cy - r * 0.4, cx - r * 1.02, cy + r * 0.18);
    cairo_curve_to(c, cx - r * 1.0, cy + r * 0.62, cx - r * 0.5, cy + r * 0.78, cx, cy + r * 0.76);
    cairo_curve_to(c, cx + r * 0.5, cy + r * 0.78, cx + r * 1.0, cy + r * 0.62, cx + r * 1.02, cy + r * 0.18);
    cairo_curve_to(c, cx + r * 1.05, cy - r * 0.4, cx + r * 0.5, cy - r * 0.7, cx + r * 0.1, cy - r * 0.82);
    cairo_close_path(c);
}

void garlicWhole(cairo_t* cr, double cx, double cy, double r, bool shadow = true) {
    double ol = outlineFor(2.2 * r);
    if (shadow) groundShadow(cr, cx + r * 0.08, cy + r * 0.74, r * 0.95, r * 0.2);
    for (int i = -3; i <= 3; ++i)
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + i * r * 0.06, cy + r * 0.72);
            cairo_line_to(c, cx + i * r * 0.13, cy + r * 0.86);
        }, std::max(1.5, ol * 0.5), tint(pal::crust, 0.3));
    // The papery neck.
    styledShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, cx - r * 0.16, cy - r * 0.74);
        cairo_curve_to(c, cx - r * 0.1, cy - r * 0.95, cx - r * 0.08, cy - r * 1.1, cx - r * 0.02, cy - r * 1.28);
        cairo_line_to(c, cx + r * 0.1, cy - r * 1.24);
        cairo_curve_to(c, cx + r * 0.08, cy - r * 1.05, cx + r * 0.12, cy - r * 0.92, cx + r * 0.18, cy - r * 0.74);
        cairo_close_path(c);
    }, style(tint(pal::dough, -0.05), ol * 0.8, 0.2, 0.1));
    styledShape(cr, [=](cairo_t* c) { garlicPath(c, cx, cy, r); }, style(kGarlicSkin, ol, 0.5, 0.22));
    // The cloves show as soft ribs; a faint pink streak or two.
    cairo_save(cr);
    cairo_new_path(cr);
    garlicPath(cr, cx, cy, r);
    cairo_clip(cr);
    for (int k = -2; k <= 2; ++k) {
        if (k == 0) continue;
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + k * r * 0.04, cy - r * 0.8);
            cairo_curve_to(c, cx + k * r * 0.42, cy - r * 0.5, cx + k * r * 0.42, cy + r * 0.4, cx + k * r * 0.14, cy + r * 0.78);
        }, std::max(1.5, ol * 0.5), withAlpha(tint(pal::dough, -0.35), 0.55));
    }
    for (int k : {-1, 1})
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + k * r * 0.2, cy - r * 0.6);
            cairo_curve_to(c, cx + k * r * 0.45, cy - r * 0.3, cx + k * r * 0.45, cy + r * 0.1, cx + k * r * 0.35, cy + r * 0.4);
        }, std::max(1.5, ol * 0.6), withAlpha(pal::berry, 0.35));
    cairo_restore(cr);
}

// Half a garlic bulb, cut face up: a ring of clove cells inside the papery rim.
void garlicHalf(cairo_t* cr, double cx, double cy, double r, double tilt) {
    double ol = outlineFor(2.2 * r);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    ellipseShape(cr, 0, r * 0.14, r, r * 0.66, kGarlicSkin, ol, 0.2, 0.3);
    ellipseShape(cr, 0, 0, r * 0.95, r * 0.6, tint(kGarlicSkin, 0.3), ol, 0.2, 0.1);
    int n = 7;
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n + 0.2;
        double x = std::cos(a) * r * 0.52, y = std::sin(a) * r * 0.33;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.64);
        cairo_rotate(cr, a + kPi / 2);
        // A clove's cross-section: a rounded teardrop pointing to the middle.
        styledShape(cr, [=](cairo_t* c) {
            cairo_move_to(c, 0, r * 0.36);
            cairo_curve_to(c, r * 0.36, r * 0.2, r * 0.3, -r * 0.34, 0, -r * 0.34);
            cairo_curve_to(c, -r * 0.3, -r * 0.34, -r * 0.36, r * 0.2, 0, r * 0.36);
            cairo_close_path(c);
        }, style(kGarlicFlesh, ol * 0.7, 0.35, 0.15));
        cairo_restore(cr);
    }
    fillEllipse(cr, 0, 0, r * 0.1, r * 0.07, tint(pal::crust, 0.2));
    cairo_restore(cr);
}

void garlicSlice(cairo_t* cr, double cx, double cy, double s, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    ellipseShape(cr, 0, 0, s, s * 0.68, kGarlicFlesh, std::max(1.5, s * 0.12), 0.4, 0.15);
    outlineStroke(cr, [=](cairo_t* c) { pathEllipse(c, 0, 0, s * 0.55, s * 0.32); }, std::max(1.0, s * 0.07),
                  withAlpha(tint(pal::cheese, -0.2), 0.55));
    cairo_restore(cr);
}

// A single peeled clove (what is left of the bulb while slicing).
void garlicClove(cairo_t* cr, double cx, double cy, double s, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    styledShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, -s, s * 0.35);
        cairo_curve_to(c, -s * 0.9, -s * 0.45, s * 0.3, -s * 0.7, s * 1.05, -s * 0.1);
        cairo_curve_to(c, s * 0.6, s * 0.35, 0, s * 0.5, -s, s * 0.35);
        cairo_close_path(c);
    }, style(kGarlicFlesh, std::max(1.5, s * 0.09), 0.45, 0.2));
    cairo_restore(cr);
}

// ---------------------------------------------------------------- bowls
// A round bowl: `rimY` is the middle of its mouth, `rx`/`ry` the outer rim, `depth` from the
// rim's middle down to the foot. The back is drawn first, the contents after it and the front
// wall last, so what lies in the bowl disappears behind its front edge.
struct BowlGeo {
    double cx, rimY, rx, ry, depth;
    double t() const { return std::max(5.0, rx * 0.08); }  // rim thickness
    double irx() const { return rx - t(); }
    double iry() const { return ry - t() * 0.6; }
    double ol() const { return outlineFor(2.4 * rx); }
};

void bowlBodyPath(cairo_t* c, const BowlGeo& g) {
    double footW = g.rx * 0.42, footY = g.rimY + g.depth;
    cairo_move_to(c, g.cx - g.rx, g.rimY);
    cairo_curve_to(c, g.cx - g.rx, g.rimY + g.depth * 0.7, g.cx - footW * 1.3, footY - g.depth * 0.08, g.cx - footW, footY);
    cairo_line_to(c, g.cx + footW, footY);
    cairo_curve_to(c, g.cx + footW * 1.3, footY - g.depth * 0.08, g.cx + g.rx, g.rimY + g.depth * 0.7, g.cx + g.rx, g.rimY);
}

void bowlBack(cairo_t* cr, const BowlGeo& g, bool shadow = true) {
    double ol = g.ol();
    if (shadow) groundShadow(cr, g.cx + g.rx * 0.05, g.rimY + g.depth, g.rx * 0.85, g.ry * 0.35);
    styledShape(cr, [&](cairo_t* c) {
        bowlBodyPath(c, g);
        ellipseArc(c, g.cx, g.rimY, g.rx, g.ry, 0, kPi, false);
        cairo_close_path(c);
    }, style(kBowl, ol));
    ellipseShape(cr, g.cx, g.rimY, g.rx, g.ry, tint(kBowl, 0.3), ol, 0.0, 0.0);
    ellipseShape(cr, g.cx, g.rimY, g.irx(), g.iry(), kBowlInside, ol * 0.8, 0.0, 0.0);
    // The inside is darker at the back.
    cairo_save(cr);
    cairo_new_path(cr);
    pathEllipse(cr, g.cx, g.rimY, g.irx() - 1, g.iry() - 1);
    cairo_clip(cr);
    verticalGradient(cr, g.cx - g.rx, g.rimY - g.iry(), 2 * g.rx, 2 * g.iry(), withAlpha(tint(kBowl, -0.35), 0.45),
                     withAlpha(pal::white, 0.0));
    cairo_restore(cr);
}

void bowlFront(cairo_t* cr, const BowlGeo& g) {
    double ol = g.ol();
    // The front wall, whose top edge is the front of the rim's inner edge.
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, g.cx - g.irx(), g.rimY);
        ellipseArc(c, g.cx, g.rimY, g.irx(), g.iry(), kPi, 0, true);
        cairo_line_to(c, g.cx + g.rx, g.rimY);
        double footW = g.rx * 0.42, footY = g.rimY + g.depth;
        cairo_curve_to(c, g.cx + g.rx, g.rimY + g.depth * 0.7, g.cx + footW * 1.3, footY - g.depth * 0.08, g.cx + footW, footY);
        cairo_line_to(c, g.cx - footW, footY);
        cairo_curve_to(c, g.cx - footW * 1.3, footY - g.depth * 0.08, g.cx - g.rx, g.rimY + g.depth * 0.7, g.cx - g.rx, g.rimY);
        cairo_close_path(c);
    }, style(kBowl, ol));
    // The rim's front band, lighter, as on the back.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, g.cx - g.rx - 10, g.rimY, 2 * g.rx + 20, g.ry + 10);  // only the front half
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pathEllipse(cr, g.cx, g.rimY, g.rx - ol / 2, g.ry - ol / 2);
    pathEllipse(cr, g.cx, g.rimY, g.irx() + ol * 0.4, g.iry() + ol * 0.4);
    setColor(cr, tint(kBowl, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    outlineStroke(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        ellipseArc(c, g.cx, g.rimY, g.irx(), g.iry(), kPi, 0, true);
    }, ol * 0.8);
    outlineStroke(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        ellipseArc(c, g.cx, g.rimY, g.rx, g.ry, kPi, 0, true);
    }, ol);
    // A gloss stripe on the front wall.
    outlineStroke(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        ellipseArc(c, g.cx, g.rimY + g.depth * 0.28, g.rx * 0.8, g.depth * 0.45, kPi * 0.68, kPi * 0.85, false);
    }, std::max(3.0, g.rx * 0.07), withAlpha(pal::white, 0.5));
}

// ---------------------------------------------------------------- step 1: board, knife, bowls
// The board lies with its left edge 20 from the screen's left, centred at 320; the cutting
// rect is 129..445 across it and 80..388 up it, so the vegetable sits at (287, 234) from the
// board's bottom-left: (287, 206) here.
constexpr int kBoardW = 574, kBoardH = 440;
constexpr double kVegX = 287, kVegY = kBoardH - 234.0;

void drawBoard(cairo_t* cr, int w, int h) {
    double ol = outlineFor(w);
    double edge = 20;  // the board's thickness, seen at its front
    groundShadow(cr, w / 2.0 + 6, h - 22, w / 2.0 - 10, 26, 0.25);
    Color top = tint(pal::wood, 0.25), side = tint(pal::wood, -0.12);
    rrectShape(cr, 6, 10 + edge, w - 12, h - 26 - edge, 46, side, ol, 0.0, 0.2);
    auto face = [=](cairo_t* c) {
        pathRoundedRect(c, 6, 8, w - 12, h - 26 - edge, 46);
        // The hanging hole near the left end.
        cairo_new_sub_path(c);
        cairo_arc_negative(c, 44, (h - edge) / 2.0, 14, 2 * kPi, 0);
        cairo_close_path(c);
    };
    styledShape(cr, face, style(top, ol, 0.0, 0.12));  // a highlight blob reads as a smear this big
    // Grain, and a few knife marks in the middle where the chopping happens.
    Rng rng(811);
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        double y = 50 + i * 60 + rng.uniform(-8, 8);
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, 80, y);
            cairo_curve_to(c, w * 0.35, y - 10, w * 0.65, y + 10, w - 40, y);
        }, 3, withAlpha(tint(pal::wood, -0.3), 0.35));
    }
    for (int i = 0; i < 8; ++i) {
        double x = kVegX + rng.uniform(-130, 130), y = kVegY + rng.uniform(-90, 90), a = rng.uniform(-0.5, 0.5);
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, x - 16 * std::cos(a), y - 16 * std::sin(a));
            cairo_line_to(c, x + 16 * std::cos(a), y + 16 * std::sin(a));
        }, 2, withAlpha(tint(pal::wood, -0.3), 0.3));
    }
    cairo_restore(cr);
}

// Onion on the board: 0 whole, 1 halved, 2 sliced, 3 chopped.
void drawOnionStage(cairo_t* cr, int stage) {
    double cx = kVegX, cy = kVegY;
    if (stage == 0) {
        onionWhole(cr, cx, cy + 12, 118);
    } else if (stage == 1) {
        groundShadow(cr, cx, cy + 80, 210, 32, 0.2);
        onionHalf(cr, cx - 100, cy + 16, 102, -0.12);
        onionHalf(cr, cx + 100, cy + 22, 102, 0.14);
    } else if (stage == 2) {
        groundShadow(cr, cx, cy + 76, 215, 30, 0.2);
        // What is left of the halves, and rows of half-moon slices fanned out before them.
        onionHalf(cr, cx + 150, cy - 14, 70, 0.2);
        for (int i = 0; i < 4; ++i) onionSlice(cr, cx - 120 + i * 58, cy - 18, 58, 0.15 - i * 0.06);
        for (int i = 0; i < 6; ++i) onionSlice(cr, cx - 170 + i * 50, cy + 60 - (i % 2) * 6, 66, -0.22 + i * 0.04);
    } else {
        groundShadow(cr, cx, cy + 70, 185, 32, 0.2);
        chunkPile(cr, cx, cy + 26, 165, 70, 200, 27, kOnionFlesh, kOnionRing, 821);
    }
}

// Garlic on the board: 1 whole, 2 halved, 3 sliced, 4 chopped.
void drawGarlicStage(cairo_t* cr, int stage) {
    double cx = kVegX, cy = kVegY;
    if (stage == 1) {
        garlicWhole(cr, cx, cy + 16, 112);
    } else if (stage == 2) {
        groundShadow(cr, cx, cy + 76, 200, 30, 0.2);
        garlicHalf(cr, cx - 96, cy + 18, 96, -0.1);
        garlicHalf(cr, cx + 96, cy + 24, 96, 0.12);
    } else if (stage == 3) {
        groundShadow(cr, cx, cy + 72, 200, 30, 0.2);
        garlicClove(cr, cx + 140, cy - 24, 46, -0.3);
        garlicClove(cr, cx + 170, cy + 30, 42, 0.4);
        Rng rng(831);
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 6; ++i)
                garlicSlice(cr, cx - 175 + i * 46 + row * 16 + rng.uniform(-5, 5), cy - 36 + row * 44 + rng.uniform(-5, 5), 25,
                            rng.uniform(-0.6, 0.6));
    } else {
        groundShadow(cr, cx, cy + 66, 170, 30, 0.2);
        chunkPile(cr, cx, cy + 24, 150, 64, 230, 18, kGarlicFlesh, withAlpha(tint(pal::cheese, -0.25), 0.6), 841);
    }
}

// The knife is judged at its top-right corner (anchor (1, 1), no response point), so the tip
// of the blade is that corner and the handle reaches down to the lower left.
constexpr int kKnifeW = 300, kKnifeH = 190;

void drawKnife(cairo_t* cr, int w, int h, bool held) {
    double ol = outlineFor(260);
    double tx = w - 6.0, ty = 6.0;
    double ang = std::atan2(h - 22.0 - ty, 18.0 - tx);  // from the tip towards the handle's end
    if (held) ang -= 0.07;                             // tipped down a little: chopping
    double len = std::hypot(h - 22.0 - ty, 18.0 - tx);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, ang);
    // Along +x from the tip: blade to 200, bolster, handle to len. The edge is on +y's side,
    // which after the turn faces down to the right, at the board.
    double bl = len * 0.6;
    styledShape(cr, [=](cairo_t* c) {
        cairo_move_to(c, 0, 0);
        cairo_curve_to(c, bl * 0.3, -4, bl * 0.7, -6, bl, -8);
        cairo_line_to(c, bl, 40);
        cairo_curve_to(c, bl * 0.6, 42, bl * 0.2, 30, 0, 0);
        cairo_close_path(c);
    }, style(tint(pal::steel, 0.2), ol, 0.5, 0.2));
    outlineStroke(cr, [=](cairo_t* c) {
        cairo_move_to(c, bl * 0.12, 10);
        cairo_curve_to(c, bl * 0.35, 26, bl * 0.7, 34, bl * 0.96, 34);
    }, 3, withAlpha(pal::white, 0.75));
    rrectShape(cr, bl - 4, -12, 16, 56, 5, tint(pal::steel, -0.2), ol, 0.2, 0.1);
    rrectShape(cr, bl + 10, -4, len - bl - 10, 36, 16, pal::tomato, ol, 0.35, 0.25);
    for (double f : {0.3, 0.7}) fillEllipse(cr, bl + 10 + (len - bl - 10) * f, 14, 5, 5, pal::cream);
    cairo_restore(cr);
    if (held) {  // a glint on the blade while it is in the hand
        sparkle(cr, w - 92.0, 34.0, 30, pal::white);
        sparkle(cr, w - 150.0, 64.0, 18, pal::white);
    }
}

// The step 1 bowls stand with their right edge 20 from the screen's right, 20 up. The chopped
// vegetable, flown over from the board at half size, ends centred 104.5 left of that edge and
// 217 up: the mouth is centred in a 210-wide bowl, set as high as a bowl's rim can be.
constexpr int kBowl1W = 210, kBowl1H = 250;
const BowlGeo kBowl1{105, 150, 98, 30, 86};

void drawStep1Bowl(cairo_t* cr, int content) {
    const BowlGeo& g = kBowl1;
    bowlBack(cr, g);
    if (content == 1) onionWhole(cr, g.cx + 2, g.rimY - 52, 62, false);
    if (content == 2) garlicWhole(cr, g.cx + 2, g.rimY - 46, 60, false);
    if (content) bowlFront(cr, g);
}

// The chopped onion (onion4) or garlic (garlic5) laid on the empty bowl, in the bowl's size.
void drawStep1BowlPile(cairo_t* cr, bool garlic) {
    const BowlGeo& g = kBowl1;
    if (garlic)
        chunkPile(cr, g.cx, g.rimY - 4, 76, 30, 110, 11, kGarlicFlesh, withAlpha(tint(pal::cheese, -0.25), 0.6), 842);
    else
        chunkPile(cr, g.cx, g.rimY - 4, 78, 30, 90, 14, kOnionFlesh, kOnionRing, 822);
    bowlFront(cr, g);
}

// ---------------------------------------------------------------- step 1 background
void drawRisottoKitchen(cairo_t* cr, int w, int h) {
    // The counter the chopping happens on: a narrow peach tiled wall at the back, with onions
    // and garlic hanging from two rails, and a wide, quiet light-wood top.
    double wallH = 118;
    Color tile = mix(pal::cream, pal::tomato, 0.14), grout = mix(pal::cream, pal::tomato, 0.3);
    setColor(cr, tile);
    cairo_rectangle(cr, 0, 0, w, wallH);
    cairo_fill(cr);
    setColor(cr, grout);
    cairo_set_line_width(cr, 3);
    for (double y = 0; y <= wallH; y += 48) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    for (double x = 0; x <= w; x += 48) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, wallH);
    }
    cairo_stroke(cr);
    for (double y = 0; y < wallH; y += 96)
        for (double x = 0; x < w; x += 96) {
            setColor(cr, withAlpha(pal::white, 0.3));
            pathRoundedRect(cr, x + 8, y + 8, 16, 6, 3);
            cairo_fill(cr);
        }
    // Rails with hanging onions and garlic over the board and over the bowls, inside the
    // design area (220 .. 1180 here); the middle, where the knife rests, stays quiet.
    for (double rx : {290.0, w - 410.0}) {
        // The design area's top is at 40 here: the rail hangs just below it.
        rrectShape(cr, rx, 44, 180, 10, 5, pal::steel, 3.5, 0.3, 0.2);
        for (int i = 0; i < 3; ++i) {
            double x = rx + 30 + i * 60;
            outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, x, 52); cairo_line_to(c, x, 62); }, 3);
            if (i == 1) garlicWhole(cr, x, 83, 18, false);
            else onionWhole(cr, x, 86, 19, false);
        }
    }
    // Back edge of the counter, then the top in wide planks.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -20, wallH - 8, w + 40, 28, 8); },
                style(tint(pal::wood, 0.1), 5, 0.2, 0.2));
    Color a = mix(pal::dough, pal::cream, 0.35), b = mix(pal::dough, pal::cream, 0.2);
    Rng rng(851);
    int i = 0;
    for (double y = wallH + 20; y < h; y += 120, ++i) {
        setColor(cr, i % 2 ? a : b);
        cairo_rectangle(cr, 0, y, w, 120);
        cairo_fill(cr);
        setColor(cr, withAlpha(pal::outline, 0.14));
        cairo_rectangle(cr, 0, y, w, 3);
        cairo_fill(cr);
        for (int g = 0; g < 5; ++g) {
            double gy = y + rng.uniform(20, 100), gx = rng.uniform(0, w);
            outlineStroke(cr, [=](cairo_t* c) {
                cairo_move_to(c, gx, gy);
                cairo_curve_to(c, gx + 80, gy - 6, gx + 160, gy + 6, gx + 260, gy);
            }, 2.5, withAlpha(pal::outline, 0.07));
        }
    }
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h * 0.55, 120, w / 2.0, h * 0.55, w * 0.65);
    cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.35, 0.2, 0.1, 0.12);
    cairo_set_source(cr, v);
    cairo_rectangle(cr, 0, wallH + 20, w, h - wallH - 20);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

// ---------------------------------------------------------------- step 2: table
void drawRisottoTable(cairo_t* cr, int w, int h) {
    // Laid over the peach wall: only the worktop is opaque. Everything of the step stands on it
    // up to 430 points above the bottom (the skillet's back rim), so its back edge is at 440.
    double top = 240, edge = 700;
    groundShadow(cr, w / 2.0, top + 4, w * 0.6, 12, 0.18);
    Color far = mix(pal::cream, pal::wood, 0.35), near = mix(pal::cream, pal::wood, 0.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, edge);
    cairo_pattern_add_color_stop_rgb(g, 0, far.r, far.g, far.b);
    cairo_pattern_add_color_stop_rgb(g, 1, near.r, near.g, near.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, top, w, edge - top);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Planks across, a fine grain.
    Rng rng(861);
    for (double y = top + 90; y < edge; y += 95)
        outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, 0, y); cairo_line_to(c, w, y); }, 3, withAlpha(pal::outline, 0.14));
    for (int i = 0; i < 40; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(top + 10, edge - 10);
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, x, y);
            cairo_curve_to(c, x + 50, y - 4, x + 110, y + 4, x + 170, y);
        }, 2.5, withAlpha(pal::outline, 0.07));
    }
    outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, 0, top); cairo_line_to(c, w, top); }, 5);
    styledShape(cr, [=](cairo_t* c) { cairo_rectangle(c, -10, edge, w + 20, h - edge + 10); },
                style(tint(pal::wood, -0.05), 5, 0.0, 0.2));
}

// ---------------------------------------------------------------- step 2: stove and switch
// The stove rests centred at (250, 170), 480 x 260, like the pasta's stove: the flames it
// shows are the pasta's fire0/1.png at its (0, 0), drawn round a burner ring at (235, 128)
// from the bottom-left, so this burner is there too. The skillet rests centred at (300, 280);
// its pan's base comes down to about 180 on the screen, just over that ring. The hand is placed
// at (392, 156), pointing down to the left at the knob at (306, 52) on the front panel. In cairo
// terms, y = 260 - those heights.
constexpr int kStoveW = 480, kStoveH = 260;
constexpr double kKnobX = 306, kKnobY = kStoveH - 52.0, kKnobR = 33;
constexpr double kBurnerX = 235, kBurnerY = kStoveH - 128.0, kBurnerRx = 104, kBurnerRy = 22;
constexpr double kPanelTop = 160;  // the front panel (what the switch shows) starts here
constexpr double kHandX = 392, kHandY = kStoveH - 156.0;
constexpr int kHandW = 140, kHandH = 140;
constexpr double kBodyL = 12, kBodyR = 468;

void stoveFront(cairo_t* cr, bool on) {
    double ol = outlineFor(460);
    styledShape(cr, [](cairo_t* c) { pathRoundedRect(c, kBodyL, kPanelTop, kBodyR - kBodyL, 90, 18); },
                style(pal::tomato, ol, 0.25, 0.2));
    // A cream strip under the top's edge, and the little marks round the knob.
    rrectShape(cr, kBodyL + 16, kPanelTop + 10, kBodyR - kBodyL - 32, 10, 5, tint(pal::tomato, 0.35), 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        double a = -kPi * 0.5 + (i - 2) * 0.55;
        fillEllipse(cr, kKnobX + std::cos(a) * (kKnobR + 9), kKnobY + std::sin(a) * (kKnobR + 9), 3, 3,
                    withAlpha(pal::cream, 0.9));
    }
    // The knob: white, its pointer up when off and turned to the right when on.
    groundShadow(cr, kKnobX + 4, kKnobY + 5, kKnobR + 3, kKnobR + 2, 0.3);
    ellipseShape(cr, kKnobX, kKnobY, kKnobR, kKnobR, pal::cream, ol, 0.45, 0.25);
    ellipseShape(cr, kKnobX, kKnobY, kKnobR * 0.62, kKnobR * 0.62, pal::white, ol * 0.6, 0.3, 0.1);
    double pa = on ? 0.0 : -kPi / 2;
    auto pointer = [=](cairo_t* c) {
        cairo_move_to(c, kKnobX + std::cos(pa) * kKnobR * 0.12, kKnobY + std::sin(pa) * kKnobR * 0.12);
        cairo_line_to(c, kKnobX + std::cos(pa) * kKnobR * 0.8, kKnobY + std::sin(pa) * kKnobR * 0.8);
    };
    outlineStroke(cr, pointer, 9, pal::outline);
    outlineStroke(cr, pointer, 4.5, pal::tomato);
    // The lamp left of the knob lights up with the flame.
    double lx = 196, ly = kKnobY;
    if (on) glow(cr, lx, ly, 28, 28, withAlpha(pal::cheese, 0.85));
    ellipseShape(cr, lx, ly, 12, 12, on ? hex(0xFFB22E) : tint(pal::steel, -0.1), ol * 0.7, 0.5, 0.2);
    // The oven door's handle bar, low on the right, away from the hand.
    rrectShape(cr, 366, kKnobY + 4, 84, 16, 8, pal::cream, ol * 0.8, 0.4, 0.2);
    rrectShape(cr, 40, kKnobY + 4, 110, 16, 8, pal::cream, ol * 0.8, 0.4, 0.2);
}

void drawStove(cairo_t* cr, int w, int h) {
    double ol = outlineFor(460);
    groundShadow(cr, w / 2.0, h - 6, (kBodyR - kBodyL) / 2 + 16, 10, 0.3);
    for (double fx : {kBodyL + 30, kBodyR - 60}) rrectShape(cr, fx, h - 14, 30, 12, 5, tint(pal::steel, -0.4), ol * 0.8, 0, 0);
    // The cooktop, seen from above the front: narrower at the back, a rail along its back.
    styledShape(cr, [](cairo_t* c) {
        cairo_move_to(c, kBodyL + 42, 44);
        cairo_line_to(c, kBodyR - 42, 44);
        cairo_line_to(c, kBodyR, kPanelTop + 6);
        cairo_line_to(c, kBodyL, kPanelTop + 6);
        cairo_close_path(c);
    }, style(tint(pal::cream, -0.04), ol, 0.3, 0.15));
    rrectShape(cr, kBodyL + 44, 24, kBodyR - kBodyL - 88, 24, 10, pal::tomato, ol, 0.3, 0.2);
    // The burner: a dark ring with a grate, the cap in the middle (the flames lick round it).
    ellipseShape(cr, kBurnerX, kBurnerY, kBurnerRx + 14, kBurnerRy + 8, tint(pal::steel, -0.6), ol, 0.1, 0.0);
    ellipseShape(cr, kBurnerX, kBurnerY, kBurnerRx - 30, kBurnerRy - 6, tint(pal::steel, -0.35), ol * 0.7, 0.15, 0.0);
    ellipseShape(cr, kBurnerX, kBurnerY - 2, 28, 7, tint(pal::steel, -0.15), ol * 0.7, 0.4, 0.0);
    for (int i = 0; i < 4; ++i) {
        double a = kPi / 4 + i * kPi / 2;
        outlineStroke(cr, [=](cairo_t* c) {
            cairo_move_to(c, kBurnerX + std::cos(a) * 42, kBurnerY + std::sin(a) * 10);
            cairo_line_to(c, kBurnerX + std::cos(a) * (kBurnerRx + 18), kBurnerY + std::sin(a) * (kBurnerRy + 9));
        }, 8, tint(pal::steel, -0.65));
    }
    stoveFront(cr, false);
}

// The pointing hand: its finger tip low on the left, towards the knob; the sleeve up right.
void drawHand(cairo_t* cr, int, int) {
    ShapeStyle skin = style(hex(0xFFD9B3), 3.5, 0.3, 0.2);
    cairo_save(cr);
    cairo_translate(cr, 14, 124);   // the finger tip
    cairo_rotate(cr, kPi / 4);      // the drawing's fist, above its tip, goes up to the right
    cairo_scale(cr, 0.86, 0.86);
    // Drawn pointing down (+y) with the tip at (0, 0): sleeve, fist, finger, nail.
    styledShape(cr, [](cairo_t* c) { pathRoundedRect(c, -34, -142, 68, 36, 12); }, style(pal::sky, 3.5, 0.3, 0.2));
    styledShape(cr, [](cairo_t* c) { pathRoundedRect(c, -30, -112, 62, 62, 24); }, skin);
    styledShape(cr, [](cairo_t* c) { pathRoundedRect(c, -12, -64, 24, 64, 12); }, skin);
    for (double y : {-98.0, -82.0, -66.0})
        outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, 14, y); cairo_line_to(c, 30, y); }, 3,
                      withAlpha(pal::outline, 0.6));
    fillEllipse(cr, 0, -11, 6, 7, tint(hex(0xFFD9B3), 0.5));
    cairo_restore(cr);
}

// The switch: the stove's whole front, the same size and spot as the stove. It is drawn over
// the stove and its children, so it holds only the front panel and is cleared round the burner
// (where the flames' front tongues reach down to the panel) and wherever the hand shows during
// its tapping move.
void drawSwitch(cairo_t* cr, bool on) {
    stoveFront(cr, on);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_new_path(cr);
    pathEllipse(cr, kBurnerX, kBurnerY, kBurnerRx + 30, kBurnerRy + 18);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_surface_t* hand = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kHandW, kHandH);
    cairo_t* hc = cairo_create(hand);
    drawHand(hc, kHandW, kHandH);
    cairo_destroy(hc);
    double x0 = kHandX - kHandW / 2.0, y0 = kHandY - kHandH / 2.0;
    // The hands tap by up to 8 towards the lower left; one more point all round for the edges.
    for (int d = -1; d <= 9; ++d)
        for (int e = -1; e <= 1; ++e) {
            cairo_set_source_surface(cr, hand, x0 - d + e, y0 + d + e);
            cairo_paint(cr);
        }
    cairo_surface_destroy(hand);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- step 2: skillet
// skillet.png is 480 x 300. Its pan is centred at (199, 145) from the bottom-left: 41 left of
// and 5 below the middle, the centre of the first and second ingredient rects (-151 .. 69 and
// -151 .. 29 across them). Its base comes down to about 180 on the screen, over the stove's
// burner ring. The handle rises to the right. Everything cooked is drawn in these coordinates
// (y = 300 - height).
constexpr int kSkW = 480, kSkH = 300;
constexpr double kPanX = 199, kPanY = kSkH - 145.0;
constexpr double kRimRx = 166, kRimRy = 72;
constexpr double kInRx = 150, kInRy = 61;
constexpr double kPanDepth = 26;

void panInsidePath(cairo_t* c) { pathEllipse(c, kPanX, kPanY + 2, kInRx, kInRy); }

void drawSkillet(cairo_t* cr) {
    double ol = outlineFor(420);
    // Handle: a red grip on a steel stem, rising to the right behind the rim.
    outlineStroke(cr, [](cairo_t* c) { cairo_move_to(c, kPanX + kRimRx - 30, kPanY + 4); cairo_line_to(c, 392, 112); }, 26,
                  pal::outline);
    outlineStroke(cr, [](cairo_t* c) { cairo_move_to(c, kPanX + kRimRx - 30, kPanY + 4); cairo_line_to(c, 392, 112); },
                  26 - 2 * ol, tint(pal::steel, -0.2));
    cairo_save(cr);
    cairo_translate(cr, 390, 113);
    cairo_rotate(cr, -0.52);
    rrectShape(cr, -4, -17, 94, 34, 17, pal::tomato, ol, 0.35, 0.25);
    fillEllipse(cr, 74, 0, 6, 6, tint(pal::tomato, -0.45));
    cairo_restore(cr);
    // The outer wall down to a narrower base.
    styledShape(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        ellipseArc(c, kPanX, kPanY, kRimRx, kRimRy, kPi, 2 * kPi);
        cairo_line_to(c, kPanX + kRimRx * 0.93, kPanY + kPanDepth);
        ellipseArc(c, kPanX, kPanY + kPanDepth, kRimRx * 0.93, kRimRy * 0.93, 0, kPi);
        cairo_close_path(c);
    }, style(kPan, ol, 0.2, 0.25));
    ellipseShape(cr, kPanX, kPanY, kRimRx, kRimRy, kPanRim, ol, 0.25, 0.0);
    styledShape(cr, panInsidePath, style(kPanInside, ol * 0.8, 0.0, 0.0));
    // The inside: a soft light patch at the back left, a darker front.
    cairo_save(cr);
    cairo_new_path(cr);
    panInsidePath(cr);
    cairo_clip(cr);
    fillEllipse(cr, kPanX - 40, kPanY - 22, 90, 34, withAlpha(pal::white, 0.08));
    outlineStroke(cr, [](cairo_t* c) { pathEllipse(c, kPanX, kPanY + 8, kInRx * 0.72, kInRy * 0.64); }, 3,
                  withAlpha(pal::white, 0.06));
    cairo_restore(cr);
}

// The pan's front rim, laid over everything in the pan (skillet_1.png, z-order 40).
void drawSkilletFront(cairo_t* cr) {
    double ol = outlineFor(420);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, kPanY, kSkW, kSkH - kPanY);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pathEllipse(cr, kPanX, kPanY, kRimRx, kRimRy);
    pathEllipse(cr, kPanX, kPanY + 2, kInRx, kInRy);
    setColor(cr, kPanRim);
    cairo_fill(cr);
    cairo_restore(cr);
    outlineStroke(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        ellipseArc(c, kPanX, kPanY + 2, kInRx, kInRy, 0, kPi);
    }, ol * 0.8);
    outlineStroke(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        ellipseArc(c, kPanX, kPanY, kRimRx, kRimRy, 0, kPi);
    }, ol);
    outlineStroke(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        ellipseArc(c, kPanX, kPanY, kRimRx - 7, kRimRy - 5, kPi * 0.62, kPi * 0.8);
    }, 4, withAlpha(pal::white, 0.45));
}

// A layer inside the pan, a little smaller than its inside, clipped by nothing at the back:
// food may heap above the back rim, the front rim covers its front.
void panLayerPath(cairo_t* c, double shrink, uint32_t seed) {
    Pts p = wobblyRing(kPanX, kPanY + 6, kInRx * shrink, kInRy * shrink * 0.92, 0.03, 18, seed);
    pathBlob(c, p);
}

void oilPool(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed) {
    Pts p = wobblyRing(cx, cy, rx, ry, 0.06, 14, seed);
    styledShape(cr, [&](cairo_t* c) { pathBlob(c, p); }, style(withAlpha(kOil, 0.8), 2.5, 0.45, 0.1));
    Rng rng(seed + 1);
    for (int i = 0; i < 4; ++i) {
        double x = cx + rng.uniform(-rx * 0.5, rx * 0.5), y = cy + rng.uniform(-ry * 0.4, ry * 0.3);
        outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, x - 14, y + 2); cairo_curve_to(c, x - 5, y - 4, x + 5, y - 4, x + 14, y); },
                      4, withAlpha(pal::white, 0.7));
    }
}

void drawOilInPan(cairo_t* cr) { oilPool(cr, kPanX, kPanY + 8, kInRx * 0.82, kInRy * 0.72, 901); }

void rawRiceHeap(cairo_t* cr, double cx, double cy, double rx, double ry, int n, uint32_t seed) {
    Rng rng(seed);
    Pts p;
    for (int i = 0; i < 12; ++i) {
        double t = kPi + kPi * i / 11, k = 1 + rng.uniform(-0.06, 0.06);
        p.push_back({cx + rx * std::cos(t) * k, cy + ry * 1.5 * std::sin(t) * k});
    }
    p.push_back({cx + rx * 0.92, cy + ry * 0.5});
    p.push_back({cx, cy + ry * 0.75});
    p.push_back({cx - rx * 0.92, cy + ry * 0.5});
    styledShape(cr, [&](cairo_t* c) { pathBlob(c, p); }, style(tint(kRiceRaw, -0.06), 2.5, 0.4, 0.2));
    cairo_save(cr);
    cairo_new_path(cr);
    pathBlob(cr, p);
    cairo_clip(cr);
    for (int i = 0; i < n; ++i) {
        double x = cx + rng.uniform(-rx, rx), y = cy + rng.uniform(-ry * 1.5, ry * 0.7);
        grain(cr, x, y, rx * 0.12 + 3, rng.uniform(0, kPi), i % 4 ? pal::white : tint(kRiceRaw, -0.12));
    }
    cairo_restore(cr);
}

void drawRawRiceInPan(cairo_t* cr) { rawRiceHeap(cr, kPanX + 6, kPanY + 10, 92, 34, 160, 911); }

// Onion and garlic pieces scattered round the rice (skillet1.png lies at (-20, -20) in the
// skillet, so it draws everything 20 right and 20 up of its place in the pan).
void drawOnionGarlicInPan(cairo_t* cr) {
    cairo_translate(cr, 20, -20);
    Rng rng(921);
    for (int i = 0; i < 46; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0.25, 1));
        double x = kPanX + std::cos(a) * kInRx * 0.8 * d, y = kPanY + 8 + std::sin(a) * kInRy * 0.7 * d;
        if (i % 3 == 0) chunk(cr, x, y, 10, rng.uniform(0, kPi), kGarlicFlesh, withAlpha(tint(pal::cheese, -0.25), 0.6));
        else chunk(cr, x, y, 14, rng.uniform(0, kPi), kOnionFlesh, kOnionRing);
    }
}

void drawWaterInPan(cairo_t* cr) {
    // Translucent, so the rice shows through it when it fades in under the water.
    Pts p = wobblyRing(kPanX, kPanY + 6, kInRx * 0.9, kInRy * 0.84, 0.02, 16, 931);
    styledShape(cr, [&](cairo_t* c) { pathBlob(c, p); }, style(withAlpha(pal::sky, 0.3), 2.5, 0.25, 0.0));
    for (int k = 0; k < 3; ++k)
        outlineStroke(cr, [=](cairo_t* c) { pathEllipse(c, kPanX + 20 - k * 10, kPanY + 2, 30 + k * 26, 10 + k * 10); }, 3,
                      withAlpha(pal::white, 0.5 - k * 0.12));
    Rng rng(932);
    for (int i = 0; i < 9; ++i) {
        double x = kPanX + rng.uniform(-110, 110), y = kPanY + 8 + rng.uniform(-40, 40), r = rng.uniform(4, 8);
        outlineStroke(cr, [=](cairo_t* c) { pathEllipse(c, x, y, r, r); }, 2, withAlpha(pal::white, 0.75));
    }
}

void drawPeasInPan(cairo_t* cr) {
    Rng rng(941);
    for (int i = 0; i < 26; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1));
        pea(cr, kPanX + std::cos(a) * kInRx * 0.78 * d, kPanY + 6 + std::sin(a) * kInRy * 0.66 * d, 8);
    }
}

void drawShrimpsInPan(cairo_t* cr) {
    const double spots[4][3] = {{-70, -14, 0.3}, {40, -26, -0.4}, {-20, 26, 2.6}, {84, 20, 1.9}};
    for (auto& s : spots) shrimp(cr, kPanX + s[0], kPanY + s[1], 24, s[2]);
}

// Salt (salt4_skillet.png) lies at (60, 60) in the skillet: 280 x 180 spans the pan's inside,
// and the grains fall where the shaker poured, right of the pan's middle.
constexpr int kSaltW = 280, kSaltH = 180;
void drawSaltInPan(cairo_t* cr) {
    cairo_translate(cr, -60, -(kSkH - 60.0 - kSaltH));  // draw in the skillet's coordinates
    Rng rng(951);
    for (int i = 0; i < 70; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1));
        double x = 236 + std::cos(a) * 70 * d, y = 160 + std::sin(a) * 30 * d;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.uniform(0, kPi));
        rrectShape(cr, -2.6, -2.6, 5.2, 5.2, 1.2, pal::white, 1.1, 0, 0);
        cairo_restore(cr);
    }
}

// The rice in the pan: 2 simmering with the onion (fades in under the water), 3 to 5 while it
// is stirred with the peas and shrimps (these pictures lie over everything, so they show the
// peas and shrimps themselves), creamier at every stage; 5 is the finished risotto.
void drawRiceInPan(cairo_t* cr, int stage) {
    Color base = stage == 2 ? mix(kRiceCooked, pal::crust, 0.12) : mix(kRiceCooked, tint(pal::cheese, 0.2), (stage - 3) * 0.3);
    uint32_t seed = 960 + stage;
    styledShape(cr, [=](cairo_t* c) { panLayerPath(c, 0.97, seed); }, style(base, 2.5, 0.3, 0.22));
    Rng rng(seed);
    cairo_save(cr);
    cairo_new_path(cr);
    panLayerPath(cr, 0.97, seed);
    cairo_clip(cr);
    int grains = stage == 2 ? 260 : 230;
    for (int i = 0; i < grains; ++i) {
        double x = kPanX + rng.uniform(-kInRx, kInRx), y = kPanY + 6 + rng.uniform(-kInRy, kInRy);
        grain(cr, x, y, 11, rng.uniform(0, kPi), i % 3 ? tint(base, 0.55) : tint(base, -0.12), stage == 5 ? 0.2 : 0.4);
    }
    if (stage == 2) {
        for (int i = 0; i < 16; ++i)
            chunk(cr, kPanX + rng.uniform(-110, 110), kPanY + 6 + rng.uniform(-50, 50), 11, rng.uniform(0, kPi), kOnionFlesh,
                  kOnionRing);
    }
    // Broth left in the rice: pools at 3, a little at 4, none once it is creamy.
    int pools = stage == 3 ? 5 : stage == 4 ? 2 : 0;
    for (int i = 0; i < pools; ++i)
        fillEllipse(cr, kPanX + rng.uniform(-100, 100), kPanY + 6 + rng.uniform(-40, 40), rng.uniform(18, 28), rng.uniform(7, 11),
                    withAlpha(pal::sky, 0.45));
    if (stage == 5)  // creamy shine
        for (int i = 0; i < 5; ++i) {
            double x = kPanX + rng.uniform(-90, 90), y = kPanY + rng.uniform(-35, 35);
            outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, x - 16, y + 3); cairo_curve_to(c, x - 6, y - 4, x + 6, y - 4, x + 16, y + 1); },
                          4, withAlpha(pal::white, 0.6));
        }
    cairo_restore(cr);
    if (stage >= 3) {
        // Peas and shrimps get mixed in: scattered at 3, spread evenly by 5.
        Rng mixr(970 + stage);
        int peas = 20;
        for (int i = 0; i < peas; ++i) {
            double a = mixr.uniform(0, 2 * kPi), d = std::sqrt(mixr.uniform(0, 1));
            pea(cr, kPanX + std::cos(a) * kInRx * 0.8 * d, kPanY + 6 + std::sin(a) * kInRy * 0.66 * d, 8);
        }
        const double spots[3][4][3] = {
            {{-70, -14, 0.3}, {40, -26, -0.4}, {-20, 26, 2.6}, {84, 20, 1.9}},
            {{-84, -6, 0.8}, {20, -30, -0.1}, {-30, 22, 2.2}, {92, 4, 1.5}},
            {{-80, -18, 0.5}, {10, -32, 0.0}, {-36, 20, 2.9}, {80, 10, 1.7}}};
        for (auto& s : spots[stage - 3]) shrimp(cr, kPanX + s[0], kPanY + s[1], 23, s[2]);
    }
    if (stage >= 4) {
        // Steam: it is nearly done.
        for (int k = 0; k < (stage == 5 ? 3 : 2); ++k) {
            double x = kPanX - 60 + k * 60 + (stage == 4 ? 30 : 0), y = kPanY - 34;
            auto wisp = [=](cairo_t* c) {
                cairo_move_to(c, x, y);
                cairo_curve_to(c, x - 18, y - 18, x + 18, y - 34, x, y - 52);
                cairo_curve_to(c, x - 12, y - 64, x + 8, y - 74, x + 2, y - 84);
            };
            outlineStroke(cr, wisp, 12, withAlpha(pal::white, 0.25));
            outlineStroke(cr, wisp, 6, withAlpha(pal::white, 0.6));
        }
    }
}

// ---------------------------------------------------------------- step 2: containers
// Each container is drawn with the middle of its mouth at (0, 0) and its body hanging down
// (+y), so a pouring frame can tip it about its mouth.
void oilBottle(cairo_t* cr, double w, double h, bool open) {
    double ol = outlineFor(h * 1.8);
    double neckW = w * 0.3, shoulder = h * 0.34;
    auto body = [=](cairo_t* c) {
        cairo_move_to(c, -neckW / 2, h * 0.04);
        cairo_line_to(c, -neckW / 2, h * 0.18);
        cairo_curve_to(c, -neckW / 2, shoulder - h * 0.06, -w / 2, shoulder - h * 0.04, -w / 2, shoulder + h * 0.06);
        cairo_line_to(c, -w / 2, h - w * 0.16);
        cairo_curve_to(c, -w / 2, h, -w / 2, h, -w / 2 + w * 0.16, h);
        cairo_line_to(c, w / 2 - w * 0.16, h);
        cairo_curve_to(c, w / 2, h, w / 2, h, w / 2, h - w * 0.16);
        cairo_line_to(c, w / 2, shoulder + h * 0.06);
        cairo_curve_to(c, w / 2, shoulder - h * 0.04, neckW / 2, shoulder - h * 0.06, neckW / 2, h * 0.18);
        cairo_line_to(c, neckW / 2, h * 0.04);
        cairo_close_path(c);
    };
    styledShape(cr, body, style(hex(0xC9D96A, 0.95), ol, 0.45, 0.2));
    // The oil inside, below the shoulder.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    setColor(cr, withAlpha(kOil, 0.55));
    cairo_rectangle(cr, -w, shoulder + h * 0.1, 2 * w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    styledShape(cr, body, style(withAlpha(pal::white, 0.0), ol, 0.25, 0.0));
    // Label with an olive, and the cap (off when it pours).
    rrectShape(cr, -w * 0.38, h * 0.5, w * 0.76, h * 0.3, w * 0.1, pal::cream, ol * 0.8, 0.2, 0.1);
    ellipseShape(cr, -w * 0.04, h * 0.65, w * 0.14, w * 0.1, pal::basil, ol * 0.6, 0.4, 0.2);
    outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, w * 0.08, h * 0.6); cairo_curve_to(c, w * 0.16, h * 0.56, w * 0.2, h * 0.58, w * 0.24, h * 0.6); },
                  ol * 0.6, tint(pal::basil, -0.3));
    if (!open) rrectShape(cr, -neckW * 0.7, -h * 0.05, neckW * 1.4, h * 0.1, h * 0.03, pal::tomato, ol * 0.8);
    else rrectShape(cr, -neckW * 0.62, 0, neckW * 1.24, h * 0.04, h * 0.02, hex(0xC9D96A), ol * 0.7, 0.3, 0);
}

// A glass measuring jug: spout on the left (-x), handle on the right. `tilt` is the turn it
// is drawn with, so the water surface inside stays level.
void waterJug(cairo_t* cr, double w, double h, double tilt) {
    double ol = outlineFor(h * 2);
    auto body = [=](cairo_t* c) {
        cairo_move_to(c, -w * 0.5, -h * 0.04);
        cairo_line_to(c, w * 0.36, 0);
        cairo_curve_to(c, w * 0.36, h * 0.4, w * 0.4, h * 0.7, w * 0.36, h);
        cairo_line_to(c, -w * 0.32, h);
        cairo_curve_to(c, -w * 0.36, h * 0.7, -w * 0.32, h * 0.3, -w * 0.36, h * 0.1);
        cairo_close_path(c);
    };
    auto handle = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.34, h * 0.16);
        cairo_curve_to(c, w * 0.74, h * 0.12, w * 0.74, h * 0.78, w * 0.37, h * 0.72);
    };
    outlineStroke(cr, handle, w * 0.14, pal::outline);
    outlineStroke(cr, handle, w * 0.14 - 2 * ol, tint(pal::sky, 0.6));
    styledShape(cr, body, style(withAlpha(tint(pal::sky, 0.7), 0.9), ol, 0.45, 0.08));
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    cairo_rotate(cr, -tilt);
    double level = tilt == 0 ? h * 0.3 : -h * 0.05;
    setColor(cr, withAlpha(pal::sky, 0.95));
    cairo_rectangle(cr, -3 * h, level, 6 * h, 3 * h);
    cairo_fill(cr);
    setColor(cr, withAlpha(pal::white, 0.5));
    cairo_rectangle(cr, -3 * h, level, 6 * h, h * 0.04);
    cairo_fill(cr);
    cairo_restore(cr);
    // Measuring marks on the glass.
    for (int i = 0; i < 3; ++i)
        outlineStroke(cr, [=](cairo_t* c) { cairo_move_to(c, -w * 0.22, h * (0.35 + i * 0.18)); cairo_line_to(c, -w * 0.06, h * (0.35 + i * 0.18)); },
                      ol * 0.6, withAlpha(pal::white, 0.9));
    styledShape(cr, body, style(withAlpha(pal::white, 0.0), ol, 0.3, 0.0));
}

void saltShaker(cairo_t* cr, double w, double h) {
    double ol = outlineFor(h * 2);
    double capH = h * 0.26;
    rrectShape(cr, -w / 2, capH * 0.85, w, h - capH * 0.85, w * 0.32, pal::white, ol, 0.35, 0.22);
    // A little red heart on the front: the salt of this kitchen.
    symbolHeart(cr, 0, h * 0.62, w * 0.38, tint(pal::tomato, 0.1));
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, -w * 0.44, capH);
        cairo_curve_to(k, -w * 0.44, -capH * 0.25, w * 0.44, -capH * 0.25, w * 0.44, capH);
        cairo_close_path(k);
    }, style(pal::tomato, ol, 0.4, 0.2));
    for (int i = -1; i <= 1; ++i) fillEllipse(cr, i * w * 0.16, capH * 0.4, w * 0.045, w * 0.045, pal::outline);
}

// A stream from (x, y0) down to y1.
void stream(cairo_t* cr, double x, double y0, double y1, double width, Color c, uint32_t seed) {
    if (y1 <= y0) return;
    auto band = [=](cairo_t* k) {
        int n = 8;
        cairo_move_to(k, x - width * 0.5, y0);
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, y = y0 + (y1 - y0) * t;
            cairo_line_to(k, x - width * (0.5 - 0.12 * t) + 2.5 * std::sin(t * 9), y);
        }
        for (int i = n; i >= 0; --i) {
            double t = double(i) / n, y = y0 + (y1 - y0) * t;
            cairo_line_to(k, x + width * (0.5 - 0.12 * t) + 2.5 * std::sin(t * 9 + 1), y);
        }
        cairo_close_path(k);
    };
    styledShape(cr, band, style(withAlpha(c, 0.9), 2.2, 0.4, 0.1));
    Rng rng(seed);
    int dots = int((y1 - y0) / 12);
    for (int i = 0; i < dots; ++i)
        fillEllipse(cr, x + rng.uniform(-width * 0.25, width * 0.25), rng.uniform(y0, y1), 2.5, 3.5, withAlpha(pal::white, 0.7));
}

// Grains falling from the shaker's holes in a narrow cone.
void saltFall(cairo_t* cr, double x0, double y0, double x1, double y1, int n, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double t = rng.uniform(0, 1), spread = 4 + t * 16;
        double x = x0 + (x1 - x0) * t + rng.uniform(-spread, spread), y = y0 + (y1 - y0) * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.uniform(0, kPi));
        rrectShape(cr, -2.6, -2.6, 5.2, 5.2, 1.2, pal::white, 1.1, 0, 0);
        cairo_restore(cr);
    }
}

// A pouring frame is added to the skillet centred at a point of the skillet (from its
// bottom-left); its picture is drawn in skillet coordinates through this shift.
struct PourFrame {
    double ax, ay;  // where its centre lies in the skillet, from the skillet's bottom-left
    int w, h;
    void enter(cairo_t* cr) const { cairo_translate(cr, w / 2.0 - ax, h / 2.0 - (kSkH - ay)); }
};
// oil1..3 at (90, 150): the bottle tips over the pan's left side.
constexpr PourFrame kOilPour{90, 150, 300, 420};
// water1..3 at (350, 255): the jug above the handle pours down to the left.
constexpr PourFrame kWaterPour{350, 255, 320, 340};
// salt1..3 at (300, 185): the shaker right of the middle shakes down to the left.
constexpr PourFrame kSaltPour{300, 185, 240, 280};

// Frame f (1..3): tipped further each time, the stream longer until it reaches the pan, and in
// the last frame the first of what the pan will hold.
void drawOilPour(cairo_t* cr, int f) {
    kOilPour.enter(cr);
    const double ang[3] = {100, 114, 128};
    double lx = 168, ly = kPanY + 8;  // where the oil lands
    double mx = 172, my = 80;         // the bottle's mouth
    double frac[3] = {0.3, 0.65, 1.0};
    if (f == 3) oilPool(cr, lx, ly, 48, 18, 903);
    stream(cr, mx + 2, my + 6, my + 6 + (ly - my - 6) * frac[f - 1], 12, kOil, 904 + f);
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, ang[f - 1] * kPi / 180);
    oilBottle(cr, 76, 160, true);
    cairo_restore(cr);
}

void drawWaterPour(cairo_t* cr, int f) {
    kWaterPour.enter(cr);
    const double ang[3] = {50, 64, 78};
    double ly = kPanY + 4;
    double mx = 272, my = 0;  // the middle of the jug's mouth
    double frac[3] = {0.3, 0.65, 1.0};
    double t = -ang[f - 1] * kPi / 180;
    // The water leaves from the spout's tip, at (-0.5, -0.04) of the jug's size from the mouth.
    double jw = 124, sx = mx + (-0.5 * jw) * std::cos(t) - (-0.04 * jw) * std::sin(t);
    double sy = my + (-0.5 * jw) * std::sin(t) + (-0.04 * jw) * std::cos(t);
    if (f == 3) fillEllipse(cr, sx, ly, 56, 20, withAlpha(pal::sky, 0.55));
    stream(cr, sx, sy + 4, sy + 4 + (ly - sy - 4) * frac[f - 1], 20, pal::sky, 934 + f);
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, t);
    waterJug(cr, jw, jw, t);
    cairo_restore(cr);
}

void drawSaltPour(cairo_t* cr, int f) {
    kSaltPour.enter(cr);
    const double ang[3] = {120, 135, 150};
    double mx = 250, my = 66;
    double frac[3] = {0.35, 0.7, 1.0};
    double ly = 160;
    int n[3] = {10, 22, 34};
    saltFall(cr, mx - 8, my + 10, 236, my + 10 + (ly - my - 10) * frac[f - 1], n[f - 1], 952 + f);
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, -ang[f - 1] * kPi / 180);
    saltShaker(cr, 70, 122);
    cairo_restore(cr);
    // Shake marks beside the shaker.
    for (int i = 0; i < 2; ++i)
        outlineStroke(cr, [=](cairo_t* c) { cairo_arc(c, mx + 58, my - 44, 40 + i * 14, -kPi * 0.35, kPi * 0.05); }, 4,
                      withAlpha(pal::outline, 0.45));
}

// The step 2 bowls: rice, onion and garlic, peas and shrimps come in the same bowl, so the
// one empty bowl (bowl1.png) that stands in for each of them after pouring has their size.
// Right edges 660 to 870 from the left, bottoms 50 and 200: 170 x 130 leaves them clear of
// one another and of the stove.
constexpr int kBowl2W = 170, kBowl2H = 130;
const BowlGeo kBowl2{85, 58, 80, 24, 62};

void drawStep2Bowl(cairo_t* cr, int content) {
    const BowlGeo& g = kBowl2;
    bowlBack(cr, g);
    switch (content) {
    case 1:  // raw rice
        rawRiceHeap(cr, g.cx, g.rimY + 4, 66, 24, 90, 912);
        break;
    case 2:  // chopped onion and garlic
        chunkPile(cr, g.cx - 16, g.rimY - 4, 50, 18, 34, 12, kOnionFlesh, kOnionRing, 823);
        chunkPile(cr, g.cx + 26, g.rimY - 2, 38, 14, 30, 9, kGarlicFlesh, withAlpha(tint(pal::cheese, -0.25), 0.6), 843);
        break;
    case 3: {  // peas
        Rng rng(942);
        for (int i = 0; i < 34; ++i) {
            double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1));
            pea(cr, g.cx + std::cos(a) * 60 * d, g.rimY - 6 + std::sin(a) * 16 * d - (1 - d) * 18, 8.5);
        }
        break;
    }
    case 4:  // shrimps
        shrimp(cr, g.cx - 30, g.rimY + 2, 24, 0.4);
        shrimp(cr, g.cx + 28, g.rimY, 24, -0.5);
        shrimp(cr, g.cx, g.rimY - 16, 24, 0.1);
        break;
    default:
        break;
    }
    if (content) bowlFront(cr, g);
}

// The spatula drops to rest with its right edge 50 from the screen's right, centred 190 up,
// and stirs with its response point (0.2, 0.2): the middle of its head, low on the left,
// handle up to the right. 180 wide keeps it clear of the stove when that is in the middle.
constexpr int kSpatulaW = 180, kSpatulaH = 300;

void drawSpatula(cairo_t* cr, int w, int h, bool stirring) {
    double ol = outlineFor(300);
    double hx = 0.2 * w, hy = h - 0.2 * h;  // the head's middle
    double ex = w - 14.0, ey = 14.0;
    double ang = std::atan2(ey - hy, ex - hx), len = std::hypot(ex - hx, ey - hy);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, ang);
    // Along +x: head -42..42, neck, handle to len.
    rrectShape(cr, 36, -9, len - 36, 18, 9, pal::wood, ol);
    rrectShape(cr, len - 70, -13, 70, 26, 13, tint(pal::wood, -0.15), ol, 0.3, 0.2);
    fillEllipse(cr, len - 14, 0, 4.5, 4.5, tint(pal::wood, -0.5));
    rrectShape(cr, -42, -30, 84, 60, 20, tint(pal::wood, 0.15), ol, 0.35, 0.2);
    for (int i = -1; i <= 1; ++i) rrectShape(cr, -26, i * 15 - 3.5, 44, 7, 3.5, tint(pal::wood, -0.35), 0, 0, 0);
    if (stirring) {
        Pts b = wobblyRing(-18, 0, 22, 26, 0.15, 9, 981);
        styledShape(cr, [&](cairo_t* k) { pathBlob(k, b); }, style(kRiceCooked, ol * 0.7, 0.4, 0.15));
        Rng rng(982);
        for (int i = 0; i < 12; ++i) grain(cr, -18 + rng.uniform(-16, 16), rng.uniform(-20, 20), 8, rng.uniform(0, kPi), pal::white);
        pea(cr, -8, 12, 6);
    }
    cairo_restore(cr);
}

}  // namespace

void addRisottoSteps(Registry& r) {
    const std::string d1 = "images/risottoStep/1/", d2 = "images/risottoStep/2/";

    // ---- step 1: cutting the onion and garlic
    // Centred on the design area like every full-screen picture: covers 4:3 to 19.5:9.
    r.add("images/background/risotto_bg.png", 1400, 720, "risotto kitchen: peach tiles with hanging onions and garlic over a light wooden counter",
          drawRisottoKitchen);
    // Slides in to 20 from the left edge, centred at 320; the cutting rect (316 x 308, 129 in
    // and 80 up) lies round its middle, and the vegetables lie on it at (0, 0) in its size.
    r.add(d1 + "board.png", kBoardW, kBoardH, "wooden chopping board with a hanging hole", drawBoard);
    const char* onions[4] = {"whole onion on the board", "onion cut in half, rings showing", "onion sliced into half-moons",
                             "chopped onion in a little heap"};
    for (int s = 0; s <= 3; ++s)
        r.add(num("images/risottoStep/1/onion%d.png", s), kBoardW, kBoardH, onions[s],
              [s](cairo_t* cr, int, int) { drawOnionStage(cr, s); });
    const char* garlics[4] = {"whole garlic bulb on the board", "garlic bulb cut in half, cloves showing",
                              "garlic sliced thin, two cloves left", "chopped garlic in a little heap"};
    for (int s = 1; s <= 4; ++s)
        r.add(num("images/risottoStep/1/garlic%d.png", s), kBoardW, kBoardH, garlics[s - 1],
              [s](cairo_t* cr, int, int) { drawGarlicStage(cr, s); });
    // The bowls and their full twins stand on one spot and replace one another: one size. They
    // start 480 beyond the right edge, so they are narrower than that.
    r.add(d1 + "bowl.png", kBowl1W, kBowl1H, "empty blue bowl", [](cairo_t* cr, int, int) { drawStep1Bowl(cr, 0); });
    r.add(d1 + "bowl1.png", kBowl1W, kBowl1H, "blue bowl holding a whole onion", [](cairo_t* cr, int, int) { drawStep1Bowl(cr, 1); });
    r.add(d1 + "bowl2.png", kBowl1W, kBowl1H, "blue bowl holding a garlic bulb", [](cairo_t* cr, int, int) { drawStep1Bowl(cr, 2); });
    // Laid on the empty bowl at (0, 0): the bowl's size, with its front edge over the heap.
    r.add(d1 + "onion4.png", kBowl1W, kBowl1H, "chopped onion heaped in the bowl (over the empty bowl)",
          [](cairo_t* cr, int, int) { drawStep1BowlPile(cr, false); });
    r.add(d1 + "garlic5.png", kBowl1W, kBowl1H, "chopped garlic heaped in the bowl (over the empty bowl)",
          [](cairo_t* cr, int, int) { drawStep1BowlPile(cr, true); });
    // Hangs from the top edge, its right edge 200 from the screen's right, and is judged at that
    // top-right corner: the blade's tip.
    r.add(d1 + "knife0.png", kKnifeW, kKnifeH, "kitchen knife, tip up to the right, red handle",
          [](cairo_t* cr, int w, int h) { drawKnife(cr, w, h, false); });
    r.add(d1 + "knife1.png", kKnifeW, kKnifeH, "kitchen knife tipped down, chopping",
          [](cairo_t* cr, int w, int h) { drawKnife(cr, w, h, true); });

    // ---- step 2: cooking in the skillet
    // Over the peach wall (bg_1.png), centred like the other tables.
    r.add("images/risottoStep/ristto_table.png", 1400, 720, "light wooden worktop in the lower two thirds, transparent above",
          drawRisottoTable);
    // The pasta's flames lie on it at (0, 0): the pasta stove's size, its burner at their ring.
    r.add(d2 + "stove.png", kStoveW, kStoveH, "little red stove: cream cooktop with a burner, white knob on the front",
          drawStove);
    // The switch tool has the stove's size and spot (it moves with the stove).
    r.add(d2 + "powr_off.png", kStoveW, kStoveH, "the stove's front panel, knob off (clear over the burner and the hand)",
          [](cairo_t* cr, int, int) { drawSwitch(cr, false); });
    r.add(d2 + "powr_on.png", kStoveW, kStoveH, "the stove's front panel, knob turned on and the lamp lit",
          [](cairo_t* cr, int, int) { drawSwitch(cr, true); });
    // At (392, 156) on the stove (and on the pasta's stove), pointing at the knob at (306, 52).
    r.add(d2 + "hand.png", kHandW, kHandH, "pointing hand, finger down to the left", drawHand);
    // Drops to rest centred at (300, 280), over the burner.
    r.add(d2 + "skillet.png", kSkW, kSkH, "dark frying pan seen from above the front, red handle to the right",
          [](cairo_t* cr, int, int) { drawSkillet(cr); });
    // Everything below lies on the skillet at (0, 0) with anchor (0, 0): the skillet's size.
    r.add(d2 + "skillet_1.png", kSkW, kSkH, "the pan's front rim, laid over what is in it",
          [](cairo_t* cr, int, int) { drawSkilletFront(cr); });
    r.add(d2 + "oil_skillet.png", kSkW, kSkH, "golden oil spread in the pan", [](cairo_t* cr, int, int) { drawOilInPan(cr); });
    r.add(d2 + "rice1_skillet.png", kSkW, kSkH, "heap of raw rice in the pan", [](cairo_t* cr, int, int) { drawRawRiceInPan(cr); });
    // Lies at (-20, -20): same size, drawn 20 up and right.
    r.add(d2 + "skillet1.png", kSkW, kSkH, "chopped onion and garlic scattered in the pan",
          [](cairo_t* cr, int, int) { drawOnionGarlicInPan(cr); });
    r.add(d2 + "water4_skillet.png", kSkW, kSkH, "clear water in the pan with bubbles (see-through)",
          [](cairo_t* cr, int, int) { drawWaterInPan(cr); });
    r.add(d2 + "peas_skillet.png", kSkW, kSkH, "green peas scattered in the pan", [](cairo_t* cr, int, int) { drawPeasInPan(cr); });
    r.add(d2 + "shrimp1_skillet.png", kSkW, kSkH, "four pink shrimps in the pan", [](cairo_t* cr, int, int) { drawShrimpsInPan(cr); });
    r.add(d2 + "salt4_skillet.png", kSaltW, kSaltH, "a sprinkle of salt in the pan (lies at 60, 60)",
          [](cairo_t* cr, int, int) { drawSaltInPan(cr); });
    // rice2 is the pan's rice (fading in at z-order 10); 3 to 5 replace it at z-order 30.
    const char* rices[4] = {"rice simmering with onion, filling the pan", "rice stirred with peas and shrimps, still wet",
                            "creamier rice with peas and shrimps, steaming",
                            "finished creamy risotto with peas and shrimps, steaming"};
    for (int s = 2; s <= 5; ++s)
        r.add(num("images/risottoStep/2/rice%d_skillet.png", s), kSkW, kSkH, rices[s - 2],
              [s](cairo_t* cr, int, int) { drawRiceInPan(cr, s); });

    // Tools: they slide 1000 in from beyond the right edge (700 to 950 out), standing with their
    // right edge at 660 (oil, bowls of onion, peas and shrimps), 850 (salt), 870 (rice) or 910
    // (water) from the left, bottoms 50 or 180 to 220 up.
    r.add(d2 + "oil0.png", 110, 210, "olive oil bottle with a red cap", [](cairo_t* cr, int w, int) {
        cairo_translate(cr, w / 2.0, 14);
        oilBottle(cr, 90, 190, false);
    });
    r.add(d2 + "water0.png", 150, 150, "glass measuring jug of water", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0 - 14, 12);
        waterJug(cr, 124, h - 20, 0);
    });
    r.add(d2 + "salt0.png", 90, 150, "white salt shaker with a red cap and a heart", [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, 10);
        saltShaker(cr, w - 16, h - 16);
    });
    r.add(d2 + "rice0.png", kBowl2W, kBowl2H, "blue bowl of raw rice", [](cairo_t* cr, int, int) { drawStep2Bowl(cr, 1); });
    r.add(d2 + "bowl0.png", kBowl2W, kBowl2H, "blue bowl of chopped onion and garlic",
          [](cairo_t* cr, int, int) { drawStep2Bowl(cr, 2); });
    r.add(d2 + "peas0.png", kBowl2W, kBowl2H, "blue bowl of green peas", [](cairo_t* cr, int, int) { drawStep2Bowl(cr, 3); });
    r.add(d2 + "shrimp0.png", kBowl2W, kBowl2H, "blue bowl of pink shrimps", [](cairo_t* cr, int, int) { drawStep2Bowl(cr, 4); });
    r.add(d2 + "bowl1.png", kBowl2W, kBowl2H, "empty blue bowl", [](cairo_t* cr, int, int) { drawStep2Bowl(cr, 0); });
    // Pouring frames, centred in the skillet where the step adds them.
    const char* ns[3] = {"1", "2", "3"};
    for (int f = 1; f <= 3; ++f) {
        r.add(d2 + "oil" + ns[f - 1] + ".png", kOilPour.w, kOilPour.h, std::string("oil bottle tipped over the pan, stream frame ") + ns[f - 1],
              [f](cairo_t* cr, int, int) { drawOilPour(cr, f); });
        r.add(d2 + "water" + ns[f - 1] + ".png", kWaterPour.w, kWaterPour.h,
              std::string("measuring jug tipped over the pan, water stream frame ") + ns[f - 1],
              [f](cairo_t* cr, int, int) { drawWaterPour(cr, f); });
        r.add(d2 + "salt" + ns[f - 1] + ".png", kSaltPour.w, kSaltPour.h,
              std::string("salt shaker tipped over the pan, salt falling frame ") + ns[f - 1],
              [f](cairo_t* cr, int, int) { drawSaltPour(cr, f); });
    }
    r.add(d2 + "spatula0.png", kSpatulaW, kSpatulaH, "wooden spatula, head low on the left",
          [](cairo_t* cr, int w, int h) { drawSpatula(cr, w, h, false); });
    r.add(d2 + "spatula1.png", kSpatulaW, kSpatulaH, "wooden spatula stirring, rice on its head",
          [](cairo_t* cr, int w, int h) { drawSpatula(cr, w, h, true); });
}

}  // namespace art
