// Front screens: the kitchen backgrounds, the round buttons, the question box, the
// settings board, the three dishes of the selection strip and the studio logo.
//
// Backgrounds are centred on the design area (960 x 640) and must cover every screen shape
// from 4:3 (960 x 720) to 19.5:9 (about 1390 x 640), hence 1400 x 720 with the important
// content in the middle 960 x 640 (x 220..1180, y 40..680 of the picture).
#include <algorithm>
#include <cmath>
#include <tuple>

#include "areas.h"

namespace art {
namespace {

constexpr int kBgW = 1400, kBgH = 720;
constexpr double kMidX = 700;  // design x 480

Color wallCream() { return mix(pal::cream, pal::cheese, 0.18); }

// ---------------------------------------------------------------- kitchen pieces

void tileWall(cairo_t* cr, double x, double y, double w, double h, double tile, Color base, Color grout) {
    setColor(cr, base);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, grout);
    cairo_set_line_width(cr, 3);
    for (double yy = y; yy <= y + h; yy += tile) {
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + w, yy);
    }
    int row = 0;
    for (double yy = y; yy < y + h; yy += tile, ++row)
        for (double xx = x + ((row % 2) ? tile / 2 : 0); xx <= x + w; xx += tile) {
            cairo_move_to(cr, xx, yy);
            cairo_line_to(cr, xx, yy + tile);
        }
    cairo_stroke(cr);
    // A soft shine on every other tile keeps the wall from looking flat.
    row = 0;
    for (double yy = y; yy < y + h; yy += tile, ++row)
        for (double xx = x + ((row % 2) ? tile / 2 : 0); xx < x + w; xx += tile * 2) {
            setColor(cr, withAlpha(pal::white, 0.25));
            pathRoundedRect(cr, xx + tile * 0.15, yy + tile * 0.15, tile * 0.3, tile * 0.12, tile * 0.06);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double s) {
    setColor(cr, withAlpha(pal::white, 0.95));
    pathEllipse(cr, cx, cy, s, s * 0.45);
    pathEllipse(cr, cx - s * 0.45, cy + s * 0.05, s * 0.5, s * 0.35);
    pathEllipse(cr, cx + s * 0.2, cy - s * 0.25, s * 0.5, s * 0.45);
    cairo_fill(cr);
}

// A window with sky, hills, two clouds and tied curtains. (x, y, w, h) is the frame.
void kitchenWindow(cairo_t* cr, double x, double y, double w, double h, Color curtain) {
    double fr = 18;
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x, y, w, h, 26); },
                ShapeStyle{tint(pal::wood, 0.45), 5, 0.15, 0.15});
    cairo_save(cr);
    pathRoundedRect(cr, x + fr, y + fr, w - 2 * fr, h - 2 * fr, 14);
    cairo_clip_preserve(cr);
    verticalGradient(cr, x, y, w, h, tint(pal::sky, 0.25), tint(pal::sky, 0.7));
    cloud(cr, x + w * 0.3, y + h * 0.28, w * 0.1);
    cloud(cr, x + w * 0.72, y + h * 0.2, w * 0.08);
    setColor(cr, tint(pal::basil, 0.35));
    pathEllipse(cr, x + w * 0.25, y + h * 0.98, w * 0.45, h * 0.3);
    cairo_fill(cr);
    setColor(cr, tint(pal::basil, 0.15));
    pathEllipse(cr, x + w * 0.8, y + h * 1.02, w * 0.5, h * 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    pathRoundedRect(cr, x + fr, y + fr, w - 2 * fr, h - 2 * fr, 14);
    cairo_set_line_width(cr, 4);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    // Cross bars.
    ShapeStyle bar{tint(pal::wood, 0.45), 4, 0.0, 0.0};
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x + w / 2 - 7, y + fr, 14, h - 2 * fr, 4); }, bar);
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x + fr, y + h * 0.48 - 7, w - 2 * fr, 14, 4); }, bar);
    // Sill.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x - 24, y + h - 14, w + 48, 30, 12); },
                ShapeStyle{tint(pal::wood, 0.3), 5, 0.2, 0.2});
    // Curtains: soft drapes tied near the bottom, and a valance on top.
    for (int side = 0; side < 2; ++side) {
        double sx = side == 0 ? x - 30 : x + w + 30, dir = side == 0 ? 1 : -1;
        styledShape(cr, [&](cairo_t* c) {
            cairo_move_to(c, sx, y - 10);
            cairo_line_to(c, sx + dir * w * 0.28, y - 10);
            cairo_curve_to(c, sx + dir * w * 0.2, y + h * 0.4, sx + dir * w * 0.05, y + h * 0.6, sx + dir * w * 0.12, y + h * 0.7);
            cairo_curve_to(c, sx + dir * w * 0.16, y + h * 0.85, sx + dir * w * 0.1, y + h * 0.95, sx + dir * w * 0.02, y + h + 10);
            cairo_line_to(c, sx, y + h + 10);
            cairo_close_path(c);
        }, ShapeStyle{curtain, 5, 0.25, 0.2});
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, sx + dir * w * 0.1, y + h * 0.7, 16, 11); },
                    ShapeStyle{pal::cheese, 4, 0.3, 0.0});
    }
    styledShape(cr, [&](cairo_t* c) {
        double vx = x - 44, vw = w + 88;
        cairo_move_to(c, vx, y - 34);
        cairo_line_to(c, vx + vw, y - 34);
        cairo_line_to(c, vx + vw, y + 10);
        int n = 7;
        for (int i = n; i > 0; --i) {
            double x0 = vx + vw * i / n, x1 = vx + vw * (i - 1) / n;
            cairo_curve_to(c, x0 - 6, y + 36, x1 + 6, y + 36, x1, y + 10);
        }
        cairo_close_path(c);
    }, ShapeStyle{curtain, 5, 0.25, 0.2});
}

// A wooden counter top (front edge) over a row of cabinets reaching the picture's bottom.
void counter(cairo_t* cr, double top, double w, double h, Color doors) {
    // Cabinets.
    setColor(cr, doors);
    cairo_rectangle(cr, 0, top + 40, w, h - top - 40);
    cairo_fill(cr);
    double dw = 175;
    for (double x = -40; x < w; x += dw) {
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x + 14, top + 62, dw - 28, h - top - 40, 16); },
                    ShapeStyle{tint(doors, 0.12), 4, 0.12, 0.12});
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x + dw / 2 - 26, top + 82, 52, 14, 7); },
                    ShapeStyle{pal::steel, 3, 0.4, 0.0});
    }
    // Top.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -20, top, w + 40, 48, 14); },
                ShapeStyle{tint(pal::wood, 0.3), 5, 0.2, 0.25});
    setColor(cr, withAlpha(pal::outline, 0.15));
    cairo_rectangle(cr, 0, top + 48, w, 10);
    cairo_fill(cr);
}

