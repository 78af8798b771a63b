/*
 * Turns path callbacks into shaded, outlined cairo drawings and writes finished pictures to disk.
 * Shapes are passed as functions that build a path, because styledShape runs the same path again
 * for the fill, the shade and the outline. Symbols and buttons are stacks of such calls painted
 * back to front, so the order of calls decides what covers what. Registry stores each picture with
 * its draw callback and runs nothing; render later calls that callback on a fresh canvas and saves
 * the result as PNG or JPEG.
 */
#include "kit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace art {

// Each channel moves the fraction t of its remaining distance to 1, or is scaled down by 1 + t
// when t is negative; alpha is kept. A channel of 0.5 becomes 0.75 at t = 0.5 and 0.275 at t =
// -0.45. Nothing is clamped, so t must stay within -1..1.
Color tint(Color c, double t) {
    if (t >= 0) return Color{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    double k = 1 + t;
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}

Color withAlpha(Color c, double a) { return Color{c.r, c.g, c.b, a}; }

// Linear in all four channels, alpha included: t = 0 gives a and t = 1 gives b. Values of t
// outside 0..1 extrapolate, as there is no clamp.
Color mix(Color a, Color b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// One hundredth of the size, held between 1.5 and 6: a size of 500 gives 5, anything under 150
// gives 1.5 and anything over 600 gives 6.
double outlineFor(double objectSize) { return std::clamp(objectSize / 100.0, 1.5, 6.0); }

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap, so a 40 x 20 box
    // asked for radius 15 gets 10 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // Drops the current point, so the first arc is not joined by a line to an earlier part of the
    // path. The later arcs rely on exactly that joining line for the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state and stop all later drawing, so
    // an empty ellipse adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Path points are transformed as they are added, so restoring the matrix keeps the ellipse in
    // place while a later stroke gets a round pen instead of a stretched one.
    cairo_restore(cr);
}

void pathBlob(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
    size_t n = pts.size();
    // Fewer than three points enclose no area, so the path is left untouched.
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (size_t i = 0; i < n; ++i) {
        // The curve piece runs from p1 to p2, with p0 and p3 as outer neighbours, wrapping round
        // the ends of the list. Adding n before subtracting 1 keeps the unsigned index from
        // wrapping below zero when i is 0.
        auto p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        // The tangent at a point is half the step between its neighbours, and a Bézier control
        // point lies a third of the tangent away, hence the 6. With x values 0, 10 and 30 for p0,
        // p1 and p2, c1x is 10 + 30 / 6 = 15.
        double c1x = p1.first + (p2.first - p0.first) / 6, c1y = p1.second + (p2.second - p0.second) / 6;
        double c2x = p2.first - (p3.first - p1.first) / 6, c2y = p2.second - (p3.second - p1.second) / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, p2.first, p2.second);
    }
    cairo_close_path(cr);
}

