// Decoration pictures: the category column and item strip of the decoration screens, every
// decoration item (pizza toppings raw and baked, fruits, sweets, napkins, cutlery, plates,
// table backgrounds, risotto garnish) with its small strip icon, and the sparkle texture.
//
// Items are drawn parametrically: one function per kind of thing, with colours and patterns
// as parameters. Every item draws in its own pixel frame (w x h) and takes its outline width
// as an argument, so the same function draws the full-size item and, scaled down, its icon
// with an outline that still reads at icon size.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "areas.h"

namespace art {
namespace {

using Pt = std::pair<double, double>;
using ItemFn = std::function<void(cairo_t*, double ol)>;

// One drawable thing: its canvas size in pixels, a description for the registry and a function
// that paints it in coordinates from (0, 0) to (w, h). The outline width is an argument because
// drawFitted scales the canvas and has to ask for a thicker line to make up for it.
struct Item {
    int w = 0, h = 0;
    std::string what;
    ItemFn draw;
};

// ---------------------------------------------------------------------------------------------
// Small drawing helpers on top of the kit.

void shape(cairo_t* cr, const PathFn& p, Color c, double ol, double hi = 0.3, double sh = 0.2) {
    // Many items below call this a second time with a base colour of alpha 0 and both effects at
    // 0. That leaves only the outline, which repairs the line where details were painted over its
    // inner half.
    ShapeStyle s;
    s.base = c;
    s.outline = ol;
    s.highlight = hi;
    s.shade = sh;
    styledShape(cr, p, s);
}

void flat(cairo_t* cr, const PathFn& p, Color c) {
    cairo_save(cr);
    // The current path is not part of what cairo_save keeps, so anything left over from the caller
    // would be filled along with p unless it is dropped here.
    cairo_new_path(cr);
    p(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void line(cairo_t* cr, const PathFn& p, double w, Color c) { outlineStroke(cr, p, w, c); }

// The lambda copies the numbers, so the path can be built more than once from the same values.
void disc(cairo_t* cr, double x, double y, double r, Color c, double ol, double hi = 0.3, double sh = 0.2) {
    shape(cr, [=](cairo_t* k) { pathEllipse(k, x, y, r, r); }, c, ol, hi, sh);
}

// A circle without outline, highlight or shade, for details that lie on top of a shape.
void dot(cairo_t* cr, double x, double y, double r, Color c) {
    flat(cr, [=](cairo_t* k) { pathEllipse(k, x, y, r, r); }, c);
}

// Save, move the origin to (x, y) and turn by a (radians); restored when it goes out of scope.
struct Place {
    // Each Place pairs one save with one restore, so it must not be copied. Nested ones end in
    // reverse order, as cairo's stack needs. A Place in a loop body ends with each round, so turns
    // don't add up from one piece to the next.
    cairo_t* cr;
    Place(cairo_t* c, double x, double y, double a = 0) : cr(c) {
        cairo_save(cr);
        // Moving before turning makes the drawing spin about its own origin. In the other order
        // (x, y) itself would swing round the canvas corner.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
    }
    ~Place() { cairo_restore(cr); }
};

// The canvas has y pointing down, so positive angles turn clockwise: deg(90) points down and
// deg(-90) points up. The angles in the items below are easier to read with this in mind.
double deg(double d) { return d * M_PI / 180.0; }

// Only adds to the path; filling or stroking is left to the caller. The first point moves and the
// others draw lines, so the polygon is not tied to an earlier sub path.
void pathPolygon(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i)
        i ? cairo_line_to(cr, pts[i].first, pts[i].second) : cairo_move_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

// Returns 2n points that alternate between the outer and the inner radius. For n = 5 they are 36
// degrees apart: i = 0 lies at -90 degrees on ro, which is the top tip, and i = 1 at -54 degrees
// on ri, the first notch.
std::vector<Pt> starPoints(double cx, double cy, double ro, double ri, int n, double rot = -M_PI / 2) {
    std::vector<Pt> p;
    for (int i = 0; i < 2 * n; ++i) {
        double a = rot + i * M_PI / n, r = (i % 2) ? ri : ro;
        p.push_back({cx + r * cos(a), cy + r * sin(a)});
    }
    return p;
}

// Straight edges and sharp tips. Items that want a soft star hand starPoints to pathBlob or blob
// instead.
void pathStar(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rot = -M_PI / 2) {
    pathPolygon(cr, starPoints(cx, cy, ro, ri, n, rot));
}

// Heart of about s wide centred on (cx, cy).
void pathHeart(cairo_t* cr, double cx, double cy, double s) {
    // Two mirrored curves, from the bottom tip up to the notch and back down. With s = 30, h is
    // 15, so the tip lies 12.75 below cy and the notch 6.3 above it.
    double h = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.85);
    cairo_curve_to(cr, cx - h * 1.25, cy + h * 0.05, cx - h * 0.85, cy - h * 1.0, cx, cy - h * 0.42);
    cairo_curve_to(cr, cx + h * 0.85, cy - h * 1.0, cx + h * 1.25, cy + h * 0.05, cx, cy + h * 0.85);
    cairo_close_path(cr);
}

// A pointed leaf from (0, 0) along +x of length len and width wid (current transform).
void pathLeaf(cairo_t* cr, double len, double wid) {
    // The control points sit at about 0.6 of wid, but a curve doesn't reach its control points:
    // halfway along it is 0.43 of wid from the axis. A leaf of wid 30 is therefore about 26 wide.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.25, -wid * 0.6, len * 0.7, -wid * 0.55, len, 0);
    cairo_curve_to(cr, len * 0.7, wid * 0.55, len * 0.25, wid * 0.6, 0, 0);
    cairo_close_path(cr);
}

void leaf(cairo_t* cr, double x, double y, double a, double len, double wid, Color c, double ol, bool vein = true) {
    // Lives to the end of the function, so the blade and the vein share the same turned frame. The
    // stalk end is at (x, y) and the tip points along a.
    Place p(cr, x, y, a);
    shape(cr, [=](cairo_t* k) { pathLeaf(k, len, wid); }, c, ol, 0.3, 0.2);
    // Small leaves, such as the caps of strawberries, pass false, since a vein would only blur
    // into the outline. The line stops at 80 percent of the length to keep clear of the tip.
    if (vein)
        line(cr, [=](cairo_t* k) {
            cairo_move_to(k, len * 0.08, 0);
            cairo_line_to(k, len * 0.8, 0);
        }, ol * 0.7, tint(c, -0.4));
}

// A wobbly closed blob round (cx, cy): n points on radius r, varied by +-wob (deterministic).
std::vector<Pt> wobbly(double cx, double cy, double rx, double ry, int n, double wob, uint32_t seed) {
    // A fresh generator for each call, so the same seed gives the same outline. That is what makes
    // the full-size item and its icon show one shape, although they are drawn separately.
    Rng rng(seed);
    std::vector<Pt> p;
    for (int i = 0; i < n; ++i) {
        // One factor k serves both axes, so a point only slides along its own ray and the points
        // keep their order round the centre. With rx = 20 and wob = 0.1 the distance lies between
        // 18 and 22 on the x axis.
        double a = i * 2 * M_PI / n, k = 1 + rng.uniform(-wob, wob);
        p.push_back({cx + rx * k * cos(a), cy + ry * k * sin(a)});
    }
    return p;
}

void blob(cairo_t* cr, const std::vector<Pt>& pts, Color c, double ol, double hi = 0.3, double sh = 0.2) {
    // Turns a list of points into a shaded, outlined shape. The point lists come from wobbly, from
    // starPoints or from hand-placed tables, in order round the outline.
    shape(cr, [&](cairo_t* k) { pathBlob(k, pts); }, c, ol, hi, sh);
}

// A ring (annulus): the inner circle runs the other way, so winding fill leaves the hole empty.
void pathRing(cairo_t* cr, double cx, double cy, double ro, double ri) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, ro, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Without a new sub path cairo would join the two circles with a straight line from the outer
    // edge to the hole.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, ri, 2 * M_PI, 0);
    cairo_close_path(cr);
}

// Lets one factory serve several list entries: the factories leave the description empty and this
// fills it in. berryCluster, for example, appears both as blueberries and as green peas.
Item named(const char* what, Item it) {
    it.what = what;
    return it;
}

const Color kWhite = pal::white;
const Color kCream = pal::cream;

// ---------------------------------------------------------------------------------------------
// Pizza toppings (seen from above, lying on a pizza of about 460 px).

Item pepperoni(int seed, Color c, double r, bool fatDots) {
    // Six pixels of margin on each side for the wobble and the outline. With r = 38 the canvas is
    // 88 pixels and the centre 44; the wobble can push the edge to 39.5, which leaves 4.5.
    int s = int(2 * r + 12);
    return {s, s, "", [=](cairo_t* cr, double ol) {
                double m = s / 2.0;
                blob(cr, wobbly(m, m, r, r, 12, 0.04, seed), c, ol, 0.25, 0.25);
                // A second generator with its own seed, so the dots are not tied to the numbers
                // that shaped the edge.
                Rng rng(seed * 7 + 1);
                for (int i = 0; i < (fatDots ? 9 : 6); ++i) {
                    // The distance ends at 0.72 of r, so even the largest dot at 0.12 of r stays
                    // inside the slice: 0.72 + 0.12 = 0.84.
                    double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0.1, 0.72) * r;
                    // Fat dots are larger and paler than the meat, the others smaller and darker;
                    // the same flag picks the count, the size and the tint.
                    double rr = r * (fatDots ? rng.uniform(0.07, 0.12) : rng.uniform(0.05, 0.09));
                    dot(cr, m + d * cos(a), m + d * sin(a), rr, fatDots ? tint(c, 0.75) : tint(c, -0.3));
                }
                // Casing rim.
                line(cr, [=](cairo_t* k) { cairo_arc(k, m, m, r * 0.86, deg(20), deg(160)); }, ol * 0.8,
                     tint(c, -0.25));
            }};
}

Item ham() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                Color pink = hex(0xF39AA6);
                // The second slice is shifted by (22, 12) and turned to 10 degrees against -12 for
                // the first, so it overlaps the first one and both remain visible.
                for (int i = 0; i < 2; ++i) {
                    Place p(cr, 45 + i * 22, 45 + i * 12, deg(-12 + i * 22));
                    shape(cr, [](cairo_t* k) { pathRoundedRect(k, -32, -28, 64, 56, 14); }, pink, ol);
                    line(cr, [](cairo_t* k) {
                        cairo_move_to(k, -18, -8);
                        cairo_curve_to(k, -6, -14, 6, 0, 18, -6);
                    }, ol * 1.2, tint(pink, 0.5));
                }
            }};
}

Item bacon() {
    return {130, 70, "", [](cairo_t* cr, double ol) {
                // A wavy band of thickness th whose upper edge starts at height y0. Four waves of
                // 28.5 run from x = 8 to x = 122, bending up and down by turns. The same function
                // draws the meat and the thinner fat stripes, so their waves line up.
                auto strip = [](cairo_t* k, double y0, double amp, double th) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 8, y0);
                    for (int i = 1; i <= 4; ++i)
                        cairo_curve_to(k, 8 + (i - 0.66) * 28.5, y0 - amp * ((i % 2) ? 1 : -1),
                                       8 + (i - 0.33) * 28.5, y0 - amp * ((i % 2) ? 1 : -1), 8 + i * 28.5, y0);
                    cairo_line_to(k, 122, y0 + th);
                    // The lower edge runs back from right to left. Here i numbers the left end of
                    // a wave, not the right end as above, so the sign test is turned round. Both
                    // edges then bend the same way and the band keeps its thickness.
                    for (int i = 3; i >= 0; --i)
                        cairo_curve_to(k, 8 + (i + 0.66) * 28.5, y0 + th - amp * ((i % 2) ? -1 : 1),
                                       8 + (i + 0.33) * 28.5, y0 + th - amp * ((i % 2) ? -1 : 1), 8 + i * 28.5,
                                       y0 + th);
                    cairo_close_path(k);
                };
                Color red = hex(0xD9544D);
                shape(cr, [&](cairo_t* k) { strip(k, 18, 8, 36); }, red, ol);
                flat(cr, [&](cairo_t* k) { strip(k, 27, 8, 6); }, hex(0xFBE3D6));
                flat(cr, [&](cairo_t* k) { strip(k, 41, 8, 5); }, hex(0xF7CFC0));
                // The fat stripes reach both ends of the strip and cover part of its outline
                // there, so the outline is drawn once more with a see-through base.
                shape(cr, [&](cairo_t* k) { strip(k, 18, 8, 36); }, withAlpha(red, 0), ol, 0, 0);
            }};
}

Item sausageCrumbles() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                Color b = hex(0xA8643F);
                // Hand-placed centres keep the crumbs apart, while the seed 40 + i gives each its
                // own rough edge.
                const Pt at[] = {{32, 34}, {72, 28}, {56, 62}, {24, 70}, {86, 68}};
                for (int i = 0; i < 5; ++i) {
                    blob(cr, wobbly(at[i].first, at[i].second, 17, 15, 9, 0.22, 40 + i), b, ol);
                    dot(cr, at[i].first - 4, at[i].second + 2, 2.2, hex(0xFFF1C9));
                    dot(cr, at[i].first + 5, at[i].second - 3, 1.8, hex(0x6E3B22));
                }
            }};
}

Item meatballs() {
    return {110, 80, "", [](cairo_t* cr, double ol) {
                Color b = hex(0x93502F);
                for (int i = 0; i < 2; ++i) {
                    // The balls sit at y = 36 and y = 44, so the pair doesn't look lined up.
                    double x = 34 + i * 42, y = 40 + (i ? 4 : -4);
                    blob(cr, wobbly(x, y, 27, 26, 10, 0.06, 70 + i), b, ol, 0.35, 0.3);
                    Rng rng(90 + i);
                    for (int d = 0; d < 6; ++d)
                        dot(cr, x + rng.uniform(-15, 15), y + rng.uniform(-14, 14), 2, tint(b, -0.35));
                    dot(cr, x + 6, y - 4, 2.4, pal::basil);
                }
            }};
}


Item chicken() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                Color c = hex(0xF1CB8E);
                const Pt at[] = {{34, 36}, {76, 40}, {52, 72}};
                // The pieces are turned to -20, 15 and 50 degrees. The grill marks are drawn
                // inside the same Place, so they turn with the meat.
                for (int i = 0; i < 3; ++i) {
                    Place p(cr, at[i].first, at[i].second, deg(i * 35 - 20));
                    shape(cr, [](cairo_t* k) { pathRoundedRect(k, -22, -15, 44, 30, 10); }, c, ol);
                    // Three slanted strokes, 11 apart and centred on the piece. Each leans by 8
                    // across a height of 18, which keeps them inside the 44 x 30 rounded shape.
                    for (int g = -1; g <= 1; ++g)
                        line(cr, [=](cairo_t* k) {
                            cairo_move_to(k, g * 11 - 4, -9);
                            cairo_line_to(k, g * 11 + 4, 9);
                        }, ol * 1.4, hex(0xA8683A));
                }
            }};
}

Item prosciutto() {
    return {120, 100, "", [](cairo_t* cr, double ol) {
                std::vector<Pt> pts = {{14, 50}, {30, 22}, {58, 30}, {82, 14}, {108, 34}, {100, 62},
                                       {80, 84}, {54, 74}, {28, 86}};
                // The points are placed by hand in order round the edge. The two pale bands after
                // it are plain strokes whose width follows ol, so they stay in proportion on the
                // icon.
                blob(cr, pts, hex(0xE9707E), ol);
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, 20, 56);
                    cairo_curve_to(k, 40, 40, 70, 66, 100, 44);
                }, ol * 2.4, hex(0xFBE4E0));
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, 38, 30);
                    cairo_curve_to(k, 54, 44, 70, 24, 86, 30);
                }, ol * 1.2, hex(0xF6B3BA));
            }};
}

// A curled prawn: body segments along an arc, with a fan tail.
void shrimpAt(cairo_t* cr, double x, double y, double s, double a, double ol) {
    Place p(cr, x, y, a);
    Color o = hex(0xFF8A5C);
    // The body is the area between two arcs of radius s and 0.42 s that cover 240 degrees. The
    // inner arc runs backwards, so the path goes out along one arc and home along the other
    // instead of crossing itself.
    shape(cr, [s](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, 0, 0, s, deg(-200), deg(40));
        cairo_arc_negative(k, 0, 0, s * 0.42, deg(40), deg(-200));
        cairo_close_path(k);
    }, o, ol);
    // Segment lines at -160, -115, -70 and -25 degrees. They run from 0.46 s to 0.96 s, just short
    // of both edges of the body.
    for (int i = 0; i < 4; ++i) {
        double an = deg(-160 + i * 45);
        line(cr, [=](cairo_t* k) {
            cairo_move_to(k, s * 0.46 * cos(an), s * 0.46 * sin(an));
            cairo_line_to(k, s * 0.96 * cos(an), s * 0.96 * sin(an));
        }, ol * 0.8, hex(0xFFD2B8));
    }
    // The tail starts in the middle of the body's band, about 0.7 s from the centre, where the arc
    // ends at 40 degrees. It is drawn last and so covers the blunt end of the body.
    double tx = s * 0.7 * cos(deg(40)), ty = s * 0.7 * sin(deg(40));
    shape(cr, [=](cairo_t* k) {
        cairo_move_to(k, tx, ty);
        cairo_line_to(k, tx - s * 0.45, ty + s * 0.55);
        cairo_line_to(k, tx + s * 0.2, ty + s * 0.45);
        cairo_close_path(k);
    }, hex(0xE8483B), ol);
}

Item shrimp() {
    // With s = 36 the back reaches up to y = 10, and the tail's lowest corner lies near y = 82, so
    // the prawn sits well inside its 100 pixels.
    return {100, 100, "", [](cairo_t* cr, double ol) { shrimpAt(cr, 50, 46, 36, 0, ol); }};
}

Item coinSlices(Color skin, Color inside, int seed) {
    return {110, 100, "", [=](cairo_t* cr, double ol) {
                const Pt at[] = {{32, 34}, {76, 36}, {54, 70}};
                for (int i = 0; i < 3; ++i) {
                    // The inner disc has radius 16 against 23, which leaves a rim of 7 pixels for
                    // the skin. The pale spot goes on last, up and to the left.
                    disc(cr, at[i].first, at[i].second, 23, skin, ol);
                    dot(cr, at[i].first, at[i].second, 16, inside);
                    dot(cr, at[i].first - 5, at[i].second - 5, 5, withAlpha(kWhite, 0.35));
                }
                (void)seed;
            }};
}

