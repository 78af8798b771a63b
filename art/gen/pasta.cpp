// Pictures of the pasta cooking steps: the stand mixer and the rolling board (step 1), the pasta
// machine (step 2), the stove with the saucepan (step 3) and with the skillet (step 4).
//
// Sizes and the spots inside the pictures follow where the steps put things. A part added to its
// parent at (0, 0) with anchor (0, 0) is the parent's size and is drawn in the parent's own
// coordinates; a child centred at a point is drawn in the parent's coordinates too, shifted by
// inParent(), so every drawing below can use the points the steps give. Step points are measured
// from the parent's bottom-left corner with y up (U() turns them into cairo's y-down rows); the
// comments beside the registrations say which placement fixed what.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "areas.h"

namespace art {
namespace {

using Pts = std::vector<std::pair<double, double>>;
constexpr double kPi = 3.14159265358979323846;

double rad(double deg) { return deg * kPi / 180.0; }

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

void blobShape(cairo_t* cr, const Pts& p, Color c, double ol, double hl = 0.35, double sh = 0.22) {
    styledShape(cr, [&](cairo_t* k) { pathBlob(k, p); }, style(c, ol, hl, sh));
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, rx, ry);
    setColor(cr, c);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Color c = pal::outline) {
    outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, x0, y0); cairo_line_to(k, x1, y1); }, w, c);
}

// A bumpy closed outline around (cx, cy) (deterministic for a seed).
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
    char b[160];
    std::snprintf(b, sizeof b, fmt, i);
    return b;
}

// Moves the origin so that a child picture of w x h, placed at (px, py) with anchor (ax, ay) in a
// parent parentH tall, is drawn in the parent's cairo coordinates.
void inParent(cairo_t* cr, double parentH, double px, double py, double ax, double ay, int w, int h) {
    double left = px - ax * w, bottom = py - ay * h;
    cairo_translate(cr, -left, -(parentH - h - bottom));
}

// Clips to the inside of an ellipse (contents of a bowl, a pot, a pan).
void clipEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
}

// Draws through a clip. styledShape() resets the clip for its outline, so the drawing is made
// in a group first and the group is painted through the clip.
void drawClipped(cairo_t* cr, const std::function<void(cairo_t*)>& clip, const std::function<void(cairo_t*)>& draw) {
    cairo_push_group(cr);
    draw(cr);
    cairo_pattern_t* g = cairo_pop_group(cr);
    cairo_save(cr);
    clip(cr);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
}

// The part of a round container below its rim's middle line, without its inside: drawn over
// what is in it, so the contents sit inside and stay visible.
void clipFrontOf(cairo_t* cr, double rimY, double inX, double inY, double inRx, double inRy, double w, double h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, rimY, w, h);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    pathEllipse(cr, inX, inY, inRx, inRy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// ---------------------------------------------------------------- shared food

const Color kRawPasta = mix(pal::cheese, pal::dough, 0.3);
const Color kCookedPasta = mix(pal::cheese, pal::dough, 0.62);
const Color kDough = pal::dough;
const Color kEggYolk = hex(0xFFB627);
const Color kOil = hex(0xF2B632);
const Color kHerb = hex(0x3E9B3A);
const Color kSauce = pal::tomato;

// One rotini: a short twisted spiral, a capsule with slanted grooves and shiny ridges.
void rotiniPiece(cairo_t* cr, double cx, double cy, double len, double angle, Color c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double t = len * 0.36;
    auto body = [&](cairo_t* k) {
        // Scalloped edges: the spiral's turns show along both sides.
        int turns = 4;
        double step = len / turns;
        cairo_new_sub_path(k);
        cairo_move_to(k, -len / 2, 0);
        for (int i = 0; i < turns; ++i) {
            double x0 = -len / 2 + i * step;
            cairo_curve_to(k, x0, -t * 0.75, x0 + step, -t * 0.75, x0 + step, -t * 0.2);
        }
        cairo_curve_to(k, len / 2 + t * 0.25, -t * 0.1, len / 2 + t * 0.25, t * 0.1, len / 2, t * 0.2);
        for (int i = turns - 1; i >= 0; --i) {
            double x0 = -len / 2 + i * step;
            cairo_curve_to(k, x0 + step, t * 0.75, x0 + step * 0.2, t * 0.75, x0, t * 0.2);
        }
        cairo_curve_to(k, -len / 2 - t * 0.25, t * 0.1, -len / 2 - t * 0.25, -t * 0.1, -len / 2, 0);
        cairo_close_path(k);
    };
    styledShape(cr, body, style(c, std::max(1.5, len * 0.05), 0.25, 0.25));
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    for (double x = -len / 2 + len * 0.12; x < len / 2; x += len / 4) {
        outlineStroke(cr, [&](cairo_t* k) {
            cairo_move_to(k, x - t * 0.35, -t * 0.6);
            cairo_curve_to(k, x - t * 0.05, -t * 0.1, x + t * 0.1, t * 0.1, x + t * 0.4, t * 0.6);
        }, std::max(1.5, len * 0.04), withAlpha(tint(c, -0.35), 0.9));
        outlineStroke(cr, [&](cairo_t* k) {
            cairo_move_to(k, x + t * 0.05, -t * 0.55);
            cairo_curve_to(k, x + t * 0.25, -t * 0.2, x + t * 0.3, 0, x + t * 0.45, t * 0.2);
        }, std::max(1.0, len * 0.03), withAlpha(pal::white, 0.45));
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

// A dome of rotini w wide standing on (cx, baseY): a body blob first, kept inside the pieces and
// outlined like them, so that gaps between pieces show more pasta and never a flat base; then the
// pieces from the back to the front, with a row lying along the foot.
void rotiniHeap(cairo_t* cr, double cx, double baseY, double w, double height, uint32_t seed, Color c) {
    Rng rng(seed);
    double rx = w / 2;
    Pts body;
    for (int i = 0; i <= 12; ++i) {
        double a = kPi + i * kPi / 12;
        body.push_back({cx + std::cos(a) * rx * 0.72, baseY - height * 0.08 + std::sin(a) * height * 0.74});
    }
    body.push_back({cx + rx * 0.4, baseY - height * 0.02});
    body.push_back({cx - rx * 0.4, baseY - height * 0.02});
    blobShape(cr, body, tint(c, -0.08), std::max(2.0, w * 0.01), 0.0, 0.15);
    struct Piece {
        double x, y, a, t;
    };
    std::vector<Piece> pieces;
    int n = int(w * 0.22);
    for (int i = 0; i < n; ++i) {
        double u = rng.uniform(-0.88, 0.88), v = std::sqrt(rng.uniform(0, 1));
        double y = baseY - v * height * 0.88 * std::sqrt(1 - u * u);
        double tilt = (baseY - y) / height;
        pieces.push_back({cx + u * rx * 0.86, y, rng.uniform(-1.3, 1.3) * (0.4 + tilt), rng.uniform(-0.06, 0.1)});
    }
    int row = std::max(4, int(w / 30));
    for (int k = 0; k < row; ++k) {
        double u = -0.82 + 1.64 * k / (row - 1);
        double y = baseY - height * rng.uniform(0.0, 0.1) - height * 0.1 * (1 - u * u);
        pieces.push_back({cx + u * rx, y, rng.uniform(-0.45, 0.45), rng.uniform(-0.04, 0.08)});
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
    for (auto& p : pieces) rotiniPiece(cr, p.x, p.y, w * 0.18, p.a, tint(c, p.t));
}

// Speckles of flour dust.
void flourDust(cairo_t* cr, double cx, double cy, double rx, double ry, int n, uint32_t seed, double alpha = 0.6) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1));
        fillEllipse(cr, cx + rx * d * std::cos(a), cy + ry * d * std::sin(a), rng.uniform(2, 4.5), rng.uniform(1.5, 3),
                    withAlpha(pal::white, alpha));
    }
}

// A heap of powder (flour, salt) seen from the front: a bumpy mound with speckles.
void powderHeap(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, uint32_t seed, double ol) {
    Pts p;
    Rng rng(seed);
    int n = 13;
    for (int i = 0; i < n; ++i) {
        double t = kPi + kPi * i / (n - 1), k = 1 + rng.uniform(-0.08, 0.08);
        p.push_back({cx + rx * std::cos(t) * k, cy + ry * 1.5 * std::sin(t) * k});
    }
    p.push_back({cx + rx * 0.85, cy + ry * 0.5});
    p.push_back({cx, cy + ry * 0.7});
    p.push_back({cx - rx * 0.85, cy + ry * 0.5});
    blobShape(cr, p, c, ol, 0.45, 0.18);
    for (int i = 0; i < 14; ++i) {
        double a = rng.uniform(0, 2 * kPi), d = rng.uniform(0, 0.7);
        fillEllipse(cr, cx + rx * d * std::cos(a), cy - ry * 0.4 + ry * d * std::sin(a), 2.2, 2.2,
                    withAlpha(tint(c, -0.25), 0.6));
    }
}

// A pointing hand, index finger up, a striped cuff at the bottom. Fingertip at the top middle.
void drawHandUp(cairo_t* cr, int w, int h) {
    double ol = outlineFor(220), cx = w / 2.0;
    Color skin = mix(pal::cream, pal::berry, 0.22);
    groundShadow(cr, cx + 6, h - 16, w * 0.34, 8, 0.15);
    // fist
    rrectShape(cr, cx - 40, h * 0.42, 80, h * 0.36, 26, skin, ol, 0.35, 0.2);
    // index finger
    rrectShape(cr, cx - 14, 5, 28, h * 0.5, 14, skin, ol, 0.4, 0.15);
    // knuckles of the curled fingers
    for (int i = 0; i < 3; ++i)
        rrectShape(cr, cx - 38 + i * 24, h * 0.47, 26, 30, 12, tint(skin, 0.05), ol * 0.8, 0.3, 0.1);
    // thumb across the front
    rrectShape(cr, cx - 46, h * 0.56, 58, 24, 12, tint(skin, -0.03), ol * 0.9, 0.3, 0.15);
    fillEllipse(cr, cx, 18, 8, 6, withAlpha(pal::white, 0.5));  // nail shine
    // cuff
    rrectShape(cr, cx - 44, h * 0.76, 88, h * 0.2, 12, pal::sky, ol, 0.3, 0.2);
    for (int i = 0; i < 2; ++i)
        line(cr, cx - 38, h * 0.81 + i * 12, cx + 38, h * 0.81 + i * 12, 4, withAlpha(pal::white, 0.8));
}

// A round push switch on a lever plate: off a dull grey dome, on a glowing green one; both carry
// the power symbol, so a child sees it is the thing to press.
void drawPowerButton(cairo_t* cr, int w, int h, bool on) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    if (on) glow(cr, cx, cy, r * 1.05, r * 1.05, withAlpha(pal::basil, 0.5));
    roundButton(cr, cx, cy, r * (on ? 0.86 : 0.9), on ? tint(pal::basil, 0.1) : tint(pal::steel, -0.05));
    double s = r * 0.5, ccy = cy - r * 0.06;
    Color sym = on ? pal::white : tint(pal::steel, -0.45);
    outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, cx, ccy + s * 0.1, s * 0.62, -kPi * 0.3, kPi * 1.3); }, s * 0.3, sym);
    line(cr, cx, ccy - s * 0.75, cx, ccy + s * 0.05, s * 0.3, sym);
}

// ---------------------------------------------------------------- step 1: the stand mixer
// kitchenaid.png is 550 x 620: its left edge comes to rest at w / 2 - 275, so 550 centres it.
// The ingredients' rect is (316..496, 201..381) from its bottom-left: the bowl's mouth is centred
// at x 400 in it. The beater hangs from (386, 400) and the switch sits at (137, 498), so the
// head is raised above the bowl with its back over the column, its pivot near (172, 428).
constexpr int kMixW = 550, kMixH = 620;
double U(double y) { return kMixH - y; }  // mixer points (y up) to cairo rows
constexpr double kBowlX = 400, kBowlRimY = 300, kBowlRx = 115, kBowlRy = 40;
constexpr double kBowlInRx = 103, kBowlInRy = 32;
constexpr double kPivotX = 172, kPivotY = 428, kTilt = 20;
const Color kMixerRed = tint(pal::tomato, -0.02);

