// The album's stand-in pictures: what a frame shows for a favourite that cannot be read,
// and the heart an empty album shows where its pictures will go. Both are the frame's
// inside (600 x 463), drawn to lie in the frame, so no text is needed.
#include <cmath>

#include "areas.h"

namespace art {
namespace {

constexpr int kW = 600, kH = 463;

// A smiling plate with a fork and a spoon beside it: "a meal was here".
void drawFavPlaceholder(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 10;
    groundShadow(cr, cx, cy + 120, 170, 26, 0.18);
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, 150, 130); }, ShapeStyle{pal::white, 6, 0.2, 0.18});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy, 105, 90); }, ShapeStyle{pal::cream, 4, 0.0, 0.15});
    // The face: two happy eyes and a wide smile, rosy cheeks.
    for (double dx : {-38.0, 38.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + dx, cy - 12, 14, M_PI * 1.1, M_PI * 1.9);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::outline);
        cairo_stroke(cr);
        styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx + dx * 1.55, cy + 22, 16, 10); },
                    ShapeStyle{withAlpha(pal::berry, 0.7), 0, 0.0, 0.0});
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 8, 40, M_PI * 0.15, M_PI * 0.85);
    cairo_set_line_width(cr, 8);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    // Fork on the left, spoon on the right.
    const double fx = cx - 200, sx = cx + 200;
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, fx - 9, cy - 20, 18, 150, 9); }, ShapeStyle{pal::steel, 4});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, fx - 26, cy - 110, 52, 70, 14); }, ShapeStyle{pal::steel, 4});
    for (double t : {-13.0, 0.0, 13.0})
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, fx + t - 4, cy - 150, 8, 60, 4); },
                    ShapeStyle{pal::steel, 3, 0.2, 0.1});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, sx - 9, cy - 20, 18, 150, 9); }, ShapeStyle{pal::steel, 4});
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, sx, cy - 80, 32, 48); }, ShapeStyle{pal::steel, 4});
    // Sparkles round it.
    sparkle(cr, cx - 130, cy - 130, 26, pal::cheese);
    sparkle(cr, cx + 140, cy - 120, 20, pal::cheese);
    sparkle(cr, cx + 120, cy + 130, 22, pal::cheese);
    (void)h;
}

// A big soft heart with a small plus: pictures of the child's dishes will go here.
void drawEmptyAlbumHeart(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    glow(cr, cx, cy, 200, 170, withAlpha(pal::berry, 0.35));
    symbolHeart(cr, cx, cy, 230, pal::berry);
    symbolHeart(cr, cx - 22, cy - 30, 70, withAlpha(pal::white, 0.35));
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx + 90, cy + 80, 34, 34); }, ShapeStyle{pal::basil, 4, 0.3, 0.2});
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + 90 - 15, cy + 80);
    cairo_line_to(cr, cx + 90 + 15, cy + 80);
    cairo_move_to(cr, cx + 90, cy + 80 - 15);
    cairo_line_to(cr, cx + 90, cy + 80 + 15);
    cairo_stroke(cr);
    for (double a : {0.3, 1.5, 2.6, 3.8, 5.1})
        sparkle(cr, cx + 230 * std::cos(a), cy + 180 * std::sin(a), 18, pal::cheese);
    (void)h;
}

}  // namespace

void addAlbum(Registry& r) {
    r.add("images/shop_fav/fav_placeholder.png", kW, kH,
          "unreadable favourite: a smiling plate between a fork and a spoon, sparkles", drawFavPlaceholder);
    r.add("images/shop_fav/fav_empty.png", kW, kH, "empty album: a big pink heart with a green plus, sparkles round it",
          drawEmptyAlbumHeart);
}

}  // namespace art
