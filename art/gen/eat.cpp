// Eating screen and favourites: the tables the finished dish stands on, the plated pasta
// and risotto, the bite brush, the tap hint, the favourite frame with its mask, the album
// background and the album's delete button.
#include <algorithm>
#include <cmath>

#include "areas.h"

namespace art {
namespace {

constexpr int kBgW = 1400, kBgH = 720;  // see front.cpp: covers 4:3 to 19.5:9 around the design area

// ---------------------------------------------------------------- tables and walls

void drawTable(cairo_t* cr, int w, int h) {
    // Laid over the dish's wall background: only the table is opaque. The plate stands 60
    // points above the screen's bottom (y 620 here), so the top reaches well above it.
    double top = 380, edge = 640;
    groundShadow(cr, w / 2.0, top + 6, w * 0.6, 14, 0.18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, edge);
    Color far = mix(pal::dough, pal::wood, 0.4), near = mix(pal::dough, pal::wood, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, far.r, far.g, far.b);
    cairo_pattern_add_color_stop_rgb(g, 1, near.r, near.g, near.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, top, w, edge - top);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Planks running towards the viewer.
    for (int i = -8; i <= 8; ++i) {
        double xTop = w / 2.0 + i * 100, xBot = w / 2.0 + i * 150;
        outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, xTop, top); cairo_line_to(c, xBot, edge); }, 3,
                      withAlpha(pal::outline, 0.16));
    }
    outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, 0, top); cairo_line_to(c, w, top); }, 5);
    // The front edge.
    styledShape(cr, [&](cairo_t* c) { cairo_rectangle(c, -10, edge, w + 20, h - edge + 10); },
                ShapeStyle{tint(pal::wood, -0.05), 5, 0.0, 0.2});
    setColor(cr, withAlpha(pal::white, 0.18));
    cairo_rectangle(cr, 0, edge + 6, w, 8);
    cairo_fill(cr);
}

void drawWall(cairo_t* cr, int w, int h, Color wall, Color stripe, bool dots) {
    // A plain kitchen wall with a soft pattern: it is shown both from the screen's left edge
    // (decoration) and centred (eating), so nothing in it depends on where the middle is.
    setColor(cr, wall);
    cairo_paint(cr);
    if (dots) {
        for (double y = 30; y < h; y += 70)
            for (double x = (int(y / 70) % 2) ? 35 : 0; x < w; x += 70) {
                setColor(cr, stripe);
                pathEllipse(cr, x, y, 9, 9);
                cairo_fill(cr);
            }
    } else {
        setColor(cr, stripe);
        for (double x = 0; x < w; x += 90) cairo_rectangle(cr, x, 0, 30, h);
        cairo_fill(cr);
    }
    // A shelf line with a garland of little hearts across the whole width.
    outlineStroke(cr, [&](cairo_t* c) {
        cairo_move_to(c, 0, 60);
        for (double x = 0; x < w; x += 200) cairo_curve_to(c, x + 60, 110, x + 140, 110, x + 200, 60);
    }, 3, withAlpha(pal::outline, 0.6));
    for (double x = 100; x < w; x += 200) symbolHeart(cr, x, 102, 30, tint(pal::berry, 0.2));
    // Warm light in the middle.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h * 0.45, 150, w / 2.0, h * 0.45, w * 0.7);
    cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.35, 0.2, 0.1, 0.1);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// ---------------------------------------------------------------- bite, tap hint

void drawBite(cairo_t* cr, int w, int h) {
    // Only the alpha of a brush counts: an opaque bite shape, round with a scalloped edge
    // like the marks of teeth.
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 4;
    int n = 11;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n, am = (a0 + a1) / 2;
        double rr = r * (0.9 + 0.06 * ((i * 7) % 3));
        if (i == 0) cairo_move_to(cr, cx + cos(a0) * rr * 0.93, cy + sin(a0) * rr * 0.93);
        cairo_curve_to(cr, cx + cos(a0 + 0.1) * rr * 1.04, cy + sin(a0 + 0.1) * rr * 1.04,
                       cx + cos(am) * rr * 1.08, cy + sin(am) * rr * 1.08, cx + cos(a1) * rr * 0.93, cy + sin(a1) * rr * 0.93);
    }
    cairo_close_path(cr);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