// The position in the list is the item's number: addCategory names entry 0 meat0.png, entry 1
// meat1.png and so on. Inserting or moving an entry changes which picture a number stands for.
// Entry 0 is also the picture on the category's own tile.
std::vector<Item> meatItems() {
    return {
        named("pepperoni slice", pepperoni(3, hex(0xC8352B), 38, false)),
        named("salami slice with fat dots", pepperoni(5, hex(0xD9636A), 42, true)),
        named("two ham slices", ham()),
        named("a bacon strip", bacon()),
        named("sausage crumbles", sausageCrumbles()),
        named("two meatballs", meatballs()),
        named("grilled chicken pieces", chicken()),
        named("a prosciutto ribbon", prosciutto()),
        named("a curled shrimp", shrimp()),
        named("hot dog coins", coinSlices(hex(0xE07A5A), hex(0xF6A487), 1)),
    };
}

// ---------------------------------------------------------------------------------------------
// Vegetables.

void mushroomSlice(cairo_t* cr, double x, double y, double s, double a, double ol) {
    Place p(cr, x, y, a);
    // Cap and stem are one path, so no line cuts between them. It starts at the left end of the
    // cap, goes over the top, tucks in to the stem at 0.35 s and returns on the other side. The
    // top control points at 0.9 s put the crown at about 0.68 s.
    shape(cr, [s](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -s, 0);
        cairo_curve_to(k, -s, -s * 0.9, s, -s * 0.9, s, 0);
        cairo_curve_to(k, s * 0.9, s * 0.2, s * 0.4, s * 0.12, s * 0.35, s * 0.25);
        cairo_line_to(k, s * 0.38, s * 0.85);
        cairo_curve_to(k, s * 0.2, s * 1.0, -s * 0.2, s * 1.0, -s * 0.38, s * 0.85);
        cairo_line_to(k, -s * 0.35, s * 0.25);
        cairo_curve_to(k, -s * 0.4, s * 0.12, -s * 0.9, s * 0.2, -s, 0);
        cairo_close_path(k);
    }, hex(0xF2E2C4), ol);
    // A thick brown stroke just inside the crown stands for the skin. Its control points are at
    // 0.78 s instead of 0.9 s, so it follows the cap's edge from within.
    line(cr, [s](cairo_t* k) {
        cairo_move_to(k, -s * 0.9, -s * 0.05);
        cairo_curve_to(k, -s * 0.85, -s * 0.78, s * 0.85, -s * 0.78, s * 0.9, -s * 0.05);
    }, ol * 2.2, hex(0xA77B55));
}

Item mushrooms() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                mushroomSlice(cr, 36, 44, 26, deg(-15), ol);
                mushroomSlice(cr, 74, 56, 26, deg(20), ol);
            }};
}

Item rings(Color c, Color centre, int n, double ro, double ri, bool lumpy) {
    return {110, 100, "", [=](cairo_t* cr, double ol) {
                // Positions for three rings, or for two larger ones. n must not exceed 3, since
                // the tables hold no more.
                const Pt three[] = {{32, 34}, {78, 34}, {55, 70}}, two[] = {{38, 40}, {72, 60}};
                for (int i = 0; i < n; ++i) {
                    double x = n == 2 ? two[i].first : three[i].first, y = n == 2 ? two[i].second : three[i].second;
                    if (lumpy) {
                        // Pepper ring: three lobes, a hollow middle.
                        auto pth = [=](cairo_t* k) {
                            std::vector<Pt> o, in;
                            // Eighteen points whose distance swells three times per turn. With ro
                            // = 29 it varies between 31.9 and 26.1. Adding i turns each ring by
                            // one radian more, so two rings don't look like copies.
                            for (int j = 0; j < 18; ++j) {
                                double an = j * 2 * M_PI / 18 + i;
                                double w = 1 + 0.1 * cos(3 * an);
                                o.push_back({x + ro * w * cos(an), y + ro * w * sin(an)});
                            }
                            pathBlob(k, o);
                            cairo_new_sub_path(k);
                            // The hole runs against the direction of the outer points, as in
                            // pathRing, so the fill leaves it open.
                            cairo_arc_negative(k, x, y, ri, 2 * M_PI, 0);
                            cairo_close_path(k);
                        };
                        shape(cr, pth, c, ol);
                    } else {
                        shape(cr, [=](cairo_t* k) { pathRing(k, x, y, ro, ri); }, c, ol);
                        // A centre colour with alpha 0 means an open ring. Otherwise a disc of 0.7
                        // of the hole's radius goes in: for ri = 10 it has radius 7, and a gap of
                        // 3 remains round it.
                        if (centre.a > 0) disc(cr, x, y, ri * 0.7, centre, ol * 0.8);
                    }
                }
            }};
}

Item pepperStrips(Color c) {
    return {110, 100, "", [=](cairo_t* cr, double ol) {
                // Thick curved strokes: outline first, the flesh on top.
                for (int i = 0; i < 3; ++i) {
                    // A path shared by two strokes of different width. Each strip is moved by (13,
                    // -8) from the one before and turned by 10 degrees.
                    auto arc = [i](cairo_t* k) {
                        cairo_arc(k, 46 + i * 13, 74 - i * 8, 30, deg(-150 + i * 10), deg(-50 + i * 10));
                    };
                    // Wider than the flesh by ol on each side, so with ol = 3 a stroke of 20 lies
                    // below one of 14 and 3 pixels show as an outline.
                    line(cr, arc, 14 + 2 * ol, pal::outline);
                    line(cr, arc, 14, c);
                    // A light streak at radius 33, while the strip's middle runs at 30, so it lies
                    // towards the outer side of the curve.
                    line(cr, [i](cairo_t* k) {
                        cairo_arc(k, 46 + i * 13, 74 - i * 8, 33, deg(-140 + i * 10), deg(-100 + i * 10));
                    }, 3, tint(c, 0.45));
                }
            }};
}

Item onionRings() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                Color purple = hex(0xB05A9A);
                const Pt at[] = {{38, 42}, {72, 58}};
                for (const Pt& xy : at) {
                    const double x = xy.first, y = xy.second;  // named: lambdas capture them
                    // Each onion piece is two separate rings, 30 to 23 and 19 to 13. The 4 pixels
                    // between them stay transparent, so whatever lies below shows through.
                    shape(cr, [=](cairo_t* k) { pathRing(k, x, y, 30, 23); }, purple, ol);
                    shape(cr, [=](cairo_t* k) { pathRing(k, x, y, 19, 13); }, hex(0xF3DDEB), ol);
                }
            }};
}

void citrusLike(cairo_t* cr, double x, double y, double r, Color skin, Color pith, Color flesh, int segs,
                double ol, bool seeds) {
    // Painted from the back to the front: skin at r, pith at 0.86 r, then flesh wedges that end at
    // 0.78 r. The steps between these radii are the visible rings.
    disc(cr, x, y, r, skin, ol);
    dot(cr, x, y, r * 0.86, pith);
    for (int i = 0; i < segs; ++i) {
        // Each wedge gives up 0.09 radians at both sides, which leaves pith of 0.18 between
        // neighbours. With 8 segments a slot is 0.785 and the wedge 0.605 radians. From 35
        // segments on, nothing would be left of a wedge.
        double a0 = i * 2 * M_PI / segs + 0.09, a1 = (i + 1) * 2 * M_PI / segs - 0.09;
        flat(cr, [=](cairo_t* k) {
            cairo_new_sub_path(k);
            // The wedge's point starts a tenth of r away from the centre, along its own middle
            // line, so the wedges don't run together there.
            cairo_move_to(k, x + r * 0.1 * cos((a0 + a1) / 2), y + r * 0.1 * sin((a0 + a1) / 2));
            cairo_arc(k, x, y, r * 0.78, a0, a1);
            cairo_close_path(k);
        }, flesh);
        if (seeds) {
            double am = (a0 + a1) / 2;
            dot(cr, x + r * 0.5 * cos(am), y + r * 0.5 * sin(am), r * 0.06, hex(0xFFF3C8));
        }
    }
    dot(cr, x - r * 0.3, y - r * 0.35, r * 0.18, withAlpha(kWhite, 0.35));
}

Item tomatoSlice() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                citrusLike(cr, 50, 50, 42, pal::tomato, hex(0xF47A6B), hex(0xC8302A), 5, ol, true);
            }};
}

Item corn() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{28, 30}, {52, 24}, {78, 34}, {40, 54}, {66, 58}, {88, 64}, {30, 78}, {56, 82}};
                for (int i = 0; i < 8; ++i) {
                    // Steps of 47 degrees give each kernel a different turn.
                    Place p(cr, at[i].first, at[i].second, deg(i * 47));
                    shape(cr, [](cairo_t* k) {
                        cairo_new_sub_path(k);
                        cairo_move_to(k, -9, -9);
                        cairo_curve_to(k, -3, -13, 3, -13, 9, -9);
                        cairo_curve_to(k, 12, 0, 6, 11, 0, 11);
                        cairo_curve_to(k, -6, 11, -12, 0, -9, -9);
                        cairo_close_path(k);
                    }, hex(0xFFCF3A), ol, 0.4, 0.25);
                }
            }};
}

Item pineappleChunks() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{34, 36}, {76, 38}, {54, 72}};
                for (int i = 0; i < 3; ++i) {
                    Place p(cr, at[i].first, at[i].second, deg(i * 50 - 30));
                    // A tapered chunk, 48 wide at the top and 28 at the bottom. The darker line
                    // along the wide side marks the rind.
                    shape(cr, [](cairo_t* k) {
                        cairo_new_sub_path(k);
                        cairo_move_to(k, -24, -14);
                        cairo_line_to(k, 24, -14);
                        cairo_line_to(k, 14, 16);
                        cairo_line_to(k, -14, 16);
                        cairo_close_path(k);
                    }, hex(0xFFE15A), ol);
                    line(cr, [](cairo_t* k) {
                        cairo_move_to(k, -22, -12);
                        cairo_line_to(k, 22, -12);
                    }, ol * 2, hex(0xF2B134));
                }
            }};
}

void broccoliAt(cairo_t* cr, double x, double y, double s, double a, double ol) {
    Place p(cr, x, y, a);
    Color stem = hex(0x9BCF6A), head = hex(0x3F9B3A);
    // The stem is drawn first, so the florets cover its open top.
    shape(cr, [s](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -s * 0.25, 0);
        cairo_line_to(k, -s * 0.18, s * 0.8);
        cairo_curve_to(k, -s * 0.1, s * 0.9, s * 0.1, s * 0.9, s * 0.18, s * 0.8);
        cairo_line_to(k, s * 0.25, 0);
        cairo_close_path(k);
    }, stem, ol);
    // Floret centres as fractions of s, so the head grows with the stem. For s = 32 each disc has
    // a radius of about 11.5. The centre one comes last and hides where the others meet.
    const Pt c[] = {{-0.45, -0.1}, {0.45, -0.1}, {-0.2, -0.45}, {0.25, -0.45}, {0, -0.05}};
    for (auto [u, v] : c) disc(cr, u * s, v * s, s * 0.36, head, ol, 0.25, 0.25);
}

Item broccoli() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                broccoliAt(cr, 38, 44, 32, deg(-15), ol);
                broccoliAt(cr, 76, 54, 28, deg(20), ol);
            }};
}

// Numbered by position like the meat list, and entry 0 is the category's picture. A colour of four
// zeros passed to rings asks for an open middle.
std::vector<Item> vegetableItems() {
    return {
        named("two mushroom slices", mushrooms()),
        named("black olive rings", rings(hex(0x3B2A33), Color{0, 0, 0, 0}, 3, 20, 9, false)),
        named("green olive rings with pimento", rings(hex(0x8DB43C), hex(0xE8483B), 3, 20, 10, false)),
        named("green pepper rings", rings(hex(0x4CAF50), Color{0, 0, 0, 0}, 2, 29, 20, true)),
        named("red pepper strips", pepperStrips(hex(0xE53935))),
        named("red onion rings", onionRings()),
        named("a tomato slice", tomatoSlice()),
        named("corn kernels", corn()),
        named("pineapple chunks", pineappleChunks()),
        named("broccoli florets", broccoli()),
    };
}

// ---------------------------------------------------------------------------------------------
// Extras: on the raw pizza and freely placed on pasta.

Item mozzarella() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                // Equal sizes would look stamped, so the two slices differ in radius and in seed.
                blob(cr, wobbly(40, 42, 30, 28, 10, 0.08, 11), hex(0xFFFBF0), ol, 0.5, 0.15);
                blob(cr, wobbly(74, 62, 28, 26, 10, 0.08, 12), hex(0xFFFBF0), ol, 0.5, 0.15);
            }};
}

Item shreddedCheese() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                // Created inside the drawing function, not outside it, so each call starts the
                // sequence again. The icon and the full-size picture thus get the same strands.
                Rng rng(21);
                for (int i = 0; i < 14; ++i) {
                    double x = rng.uniform(24, 86), y = rng.uniform(22, 78), a = rng.uniform(0, M_PI);
                    Place p(cr, x, y, a);
                    // The colour index i % 3 is 0 for every third strand, which takes the paler
                    // yellow: 5 of the 14.
                    shape(cr, [](cairo_t* k) { pathRoundedRect(k, -16, -4.5, 32, 9, 4.5); },
                          i % 3 ? pal::cheese : hex(0xFFE48A), ol * 0.8, 0.3, 0.1);
                }
            }};
}

Item basilLeaves(int n) {
    return {110, 100, "", [=](cairo_t* cr, double ol) {
                // Three directions for at most three leaves, so n must not be larger. With n = 2
                // the risotto version simply leaves out the one at 80 degrees.
                const double a[] = {-150, -30, 80};
                for (int i = 0; i < n; ++i) leaf(cr, 55, 52, deg(a[i]), 44, 30, pal::basil, ol);
            }};
}

void tomatoHalf(cairo_t* cr, double x, double y, double r, double ol) {
    disc(cr, x, y, r, pal::tomato, ol);
    dot(cr, x, y, r * 0.72, hex(0xF27366));
    // Three seed chambers 120 degrees apart. The extra 0.5 radians turn the group, so that no
    // chamber points straight to the right. Each gets a small pale seed at the same centre.
    for (int i = 0; i < 3; ++i) {
        double a = i * 2 * M_PI / 3 + 0.5;
        dot(cr, x + r * 0.38 * cos(a), y + r * 0.38 * sin(a), r * 0.22, hex(0xC62E24));
        dot(cr, x + r * 0.38 * cos(a), y + r * 0.38 * sin(a), r * 0.08, hex(0xFFE3A0));
    }
}

Item cherryTomatoes() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                tomatoHalf(cr, 36, 40, 24, ol);
                tomatoHalf(cr, 74, 60, 24, ol);
            }};
}

Item shavings(Color c, int seed) {
    return {110, 100, "", [=](cairo_t* cr, double ol) {
                Rng rng(seed);
                const Pt at[] = {{32, 32}, {74, 30}, {50, 60}, {82, 70}, {28, 74}};
                for (const auto& xy : at) {
                    const auto x = xy.first;
                    const auto y = xy.second;  // named: lambdas capture them
                    Place p(cr, x, y, rng.uniform(0, M_PI));
                    // One hand-made outline serves for the five pieces; only the random turn of
                    // the Place makes them differ.
                    std::vector<Pt> pts = {{-20, -6}, {-4, -11}, {18, -8}, {22, 2}, {6, 9}, {-16, 7}};
                    blob(cr, pts, c, ol * 0.9, 0.4, 0.15);
                }
            }};
}

Item rosemary() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                Place p(cr, 55, 50, deg(-30));
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, -44, 0);
                    cairo_line_to(k, 44, 0);
                }, ol * 2.5, hex(0x7A5A34));
                // Nine pairs of needles from x = -38 to x = 38, in steps of 9.5 along the twig.
                for (int i = 0; i < 9; ++i) {
                    double x = -38 + i * 9.5;
                    for (int sd = -1; sd <= 1; sd += 2) {
                        // Nested in the Place of the whole sprig, so the needle leans 55 degrees
                        // from the twig and not from the canvas. The sign sd puts one needle on
                        // each side.
                        Place q(cr, x, 0, deg(sd * 55));
                        shape(cr, [](cairo_t* k) { pathRoundedRect(k, 0, -3, 18, 6, 3); }, hex(0x4E8F55), ol * 0.7,
                              0.2, 0);
                    }
                }
            }};
}

void garlicClove(cairo_t* cr, double x, double y, double s, double a, double ol) {
    Place p(cr, x, y, a);
    // The two curves are uneven on purpose: the right side bulges to 0.9 s and the left only to
    // 0.6 s at the control points, which gives the clove its lean.
    shape(cr, [s](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0, -s);
        cairo_curve_to(k, s * 0.9, -s * 0.4, s * 0.8, s * 0.8, 0, s * 0.8);
        cairo_curve_to(k, -s * 0.5, s * 0.8, -s * 0.6, -s * 0.2, 0, -s);
        cairo_close_path(k);
    }, hex(0xFBF1DC), ol, 0.4, 0.2);
    line(cr, [s](cairo_t* k) {
        cairo_move_to(k, 0, -s * 0.8);
        cairo_curve_to(k, s * 0.4, -s * 0.2, s * 0.35, s * 0.4, s * 0.05, s * 0.7);
    }, ol * 0.7, hex(0xD9C6A4));
}

Item garlic() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                garlicClove(cr, 38, 48, 30, deg(-20), ol);
                garlicClove(cr, 74, 52, 28, deg(25), ol);
            }};
}

Item chili() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                // Painted as pod, cap and stalk, in that order, so that the cap hides the blunt
                // end of the pod and the stalk starts on the cap.
                shape(cr, [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 28, 24);
                    cairo_curve_to(k, 40, 16, 50, 22, 52, 34);
                    cairo_curve_to(k, 56, 60, 80, 74, 100, 82);
                    cairo_curve_to(k, 76, 90, 44, 74, 30, 50);
                    cairo_curve_to(k, 24, 40, 22, 30, 28, 24);
                    cairo_close_path(k);
                }, hex(0xE53A2F), ol);
                shape(cr, [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 24, 28);
                    cairo_curve_to(k, 30, 18, 42, 16, 50, 24);
                    cairo_curve_to(k, 40, 26, 32, 28, 24, 28);
                    cairo_close_path(k);
                }, hex(0x4CAF50), ol);
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, 32, 22);
                    cairo_curve_to(k, 26, 14, 20, 12, 12, 14);
                }, ol * 2.2, hex(0x3C8F3E));
            }};
}