void jar(cairo_t* cr, double cx, double bottom, double w, double h, Color content, Color lid) {
    groundShadow(cr, cx, bottom, w * 0.55, 6, 0.2);
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - w / 2, bottom - h, w, h, w * 0.25); },
                ShapeStyle{withAlpha(tint(pal::sky, 0.75), 1), 4, 0.4, 0.1});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - w / 2 + 7, bottom - h * 0.62, w - 14, h * 0.55, w * 0.18); },
                ShapeStyle{content, 0, 0.2, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - w * 0.42, bottom - h - 14, w * 0.84, 20, 7); },
                ShapeStyle{lid, 4, 0.3, 0.2});
}

void shelf(cairo_t* cr, double x, double y, double w) {
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x, y, w, 20, 8); }, ShapeStyle{tint(pal::wood, 0.2), 4, 0.2, 0.2});
    for (double bx : {x + 30, x + w - 50})
        styledShape(cr, [&](cairo_t* c) {
            cairo_move_to(c, bx, y + 20);
            cairo_line_to(c, bx + 20, y + 20);
            cairo_line_to(c, bx + 20, y + 50);
            cairo_close_path(c);
        }, ShapeStyle{tint(pal::wood, 0.1), 4, 0.0, 0.0});
}

void pot(cairo_t* cr, double cx, double bottom, double w, Color c) {
    double h = w * 0.62;
    groundShadow(cr, cx, bottom, w * 0.62, 8, 0.25);
    ShapeStyle st{c, 5, 0.3, 0.25};
    for (int s : {-1, 1})
        styledShape(cr, [&](cairo_t* k) { pathRoundedRect(k, cx + s * w * 0.5 - (s < 0 ? 22 : 0), bottom - h * 0.8, 22, 14, 7); }, st);
    styledShape(cr, [&](cairo_t* k) { pathRoundedRect(k, cx - w / 2, bottom - h, w, h, w * 0.12); }, st);
    styledShape(cr, [&](cairo_t* k) { pathRoundedRect(k, cx - w * 0.55, bottom - h - 12, w * 1.1, 22, 10); }, st);
    styledShape(cr, [&](cairo_t* k) { pathEllipse(k, cx, bottom - h - 18, 14, 9); }, ShapeStyle{pal::outline, 0, 0.3, 0});
}

void plant(cairo_t* cr, double cx, double bottom, double s) {
    groundShadow(cr, cx, bottom, s * 0.5, 8, 0.22);
    Rng rng(77);
    for (int i = 0; i < 9; ++i) {
        double a = -M_PI / 2 + (i - 4) * 0.3, len = s * rng.uniform(0.7, 1.0);
        double bx = cx, by = bottom - s * 0.55;
        double tx = bx + cos(a) * len, ty = by + sin(a) * len;
        styledShape(cr, [&](cairo_t* c) {
            double nx = -sin(a) * s * 0.16, ny = cos(a) * s * 0.16;
            cairo_move_to(c, bx, by);
            cairo_curve_to(c, bx + nx + (tx - bx) * 0.3, by + ny + (ty - by) * 0.3, tx + nx * 0.6, ty + ny * 0.6, tx, ty);
            cairo_curve_to(c, tx - nx * 0.6, ty - ny * 0.6, bx - nx + (tx - bx) * 0.3, by - ny + (ty - by) * 0.3, bx, by);
            cairo_close_path(c);
        }, ShapeStyle{i % 2 ? pal::basil : tint(pal::basil, 0.15), 3.5, 0.25, 0.15});
    }
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.42, bottom - s * 0.6);
        cairo_line_to(c, cx + s * 0.42, bottom - s * 0.6);
        cairo_line_to(c, cx + s * 0.32, bottom);
        cairo_line_to(c, cx - s * 0.32, bottom);
        cairo_close_path(c);
    }, ShapeStyle{pal::tomato, 5, 0.3, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - s * 0.47, bottom - s * 0.68, s * 0.94, s * 0.16, 8); },
                ShapeStyle{tint(pal::tomato, -0.05), 5, 0.3, 0.1});
}

void hangingUtensils(cairo_t* cr, double x, double y, double w) {
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x, y, w, 14, 7); }, ShapeStyle{pal::steel, 4, 0.4, 0.1});
    double step = w / 4;
    for (int i = 0; i < 3; ++i) {
        double cx = x + step * (i + 1);
        outlineStroke(cr, [&](cairo_t* c) { cairo_arc(c, cx, y + 22, 8, M_PI, 2.6 * M_PI); }, 4);
        ShapeStyle st{i == 1 ? pal::wood : pal::steel, 4, 0.35, 0.15};
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - 7, y + 28, 14, 110, 7); }, st);
        if (i == 0)  // ladle
            styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, y + 150, 28, 22); }, st);
        else if (i == 1)  // spoon
            styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, y + 152, 18, 30); }, st);
        else  // whisk
            for (int k = -2; k <= 2; ++k)
                outlineStroke(cr, [&](cairo_t* c) {
                    cairo_move_to(c, cx, y + 130);
                    cairo_curve_to(c, cx + k * 12, y + 150, cx + k * 10, y + 185, cx, y + 190);
                }, 4, pal::outline);
    }
}

void bunting(cairo_t* cr, double x0, double x1, double y, double sag) {
    outlineStroke(cr, [&](cairo_t* c) {
        cairo_move_to(c, x0, y);
        cairo_curve_to(c, x0 + (x1 - x0) * 0.3, y + sag, x0 + (x1 - x0) * 0.7, y + sag, x1, y);
    }, 4);
    const Color cols[5] = {pal::tomato, pal::cheese, pal::basil, pal::sky, pal::berry};
    int n = 14;
    for (int i = 1; i < n; ++i) {
        double t = double(i) / n, xx = x0 + (x1 - x0) * t;
        // Point on the Bézier above (close enough for flags).
        double yy = y + sag * 0.75 * 4 * t * (1 - t) ;
        styledShape(cr, [&](cairo_t* c) {
            cairo_move_to(c, xx - 26, yy);
            cairo_line_to(c, xx + 26, yy);
            cairo_line_to(c, xx, yy + 56);
            cairo_close_path(c);
        }, ShapeStyle{tint(cols[i % 5], 0.15), 4, 0.25, 0.15});
    }
}