// The callback runs up to three times, once of them under a shifted matrix, so it must build the
// same path on each call and must not reset the transform. The caller's graphics state is restored
// at the end, but any path it had pending is discarded.
void styledShape(cairo_t* cr, const PathFn& path, const ShapeStyle& s) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x1, y1, x2, y2;
    // The extents have to be taken here, while the path still exists: the fill preserves it, but
    // the clip consumes it.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    setColor(cr, s.base);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    double w = x2 - x1, h = y2 - y1;
    if (s.shade > 0) {
        // Darker crescent on the lower right: the base shape minus a shifted copy.
        setColor(cr, withAlpha(tint(s.base, -0.45), s.shade * s.base.a));
        // Under the even-odd rule the area inside both the big rectangle and the shifted copy
        // counts twice and stays unpainted. What remains, cut by the clip to the original shape,
        // is the crescent.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(cr);
        // Three times the extents in each direction, so the shifted copy lies well inside the
        // rectangle.
        cairo_rectangle(cr, x1 - w, y1 - h, 3 * w, 3 * h);
        cairo_save(cr);
        // The copy moves left by 8% of the width and up by 10% of the height, which exposes the
        // lower-right edge. The inner restore does not move the path already built.
        cairo_translate(cr, -w * 0.08, -h * 0.10);
        path(cr);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    if (s.highlight > 0) {
        setColor(cr, withAlpha(pal::white, s.highlight * s.base.a));
        // For a 100 x 100 shape at the origin this covers x from 12 to 52 and y from 14 to 40. The
        // clip is still active, so the highlight cannot spill outside a narrow shape.
        pathEllipse(cr, x1 + w * 0.32, y1 + h * 0.27, w * 0.2, h * 0.13);
        cairo_fill(cr);
    }
    // The outline is centred on the edge, so with the clip still in force its outer half would be
    // cut off.
    cairo_reset_clip(cr);
    if (s.outline > 0) {
        cairo_new_path(cr);
        path(cr);
        cairo_set_line_width(cr, s.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, s.outlineColor);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A circular gradient is built in a unit circle and stretched by the scale into an ellipse, so
// both radii must be non-zero. The arc is added to the current path, so callers should arrive with
// none pending.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.12, 0.05, alpha);
    // Opacity falls slowly to 70% at 0.7 of the radius and then quickly to nothing at the rim:
    // alpha 0.25 gives 0.175 there. The colour is the same at each stop, so only the opacity
    // fades.
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.2, 0.12, 0.05, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.12, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this only releases the one held here.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Open paths are fine here because nothing is filled. Width, joins, caps and colour are set
// between save and restore, so they do not leak into the caller's later strokes.
void outlineStroke(cairo_t* cr, const PathFn& path, double width, Color c) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

static ShapeStyle symbolStyle(Color fill, double s) {
    ShapeStyle st;
    st.base = fill;
    // The outline is 6% of the symbol size, so 6 at size 100; the floor of 1.5 takes over below
    // size 25.
    st.outline = std::max(1.5, s * 0.06);
    st.highlight = 0.2;
    st.shade = 0.0;
    return st;
}

// Traced clockwise from the top left of the shaft. At size 100 the shaft runs from 40 left of the
// centre to 2.5 right of it, and the tip lies 45 to the right.
void symbolArrowRight(cairo_t* cr, double cx, double cy, double s, Color fill) {
    styledShape(cr, [&](cairo_t* c) {
        double h = s / 2;
        cairo_move_to(c, cx - h * 0.8, cy - h * 0.35);
        cairo_line_to(c, cx + h * 0.05, cy - h * 0.35);
        cairo_line_to(c, cx + h * 0.05, cy - h * 0.8);
        cairo_line_to(c, cx + h * 0.9, cy);
        cairo_line_to(c, cx + h * 0.05, cy + h * 0.8);
        cairo_line_to(c, cx + h * 0.05, cy + h * 0.35);
        cairo_line_to(c, cx - h * 0.8, cy + h * 0.35);
        cairo_close_path(c);
    }, symbolStyle(fill, s));
}

void symbolTick(cairo_t* cr, double cx, double cy, double s, Color fill) {
    auto p = [&](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.35, cy);
        cairo_line_to(c, cx - s * 0.1, cy + s * 0.28);
        cairo_line_to(c, cx + s * 0.38, cy - s * 0.3);
    };
    // The wide dark stroke must come first; the narrower coloured one on top leaves a border of 5%
    // of s on each side. At size 100 the widths are 26 and 16, so the border is 5.
    outlineStroke(cr, p, s * 0.26, pal::outline);
    outlineStroke(cr, p, s * 0.16, fill);
}

// Both bars belong to one path, so each pass strokes the two together and the dark border of one
// bar never cuts across the colour of the other.
void symbolCross(cairo_t* cr, double cx, double cy, double s, Color fill) {
    auto p = [&](cairo_t* c) {
        double h = s * 0.3;
        cairo_move_to(c, cx - h, cy - h);
        cairo_line_to(c, cx + h, cy + h);
        cairo_move_to(c, cx + h, cy - h);
        cairo_line_to(c, cx - h, cy + h);
    };
    outlineStroke(cr, p, s * 0.26, pal::outline);
    outlineStroke(cr, p, s * 0.16, fill);
}

// One curve climbs from the bottom point round the left lobe to the notch, and the second returns
// by mirrored control points, so changes to one side must be repeated on the other.
void symbolHeart(cairo_t* cr, double cx, double cy, double s, Color fill) {
    styledShape(cr, [&](cairo_t* c) {
        double h = s / 2;
        cairo_move_to(c, cx, cy + h * 0.85);
        cairo_curve_to(c, cx - h * 1.2, cy + h * 0.1, cx - h * 0.9, cy - h * 0.95, cx, cy - h * 0.4);
        cairo_curve_to(c, cx + h * 0.9, cy - h * 0.95, cx + h * 1.2, cy + h * 0.1, cx, cy + h * 0.85);
        cairo_close_path(c);
    }, symbolStyle(fill, s));
}

void symbolHouse(cairo_t* cr, double cx, double cy, double s, Color fill) {
    styledShape(cr, [&](cairo_t* c) {
        double h = s / 2;
        cairo_move_to(c, cx, cy - h * 0.85);
        cairo_line_to(c, cx + h * 0.85, cy - h * 0.05);
        cairo_line_to(c, cx + h * 0.6, cy - h * 0.05);
        cairo_line_to(c, cx + h * 0.6, cy + h * 0.75);
        cairo_line_to(c, cx - h * 0.6, cy + h * 0.75);
        cairo_line_to(c, cx - h * 0.6, cy - h * 0.05);
        cairo_line_to(c, cx - h * 0.85, cy - h * 0.05);
        cairo_close_path(c);
    }, symbolStyle(fill, s));
}

void symbolGear(cairo_t* cr, double cx, double cy, double s, Color fill) {
    styledShape(cr, [&](cairo_t* c) {
        double ro = s * 0.48, ri = s * 0.36;
        int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            // Sixteen arcs of 22.5 degrees alternate between the outer radius (even i) and the
            // inner one (odd i). Each arc call first draws a line from the end of the previous
            // arc, and those lines form the sides of the teeth.
            double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
            double r = (i % 2 == 0) ? ro : ri;
            if (i == 0) cairo_move_to(c, cx + r * cos(a0), cy + r * sin(a0));
            cairo_arc(c, cx, cy, r, a0, a1);
        }
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // Runs against the direction of the rim, so the winding counts cancel in the middle and
        // the fill leaves a hole.
        cairo_arc_negative(c, cx, cy, s * 0.15, 2 * M_PI, 0);
        cairo_close_path(c);
    }, symbolStyle(fill, s));
}