void bowlBodyPath(cairo_t* k) {
    double y = U(kBowlRimY);
    cairo_move_to(k, kBowlX - kBowlRx, y);
    cairo_curve_to(k, kBowlX - kBowlRx + 4, U(175), kBowlX - 70, U(112), kBowlX, U(112));
    cairo_curve_to(k, kBowlX + 70, U(112), kBowlX + kBowlRx - 4, U(175), kBowlX + kBowlRx, y);
    cairo_close_path(k);
}

// The steel bowl: foot, body, rim and the inside.
void drawMixerBowl(cairo_t* cr) {
    double ol = outlineFor(500);
    rrectShape(cr, kBowlX - 55, U(116), 110, 26, 10, tint(pal::steel, -0.2), ol, 0.2, 0.2);  // foot on the clamp
    styledShape(cr, bowlBodyPath, style(pal::steel, ol, 0.45, 0.3));
    // a shine running down the body
    outlineStroke(cr, [](cairo_t* k) {
        cairo_move_to(k, kBowlX - 78, U(280));
        cairo_curve_to(k, kBowlX - 80, U(220), kBowlX - 60, U(160), kBowlX - 30, U(135));
    }, 10, withAlpha(pal::white, 0.5));
    ellipseShape(cr, kBowlX, U(kBowlRimY), kBowlRx, kBowlRy, tint(pal::steel, 0.35), ol, 0.0, 0.0);
    styledShape(cr, [](cairo_t* k) { pathEllipse(k, kBowlX, U(kBowlRimY) + 2, kBowlInRx, kBowlInRy); },
                style(tint(pal::steel, -0.05), ol * 0.7, 0.0, 0.0));
    // inside: darker at the back wall, lighter towards the front
    cairo_save(cr);
    clipEllipse(cr, kBowlX, U(kBowlRimY) + 2, kBowlInRx - 2, kBowlInRy - 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, U(kBowlRimY) - kBowlInRy, 0, U(kBowlRimY) + kBowlInRy);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.35, 0.4, 0.48, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.25);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The front half of the bowl again, for the parts laid over the beater: everything of the bowl
// below the rim's middle line except its inside, so what is in the bowl stays visible.
void drawMixerBowlFront(cairo_t* cr) {
    drawClipped(cr, [](cairo_t* c) { clipFrontOf(c, U(kBowlRimY), kBowlX, U(kBowlRimY) + 2, kBowlInRx, kBowlInRy, kMixW, kMixH); },
                drawMixerBowl);
}

// Base plate and column (everything that never moves), with the bowl on its clamp.
void drawMixerStand(cairo_t* cr) {
    double ol = outlineFor(500);
    groundShadow(cr, 280, U(30), 270, 16, 0.22);
    styledShape(cr, [](cairo_t* k) {
        cairo_move_to(k, 62, U(86));
        cairo_curve_to(k, 80, U(200), 92, U(330), 86, U(432));
        cairo_curve_to(k, 110, U(452), 160, U(452), 190, U(432));
        cairo_curve_to(k, 186, U(330), 196, U(200), 214, U(86));
        cairo_close_path(k);
    }, style(kMixerRed, ol, 0.4, 0.28));
    rrectShape(cr, 20, U(92), 510, 62, 26, kMixerRed, ol, 0.35, 0.3);
    rrectShape(cr, 300, U(108), 200, 20, 8, tint(pal::steel, -0.1), ol, 0.3, 0.2);  // bowl clamp
    for (double x : {60.0, 490.0}) rrectShape(cr, x - 22, U(36), 44, 12, 6, tint(pal::outline, 0.2), 0, 0, 0);  // feet
    drawMixerBowl(cr);
}

void headPath(cairo_t* k) {
    // The head with its nose over the bowl (the beater hub at (386, 400) under it).
    const Pts p = {{60, U(418)},  {46, U(470)},  {66, U(528)},  {150, U(566)}, {262, U(570)}, {380, U(550)},
                   {468, U(516)}, {508, U(470)}, {494, U(424)}, {420, U(404)}, {300, U(400)}, {170, U(406)}};
    pathBlob(k, p);
}

// The head, tilted up by tiltDeg about its pivot; the lever plate of the switch is drawn where
// the step puts the switch (plateX, plateY), plate radius plateR.
void drawMixerHead(cairo_t* cr, double tiltDeg, double plateX, double plateY, double plateR) {
    double ol = outlineFor(500);
    cairo_save(cr);
    cairo_translate(cr, kPivotX, U(kPivotY));
    cairo_rotate(cr, -rad(tiltDeg));
    cairo_translate(cr, -kPivotX, -U(kPivotY));
    styledShape(cr, headPath, style(kMixerRed, ol, 0.4, 0.25));
    // chrome band round the head and the round nose cap
    cairo_save(cr);
    cairo_new_path(cr);
    headPath(cr);
    cairo_clip(cr);
    setColor(cr, tint(pal::steel, 0.2));
    cairo_rectangle(cr, 0, U(442), kMixW, 14);
    cairo_fill(cr);
    line(cr, 0, U(442), kMixW, U(442), 2.5);
    line(cr, 0, U(428), kMixW, U(428), 2.5);
    cairo_restore(cr);
    ellipseShape(cr, 492, U(466), 16, 26, tint(pal::steel, 0.1), ol, 0.5, 0.2);
    if (tiltDeg == 0) rrectShape(cr, 370, U(410), 32, 16, 6, tint(pal::steel, -0.1), ol * 0.8, 0.3, 0.2);  // beater hub
    else ellipseShape(cr, 386, U(408), 18, 7, tint(pal::steel, -0.25), ol * 0.8, 0, 0);                   // empty hub
    cairo_restore(cr);
    // pivot pin and the lever plate
    ellipseShape(cr, kPivotX, U(kPivotY), 12, 12, tint(pal::steel, -0.1), ol * 0.8, 0.4, 0.2);
    ellipseShape(cr, plateX, U(plateY), plateR, plateR, tint(kMixerRed, -0.25), ol, 0.1, 0.1);
}

// Flat beater, top middle at the top edge of its picture (it hangs from the hub).
void drawBeater(cairo_t* cr, int w, int h) {
    double ol = outlineFor(260), cx = w / 2.0;
    rrectShape(cr, cx - 10, 0, 20, 80, 8, tint(pal::steel, 0.05), ol, 0.4, 0.2);
    rrectShape(cr, cx - 16, 4, 32, 18, 7, tint(pal::steel, -0.15), ol, 0.3, 0.2);
    auto frame = [=](cairo_t* k) {
        const Pts outer = {{cx - 16, 62.0}, {cx + 16, 62.0}, {cx + 60, 150.0}, {cx + 50, h - 14.0},
                           {cx, h - 4.0},   {cx - 50, h - 14.0}, {cx - 60, 150.0}};
        pathBlob(k, outer);
        const Pts inner = {{cx - 8, 92.0}, {cx - 40, 152.0}, {cx - 34, h - 34.0}, {cx - 12, h - 28.0}};
        const Pts inner2 = {{cx + 8, 92.0}, {cx + 12, h - 28.0}, {cx + 34, h - 34.0}, {cx + 40, 152.0}};
        pathBlob(k, inner);
        pathBlob(k, inner2);
    };
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    styledShape(cr, frame, style(pal::cream, ol, 0.4, 0.2));
    cairo_restore(cr);
}

// Batter in the bowl's mouth, at the beater's sides too: stage 0 lumpy flour and egg, then
// smoother and more golden; stage 4 a smooth ball of dough rising out of the bowl.
void drawMixerBatter(cairo_t* cr, int stage) {
    double ol = outlineFor(300);
    double cx = kBowlX, cy = U(kBowlRimY) + 4;
    if (stage < 4) {
        Color base = mix(mix(pal::cream, kEggYolk, 0.25), kDough, stage / 3.0);
        Pts ring = wobblyRing(cx, cy, 98, 28, 0.07 - stage * 0.015, 16, 510 + stage);
        blobShape(cr, ring, base, ol, 0.3, 0.15);
        Rng rng(520 + stage);
        int lumps = 14 - stage * 4;
        for (int i = 0; i < lumps; ++i) {
            double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1));
            double x = cx + 80 * d * std::cos(a), y = cy + 20 * d * std::sin(a) - 4;
            double s = rng.uniform(7, 13);
            ellipseShape(cr, x, y, s, s * 0.7, i % 3 == 0 ? kEggYolk : pal::white, 1.8, 0.3, 0.1);
        }
        // the swirl the beater leaves
        outlineStroke(cr, [=](cairo_t* k) {
            for (double t = 0; t < 2.6 * kPi; t += 0.05) {
                double r = 10 + t * 70 / (2.6 * kPi);
                double x = cx + r * std::cos(t), y = cy + r * 0.28 * std::sin(t);
                if (t == 0) cairo_move_to(k, x, y);
                else cairo_line_to(k, x, y);
            }
        }, 4, withAlpha(tint(base, -0.3), 0.7));
    } else {
        Pts ring = wobblyRing(cx, cy - 22, 84, 54, 0.02, 14, 530);
        for (auto& p : ring)
            if (p.second > cy) p.second = cy + (p.second - cy) * 0.3;  // its foot sits flat in the bowl
        blobShape(cr, ring, kDough, ol, 0.5, 0.25);
        flourDust(cr, cx - 10, cy - 40, 50, 18, 10, 531);
    }
}

// An egg in its shell, standing: w x h with a soft ground shadow; shade picks the shell colour.
void drawEgg(cairo_t* cr, int w, int h, Color shell, bool speckled, double lean) {
    double ol = outlineFor(230), cx = w / 2.0;
    groundShadow(cr, cx + 4, h - 9, w * 0.38, 6, 0.22);
    cairo_save(cr);
    cairo_translate(cr, cx, h - 8);
    cairo_rotate(cr, lean);
    double eh = h - 16, ew = w - 14;
    auto egg = [=](cairo_t* k) {
        cairo_move_to(k, 0, -eh);
        cairo_curve_to(k, ew * 0.45, -eh, ew * 0.52, -eh * 0.3, ew * 0.5, -eh * 0.38 + eh * 0.05);
        cairo_curve_to(k, ew * 0.5, -eh * 0.05, ew * 0.3, 0, 0, 0);
        cairo_curve_to(k, -ew * 0.3, 0, -ew * 0.5, -eh * 0.05, -ew * 0.5, -eh * 0.33);
        cairo_curve_to(k, -ew * 0.52, -eh * 0.3, -ew * 0.45, -eh, 0, -eh);
        cairo_close_path(k);
    };
    styledShape(cr, egg, style(shell, ol, 0.45, 0.22));
    if (speckled) {
        Rng rng(541);
        for (int i = 0; i < 9; ++i)
            fillEllipse(cr, rng.uniform(-ew * 0.3, ew * 0.3), rng.uniform(-eh * 0.8, -eh * 0.2), 2.2, 1.6,
                        withAlpha(tint(shell, -0.35), 0.7));
    }
    cairo_restore(cr);
}

// A cracked egg lying in the bowl: a wobbly white with a shiny yolk, centred at (x, y).
void drawCrackedEgg(cairo_t* cr, double x, double y) {
    Pts white = wobblyRing(x, y, 40, 15, 0.12, 10, 551);
    blobShape(cr, white, withAlpha(pal::white, 0.95), 2.2, 0.3, 0.1);
    ellipseShape(cr, x + 3, y - 2, 14, 10, kEggYolk, 2.2, 0.55, 0.2);
}

