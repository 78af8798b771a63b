// Drawing kit shared by every picture of the game.
//
// All pictures are flat vector shapes drawn with cairo in one house style:
// rounded shapes, one dark warm-brown outline, a lighter highlight upper-left,
// a darker shade lower-right, a soft ground shadow under standing objects.
// Units are pixels of the output picture; cairo's y axis points down.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha. constexpr, so colours made from it at namespace scope in
// any file are ready before any code runs (no dependence on the order of static start-up).
constexpr Color hex(uint32_t rgb, double a = 1.0) {
    return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}
// Mix towards white (t > 0) or black (t < 0); |t| in 0..1.
Color tint(Color c, double t);
Color withAlpha(Color c, double a);
Color mix(Color a, Color b, double t);

// The shared palette.
namespace pal {
inline constexpr Color outline = hex(0x5A3A22);
inline constexpr Color tomato = hex(0xE8483B);
inline constexpr Color cheese = hex(0xFFD34E);
inline constexpr Color basil = hex(0x5BBF4A);
inline constexpr Color dough = hex(0xF3D9A4);
inline constexpr Color crust = hex(0xC8894F);
inline constexpr Color wood = hex(0xB97A4B);
inline constexpr Color cream = hex(0xFFF6E5);
inline constexpr Color sky = hex(0x7FD3F7);
inline constexpr Color berry = hex(0xFF8FB1);
inline constexpr Color steel = hex(0xA9B4C2);
inline constexpr Color white = hex(0xFFFFFF);
}  // namespace pal

// Outline width that reads at phone size: about 5 px on a 500 px object.
double outlineFor(double objectSize);

void setColor(cairo_t* cr, Color c);

// Path builders (they only build the path; the caller fills or strokes it).
void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed smooth curve through the given points (Catmull-Rom turned into Béziers).
void pathBlob(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);

using PathFn = std::function<void(cairo_t*)>;

struct ShapeStyle {
    Color base;
    double outline = 5;        // 0 = no outline
    double highlight = 0.35;   // strength of the upper-left highlight, 0 = none
    double shade = 0.22;       // strength of the lower-right shade, 0 = none
    Color outlineColor = pal::outline;
};

// Fill the path with the base colour, add the two-tone shading clipped to it,
// then stroke the outline with round joins. The shading blobs are placed from
// the path's extents, so any shape gets them in the right place.
void styledShape(cairo_t* cr, const PathFn& path, const ShapeStyle& style);

// Soft semi-transparent ground shadow (an ellipse with a blurred edge).
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);

// A stroke-only line in the outline colour (details such as smiles or seams).
void outlineStroke(cairo_t* cr, const PathFn& path, double width, Color c = pal::outline);

// Simple symbols for buttons (no text in pictures): drawn centred at (cx, cy) with size s.
void symbolArrowRight(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolTick(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolCross(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolHeart(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolHouse(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolGear(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolSpeaker(cairo_t* cr, double cx, double cy, double s, Color fill, bool on);
void symbolNote(cairo_t* cr, double cx, double cy, double s, Color fill, bool on);

// More symbols (same conventions as above).
void symbolArrowLeft(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolPlay(cairo_t* cr, double cx, double cy, double s, Color fill);     // a fat rounded triangle
void symbolReset(cairo_t* cr, double cx, double cy, double s, Color fill);    // a circular arrow
void symbolTrash(cairo_t* cr, double cx, double cy, double s, Color fill);    // a bin with a lid
void symbolMore(cairo_t* cr, double cx, double cy, double s, Color fill);     // four rounded tiles
void symbolStar(cairo_t* cr, double cx, double cy, double s, Color fill);
void symbolThumbUp(cairo_t* cr, double cx, double cy, double s, Color fill);

// A closed star path with n points between radii ro (tips) and ri (valleys).
void pathStar(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rotation = 0);

// A pressable round button face of radius r: a darker rim below the face gives it depth,
// a lighter inner ring and the usual highlight make it look soft. Draw the symbol after it,
// centred at (cx, cy - r * 0.04) (the face sits slightly above the centre).
void roundButton(cairo_t* cr, double cx, double cy, double r, Color base);
// The same for a rounded rectangle (x, y, w, h with corner radius cr_).
void pillButton(cairo_t* cr, double x, double y, double w, double h, double radius, Color base);

// A soft radial glow (for highlighted variants and sparkles).
void glow(cairo_t* cr, double cx, double cy, double rx, double ry, Color c);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double s, Color c);

// Fill the whole canvas with a vertical gradient from top to bottom colour.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom);

// Deterministic pseudo-random numbers (same sequence on every machine).
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    double uniform(double lo, double hi);  // [lo, hi)
private:
    uint32_t m_state;
};

// One picture the generator writes.
struct Picture {
    std::string path;         // relative to the resource root, e.g. "images/button/btn_next@2x.png"
    int width = 0, height = 0;
    std::string what;         // one line: what it shows
    bool jpeg = false;        // written as JPEG instead of PNG (the logo)
    std::function<void(cairo_t*, int w, int h)> draw;  // draws on a transparent canvas of w x h
};

// Every area of the game adds its pictures here (see areas.h).
class Registry {
public:
    void add(std::string path, int w, int h, std::string what,
             std::function<void(cairo_t*, int, int)> draw);
    void addJpeg(std::string path, int w, int h, std::string what,
                 std::function<void(cairo_t*, int, int)> draw);
    const std::vector<Picture>& pictures() const { return m_pictures; }
private:
    std::vector<Picture> m_pictures;
};

// Render one picture to outDir/path (creating folders). Returns false and prints why on failure.
bool render(const Picture& p, const std::string& outDir);

}  // namespace art