Item friedEgg() {
    return {120, 110, "", [](cairo_t* cr, double ol) {
                // The white is a hand-placed outline in order round the edge. The yolk lies at
                // (58, 54), near its middle, and carries a stronger highlight.
                std::vector<Pt> w = {{16, 52}, {28, 20}, {62, 12}, {96, 22}, {108, 56}, {92, 90}, {58, 98}, {26, 88}};
                blob(cr, w, kWhite, ol, 0.3, 0.12);
                disc(cr, 58, 54, 22, hex(0xFFB21E), ol, 0.5, 0.2);
            }};
}

Item arugula() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                Color g = hex(0x4E9A3C);
                for (int i = 0; i < 3; ++i) {
                    // Three leaves fan out from one point at -160, -50 and 60 degrees. The rib is
                    // drawn inside the same Place and so stays on its leaf.
                    Place p(cr, 55, 52, deg(-160 + i * 110));
                    shape(cr, [](cairo_t* k) {
                        cairo_new_sub_path(k);
                        cairo_move_to(k, 0, 0);
                        cairo_curve_to(k, 8, -8, 12, -4, 14, -12);
                        cairo_curve_to(k, 20, -6, 24, -14, 30, -14);
                        cairo_curve_to(k, 34, -6, 40, -12, 46, -6);
                        cairo_curve_to(k, 44, 2, 44, 6, 40, 8);
                        cairo_curve_to(k, 34, 12, 30, 6, 24, 12);
                        cairo_curve_to(k, 18, 8, 14, 12, 10, 8);
                        cairo_close_path(k);
                    }, g, ol);
                    line(cr, [](cairo_t* k) {
                        cairo_move_to(k, 2, 0);
                        cairo_line_to(k, 38, -2);
                    }, ol * 0.7, tint(g, -0.4));
                }
            }};
}

// The category tile takes entry 1, the shredded cheese, so that place must keep a picture that
// reads well at small size. The list is numbered by position like the others.
std::vector<Item> extraItems() {
    return {
        named("mozzarella slices", mozzarella()),
        named("shredded cheese", shreddedCheese()),
        named("basil leaves", basilLeaves(3)),
        named("cherry tomato halves", cherryTomatoes()),
        named("parmesan shavings", shavings(hex(0xFFEDAE), 31)),
        named("a rosemary sprig", rosemary()),
        named("garlic cloves", garlic()),
        named("a red chili", chili()),
        named("a fried egg", friedEgg()),
        named("rocket leaves", arugula()),
    };
}

// ---------------------------------------------------------------------------------------------
// Fruits (decorations on the baked pizza).

const Color kLeaf = hex(0x4CAF50);

void stem(cairo_t* cr, double x0, double y0, double x1, double y1, double ol) {
    // The first control point lies straight below or above the start and the second level with the
    // end. The stalk therefore leaves vertically and arrives horizontally, whichever way it runs.
    line(cr, [=](cairo_t* k) {
        cairo_move_to(k, x0, y0);
        cairo_curve_to(k, x0, (y0 + y1) / 2, (x0 + x1) / 2, y1, x1, y1);
    }, ol * 2.4, hex(0x7A5230));
}

Item strawberry() {
    return {90, 100, "", [](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 45, 92);
                    cairo_curve_to(k, 20, 80, 8, 52, 12, 38);
                    cairo_curve_to(k, 16, 24, 34, 24, 45, 28);
                    cairo_curve_to(k, 56, 24, 74, 24, 78, 38);
                    cairo_curve_to(k, 82, 52, 70, 80, 45, 92);
                    cairo_close_path(k);
                }, hex(0xE8343B), ol);
                Rng rng(61);
                // Seeds in rows that narrow with the fruit; they are placed by hand so that none
                // falls outside the curved edge.
                const Pt seeds[] = {{30, 44}, {45, 42}, {60, 44}, {24, 58}, {38, 58}, {52, 58}, {66, 57},
                                    {32, 72}, {46, 72}, {58, 71}, {45, 84}};
                // The pair can be unpacked in the loop head here because no lambda needs x and y.
                // Where one does, the other items copy them into named variables first.
                for (auto [x, y] : seeds) dot(cr, x, y, 2.2, hex(0xFFE07A));
                // Five leaves at -180, -135, -90, -45 and 0 degrees, a half circle that opens
                // upwards from the top of the berry.
                for (int i = 0; i < 5; ++i) {
                    double a = deg(-180 + i * 45);
                    leaf(cr, 45, 28, a, 20, 11, kLeaf, ol * 0.9, false);
                }
                stem(cr, 45, 26, 50, 10, ol);
            }};
}

Item strawberryHalf() {
    return {90, 100, "", [](cairo_t* cr, double ol) {
                // Adds the outline scaled about (45, 55). Points are stored in the path as they
                // are added, so restoring the transform afterwards leaves the shape scaled but
                // keeps the scale away from the outline width.
                auto heart = [](cairo_t* k, double sc) {
                    cairo_save(k);
                    cairo_translate(k, 45, 55);
                    cairo_scale(k, sc, sc);
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 0, 38);
                    cairo_curve_to(k, -26, 26, -36, 0, -32, -16);
                    cairo_curve_to(k, -28, -32, -8, -32, 0, -26);
                    cairo_curve_to(k, 8, -32, 28, -32, 32, -16);
                    cairo_curve_to(k, 36, 0, 26, 26, 0, 38);
                    cairo_close_path(k);
                    cairo_restore(k);
                };
                shape(cr, [&](cairo_t* k) { heart(k, 1.0); }, hex(0xE8343B), ol);
                // The same outline at 0.75 and 0.35 of its size gives the pink flesh and the pale
                // core, both centred without any further sums.
                flat(cr, [&](cairo_t* k) { heart(k, 0.75); }, hex(0xFF8C8C));
                flat(cr, [&](cairo_t* k) { heart(k, 0.35); }, hex(0xFFE3E0));
                leaf(cr, 45, 26, deg(-160), 20, 10, kLeaf, ol * 0.9, false);
                leaf(cr, 45, 26, deg(-20), 20, 10, kLeaf, ol * 0.9, false);
            }};
}

Item cherries() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                // Both stalks start at one point and end inside the fruit: at y = 62 and 66, while
                // the cherries begin at y = 50 and 54. The discs painted later cover those ends.
                stem(cr, 58, 14, 30, 62, ol);
                stem(cr, 58, 14, 72, 66, ol);
                leaf(cr, 58, 14, deg(-10), 26, 14, kLeaf, ol);
                disc(cr, 30, 70, 20, hex(0xC8102E), ol, 0.4);
                disc(cr, 72, 74, 20, hex(0xC8102E), ol, 0.4);
            }};
}

Item bananaSlices() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{34, 38}, {76, 42}, {54, 72}};
                for (const Pt& xy : at) {
                    const double x = xy.first, y = xy.second;  // named: lambdas capture them
                    disc(cr, x, y, 22, hex(0xFFF0B8), ol, 0.3, 0.15);
                    // Three seeds round the middle, 120 degrees apart. The quarter turn taken off
                    // puts the first one at the top.
                    for (int i = 0; i < 3; ++i) {
                        double a = i * 2 * M_PI / 3 - M_PI / 2;
                        dot(cr, x + 6 * cos(a), y + 6 * sin(a), 2, hex(0xB48A52));
                    }
                    line(cr, [=](cairo_t* k) { cairo_arc(k, x, y, 17, deg(20), deg(110)); }, ol * 0.6,
                         hex(0xF2D77A));
                }
            }};
}

Item kiwi() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                disc(cr, 50, 50, 42, hex(0x8A6A3A), ol);
                dot(cr, 50, 50, 37, hex(0x7CC242));
                dot(cr, 50, 50, 14, hex(0xEAF5C0));
                for (int i = 0; i < 14; ++i) {
                    double a = i * 2 * M_PI / 14;
                    // Moved out to a circle of radius 20 and turned by the same angle, so the long
                    // side of each oval seed points away from the centre.
                    Place p(cr, 50 + 20 * cos(a), 50 + 20 * sin(a), a);
                    flat(cr, [](cairo_t* k) { pathEllipse(k, 0, 0, 3.2, 1.8); }, hex(0x2B2118));
                }
                dot(cr, 36, 34, 7, withAlpha(kWhite, 0.3));
            }};
}

Item citrus(Color skin, Color pith, Color flesh) {
    // Eight wedges without seeds; only the three colours tell an orange from a lemon, a lime or a
    // grapefruit.
    return {100, 100, "", [=](cairo_t* cr, double ol) { citrusLike(cr, 50, 50, 42, skin, pith, flesh, 8, ol, false); }};
}

Item berryCluster(Color c, int n, bool crown) {
    return {100, 100, "", [=](cairo_t* cr, double ol) {
                // Six places, so n may be at most 6. The peas use all of them and the blueberries
                // the first five.
                const Pt at[] = {{34, 38}, {64, 34}, {50, 62}, {78, 62}, {24, 66}, {52, 88}};
                for (int i = 0; i < n; ++i) {
                    const double x = at[i].first, y = at[i].second;  // named: lambdas capture them
                    disc(cr, x, y, 15, c, ol, 0.4);
                    // The small star marks a blueberry's crown. It is stroked rather than filled,
                    // in a darker tone of the berry.
                    if (crown)
                        line(cr, [=](cairo_t* k) {
                            pathStar(k, x + 3, y - 3, 4.5, 2, 5);
                        }, ol * 0.8, tint(c, -0.45));
                }
            }};
}

// Raspberry or blackberry seen from the side: a dome of little beads with a leafy cap.
Item drupe(Color c) {
    return {90, 100, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 45, 92);
                    cairo_curve_to(k, 16, 88, 10, 50, 16, 36);
                    cairo_curve_to(k, 30, 26, 60, 26, 74, 36);
                    cairo_curve_to(k, 80, 50, 74, 88, 45, 92);
                    cairo_close_path(k);
                }, c, ol);
                // Rows of 4, 4, 4 and 3 beads. Odd rows move by 7, half the spacing of 14, so the
                // beads nest. The comparison counts as 1 in the last row, where x runs 31, 45, 59
                // to suit the narrow tip.
                for (int row = 0; row < 4; ++row)
                    for (int i = 0; i < 4 - (row == 3); ++i) {
                        double x = 24 + i * 14 + (row % 2) * 7, y = 42 + row * 13;
                        dot(cr, x, y, 6, tint(c, 0.18));
                        dot(cr, x - 2, y - 2, 2, withAlpha(kWhite, 0.5));
                    }
                for (int i = 0; i < 4; ++i) leaf(cr, 45, 30, deg(-170 + i * 53), 18, 9, kLeaf, ol * 0.9, false);
            }};
}

Item grapes(Color c) {
    return {90, 110, "", [=](cairo_t* cr, double ol) {
                stem(cr, 45, 26, 50, 8, ol);
                leaf(cr, 48, 14, deg(-20), 26, 16, kLeaf, ol);
                // Listed from top to bottom, so each lower grape overlaps the ones above it. The
                // stalk and the leaf were painted before and disappear behind the first row.
                const Pt at[] = {{30, 38}, {48, 36}, {64, 40}, {38, 54}, {56, 56}, {28, 68},
                                 {46, 70}, {62, 70}, {38, 84}, {54, 86}, {46, 98}};
                for (auto [x, y] : at) disc(cr, x, y, 11, c, ol, 0.4, 0.2);
            }};
}

// A wedge of melon: flesh in a fan above a curved rind.
Item melonWedge(Color flesh, Color rind, Color rindIn, bool seeds) {
    return {110, 90, "", [=](cairo_t* cr, double ol) {
                // A fan with its point at (55, 8). The arc is centred higher, at y = -18, which
                // makes the rind flatter than a circle round the point would be. With r = 84 it
                // reaches y = 66 at its lowest.
                auto wedge = [](cairo_t* k, double r) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 55, 8);
                    cairo_arc_negative(k, 55, -18, r, deg(125), deg(55));
                    cairo_close_path(k);
                };
                shape(cr, [&](cairo_t* k) { wedge(k, 84); }, rind, ol);
                // Radii 84, 77 and 72 leave 7 pixels of rind and 5 of the paler layer below the
                // flesh. The outline is repeated afterwards, because the inner fans also touch the
                // straight sides.
                flat(cr, [&](cairo_t* k) { wedge(k, 77); }, rindIn);
                flat(cr, [&](cairo_t* k) { wedge(k, 72); }, flesh);
                shape(cr, [&](cairo_t* k) { wedge(k, 84); }, withAlpha(rind, 0), ol, 0, 0);
                if (seeds) {
                    const Pt sd[] = {{40, 44}, {55, 50}, {70, 44}, {48, 30}, {62, 30}};
                    for (const auto& xy : sd) {
                        const auto x = xy.first;
                        const auto y = xy.second;  // named: lambdas capture them
                        // Seeds left of the middle lean one way, those right of it the other, and
                        // the one at x = 55 stands upright, so they seem to spread from the point.
                        Place p(cr, x, y, deg(x < 55 ? -20 : x > 55 ? 20 : 0));
                        flat(cr, [](cairo_t* k) { pathEllipse(k, 0, 0, 2.5, 4.5); }, hex(0x2B2118));
                    }
                }
            }};
}

Item appleSlice(Color skin) {
    return {110, 80, "", [=](cairo_t* cr, double ol) {
                // A crescent that shrinks with inset. For 7 the ends move from 10 and 100 to 17
                // and 93 and the lower edge rises by about 4.5, while the upper edge hardly moves.
                // The skin therefore shows along the bottom only, as on a cut slice.
                auto moon = [](cairo_t* k, double inset) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 10 + inset, 24 + inset * 0.4);
                    cairo_curve_to(k, 30, 84 - inset, 80, 84 - inset, 100 - inset, 24 + inset * 0.4);
                    cairo_curve_to(k, 76, 40 - inset * 0.3, 34, 40 - inset * 0.3, 10 + inset, 24 + inset * 0.4);
                    cairo_close_path(k);
                };
                shape(cr, [&](cairo_t* k) { moon(k, 0); }, skin, ol);
                flat(cr, [&](cairo_t* k) { moon(k, 7); }, hex(0xFFF6D6));
                shape(cr, [&](cairo_t* k) { moon(k, 0); }, withAlpha(skin, 0), ol, 0, 0);
                dot(cr, 48, 50, 3, hex(0x5A3A22));
                dot(cr, 62, 50, 3, hex(0x5A3A22));
            }};
}

Item pineappleWedge() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                // A sector from 50 to 130 degrees with its point at (50, 20), so it opens
                // downwards. Radius 74 for the rind and 66 for the flesh leave 8 pixels of skin.
                auto fan = [](cairo_t* k, double r) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 50, 20);
                    cairo_arc(k, 50, 20, r, deg(50), deg(130));
                    cairo_close_path(k);
                };
                shape(cr, [&](cairo_t* k) { fan(k, 74); }, hex(0xD98E2B), ol);
                flat(cr, [&](cairo_t* k) { fan(k, 66); }, hex(0xFFE15A));
                shape(cr, [&](cairo_t* k) { fan(k, 74); }, withAlpha(kWhite, 0), ol, 0, 0);
                for (int i = 0; i < 3; ++i)
                    line(cr, [i](cairo_t* k) {
                        // Lines at 70, 90 and 110 degrees, inside the fan's 50 to 130. They start
                        // 20 away from the point, where the core painted last covers the middle.
                        double a = deg(70 + i * 20);
                        cairo_move_to(k, 50 + 20 * cos(a), 20 + 20 * sin(a));
                        cairo_line_to(k, 50 + 58 * cos(a), 20 + 58 * sin(a));
                    }, ol * 0.8, hex(0xF2C33A));
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 44, 8, 12, 22, 5); }, hex(0xF6F0B0), ol * 0.8, 0.2, 0);
            }};
}

Item stoneFruitHalf(Color skin, Color flesh, Color pit) {
    return {100, 100, "", [=](cairo_t* cr, double ol) {
                disc(cr, 50, 52, 42, skin, ol);
                dot(cr, 50, 52, 35, flesh);
                // An uneven stone, taller than wide, on smooth flesh; its thinner outline keeps it
                // from outweighing the fruit.
                blob(cr, wobbly(50, 52, 13, 16, 9, 0.12, 77), pit, ol * 0.8, 0.2, 0.2);
            }};
}

Item cubes(Color c) {
    return {110, 100, "", [=](cairo_t* cr, double ol) {
                const Pt at[] = {{32, 32}, {72, 30}, {40, 70}, {80, 68}};
                for (int i = 0; i < 4; ++i) {
                    // The turns run from -20 to 31 degrees in steps of 17, so no two cubes are
                    // parallel.
                    Place p(cr, at[i].first, at[i].second, deg(i * 17 - 20));
                    shape(cr, [](cairo_t* k) { pathRoundedRect(k, -18, -18, 36, 36, 8); }, c, ol, 0.4);
                }
            }};
}

Item wholeFruit(Color c, bool pear, bool crease) {
    return {90, 100, "", [=](cairo_t* cr, double ol) {
                // The pear needs its own outline; plums and apricots are a plain disc. The stalk
                // below starts at y = 24 or 28, in each case 2 pixels inside the top of the fruit.
                if (pear)
                    shape(cr, [](cairo_t* k) {
                        cairo_new_sub_path(k);
                        cairo_move_to(k, 45, 22);
                        cairo_curve_to(k, 58, 22, 58, 42, 68, 56);
                        cairo_curve_to(k, 84, 80, 66, 96, 45, 96);
                        cairo_curve_to(k, 24, 96, 6, 80, 22, 56);
                        cairo_curve_to(k, 32, 42, 32, 22, 45, 22);
                        cairo_close_path(k);
                    }, c, ol, 0.35);
                else
                    disc(cr, 45, 60, 34, c, ol, 0.4);
                if (crease)
                    line(cr, [](cairo_t* k) {
                        cairo_move_to(k, 45, 30);
                        cairo_curve_to(k, 36, 50, 36, 74, 44, 92);
                    }, ol, tint(c, -0.3));
                stem(cr, 45, pear ? 24 : 28, 50, 10, ol);
                leaf(cr, 49, 14, deg(-25), 26, 14, kLeaf, ol);
            }};
}