void pictureFrame(cairo_t* cr, double cx, double cy, double w, double h, int motif) {
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - w / 2, cy - h / 2, w, h, 14); },
                ShapeStyle{tint(pal::wood, 0.2), 5, 0.2, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - w / 2 + 14, cy - h / 2 + 14, w - 28, h - 28, 8); },
                ShapeStyle{pal::cream, 4, 0.0, 0.0});
    if (motif == 0) {  // a tomato
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy + 6, w * 0.26, h * 0.22); }, ShapeStyle{pal::tomato, 4, 0.35, 0.2});
        styledShape(cr, [&](cairo_t* c) { pathStar(c, cx, cy - h * 0.14, w * 0.12, w * 0.04, 5); }, ShapeStyle{pal::basil, 3, 0.2, 0});
    } else {  // a cheese wedge
        styledShape(cr, [&](cairo_t* c) {
            cairo_move_to(c, cx - w * 0.28, cy + h * 0.2);
            cairo_line_to(c, cx + w * 0.28, cy + h * 0.2);
            cairo_line_to(c, cx + w * 0.28, cy - h * 0.05);
            cairo_line_to(c, cx - w * 0.28, cy + h * 0.02);
            cairo_close_path(c);
        }, ShapeStyle{pal::cheese, 4, 0.3, 0.2});
        setColor(cr, tint(pal::cheese, -0.2));
        pathEllipse(cr, cx - w * 0.05, cy + h * 0.1, 7, 5);
        pathEllipse(cr, cx + w * 0.15, cy + h * 0.06, 5, 4);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- backgrounds

void drawStartBg(cairo_t* cr, int w, int h) {
    // Wall, a tiled backsplash above the counter, and the counter itself. The play button
    // lands centred 250 points above the screen's bottom (y about 430 here), in front of the
    // window's sill; the round buttons sit in the top corners, where the wall is plain.
    setColor(cr, wallCream());
    cairo_paint(cr);
    tileWall(cr, 0, 430, w, 110, 55, tint(pal::sky, 0.72), tint(pal::sky, 0.45));
    kitchenWindow(cr, kMidX - 190, 90, 380, 260, tint(pal::tomato, 0.35));
    // Left side: a shelf with jars, hanging tools; right side: a shelf of jars and a plant.
    shelf(cr, 230, 220, 240);
    jar(cr, 280, 220, 56, 70, pal::cheese, pal::tomato);
    jar(cr, 350, 220, 50, 90, tint(pal::crust, 0.3), pal::basil);
    jar(cr, 418, 220, 56, 60, pal::tomato, pal::sky);
    hangingUtensils(cr, 40, 120, 170);
    shelf(cr, 930, 220, 240);
    jar(cr, 990, 220, 56, 80, pal::basil, pal::cheese);
    jar(cr, 1060, 220, 50, 64, pal::dough, pal::berry);
    jar(cr, 1126, 220, 56, 84, tint(pal::tomato, -0.1), pal::sky);
    hangingUtensils(cr, 1190, 120, 170);
    counter(cr, 530, w, h, tint(pal::basil, 0.55));
    pot(cr, 320, 540, 150, pal::tomato);
    plant(cr, 1090, 540, 120);
    // A low stack of plates on the right of the counter, a rolling pin on the left.
    for (int i = 0; i < 3; ++i)
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, 1250, 528 - i * 12, 70, 13); }, ShapeStyle{pal::white, 4, 0.2, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 90, 512, 150, 24, 12); }, ShapeStyle{tint(pal::wood, 0.25), 4, 0.3, 0.2});
}

void drawChooseBg(cairo_t* cr, int w, int h) {
    // A dining corner: striped wallpaper, a garland on top, two small pictures at the sides
    // and a wooden floor board at the bottom. The middle stays calm for the title that drops
    // in at the top and the strip of dishes (design y 50..350 from the bottom).
    setColor(cr, tint(pal::berry, 0.82));
    cairo_paint(cr);
    setColor(cr, tint(pal::berry, 0.7));
    for (double x = 0; x < w; x += 80) {
        cairo_rectangle(cr, x, 0, 40, h);
    }
    cairo_fill(cr);
    // Dado rail and wainscot.
    setColor(cr, tint(pal::cream, 0.0));
    cairo_rectangle(cr, 0, 470, w, h - 470);
    cairo_fill(cr);
    for (double x = 20; x < w; x += 140)
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x, 500, 110, 160, 12); },
                    ShapeStyle{tint(pal::cream, -0.03), 3, 0.1, 0.15});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -20, 456, w + 40, 26, 10); }, ShapeStyle{tint(pal::wood, 0.35), 4, 0.2, 0.2});
    // Floor.
    setColor(cr, tint(pal::wood, 0.35));
    cairo_rectangle(cr, 0, 660, w, h - 660);
    cairo_fill(cr);
    outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, 0, 660); cairo_line_to(c, w, 660); }, 5);
    bunting(cr, -20, w + 20, 30, 70);
    pictureFrame(cr, 120, 300, 150, 180, 0);
    pictureFrame(cr, w - 120, 300, 150, 180, 1);
}

void drawPizzaBg(cairo_t* cr, int w, int h) {
    // The counter every cooking step happens on: a strip of tiled wall at the back and a
    // wide, quiet wooden top so that bowls, dough and tools read clearly against it.
    tileWall(cr, 0, 0, w, 170, 60, tint(pal::sky, 0.72), tint(pal::sky, 0.5));
    shelf(cr, 60, 125, 200);
    jar(cr, 110, 125, 44, 56, pal::cheese, pal::tomato);
    jar(cr, 170, 125, 44, 66, pal::basil, pal::cheese);
    shelf(cr, w - 260, 125, 200);
    jar(cr, w - 210, 125, 44, 62, pal::tomato, pal::basil);
    jar(cr, w - 150, 125, 44, 50, pal::dough, pal::sky);
    // Back edge of the counter.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -20, 160, w + 40, 30, 8); }, ShapeStyle{tint(pal::wood, 0.15), 5, 0.2, 0.2});
    // The top: planks in two close tones, a fine grain, nothing busy.
    Color a = mix(pal::dough, pal::wood, 0.3), b = mix(pal::dough, pal::wood, 0.38);
    double py = 190;
    int i = 0;
    Rng rng(31);
    for (double y = py; y < h; y += 110, ++i) {
        setColor(cr, i % 2 ? a : b);
        cairo_rectangle(cr, 0, y, w, 110);
        cairo_fill(cr);
        setColor(cr, withAlpha(pal::outline, 0.18));
        cairo_rectangle(cr, 0, y, w, 3);
        cairo_fill(cr);
        for (int g = 0; g < 5; ++g) {
            double gy = y + rng.uniform(15, 95), gx = rng.uniform(0, w);
            outlineStroke(cr, [&](cairo_t* c) {
                cairo_move_to(c, gx, gy);
                cairo_curve_to(c, gx + 80, gy - 6, gx + 160, gy + 6, gx + 260, gy);
            }, 2.5, withAlpha(pal::outline, 0.08));
        }
    }
    // Soft light from the window on the left, shade towards the edges.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h * 0.55, 100, w / 2.0, h * 0.55, w * 0.65);
    cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.35, 0.2, 0.1, 0.12);
    cairo_set_source(cr, v);
    cairo_rectangle(cr, 0, 190, w, h - 190);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

}  // namespace