// A small blue bowl, mouth at the top; full of flour, or empty with a dusting left.
void drawFlourBowl(cairo_t* cr, int w, int h, bool full) {
    double ol = outlineFor(260), cx = w / 2.0, rimY = h * 0.5;
    double rx = w / 2.0 - 8, ry = 18;
    groundShadow(cr, cx + 4, h - 8, rx * 0.8, 7, 0.22);
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, cx - rx, rimY);
        cairo_curve_to(k, cx - rx + 6, h - 14, cx - rx * 0.4, h - 10, cx, h - 10);
        cairo_curve_to(k, cx + rx * 0.4, h - 10, cx + rx - 6, h - 14, cx + rx, rimY);
        cairo_close_path(k);
    }, style(pal::sky, ol, 0.4, 0.3));
    for (int i = -2; i <= 2; ++i) fillEllipse(cr, cx + i * rx * 0.36, rimY + 30 - std::abs(i) * 3, 6, 5, withAlpha(pal::white, 0.8));
    ellipseShape(cr, cx, rimY, rx, ry, tint(pal::sky, 0.4), ol, 0, 0);
    ellipseShape(cr, cx, rimY + 2, rx - 10, ry - 6, full ? pal::white : tint(pal::sky, 0.15), ol * 0.7, 0, 0);
    if (full) powderHeap(cr, cx, rimY - 2, rx - 14, 30, tint(pal::cream, 0.4), 561, ol * 0.9);
    else flourDust(cr, cx, rimY + 3, rx - 22, ry - 9, 9, 562, 0.9);
}

// A glass salt shaker with a steel cap, drawn with its cap at (0, 0) and body hanging down (+y),
// so the pouring frames can tip it about the holes; tipped over, its salt has run to the cap.
void saltShaker(cairo_t* cr, double w, double h, bool tipped = false) {
    double ol = outlineFor(h * 2.2), capH = h * 0.26;
    auto body = [=](cairo_t* k) { pathRoundedRect(k, -w / 2, capH * 0.85, w, h - capH * 0.85, w * 0.32); };
    styledShape(cr, body, style(withAlpha(tint(pal::sky, 0.6), 0.95), ol, 0.5, 0.1));
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    setColor(cr, pal::white);
    double level = tipped ? h * 0.56 : h * 0.48;
    cairo_rectangle(cr, -w, tipped ? 0 : level, 2 * w, tipped ? level : h);
    cairo_fill(cr);
    line(cr, -w, level, w, level, 2.5, withAlpha(tint(pal::steel, -0.2), 0.8));
    cairo_restore(cr);
    styledShape(cr, body, style(withAlpha(pal::white, 0.0), ol, 0.35, 0.0));
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, -w * 0.46, capH);
        cairo_curve_to(k, -w * 0.46, -capH * 0.25, w * 0.46, -capH * 0.25, w * 0.46, capH);
        cairo_close_path(k);
    }, style(pal::steel, ol, 0.45, 0.2));
    for (int i = -1; i <= 1; ++i) fillEllipse(cr, i * w * 0.17, capH * 0.42, w * 0.05, w * 0.05, pal::outline);
}