Item pomegranate() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                disc(cr, 50, 52, 42, hex(0xC62828), ol);
                dot(cr, 50, 52, 35, hex(0xF8D7C8));
                Rng rng(81);
                for (int i = 0; i < 26; ++i) {
                    // The square root spreads the seeds evenly over the area. Without it they
                    // would crowd round the centre: a draw of 0.25 gives half the radius, and that
                    // inner circle holds just a quarter of the area. The farthest seed ends at 28
                    // + 4.8 = 32.8, inside the pith of radius 35.
                    double a = rng.uniform(0, 2 * M_PI), d = std::sqrt(rng.uniform(0, 1)) * 28;
                    disc(cr, 50 + d * cos(a), 52 + d * sin(a), 4.8, hex(0xD81B60), ol * 0.5, 0.5, 0);
                }
            }};
}

Item dragonFruit() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                disc(cr, 50, 50, 42, hex(0xE94F9B), ol);
                dot(cr, 50, 50, 35, hex(0xFFFDF5));
                Rng rng(83);
                for (int i = 0; i < 30; ++i) {
                    // Evenly spread by the same square root as the pomegranate's seeds, within
                    // radius 30 of the white flesh, which ends at 35.
                    double a = rng.uniform(0, 2 * M_PI), d = std::sqrt(rng.uniform(0, 1)) * 30;
                    dot(cr, 50 + d * cos(a), 50 + d * sin(a), 1.6, hex(0x2B2118));
                }
                for (int i = 0; i < 6; ++i) {
                    double a = i * M_PI / 3;
                    // Six pointed scales, 60 degrees apart. Their feet lie at radius 38, inside
                    // the skin, and the tips at 50. Painting them last hides the feet's join with
                    // the disc's edge.
                    shape(cr, [a](cairo_t* k) {
                        cairo_move_to(k, 50 + 38 * cos(a - 0.2), 50 + 38 * sin(a - 0.2));
                        cairo_line_to(k, 50 + 50 * cos(a), 50 + 50 * sin(a));
                        cairo_line_to(k, 50 + 38 * cos(a + 0.2), 50 + 38 * sin(a + 0.2));
                        cairo_close_path(k);
                    }, hex(0x8BC34A), ol * 0.8, 0, 0);
                }
            }};
}

Item starFruit() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                // The star's corners are handed to blob and not to pathStar, which gives the fruit
                // soft points. The pale flesh repeats the same points at smaller radii.
                blob(cr, starPoints(50, 52, 44, 24, 5), hex(0xFFD54F), ol);
                flat(cr, [](cairo_t* k) { pathBlob(k, starPoints(50, 52, 34, 18, 5)); }, hex(0xFFF0A0));
                for (int i = 0; i < 5; ++i) {
                    double a = -M_PI / 2 + i * 2 * M_PI / 5;
                    dot(cr, 50 + 11 * cos(a), 52 + 11 * sin(a), 2.4, hex(0x8D6E3F));
                }
            }};
}

Item coconut() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                disc(cr, 50, 52, 42, hex(0x7B4F2C), ol, 0.2);
                dot(cr, 50, 52, 33, hex(0xFFFFFF));
                line(cr, [](cairo_t* k) { cairo_arc(k, 50, 52, 33, 0, 2 * M_PI); }, ol * 0.8, hex(0xE8DCC8));
                for (int i = 0; i < 10; ++i) {
                    double a = i * 2 * M_PI / 10 + 0.2;
                    // Short fibres on the shell between radius 36 and 41. The outer end is turned
                    // on by 0.1 radians, so they lean like a brushed husk.
                    line(cr, [a](cairo_t* k) {
                        cairo_move_to(k, 50 + 36 * cos(a), 52 + 36 * sin(a));
                        cairo_line_to(k, 50 + 41 * cos(a + 0.1), 52 + 41 * sin(a + 0.1));
                    }, ol * 0.7, hex(0x4E3019));
                }
            }};
}

Item figHalf() {
    return {90, 100, "", [](cairo_t* cr, double ol) {
                // Same method as the halved strawberry: the outline is scaled about (45, 58) while
                // it is being added. Sizes 1, 0.82 and 0.6 become skin, pale layer and red flesh.
                auto fig = [](cairo_t* k, double sc) {
                    cairo_save(k);
                    cairo_translate(k, 45, 58);
                    cairo_scale(k, sc, sc);
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 0, -44);
                    cairo_curve_to(k, 14, -40, 14, -24, 28, -10);
                    cairo_curve_to(k, 44, 8, 30, 38, 0, 38);
                    cairo_curve_to(k, -30, 38, -44, 8, -28, -10);
                    cairo_curve_to(k, -14, -24, -14, -40, 0, -44);
                    cairo_close_path(k);
                    cairo_restore(k);
                };
                shape(cr, [&](cairo_t* k) { fig(k, 1); }, hex(0x6A3D7A), ol);
                flat(cr, [&](cairo_t* k) { fig(k, 0.82); }, hex(0xF3E3C8));
                flat(cr, [&](cairo_t* k) { fig(k, 0.6); }, hex(0xD8434E));
                Rng rng(87);
                for (int i = 0; i < 18; ++i)
                    dot(cr, 45 + rng.uniform(-14, 14), 62 + rng.uniform(-14, 12), 1.5, hex(0xFFE9A8));
            }};
}

Item banana() {
    return {110, 80, "", [](cairo_t* cr, double ol) {
                // The second curve returns at a shallower depth than the first, so the space
                // between them is thickest in the middle and closes at the right tip. The end cap
                // covers the blunt left end.
                shape(cr, [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, 14, 22);
                    cairo_curve_to(k, 24, 66, 80, 74, 100, 34);
                    cairo_curve_to(k, 82, 52, 36, 50, 20, 18);
                    cairo_close_path(k);
                }, hex(0xFFE14D), ol, 0.35);
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 10, 12, 12, 12, 3); }, hex(0x7A5230), ol * 0.8, 0, 0);
                dot(cr, 100, 34, 3, hex(0x5A3A22));
            }};
}

// Entry 0, the strawberry, is also the picture on the fruits tile. The numbering follows the order
// here, so new fruits go at the end if existing numbers are to keep their pictures.
std::vector<Item> fruitItems() {
    return {
        named("a strawberry", strawberry()),
        named("a strawberry cut in half", strawberryHalf()),
        named("a pair of cherries", cherries()),
        named("banana slices", bananaSlices()),
        named("a kiwi slice", kiwi()),
        named("an orange slice", citrus(hex(0xFB8C00), hex(0xFFE0B2), hex(0xFFA726))),
        named("a lemon slice", citrus(hex(0xFBC02D), hex(0xFFF9C4), hex(0xFFEB3B))),
        named("a lime slice", citrus(hex(0x43A047), hex(0xE8F5E9), hex(0x9CCC65))),
        named("blueberries", berryCluster(hex(0x3F51B5), 5, true)),
        named("a raspberry", drupe(hex(0xE53962))),
        named("a blackberry", drupe(hex(0x4A2A5A))),
        named("a bunch of green grapes", grapes(hex(0xA5D65A))),
        named("a bunch of purple grapes", grapes(hex(0x8E4DAB))),
        named("a watermelon wedge", melonWedge(hex(0xF0505A), hex(0x2E8B3A), hex(0xE9F5C8), true)),
        named("a red apple slice", appleSlice(hex(0xD32F2F))),
        named("a green apple slice", appleSlice(hex(0x7CB342))),
        named("a pineapple wedge", pineappleWedge()),
        named("a peach half", stoneFruitHalf(hex(0xFF8A65), hex(0xFFCC80), hex(0xA0522D))),
        named("mango cubes", cubes(hex(0xFFA726))),
        named("a pear", wholeFruit(hex(0xC0CA33), true, false)),
        named("a plum", wholeFruit(hex(0x7B3F8F), false, true)),
        named("a pomegranate half", pomegranate()),
        named("a dragon fruit slice", dragonFruit()),
        named("a star fruit slice", starFruit()),
        named("a pink grapefruit slice", citrus(hex(0xEF7C6A), hex(0xFFE4DC), hex(0xF48FB1))),
        named("a coconut half", coconut()),
        named("an apricot", wholeFruit(hex(0xFFB74D), false, true)),
        named("a fig cut in half", figHalf()),
        named("a cantaloupe wedge", melonWedge(hex(0xFFA64D), hex(0xB8A66A), hex(0xE8F0B0), false)),
        named("a banana", banana()),
    };
}

// ---------------------------------------------------------------------------------------------
// Sweets and fun extras (decorations on the baked pizza).

Item starCandy(Color c) {
    // Rounded because the points go through blob. Five tips at radius 42 round (45, 47) put the
    // top one at y = 5.
    return {90, 90, "", [=](cairo_t* cr, double ol) { blob(cr, starPoints(45, 47, 42, 20, 5), c, ol, 0.4); }};
}

Item heartSprinkles() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{30, 30}, {70, 28}, {50, 56}, {24, 74}, {76, 74}};
                const Color cs[] = {hex(0xFF6F91), hex(0xE8483B), hex(0xFF8FB1), hex(0xD81B60), hex(0xFFB3C6)};
                for (int i = 0; i < 5; ++i) {
                    // Turns from -40 to 60 degrees in steps of 25, paired with the colour of the
                    // same index.
                    Place p(cr, at[i].first, at[i].second, deg(i * 25 - 40));
                    shape(cr, [](cairo_t* k) { pathHeart(k, 0, 0, 30); }, cs[i], ol, 0.4);
                }
            }};
}

Item lollipop(Color a, Color b) {
    return {80, 110, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 36, 56, 8, 50, 4); }, kWhite, ol, 0.2, 0.1);
                disc(cr, 40, 38, 32, a, ol, 0.3, 0.1);
                line(cr, [](cairo_t* k) {
                    // A spiral made of short straight pieces. The radius grows from 2 to about 29
                    // over 2.6 turns; half the stroke of 6 brings it to 32, the edge of the disc.
                    // Comparing t with 0 is exact, since the first round starts with that very
                    // value.
                    for (double t = 0; t < 5.2 * M_PI; t += 0.2) {
                        double r = 2 + t * 1.65;
                        double x = 40 + r * cos(t), y = 38 + r * sin(t);
                        t == 0 ? cairo_move_to(k, x, y) : cairo_line_to(k, x, y);
                    }
                }, 6, b);
                // Repeats the rim, which the last turn of the spiral touches.
                shape(cr, [](cairo_t* k) { pathEllipse(k, 40, 38, 32, 32); }, withAlpha(a, 0), ol, 0.3, 0);
            }};
}

Item flagPick(Color c, bool dots) {
    return {70, 110, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 14, 12, 7, 94, 3.5); }, hex(0xE8C48A), ol, 0.2, 0.1);
                // The flag's straight side meets the pole at x = 21. The dots are placed where the
                // triangle is still tall enough to hold them, and the knob goes on last to cap the
                // pole.
                shape(cr, [](cairo_t* k) {
                    cairo_move_to(k, 21, 14);
                    cairo_line_to(k, 64, 30);
                    cairo_line_to(k, 21, 48);
                    cairo_close_path(k);
                }, c, ol);
                if (dots) {
                    dot(cr, 32, 25, 3.5, kWhite);
                    dot(cr, 44, 31, 3.5, kWhite);
                    dot(cr, 32, 38, 3.5, kWhite);
                }
                disc(cr, 17.5, 11, 6, pal::cheese, ol * 0.8);
            }};
}

Item chocolateChips() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{28, 30}, {58, 26}, {80, 44}, {40, 58}, {66, 70}, {30, 82}};
                for (int i = 0; i < 6; ++i) {
                    const double x = at[i].first, y = at[i].second;  // named: lambdas capture them
                    // A drop with its tip 13 above the centre and a rounded foot. The coordinates
                    // are absolute, so x and y are captured and no Place is needed.
                    shape(cr, [=](cairo_t* k) {
                        cairo_move_to(k, x, y - 13);
                        cairo_curve_to(k, x + 4, y - 4, x + 14, y + 2, x + 12, y + 8);
                        cairo_curve_to(k, x + 8, y + 13, x - 8, y + 13, x - 12, y + 8);
                        cairo_curve_to(k, x - 14, y + 2, x - 4, y - 4, x, y - 13);
                        cairo_close_path(k);
                    }, hex(0x6D3F22), ol, 0.35);
                }
            }};
}

Item wrappedCandy(Color c, Color stripe) {
    return {120, 70, "", [=](cairo_t* cr, double ol) {
                for (int sd = -1; sd <= 1; sd += 2)
                    shape(cr, [sd](cairo_t* k) {
                        // The wrapper's ends start at x = 38 and 82, inside the body that reaches
                        // 28 from the middle, so the body painted next covers their points. The
                        // sign sd mirrors one end into the other.
                        double x = 60 + sd * 22;
                        cairo_move_to(k, x, 35);
                        cairo_line_to(k, x + sd * 34, 14);
                        cairo_curve_to(k, x + sd * 28, 28, x + sd * 28, 42, x + sd * 34, 56);
                        cairo_close_path(k);
                    }, c, ol, 0.3, 0.1);
                shape(cr, [](cairo_t* k) { pathEllipse(k, 60, 35, 28, 22); }, c, ol, 0.4);
                cairo_save(cr);
                // The clip uses up this path and limits the stripes to the sweet. The restore
                // after them is what removes the clip again; without it the outline that follows
                // would be cut to its inner half.
                pathEllipse(cr, 60, 35, 28, 22);
                cairo_clip(cr);
                // Five slanted stripes 14 apart. They overshoot the ellipse at the top and the
                // bottom, so no stripe ends inside it.
                for (int i = -2; i <= 2; ++i)
                    line(cr, [i](cairo_t* k) {
                        cairo_move_to(k, 60 + i * 14 - 10, 10);
                        cairo_line_to(k, 60 + i * 14 + 10, 60);
                    }, 5, stripe);
                cairo_restore(cr);
                shape(cr, [](cairo_t* k) { pathEllipse(k, 60, 35, 28, 22); }, withAlpha(c, 0), ol, 0.3, 0);
            }};
}

Item rainbowSprinkles() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                const Color cs[] = {pal::tomato, pal::cheese, pal::basil, pal::sky, pal::berry, hex(0xB388FF)};
                Rng rng(101);
                for (int i = 0; i < 16; ++i) {
                    Place p(cr, rng.uniform(20, 80), rng.uniform(20, 80), rng.uniform(0, M_PI));
                    // The colours repeat after six sprinkles, so each appears two or three times
                    // among the 16.
                    shape(cr, [](cairo_t* k) { pathRoundedRect(k, -10, -3.5, 20, 7, 3.5); }, cs[i % 6], ol * 0.8, 0.3, 0);
                }
            }};
}

Item marshmallows() {
    return {110, 90, "", [](cairo_t* cr, double ol) {
                const Color cs[] = {hex(0xFFC1D6), kWhite, hex(0xFFE9A8)};
                const Pt at[] = {{30, 34}, {74, 32}, {52, 62}};
                for (int i = 0; i < 3; ++i) {
                    Place p(cr, at[i].first, at[i].second, deg(i * 30 - 15));
                    // The corner radius of 13 on a 40 x 36 shape gives the soft look; the white
                    // one stands between two tinted ones.
                    shape(cr, [](cairo_t* k) { pathRoundedRect(k, -20, -18, 40, 36, 13); }, cs[i], ol, 0.4);
                }
            }};
}

Item gummyBear(Color c) {
    return {80, 100, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) {
                    // Body, head, ears, arms and legs are eight ellipses in one path, so they are
                    // styled by a single call and not stacked as separate shapes. The face is
                    // added on top in darker tones of the same colour.
                    pathEllipse(k, 40, 64, 24, 28);
                    pathEllipse(k, 40, 30, 19, 17);
                    pathEllipse(k, 25, 16, 7, 7);
                    pathEllipse(k, 55, 16, 7, 7);
                    pathEllipse(k, 16, 52, 8, 11);
                    pathEllipse(k, 64, 52, 8, 11);
                    pathEllipse(k, 24, 88, 10, 8);
                    pathEllipse(k, 56, 88, 10, 8);
                }, c, ol, 0.45, 0.25);
                dot(cr, 34, 28, 2.5, tint(c, -0.5));
                dot(cr, 46, 28, 2.5, tint(c, -0.5));
                dot(cr, 40, 35, 3, tint(c, -0.4));
            }};
}

Item cookie() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                blob(cr, wobbly(50, 50, 42, 41, 14, 0.05, 103), hex(0xE0A95B), ol);
                const Pt at[] = {{34, 34}, {60, 30}, {70, 56}, {44, 60}, {30, 70}, {58, 76}};
                // The seed is made from the position: (34, 34) gives 68 and (60, 30) gives 90. The
                // six sums differ, so no two chips share a shape.
                for (auto [x, y] : at) blob(cr, wobbly(x, y, 6, 5, 6, 0.2, int(x + y)), hex(0x5D3620), ol * 0.6, 0.2, 0);
            }};
}

Item donut(Color icing) {
    return {100, 100, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) { pathRing(k, 50, 50, 42, 13); }, hex(0xE2A66B), ol);
                std::vector<Pt> ic;
                for (int i = 0; i < 16; ++i) {
                    // The icing's edge swings between radius 38 and 33 at 16 points, which gives
                    // eight drips. Both values stay below 42, so a rim of dough remains.
                    double a = i * 2 * M_PI / 16, r = 35 + ((i % 2) ? 3 : -2);
                    ic.push_back({50 + r * cos(a), 50 + r * sin(a)});
                }
                shape(cr, [&](cairo_t* k) {
                    pathBlob(k, ic);
                    cairo_new_sub_path(k);
                    // The icing's hole has radius 18 against 13 for the dough, so 5 pixels of
                    // dough show inside too. It runs backwards to stay empty.
                    cairo_arc_negative(k, 50, 50, 18, 2 * M_PI, 0);
                    cairo_close_path(k);
                }, icing, ol * 0.8, 0.4, 0);
                const Color cs[] = {pal::cheese, pal::sky, kWhite, pal::basil};
                Rng rng(107);
                for (int i = 0; i < 12; ++i) {
                    // One sprinkle per 30 degrees with a small random shift, so they spread evenly
                    // without looking placed. The radius of 23 to 32 keeps their centres on the
                    // icing, which lies between 18 and 33.
                    double a = i * 2 * M_PI / 12 + rng.uniform(-0.2, 0.2), r = rng.uniform(23, 32);
                    Place p(cr, 50 + r * cos(a), 50 + r * sin(a), rng.uniform(0, M_PI));
                    flat(cr, [](cairo_t* k) { pathRoundedRect(k, -4, -1.5, 8, 3, 1.5); }, cs[i % 4]);
                }
            }};
}