void symbolSpeaker(cairo_t* cr, double cx, double cy, double s, Color fill, bool on) {
    styledShape(cr, [&](cairo_t* c) {
        double h = s / 2;
        cairo_move_to(c, cx - h * 0.8, cy - h * 0.3);
        cairo_line_to(c, cx - h * 0.4, cy - h * 0.3);
        cairo_line_to(c, cx + h * 0.1, cy - h * 0.75);
        cairo_line_to(c, cx + h * 0.1, cy + h * 0.75);
        cairo_line_to(c, cx - h * 0.4, cy + h * 0.3);
        cairo_line_to(c, cx - h * 0.8, cy + h * 0.3);
        cairo_close_path(c);
    }, symbolStyle(fill, s));
    double h = s / 2;
    if (on) {
        // The waves share the centre of the speaker's mouth, with radii 17.5 and 35 at size 100.
        // They use the outline colour unless the fill is fully transparent, when they take the
        // fill and vanish.
        for (int k = 1; k <= 2; ++k)
            outlineStroke(cr, [&](cairo_t* c) { cairo_arc(c, cx + h * 0.1, cy, h * 0.35 * k, -0.8, 0.8); },
                          s * 0.08, fill.a > 0 ? pal::outline : fill);
    } else {
        // Painted last so that it covers the right part of the speaker.
        symbolCross(cr, cx + h * 0.6, cy, s * 0.45, pal::tomato);
    }
}

