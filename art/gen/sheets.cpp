// Contact sheets for reviewing the art: every folder of pictures under a resource root
// becomes one PNG with each picture scaled into a cell over a grey checkerboard (so that
// transparency shows), labelled with its file name and pixel size. Review only: the game
// never loads these.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "areas.h"

namespace art {
namespace {

namespace fs = std::filesystem;

// Layout in pixels: each square cell has a strip below it for two lines of text, with padding
// between cells and around the edge. A full row of six is 12 + 6 * (220 + 12) = 1404 wide.
constexpr int kCell = 220, kLabel = 40, kPad = 12, kColumns = 6, kHeader = 48;

// The match is case-sensitive, so a name ending in .PNG gets no cell.
bool isPicture(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Decodes any picture SDL2_image reads into a cairo surface (premultiplied ARGB).
cairo_surface_t* loadPicture(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    // One fixed format lets the loop below read any picture as 32-bit pixels with alpha in the top
    // byte.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->w, s->h);
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may draw from stale data.
    cairo_surface_flush(out);
    unsigned char* dst = cairo_image_surface_get_data(out);
    int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < s->h; ++y) {
        // Pitch and stride count bytes and may include row padding, so the offset is added before
        // the cast to 32-bit pixels.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        uint32_t* row = reinterpret_cast<uint32_t*>(dst + y * stride);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = src[x], a = p >> 24;
            // SDL's colours are not yet multiplied by alpha, but cairo expects them to be. Red 200
            // at alpha 128 becomes 200 * 128 / 255 = 100.
            uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(out);
    SDL_FreeSurface(s);
    return out;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.78, 0.78, 0.78);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.66, 0.66, 0.66);
    const double t = 12;
    // Odd rows start one square in, which staggers the darker squares. A 220 pixel cell needs 19
    // rows of 12, reaching 228, and the clip cuts off the excess.
    for (int j = 0; j * t < h; ++j)
        for (int i = (j % 2); i * t < w; i += 2) cairo_rectangle(cr, x + i * t, y + j * t, t, t);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Writes text centred on cx, shrunk until it fits maxW.
void label(cairo_t* cr, const std::string& text, double cx, double baseline, double maxW, double size) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_text_extents_t ext;
    // Size 6 is the floor even if the text is still too wide, which also guarantees the loop ends.
    // The last measurement is the one used for centring.
    for (;; size -= 0.5) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        if (ext.x_advance <= maxW || size <= 6) break;
    }
    cairo_move_to(cr, cx - ext.x_advance / 2, baseline);
    cairo_show_text(cr, text.c_str());
}

bool renderSheet(const fs::path& root, const fs::path& folder, const std::vector<fs::path>& files, const fs::path& outDir) {
    int n = static_cast<int>(files.size());
    // Rows round up: 7 pictures give (7 + 5) / 6 = 2 rows. A single picture needs only 244 pixels
    // of width, so the sheet is widened to 400 to give the heading room.
    int cols = std::min(kColumns, n), rows = (n + kColumns - 1) / kColumns;
    int W = kPad + cols * (kCell + kPad), H = kHeader + rows * (kCell + kLabel + kPad) + kPad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(W, 400), H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_paint(cr);
    std::string rel = fs::relative(folder, root).generic_string();
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_move_to(cr, kPad, 32);
    cairo_show_text(cr, (rel + "  (" + std::to_string(n) + ")").c_str());
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        // Cells fill left to right, then down: index 7 is column 1, row 1, at x = 244, y = 320.
        double x = kPad + (i % kColumns) * (kCell + kPad), y = kHeader + (i / kColumns) * (kCell + kLabel + kPad);
        checkerboard(cr, x, y, kCell, kCell);
        cairo_surface_t* pic = loadPicture(files[i].string());
        std::string size = "unreadable";
        if (pic) {
            int pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
            size = std::to_string(pw) + " x " + std::to_string(ph);
            // The cap of 1.0 keeps small pictures at their real size. An 880 x 440 picture scales
            // by 0.25 to 220 x 110 and sits 55 pixels down in its cell.
            double s = std::min({1.0, double(kCell) / pw, double(kCell) / ph});
            cairo_save(cr);
            // Translating before scaling keeps the offset in sheet pixels, and the save and
            // restore keep both away from the labels.
            cairo_translate(cr, x + (kCell - pw * s) / 2, y + (kCell - ph * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pic);
        } else {
            // An unreadable picture keeps its labelled cell and the sheet is still written, but
            // the result is false.
            ok = false;
            std::fprintf(stderr, "artgen: cannot read %s\n", files[i].string().c_str());
        }
        cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
        label(cr, files[i].filename().string(), x + kCell / 2.0, y + kCell + 16, kCell, 13);
        cairo_set_source_rgb(cr, 0.45, 0.4, 0.35);
        label(cr, size, x + kCell / 2.0, y + kCell + 33, kCell, 12);
    }
    cairo_destroy(cr);
    // Sheets share one flat folder, so ui/icons becomes ui_icons.png, and pictures directly in the
    // root go to root.png.
    std::string name = rel == "." ? std::string("root") : rel;
    std::replace(name.begin(), name.end(), '/', '_');
    fs::path out = outDir / (name + ".png");
    if (cairo_surface_write_to_png(sheet, out.string().c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: could not write %s\n", out.string().c_str());
        ok = false;
    }
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

// Pictures are grouped by their immediate parent folder, so a subfolder gets its own sheet and a
// folder without pictures gets none. A failed picture or sheet makes the result false without
// stopping the others.
bool renderContactSheets(const std::string& resDir, const std::string& outDir) {
    std::error_code ec;
    fs::path root(resDir);
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "artgen: %s is not a folder\n", resDir.c_str());
        return false;
    }
    fs::create_directories(outDir, ec);
    // Sorted by folder and name so that the sheets come out the same every time.
    std::map<fs::path, std::vector<fs::path>> folders;
    for (auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file() && isPicture(e.path()) && e.path().filename().string()[0] != '.')
            folders[e.path().parent_path()].push_back(e.path());
    bool ok = true;
    int sheets = 0;
    for (auto& [folder, files] : folders) {
        std::sort(files.begin(), files.end());
        // The call stands left of && so that an earlier failure does not skip the remaining
        // sheets.
        ok = renderSheet(root, folder, files, outDir) && ok;
        ++sheets;
    }
    std::printf("artgen: %d contact sheets written to %s\n", sheets, outDir.c_str());
    return ok;
}

}  // namespace art