// Gingham tablecloth; shared with the pizza's decoration and eating screens.
void drawGingham(cairo_t* cr, int w, int h, Color c) {
    setColor(cr, tint(pal::cream, 0.3));
    cairo_paint(cr);
    double s = 70;
    setColor(cr, withAlpha(c, 0.28));
    for (double x = 0; x < w; x += 2 * s) cairo_rectangle(cr, x, 0, s, h);
    cairo_fill(cr);
    setColor(cr, withAlpha(c, 0.28));
    for (double y = 0; y < h; y += 2 * s) cairo_rectangle(cr, 0, y, w, s);
    cairo_fill(cr);
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, 200, w / 2.0, h / 2.0, w * 0.7);
    cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.35, 0.2, 0.1, 0.15);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

namespace {

// ---------------------------------------------------------------- buttons

void symbolButton(cairo_t* cr, int w, int h, Color base, const std::function<void(cairo_t*, double, double, double)>& symbol) {
    double r = std::min(w, h) / 2.0 - 1;
    roundButton(cr, w / 2.0, h / 2.0, r, base);
    symbol(cr, w / 2.0, h / 2.0 - r * 0.06, r * 1.4);
}

void drawTitle(cairo_t* cr, int w, int h) {
    // A ribbon banner with a plate, a fork and a knife in its middle.
    double cy = h / 2.0;
    ShapeStyle ribbon{pal::tomato, 4, 0.25, 0.2};
    for (int s : {-1, 1})
        styledShape(cr, [&](cairo_t* c) {
            double x0 = w / 2.0 + s * (w / 2.0 - 4), x1 = w / 2.0 + s * (w * 0.3);
            cairo_move_to(c, x0, cy - 22);
            cairo_line_to(c, x1, cy - 22);
            cairo_line_to(c, x1, cy + 44);
            cairo_line_to(c, x0, cy + 44);
            cairo_line_to(c, x0 - s * 26, cy + 11);
            cairo_close_path(c);
        }, ShapeStyle{tint(pal::tomato, -0.15), 4, 0.0, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, w * 0.12, cy - 36, w * 0.76, 70, 18); }, ribbon);
    // Fork (left) and knife (right), upright.
    double fx = w / 2.0 - 92, kx = w / 2.0 + 92;
    cairo_save(cr);
    cairo_translate(cr, 0, -4);
    ShapeStyle steel{tint(pal::steel, 0.2), 3.5, 0.4, 0.1};
    styledShape(cr, [&](cairo_t* c) {
        pathRoundedRect(c, fx - 6, cy - 8, 12, 58, 6);
        pathRoundedRect(c, fx - 16, cy - 44, 32, 40, 10);
    }, steel);
    for (int k = -1; k <= 1; ++k)
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, fx + k * 11 - 3, cy - 58, 6, 26, 3); }, steel);
    styledShape(cr, [&](cairo_t* c) {
        pathRoundedRect(c, kx - 6, cy + 2, 12, 48, 6);
        cairo_new_sub_path(c);
        cairo_move_to(c, kx - 9, cy + 6);
        cairo_line_to(c, kx - 9, cy - 40);
        cairo_curve_to(c, kx - 9, cy - 56, kx + 12, cy - 58, kx + 12, cy - 36);
        cairo_line_to(c, kx + 9, cy + 6);
        cairo_close_path(c);
    }, steel);
    cairo_restore(cr);
    // The plate, seen from above, with a heart of tomato in the middle.
    double pr = h / 2.0 - 6;
    groundShadow(cr, w / 2.0 + 3, cy + 6, pr + 4, pr * 0.9, 0.25);
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, w / 2.0, cy, pr, pr); }, ShapeStyle{pal::white, 4, 0.2, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, w / 2.0, cy, pr * 0.68, pr * 0.68); }, ShapeStyle{tint(pal::sky, 0.8), 3, 0.0, 0.15});
    symbolHeart(cr, w / 2.0, cy + 2, pr * 0.7, pal::tomato);
    for (double sx : {w * 0.22, w * 0.78}) sparkle(cr, sx, cy, 30, pal::cheese);
}

void drawSettingBoard(cairo_t* cr, int w, int h) {
    // Board with a gear on top, the music row at y 135 and the effects row at y 55 from the
    // bottom (the switches are centred at x 350), and room for the close button at the top right.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 4, 4, w - 8, h - 8, 34); }, ShapeStyle{tint(pal::wood, 0.1), 6, 0.2, 0.25});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 26, 70, w - 52, h - 92, 24); }, ShapeStyle{pal::cream, 4, 0.0, 0.12});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, w / 2.0, 36, 36, 30); }, ShapeStyle{pal::sky, 4, 0.3, 0.15});
    symbolGear(cr, w / 2.0, 36, 50, pal::white);
    double musicY = h - 135, effectY = h - 55;
    for (double y : {musicY, effectY}) {
        outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, 200, y); cairo_line_to(c, 268, y); }, 6, withAlpha(pal::outline, 0.25));
    }
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, 130, musicY, 52, 36); }, ShapeStyle{tint(pal::berry, 0.3), 4, 0.3, 0.15});
    symbolNote(cr, 130, musicY, 62, pal::white, true);
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, 130, effectY, 52, 36); }, ShapeStyle{tint(pal::sky, 0.1), 4, 0.3, 0.15});
    symbolSpeaker(cr, 124, effectY, 60, pal::white, true);
}

void drawSwitch(cairo_t* cr, int w, int h, bool on) {
    double r = h / 2.0 - 3;
    Color track = on ? pal::basil : tint(pal::steel, 0.1);
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 3, 3, w - 6, h - 6, r); }, ShapeStyle{track, 4, 0.25, 0.2});
    double kx = on ? w - 3 - r : 3 + r;
    if (on) symbolTick(cr, 3 + r + 6, h / 2.0, h * 0.55, pal::white);
    else symbolCross(cr, w - 3 - r - 6, h / 2.0, h * 0.5, tint(pal::steel, 0.6));
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, kx, h / 2.0, r - 4, r - 4); }, ShapeStyle{pal::white, 4, 0.2, 0.2});
}

void drawPopup(cairo_t* cr, int w, int h) {
    // The question box. The message is written in white across the middle (a 425 x 140 box
    // centred at (260, 140) from the top), the buttons stand on the bottom 130 points, so
    // the inner panel is a deep warm brown for the white letters to read on.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 4, 4, w - 8, h - 8, 40); }, ShapeStyle{pal::cheese, 6, 0.3, 0.25});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 22, 22, w - 44, h - 44, 28); },
                ShapeStyle{hex(0x7A4A2C), 4, 0.08, 0.2});
    for (double x : {46.0, w - 46.0})
        for (double y : {46.0, h - 46.0}) sparkle(cr, x, y, 22, withAlpha(pal::cheese, 0.8));
}