void symbolNote(cairo_t* cr, double cx, double cy, double s, Color fill, bool on) {
    double h = s / 2;
    // Five overlapping sub-paths, all traced clockwise so that the winding rule fills their
    // overlaps. The style has no shade, which matters: the even-odd pass in styledShape would
    // treat those overlaps differently. Each stem ends at the height of its note head's centre,
    // for example -0.75 + 1.25 = 0.5 on the left.
    styledShape(cr, [&](cairo_t* c) {
        pathEllipse(c, cx - h * 0.35, cy + h * 0.5, h * 0.3, h * 0.22);
        pathEllipse(c, cx + h * 0.45, cy + h * 0.35, h * 0.3, h * 0.22);
        cairo_new_sub_path(c);
        cairo_rectangle(c, cx - h * 0.15, cy - h * 0.75, h * 0.12, h * 1.25);
        cairo_new_sub_path(c);
        cairo_rectangle(c, cx + h * 0.63, cy - h * 0.9, h * 0.12, h * 1.25);
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - h * 0.15, cy - h * 0.75);
        cairo_line_to(c, cx + h * 0.75, cy - h * 0.9);
        cairo_line_to(c, cx + h * 0.75, cy - h * 0.62);
        cairo_line_to(c, cx - h * 0.15, cy - h * 0.47);
        cairo_close_path(c);
    }, symbolStyle(fill, s));
    if (!on) symbolCross(cr, cx + h * 0.6, cy - h * 0.5, s * 0.45, pal::tomato);
}

void symbolArrowLeft(cairo_t* cr, double cx, double cy, double s, Color fill) {
    cairo_save(cr);
    // Moving the origin to the centre before flipping x makes the mirror axis pass through cx, so
    // the right arrow can be drawn at (0, 0).
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, -1, 1);
    symbolArrowRight(cr, 0, 0, s, fill);
    cairo_restore(cr);
}

void symbolPlay(cairo_t* cr, double cx, double cy, double s, Color fill) {
    // Rounded triangle: three arcs at the corners, centred on its visual middle.
    double h = s / 2, rr = s * 0.1;
    // a is the top left corner, b the tip on the right and q the bottom left; the arc centres are
    // pulled inwards from them.
    double ax = cx - h * 0.55, ay = cy - h * 0.8, bx = cx + h * 0.85, by = cy, qx = cx - h * 0.55, qy = cy + h * 0.8;
    styledShape(cr, [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // The sides are the lines cairo adds between arcs. This arc ends at 1.65 pi and the next
        // starts at -0.35 pi, the same direction and nearly square to the slanted side, so the
        // line meets both corners smoothly.
        cairo_arc(c, ax + rr, ay + rr * 1.6, rr, M_PI, M_PI * 1.65);
        cairo_arc(c, bx - rr * 1.4, by, rr, -M_PI * 0.35, M_PI * 0.35);
        cairo_arc(c, qx + rr, qy - rr * 1.6, rr, M_PI * 0.35, M_PI);
        cairo_close_path(c);
    }, ShapeStyle{fill, std::max(1.5, s * 0.06), 0.2, 0.0});
}

void symbolReset(cairo_t* cr, double cx, double cy, double s, Color fill) {
    double r = s * 0.3;
    // Sweeps 288 degrees clockwise on screen, from the upper right (-45) round to 243, leaving a
    // gap of 72 degrees at the top.
    auto arc = [&](cairo_t* c) { cairo_arc(c, cx, cy, r, -M_PI * 0.25, M_PI * 1.35); };
    outlineStroke(cr, arc, s * 0.24, pal::outline);
    // Arrow head at the start of the arc, pointing along it (clockwise into the gap).
    double a = -M_PI * 0.25, hx = cx + r * cos(a), hy = cy + r * sin(a);
    auto head = [&](cairo_t* c) {
        double t = s * 0.2;
        cairo_move_to(c, hx - t * 1.1, hy - t * 0.9);
        cairo_line_to(c, hx + t * 1.0, hy - t * 1.0);
        cairo_line_to(c, hx + t * 0.45, hy + t * 1.05);
        cairo_close_path(c);
    };
    // Without highlight or shade the head is one flat colour, so the coloured arc drawn over it
    // next blends in.
    ShapeStyle hs{fill, std::max(1.5, s * 0.06), 0.0, 0.0};
    styledShape(cr, head, hs);
    // Comes after the head so that it covers the head's outline where the two meet and joins them
    // into one arrow.
    outlineStroke(cr, arc, s * 0.13, fill);
}