Item cupcake(Color frosting) {
    return {90, 110, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) {
                    cairo_move_to(k, 16, 60);
                    cairo_line_to(k, 74, 60);
                    cairo_line_to(k, 66, 102);
                    cairo_line_to(k, 24, 102);
                    cairo_close_path(k);
                }, pal::sky, ol);
                for (int i = 1; i < 5; ++i)
                    line(cr, [i](cairo_t* k) {
                        // The pleats are 11.6 apart at the top and 8.4 at the bottom, a fifth of
                        // the cup's width at each height (58 and 42), so they lean in with its
                        // sides.
                        cairo_move_to(k, 16 + i * 11.6, 62);
                        cairo_line_to(k, 24 + i * 8.4, 100);
                    }, ol * 0.8, tint(pal::sky, -0.3));
                // Painted after the cup and reaching down to y = 62, so it hides the cup's upper
                // rim at 60 and the upper ends of the pleats.
                shape(cr, [](cairo_t* k) {
                    cairo_move_to(k, 10, 62);
                    cairo_curve_to(k, 4, 44, 20, 40, 26, 40);
                    cairo_curve_to(k, 24, 22, 44, 14, 48, 26);
                    cairo_curve_to(k, 62, 20, 76, 34, 66, 42);
                    cairo_curve_to(k, 84, 44, 86, 60, 80, 62);
                    cairo_close_path(k);
                }, frosting, ol, 0.4);
                disc(cr, 46, 16, 8, hex(0xC8102E), ol, 0.5);
            }};
}

Item macaron(Color c) {
    return {100, 80, "", [=](cairo_t* cr, double ol) {
                // Built from the bottom up. The cream spans y = 34 to 48; the shells overlap it
                // from 44 down and from 38 up, and since the upper shell comes last, only the
                // lower seam shows in front.
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 12, 44, 76, 24, 12); }, c, ol, 0.3);
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 16, 34, 68, 14, 7); }, kCream, ol, 0.2, 0);
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 12, 12, 76, 26, 13); }, c, ol, 0.4);
            }};
}

Item jellyBeans() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                const Color cs[] = {pal::tomato, pal::cheese, pal::basil, hex(0xB388FF), hex(0xFF9800), pal::berry};
                const Pt at[] = {{28, 30}, {64, 26}, {46, 52}, {78, 56}, {26, 72}, {60, 80}};
                for (int i = 0; i < 6; ++i) {
                    Place p(cr, at[i].first, at[i].second, deg(i * 40));
                    // A bean with a dent in its upper side, where two bumps meet at (0, -6). Each
                    // is turned 40 degrees further than the last.
                    shape(cr, [](cairo_t* k) {
                        cairo_move_to(k, -16, 0);
                        cairo_curve_to(k, -16, -14, -2, -12, 0, -6);
                        cairo_curve_to(k, 2, -12, 16, -14, 16, 0);
                        cairo_curve_to(k, 16, 12, -16, 12, -16, 0);
                        cairo_close_path(k);
                    }, cs[i], ol, 0.45);
                }
            }};
}

Item candyCane() {
    return {80, 110, "", [](cairo_t* cr, double ol) {
                // An open line for strokes, not an area: up the stick, round a half circle of
                // radius 16 and down into the hook. M_PI to 2 M_PI passes over the top, since y
                // points down.
                auto cane = [](cairo_t* k) {
                    cairo_move_to(k, 28, 102);
                    cairo_line_to(k, 28, 36);
                    cairo_arc(k, 44, 36, 16, M_PI, 2 * M_PI);
                    cairo_line_to(k, 60, 46);
                };
                // The outline is a stroke that is wider by ol on each side, painted below the
                // white one.
                line(cr, cane, 16 + 2 * ol, pal::outline);
                line(cr, cane, 16, kWhite);
                cairo_save(cr);
                // The cane is a stroke and so can't serve as a fill clip. The stripes are
                // therefore painted into one group and the cane into another, and the second is
                // used as a mask for the first.
                cairo_push_group(cr);
                for (int i = 0; i < 9; ++i)
                    line(cr, [i](cairo_t* k) {
                        cairo_move_to(k, 10, 30 + i * 12);
                        cairo_line_to(k, 70, 6 + i * 12);
                    }, 5, pal::tomato);
                cairo_pattern_t* stripes = cairo_pop_group(cr);
                cairo_push_group(cr);
                line(cr, cane, 16, kWhite);
                cairo_pattern_t* shapeMask = cairo_pop_group(cr);
                cairo_set_source(cr, stripes);
                // Paints the stripes only where the mask is opaque, so they end exactly at the
                // edge of the white stick and leave the outline alone.
                cairo_mask(cr, shapeMask);
                // Popping a group hands over the pattern, so both have to be released here.
                cairo_pattern_destroy(stripes);
                cairo_pattern_destroy(shapeMask);
                cairo_restore(cr);
            }};
}

Item creamCherry() {
    return {90, 100, "", [](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) {
                    cairo_move_to(k, 10, 84);
                    cairo_curve_to(k, 4, 64, 22, 62, 24, 62);
                    cairo_curve_to(k, 18, 46, 34, 38, 40, 42);
                    cairo_curve_to(k, 40, 28, 56, 26, 58, 40);
                    cairo_curve_to(k, 72, 40, 76, 56, 68, 62);
                    cairo_curve_to(k, 84, 64, 88, 84, 80, 84);
                    cairo_close_path(k);
                }, kCream, ol, 0.5);
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, 26, 66);
                    cairo_curve_to(k, 40, 72, 54, 70, 66, 64);
                }, ol * 0.8, hex(0xE8D9BC));
                // The stalk comes before the cherry, whose disc covers its lower end. The cherry
                // in turn sits on the cream painted first.
                stem(cr, 50, 30, 60, 8, ol);
                disc(cr, 48, 32, 13, hex(0xC8102E), ol, 0.5);
            }};
}

Item chocolateHeart() {
    return {90, 90, "", [](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) { pathHeart(k, 45, 48, 82); }, hex(0x7B4423), ol, 0.35);
                // A wavy line of icing. Its width follows ol, so it stays readable when the heart
                // is shrunk to an icon.
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, 26, 40);
                    cairo_curve_to(k, 36, 30, 44, 50, 54, 40);
                    cairo_curve_to(k, 60, 34, 66, 40, 66, 44);
                }, ol * 1.4, hex(0xF3D9A4));
            }};
}

Item candle(Color c) {
    return {60, 110, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 20, 40, 20, 64, 5); }, c, ol, 0.3);
                cairo_save(cr);
                // The candle's own outline serves as the clip for the slanted stripes, which run
                // from x = 14 to 46 and so overshoot its 20 to 40 on both sides.
                pathRoundedRect(cr, 20, 40, 20, 64, 5);
                cairo_clip(cr);
                for (int i = 0; i < 6; ++i)
                    line(cr, [i](cairo_t* k) {
                        cairo_move_to(k, 14, 44 + i * 12);
                        cairo_line_to(k, 46, 32 + i * 12);
                    }, 4, kWhite);
                cairo_restore(cr);
                // The outline comes back after the clip is gone, as the stripes had covered its
                // inner half.
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 20, 40, 20, 64, 5); }, withAlpha(c, 0), ol, 0, 0);
                // The wick is painted before the flame, which ends at y = 34 and so overlaps the
                // wick's upper tip.
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, 30, 40);
                    cairo_line_to(k, 30, 33);
                }, ol, pal::outline);
                shape(cr, [](cairo_t* k) {
                    cairo_move_to(k, 30, 6);
                    cairo_curve_to(k, 40, 18, 42, 32, 30, 34);
                    cairo_curve_to(k, 18, 32, 20, 18, 30, 6);
                    cairo_close_path(k);
                }, hex(0xFFB300), ol, 0.2, 0);
                flat(cr, [](cairo_t* k) { pathEllipse(k, 30, 27, 4, 6); }, hex(0xFFF3B0));
            }};
}

Item umbrella(Color c, Color c2) {
    return {100, 110, "", [=](cairo_t* cr, double ol) {
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 47, 36, 6, 70, 3); }, hex(0xE8C48A), ol, 0.2, 0);
                // The same path is filled, used as a clip and outlined again, so it is kept in one
                // place. The lower edge has three scallops between x = 8 and x = 92.
                auto canopy = [](cairo_t* k) {
                    cairo_move_to(k, 8, 44);
                    cairo_curve_to(k, 12, 14, 88, 14, 92, 44);
                    cairo_curve_to(k, 80, 38, 72, 38, 64, 44);
                    cairo_curve_to(k, 58, 38, 42, 38, 36, 44);
                    cairo_curve_to(k, 28, 38, 20, 38, 8, 44);
                    cairo_close_path(k);
                };
                shape(cr, canopy, c, ol, 0.3);
                cairo_save(cr);
                cairo_new_path(cr);
                canopy(cr);
                cairo_clip(cr);
                // Two triangles from the top of the shade give the second colour. They run down to
                // y = 50, past the edge, and the clip trims them along the scallops.
                flat(cr, [](cairo_t* k) {
                    cairo_move_to(k, 50, 18);
                    cairo_line_to(k, 30, 50);
                    cairo_line_to(k, 42, 50);
                    cairo_close_path(k);
                    cairo_move_to(k, 50, 18);
                    cairo_line_to(k, 70, 50);
                    cairo_line_to(k, 58, 50);
                    cairo_close_path(k);
                }, c2);
                cairo_restore(cr);
                shape(cr, canopy, withAlpha(c, 0), ol, 0, 0);
                disc(cr, 50, 17, 4, c2, ol * 0.8);
            }};
}

Item smiley() {
    return {90, 90, "", [](cairo_t* cr, double ol) {
                disc(cr, 45, 45, 40, pal::cheese, ol, 0.35);
                dot(cr, 32, 36, 5, pal::outline);
                dot(cr, 58, 36, 5, pal::outline);
                // From 25 to 155 degrees the arc passes through the lower side of its circle,
                // since y points down, and so makes a smile.
                line(cr, [](cairo_t* k) { cairo_arc(k, 45, 46, 22, deg(25), deg(155)); }, ol * 1.4, pal::outline);
                dot(cr, 24, 54, 6, withAlpha(pal::berry, 0.6));
                dot(cr, 66, 54, 6, withAlpha(pal::berry, 0.6));
            }};
}

// Entry 2, the lollipop, is the picture on this category's tile. The order sets the file numbers.
std::vector<Item> otherItems() {
    return {
        named("a yellow star candy", starCandy(pal::cheese)),
        named("heart sprinkles", heartSprinkles()),
        named("a swirl lollipop", lollipop(pal::berry, kWhite)),
        named("a red flag pick", flagPick(pal::tomato, true)),
        named("chocolate chips", chocolateChips()),
        named("a wrapped striped candy", wrappedCandy(hex(0x7FD3F7), kWhite)),
        named("rainbow sprinkles", rainbowSprinkles()),
        named("marshmallows", marshmallows()),
        named("a red gummy bear", gummyBear(hex(0xF0505A))),
        named("a chocolate chip cookie", cookie()),
        named("a pink iced mini donut", donut(hex(0xFF8FB1))),
        named("a cupcake", cupcake(hex(0xFFC1D6))),
        named("a pink macaron", macaron(hex(0xFF9EBB))),
        named("jelly beans", jellyBeans()),
        named("a candy cane", candyCane()),
        named("whipped cream with a cherry", creamCherry()),
        named("a chocolate heart", chocolateHeart()),
        named("a birthday candle", candle(pal::sky)),
        named("a cocktail umbrella", umbrella(pal::basil, pal::cheese)),
        named("a sugar smiley face", smiley()),
    };
}

// ---------------------------------------------------------------------------------------------
// Risotto garnish (free decorations on the risotto).

Item parsley() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                Color g = hex(0x3E9B45);
                const Pt tips[] = {{30, 30}, {62, 22}, {84, 50}};
                // The three stems are painted in a loop of their own, so that no stem crosses a
                // leaf; the leaves then hide the stem tips.
                for (auto [x, y] : tips) stem(cr, 40, 88, x, y, ol * 0.7);
                for (auto [x, y] : tips)
                    for (int i = 0; i < 5; ++i) {
                        // Five discs of radius 9 on a circle of the same radius overlap in the
                        // middle and read as one curly leaf.
                        double a = i * 2 * M_PI / 5;
                        disc(cr, x + 9 * cos(a), y + 9 * sin(a), 9, g, ol * 0.8, 0.25, 0.15);
                    }
            }};
}

Item wholeMushroom() {
    return {100, 100, "", [](cairo_t* cr, double ol) {
                // The stalk starts at y = 46, well above the cap's lower edge, so the cap painted
                // over it leaves no gap.
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 38, 46, 24, 44, 10); }, hex(0xF6EBD6), ol);
                shape(cr, [](cairo_t* k) {
                    cairo_move_to(k, 10, 54);
                    cairo_curve_to(k, 8, 14, 92, 14, 90, 54);
                    cairo_curve_to(k, 70, 60, 30, 60, 10, 54);
                    cairo_close_path(k);
                }, hex(0xA0683E), ol, 0.35);
                dot(cr, 36, 34, 4, hex(0xD9B48A));
                dot(cr, 60, 30, 3, hex(0xD9B48A));
            }};
}

Item asparagus() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                for (int i = 0; i < 2; ++i) {
                    // The spears stand 30 apart and lean by -35 and -21 degrees, so they are close
                    // to parallel without matching.
                    Place p(cr, 40 + i * 30, 52, deg(-35 + i * 14));
                    shape(cr, [](cairo_t* k) { pathRoundedRect(k, -6, -20, 12, 62, 6); }, hex(0x8BC34A), ol);
                    // The tip covers the rounded upper end of the stalk, and the three short lines
                    // below stand for the small scales.
                    shape(cr, [](cairo_t* k) {
                        cairo_move_to(k, -8, -14);
                        cairo_curve_to(k, -10, -34, 10, -34, 8, -14);
                        cairo_close_path(k);
                    }, hex(0x558B2F), ol);
                    for (int j = 0; j < 3; ++j)
                        line(cr, [j](cairo_t* k) {
                            cairo_move_to(k, -5, j * 14);
                            cairo_line_to(k, 0, j * 14 - 5);
                        }, ol * 0.8, hex(0x558B2F));
                }
            }};
}

Item lemonWedge() {
    return {100, 70, "", [](cairo_t* cr, double ol) {
                // An arc from 0 to M_PI is the lower half of the circle, so the cut side is on top
                // at y = 14.
                auto half = [](cairo_t* k, double r) {
                    cairo_new_sub_path(k);
                    cairo_arc(k, 50, 14, r, 0, M_PI);
                    cairo_close_path(k);
                };
                shape(cr, [&](cairo_t* k) { half(k, 44); }, hex(0xFBC02D), ol);
                flat(cr, [&](cairo_t* k) { half(k, 39); }, hex(0xFFF9C4));
                for (int i = 0; i < 4; ++i) {
                    // Four wedges of 45 degrees, each cut back by 0.08 radians at both sides to
                    // let the pith show. They start 4 pixels below the arc's centre, clear of the
                    // cut edge.
                    double a0 = i * M_PI / 4 + 0.08, a1 = (i + 1) * M_PI / 4 - 0.08;
                    flat(cr, [=](cairo_t* k) {
                        cairo_move_to(k, 50, 18);
                        cairo_arc(k, 50, 14, 35, a0, a1);
                        cairo_close_path(k);
                    }, hex(0xFFEB3B));
                }
                shape(cr, [&](cairo_t* k) { half(k, 44); }, withAlpha(kWhite, 0), ol, 0, 0);
            }};
}

Item wholeTomatoes() {
    return {110, 90, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{36, 48}, {76, 50}};
                for (const auto& xy : at) {
                    const auto x = xy.first;
                    const auto y = xy.second;  // named: lambdas capture them
                    disc(cr, x, y, 24, pal::tomato, ol, 0.45);
                    // A small five-pointed star near the top of each tomato stands for the green
                    // cap. Its place depends on the tomato's own centre, so moving one in the
                    // table moves both.
                    shape(cr, [=](cairo_t* k) { pathStar(k, x, y - 18, 10, 4, 5); }, pal::basil, ol * 0.8, 0, 0);
                }
            }};
}

Item bits(Color c, int seed, double size) {
    return {100, 100, "", [=](cairo_t* cr, double ol) {
                Rng rng(seed);
                for (int i = 0; i < 9; ++i) {
                    Place p(cr, rng.uniform(22, 78), rng.uniform(22, 78), rng.uniform(0, M_PI));
                    // Centred on the origin, so that the turn of the Place keeps each piece where
                    // it was put. The height is 0.8 of the width: 14 gives 14 x 11.2.
                    shape(cr, [=](cairo_t* k) { pathRoundedRect(k, -size / 2, -size / 2, size, size * 0.8, 4); }, c,
                          ol * 0.8, 0.3, 0.1);
                }
            }};
}

Item spinach() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                // The second leaf is painted over the first, and its steeper angle keeps both tips
                // visible.
                leaf(cr, 20, 70, deg(-40), 70, 46, hex(0x2E7D32), ol);
                leaf(cr, 44, 86, deg(-75), 62, 40, hex(0x388E3C), ol);
            }};
}

Item walnuts() {
    return {110, 90, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{36, 44}, {76, 48}};
                for (const auto& xy : at) {
                    const auto x = xy.first;
                    const auto y = xy.second;  // named: lambdas capture them
                    // The x position serves as seed, 36 and 76, which gives the two halves
                    // different edges. The wavy lines are drawn relative to the same centre.
                    blob(cr, wobbly(x, y, 26, 22, 12, 0.1, int(x)), hex(0xB07842), ol);
                    line(cr, [=](cairo_t* k) {
                        cairo_move_to(k, x - 16, y - 6);
                        cairo_curve_to(k, x - 6, y + 4, x + 6, y - 12, x + 16, y - 2);
                        cairo_move_to(k, x - 14, y + 8);
                        cairo_curve_to(k, x - 4, y + 14, x + 6, y + 2, x + 14, y + 10);
                    }, ol * 0.8, hex(0x7A4E26));
                }
            }};
}

Item butterPat() {
    return {90, 80, "", [](cairo_t* cr, double ol) {
                // The flat pool comes first and reaches out below the block, so the butter looks
                // as if it had begun to melt.
                shape(cr, [](cairo_t* k) {
                    pathBlob(k, {{12, 44}, {20, 66}, {46, 70}, {76, 62}, {80, 40}, {60, 34}, {30, 34}});
                }, hex(0xFFF1A8), ol, 0.3, 0.1);
                shape(cr, [](cairo_t* k) { pathRoundedRect(k, 22, 14, 46, 38, 7); }, hex(0xFFE066), ol, 0.45);
            }};
}