void drawDialogButton(cairo_t* cr, int w, int h, int kind) {
    const Color base = kind == 0 ? pal::basil : kind == 1 ? pal::tomato : pal::sky;
    pillButton(cr, 2, 2, w - 4, h - 4, (h - 4) * 0.4, base);
    double cx = w / 2.0, cy = (h - 4) * 0.46 + 2, s = h * 0.62;
    if (kind == 0) symbolTick(cr, cx, cy, s, pal::white);
    else if (kind == 1) symbolCross(cr, cx, cy, s, pal::white);
    else symbolThumbUp(cr, cx, cy, s, pal::cheese);
}

// ---------------------------------------------------------------- dishes

void drawBasilLeaf(cairo_t* cr, double cx, double cy, double len, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, -len / 2, 0);
        cairo_curve_to(c, -len / 4, -len * 0.36, len / 4, -len * 0.36, len / 2, 0);
        cairo_curve_to(c, len / 4, len * 0.36, -len / 4, len * 0.36, -len / 2, 0);
        cairo_close_path(c);
    }, ShapeStyle{pal::basil, std::max(2.0, len * 0.06), 0.3, 0.2});
    outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, -len * 0.35, 0); cairo_line_to(c, len * 0.35, 0); },
                  std::max(1.5, len * 0.04), tint(pal::basil, -0.35));
    cairo_restore(cr);
}

void drawPizzaBoard(cairo_t* cr, double cx, double cy, double rx, uint32_t seed) {
    double ry = rx * 0.55, th = rx * 0.1;
    groundShadow(cr, cx, cy + ry + th * 1.5, rx * 1.08, ry * 0.35, 0.3);
    // Wooden peel board with a handle on the right.
    ShapeStyle wood{pal::wood, 5, 0.2, 0.25};
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx + rx * 0.9, cy - ry * 0.18 + th, rx * 0.42, ry * 0.36, ry * 0.14); }, wood);
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy + th * 1.4, rx * 1.06, ry * 1.1); }, ShapeStyle{tint(pal::wood, -0.15), 5, 0.0, 0.0});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy + th * 0.6, rx * 1.06, ry * 1.1); }, wood);
    // Crust edge (thickness) and top.
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy + th * 0.5, rx * 0.94, ry * 0.94); }, ShapeStyle{tint(pal::crust, -0.1), 5, 0.0, 0.0});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, rx * 0.94, ry * 0.94); }, ShapeStyle{pal::crust, 5, 0.3, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, rx * 0.8, ry * 0.78); }, ShapeStyle{pal::tomato, 3, 0.0, 0.15});
    Rng rng(seed);
    // Melted cheese: a wobbly blob.
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14, k = rng.uniform(0.62, 0.76);
        pts.push_back({cx + cos(a) * rx * k, cy + sin(a) * ry * k});
    }
    styledShape(cr, [&](cairo_t* c) { pathBlob(c, pts); }, ShapeStyle{pal::cheese, 0, 0.35, 0.15});
    // Pepperoni, then basil leaves.
    const double pep[6][2] = {{-0.42, -0.2}, {0.1, -0.42}, {0.45, -0.05}, {-0.15, 0.3}, {0.3, 0.38}, {-0.5, 0.22}};
    for (auto& p : pep) {
        double px = cx + p[0] * rx, py = cy + p[1] * ry * 1.1;
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, px, py, rx * 0.12, ry * 0.12); }, ShapeStyle{tint(pal::tomato, -0.2), 3, 0.3, 0.2});
        setColor(cr, withAlpha(tint(pal::tomato, -0.45), 0.5));
        pathEllipse(cr, px - rx * 0.03, py + ry * 0.02, rx * 0.02, ry * 0.02);
        pathEllipse(cr, px + rx * 0.04, py - ry * 0.03, rx * 0.018, ry * 0.018);
        cairo_fill(cr);
    }
    drawBasilLeaf(cr, cx - rx * 0.05, cy + ry * 0.02, rx * 0.2, 0.5);
    drawBasilLeaf(cr, cx + rx * 0.2, cy + ry * 0.1, rx * 0.18, -0.6);
    drawBasilLeaf(cr, cx - rx * 0.25, cy - ry * 0.45, rx * 0.16, 0.2);
}

// A rotini: a short twisted spiral, drawn as a capsule with slanted ridges.
void rotini(cairo_t* cr, double cx, double cy, double len, double angle, Color c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double t = len * 0.34;
    auto body = [&](cairo_t* k) { pathRoundedRect(k, -len / 2, -t / 2, len, t, t / 2); };
    styledShape(cr, body, ShapeStyle{c, std::max(2.0, len * 0.05), 0.3, 0.25});
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    for (double x = -len / 2 + t * 0.3; x < len / 2; x += t * 0.55)
        outlineStroke(cr, [&](cairo_t* k) {
            cairo_move_to(k, x - t * 0.25, -t / 2);
            cairo_curve_to(k, x, -t * 0.1, x + t * 0.1, t * 0.1, x + t * 0.3, t / 2);
        }, std::max(1.5, len * 0.035), tint(c, -0.3));
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace

void drawPastaHeap(cairo_t* cr, double cx, double cy, double w, uint32_t seed) {
    // A dome of rotini (w wide, about 0.4 w high above cy) with tomato sauce, cheese and basil.
    Rng rng(seed);
    double rx = w / 2, dome = w * 0.36;
    Color pasta = mix(pal::cheese, pal::dough, 0.45);
    // The body of the dome first, so that gaps between pieces show pasta, not the plate.
    std::vector<std::pair<double, double>> body;
    // It stays inside the pieces' spread and is outlined like them, so where the sparse
    // bottom row leaves it showing it reads as more pasta, not as a flat tan plate.
    for (int i = 0; i <= 12; ++i) {
        double a = M_PI + i * M_PI / 12;
        body.push_back({cx + cos(a) * rx * 0.8, cy + sin(a) * dome * 0.85});
    }
    body.push_back({cx + rx * 0.55, cy + w * 0.02});
    body.push_back({cx - rx * 0.55, cy + w * 0.02});
    styledShape(cr, [&](cairo_t* c) { pathBlob(c, body); },
                ShapeStyle{tint(pasta, -0.08), std::max(2.0, w * 0.01), 0.0, 0.2});
    struct Piece { double x, y, a, t; };
    std::vector<Piece> pieces;
    for (int i = 0; i < 70; ++i) {
        double u = rng.uniform(-0.92, 0.92), v = std::sqrt(rng.uniform(0, 1));
        double y = cy - v * dome * 0.92 * std::sqrt(1 - u * u) + w * 0.02;
        // Pieces low on the heap lie flatter.
        double tilt = (cy - y) / dome;
        pieces.push_back({cx + u * rx * 0.85, y, rng.uniform(-1.3, 1.3) * (0.4 + tilt), rng.uniform(-0.06, 0.12)});
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });
    for (auto& p : pieces) rotini(cr, p.x, p.y, w * 0.17, p.a, tint(pasta, p.t));
    // Sauce over the top of the dome, running down in a few short tongues.
    std::vector<std::pair<double, double>> pts;
    int n = 20;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n, k = (i % 4 == 1 && sin(a) > 0.2) ? rng.uniform(1.12, 1.22) : rng.uniform(0.9, 0.98);
        pts.push_back({cx + cos(a) * rx * 0.42 * k, cy - dome * 0.76 + sin(a) * dome * 0.3 * k});
    }
    styledShape(cr, [&](cairo_t* c) { pathBlob(c, pts); }, ShapeStyle{pal::tomato, std::max(2.0, w * 0.012), 0.3, 0.2});
    // Grated cheese and basil on top.
    for (int i = 0; i < 9; ++i) {
        double x = cx + rng.uniform(-rx * 0.35, rx * 0.35), y = cy - dome * 0.72 + rng.uniform(-dome * 0.2, dome * 0.2);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.uniform(0, M_PI));
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -w * 0.02, -w * 0.006, w * 0.04, w * 0.012, w * 0.006); },
                    ShapeStyle{tint(pal::cheese, 0.6), std::max(1.0, w * 0.004), 0.0, 0.0});
        cairo_restore(cr);
    }
    drawBasilLeaf(cr, cx + rx * 0.1, cy - dome * 0.95, w * 0.16, -0.4);
    drawBasilLeaf(cr, cx - rx * 0.12, cy - dome * 0.9, w * 0.13, 0.7);
}