void symbolTrash(cairo_t* cr, double cx, double cy, double s, Color fill) {
    double h = s / 2;
    ShapeStyle st{fill, std::max(1.5, s * 0.06), 0.2, 0.0};
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - h * 0.6, cy - h * 0.35);
        cairo_line_to(c, cx + h * 0.6, cy - h * 0.35);
        cairo_line_to(c, cx + h * 0.45, cy + h * 0.85);
        cairo_line_to(c, cx - h * 0.45, cy + h * 0.85);
        cairo_close_path(c);
    }, st);
    // Three ribs at k = -1, 0 and 1. The outer two move from 0.25 h at the top to 0.2 h at the
    // bottom, leaning in with the tapered sides.
    for (int k = -1; k <= 1; ++k)
        outlineStroke(cr, [&](cairo_t* c) {
            cairo_move_to(c, cx + k * h * 0.25, cy - h * 0.12);
            cairo_line_to(c, cx + k * h * 0.2, cy + h * 0.62);
        }, s * 0.06);
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - h * 0.78, cy - h * 0.62, h * 1.56, h * 0.2, h * 0.08); }, st);
    // The handle reaches 0.05 h below the lid's top edge and is painted over it, so no gap shows
    // between them.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - h * 0.22, cy - h * 0.82, h * 0.44, h * 0.25, h * 0.08); }, st);
}

void symbolMore(cairo_t* cr, double cx, double cy, double s, Color fill) {
    // Two tiles and one gap span 0.8 of s, which leaves a margin for the outlines.
    double t = s * 0.36, g = s * 0.08;
    const Color cols[4] = {fill, pal::cheese, pal::basil, pal::sky};
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the column and i / 2 the row, giving each tile's top left corner.
        // At size 100 around the origin the corners lie at -40 or 4, so i = 1 lands at (4, -40),
        // the top right.
        double x = cx + ((i % 2) ? g / 2 : -g / 2 - t), y = cy + ((i / 2) ? g / 2 : -g / 2 - t);
        styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x, y, t, t, t * 0.3); },
                    ShapeStyle{cols[i], std::max(1.5, s * 0.05), 0.25, 0.0});
    }
}

void pathStar(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        // Subtracting a quarter turn puts the first tip straight up when rotation is 0. Tips and
        // valleys then alternate every pi / n, which is 36 degrees for five points.
        double a = rotation - M_PI / 2 + i * M_PI / n, r = (i % 2 == 0) ? ro : ri;
        if (i == 0) cairo_move_to(cr, cx + r * cos(a), cy + r * sin(a));
        else cairo_line_to(cr, cx + r * cos(a), cy + r * sin(a));
    }
    cairo_close_path(cr);
}

void symbolStar(cairo_t* cr, double cx, double cy, double s, Color fill) {
    // The two lower tips of a five-pointed star reach down only about 0.81 of the tip radius, so
    // the star is moved down by 0.04 s to look centred.
    styledShape(cr, [&](cairo_t* c) { pathStar(c, cx, cy + s * 0.04, s * 0.5, s * 0.24, 5); },
                ShapeStyle{fill, std::max(1.5, s * 0.06), 0.25, 0.0});
}