// Salt pouring over the bowl, frame f of 1..3: the shaker tips further and the grains reach the
// bowl, where a small heap starts. Drawn in the mixer's coordinates (see the registration).
void drawSaltPour(cairo_t* cr, int f) {
    static const double angle[3] = {105, 118, 130};
    double capX = 462, capY = U(400), landX = 424, landY = U(306);
    Rng rng(570 + f);
    if (f == 3) powderHeap(cr, landX, landY, 22, 8, pal::white, 571, 2.2);
    double reach = f == 1 ? 0.3 : f == 2 ? 0.7 : 1.0;
    int grains = f * 16;
    for (int i = 0; i < grains; ++i) {
        double t = rng.uniform(0, reach);
        double x = capX + (landX - capX) * t + rng.uniform(-6, 6) * (0.4 + t), y = capY + 14 + (landY - capY - 14) * t;
        ellipseShape(cr, x, y, 2.8, 2.8, pal::white, 1.2, 0, 0);
    }
    cairo_save(cr);
    cairo_translate(cr, capX, capY);
    cairo_rotate(cr, rad(angle[f - 1]));
    saltShaker(cr, 68, 128, true);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- step 1: rolling on the board
// choppingboard.png and the dough pictures share 560 x 480 and the board's spot (150, 50 from the
// screen's bottom-left). The pin rests with its bottom-right corner at (650, 280) and counts only
// while that corner is in (421..835, 190..301): its roller then passes over (420, 300) on the
// screen, which is (270, 250) on the board: the dough's middle.
constexpr int kBoardW = 560, kBoardH = 480;
constexpr double kDoughCX = 270, kDoughCY = kBoardH - 250.0;

void drawChoppingBoard(cairo_t* cr, int w, int h) {
    double ol = outlineFor(w);
    groundShadow(cr, w / 2.0 + 8, h / 2.0 + 14, w / 2.0 - 8, h / 2.0 - 8, 0.2);
    // a pale board with a darker edge, so it stands out on the wooden table
    rrectShape(cr, 10, 22, w - 20, h - 32, 48, tint(pal::wood, -0.1), ol, 0, 0.2);
    rrectShape(cr, 10, 10, w - 20, h - 34, 48, mix(pal::cream, pal::wood, 0.3), ol, 0.25, 0.15);
    Rng rng(601);
    for (int i = 0; i < 8; ++i) {
        double y = 50 + i * (h - 110) / 7.0 + rng.uniform(-8, 8);
        outlineStroke(cr, [=](cairo_t* k) {
            cairo_move_to(k, 46, y);
            cairo_curve_to(k, w * 0.35, y - 10, w * 0.65, y + 10, w - 46, y);
        }, 3, withAlpha(tint(pal::wood, -0.3), 0.4));
    }
    // the hanging hole in the top right corner
    ellipseShape(cr, w - 58, 52, 16, 16, tint(pal::wood, -0.45), ol * 0.8, 0, 0);
    flourDust(cr, w / 2.0, h / 2.0, w * 0.4, h * 0.36, 36, 602, 0.55);
}

// The dough on the board: 0 a ball (the mixer's), 1 a thick disc, 2 a flat oval, 3 a thin
// rounded sheet (what the pasta machine takes next).
void drawBoardDough(cairo_t* cr, int stage) {
    double cx = kDoughCX, cy = kDoughCY, ol = outlineFor(400);
    if (stage == 0) {
        groundShadow(cr, cx + 8, cy + 72, 96, 22, 0.25);
        ellipseShape(cr, cx, cy, 90, 84, kDough, ol, 0.5, 0.28);
    } else if (stage == 1) {
        groundShadow(cr, cx + 6, cy + 12, 140, 116, 0.2);
        blobShape(cr, wobblyRing(cx, cy, 132, 108, 0.05, 12, 611), kDough, ol, 0.45, 0.24);
    } else if (stage == 2) {
        groundShadow(cr, cx + 5, cy + 10, 188, 140, 0.16);
        blobShape(cr, wobblyRing(cx, cy, 184, 134, 0.03, 14, 612), kDough, ol, 0.35, 0.16);
    } else {
        groundShadow(cr, cx + 5, cy + 8, 228, 170, 0.14);
        Pts sheet;
        Rng rng(613);
        // a rounded rectangle with softly uneven edges
        for (int i = 0; i < 24; ++i) {
            double t = 2 * kPi * i / 24, c = std::cos(t), s = std::sin(t);
            double k = 1 / std::pow(std::pow(std::fabs(c), 4) + std::pow(std::fabs(s), 4), 0.25);
            double j = 1 + rng.uniform(-0.015, 0.015);
            sheet.push_back({cx + 218 * c * k * j, cy + 158 * s * k * j});
        }
        blobShape(cr, sheet, kDough, ol, 0.25, 0.1);
    }
    double rr = stage == 0 ? 60 : stage == 1 ? 100 : stage == 2 ? 150 : 190;
    flourDust(cr, cx, cy, rr, rr * 0.75, 14 + stage * 4, 620 + stage);
}

void drawPastaRollingPin(cairo_t* cr, int w, int h) {
    double ol = outlineFor(w), cy = h / 2.0;
    rrectShape(cr, 8, cy - 12, w - 16, 24, 12, tint(pal::wood, -0.15), ol);
    rrectShape(cr, 6, cy - 22, 84, 44, 22, tint(pal::berry, -0.1), ol);
    rrectShape(cr, w - 90, cy - 22, 84, 44, 22, tint(pal::berry, -0.1), ol);
    rrectShape(cr, 96, cy - 40, w - 192, 80, 32, mix(pal::cream, pal::crust, 0.45), ol, 0.45, 0.25);
    for (int i = 0; i < 8; ++i) fillEllipse(cr, 130 + i * (w - 260) / 7.0, cy + ((i % 2) ? 16 : -12), 5, 3, withAlpha(pal::white, 0.7));
}

// ---------------------------------------------------------------- step 2: the pasta machine
// kitchenaid2.png (and kitchenaid1.png over it) is 820 x 600; it rests 80 past the screen's left
// edge, so the plate (400, 50 on the screen) lies at (480, 50) in it. The roller box
// (kitchenaid3.png, 280 x 90, left middle at (486, 489)) sits over the plate's middle: the dough
// sheet feeds in from above (its bar at (511, 485) keeps its visible bottom at 485: 252 tall and
// moved down 2.52 per percent) and the rotini drop out of the box's bottom onto the plate.
constexpr int kMachW = 820, kMachH = 600;
double M(double y) { return kMachH - y; }
constexpr double kRollerX = 486, kRollerY = 489;
constexpr int kRollerW = 280, kRollerH = 90, kSheetW = 230, kSheetH = 252;
constexpr double kSheetX = 511;                           // dough bar's left edge
constexpr double kStreamX = kSheetX + kSheetW / 2.0;      // the rotini fall under the sheet's middle
constexpr double kPlate1X = 480, kPlate1Y = 50;           // plate1.png in the machine's coordinates
constexpr int kPlate1W = 300, kPlate1H = 150;
constexpr double kPlate1Surface = 80;                     // the plate's middle, up from its bottom

void machineHeadPath(cairo_t* k) {
    const Pts p = {{92, M(434)},  {70, M(490)},  {92, M(546)},  {180, M(586)}, {300, M(590)}, {400, M(574)},
                   {462, M(542)}, {492, M(496)}, {474, M(448)}, {400, M(428)}, {260, M(426)}, {150, M(428)}};
    pathBlob(k, p);
}

// The mixer that drives the pasta attachment: base, column, head with the switch's plate.
void drawMachineBody(cairo_t* cr) {
    double ol = outlineFor(520);
    groundShadow(cr, 260, M(30), 240, 15, 0.22);
    styledShape(cr, [](cairo_t* k) {
        cairo_move_to(k, 104, M(86));
        cairo_curve_to(k, 122, M(200), 134, M(330), 128, M(440));
        cairo_curve_to(k, 152, M(460), 206, M(460), 236, M(440));
        cairo_curve_to(k, 232, M(330), 242, M(200), 260, M(86));
        cairo_close_path(k);
    }, style(kMixerRed, ol, 0.4, 0.28));
    rrectShape(cr, 40, M(92), 430, 62, 26, kMixerRed, ol, 0.35, 0.3);
    for (double x : {80.0, 430.0}) rrectShape(cr, x - 22, M(36), 44, 12, 6, tint(pal::outline, 0.2), 0, 0, 0);
    styledShape(cr, machineHeadPath, style(kMixerRed, ol, 0.4, 0.25));
    cairo_save(cr);
    cairo_new_path(cr);
    machineHeadPath(cr);
    cairo_clip(cr);
    setColor(cr, tint(pal::steel, 0.2));
    cairo_rectangle(cr, 0, M(466), kMachW, 14);
    cairo_fill(cr);
    line(cr, 0, M(466), kMachW, M(466), 2.5);
    line(cr, 0, M(452), kMachW, M(452), 2.5);
    cairo_restore(cr);
    ellipseShape(cr, 286, M(490), 40, 40, tint(kMixerRed, -0.25), ol, 0.1, 0.1);  // under the switch
}

// The attachment behind the roller box: the arm from the head's hub, the box's back and sides,
// and the crank on its right.
void drawMachineAttachment(cairo_t* cr) {
    double ol = outlineFor(520);
    rrectShape(cr, 458, M(516), 52, 52, 14, tint(pal::steel, -0.1), ol, 0.4, 0.2);  // hub collar
    rrectShape(cr, kRollerX - 8, M(kRollerY + 54), kRollerW + 16, 108, 18, tint(pal::steel, -0.25), ol, 0.2, 0.2);
    // crank: an arm up and out to a round knob
    double bx = kRollerX + kRollerW + 4, by = M(kRollerY + 10);
    line(cr, bx, by, bx + 24, by - 70, 16);
    line(cr, bx, by, bx + 24, by - 70, 16 - 2 * ol, tint(pal::steel, 0.1));
    ellipseShape(cr, bx, by, 13, 13, tint(pal::steel, -0.05), ol, 0.4, 0.2);
    rrectShape(cr, bx + 10, by - 100, 28, 40, 12, pal::tomato, ol, 0.4, 0.2);
}

// The roller box's front, over the bottom of the dough sheet (it hides where the sheet goes in)
// and over the top of the falling rotini.
void drawRollerFront(cairo_t* cr, int w, int h) {
    double ol = outlineFor(300);
    rrectShape(cr, 3, 3, w - 6, h - 6, 16, pal::steel, ol, 0.45, 0.25);
    // the rollers' slot along the top, wider than the sheet, and the cutter along the bottom
    double sx0 = kSheetX - kRollerX - 10, sx1 = kSheetX - kRollerX + kSheetW + 10;
    rrectShape(cr, sx0, 10, sx1 - sx0, 14, 7, tint(pal::outline, 0.1), ol * 0.6, 0, 0);
    double cx = kStreamX - kRollerX;
    rrectShape(cr, cx - 62, h - 22, 124, 12, 6, tint(pal::outline, 0.1), ol * 0.6, 0, 0);
    for (double x : {22.0, w - 22.0}) {
        ellipseShape(cr, x, h / 2.0, 8, 8, tint(pal::steel, -0.2), ol * 0.6, 0.4, 0);
        line(cr, x - 4, h / 2.0, x + 4, h / 2.0, 2);
    }
    // a red stripe as on the mixer, so the box reads as part of the same machine
    rrectShape(cr, 44, h / 2.0 - 9, w - 88, 18, 9, kMixerRed, ol * 0.7, 0.3, 0.2);
}

// The rolled dough sheet standing up above the rollers: flat along the bottom (that edge is
// cut by the bar), rounded at the top.
void drawDoughSheet(cairo_t* cr, int w, int h) {
    double ol = outlineFor(300);
    auto sheet = [=](cairo_t* k) {
        cairo_move_to(k, 4, h + 10);
        cairo_line_to(k, 4, 26);
        cairo_curve_to(k, 4, 8, 16, 5, w * 0.3, 8);
        cairo_curve_to(k, w * 0.5, 11, w * 0.7, 3, w - 18, 6);
        cairo_curve_to(k, w - 4, 8, w - 4, 16, w - 4, 28);
        cairo_line_to(k, w - 4, h + 10);
        cairo_close_path(k);
    };
    styledShape(cr, sheet, style(kDough, ol, 0.3, 0.12));
    Rng rng(701);
    for (int i = 0; i < 5; ++i) {
        double y = 50 + i * 44 + rng.uniform(-6, 6);
        line(cr, 18, y, w - 18, y + rng.uniform(-4, 4), 2.5, withAlpha(tint(kDough, -0.25), 0.6));
    }
    flourDust(cr, w / 2.0, h / 2.0, w * 0.4, h * 0.42, 16, 702);
}

// rotini0.png: 360 x 350, top-left at (350, 482) in the machine, revealed from the top down.
// The pieces fall from under the box (x kStreamX) to the plate's middle, 132 up in the machine,
// which is the picture's bottom edge; its left part stays empty because the box is to the right.
constexpr int kStreamW = 360, kStreamH = 350;
constexpr double kStreamLeft = 350, kStreamTop = 482;

void drawRotiniStream(cairo_t* cr, int, int h) {
    double cx = kStreamX - kStreamLeft;
    Rng rng(711);
    int n = 26;
    for (int i = 0; i < n; ++i) {
        double t = (i + rng.uniform(0, 0.8)) / n;
        double y = 30 + t * (h - 70);
        double spread = 14 + 26 * t;
        rotiniPiece(cr, cx + rng.uniform(-spread, spread), y, 44, rng.uniform(0, kPi), tint(kRawPasta, rng.uniform(-0.05, 0.08)));
    }
    rotiniHeap(cr, cx, h - 12, 110, 36, 712, kRawPasta);
}

// A plate seen from the front at a slant, plate surface centred `surface` up from the bottom.
void drawSmallPlate(cairo_t* cr, int w, int h, double surface, Color rim) {
    double ol = outlineFor(w), cx = w / 2.0, cy = h - surface - 4, rx = w / 2.0 - 5, ry = std::min(h * 0.42, rx * 0.4);
    groundShadow(cr, cx + 4, cy + ry * 0.55, rx, ry * 0.6, 0.2);
    ellipseShape(cr, cx, cy + 9, rx, ry, tint(rim, -0.2), ol, 0, 0.2);
    ellipseShape(cr, cx, cy, rx, ry, rim, ol, 0.25, 0.1);
    ellipseShape(cr, cx, cy + 2, rx * 0.72, ry * 0.68, pal::white, ol * 0.7, 0.15, 0.15);
    for (int i = 0; i < 12; ++i) {
        double a = i * 2 * kPi / 12;
        fillEllipse(cr, cx + rx * 0.87 * std::cos(a), cy + 1 + ry * 0.85 * std::sin(a), 4, 3, withAlpha(pal::white, 0.85));
    }
}

// ---------------------------------------------------------------- steps 3 and 4: the stove
// stove.png is 480 x 260 centred at (250, 170) on the screen. The saucepan stands centred at
// (240, 270) and the skillet's pan at about (255, 268): both their bottoms come down to about 180
// on the screen, so the burner ring lies at (235, 128) in the stove, and the flames drawn there
// (fire0/1.png, the stove's size at its (0, 0)) lick round the bottom of either. The switch
// (306, 52) sits on the front panel.
constexpr int kStoveW = 480, kStoveH = 260;
double S(double y) { return kStoveH - y; }
constexpr double kBurnerX = 235, kBurnerY = 128, kBurnerRx = 104, kBurnerRy = 22;

void drawStove(cairo_t* cr) {
    double ol = outlineFor(480);
    groundShadow(cr, kStoveW / 2.0, S(10), 230, 12, 0.25);
    // cooktop in perspective: wide at the front edge, narrower at the back
    styledShape(cr, [](cairo_t* k) {
        cairo_move_to(k, 14, S(100));
        cairo_line_to(k, 56, S(214));
        cairo_line_to(k, kStoveW - 56, S(214));
        cairo_line_to(k, kStoveW - 14, S(100));
        cairo_close_path(k);
    }, style(tint(pal::steel, -0.1), ol, 0.3, 0.15));
    rrectShape(cr, 50, S(236), kStoveW - 100, 28, 10, pal::cream, ol, 0.3, 0.2);  // back rail
    // burner: a dark ring, the gas cap and four grate arms
    ellipseShape(cr, kBurnerX, S(kBurnerY), kBurnerRx + 14, kBurnerRy + 8, tint(pal::outline, 0.15), ol, 0, 0);
    ellipseShape(cr, kBurnerX, S(kBurnerY), kBurnerRx - 34, kBurnerRy - 7, tint(pal::steel, -0.45), ol * 0.7, 0.2, 0);
    ellipseShape(cr, kBurnerX, S(kBurnerY) - 2, 26, 7, tint(pal::steel, -0.2), ol * 0.7, 0.4, 0);
    for (int i = 0; i < 4; ++i) {
        double a = kPi / 4 + i * kPi / 2;
        line(cr, kBurnerX + 40 * std::cos(a), S(kBurnerY) + 10 * std::sin(a), kBurnerX + (kBurnerRx + 20) * std::cos(a),
             S(kBurnerY) + (kBurnerRy + 10) * std::sin(a), 8);
    }
    // front panel with a little window for the flame's glow and two feet
    rrectShape(cr, 10, S(104), kStoveW - 20, 98, 18, pal::cream, ol, 0.4, 0.25);
    rrectShape(cr, 10, S(104), kStoveW - 20, 18, 9, tint(pal::tomato, 0.05), ol, 0.3, 0.2);
    rrectShape(cr, 60, S(80), 160, 56, 14, tint(pal::outline, 0.25), ol, 0.25, 0);
    line(cr, 80, S(52), 200, S(52), 5, withAlpha(pal::steel, 0.6));
    ellipseShape(cr, 306, S(52), 42, 42, tint(pal::cream, -0.12), ol * 0.8, 0, 0.1);  // the switch's seat
    for (double x : {40.0, kStoveW - 40.0}) rrectShape(cr, x - 20, S(8), 40, 12, 6, tint(pal::outline, 0.2), 0, 0, 0);
}

// Flames round the burner ring: frame 0 and 1 differ in every tongue's height, so looping them
// flickers. Drawn in the stove's coordinates (the picture is the stove's size).
void drawFlames(cairo_t* cr, int frame) {
    Rng rng(801);
    int n = 14;
    // back tongues first, front ones last
    std::vector<std::pair<double, int>> order;
    for (int i = 0; i < n; ++i) order.push_back({std::sin(2 * kPi * i / n), i});
    std::sort(order.begin(), order.end());
    double hs[14];
    for (int i = 0; i < n; ++i) hs[i] = rng.uniform(26, 44);
    for (auto& [s, i] : order) {
        double a = 2 * kPi * i / n;
        double x = kBurnerX + kBurnerRx * std::cos(a), y = S(kBurnerY) + kBurnerRy * std::sin(a);
        double hgt = hs[i] * (((i + frame) % 2) ? 1.25 : 0.8), wid = 13;
        double lean = 0.25 * std::cos(a) + (frame ? 0.08 : -0.08);
        auto tongue = [=](cairo_t* k, double sc) {
            double hh = hgt * sc, ww = wid * sc;
            cairo_move_to(k, x + lean * hh, y - hh);
            cairo_curve_to(k, x + ww * 0.6, y - hh * 0.55, x + ww, y - hh * 0.2, x + ww * 0.7, y);
            cairo_curve_to(k, x + ww * 0.3, y + ww * 0.5, x - ww * 0.3, y + ww * 0.5, x - ww * 0.7, y);
            cairo_curve_to(k, x - ww, y - hh * 0.2, x - ww * 0.6, y - hh * 0.55, x + lean * hh, y - hh);
            cairo_close_path(k);
        };
        styledShape(cr, [&](cairo_t* k) { tongue(k, 1.0); }, style(hex(0xFF8A2A), 2.2, 0.0, 0.0));
        styledShape(cr, [&](cairo_t* k) { tongue(k, 0.62); }, style(pal::cheese, 0, 0.3, 0.0));
        fillEllipse(cr, x, y - 2, wid * 0.55, 5, withAlpha(pal::sky, 0.9));
    }
}

// A stove dial: off with its pointer up, on turned right inside a glowing orange ring.
void drawStoveKnob(cairo_t* cr, int w, int h, bool on) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3, ol = outlineFor(220);
    if (on) glow(cr, cx, cy, r * 1.02, r * 1.02, hex(0xFF8A2A, 0.8));
    ellipseShape(cr, cx, cy, r * 0.86, r * 0.86, on ? hex(0xFF8A2A) : tint(pal::steel, 0.2), ol, 0.3, 0.2);
    ellipseShape(cr, cx, cy, r * 0.66, r * 0.66, pal::white, ol, 0.4, 0.2);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, on ? kPi / 2 : 0);
    rrectShape(cr, -r * 0.14, -r * 0.6, r * 0.28, r * 0.9, r * 0.12, on ? tint(pal::tomato, -0.05) : tint(pal::steel, -0.3), ol,
               0.3, 0.1);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- step 3: the saucepan
// The saucepan, its front, the water frames and the pasta in it all share 300 x 340 and the
// saucepan's centre (240, 270 on the screen). The pot rect (132..332, 270..417) is its mouth with
// room above, so the rim is at 330 on the screen and the bottom at 180 (just over the burner);
// the steam of the water frames rises in the room above the rim.
constexpr int kPotW = 300, kPotH = 340;
double P(double y) { return kPotH - y; }
constexpr double kPotCX = 150, kPotRimY = 230, kPotRx = 112, kPotRy = 30, kPotInRx = 100, kPotInRy = 23;
constexpr double kPotBottom = 80;
const Color kPotRed = tint(pal::tomato, -0.05);