Item truffleSlices() {
    return {110, 100, "", [](cairo_t* cr, double ol) {
                const Pt at[] = {{36, 38}, {74, 42}, {52, 72}};
                for (const auto& xy : at) {
                    const auto x = xy.first;
                    const auto y = xy.second;  // named: lambdas capture them
                    // Seeded by y: 38, 42 and 72 differ, so the slices do as well. The pale veins
                    // repeat the same pattern on each.
                    blob(cr, wobbly(x, y, 22, 20, 10, 0.08, int(y)), hex(0x4A3226), ol);
                    line(cr, [=](cairo_t* k) {
                        cairo_move_to(k, x - 14, y - 4);
                        cairo_curve_to(k, x - 4, y - 12, x + 2, y + 8, x + 14, y);
                        cairo_move_to(k, x - 8, y + 10);
                        cairo_curve_to(k, x, y + 4, x + 4, y + 12, x + 10, y + 10);
                    }, ol * 0.7, hex(0xD8C3A5));
                }
            }};
}

// Many entries reuse the topping functions with other colours or counts. Changing one of those
// functions changes the pizza pictures as well. Entry 4, the shrimp, goes on the category tile.
std::vector<Item> risottoItems() {
    return {
        named("parmesan shavings", shavings(hex(0xFFF3C4), 41)),
        named("two basil leaves", basilLeaves(2)),
        named("a parsley sprig", parsley()),
        named("a brown mushroom", wholeMushroom()),
        named("a curled shrimp", shrimp()),
        named("green peas", berryCluster(hex(0x7CB342), 6, false)),
        named("asparagus tips", asparagus()),
        named("a lemon wedge", lemonWedge()),
        named("two cherry tomatoes", wholeTomatoes()),
        named("pumpkin cubes", cubes(hex(0xF57C00))),
        named("carrot coins", coinSlices(hex(0xF57C00), hex(0xFFA040), 2)),
        named("zucchini slices", coinSlices(hex(0x2E7D32), hex(0xE6F2C0), 3)),
        named("corn kernels", corn()),
        named("bacon bits", bits(hex(0xD9544D), 131, 14)),
        named("grilled chicken pieces", chicken()),
        named("seared scallops", coinSlices(hex(0xD9A05B), hex(0xFFF3DA), 4)),
        named("a rosemary sprig", rosemary()),
        named("spring onion rings", rings(hex(0x9CCC65), Color{0, 0, 0, 0}, 3, 15, 9, false)),
        named("broccoli florets", broccoli()),
        named("spinach leaves", spinach()),
        named("yellow pepper strips", pepperStrips(hex(0xFFC928))),
        named("black olive rings", rings(hex(0x3B2A33), Color{0, 0, 0, 0}, 3, 20, 9, false)),
        named("walnut halves", walnuts()),
        named("a pat of butter", butterPat()),
        named("truffle slices", truffleSlices()),
    };
}

// ---------------------------------------------------------------------------------------------
// Cutlery: a fork, spoon or pair of chopsticks lying tilted across the dish.

enum class Cutlery { Fork, Spoon, Chopsticks };
// Decoration for the handles of forks and spoons. Chopsticks carry bands in their place and ignore
// this value.
enum class Deco { None, Stripes, Dots, Heart, Star };

// For forks and spoons head colours the metal end and handle the grip. For chopsticks handle is
// the stick's colour and head that of its two bands.
struct CutleryLook {
    Cutlery kind;
    Color head, handle;
    Deco deco;
};

// One utensil along the y axis, tip at y = -140, handle end at y = +140.
void utensil(cairo_t* cr, const CutleryLook& l, double ol) {
    // Narrow at the neck and wide at the rounded end. It is used three times: for the fill, as the
    // clip for the decoration and for the final outline.
    auto handle = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -5, -30);
        cairo_curve_to(k, -8, 20, -16, 60, -15, 122);
        cairo_curve_to(k, -15, 142, 15, 142, 15, 122);
        cairo_curve_to(k, 16, 60, 8, 20, 5, -30);
        cairo_close_path(k);
    };
    if (l.kind == Cutlery::Fork) {
        shape(cr, [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -22, -140);
            // Four tines, 13.3 apart: 6 for the tine and 7.3 for the gap. Each round goes across
            // one tip, down to y = -95 and, except after the last, along the gap and up to the
            // next tine.
            for (int t = 0; t < 4; ++t) {
                double x = -22 + t * 13.3;
                cairo_line_to(k, x, -140);
                cairo_curve_to(k, x + 1, -143, x + 5, -143, x + 6, -140);
                cairo_line_to(k, x + 6, -95);
                if (t < 3) {
                    cairo_line_to(k, x + 7.3, -95);
                    cairo_line_to(k, x + 7.3, -140);
                }
            }
            cairo_line_to(k, 22, -140);
            cairo_line_to(k, 22, -88);
            cairo_curve_to(k, 22, -62, 8, -52, 6, -26);
            cairo_line_to(k, -6, -26);
            cairo_curve_to(k, -8, -52, -22, -62, -22, -88);
            cairo_close_path(k);
        }, l.head, ol, 0.35);
    } else {
        shape(cr, [](cairo_t* k) {
            // Bowl and neck go into one path, so they are styled together. The neck begins at y =
            // -64, inside the bowl that ends at -60.
            pathEllipse(k, 0, -100, 24, 40);
            cairo_new_sub_path(k);
            cairo_rectangle(k, -5, -64, 10, 40);
        }, l.head, ol, 0.4);
        flat(cr, [](cairo_t* k) { pathEllipse(k, 2, -96, 15, 28); }, tint(l.head, -0.12));
    }
    shape(cr, handle, l.handle, ol, 0.3);
    // The decoration is clipped to the handle, so stripes and dots can be placed without regard to
    // its changing width.
    cairo_save(cr);
    cairo_new_path(cr);
    handle(cr);
    cairo_clip(cr);
    // Keeps the decoration visible on any handle. The channel sum is 3 for white; above 2.2 the
    // mark is a darker tone, otherwise a lighter one. The gold handle adds up to about 2.0 and so
    // gets light marks.
    Color d = tint(l.handle, l.handle.r + l.handle.g + l.handle.b > 2.2 ? -0.35 : 0.55);
    switch (l.deco) {
        case Deco::Stripes:
            // Stripes 40 wide, more than the handle at its widest, from y = 20 to 117 in steps of
            // 22. The clip cuts them to shape.
            for (int i = 0; i < 5; ++i) flat(cr, [i](cairo_t* k) { cairo_rectangle(k, -20, 20 + i * 22, 40, 9); }, d);
            break;
        case Deco::Dots:
            for (int i = 0; i < 5; ++i) dot(cr, (i % 2) ? 4 : -4, 10 + i * 24, 4.5, d);
            break;
        case Deco::Heart: shape(cr, [](cairo_t* k) { pathHeart(k, 0, 110, 22); }, d, ol * 0.7, 0.3, 0); break;
        case Deco::Star: shape(cr, [](cairo_t* k) { pathStar(k, 0, 110, 12, 5.5, 5); }, d, ol * 0.7, 0.3, 0); break;
        case Deco::None: break;
    }
    cairo_restore(cr);
    // The outline again, since the decoration may have covered its inner half.
    shape(cr, handle, withAlpha(l.handle, 0), ol, 0, 0);
}

void chopstick(cairo_t* cr, Color c, Color band, double ol) {
    // Tapers from 6 pixels at the tip to 16 at the other end. The bands are 16 wide and may stand
    // out beyond the narrower part by a hair, which the second outline covers.
    auto stick = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -3, -140);
        cairo_line_to(k, 3, -140);
        cairo_line_to(k, 8, 138);
        cairo_line_to(k, -8, 138);
        cairo_close_path(k);
    };
    shape(cr, stick, c, ol, 0.3);
    flat(cr, [](cairo_t* k) { cairo_rectangle(k, -8, 70, 16, 12); }, band);
    flat(cr, [](cairo_t* k) { cairo_rectangle(k, -8, 92, 16, 5); }, band);
    shape(cr, stick, withAlpha(c, 0), ol, 0, 0);
}

Item cutlery(CutleryLook l) {
    return {190, 320, "", [=](cairo_t* cr, double ol) {
                if (l.kind == Cutlery::Chopsticks) {
                    {
                        // The inner block ends this Place before the next one starts. Otherwise
                        // the second stick would be moved and turned on top of the first one's
                        // frame.
                        Place p(cr, 84, 160, deg(18));
                        chopstick(cr, l.handle, l.head, ol);
                    }
                    Place p(cr, 112, 162, deg(26));
                    chopstick(cr, l.handle, l.head, ol);
                    return;
                }
                // A utensil 280 long, turned by 22 degrees about the middle of the canvas, takes
                // up about 260 of the 320 pixels in height.
                Place p(cr, 95, 160, deg(22));
                utensil(cr, l, ol);
            }};
}

std::vector<Item> forkItems() {
    const Color steel = pal::steel, gold = hex(0xF2C14E), wood = hex(0xD7A05E);
    // Shortens the table below to kind, head colour, handle colour and decoration. For chopsticks
    // the first colour is the bands and the second the stick.
    auto f = [](Cutlery k, Color h, Color hd, Deco d) { return cutlery(CutleryLook{k, h, hd, d}); };
    using C = Cutlery;
    using D = Deco;
    return {
        named("a steel fork", f(C::Fork, steel, steel, D::None)),
        named("a golden fork", f(C::Fork, gold, gold, D::None)),
        named("a pink plastic fork with dots", f(C::Fork, pal::berry, pal::berry, D::Dots)),
        named("a blue plastic fork", f(C::Fork, pal::sky, pal::sky, D::Stripes)),
        named("a green plastic fork with a star", f(C::Fork, pal::basil, pal::basil, D::Star)),
        named("a wooden fork", f(C::Fork, wood, wood, D::None)),
        named("a steel fork with a red handle", f(C::Fork, steel, pal::tomato, D::None)),
        named("a steel fork with a yellow heart handle", f(C::Fork, steel, pal::cheese, D::Heart)),
        named("a steel fork with a striped purple handle", f(C::Fork, steel, hex(0xA374D5), D::Stripes)),
        named("a steel fork with a sky-blue star handle", f(C::Fork, steel, pal::sky, D::Star)),
        named("a steel spoon", f(C::Spoon, steel, steel, D::None)),
        named("a golden spoon", f(C::Spoon, gold, gold, D::Heart)),
        named("a pink plastic spoon", f(C::Spoon, pal::berry, pal::berry, D::Heart)),
        named("a yellow plastic spoon with dots", f(C::Spoon, pal::cheese, pal::cheese, D::Dots)),
        named("a wooden spoon", f(C::Spoon, wood, wood, D::None)),
        named("a steel spoon with a green handle", f(C::Spoon, steel, pal::basil, D::Stripes)),
        named("red chopsticks", f(C::Chopsticks, pal::cheese, pal::tomato, D::None)),
        named("black chopsticks with gold bands", f(C::Chopsticks, gold, hex(0x3A2A2A), D::None)),
        named("wooden chopsticks", f(C::Chopsticks, pal::tomato, wood, D::None)),
        named("pink chopsticks", f(C::Chopsticks, kWhite, pal::berry, D::None)),
    };
}

// ---------------------------------------------------------------------------------------------
// Patterns shared by plates, napkins and backgrounds: drawn over a clip the caller sets.

enum class Pattern { Plain, Stripes, Dots, Checks, Hearts, Stars, Flowers, Diamonds, Tiles, Waves };