void drawTapHint(cairo_t* cr, int w, int h) {
    // A hand pointing down at three ripple rings: "tap here".
    double fx = w * 0.48, fy = h * 0.82;
    for (int k = 0; k < 3; ++k)
        outlineStroke(cr, [&](cairo_t* c) { pathEllipse(c, fx, fy, 22 + k * 18, 9 + k * 7); }, 5 - k,
                      withAlpha(pal::white, 0.95 - k * 0.25));
    for (int k = 0; k < 3; ++k)
        outlineStroke(cr, [&](cairo_t* c) { pathEllipse(c, fx, fy, 22 + k * 18, 9 + k * 7); }, 2,
                      withAlpha(pal::outline, 0.6 - k * 0.15));
    cairo_save(cr);
    cairo_translate(cr, fx, fy - 6);
    cairo_rotate(cr, -0.22);
    cairo_scale(cr, 0.88, 0.88);
    ShapeStyle skin{hex(0xFFD9B3), 4, 0.3, 0.2};
    // Sleeve.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -34, -138, 68, 34, 12); }, ShapeStyle{pal::sky, 4, 0.3, 0.2});
    // Fist with curled fingers, and the pointing finger.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -30, -110, 62, 62, 24); }, skin);
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -12, -62, 24, 62, 12); }, skin);
    for (double y : {-96.0, -80.0, -64.0})
        outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, 14, y); cairo_line_to(c, 30, y); }, 3, withAlpha(pal::outline, 0.6));
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, 0, -10, 6, 7); }, ShapeStyle{tint(hex(0xFFD9B3), 0.5), 0, 0, 0});
    cairo_restore(cr);
    sparkle(cr, w * 0.82, h * 0.25, 30, pal::cheese);
    sparkle(cr, w * 0.12, h * 0.38, 22, pal::cheese);
}

// ---------------------------------------------------------------- favourite frame

constexpr int kFavW = 600, kFavH = 463;
constexpr double kFrameRadius = 46;

// The frame's outer silhouette: the mask is opaque exactly outside it.
void pathFrameOutline(cairo_t* cr) { pathRoundedRect(cr, 3, 3, kFavW - 6, kFavH - 6, kFrameRadius); }

void drawFavFrame(cairo_t* cr, int w, int h) {
    // The saved picture is the frame, then the screen shot (360 high, centred, at least 480
    // wide) over it, then the mask clearing what lies outside the frame. So the frame shows
    // above and below the shot (the 51-point bands) and, on narrow screens, at the sides:
    // the bands carry the decoration.
    styledShape(cr, pathFrameOutline, ShapeStyle{pal::berry, 6, 0.25, 0.25});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, 26, 26, w - 52, h - 52, 26); }, ShapeStyle{pal::cream, 4, 0.0, 0.12});
    // Hearts and stars along the top and bottom bands.
    for (int i = 0; i < 7; ++i) {
        double x = 70 + i * (w - 140) / 6.0;
        if (i % 2 == 0) {
            symbolHeart(cr, x, 14, 20, pal::white);
            symbolHeart(cr, x, h - 14, 20, pal::white);
        } else {
            sparkle(cr, x, 14, 20, pal::cheese);
            sparkle(cr, x, h - 14, 20, pal::cheese);
        }
    }
    // Studs in the corners.
    for (double x : {24.0, w - 24.0})
        for (double y : {24.0, h - 24.0})
            styledShape(cr, [&](cairo_t* c) { pathEllipse(c, x, y, 9, 9); }, ShapeStyle{pal::cheese, 3, 0.3, 0.0});
}

void drawFavMask(cairo_t* cr, int, int) {
    // Opaque outside the frame's rounded outline, transparent inside it.
    setColor(cr, pal::white);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    pathFrameOutline(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void drawAlbumBg(cairo_t* cr, int w, int h) {
    // The favourites gallery: a sunny wall with a picture rail, hearts on a garland and a
    // wooden floor. The framed pictures (463 high) are centred 280 points above the
    // bottom of the design area, so they cover most of the middle.
    setColor(cr, mix(pal::cream, pal::cheese, 0.3));
    cairo_paint(cr);
    setColor(cr, withAlpha(pal::cheese, 0.25));
    for (double y = 20; y < h; y += 80)
        for (double x = (int(y / 80) % 2) ? 40 : 0; x < w; x += 80) {
            pathStar(cr, x, y, 12, 5, 5);
        }
    cairo_fill(cr);
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, -20, 40, w + 40, 18, 8); }, ShapeStyle{tint(pal::wood, 0.2), 4, 0.2, 0.2});
    setColor(cr, tint(pal::wood, 0.35));
    cairo_rectangle(cr, 0, 640, w, h - 640);
    cairo_fill(cr);
    outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, 0, 640); cairo_line_to(c, w, 640); }, 5);
    for (double x = 60; x < w; x += 120) {
        outlineStroke(cr, [&](cairo_t* c) { cairo_move_to(c, x, 640); cairo_line_to(c, x + 40, h); }, 2.5,
                      withAlpha(pal::outline, 0.2));
    }
    for (double x = 100; x < w; x += 180) symbolHeart(cr, x, 85, 34, tint(pal::tomato, 0.2));
}