void potBodyPath(cairo_t* k) {
    double l = kPotCX - kPotRx, r = kPotCX + kPotRx;
    cairo_move_to(k, l, P(kPotRimY));
    cairo_line_to(k, l + 4, P(kPotBottom + 26));
    cairo_curve_to(k, l + 6, P(kPotBottom + 4), l + 24, P(kPotBottom), l + 44, P(kPotBottom));
    cairo_line_to(k, r - 44, P(kPotBottom));
    cairo_curve_to(k, r - 24, P(kPotBottom), r - 6, P(kPotBottom + 4), r - 4, P(kPotBottom + 26));
    cairo_line_to(k, r, P(kPotRimY));
    cairo_close_path(k);
}

void drawSaucepan(cairo_t* cr) {
    double ol = outlineFor(300);
    for (int side = -1; side <= 1; side += 2) {
        double x = kPotCX + side * (kPotRx + 16);
        rrectShape(cr, x - 20, P(kPotRimY - 8), 40, 22, 10, tint(pal::outline, 0.25), ol, 0.3, 0.1);
    }
    styledShape(cr, potBodyPath, style(kPotRed, ol, 0.4, 0.28));
    // a cream band with white dots round the middle
    cairo_save(cr);
    cairo_new_path(cr);
    potBodyPath(cr);
    cairo_clip(cr);
    setColor(cr, tint(pal::cream, -0.02));
    cairo_rectangle(cr, 0, P(kPotRimY - 48), kPotW, 30);
    cairo_fill(cr);
    line(cr, 0, P(kPotRimY - 48), kPotW, P(kPotRimY - 48), 2.5);
    line(cr, 0, P(kPotRimY - 78), kPotW, P(kPotRimY - 78), 2.5);
    for (int i = 0; i < 7; ++i) symbolHeart(cr, kPotCX - 96 + i * 32, P(kPotRimY - 63), 16, pal::tomato);
    cairo_restore(cr);
    ellipseShape(cr, kPotCX, P(kPotRimY), kPotRx, kPotRy, tint(pal::cream, -0.05), ol, 0, 0);
    ellipseShape(cr, kPotCX, P(kPotRimY) + 2, kPotInRx, kPotInRy, tint(kPotRed, -0.45), ol * 0.7, 0, 0);
}

void drawSaucepanFront(cairo_t* cr) {
    drawClipped(cr, [](cairo_t* c) { clipFrontOf(c, P(kPotRimY), kPotCX, P(kPotRimY) + 2, kPotInRx, kPotInRy, kPotW, kPotH); },
                drawSaucepan);
}

void steamWisp(cairo_t* cr, double x, double y, double h, double phase) {
    outlineStroke(cr, [=](cairo_t* k) {
        cairo_move_to(k, x, y);
        cairo_curve_to(k, x + 16 * std::sin(phase), y - h * 0.33, x - 16 * std::sin(phase), y - h * 0.66, x + 6 * std::sin(phase), y - h);
    }, 14, withAlpha(pal::white, 0.55));
    outlineStroke(cr, [=](cairo_t* k) {
        cairo_move_to(k, x, y);
        cairo_curve_to(k, x + 16 * std::sin(phase), y - h * 0.33, x - 16 * std::sin(phase), y - h * 0.66, x + 6 * std::sin(phase), y - h);
    }, 6, withAlpha(pal::white, 0.8));
}

// Water in the pot: 0 still; 1 to 3 hotter: more and bigger bubbles, more steam. Looped 1, 2, 3
// they bubble, each frame with the bubbles in other places.
void drawPotWater(cairo_t* cr, int stage) {
    double cy = P(kPotRimY) + 6, rx = kPotInRx - 2, ry = kPotInRy - 3;
    drawClipped(cr, [](cairo_t* c) { clipEllipse(c, kPotCX, P(kPotRimY) + 2, kPotInRx - 1, kPotInRy - 1); }, [=](cairo_t* c) {
        ellipseShape(c, kPotCX, cy, rx + 4, ry + 4, tint(pal::sky, 0.25), 0, 0.5, 0.1);
        outlineStroke(c, [=](cairo_t* k) { pathEllipse(k, kPotCX - 12, cy - 2, rx * 0.55, ry * 0.45); }, 3, withAlpha(pal::white, 0.6));
        Rng rng(820 + stage);
        int bubbles = stage == 0 ? 0 : stage * 7;
        for (int i = 0; i < bubbles; ++i) {
            double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1)) * 0.85;
            double r = rng.uniform(3, 4 + stage * 2.2);
            double x = kPotCX + rx * d * std::cos(a), y = cy + ry * d * std::sin(a);
            styledShape(c, [=](cairo_t* k) { pathEllipse(k, x, y - r * 0.3, r, r * 0.8); },
                        style(withAlpha(tint(pal::sky, 0.6), 0.9), 1.6, 0.6, 0.0));
        }
    });
    if (stage > 0) {
        Rng s(830 + stage);
        for (int i = 0; i < stage; ++i) {
            double x = kPotCX - 50 + i * 50 + s.uniform(-12, 12);
            steamWisp(cr, x, P(kPotRimY + 26), 44 + stage * 16, stage + i);
        }
    }
}

// The cooked rotini floating in the pot, a few sticking up out of the water.
void drawPotPasta(cairo_t* cr) {
    // Clipped to the pot's inside widened upwards: the pieces stay within its walls.
    drawClipped(cr, [](cairo_t* c) {
        cairo_new_path(c);
        pathEllipse(c, kPotCX, P(kPotRimY) + 2, kPotInRx - 1, kPotInRy - 1);
        cairo_rectangle(c, kPotCX - kPotInRx + 1, 0, 2 * kPotInRx - 2, P(kPotRimY) + 2);
        cairo_clip(c);
    }, [](cairo_t* c) { rotiniHeap(c, kPotCX, P(kPotRimY) + 16, 180, 44, 841, kCookedPasta); });
}

// plate_0.png: 380 wide, as the cooked pasta picture that is put on it at (0, 0) and on the
// decoration plate at (80, 0) (540 wide, so 380 centres it). Its surface is 105 up, so a heap whose
// foot is 90 up in its picture sits on it, as on the decoration plate.
constexpr int kPlate0W = 380, kPlate0H = 190;
constexpr double kPlate0Surface = 105;
constexpr double kHeapFoot = 90;

// The pasta server, its toothed round head in the lower-left corner (its first pick-up point is
// that corner), the handle running up to the right. Loaded, cooked rotini sit in the head.
void drawPastaServer(cairo_t* cr, int w, int h, bool loaded) {
    double ol = outlineFor(320), hx = 74, hy = h - 74.0, r = 60;
    double ang = std::atan2(-(hy - 26), w - 24 - hx);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, ang);
    double len = std::hypot(hy - 26, w - 24 - hx);
    rrectShape(cr, r - 8, -9, 80, 18, 9, pal::steel, ol, 0.4, 0.2);
    rrectShape(cr, r + 60, -15, len - r - 60, 30, 15, pal::basil, ol, 0.4, 0.25);
    ellipseShape(cr, len - 18, 0, 6, 6, tint(pal::basil, -0.45), 0, 0, 0);
    cairo_restore(cr);
    // teeth round the rim, then the spoon, then its hole
    for (int i = 0; i < 12; ++i) {
        double a = kPi * 0.55 + i * kPi * 1.6 / 11;
        double x = hx + (r + 6) * std::cos(a), y = hy + (r + 6) * 0.8 * std::sin(a);
        ellipseShape(cr, x, y, 7, 7, pal::steel, ol * 0.7, 0.3, 0.1);
    }
    ellipseShape(cr, hx, hy, r, r * 0.8, pal::steel, ol, 0.45, 0.25);
    ellipseShape(cr, hx, hy, r * 0.72, r * 0.56, tint(pal::steel, -0.1), ol * 0.6, 0, 0.1);
    if (loaded) {
        rotiniHeap(cr, hx, hy + 16, 118, 52, 851, kCookedPasta);
    } else {
        ellipseShape(cr, hx, hy, 11, 8, tint(pal::outline, 0.2), ol * 0.6, 0, 0);
    }
}

// ---------------------------------------------------------------- step 4: the skillet
// skillet.png, its front and everything cooked in it share 480 x 240 and the skillet's centre
// (310, 280 on the screen). The skillet rect (124..385, 216..321) is the pan's inside, left of
// the centre, so the pan is round about (185, 110) in the picture and the handle runs to the
// right. The pouring pictures are centred where the step adds them: oil at (47, 104) (the pan's
// left rim), seasoning at (286, 124) (over its right half), tomatoes at (324, 264) (above its
// right rim; that picture is also the tomatoes tool, so the bowl tips within its own size).
constexpr int kPanW = 480, kPanH = 240;
double K(double y) { return kPanH - y; }
constexpr double kPanX = 185, kPanY = 110, kPanRx = 145, kPanRy = 62, kPanInRx = 128, kPanInRy = 50;
const Color kPanGrey = hex(0x5E6672);

void panBodyPath(cairo_t* k) {
    cairo_move_to(k, kPanX - kPanRx, K(kPanY));
    cairo_curve_to(k, kPanX - kPanRx + 8, K(kPanY - kPanRy - 20), kPanX - 60, K(kPanY - kPanRy - 30), kPanX, K(kPanY - kPanRy - 30));
    cairo_curve_to(k, kPanX + 60, K(kPanY - kPanRy - 30), kPanX + kPanRx - 8, K(kPanY - kPanRy - 20), kPanX + kPanRx, K(kPanY));
    cairo_close_path(k);
}

void drawSkillet(cairo_t* cr) {
    double ol = outlineFor(460);
    // handle: steel neck, then a long wooden grip with a hanging hole
    cairo_save(cr);
    cairo_translate(cr, kPanX + kPanRx - 20, K(kPanY + 6));
    cairo_rotate(cr, -0.2);
    rrectShape(cr, 0, -13, 60, 26, 10, tint(pal::steel, -0.15), ol, 0.35, 0.2);
    rrectShape(cr, 50, -19, 128, 38, 19, pal::wood, ol, 0.4, 0.25);
    ellipseShape(cr, 160, 0, 7, 7, tint(pal::wood, -0.5), 0, 0, 0);
    cairo_restore(cr);
    styledShape(cr, panBodyPath, style(kPanGrey, ol, 0.35, 0.3));
    ellipseShape(cr, kPanX, K(kPanY), kPanRx, kPanRy, tint(kPanGrey, 0.2), ol, 0, 0);
    ellipseShape(cr, kPanX, K(kPanY) + 3, kPanInRx, kPanInRy, tint(kPanGrey, -0.35), ol * 0.7, 0, 0);
    outlineStroke(cr, [](cairo_t* k) { cairo_arc(k, kPanX - 10, K(kPanY) + 3, 100, kPi * 1.1, kPi * 1.35); }, 6,
                  withAlpha(pal::white, 0.3));
}

void drawSkilletFront(cairo_t* cr) {
    drawClipped(cr, [](cairo_t* c) { clipFrontOf(c, K(kPanY), kPanX, K(kPanY) + 3, kPanInRx, kPanInRy, kPanW, kPanH); },
                [](cairo_t* c) {
                    double ol = outlineFor(460);
                    styledShape(c, panBodyPath, style(kPanGrey, ol, 0.35, 0.3));
                    ellipseShape(c, kPanX, K(kPanY), kPanRx, kPanRy, tint(kPanGrey, 0.2), ol, 0, 0);
                    ellipseShape(c, kPanX, K(kPanY) + 3, kPanInRx, kPanInRy, tint(kPanGrey, -0.35), ol * 0.7, 0, 0);
                });
}

// Bits scattered over the pan's inside: onion, tomato or herbs.
template <typename Bit>
void scatterInPan(cairo_t* cr, int n, uint32_t seed, double spread, Bit bit) {
    drawClipped(cr, [](cairo_t* c) { clipEllipse(c, kPanX, K(kPanY) + 3, kPanInRx - 2, kPanInRy - 2); },
                [&](cairo_t*) {
                    Rng rng(seed);
                    for (int i = 0; i < n; ++i) {
                        double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1)) * spread;
                        bit(kPanX + kPanInRx * d * std::cos(a), K(kPanY) + 4 + kPanInRy * d * std::sin(a), rng);
                    }
                });
}