void drawRisottoHeap(cairo_t* cr, double cx, double cy, double w, uint32_t seed) {
    // A creamy mound of rice with peas and two shrimps, w wide and about 0.45 w high.
    Rng rng(seed);
    double rx = w / 2, ry = w * 0.22;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 16; ++i) {
        double a = i * 2 * M_PI / 16, k = rng.uniform(0.92, 1.0);
        double y = sin(a) < 0 ? sin(a) * ry * 1.5 : sin(a) * ry * 0.8;
        pts.push_back({cx + cos(a) * rx * k, cy + y * k});
    }
    Color rice = mix(pal::cream, pal::cheese, 0.35);
    styledShape(cr, [&](cairo_t* c) { pathBlob(c, pts); }, ShapeStyle{rice, std::max(2.5, w * 0.012), 0.35, 0.25});
    cairo_save(cr);
    pathBlob(cr, pts);
    cairo_clip(cr);
    for (int i = 0; i < 170; ++i) {
        double x = cx + rng.uniform(-rx, rx), y = cy + rng.uniform(-ry * 1.5, ry * 0.8);
        double a = rng.uniform(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        pathEllipse(cr, 0, 0, w * 0.022, w * 0.011);
        cairo_restore(cr);
        setColor(cr, i % 3 ? pal::white : tint(rice, -0.12));
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(pal::outline, 0.25));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 14; ++i) {
        double a = rng.uniform(0, 2 * M_PI), r = std::sqrt(rng.uniform(0.05, 0.8));
        double x = cx + cos(a) * rx * 0.8 * r, y = cy - ry * 0.35 + sin(a) * ry * 0.9 * r;
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, x, y, w * 0.03, w * 0.03); },
                    ShapeStyle{pal::basil, std::max(1.5, w * 0.007), 0.45, 0.2});
    }
    // Shrimps: plump pink-orange C shapes with stripes.
    for (int s = 0; s < 2; ++s) {
        double x = cx + (s ? rx * 0.34 : -rx * 0.3), y = cy - ry * (s ? 0.45 : 0.7), r = w * 0.12;
        Color sh = mix(pal::tomato, pal::cheese, 0.45);
        auto path = [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, x, y, r, M_PI * 0.9, M_PI * 2.35);
            cairo_arc_negative(c, x, y, r * 0.42, M_PI * 2.35, M_PI * 0.9);
            cairo_close_path(c);
        };
        styledShape(cr, path, ShapeStyle{sh, std::max(2.0, w * 0.008), 0.35, 0.2});
        for (int k = 1; k < 4; ++k) {
            double a = M_PI * (0.9 + k * 0.36);
            outlineStroke(cr, [&](cairo_t* c) {
                cairo_move_to(c, x + cos(a) * r * 0.45, y + sin(a) * r * 0.45);
                cairo_line_to(c, x + cos(a) * r * 0.95, y + sin(a) * r * 0.95);
            }, std::max(1.5, w * 0.006), withAlpha(pal::white, 0.8));
        }
        // Tail fan.
        double ta = M_PI * 2.35, tx = x + cos(ta) * r * 0.7, ty = y + sin(ta) * r * 0.7;
        styledShape(cr, [&](cairo_t* c) {
            cairo_move_to(c, tx, ty);
            cairo_line_to(c, tx + r * 0.45, ty + r * 0.2);
            cairo_line_to(c, tx + r * 0.25, ty + r * 0.55);
            cairo_close_path(c);
        }, ShapeStyle{tint(pal::tomato, -0.05), std::max(2.0, w * 0.008), 0.2, 0.0});
    }
    drawBasilLeaf(cr, cx + rx * 0.02, cy - ry * 1.25, w * 0.11, 0.3);
}

namespace {

void drawBowlWithPasta(cairo_t* cr, double cx, double cy, double w, uint32_t seed) {
    // A round blue bowl seen from the side with a heap of rotini spilling over its rim.
    double rx = w / 2, rimY = cy;
    groundShadow(cr, cx, cy + w * 0.36, rx * 0.85, w * 0.06, 0.3);
    ShapeStyle bowl{tint(pal::sky, -0.05), 5, 0.3, 0.25};
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, rimY, rx, w * 0.1); }, ShapeStyle{tint(pal::sky, -0.35), 5, 0.0, 0.0});
    drawPastaHeap(cr, cx, rimY + w * 0.02, w * 0.9, seed);
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - rx, rimY);
        cairo_curve_to(c, cx - rx, rimY + w * 0.3, cx - rx * 0.5, rimY + w * 0.36, cx, rimY + w * 0.36);
        cairo_curve_to(c, cx + rx * 0.5, rimY + w * 0.36, cx + rx, rimY + w * 0.3, cx + rx, rimY);
        cairo_curve_to(c, cx + rx, rimY + w * 0.06, cx - rx, rimY + w * 0.06, cx - rx, rimY);
        cairo_close_path(c);
    }, bowl);
    // A band of white dots around the bowl.
    for (int i = -3; i <= 3; ++i)
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx + i * rx * 0.24, rimY + w * 0.15 + std::abs(i) * -w * 0.008, w * 0.022, w * 0.018); },
                    ShapeStyle{pal::white, 0, 0.0, 0.0});
}