// ---------------------------------------------------------------- plated food

void drawPastaServing(cairo_t* cr, int w, int h) {
    // Food only (the plate is its own picture): the dome of rotini, its base at the bottom.
    drawPastaHeap(cr, w / 2.0, h - 40, w * 0.92, 21);
}

void drawRisottoServing(cairo_t* cr, int w, int h) {
    drawRisottoHeap(cr, w / 2.0, h - 70, w * 0.94, 22);
}

}  // namespace

void addEatAndFavourites(Registry& r) {
    // The pizza's decoration and eating background: a tablecloth that looks the same
    // wherever the screen's edge cuts it (decoration pins its left edge to the screen's).
    r.add("images/background/pizzaBG.png", kBgW, kBgH, "pizza table: light red-and-white gingham tablecloth",
          [](cairo_t* cr, int w, int h) { drawGingham(cr, w, h, pal::tomato); });
    r.add("images/background/choose_table.png", kBgW, kBgH, "wooden table top in the lower half, transparent above",
          drawTable);
    // Default walls of the pasta and risotto decoration and eating screens.
    r.add("images/pastaStep/bg.png", kBgW, kBgH, "pasta kitchen wall: pale green stripes and a heart garland",
          [](cairo_t* cr, int w, int h) { drawWall(cr, w, h, tint(pal::basil, 0.8), tint(pal::basil, 0.7), false); });
    r.add("images/risottoStep/bg_1.png", kBgW, kBgH, "risotto kitchen wall: peach with soft dots and a heart garland",
          [](cairo_t* cr, int w, int h) {
              drawWall(cr, w, h, mix(pal::cream, pal::tomato, 0.15), mix(pal::cream, pal::tomato, 0.28), true);
          });
    // The served food stands with its bottom edge 100 points above the screen's bottom, 40
    // above the plate's: a heap about 400 wide sits inside the plate's rim.
    r.add("images/pastaStep/7/pasta_plate_0.png", 400, 230, "served rotini with tomato sauce, cheese and basil (no plate)",
          drawPastaServing);
    r.add("images/risottoStep/3/food.png", 400, 230, "served risotto with peas, shrimps and basil (no plate)",
          drawRisottoServing);

    // One erase stamp per tap on a dish about 460 wide: a bite of about a quarter of it.
    r.add("images/button/eat_mask.png", 120, 110, "bite brush: opaque round bite with a scalloped edge", drawBite);
    // Slides in to (534, 578) at the top of the eating screen.
    r.add("images/button/tap@2x.png", 180, 180, "tap hint: a hand pointing down at ripple rings", drawTapHint);

    // Favourites: the frame and the mask share the size of the saved picture and of the
    // album's box (the album's items are 600 x 463).
    r.add("images/shop_fav/myfav_box.png", kFavW, kFavH, "favourite frame: pink rounded frame with hearts and stars",
          drawFavFrame);
    r.add("images/shop_fav/mask.png", kFavW, kFavH, "favourite mask: opaque outside the frame's rounded outline",
          drawFavMask);
    // On the frame's top-right corner.
    r.add("images/shop_fav/btn_delete@2x.png", 80, 80, "round red delete button with a white bin", [](cairo_t* cr, int w, int h) {
        double rr = std::min(w, h) / 2.0 - 1;
        roundButton(cr, w / 2.0, h / 2.0, rr, pal::tomato);
        symbolTrash(cr, w / 2.0, h / 2.0 - rr * 0.06, rr * 1.1, pal::white);
    });
    r.add("images/shop_fav/fav.png", kBgW, kBgH, "favourites gallery: sunny starry wall, picture rail, wooden floor",
          drawAlbumBg);
}

}  // namespace art