// A piece of diced onion: a pale rounded chip with its curved layer lines and a lilac edge.
void onionBit(cairo_t* cr, double x, double y, double s, double a, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    rrectShape(cr, -s / 2, -s * 0.4, s, s * 0.8, s * 0.28, c, 1.6, 0.45, 0.15);
    outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, 0, s * 0.9, s * 0.95, kPi * 1.32, kPi * 1.68); }, 1.6, hex(0xB58CC8, 0.9));
    outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, 0, s * 0.9, s * 0.7, kPi * 1.3, kPi * 1.7); }, 1.2, withAlpha(tint(c, -0.2), 0.8));
    cairo_restore(cr);
}

// A chunk of tomato: red with a lighter flesh side and a few seeds.
void tomatoBit(cairo_t* cr, double x, double y, double s, double a) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    rrectShape(cr, -s / 2, -s / 2, s, s * 0.9, s * 0.3, pal::tomato, 1.6, 0.4, 0.2);
    rrectShape(cr, -s * 0.3, -s * 0.28, s * 0.6, s * 0.46, s * 0.2, tint(pal::tomato, 0.3), 0, 0.2, 0);
    for (int i = -1; i <= 1; ++i) fillEllipse(cr, i * s * 0.16, -s * 0.05 + (i % 2) * s * 0.06, s * 0.06, s * 0.09, pal::cheese);
    cairo_restore(cr);
}

void herbBit(cairo_t* cr, double x, double y, double a) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    fillEllipse(cr, 0, 0, 4.5, 2.2, kHerb);
    cairo_restore(cr);
}

// A small white plate with a berry rim (plate.png, and the left half of the sauce dish).
constexpr int kDishW = 200, kDishH = 100;
void drawDish(cairo_t* cr) { drawSmallPlate(cr, kDishW, kDishH, 46, tint(pal::berry, 0.3)); }

void onionHeap(cairo_t* cr) {
    Rng rng(901);
    for (int i = 0; i < 22; ++i) {
        double x = kDishW / 2.0 + rng.uniform(-56, 56), y = kDishH - 50 + rng.uniform(-14, 10) - (1 - std::fabs(x - 100) / 60) * 14;
        onionBit(cr, x, y, rng.uniform(14, 18), rng.uniform(-0.8, 0.8), i % 3 ? mix(pal::white, pal::cream, 0.7) : pal::white);
    }
}

// A cream bowl of chopped tomatoes, 170 x 140, frame 0 standing, 1 and 2 lifted a little and
// tipped to the left about the middle of its rim; the further it tips, the more pieces tumble out
// towards the lower left. Both rim ends stay inside the picture at the last frame's 60 degrees.
constexpr int kTomW = 170, kTomH = 140;
void drawTomatoBowl(cairo_t* cr, int frame) {
    double tilt = frame * 30.0;
    int falling = frame == 0 ? 0 : frame == 1 ? 2 : 5;
    double ol = outlineFor(240), cx = kTomW / 2.0, cy = kTomH / 2.0 + 12 - frame * 6;
    if (tilt == 0) groundShadow(cr, cx + 4, kTomH - 10, 62, 7, 0.22);
    Rng rng(911);
    for (int i = 0; i < falling; ++i) {
        double t = (i + 0.5) / falling;
        tomatoBit(cr, 30 - 14 * t + rng.uniform(-8, 8), 58 + t * 66, rng.uniform(14, 18), rng.uniform(0, kPi));
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -rad(tilt));
    double rx = 62, ry = 16;
    // tomatoes piled above the rim, lower when the bowl has tipped some out
    Rng pile(912);
    int pieces = frame == 2 ? 6 : 12;
    for (int i = 0; i < pieces; ++i) tomatoBit(cr, pile.uniform(-42, 42), -12 - pile.uniform(0, frame == 2 ? 8 : 20), 24, pile.uniform(-0.6, 0.6));
    styledShape(cr, [=](cairo_t* k) {
        cairo_move_to(k, -rx, 0);
        cairo_curve_to(k, -rx + 4, 44, -rx * 0.4, 50, 0, 50);
        cairo_curve_to(k, rx * 0.4, 50, rx - 4, 44, rx, 0);
        cairo_curve_to(k, rx * 0.5, ry, -rx * 0.5, ry, -rx, 0);
        cairo_close_path(k);
    }, style(pal::cream, ol, 0.4, 0.28));
    outlineStroke(cr, [=](cairo_t* k) { cairo_move_to(k, -rx * 0.8, 24); cairo_curve_to(k, -rx * 0.3, 32, rx * 0.3, 32, rx * 0.8, 24); }, 5,
                  withAlpha(pal::tomato, 0.7));
    cairo_restore(cr);
}

// Italian seasoning: a little glass jar of green herbs with a shaker lid, lid at (0, 0), body
// hanging down (+y) so the pouring frames can tip it about the lid.
void herbJar(cairo_t* cr, double w, double h) {
    double ol = outlineFor(h * 2.2), lid = h * 0.22;
    auto body = [=](cairo_t* k) { pathRoundedRect(k, -w / 2, lid * 0.9, w, h - lid * 0.9, w * 0.22); };
    styledShape(cr, body, style(withAlpha(tint(pal::sky, 0.7), 0.95), ol, 0.5, 0.1));
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    setColor(cr, kHerb);
    cairo_rectangle(cr, -w, h * 0.4, 2 * w, h);
    cairo_fill(cr);
    Rng rng(921);
    for (int i = 0; i < 18; ++i) fillEllipse(cr, rng.uniform(-w / 2, w / 2), rng.uniform(h * 0.42, h), 3, 1.6, tint(pal::basil, 0.3));
    cairo_restore(cr);
    styledShape(cr, body, style(withAlpha(pal::white, 0.0), ol, 0.35, 0.0));
    // label with a leaf
    rrectShape(cr, -w * 0.4, h * 0.5, w * 0.8, h * 0.26, 5, pal::cream, ol * 0.7, 0.2, 0.1);
    fillEllipse(cr, 0, h * 0.63, w * 0.18, w * 0.1, pal::basil);
    rrectShape(cr, -w * 0.44, 0, w * 0.88, lid, 6, pal::tomato, ol, 0.4, 0.2);
    for (int i = -1; i <= 1; ++i) fillEllipse(cr, i * w * 0.2, lid * 0.2, 2.4, 2.4, pal::outline);
}

// An oil bottle with golden oil, cap at (0, 0) and body hanging down (+y).
void oilBottle(cairo_t* cr, double w, double h, double level) {
    double ol = outlineFor(h * 2.2), neck = h * 0.3;
    auto body = [=](cairo_t* k) {
        cairo_move_to(k, -w * 0.18, 0);
        cairo_line_to(k, w * 0.18, 0);
        cairo_line_to(k, w * 0.18, neck * 0.6);
        cairo_curve_to(k, w * 0.18, neck, w * 0.5, neck, w * 0.5, neck * 1.5);
        cairo_line_to(k, w * 0.5, h - w * 0.2);
        cairo_curve_to(k, w * 0.5, h, w * 0.5, h, w * 0.3, h);
        cairo_line_to(k, -w * 0.3, h);
        cairo_curve_to(k, -w * 0.5, h, -w * 0.5, h, -w * 0.5, h - w * 0.2);
        cairo_line_to(k, -w * 0.5, neck * 1.5);
        cairo_curve_to(k, -w * 0.5, neck, -w * 0.18, neck, -w * 0.18, neck * 0.6);
        cairo_close_path(k);
    };
    styledShape(cr, body, style(withAlpha(tint(pal::basil, 0.7), 0.9), ol, 0.5, 0.1));
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    setColor(cr, withAlpha(kOil, 0.95));
    cairo_rectangle(cr, -w, h * level, 2 * w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    styledShape(cr, body, style(withAlpha(pal::white, 0.0), ol, 0.4, 0.0));
    rrectShape(cr, -w * 0.36, h * 0.55, w * 0.72, h * 0.24, 6, pal::cream, ol * 0.7, 0.2, 0.1);
    ellipseShape(cr, 0, h * 0.67, w * 0.14, w * 0.1, hex(0x7DA23A), ol * 0.5, 0.4, 0.1);
    rrectShape(cr, -w * 0.24, -h * 0.08, w * 0.48, h * 0.1, 4, pal::tomato, ol, 0.4, 0.1);
}

// A stream poured from (x0, y0) down to (x1, y1), bending as it falls; oil is a golden band,
// herbs and salt fall as flakes.
void pourBand(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    auto band = [=](cairo_t* k) {
        int n = 10;
        auto at = [=](double t, double side) {
            double x = x0 + (x1 - x0) * (1 - (1 - t) * (1 - t)), y = y0 + (y1 - y0) * t;
            return std::make_pair(x + side * width * (0.5 - 0.2 * t), y);
        };
        auto p = at(0, -1);
        cairo_move_to(k, p.first, p.second);
        for (int i = 1; i <= n; ++i) { p = at(double(i) / n, -1); cairo_line_to(k, p.first, p.second); }
        for (int i = n; i >= 0; --i) { p = at(double(i) / n, 1); cairo_line_to(k, p.first, p.second); }
        cairo_close_path(k);
    };
    styledShape(cr, band, style(withAlpha(c, 0.92), 2.0, 0.45, 0.1));
}

void oilPour(cairo_t* cr, int f) {
    static const double angle[3] = {100, 112, 122};
    double mx = 74, my = K(178);
    double reach = f == 1 ? 0.35 : f == 2 ? 0.75 : 1.0;
    double lx = 132, ly = K(118);
    if (f == 3) blobShape(cr, wobblyRing(lx, ly, 30, 10, 0.1, 8, 931), withAlpha(kOil, 0.9), 2, 0.5, 0.1);
    pourBand(cr, mx + 4, my + 6, mx + 4 + (lx - mx - 4) * reach, my + 6 + (ly - my - 6) * reach, 14, kOil);
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, rad(angle[f - 1]));
    oilBottle(cr, 72, 150, 0.35 + f * 0.08);
    cairo_restore(cr);
}

void herbPour(cairo_t* cr, int f) {
    static const double angle[3] = {-105, -118, -130};
    double mx = 290, my = K(188), lx = 262, ly = K(112);
    Rng rng(940 + f);
    double reach = f == 1 ? 0.35 : f == 2 ? 0.7 : 1.0;
    for (int i = 0; i < 14 * f; ++i) {
        double t = rng.uniform(0, reach);
        herbBit(cr, mx + (lx - mx) * t + rng.uniform(-8, 8) * (0.4 + t), my + 10 + (ly - my - 10) * t, rng.uniform(0, kPi));
    }
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, rad(angle[f - 1]));
    herbJar(cr, 56, 100);
    cairo_restore(cr);
}

// Sauce in the pan: 0 chunky (tomato, onion, herbs cooking down), 1 smooth, thick and glossy.
void drawPanSauce(cairo_t* cr, int stage) {
    double cx = kPanX, cy = K(kPanY) + 5;
    blobShape(cr, wobblyRing(cx, cy, kPanInRx - 10, kPanInRy - 8, 0.04, 16, 950 + stage),
              stage ? tint(kSauce, -0.08) : tint(kSauce, 0.05), 2.5, 0.4, 0.2);
    if (stage == 0) {
        scatterInPan(cr, 16, 951, 0.8, [&](double x, double y, Rng& r) { tomatoBit(cr, x, y, r.uniform(13, 17), r.uniform(0, kPi)); });
        scatterInPan(cr, 12, 952, 0.8, [&](double x, double y, Rng& r) {
            onionBit(cr, x, y, r.uniform(9, 12), r.uniform(-0.8, 0.8), mix(pal::cream, kOil, 0.35));
        });
    } else {
        for (int i = 0; i < 6; ++i) {
            double x = cx - 70 + i * 28, y = cy - 10 + (i % 2) * 16;
            ellipseShape(cr, x, y, 7, 5, tint(kSauce, 0.25), 1.5, 0.6, 0);
        }
        outlineStroke(cr, [=](cairo_t* k) { pathEllipse(k, cx - 18, cy - 6, 60, 16); }, 5, withAlpha(pal::white, 0.35));
    }
    scatterInPan(cr, stage ? 20 : 30, 953 + stage, 0.85, [&](double x, double y, Rng& r) { herbBit(cr, x, y, r.uniform(0, kPi)); });
}