void drawRisottoSkillet(cairo_t* cr, double cx, double cy, double w, uint32_t seed) {
    // A shallow white plate seen from above at an angle, rice heaped on it.
    double rx = w / 2, ry = w * 0.26;
    groundShadow(cr, cx, cy + ry * 0.9, rx * 1.02, ry * 0.35, 0.3);
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy + ry * 0.1, rx, ry); }, ShapeStyle{tint(pal::steel, 0.3), 5, 0.0, 0.0});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, rx, ry); }, ShapeStyle{pal::white, 5, 0.2, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, rx * 0.72, ry * 0.7); }, ShapeStyle{tint(pal::cheese, 0.7), 3, 0.0, 0.15});
    drawRisottoHeap(cr, cx, cy + ry * 0.05, w * 0.64, seed);
}

// The selection strip's dish: drawn inside 480 x 290 with its ground shadow; highlighted
// copies get a warm glow ring and sparkles behind the same dish.
void drawDish(cairo_t* cr, int w, int h, int dish, bool highlighted) {
    double cx = w / 2.0, cy = h * 0.52;
    if (highlighted) {
        glow(cr, cx, cy, w * 0.5, h * 0.5, withAlpha(pal::cheese, 0.85));
        outlineStroke(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy + 8, w * 0.46, h * 0.44); }, 10, withAlpha(pal::white, 0.9));
        const double sp[5][3] = {{0.1, 0.2, 40}, {0.88, 0.16, 34}, {0.93, 0.7, 28}, {0.06, 0.75, 30}, {0.5, 0.06, 26}};
        for (auto& s : sp) sparkle(cr, w * s[0], h * s[1], s[2], pal::white);
    }
    if (dish == 0) drawPizzaBoard(cr, cx - 22, cy - 6, 178, 11);
    else if (dish == 1) drawBowlWithPasta(cr, cx, cy + 10, 330, 12);
    else drawRisottoSkillet(cr, cx, cy + 10, 390, 13);
}

// ---------------------------------------------------------------- logo

void drawLogo(cairo_t* cr, int w, int h) {
    // On white (the loading page is white): a round sun-yellow badge, a pizza slice and a
    // chef's hat on top of it.
    setColor(cr, pal::white);
    cairo_paint(cr);
    double cx = w / 2.0, cy = h * 0.58, r = h * 0.34;
    groundShadow(cr, cx, cy + r * 1.02, r * 0.9, r * 0.12, 0.25);
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, r, r); }, ShapeStyle{pal::cheese, 6, 0.3, 0.2});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, r * 0.84, r * 0.84); }, ShapeStyle{tint(pal::cheese, 0.45), 4, 0.0, 0.1});
    // Pizza slice, tip down.
    double sx = cx, top = cy - r * 0.42, bot = cy + r * 0.68, half = r * 0.58;
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, sx - half, top);
        cairo_curve_to(c, sx - half * 0.5, top - r * 0.14, sx + half * 0.5, top - r * 0.14, sx + half, top);
        cairo_line_to(c, sx, bot);
        cairo_close_path(c);
    }, ShapeStyle{pal::cheese, 5, 0.3, 0.25});
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, sx - half * 1.05, top + 4);
        cairo_curve_to(c, sx - half * 0.5, top - r * 0.16, sx + half * 0.5, top - r * 0.16, sx + half * 1.05, top + 4);
        cairo_curve_to(c, sx + half * 1.1, top + r * 0.14, sx + half * 0.9, top + r * 0.16, sx + half * 0.8, top + r * 0.12);
        cairo_curve_to(c, sx + half * 0.3, top + r * 0.02, sx - half * 0.3, top + r * 0.02, sx - half * 0.8, top + r * 0.12);
        cairo_curve_to(c, sx - half * 0.9, top + r * 0.16, sx - half * 1.1, top + r * 0.14, sx - half * 1.05, top + 4);
        cairo_close_path(c);
    }, ShapeStyle{pal::crust, 5, 0.3, 0.2});
    const double pep[3][2] = {{-0.25, 0.3}, {0.22, 0.28}, {0.0, 0.72}};
    for (auto& p : pep)
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, sx + p[0] * r, top + p[1] * r, r * 0.1, r * 0.1); },
                    ShapeStyle{pal::tomato, 3.5, 0.3, 0.2});
    drawBasilLeaf(cr, sx + r * 0.05, top + r * 0.5, r * 0.18, 0.7);
    // Chef's hat leaning on the badge's top.
    double hx = cx, hy = cy - r * 0.95;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -0.12);
    ShapeStyle hat{pal::white, 6, 0.2, 0.25};
    styledShape(cr, [&](cairo_t* c) {
        std::vector<std::pair<double, double>> pts = {{-r * 0.5, r * 0.1}, {-r * 0.72, -r * 0.25}, {-r * 0.45, -r * 0.55},
                                                      {-r * 0.1, -r * 0.62}, {r * 0.2, -r * 0.66}, {r * 0.55, -r * 0.5},
                                                      {r * 0.72, -r * 0.2}, {r * 0.5, r * 0.1}, {0, r * 0.2}};
        pathBlob(c, pts);
    }, hat);
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -r * 0.52, r * 0.02, r * 1.04, r * 0.3, r * 0.08); }, hat);
    for (double x : {-0.22, 0.0, 0.22})
        outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, x * r, r * 0.06); cairo_line_to(c, x * r, r * 0.26); }, 3,
                      withAlpha(pal::outline, 0.35));
    cairo_restore(cr);
    for (auto [x, y, s] : {std::tuple{0.14, 0.3, 40.0}, {0.86, 0.36, 34.0}, {0.8, 0.85, 26.0}, {0.2, 0.82, 28.0}})
        sparkle(cr, w * x, h * y, s, pal::tomato);
}

// ---------------------------------------------------------------- tap hint, strip frame

void drawItemBox(cairo_t* cr, int w, int h) {
    // The frame of one decoration item in the strip: a soft cream tile.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 4, 4, w - 8, h - 8, w * 0.2); }, ShapeStyle{pal::cream, 5, 0.3, 0.2});
    outlineStroke(cr, [&](cairo_t* c) { pathRoundedRect(c, 14, 14, w - 28, h - 28, w * 0.15); }, 3, withAlpha(pal::crust, 0.45));
}

}  // namespace