// Fills (x0, y0)-(x1, y1) with motifs of about `cell` size in colour c.
void pattern(cairo_t* cr, Pattern p, double x0, double y0, double x1, double y1, double cell, Color c) {
    // cell must be above 0, because the loops advance by it and would not end otherwise. Motifs
    // may reach past the given area; the callers' clips cut them off.
    switch (p) {
        case Pattern::Plain: break;
        case Pattern::Stripes:
            // A stripe takes 45 percent of a cell: with cell = 70 it is 31.5 wide and the gap
            // 38.5.
            for (double x = x0; x < x1; x += cell) flat(cr, [=](cairo_t* k) { cairo_rectangle(k, x, y0, cell * 0.45, y1 - y0); }, c);
            break;
        case Pattern::Checks:
            // Gingham: translucent bands both ways, darker where they cross.
            for (double x = x0; x < x1; x += cell)
                flat(cr, [=](cairo_t* k) { cairo_rectangle(k, x, y0, cell / 2, y1 - y0); }, withAlpha(c, c.a * 0.55));
            // The second set of bands crosses the first. With a solid c one band covers 55
            // percent, and where two meet the cover is 1 - 0.45 x 0.45, about 80 percent.
            for (double y = y0; y < y1; y += cell)
                flat(cr, [=](cairo_t* k) { cairo_rectangle(k, x0, y, x1 - x0, cell / 2); }, withAlpha(c, c.a * 0.55));
            break;
        case Pattern::Tiles:
            // Only the joints are drawn, at 6 percent of a cell, so the wall colour below becomes
            // the tile. A cell of 80 gives joints of 4.8 pixels.
            for (double x = x0; x < x1; x += cell)
                line(cr, [=](cairo_t* k) { cairo_move_to(k, x, y0); cairo_line_to(k, x, y1); }, cell * 0.06, c);
            for (double y = y0; y < y1; y += cell)
                line(cr, [=](cairo_t* k) { cairo_move_to(k, x0, y); cairo_line_to(k, x1, y); }, cell * 0.06, c);
            break;
        case Pattern::Waves:
            for (double y = y0; y < y1; y += cell)
                line(cr, [=](cairo_t* k) {
                    cairo_move_to(k, x0, y);
                    // One cell holds a rise and a dip. The comma joins the two curve calls into a
                    // single statement, which is the whole body of this loop; a semicolon there
                    // would leave the second curve outside it.
                    for (double x = x0; x < x1; x += cell)
                        cairo_curve_to(k, x + cell * 0.25, y - cell * 0.22, x + cell * 0.25, y - cell * 0.22, x + cell * 0.5, y),
                            cairo_curve_to(k, x + cell * 0.75, y + cell * 0.22, x + cell * 0.75, y + cell * 0.22, x + cell, y);
                }, cell * 0.12, c);
            break;
        default: {
            // Dots, hearts, stars, diamonds and flowers share this grid. Odd rows start half a
            // cell further in, so motifs stand between those above. Both loops run one cell beyond
            // the area, so motifs cut by the right and lower edges are not missing.
            int row = 0;
            for (double y = y0; y < y1 + cell; y += cell, ++row)
                for (double x = x0 + ((row % 2) ? cell / 2 : 0); x < x1 + cell; x += cell) {
                    double r = cell * 0.22;
                    if (p == Pattern::Dots) dot(cr, x, y, r, c);
                    if (p == Pattern::Hearts) flat(cr, [=](cairo_t* k) { pathHeart(k, x, y, r * 2.4); }, c);
                    if (p == Pattern::Stars) flat(cr, [=](cairo_t* k) { pathStar(k, x, y, r * 1.3, r * 0.6, 5); }, c);
                    if (p == Pattern::Diamonds)
                        flat(cr, [=](cairo_t* k) {
                            // As wide and as high as a cell, so neighbours in a row touch at their
                            // points.
                            pathPolygon(k, {{x, y - cell / 2}, {x + cell / 2, y}, {x, y + cell / 2}, {x - cell / 2, y}});
                        }, c);
                    if (p == Pattern::Flowers) {
                        // Five petals round the centre at 0.9 r, then a paler middle that covers
                        // the spot where they meet.
                        for (int i = 0; i < 5; ++i) {
                            double a = i * 2 * M_PI / 5;
                            dot(cr, x + r * 0.9 * cos(a), y + r * 0.9 * sin(a), r * 0.6, c);
                        }
                        dot(cr, x, y, r * 0.5, tint(c, 0.6));
                    }
                }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Plates: round plates seen from the front at a slant, standing on the table.

struct PlateLook {
    // body is the colour of the plate's thick edge below, rim the upper surface out to the edge
    // and well the flat middle. motif colours the rim pattern and plays no part when that is
    // Plain.
    Color body, rim, well;
    Pattern rimPattern;
    Color motif;
    bool scalloped;
};

Item plate(PlateLook l) {
    // 540 x 250: the dish is drawn on it from 40 px above the plate's bottom edge, so the
    // well (about 380 x 144) is where the food sits.
    return {540, 250, "", [=](cairo_t* cr, double ol) {
                // The outline is an ellipse, 516 x 208, for the slanted view. The well and the rim
                // motifs are fractions of rx and ry, so they follow if the plate is resized.
                const double cx = 270, cy = 116, rx = 258, ry = 104;
                groundShadow(cr, cx, cy + 30, rx + 4, ry + 8, 0.22);
                auto outer = [=](cairo_t* k, double dy) {
                    if (!l.scalloped) return pathEllipse(k, cx, cy + dy, rx, ry);
                    std::vector<Pt> pts;
                    for (int i = 0; i < 64; ++i) {
                        // A scalloped edge pulls every second of 64 points in to 0.975, which on
                        // the long side is 251.6 against 258.
                        double a = i * 2 * M_PI / 64, w = (i % 2) ? 1.0 : 0.975;
                        pts.push_back({cx + rx * w * cos(a), cy + dy + ry * w * sin(a)});
                    }
                    pathBlob(k, pts);
                };
                // The same outline 16 pixels lower in a darker tone. The rim painted over it
                // leaves a strip at the bottom, and that gives the plate its thickness.
                shape(cr, [&](cairo_t* k) { outer(k, 16); }, tint(l.body, -0.2), ol, 0, 0.2);
                shape(cr, [&](cairo_t* k) { outer(k, 0); }, l.rim, ol, 0.25, 0.12);
                cairo_save(cr);
                cairo_new_path(cr);
                outer(cr, 0);
                // Edge and well in one path with the even-odd rule make a clip of the band between
                // them, so no motif runs into the well. The fill rule returns to its old value
                // with the restore.
                pathEllipse(cr, cx, cy + 2, rx * 0.74, ry * 0.72);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_clip(cr);
                if (l.rimPattern != Pattern::Plain) {
                    // Motifs round the rim on the ellipse between the edge and the well.
                    int n = 22;
                    for (int i = 0; i < n; ++i) {
                        // Halfway between the well's edge and the plate's: 0.87 lies in the middle
                        // of 0.74 and 1, and 0.86 in the middle of 0.72 and 1. The extra 1 is half
                        // of the well's shift of 2.
                        double a = i * 2 * M_PI / n, x = cx + rx * 0.87 * cos(a), y = cy + 1 + ry * 0.86 * sin(a);
                        double r = 11;
                        switch (l.rimPattern) {
                            case Pattern::Dots: dot(cr, x, y, r * 0.7, l.motif); break;
                            case Pattern::Hearts: flat(cr, [=](cairo_t* k) { pathHeart(k, x, y, r * 2); }, l.motif); break;
                            case Pattern::Stars: flat(cr, [=](cairo_t* k) { pathStar(k, x, y, r * 1.1, r * 0.5, 5); }, l.motif); break;
                            case Pattern::Flowers:
                                for (int j = 0; j < 5; ++j)
                                    dot(cr, x + 6 * cos(j * 1.2566), y + 6 * sin(j * 1.2566), 4.5, l.motif);
                                dot(cr, x, y, 3.5, pal::cheese);
                                break;
                            case Pattern::Stripes:
                                // Spokes rather than parallel bars: both ends lie on the same
                                // angle, at 0.78 and 0.97 of the long side, so the stripes spread
                                // outwards.
                                line(cr, [=](cairo_t* k) {
                                    cairo_move_to(k, cx + rx * 0.78 * cos(a), cy + 1 + ry * 0.76 * sin(a));
                                    cairo_line_to(k, cx + rx * 0.97 * cos(a), cy + 1 + ry * 0.96 * sin(a));
                                }, 8, l.motif);
                                break;
                            default: break;
                        }
                    }
                    // These two patterns are not made of single motifs. They become two rings at
                    // 0.8 and 0.94 of the plate's size, thick for Waves and thin for Checks.
                    if (l.rimPattern == Pattern::Waves || l.rimPattern == Pattern::Checks)
                        for (double k2 : {0.8, 0.94})
                            line(cr, [=](cairo_t* k) { pathEllipse(k, cx, cy + 1, rx * k2, ry * k2); },
                                 l.rimPattern == Pattern::Waves ? 6 : 3, l.motif);
                }
                cairo_restore(cr);
                // The well, a little lower on the far side so the plate reads as a bowl.
                shape(cr, [=](cairo_t* k) { pathEllipse(k, cx, cy + 2, rx * 0.74, ry * 0.72); }, l.well, ol * 0.8, 0, 0);
                // The shade under the far rim is a crescent between two elliptical arcs. Each is a
                // unit circle under its own scale; the path survives the restores, so both arcs
                // end up in one outline. The second runs backwards, 12 pixels lower and flatter,
                // and closes it.
                flat(cr, [=](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_save(k);
                    cairo_translate(k, cx, cy + 2);
                    cairo_scale(k, rx * 0.74, ry * 0.72);
                    cairo_arc(k, 0, 0, 1, M_PI * 1.08, M_PI * 1.92);
                    cairo_restore(k);
                    cairo_save(k);
                    cairo_translate(k, cx, cy + 14);
                    cairo_scale(k, rx * 0.7, ry * 0.6);
                    cairo_arc_negative(k, 0, 0, 1, M_PI * 1.9, M_PI * 1.1);
                    cairo_restore(k);
                    cairo_close_path(k);
                }, withAlpha(tint(l.well, -0.5), 0.12));
                flat(cr, [=](cairo_t* k) { pathEllipse(k, cx - rx * 0.45, cy - ry * 0.55, 40, 9); }, withAlpha(kWhite, 0.5));
            }};
}

std::vector<Item> plateItems() {
    // Here cr is the cream colour and not a cairo context as elsewhere in this code.
    const Color w = hex(0xFFFFFF), cr = pal::cream;
    // Arguments run body, rim, well, pattern, motif colour, scalloped edge. A gold edge round a
    // white plate comes from giving body and rim the gold and the well white.
    auto P = [](Color body, Color rim, Color well, Pattern p, Color m, bool sc = false) {
        return plate(PlateLook{body, rim, well, p, m, sc});
    };
    using Pa = Pattern;
    return {
        named("a plain white plate", P(w, w, hex(0xF7F4EE), Pa::Plain, w)),
        named("a white plate with blue dots on the rim", P(w, w, hex(0xF7F4EE), Pa::Dots, hex(0x4FA3E0))),
        named("a white plate with red hearts on the rim", P(w, w, hex(0xF7F4EE), Pa::Hearts, pal::tomato)),
        named("a white plate with yellow stars on the rim", P(w, w, hex(0xF7F4EE), Pa::Stars, hex(0xF5B82E))),
        named("a white plate with a blue double ring", P(w, w, hex(0xF7F4EE), Pa::Checks, hex(0x3C7DC4))),
        named("a pink plate", P(hex(0xFFB3C8), hex(0xFFB3C8), hex(0xFFE4EC), Pa::Plain, w)),
        named("a pink plate with white dots", P(hex(0xFF9EBB), hex(0xFF9EBB), hex(0xFFE4EC), Pa::Dots, w)),
        named("a sky-blue plate with white stars", P(pal::sky, pal::sky, hex(0xE3F5FD), Pa::Stars, w)),
        named("a mint plate with flowers", P(hex(0xA8E6CF), hex(0xA8E6CF), hex(0xEAFBF3), Pa::Flowers, pal::berry)),
        named("a yellow plate with orange stripes", P(hex(0xFFE58A), hex(0xFFE58A), hex(0xFFF8DC), Pa::Stripes, hex(0xF59E2E))),
        named("a cream plate with a scalloped edge", P(cr, cr, hex(0xFFFBF2), Pa::Plain, cr, true)),
        named("a scalloped plate with pink hearts", P(w, w, hex(0xFAF6F0), Pa::Hearts, pal::berry, true)),
        named("a gold-rimmed white plate", P(hex(0xF2C14E), hex(0xF2C14E), w, Pa::Plain, w)),
        named("a white plate with a green striped rim", P(w, w, hex(0xF7F4EE), Pa::Stripes, pal::basil)),
        named("a lilac plate with white hearts", P(hex(0xC9B3F0), hex(0xC9B3F0), hex(0xF1EBFC), Pa::Hearts, w)),
        named("a red plate with white dots", P(hex(0xE8574C), hex(0xE8574C), hex(0xFFF1EE), Pa::Dots, w)),
        named("a wooden plate", P(hex(0xC68A55), hex(0xC68A55), hex(0xE2B583), Pa::Waves, hex(0xA86F3E))),
        named("an orange plate with yellow flowers", P(hex(0xFFB074), hex(0xFFB074), hex(0xFFF0E2), Pa::Flowers, pal::cheese)),
        named("a navy plate with golden stars", P(hex(0x5B6FB8), hex(0x5B6FB8), hex(0xE9EDFA), Pa::Stars, hex(0xFFD34E))),
        named("a white plate with a rainbow stripe rim", P(w, w, hex(0xF7F4EE), Pa::Waves, hex(0xFF8FB1))),
    };
}

// ---------------------------------------------------------------------------------------------
// Napkins: a folded cloth napkin in the bottom-right corner of the table.

Item napkin(Pattern p, Color c) {
    // The picture's bottom-right corner sits on the screen's corner; the napkin lies a little
    // turned, with a folded-back corner, clear of the pizza in the middle.
    return {300, 240, "", [=](cairo_t* cr, double ol) {
                // Drawn before the Place, so the shadow stays level while the cloth is turned by
                // -8 degrees.
                groundShadow(cr, 160, 140, 140, 92, 0.18);
                Place pl(cr, 158, 128, deg(-8));
                // A rectangle without its lower right corner: the slanted side from (126, 28) to
                // (30, 84) is where the cloth is folded back.
                auto cloth = [](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, -120, -78);
                    cairo_line_to(k, 124, -84);
                    cairo_line_to(k, 126, 28);
                    cairo_line_to(k, 30, 84);
                    cairo_line_to(k, -118, 82);
                    cairo_close_path(k);
                };
                // Plain cloth takes the colour as it is, and patterned cloth a slightly lighter
                // one below white motifs. Checks work the other way round: the cloth becomes white
                // and the colour goes into the bands.
                Color base = (p == Pattern::Plain || p == Pattern::Checks) ? c : tint(c, 0.15);
                Color motif = (p == Pattern::Checks) ? tint(kWhite, 0) : kWhite;
                if (p == Pattern::Checks) base = kWhite;
                shape(cr, cloth, base, ol, 0.1, 0.15);
                cairo_save(cr);
                cairo_new_path(cr);
                cloth(cr);
                cairo_clip(cr);
                // Checked cloth passes c itself with cells of 36. The others use white at 85
                // percent, with 30 for stripes and 40 for the rest; for Plain the call paints
                // nothing. The clip set above trims the motifs at the cloth's edge.
                if (p == Pattern::Checks)
                    pattern(cr, p, -140, -100, 140, 100, 36, c);
                else
                    pattern(cr, p, -140, -100, 140, 100, p == Pattern::Stripes ? 30 : 40, withAlpha(motif, 0.85));
                // Hem line.
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, -110, -68);
                    cairo_line_to(k, 114, -74);
                    cairo_line_to(k, 116, 22);
                }, 2.5, withAlpha(kWhite, 0.8));
                line(cr, [](cairo_t* k) {
                    cairo_move_to(k, -2, -81);
                    cairo_line_to(k, 0, 83);
                }, ol * 0.9, withAlpha(pal::outline, 0.35));
                cairo_restore(cr);
                // The pattern covered the inner half of the outline: draw it again on top.
                line(cr, cloth, ol, pal::outline);
                // The folded-back corner.
                shape(cr, [](cairo_t* k) {
                    // The flap starts and ends on the two corners of the slanted side and bulges
                    // inwards to (74, 10), so it closes exactly against the cut edge.
                    cairo_move_to(k, 126, 28);
                    cairo_line_to(k, 30, 84);
                    cairo_curve_to(k, 60, 40, 70, 30, 74, 10);
                    cairo_close_path(k);
                }, p == Pattern::Checks ? tint(c, 0.45) : tint(base, -0.12), ol, 0.15, 0);
            }};
}

std::vector<Item> napkinItems() {
    // Pattern and colour come from two short tables: i / 5 picks the pattern and i % 5 the colour.
    // Number 17 is pattern 3 and colour 2, a green checked napkin. The names have to stay in the
    // same order as the values they describe.
    const Pattern ps[] = {Pattern::Plain, Pattern::Stripes, Pattern::Dots, Pattern::Checks, Pattern::Hearts, Pattern::Stars};
    const char* pn[] = {"plain", "striped", "dotted", "checked", "heart", "star"};
    // Blue first, so the default napkin (15, blue gingham) stands out on the red pizza tablecloth.
    const Color cs[] = {hex(0x4FA3E0), hex(0xE8483B), hex(0x5BBF4A), hex(0xF5B82E), hex(0xFF8FB1)};
    const char* cn[] = {"blue", "red", "green", "yellow", "pink"};
    std::vector<Item> v;
    // Six patterns times five colours. A change to either table's length has to change this count
    // and the divisor as well.
    for (int i = 0; i < 30; ++i) {
        Item it = napkin(ps[i / 5], cs[i % 5]);
        it.what = std::string("a folded ") + cn[i % 5] + " " + pn[i / 5] + " napkin";
        v.push_back(it);
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// Table backgrounds: the wall behind the table, full screen.

struct WallLook {
    // The upper wall has a base colour and a pattern with its own colour and cell size; the panel
    // has one colour, from which its frames and rail are tinted. cell has to be positive for
    // patterns that repeat.
    Color wall;
    Pattern p;
    Color motif;
    double cell;
    Color panel;  // the lower wall panel
};

// 1400 x 720 covers every screen from 4:3 to 19.5:9 when centred on the design area; the
// wall's lower panel and chair rail sit where the table covers them on the narrowest screens.
void drawWall(cairo_t* cr, const WallLook& l) {
    const double W = 1400, H = 720;
    flat(cr, [=](cairo_t* k) { cairo_rectangle(k, 0, 0, W, H); }, l.wall);
    cairo_save(cr);
    // The pattern fills only the upper 470 pixels. The clip is needed because motifs run on for up
    // to a cell beyond that line and would spill onto the panel.
    cairo_rectangle(cr, 0, 0, W, 470);
    cairo_clip(cr);
    pattern(cr, l.p, 0, 0, W, 470, l.cell, l.motif);
    cairo_restore(cr);
    // The lower panel with its chair rail, then soft light falling from the upper left.
    flat(cr, [=](cairo_t* k) { cairo_rectangle(k, 0, 470, W, H - 470); }, l.panel);
    // Frames 110 wide every 140 pixels, which leaves gaps of 30. The tenth starts at x = 1300 and
    // runs off the right edge.
    for (double x = 40; x < W; x += 140)
        line(cr, [=](cairo_t* k) { pathRoundedRect(k, x, 500, 110, 190, 10); }, 4, tint(l.panel, -0.1));
    // The rail covers y = 455 to 477 and so hides the seam at 470, together with any motif that
    // the clip cut there.
    flat(cr, [=](cairo_t* k) { cairo_rectangle(k, 0, 455, W, 22); }, tint(l.panel, 0.25));
    line(cr, [=](cairo_t* k) {
        cairo_move_to(k, 0, 477);
        cairo_line_to(k, W, 477);
    }, 3, tint(l.panel, -0.25));
    // White light from 25 percent within 50 pixels of (300, 80) down to nothing at 900. Beyond the
    // last stop the gradient keeps its clear end colour, so painting the whole canvas leaves the
    // far corner as it was.
    cairo_pattern_t* g = cairo_pattern_create_radial(300, 80, 50, 300, 80, 900);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context keeps its own reference to the source, so the creator's can go.
    cairo_pattern_destroy(g);
}

// A square piece of the wall with the top of its panel, as a rounded tile: the strip icon.
void drawWallTile(cairo_t* cr, const WallLook& l, double x, double y, double side, double, double ol) {
    // The tile shows 300 x 300 pixels of wall. With a side of 80 the scale is about 0.27. The
    // unnamed argument is not used, as the tile is always square.
    double s = side / 300.0;
    cairo_save(cr);
    // Clipped before the scale is set, so the rounded corner is measured in tile pixels. drawWall
    // covers its full 1400 x 720 and relies on this clip to stay inside the tile.
    pathRoundedRect(cr, x, y, side, side, side * 0.14);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Brings wall point (550, 240) to the tile's corner. The visible piece reaches down to y = 540
    // and so includes the rail and the start of the panel.
    cairo_translate(cr, -550, -240);
    drawWall(cr, l);
    cairo_restore(cr);
    // After the restore, so the outline keeps the width ol and is neither scaled nor clipped.
    line(cr, [=](cairo_t* k) { pathRoundedRect(k, x, y, side, side, side * 0.14); }, ol, pal::outline);
}

struct Background {
    std::string what;
    WallLook look;
};

std::vector<Background> backgrounds() {
    // Takes plain hex numbers for wall and panel, and finished colours for the motif, since many
    // motifs need their own alpha.
    auto L = [](uint32_t wall, Pattern p, Color motif, double cell, uint32_t panel) {
        return WallLook{hex(wall), p, motif, cell, hex(panel)};
    };
    using Pa = Pattern;
    // White at 55 percent takes on some of the wall's colour, so one value suits many walls. The
    // plain wall passes it too, but draws no motif.
    const Color wA = withAlpha(kWhite, 0.55);
    return {
        {"cream wall with pink stripes", L(0xFFF3E4, Pa::Stripes, hex(0xFFD6DF, 0.8), 70, 0xE9C9A8)},
        {"sky-blue wall with white dots", L(0xD6EEFA, Pa::Dots, wA, 70, 0xB9D7EA)},
        {"mint wall with white hearts", L(0xDDF3E6, Pa::Hearts, wA, 90, 0xB8DDC6)},
        {"lemon wall with white stars", L(0xFFF4C8, Pa::Stars, wA, 90, 0xEBD89C)},
        {"pink gingham wall", L(0xFFF0F3, Pa::Checks, hex(0xFFB8C8, 0.5), 80, 0xF0C2CD)},
        {"blue and white kitchen tiles", L(0xEEF6FB, Pa::Tiles, hex(0xA9CCE3), 80, 0x9FC3DB)},
        {"peach wall with flowers", L(0xFFE6D6, Pa::Flowers, hex(0xFFBFA3, 0.8), 100, 0xE8BFA5)},
        {"lilac wall with diamonds", L(0xEFE6FA, Pa::Diamonds, hex(0xDCCBF3, 0.8), 90, 0xCDBDE6)},
        {"cream wall with blue waves", L(0xFDF7EA, Pa::Waves, hex(0xBFE3F5), 80, 0xDCC6A5)},
        {"plain warm wall", L(0xFBE9D3, Pa::Plain, wA, 80, 0xD9B08C)},
        {"green wall with white stripes", L(0xE4F2D9, Pa::Stripes, wA, 80, 0xC2DDB0)},
        {"yellow wall with orange dots", L(0xFFF1CF, Pa::Dots, hex(0xFFD39A, 0.8), 80, 0xE8C98E)},
        {"blue wall with yellow stars", L(0xDCE8FA, Pa::Stars, hex(0xFFE9A0, 0.9), 100, 0xB8C9E6)},
        {"pink wall with white hearts", L(0xFFE3EC, Pa::Hearts, wA, 80, 0xEFBCCB)},
        {"red and white gingham wall", L(0xFFF5F2, Pa::Checks, hex(0xF6A49B, 0.45), 90, 0xE5A89E)},
        {"mint kitchen tiles", L(0xE9F7EF, Pa::Tiles, hex(0xB3DCC4), 70, 0xA8D2B8)},
        {"sky wall with white flowers", L(0xDFF2FB, Pa::Flowers, wA, 110, 0xB5D9EC)},
        {"cream wall with green diamonds", L(0xFDF6E6, Pa::Diamonds, hex(0xD6EDC4, 0.8), 100, 0xD9C29F)},
        {"peach wall with white waves", L(0xFFE9DC, Pa::Waves, wA, 90, 0xE6BFA8)},
        {"lilac wall with white dots", L(0xF0E8FB, Pa::Dots, wA, 90, 0xCFC0E8)},
    };
}

// ---------------------------------------------------------------------------------------------
// Variants made from any item: the baked topping and the strip icon.

// Draws the item shrunk a little and toasted: every piece browns towards its own edges (the
// item's alpha, blurred, tells how far a pixel is from an edge) and gets a few darker spots.
void drawBaked(cairo_t* cr, const Item& it, double ol, uint32_t seed) {
    int w = it.w, h = it.h;
    // A surface of its own, because browning needs the finished pixels of this item alone, without
    // whatever the target already holds.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(s);
    // Shrinks about the centre: move it to the origin, scale, move it back. An item 100 wide
    // becomes 92, with 4 pixels free on each side.
    cairo_translate(c, w / 2.0, h / 2.0);
    cairo_scale(c, 0.92, 0.92);
    cairo_translate(c, -w / 2.0, -h / 2.0);
    it.draw(c, ol);
    cairo_destroy(c);
    // Finishes pending drawing before the bytes are read directly; the matching mark_dirty comes
    // after they have been changed.
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    // Rows may be padded, so they are reached by the stride in bytes and not by w times 4.
    int stride = cairo_image_surface_get_stride(s);
    // a starts as the item's alpha from 0 to 1; b takes the result of the first half of each blur
    // pass.
    std::vector<float> a(w * h), b(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[y * w + x] = (reinterpret_cast<uint32_t*>(d + y * stride)[x] >> 24) / 255.f;
    // The blur reaches about a twenty-second of the shorter side, at least 2 pixels. A 110 x 100
    // item gets 4, so each average covers 9 pixels.
    int rad = std::max(2, std::min(w, h) / 22);
    for (int pass = 0; pass < 2; ++pass) {  // two box blurs, rows then columns
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = -rad; k <= rad; ++k) {
                    int xx = x + k;
                    // Pixels beyond the canvas count as empty but still count in n. An item that
                    // touches the canvas edge is therefore browned there as at any other edge.
                    sum += (xx >= 0 && xx < w) ? a[y * w + xx] : 0.f;
                    ++n;
                }
                b[y * w + x] = sum / n;
            }
        // The columns are read from b and written back to a, so a holds the result after each pass
        // and the second pass can start from it.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = -rad; k <= rad; ++k) {
                    int yy = y + k;
                    sum += (yy >= 0 && yy < h) ? b[yy * w + x] : 0.f;
                    ++n;
                }
                a[y * w + x] = sum / n;
            }
    }
    // The brown to move towards, as fractions of 1 for red, green and blue.
    const float br = 0x8A / 255.f, bg = 0x4E / 255.f, bb = 0x22 / 255.f;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            float al = (p >> 24) / 255.f;
            // Empty pixels stay empty, which keeps the brown from spreading past the item.
            if (al <= 0) continue;
            // Deep inside the blurred alpha is 1 and edge is 0. On a straight edge it is about
            // 0.5, which gives 0.9.
            float edge = std::clamp((1.f - a[y * w + x]) * 1.8f, 0.f, 1.f);
            // Even the middle is browned by 12 percent. A straight edge with 0.9 reaches 57
            // percent, and 62 is the most.
            float t = 0.12f + 0.5f * edge;
            auto ch = [&](int sh, float target) {
                float v = ((p >> sh) & 0xFF) / 255.f;
                // ARGB32 stores colours already multiplied by alpha, so the brown is multiplied by
                // al as well. Without that, half-clear edge pixels would become brighter than
                // their alpha allows. An opaque red of 255 in the middle goes to 0.88 + 0.12 x
                // 0.54, which is stored as 241.
                v = v * (1 - t) + target * al * t;
                return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f) << sh;
            };
            // The alpha byte is copied unchanged, so the outline of the item stays the same; only
            // the three colours are blended.
            row[x] = (p & 0xFF000000u) | ch(16, br) | ch(8, bg) | ch(0, bb);
        }
    }
    // Tells cairo that the pixels were changed behind its back, so that it doesn't use an older
    // copy.
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    // A few toasted spots, only where the item is.
    cairo_push_group(cr);
    // The spots go into a group first, as some may fall beside the item. Its alpha then acts as
    // the mask.
    Rng rng(seed);
    for (int i = 0; i < 6; ++i)
        dot(cr, rng.uniform(0.2, 0.8) * w, rng.uniform(0.2, 0.8) * h, std::min(w, h) * rng.uniform(0.025, 0.045),
            hex(0x6B3A1C, 0.45));
    cairo_pattern_t* spots = cairo_pop_group(cr);
    cairo_set_source(cr, spots);
    // The shrunk item's surface is the mask, which is why it has to live until here.
    cairo_mask_surface(cr, s, 0, 0);
    cairo_pattern_destroy(spots);
    cairo_surface_destroy(s);
}