// A wooden spatula: its blade in the lower left, around its held pick-up point (0.2, 0.2), and
// the handle running up to the right; loaded, the blade carries sauce.
void drawSpatula(cairo_t* cr, int w, int h, bool saucy) {
    double ol = outlineFor(300), bx = 0.2 * w + 6, by = 0.8 * h - 6;
    double ang = std::atan2(18 - by, w - 20 - bx);
    double len = std::hypot(18 - by, w - 20 - bx);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, ang);
    rrectShape(cr, 44, -11, len - 44, 22, 11, tint(pal::wood, 0.05), ol, 0.4, 0.25);
    ellipseShape(cr, len - 14, 0, 5, 5, tint(pal::wood, -0.5), 0, 0, 0);
    rrectShape(cr, -46, -32, 100, 64, 24, tint(pal::wood, 0.25), ol, 0.4, 0.25);
    if (saucy) blobShape(cr, wobblyRing(-8, 0, 36, 22, 0.15, 9, 961), kSauce, ol * 0.7, 0.4, 0.2);
    cairo_restore(cr);
}

}  // namespace

void addPastaSteps(Registry& r) {
    const std::string d1 = "images/pastaStep/1/", d2 = "images/pastaStep/2/", d3 = "images/pastaStep/3/",
                      d4 = "images/pastaStep/4/", d5 = "images/pastaStep/5/", d6 = "images/pastaStep/6/",
                      d7 = "images/pastaStep/7/";

    // ---- step 1: the stand mixer (550 x 620: see the mixer's constants above)
    r.add(d1 + "kitchenaid.png", kMixW, kMixH, "red stand mixer's base and column with the steel bowl (no head)",
          [](cairo_t* cr, int, int) { drawMixerStand(cr); });
    // Both added at (0, 0): the raised head, and the bowl's front drawn again over what falls in.
    r.add(d1 + "kitchenaid_0_0.png", kMixW, kMixH, "stand mixer's head tilted up off the bowl, switch plate at its back",
          [](cairo_t* cr, int, int) { drawMixerHead(cr, kTilt, 137, 498, 40); });
    r.add(d1 + "kitchenaid_0.png", kMixW, kMixH, "front half of the mixer's steel bowl (laid over its contents)",
          [](cairo_t* cr, int, int) { drawMixerBowlFront(cr); });
    // The switch at (137, 498) (centre anchor); the press swaps the picture, so both are 70 x 70.
    r.add(d1 + "off_0.png", 70, 70, "mixer switch off: grey round button with a power symbol",
          [](cairo_t* cr, int w, int h) { drawPowerButton(cr, w, h, false); });
    r.add(d1 + "on_0.png", 70, 70, "mixer switch on: glowing green round button with a power symbol",
          [](cairo_t* cr, int w, int h) { drawPowerButton(cr, w, h, true); });
    // Centred 120 below the switch (146, 378 under 137, 498; the pasta machine's 298, 375 under
    // 286, 490): the fingertip reaches 84 above the centre, just under the button.
    r.add(d1 + "hand.png", 120, 180, "pointing hand, index finger up, blue cuff", drawHandUp);
    // Eggs stand right of the mixer (right edges 800, 880 and 840, bottoms 100, 100, 80), in a
    // little group; each slides in from 340 and more beyond the right edge.
    r.add(d1 + "egg_01.png", 78, 98, "brown egg standing, leaning a little left",
          [](cairo_t* cr, int w, int h) { drawEgg(cr, w, h, tint(pal::crust, 0.35), false, -0.08); });
    r.add(d1 + "egg_0.png", 78, 98, "white egg standing upright",
          [](cairo_t* cr, int w, int h) { drawEgg(cr, w, h, tint(pal::cream, 0.3), false, 0.0); });
    r.add(d1 + "egg_02.png", 78, 98, "speckled cream egg standing, leaning a little right",
          [](cairo_t* cr, int w, int h) { drawEgg(cr, w, h, tint(pal::dough, 0.35), true, 0.08); });
    // Added at (0, 0), (20, 20) and (-20, 40) for the three eggs: the egg lies at (395, 278), so
    // all three stay inside the bowl's mouth (its inside is 302 +- 32 high).
    r.add(d1 + "egg_1.png", kMixW, kMixH, "cracked egg (white and yolk) lying in the mixer's bowl",
          [](cairo_t* cr, int, int) { drawCrackedEgg(cr, 395, U(278)); });
    // The flour tool's right edge rests at 760, 200 up; the empty bowl is put where the tool is
    // with the same anchor (1, 0), so the two share 190 x 140 and the bowl's place in it.
    r.add(d1 + "flour0.png", 190, 140, "blue bowl heaped with flour",
          [](cairo_t* cr, int w, int h) { drawFlourBowl(cr, w, h, true); });
    r.add(d1 + "bowl.png", 190, 140, "empty blue bowl with a dusting of flour",
          [](cairo_t* cr, int w, int h) { drawFlourBowl(cr, w, h, false); });
    // At (0, 0) on the mixer, like the lowered head and the batter below: the mixer's size.
    r.add(d1 + "flour1_kitchenaid.png", kMixW, kMixH, "heap of flour in the mixer's bowl",
          [](cairo_t* cr, int, int) { powderHeap(cr, 380, U(304), 70, 22, tint(pal::cream, 0.4), 581, 3); });
    // Right edge 860, 200 up, beside the flour; it starts 900 beyond the right edge.
    r.add(d1 + "salt_0.png", 84, 150, "glass salt shaker with a steel cap", [](cairo_t* cr, int w, int h) {
        groundShadow(cr, w / 2.0 + 3, h - 7, w * 0.38, 5, 0.2);
        cairo_translate(cr, w / 2.0, 6);
        saltShaker(cr, w - 12, h - 14);
    });
    // Centred at (435, 344) on the mixer, frames of one sprite: 280 x 340 holds the tipped shaker
    // above the bowl and the grains down to the bowl (drawn in the mixer's coordinates).
    for (int f = 1; f <= 3; ++f)
        r.add(num("images/pastaStep/1/salt%d.png", f), 280, 340, "salt shaker tipped over the bowl, grains falling, frame " + std::to_string(f),
              [f](cairo_t* cr, int w, int h) {
                  inParent(cr, kMixH, 435, 344, 0.5, 0.5, w, h);
                  drawSaltPour(cr, f);
              });
    // At (-20, -20) on the mixer: the heap is drawn 20 right and 20 up of where it shows.
    r.add(d1 + "salt4.png", kMixW, kMixH, "small heap of salt in the mixer's bowl", [](cairo_t* cr, int w, int h) {
        inParent(cr, kMixH, -20, -20, 0, 0, w, h);
        powderHeap(cr, 430, U(302), 24, 9, pal::white, 582, 2.2);
    });

    // ---- step 1: mixing (the mixer rebuilt with the head down and the beater in)
    // Anchor (0.5, 1) at (386, 400), under the head's hub; 220 tall reaches down into the bowl.
    r.add(d2 + "0.png", 140, 220, "flat beater hanging from its shaft", drawBeater);
    // Over the beater: the lowered head (hiding the beater's top) and the bowl's front (hiding
    // what is below the rim); the switch plate is under on.png at (265, 475), 60 x 60.
    r.add(d2 + "kitchenaid_1.png", kMixW, kMixH, "stand mixer's head lowered onto the bowl, with the bowl's front",
          [](cairo_t* cr, int, int) {
              drawMixerHead(cr, 0, 295, 505, 36);
              drawMixerBowlFront(cr);
          });
    r.add(d2 + "on.png", 60, 60, "mixer switch on: small glowing green round button",
          [](cairo_t* cr, int w, int h) { drawPowerButton(cr, w, h, true); });
    // One sprite at (0, 0) that changes picture: all the mixer's size, the batter in its mouth.
    r.add(d2 + "batter_0-kitchenaid_1.png", kMixW, kMixH, "lumpy flour, egg and salt just starting to mix in the bowl",
          [](cairo_t* cr, int, int) { drawMixerBatter(cr, 0); });
    for (int b = 1; b <= 4; ++b)
        r.add(num("images/pastaStep/2/batter%d_kitchenaid.png", b), kMixW, kMixH,
              b == 4 ? "smooth ball of pasta dough in the bowl: mixing done" : "batter in the bowl, smoother and more golden, stage " + std::to_string(b),
              [b](cairo_t* cr, int, int) { drawMixerBatter(cr, b); });

    // ---- step 1: rolling (board, dough and pin: see the board's constants above)
    r.add(d3 + "choppingboard.png", kBoardW, kBoardH, "light wooden chopping board dusted with flour", drawChoppingBoard);
    r.add(d3 + "dough_0_chopping board.png", kBoardW, kBoardH, "ball of pasta dough on the board",
          [](cairo_t* cr, int, int) { drawBoardDough(cr, 0); });
    for (int s = 1; s <= 3; ++s)
        r.add(num("images/pastaStep/3/dough_%dchopping board.png", s), kBoardW, kBoardH,
              s == 1 ? "pasta dough pressed into a thick disc" : s == 2 ? "pasta dough rolled into a flat oval" : "pasta dough rolled into a thin rounded sheet",
              [s](cairo_t* cr, int, int) { drawBoardDough(cr, s); });
    // Bottom-right corner at (650, 280): 460 wide puts the roller's middle over the dough's.
    r.add(d3 + "rolling.png", 460, 110, "wooden rolling pin with pink handles", drawPastaRollingPin);

    // ---- step 2: the pasta machine (820 x 600: see the machine's constants above)
    r.add(d4 + "kitchenaid2.png", kMachW, kMachH, "red stand mixer with its head down, ready to drive a pasta attachment",
          [](cairo_t* cr, int, int) { drawMachineBody(cr); });
    r.add(d4 + "kitchenaid1.png", kMachW, kMachH, "pasta attachment's arm, roller box back and crank (at the mixer's hub)",
          [](cairo_t* cr, int, int) { drawMachineAttachment(cr); });
    r.add(d4 + "kitchenaid3.png", kRollerW, kRollerH, "front of the pasta roller box: slot on top, cutter below",
          drawRollerFront);
    // The switch at (286, 490) (centre anchor), swapped on the press.
    r.add(d4 + "off.png", 70, 70, "machine switch off: grey round button with a power symbol",
          [](cairo_t* cr, int w, int h) { drawPowerButton(cr, w, h, false); });
    r.add(d4 + "on.png", 70, 70, "machine switch on: glowing green round button with a power symbol",
          [](cairo_t* cr, int w, int h) { drawPowerButton(cr, w, h, true); });
    // The bar keeps its top edge and moves down 2.52 per percent it loses: 252 tall keeps the
    // sheet's visible bottom at the rollers the whole time. 230 wide fits the roller slot.
    r.add(d4 + "dough2.png", kSheetW, kSheetH, "sheet of rolled pasta dough standing up, flat bottom edge", drawDoughSheet);
    r.add(d4 + "rotini0.png", kStreamW, kStreamH, "raw rotini falling in a column onto a small heap (right part of the picture)",
          drawRotiniStream);
    // At (400, 50) from the screen's left: under the roller box, the falling rotini land on its
    // middle; the finished heap is put at (20, 20) on it.
    r.add(d4 + "plate1.png", kPlate1W, kPlate1H, "white plate with a sky-blue rim",
          [](cairo_t* cr, int w, int h) { drawSmallPlate(cr, w, h, kPlate1Surface, tint(pal::sky, 0.2)); });
    r.add(d4 + "rotini_3_plate_1.png", 260, 190, "heap of raw rotini (drawn to sit on the machine's plate)",
          [](cairo_t* cr, int w, int h) { rotiniHeap(cr, w / 2.0, h - (kPlate1Surface - 20), w - 30, 96, 721, kRawPasta); });

    // ---- step 3: boiling (stove: see the stove's constants; pot: see the saucepan's)
    r.add(d5 + "stove.png", kStoveW, kStoveH, "cream tabletop stove: steel cooktop with a gas burner, front panel",
          [](cairo_t* cr, int, int) { drawStove(cr); });
    for (int f = 0; f <= 1; ++f)
        r.add(num("images/pastaStep/5/fire%d.png", f), kStoveW, kStoveH,
              "blue-based orange flames round the stove's burner (at 235, 128), flicker frame " + std::to_string(f),
              [f](cairo_t* cr, int, int) { drawFlames(cr, f); });
    // At (306, 52) on the stove; the press swaps the picture, so both are 76 x 76.
    r.add(d5 + "powr_off .png", 76, 76, "stove dial off: white knob with its pointer up",
          [](cairo_t* cr, int w, int h) { drawStoveKnob(cr, w, h, false); });
    r.add(d5 + "powr_on .png", 76, 76, "stove dial on: knob turned right in a glowing orange ring",
          [](cairo_t* cr, int w, int h) { drawStoveKnob(cr, w, h, true); });
    r.add(d5 + "saucepan.png", kPotW, kPotH, "red saucepan with a cream heart band and two handles",
          [](cairo_t* cr, int, int) { drawSaucepan(cr); });
    r.add(d5 + "saucepan_1.png", kPotW, kPotH, "front half of the red saucepan (laid over the water and pasta)",
          [](cairo_t* cr, int, int) { drawSaucepanFront(cr); });
    r.add(d5 + "water0.png", kPotW, kPotH, "still water in the saucepan",
          [](cairo_t* cr, int, int) { drawPotWater(cr, 0); });
    for (int s = 1; s <= 3; ++s)
        r.add(num("images/pastaStep/5/water%d.png", s), kPotW, kPotH,
              "water in the saucepan heating and bubbling, steam rising, stage " + std::to_string(s),
              [s](cairo_t* cr, int, int) { drawPotWater(cr, s); });
    r.add(d5 + "rotini_3_saucepan.png", kPotW, kPotH, "rotini boiling in the saucepan's water",
          [](cairo_t* cr, int, int) { drawPotPasta(cr); });
    // The raw-pasta tool and the plate left when it is tipped share 380 x 190 and anchor (1, 0);
    // the plate rect (309..109 left of its right edge, 106..253 up) is above its middle.
    r.add(d5 + "plate_0.png", kPlate0W, kPlate0H, "white plate with a cheese-yellow rim",
          [](cairo_t* cr, int w, int h) { drawSmallPlate(cr, w, h, kPlate0Surface, tint(pal::cheese, 0.35)); });
    r.add(d5 + "rotini_2_plate_0.png", kPlate0W, kPlate0H, "heap of raw rotini (drawn to sit on the plate)",
          [](cairo_t* cr, int w, int h) { rotiniHeap(cr, w / 2.0, h - kHeapFoot, 290, 92, 861, kRawPasta); });
    // At (0, 0) on the plate and at (80, 0) on the decoration plate: 380 wide, foot 90 up.
    r.add(d5 + "rotini_4_plate_0.png", kPlate0W, 230, "heap of cooked rotini, soft and shiny (drawn to sit on a plate)",
          [](cairo_t* cr, int w, int h) { rotiniHeap(cr, w / 2.0, h - kHeapFoot, 300, 120, 862, kCookedPasta); });
    // Resting at the right, 150 up; its first pick-up point is the bottom-left corner, which the
    // head fills, and with the head in the pot rect the handle stays clear of the pot.
    r.add(d5 + "pastaTool .png", 320, 200, "pasta server: toothed round steel head, green handle up to the right",
          [](cairo_t* cr, int w, int h) { drawPastaServer(cr, w, h, false); });
    r.add(d5 + "pasta tool1.png", 320, 200, "pasta server carrying cooked rotini in its head",
          [](cairo_t* cr, int w, int h) { drawPastaServer(cr, w, h, true); });

    // ---- step 4: the sauce (skillet: see the skillet's constants above)
    r.add(d6 + "skillet.png", kPanW, kPanH, "dark frying pan with a long wooden handle to the right",
          [](cairo_t* cr, int, int) { drawSkillet(cr); });
    r.add(d6 + "skillet_1.png", kPanW, kPanH, "front half of the frying pan (laid over what cooks in it)",
          [](cairo_t* cr, int, int) { drawSkilletFront(cr); });
    // Drops in to 100 up, right edge 100 from the screen's right; held, its pick-up point is
    // (0.2, 0.2): the blade's middle. Both pictures are swapped on one tool: same size.
    r.add(d6 + "spatula_0.png", 230, 300, "wooden spatula, blade down to the left",
          [](cairo_t* cr, int w, int h) { drawSpatula(cr, w, h, false); });
    r.add(d6 + "spatula_1.png", 230, 300, "wooden spatula with tomato sauce on its blade",
          [](cairo_t* cr, int w, int h) { drawSpatula(cr, w, h, true); });
    // The onion tool and the empty plate put in its place share 200 x 100 and anchor (1, 0).
    r.add(d6 + "plate.png", kDishW, kDishH, "small white plate with a pink rim", [](cairo_t* cr, int, int) { drawDish(cr); });
    r.add(d6 + "onion0_plate_3.png", kDishW, kDishH, "chopped onion heaped on the small plate (drawn to sit on it)",
          [](cairo_t* cr, int, int) { onionHeap(cr); });
    // What is added to the pan at (0, 0) (onion, tomatoes, herbs, oil, the sauces) is the pan's size.
    r.add(d6 + "onion1_skillet.png", kPanW, kPanH, "chopped onion scattered in the pan", [](cairo_t* cr, int, int) {
        scatterInPan(cr, 26, 971, 0.8, [&](double x, double y, Rng& g) {
            onionBit(cr, x, y, g.uniform(13, 17), g.uniform(-0.8, 0.8), g.uniform(0, 1) < 0.3 ? pal::white : mix(pal::cream, kOil, 0.2));
        });
    });
    // The tool (right edge 930, 150 up) and the first pouring frame at (324, 264) on the pan are one
    // picture, so the tipping frames keep its 170 x 140.
    for (int f = 0; f <= 2; ++f)
        r.add(num("images/pastaStep/6/tomatoes_%d.png", f), kTomW, kTomH,
              f == 0 ? "cream bowl of chopped tomatoes" : f == 1 ? "bowl of chopped tomatoes tipping left, pieces sliding out"
                                                                 : "bowl of chopped tomatoes tipped over, pieces tumbling down",
              [f](cairo_t* cr, int, int) { drawTomatoBowl(cr, f); });
    r.add(d6 + "tomatoes_3_skillet.png", kPanW, kPanH, "chopped tomatoes in the pan", [](cairo_t* cr, int, int) {
        scatterInPan(cr, 24, 972, 0.8, [&](double x, double y, Rng& g) { tomatoBit(cr, x, y, g.uniform(15, 19), g.uniform(0, kPi)); });
    });
    // Right edge 900, 90 up, in front of the tomatoes.
    r.add(d6 + "Italian_0.png", 80, 130, "little jar of green Italian herbs with a red shaker lid", [](cairo_t* cr, int w, int h) {
        groundShadow(cr, w / 2.0 + 3, h - 7, w * 0.38, 5, 0.2);
        cairo_translate(cr, w / 2.0, 6);
        herbJar(cr, w - 16, h - 14);
    });
    // Centred at (286, 124) on the pan: 240 x 320 holds the tipped jar above and the flakes down
    // to the pan (drawn in the pan's coordinates).
    for (int f = 1; f <= 3; ++f)
        r.add(num("images/pastaStep/6/Italian_%d.png", f), 240, 320, "herb jar tipped over the pan, green flakes falling, frame " + std::to_string(f),
              [f](cairo_t* cr, int w, int h) {
                  inParent(cr, kPanH, 286, 124, 0.5, 0.5, w, h);
                  herbPour(cr, f);
              });
    r.add(d6 + "Italian_4_skillet.png", kPanW, kPanH, "green herb flakes sprinkled in the pan", [](cairo_t* cr, int, int) {
        scatterInPan(cr, 40, 973, 0.75, [&](double x, double y, Rng& g) { herbBit(cr, x, y, g.uniform(0, kPi)); });
    });
    // Right edge 760, 170 up, behind the onion plate.
    r.add(d6 + "oil_0.png", 90, 200, "glass bottle of golden olive oil with an olive label", [](cairo_t* cr, int w, int h) {
        groundShadow(cr, w / 2.0 + 3, h - 7, w * 0.4, 5, 0.2);
        cairo_translate(cr, w / 2.0, 14);
        oilBottle(cr, w - 10, h - 22, 0.3);
    });
    // Centred at (47, 104) on the pan (its left rim): 300 x 400 holds the tipped bottle up to the
    // left and the oil running down into the pan.
    for (int f = 1; f <= 3; ++f)
        r.add(num("images/pastaStep/6/oil_%d.png", f), 300, 400, "oil bottle tipped over the pan, golden oil pouring, frame " + std::to_string(f),
              [f](cairo_t* cr, int w, int h) {
                  inParent(cr, kPanH, 47, 104, 0.5, 0.5, w, h);
                  oilPour(cr, f);
              });
    r.add(d6 + "oil_4_skillet.png", kPanW, kPanH, "shiny golden layer of oil in the pan", [](cairo_t* cr, int, int) {
        blobShape(cr, wobblyRing(kPanX, K(kPanY) + 5, kPanInRx - 14, kPanInRy - 10, 0.05, 14, 974), withAlpha(kOil, 0.75), 0, 0.6, 0.1);
        for (int i = 0; i < 5; ++i)
            outlineStroke(cr, [=](cairo_t* k) { cairo_arc(k, kPanX - 60 + i * 30, K(kPanY) + (i % 2 ? 14 : -6), 14, kPi * 1.1, kPi * 1.7); }, 4,
                          withAlpha(pal::white, 0.7));
    });
    r.add(d6 + "batter_0_skillet.png", kPanW, kPanH, "chunky tomato sauce with onion and herbs cooking in the pan",
          [](cairo_t* cr, int, int) { drawPanSauce(cr, 0); });
    r.add(d6 + "batter_1_skillet.png", kPanW, kPanH, "smooth thick tomato sauce in the pan, done",
          [](cairo_t* cr, int, int) { drawPanSauce(cr, 1); });

    // ---- step 4: serving. The sauce tool stands with its bottom middle where the empty plate.png
    // is then put with its bottom-right corner, so the dish is drawn in the left half of 400 x 100:
    // exactly where the empty plate replaces it (its pick-up point (0, 0.5) is the dish's left rim).
    r.add(d7 + "plate_4_sauce.png", 2 * kDishW, kDishH, "small white plate with a pink rim (left half of the picture)",
          [](cairo_t* cr, int, int) { drawDish(cr); });
    r.add(d7 + "sauce_plate_4.png", 2 * kDishW, kDishH, "tomato sauce heaped on the small plate (left half, drawn to sit on it)",
          [](cairo_t* cr, int, int) {
              double cx = kDishW / 2.0, cy = kDishH - 50.0;
              // a soft mound: flat underneath, domed on top, its edge a little wavy
              Pts dollop;
              Rng wave(981);
              for (int i = 0; i < 16; ++i) {
                  double t = 2 * kPi * i / 16, k = 1 + wave.uniform(-0.05, 0.05);
                  dollop.push_back({cx + 60 * k * std::cos(t), cy + (std::sin(t) > 0 ? 16 : 30) * k * std::sin(t)});
              }
              blobShape(cr, dollop, kSauce, 2.5, 0.5, 0.25);
              tomatoBit(cr, cx - 22, cy - 14, 15, 0.4);
              tomatoBit(cr, cx + 18, cy - 8, 13, -0.3);
              for (int i = 0; i < 7; ++i) herbBit(cr, cx - 42 + i * 14, cy - 4 + (i % 2) * 9 - (i == 3) * 18, i * 0.7);
              fillEllipse(cr, cx - 20, cy - 24, 14, 5, withAlpha(pal::white, 0.55));
          });
}

}  // namespace art