void addFrontScreens(Registry& r) {
    // Backgrounds (centred on the design area, see the top of this file).
    r.add("images/background/start_bg.png", kBgW, kBgH, "home screen: cheerful kitchen with window, shelves and counter",
          drawStartBg);
    r.add("images/background/choose_bg.png", kBgW, kBgH, "dish selection: dining corner with striped wallpaper and garland",
          drawChooseBg);
    r.add("images/background/pizza_bg.png", kBgW, kBgH, "cooking steps: tiled wall strip over a wide, quiet wooden counter",
          drawPizzaBg);

    // Round buttons. The favourite button's right edge is 120 points from the screen's right
    // edge and the home button's 10, so a button is at most about 100 wide; on the home screen
    // the favourites and settings buttons rest 110 points apart, centre to centre.
    using Sym = std::function<void(cairo_t*, double, double, double)>;
    auto button = [&](const char* path, int size, Color base, const char* what, Sym sym) {
        r.add(path, size, size, what, [=](cairo_t* cr, int w, int h) { symbolButton(cr, w, h, base, sym); });
    };
    const Color white = pal::white;
    // Play lands 250 points above the bottom and pulses to 1.1: a big, inviting button.
    button("images/button/play.png", 240, pal::basil, "big green round play button with a white triangle",
           [=](cairo_t* cr, double x, double y, double s) { symbolPlay(cr, x + s * 0.05, y, s * 0.9, white); });
    button("images/button/btn_fav@2x.png", 100, pal::tomato, "round red favourites button with a white heart",
           [=](cairo_t* cr, double x, double y, double s) { symbolHeart(cr, x, y + s * 0.03, s * 0.72, white); });
    button("images/button/btn_setting@2x.png", 100, pal::sky, "round blue settings button with a white gear",
           [=](cairo_t* cr, double x, double y, double s) { symbolGear(cr, x, y, s * 0.7, white); });
    // Top-left corner, 10 points in.
    button("images/button/btn_more@2x.png", 100, pal::cheese, "round yellow more-games button with four coloured tiles",
           [=](cairo_t* cr, double x, double y, double s) { symbolMore(cr, x, y, s * 0.66, pal::tomato); });
    // Right edge, vertically centred on the design area (the game layer's and the selection's next).
    button("images/button/btn_next@2x.png", 120, pal::basil, "round green next button with a white arrow to the right",
           [=](cairo_t* cr, double x, double y, double s) { symbolArrowRight(cr, x, y, s * 0.72, white); });
    button("images/button/btn_back@2x.png", 100, pal::crust, "round orange back button with a white arrow to the left",
           [=](cairo_t* cr, double x, double y, double s) { symbolArrowLeft(cr, x, y, s * 0.72, white); });
    button("images/button/btn_home@2x.png", 100, pal::berry, "round pink home button with a white house",
           [=](cairo_t* cr, double x, double y, double s) { symbolHouse(cr, x, y, s * 0.72, white); });
    button("images/button/btn_reset@2x.png", 100, pal::cheese, "round yellow reset button with a white circular arrow",
           [=](cairo_t* cr, double x, double y, double s) { symbolReset(cr, x, y, s * 0.8, white); });
    // Sits on the settings board's top-right corner, centred 30 points in from both edges.
    button("images/button/btn_close@2x.png", 80, pal::tomato, "round red close button with a white cross",
           [=](cairo_t* cr, double x, double y, double s) { symbolCross(cr, x, y, s * 0.75, white); });

    // The title drops until its top edge is 200 points below the screen's top; the dish
    // strip's top edge is 290 points below it on a 640-high screen, so the title is short.
    r.add("images/button/choosefood.png", 440, 120, "selection heading: red ribbon with a plate, fork and knife", drawTitle);

    // Settings board: switches at (350, 55) and (350, 135) from its bottom-left corner, the
    // close button at (width - 30, height - 30); 480 x 270 leaves a row for the gear on top.
    r.add("images/button/setting_bg.png", 480, 270, "settings board: gear on top, music note row and speaker row",
          drawSettingBoard);
    // The "on" mark is drawn over the "off" background, so both have the same outline.
    r.add("images/button/setting_off.png", 130, 64, "switch off: grey track, knob on the left, faint cross",
          [](cairo_t* cr, int w, int h) { drawSwitch(cr, w, h, false); });
    r.add("images/button/setting_on.png", 130, 64, "switch on: green track, knob on the right, white tick",
          [](cairo_t* cr, int w, int h) { drawSwitch(cr, w, h, true); });

    // The question box is the dialog's 500 x 350: its buttons' menu stands at (250, 37.5) from
    // the picture's bottom-left corner, so the picture is exactly that wide. Buttons stand
    // 50 points apart and must stay below the message box (140 from the bottom): 150 x 90.
    r.add("images/dialog/popup.png", 500, 350, "question box: yellow rim around a deep brown panel for white text",
          drawPopup);
    r.add("images/dialog/ui02_btn_yes.png", 150, 90, "yes: green rounded button with a white tick",
          [](cairo_t* cr, int w, int h) { drawDialogButton(cr, w, h, 0); });
    r.add("images/dialog/ui02_btn_no.png", 150, 90, "no: red rounded button with a white cross",
          [](cairo_t* cr, int w, int h) { drawDialogButton(cr, w, h, 1); });
    r.add("images/dialog/ui02_btn_ok.png", 150, 90, "ok: blue rounded button with a yellow thumbs-up",
          [](cairo_t* cr, int w, int h) { drawDialogButton(cr, w, h, 2); });

    // The selection strip is 300 high with a top margin of 5, so a dish is at most 295 high.
    // The strip's scroll stops (50, -350, -850 for the three dishes, left margin 100) bring
    // each dish near the screen's middle when it is about 480 wide.
    const char* dishes[3] = {"pizza", "pasta", "risotto"};
    const char* whats[3] = {"pizza with pepperoni and basil on a wooden peel", "blue bowl of rotini with tomato sauce",
                            "plate of creamy risotto with peas and shrimps"};
    for (int d = 0; d < 3; ++d) {
        r.add(std::string("images/select/") + dishes[d] + ".png", 480, 290, whats[d],
              [d](cairo_t* cr, int w, int h) { drawDish(cr, w, h, d, false); });
        r.add(std::string("images/select/") + dishes[d] + "_1.png", 480, 290, std::string(whats[d]) + ", glowing (chosen)",
              [d](cairo_t* cr, int w, int h) { drawDish(cr, w, h, d, true); });
    }

    // Loading page: the logo in the middle of a white page (JPEG, so drawn on white).
    r.addJpeg("images/ui02_logo_l.jpg", 500, 400, "studio logo: chef's hat on a yellow badge with a pizza slice", drawLogo);

    // The frame around every item of the decoration strip; the item icons are 96 x 96.
    r.add("images/button/box@2x.png", 124, 124, "decoration strip item frame: cream rounded tile", drawItemBox);
}

}  // namespace art