void symbolThumbUp(cairo_t* cr, double cx, double cy, double s, Color fill) {
    double h = s / 2;
    ShapeStyle st{fill, std::max(1.5, s * 0.06), 0.2, 0.0};
    // Cuff on the left, then the fist with the thumb pointing up.
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, cx - h * 0.9, cy - h * 0.1, h * 0.38, h * 0.95, h * 0.1); }, st);
    // The path climbs the thumb, rounds its tip, comes down to the top of the fist, then makes
    // three finger bulges down the right side before closing along the bottom.
    styledShape(cr, [&](cairo_t* c) {
        cairo_move_to(c, cx - h * 0.45, cy - h * 0.05);
        cairo_curve_to(c, cx - h * 0.2, cy - h * 0.3, cx - h * 0.1, cy - h * 0.6, cx - h * 0.05, cy - h * 0.85);
        cairo_curve_to(c, cx + h * 0.1, cy - h * 1.0, cx + h * 0.35, cy - h * 0.8, cx + h * 0.2, cy - h * 0.2);
        cairo_line_to(c, cx + h * 0.7, cy - h * 0.2);
        cairo_curve_to(c, cx + h * 0.95, cy - h * 0.2, cx + h * 0.95, cy + h * 0.1, cx + h * 0.75, cy + h * 0.12);
        cairo_curve_to(c, cx + h * 0.92, cy + h * 0.2, cx + h * 0.9, cy + h * 0.45, cx + h * 0.7, cy + h * 0.45);
        cairo_curve_to(c, cx + h * 0.85, cy + h * 0.55, cx + h * 0.8, cy + h * 0.8, cx + h * 0.6, cy + h * 0.8);
        cairo_line_to(c, cx - h * 0.45, cy + h * 0.8);
        cairo_close_path(c);
    }, st);
    // These are the heights where neighbouring finger bulges meet, so the creases must move with
    // the curves above.
    for (double y : {0.12, 0.45})
        outlineStroke(cr, [&](cairo_t* c) {
            cairo_move_to(c, cx + h * 0.3, cy + h * y);
            cairo_line_to(c, cx + h * 0.7, cy + h * y);
        }, s * 0.05);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Color base) {
    // The vertical radius shrinks by half the depth and half the outline, so side and face
    // together still fit the circle of radius r. At r = 100 the outline is 7 and the depth 9: the
    // face centre rises 4.5, its vertical radius is 92, and its outline ends exactly at 100.
    double ow = std::max(2.0, r * 0.07), depth = r * 0.09;
    // The side of the button, seen below its face.
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy + depth * 0.5, r - ow / 2, r - ow / 2 - depth * 0.5); },
                ShapeStyle{tint(base, -0.3), ow, 0.0, 0.0});
    // Must follow the side, which it covers except for a strip about as tall as depth at the
    // bottom.
    styledShape(cr, [&](cairo_t* c) { pathEllipse(c, cx, cy - depth * 0.5, r - ow / 2, r - ow / 2 - depth * 0.5); },
                ShapeStyle{base, ow, 0.35, 0.18});
    // A lighter inner ring makes the face read as a soft dome.
    outlineStroke(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy - depth * 0.5, r * 0.8, M_PI * 0.95, M_PI * 1.55); },
                  r * 0.06, withAlpha(pal::white, 0.55));
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, double radius, Color base) {
    // The height is shared between face, depth and outline so that nothing leaves the given box.
    // For w = 300 and h = 100 the outline is 6 and the depth 8, so the face path spans 3 to 89 and
    // the side 11 to 97, whose outline ends at 100.
    double ow = std::max(2.0, std::min(w, h) * 0.06), depth = h * 0.08;
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x + ow / 2, y + depth + ow / 2, w - ow, h - depth - ow, radius); },
                ShapeStyle{tint(base, -0.3), ow, 0.0, 0.0});
    styledShape(cr, [&](cairo_t* c) { pathRoundedRect(c, x + ow / 2, y + ow / 2, w - ow, h - depth - ow, radius); },
                ShapeStyle{base, ow, 0.35, 0.15});
}