// Draws the item centred and scaled to fit a box of fw x fh at (cx, cy), with an outline of
// iconOl pixels whatever the scale.
void drawFitted(cairo_t* cr, const Item& it, double cx, double cy, double fw, double fh, double iconOl) {
    // The smaller ratio keeps the proportions. A fork of 190 x 320 in a box of 74 x 74 is scaled
    // by 0.231 and comes out about 44 x 74.
    double s = std::min(fw / it.w, fh / it.h);
    cairo_save(cr);
    cairo_translate(cr, cx - it.w * s / 2, cy - it.h * s / 2);
    cairo_scale(cr, s, s);
    // Divided by the scale, because the context shrinks the line again. For that fork 2.6 becomes
    // 11.2 in its own pixels and 2.6 on the tile.
    it.draw(cr, iconOl / s);
    cairo_restore(cr);
}

// Follows the longer side and never drops below 2 pixels. The raw and the baked picture both use
// it, so a topping keeps its line when it is baked.
double itemOutline(const Item& it) { return std::max(2.0, outlineFor(std::max(it.w, it.h))); }

// Item icons sit centred on the strip's frame picture; 96 px leaves the frame's border free.
constexpr int kIcon = 96;

// Registers "images/decorate/category/<cat>/<cat><i>.png" and its strip icon
// "images/decorate/icon_category/icon_<cat>/icon_<cat><i>.png", numbered from 0; toppings also
// get "<cat><i>_1.png", the picture they show once baked.
void addCategory(Registry& r, const std::string& cat, const std::vector<Item>& items, bool baked) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        std::string n = std::to_string(i);
        // These names are a contract with the game: UnitScrollView builds the icon paths from the
        // same category name and number, counted from 0.
        std::string base = "images/decorate/category/" + cat + "/" + cat + n;
        // Captures the item by value. The list is a temporary of the caller and it is a reference
        // into it, while the registry may run the function later.
        r.add(base + ".png", it.w, it.h, it.what, [it](cairo_t* cr, int, int) { it.draw(cr, itemOutline(it)); });
        if (baked)
            r.add(base + "_1.png", it.w, it.h, it.what + ", baked",
                  [it, i](cairo_t* cr, int, int) { drawBaked(cr, it, itemOutline(it), 500 + uint32_t(i)); });
        r.add("images/decorate/icon_category/icon_" + cat + "/icon_" + cat + n + ".png", kIcon, kIcon,
              "strip icon: " + it.what, [it](cairo_t* cr, int w, int h) {
                  // Six pixels free on each side, which leaves a box of 84. An item of 110 x 100
                  // is scaled by about 0.76.
                  drawFitted(cr, it, w / 2.0, h / 2.0, w - 12, h - 12, 2.2);
              });
    }
}


void addBackgrounds(Registry& r) {
    auto bgs = backgrounds();
    for (size_t i = 0; i < bgs.size(); ++i) {
        // Copied for the two lambdas, which outlive the local list.
        WallLook l = bgs[i].look;
        std::string n = std::to_string(i);
        r.add("images/decorate/category/bg/bg" + n + ".png", 1400, 720, "table background: " + bgs[i].what,
              [l](cairo_t* cr, int, int) { drawWall(cr, l); });
        // The icon shows the middle of the wall with the top of the panel, as a rounded tile.
        r.add("images/decorate/icon_category/icon_bg/icon_bg" + n + ".png", kIcon, kIcon,
              "strip icon: " + bgs[i].what, [l](cairo_t* cr, int w, int h) {
                  // A tile of 80 pixels, 8 in from each side of the 96 pixel icon.
                  drawWallTile(cr, l, 8, 8, w - 16, h - 16, 2.2);
              });
    }
}

// ---------------------------------------------------------------------------------------------
// The decoration screen's own pictures.

// Category icons are 129 px squares: the column lays out its real categories with even gaps
// of (H - n x 129) / (n + 1), which leaves the inert last entry just below the screen.
constexpr int kCat = 129;

void categoryTile(cairo_t* cr, Color c, bool highlighted, const std::function<void(cairo_t*)>& symbol) {
    // A margin of 10 leaves a tile of 109 and room for the glow. The widest glow stroke is 16 and
    // reaches 8 pixels outwards, so it isn't cut off.
    const double m = 10, side = kCat - 2 * m, rad = 26;
    // The glow is four see-through strokes of falling width on the same edge. They overlap most
    // near the edge, so the light fades outwards. A closed tile gets a shadow in its place.
    if (highlighted) {
        // A warm glow round the tile, the tile itself lighter: the same icon, lit up.
        for (int i = 4; i >= 1; --i)
            line(cr, [=](cairo_t* k) { pathRoundedRect(k, m, m, side, side, rad); }, i * 4.0,
                 withAlpha(hex(0xFFE066), 0.22));
        line(cr, [=](cairo_t* k) { pathRoundedRect(k, m - 2, m - 2, side + 4, side + 4, rad + 2); }, 4, hex(0xFFD34E));
    } else {
        groundShadow(cr, kCat / 2.0, kCat - m - 2, side * 0.45, 7, 0.2);
    }
    shape(cr, [=](cairo_t* k) { pathRoundedRect(k, m, m, side, side, rad); }, highlighted ? tint(c, 0.35) : c, 3.5, 0.3, 0.15);
    // A pale disc, 80 across, sets the symbol apart from the tile. The item symbols are fitted
    // into 74 pixels, so they stay about as large as the disc.
    flat(cr, [=](cairo_t* k) { pathEllipse(k, kCat / 2.0, kCat / 2.0, 40, 40); },
         withAlpha(kWhite, highlighted ? 0.85 : 0.6));
    // The symbol paints in the coordinates of the whole tile and has to centre itself.
    symbol(cr);
    if (highlighted) {
        // Glints with four points; the rotation of 0 puts the first point to the right, so the
        // stars stand upright.
        flat(cr, [](cairo_t* k) { pathStar(k, 22, 22, 9, 3, 4, 0); }, kWhite);
        flat(cr, [](cairo_t* k) { pathStar(k, kCat - 20, kCat - 24, 7, 2.5, 4, 0); }, kWhite);
    }
}

// name becomes part of the file name and what only part of the description. symbol is kept as a
// function, so the open and the closed picture draw the same thing.
struct Category {
    std::string name, what;
    Color tile;
    std::function<void(cairo_t*)> symbol;
};

std::vector<Category> categories() {
    // Wraps an item as a symbol for the middle of the tile. The item is copied into the function,
    // because the lists it comes from are temporaries.
    auto fit = [](Item it) {
        return [it](cairo_t* cr) { drawFitted(cr, it, kCat / 2.0, kCat / 2.0, 74, 74, 2.6); };
    };
    // The sky-blue wall with white dots. Its look is copied out before the temporary list goes.
    WallLook wall = backgrounds()[1].look;
    // The indexes refer to the order of the item lists; reordering a list changes the tile's
    // symbol without any error. Napkin 15, for example, is the blue checked one.
    return {
        {"extra", "shredded cheese", hex(0xFFE48A), fit(extraItems()[1])},
        {"meat", "a pepperoni slice", hex(0xF6A29B), fit(meatItems()[0])},
        {"vegetables", "mushroom slices", hex(0xB6E3A0), fit(vegetableItems()[0])},
        {"fruits", "a strawberry", hex(0xFFB8C8), fit(fruitItems()[0])},
        {"napkin", "a checked napkin", hex(0xFFE9A8), fit(napkinItems()[15])},
        {"others", "a lollipop", hex(0xD8C6F5), fit(otherItems()[2])},
        {"extrarisotto", "a shrimp", hex(0xFFD2A8), fit(risottoItems()[4])},
        {"forks", "a fork", hex(0xC9D3DE), fit(forkItems()[0])},
        {"plates", "a plate", hex(0xA8E6CF), fit(plateItems()[1])},
        {"bg", "a piece of wallpaper", hex(0xFFD9B3),
         [wall](cairo_t* cr) { drawWallTile(cr, wall, kCat / 2.0 - 32, kCat / 2.0 - 32, 64, 64, 2.6); }},
    };
}

void addScreenPictures(Registry& r) {
    // The list lives for the whole loop, but c ends with each round, so the lambdas below take
    // copies.
    for (const Category& c : categories()) {
        std::string base = "images/decorate/icon/" + c.name + "@2x";
        r.add(base + ".png", kCat, kCat, "category icon: " + c.what + " on a tile",
              [c](cairo_t* cr, int, int) { categoryTile(cr, c.tile, false, c.symbol); });
        r.add(base + "_h.png", kCat, kCat, "category icon, open: " + c.what + " on a lit, glowing tile",
              [c](cairo_t* cr, int, int) { categoryTile(cr, c.tile, true, c.symbol); });
    }
    // The inert last entry of every column: never tapped, so it has no open picture.
    r.add("images/decorate/icon/none@2x.png", kCat, kCat, "category icon: an empty tile", [](cairo_t* cr, int, int) {
        // The symbol here is just a faint ring. The context is passed on as k, so the inner
        // function needs no capture.
        categoryTile(cr, hex(0xEFE3D0), false, [](cairo_t* k) {
            line(k, [](cairo_t* q) { pathEllipse(q, kCat / 2.0, kCat / 2.0, 30, 30); }, 3, withAlpha(pal::outline, 0.25));
        });
    });

    // Title banner behind the category column. It starts at x -225 and slides 200 to the right,
    // so 185 px keeps it off screen before and ends it at 160, past the 129 px icons at x 10;
    // 720 high covers the tallest adapted screen (4:3).
    r.add("images/decorate/banner_1.png", 185, 720, "category column background: a wooden board with a rounded right edge",
          [](cairo_t* cr, int w, int h) {
              // The board starts at x = -40 with a corner radius of 40, so its left corners lie
              // off the canvas and that side looks straight. Its right edge is at w - 6, which is
              // 179 for a width of 185.
              auto board = [=](cairo_t* k) { pathRoundedRect(k, -40, 6, w + 40 - 6, h - 12, 40); };
              shape(cr, board, hex(0xD49A66), 5, 0.15, 0.15);
              cairo_save(cr);
              cairo_new_path(cr);
              board(cr);
              cairo_clip(cr);
              // Grain lines at x = 36, 84, 132 and 180, each bent slightly. The clip keeps them
              // inside the rounded edge.
              for (double x = 36; x < w; x += 48)
                  line(cr, [=](cairo_t* k) {
                      cairo_move_to(k, x, 0);
                      cairo_curve_to(k, x + 6, h * 0.3, x - 6, h * 0.6, x + 3, h);
                  }, 2.5, hex(0xB97A4B, 0.5));
              flat(cr, [=](cairo_t* k) { cairo_rectangle(k, w - 34, 0, 14, h); }, hex(0xFFFFFF, 0.12));
              cairo_restore(cr);
              // An inner border 12 pixels in from the board's edge. It starts off the canvas too
              // and so stays open on the left.
              line(cr, [=](cairo_t* k) { pathRoundedRect(k, -40, 18, w + 40 - 18, h - 36, 30); }, 3,
                   withAlpha(pal::cream, 0.6));
          });
    // Banner behind the item strip: it stands at x 155 and the strip's 150 px frames start at
    // 185, so 210 px gives them an even border; it lies under the title banner.
    r.add("images/decorate/banner_2.png", 210, 720, "item strip background: a cream panel with a stitched border",
          [](cairo_t* cr, int w, int h) {
              shape(cr, [=](cairo_t* k) { pathRoundedRect(k, 3, 6, w - 9, h - 12, 30); }, hex(0xFFF6E5, 0.96), 4.5, 0, 0.1);
              cairo_save(cr);
              double dash[] = {10, 8};
              // Dashes of 10 with gaps of 8 look like stitches. The setting belongs to the saved
              // state, so the restore keeps it from the strokes that come later.
              cairo_set_dash(cr, dash, 2, 0);
              line(cr, [=](cairo_t* k) { pathRoundedRect(k, 15, 18, w - 33, h - 36, 22); }, 3, hex(0xFF8FB1));
              cairo_restore(cr);
          });

    // Particle texture of images/cleanend.plist (its textureFileName "decorate/sparkle.png" is
    // relative to the plist's folder). White, so the emitter's colours tint it.
    r.add("images/decorate/sparkle.png", 64, 64, "sparkle particle: a soft white four-pointed star",
          [](cairo_t* cr, int w, int h) {
              double c = w / 2.0;
              // A soft halo that fades to nothing at the edge of the square, so the particle has
              // no visible border.
              cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
              cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
              cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 1, 0.35);
              cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
              cairo_set_source(cr, g);
              cairo_paint(cr);
              cairo_pattern_destroy(g);
              flat(cr, [=](cairo_t* k) {
                  // Four curves between the tips. Both control points of a curve lie 4 pixels from
                  // the centre on each axis, which pulls the sides far inwards: halfway along, a
                  // side is about 7 pixels from the centre on each axis.
                  cairo_move_to(k, c, 2);
                  cairo_curve_to(k, c + 4, c - 4, c + 4, c - 4, w - 2, c);
                  cairo_curve_to(k, c + 4, c + 4, c + 4, c + 4, c, h - 2);
                  cairo_curve_to(k, c - 4, c + 4, c - 4, c + 4, 2, c);
                  cairo_curve_to(k, c - 4, c - 4, c - 4, c - 4, c, 2);
                  cairo_close_path(k);
              }, kWhite);
          });
}

}  // namespace

void addDecoration(Registry& r) {
    // The first argument is both folder and file prefix, so it has to match the names used for the
    // strip. Only the three topping categories pass true and get a baked picture for each item.
    addCategory(r, "meat", meatItems(), true);
    addCategory(r, "vegetables", vegetableItems(), true);
    addCategory(r, "extra", extraItems(), true);
    addCategory(r, "fruits", fruitItems(), false);
    addCategory(r, "others", otherItems(), false);
    addCategory(r, "extrarisotto", risottoItems(), false);
    addCategory(r, "forks", forkItems(), false);
    addCategory(r, "plates", plateItems(), false);
    addCategory(r, "napkin", napkinItems(), false);
    // Backgrounds have their own function because a wall is drawn at one fixed size and its icon
    // is a cut-out, not a scaled copy.
    addBackgrounds(r);
    addScreenPictures(r);
}

}  // namespace art