// Stretches a unit-circle gradient as groundShadow does, with the same need for non-zero radii and
// no pending path. The alpha of c is the peak at the centre, dropping to 60% of that at 0.6 of the
// radius and to nothing at the rim.
void glow(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, c.a * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_save(cr);
    cairo_new_path(cr);
    double r = s / 2, k = s * 0.1;
    cairo_move_to(cr, cx, cy - r);
    // Both control points of each side are the same point near the centre, which pulls the side
    // inwards and leaves thin tips. At size 100 the tips are 50 from the centre and the control
    // points 10 away along each axis.
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom) {
    // The gradient line is in user coordinates, so it must start at y and end at y + h to match
    // the rectangle; x plays no part because the colour changes only downwards.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_save(cr);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
}

// Zero would map to zero for ever, which is why the constructor replaces a zero seed; a non-zero
// state never becomes zero. The shifts and their order define the sequence, so changing them
// changes whatever is drawn from it. Starting from state 1, the first result is 270369.
uint32_t Rng::next() {
    // xorshift32: tiny, fast and the same everywhere.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

// Dividing by 2 to the power 32 gives a fraction below 1. A raw value of 0x80000000 is exactly one
// half, so the range 2 to 6 gives 4. Each call advances the state, so the order of calls matters
// for repeatable pictures.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

// The callback is stored and runs only when the picture is rendered, so it must not refer to
// locals that are gone by then. Pictures keep the order in which they were added, and repeated
// paths are not detected.
void Registry::add(std::string path, int w, int h, std::string what, std::function<void(cairo_t*, int, int)> draw) {
    m_pictures.push_back(Picture{std::move(path), w, h, std::move(what), false, std::move(draw)});
}

void Registry::addJpeg(std::string path, int w, int h, std::string what,
                       std::function<void(cairo_t*, int, int)> draw) {
    // Only this flag selects the JPEG writer; the extension in the path is not looked at.
    m_pictures.push_back(Picture{std::move(path), w, h, std::move(what), true, std::move(draw)});
}

// Reads the cairo pixels directly, so the surface must be flushed first. The result is opaque,
// since JPEG has no alpha channel.
static bool writeJpeg(cairo_surface_t* surf, const std::string& file) {
    int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* src = cairo_image_surface_get_data(surf);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!out) return false;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may include padding, so it is applied to the byte pointer
        // before the cast; the SDL side has its own pitch for the same reason.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + y * stride);
        unsigned char* dst = static_cast<unsigned char*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];  // premultiplied ARGB: composite over white
            unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // White shows through by 255 - a. The colour is already multiplied by alpha and so
            // never exceeds a, which keeps the sum within 255. Half-transparent red with a = 128
            // and r = 128 gives red 255 and green and blue 127.
            dst[3 * x + 0] = static_cast<unsigned char>(r + (255 - a));
            dst[3 * x + 1] = static_cast<unsigned char>(g + (255 - a));
            dst[3 * x + 2] = static_cast<unsigned char>(b + (255 - a));
        }
    }
    // SDL_image returns 0 on success. The surface is freed whether or not the save worked.
    bool ok = IMG_SaveJPG(out, file.c_str(), 90) == 0;
    SDL_FreeSurface(out);
    return ok;
}

bool render(const Picture& p, const std::string& outDir) {
    namespace fs = std::filesystem;
    // The picture path must be relative: joining an absolute one would replace outDir altogether.
    fs::path file = fs::path(outDir) / p.path;
    std::error_code ec;
    // The error code form does not throw. A failure here is not reported by itself but shows up
    // when the file cannot be written.
    fs::create_directories(file.parent_path(), ec);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(surf);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // The callback must be set, since calling an empty std::function throws.
    p.draw(cr, p.width, p.height);
    cairo_destroy(cr);
    // Completes any pending drawing before writeJpeg reads the pixel memory directly.
    cairo_surface_flush(surf);
    bool ok;
    if (p.jpeg) {
        ok = writeJpeg(surf, file.string());
    } else {
        ok = cairo_surface_write_to_png(surf, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(surf);
    if (!ok) std::fprintf(stderr, "artgen: could not write %s\n", file.string().c_str());
    return ok;
}

}  // namespace art
