/*
 * Turns decoded or still-encoded pictures into GL textures, and learns from their alpha which
 * parts a renderer may skip or draw without blending. The creation paths that reach the device go
 * through upload, which checks the size, makes the GL object and updates the process-wide byte
 * counts. Pixels are then looked at by analyse, or taken as wholly opaque by setOpaque. PNG files
 * are tried row by row first, with SDL_image as the fallback. A picture from a file can drop its
 * GL object in putAway and be read again by bringBack, while its size and boxes stay in memory.
 */
#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/DriverPin.h"
#include "engine/render/Image.h"
#include "engine/render/PngRows.h"


namespace engine {

// Takes the errors out one at a time until none is left, since GL can hold several flags and each
// glGetError clears just one.
void checkGLError(const char* file, const char* function, int line) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        log("OpenGL error 0x%04X in %s %s %d\n", e, file, function, line);
}

namespace {

// Totals shared by all textures. Relaxed order is enough, as these are bare counts and no other
// data is published through them.
std::atomic<size_t> g_liveBytes{0};
std::atomic<size_t> g_letGoBytes{0};
// The last serial handed out. Uploads start at 1, so a serial of 0 means that no pixels have been
// uploaded.
std::atomic<uint64_t> g_serials{0};

}  // namespace

size_t Texture2D::getLiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }
size_t Texture2D::getLetGoBytes() { return g_letGoBytes.load(std::memory_order_relaxed); }

// Moves this texture's bytes from the live total to the let-go total. Zeroing m_counted makes a
// second call harmless: a texture put away and then destroyed is subtracted once.
void Texture2D::uncount() {
    g_liveBytes.fetch_sub(m_counted, std::memory_order_relaxed);
    g_letGoBytes.fetch_add(m_counted, std::memory_order_relaxed);
    m_counted = 0;
}

Texture2D::~Texture2D() {
    if (m_name) glDeleteTextures(1, &m_name);
    uncount();
}

namespace {

// Pictures and the driver's copies of them are large buffers made and freed screen after
// screen. With the allocator's default, a freed large buffer raises the size from which
// buffers are mapped on their own, so later ones land in the heap, which fragments and
// never shrinks (memory grew with every dish played). A fixed threshold keeps every large
// buffer mapped, and returned to the system the moment it is freed.
void returnLargeBuffersToTheSystem() {
    static std::once_flag once;
    // Setting the threshold explicitly, even to its usual starting value, is what stops the
    // allocator from raising it. At 128 KB, a 256x128 picture of 4 bytes a pixel (131072 bytes) is
    // already mapped on its own.
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 128 * 1024); });
}

}  // namespace

// Upload comes first because it sets m_width and m_height, which analyse reads. With null pixels
// only storage is made and m_known stays false, so the box, cell and corner getters answer false.
// Alpha is the fourth byte of each pixel, hence the offset 3 and the step 4.
bool Texture2D::initWithData(const unsigned char* rgba, int width, int height) {
    if (!upload(rgba, width, height)) return false;
    if (rgba) analyse(rgba + 3, 4);
    return true;
}

bool Texture2D::initWithRGB(const unsigned char* rgb, int width, int height, int pitch) {
    // Null makes the storage without filling it, and leaves the texture bound for the
    // glTexSubImage2D calls below.
    if (!upload(nullptr, width, height)) return false;
    constexpr int kBand = 32;
    // One band is reused for the whole picture: at 1280x720 it takes 163840 bytes, where a full
    // RGBA copy would take 3686400.
    std::vector<unsigned char> band(static_cast<size_t>(width) * 4 * kBand);
    for (int y0 = 0; y0 < height; y0 += kBand) {
        // The last band may be shorter: a height of 70 goes up as 32, 32 and 6 rows.
        const int rows = std::min(kBand, height - y0);
        unsigned char* out = band.data();
        for (int y = y0; y < y0 + rows; ++y) {
            // Source rows are found through pitch because they may end in padding; the band is
            // written without any.
            const unsigned char* in = rgb + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < width; ++x, in += 3, out += 4) {
                out[0] = in[0], out[1] = in[1], out[2] = in[2];
                out[3] = 255;
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
    // One check covers all the bands, since GL keeps an error flag until it is read.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        log("Texture2D: cannot upload a %dx%d picture (OpenGL error 0x%04X)", width, height, e);
        return false;
    }
    setOpaque();
    return true;
}

// Needs m_width and m_height set beforehand. It leaves the cell map empty, so getCells answers
// false for such a picture and callers learn of it through isKnownOpaque instead.
void Texture2D::setOpaque() {
    const int width = m_width, height = m_height;
    m_known = m_opaque = true;
    m_box[0] = m_opaqueBox[0] = 0, m_box[1] = m_opaqueBox[1] = 0;
    m_box[2] = m_opaqueBox[2] = width, m_box[3] = m_opaqueBox[3] = height;
    // Every pixel visible: corners with nothing to cut (no cells: nothing to cut either).
    m_corners[0] = -4, m_corners[1] = static_cast<float>(width + height + 4);
    // The same margins as in analyse, worked out from the corner pixels: the smallest x - y is
    // -(height - 1), at the bottom left, less 5. An 8x4 picture gets sums from -4 to 16 and
    // differences from -8 to 12.
    m_corners[2] = static_cast<float>(-height - 4), m_corners[3] = static_cast<float>(width + 4);
    m_cells.clear();
    m_cellColumns = m_cellRows = 0;
}

// Makes the GL object and its storage, filled from packed RGBA rows or left undefined when `rgba`
// is null. It writes a new name over m_name without deleting the old one, so callers must come
// with m_name at 0. The texture stays bound on return, which the band uploads rely on.
bool Texture2D::upload(const void* rgba, int width, int height) {
    returnLargeBuffersToTheSystem();
    pinLoadedLibraries();  // the driver is loaded once a texture can be made
    if (width <= 0 || height <= 0) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A limit still at 0 means the query gave no answer, and then the size is not refused here.
    if (maxSize > 0 && (width > maxSize || height > maxSize)) {
        log("Texture2D: a %dx%d picture is larger than this device's %d", width, height, static_cast<int>(maxSize));
        return false;
    }
    // Errors left by earlier calls are logged here, so the one below is this upload's own.
    checkGLError(__FILE__, __func__, __LINE__);
    m_width = width;
    m_height = height;
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter expects mipmaps, and none are made here, so without this the
    // texture would be incomplete. Each upload therefore starts out linear, whatever m_linear
    // says; bringBack puts nearest filtering back afterwards.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // fetch_add returns the value before the addition, so the 1 is added again to get this
    // upload's own number.
    m_serial = g_serials.fetch_add(1, std::memory_order_relaxed) + 1;
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        log("Texture2D: cannot upload a %dx%d picture (OpenGL error 0x%04X)", width, height, e);
        return false;
    }
    if (m_name) {
        // Any earlier count is let go first, so the live total holds this texture once.
        uncount();
        m_counted = static_cast<size_t>(width) * height * 4;
        g_liveBytes.fetch_add(m_counted, std::memory_order_relaxed);
    }
    return m_name != 0;
}

// Finds, in one pass over the rows, the visible box and the largest opaque box, then the diagonal
// bounds and the cell map. It takes its dimensions from m_width and m_height, so they must already
// match the buffer. It only reads alpha, so it gives the same result before or after
// premultiplying.
void Texture2D::analyse(const unsigned char* alpha, int step) {
    bool opaque = true;
    int x0 = m_width, y0 = m_height, x1 = 0, y1 = 0;
    // The largest opaque box, row by row: the height of the opaque run ending at each column,
    // and the largest rectangle under that profile (a stack of rising heights).
    std::vector<int> run(static_cast<size_t>(m_width) + 1, 0), stack;
    stack.reserve(static_cast<size_t>(m_width) + 1);
    long best = 0;
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* row = alpha + static_cast<size_t>(y) * m_width * step;
        int first = -1, last = -1;
        // Each column counts the opaque pixels ending at this row, and any other alpha resets it
        // to 0. The extra last entry stays 0 and, at x == m_width, forces out the runs still on
        // the stack.
        for (int x = 0; x < m_width; ++x) run[x] = row[x * step] == 255 ? run[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= m_width; ++x) {
            // A run is popped when a column no taller than it arrives, which fixes its right edge;
            // its left edge lies just after the next shorter run on the stack. With runs 2, 3, 1
            // at y = 2, column 2 pops height 3 (area 3), then height 2 over columns 0 and 1 (area
            // 4). The end pops height 1 (area 3), so the box is (0, 1) to (2, 3).
            while (!stack.empty() && run[stack.back()] >= run[x]) {
                const int h = run[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (static_cast<long>(h) * (x - left) > best) {
                    best = static_cast<long>(h) * (x - left);
                    m_opaqueBox[0] = left, m_opaqueBox[1] = y + 1 - h, m_opaqueBox[2] = x, m_opaqueBox[3] = y + 1;
                }
            }
            stack.push_back(x);
        }
        for (int x = 0; x < m_width; ++x) {
            const unsigned char a = row[x * step];
            if (a != 255) opaque = false;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        // A row with nothing visible must not stretch the box. Rows are visited downwards, so y1
        // ends just below the last visible one.
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    // With nothing visible the starting values would be inside out, so they become an empty box at
    // 0. The corner loop then finds no pixel, and getCorners refuses the leftover bounds by
    // testing this box.
    if (x1 <= x0) x0 = x1 = y0 = y1 = 0;
    m_box[0] = x0, m_box[1] = y0, m_box[2] = x1, m_box[3] = y1;
    // A pixel (x, y) spans x + y in [x + y, x + y + 2] and x - y in [x - y - 1, x - y + 1];
    // the filter reaches two pixels further each way, four along a diagonal.
    int smin = 1 << 30, smax = -(1 << 30), dmin = 1 << 30, dmax = -(1 << 30);
    for (int y = y0; y < y1; ++y) {
        const unsigned char* row = alpha + static_cast<size_t>(y) * m_width * step;
        for (int x = x0; x < x1; ++x)
            if (row[x * step]) {
                smin = std::min(smin, x + y), smax = std::max(smax, x + y);
                dmin = std::min(dmin, x - y), dmax = std::max(dmax, x - y);
            }
    }
    // A single visible pixel at (10, 4) has sum 14 and difference 6, which gives sums from 10 to
    // 20 and differences from 1 to 11.
    m_corners[0] = static_cast<float>(smin - 4), m_corners[1] = static_cast<float>(smax + 2 + 4);
    m_corners[2] = static_cast<float>(dmin - 1 - 4), m_corners[3] = static_cast<float>(dmax + 1 + 4);
    // The cells, each with the two pixels around it that the filter may reach.
    m_cellColumns = (m_width + kCell - 1) / kCell, m_cellRows = (m_height + kCell - 1) / kCell;
    // Counts are rounded up, so a 40 pixel wide picture has 3 columns, the last one only 8 pixels
    // wide.
    m_cells.assign(static_cast<size_t>(m_cellColumns) * m_cellRows, kMixedCell);
    for (int cy = 0; cy < m_cellRows; ++cy)
        for (int cx = 0; cx < m_cellColumns; ++cx) {
            // Column 1 looks at pixels 14 to 33, its own 16 to 31 and two more each side, cut off
            // at the picture's edge.
            const int xa = std::max(0, cx * kCell - 2), xb = std::min(m_width, (cx + 1) * kCell + 2);
            const int ya = std::max(0, cy * kCell - 2), yb = std::min(m_height, (cy + 1) * kCell + 2);
            int lo = 255, hi = 0;
            // Stops early once both a fully clear and a visible pixel were seen, as the cell can
            // then only be mixed.
            for (int y = ya; y < yb && (lo > 0 || hi == 0); ++y) {
                const unsigned char* row = alpha + (static_cast<size_t>(y) * m_width + xa) * step;
                for (int x = xa; x < xb; ++x, row += step) lo = std::min<int>(lo, *row), hi = std::max<int>(hi, *row);
            }
            // The tests run from the strictest down: alphas from 40 to 255 make a covered cell,
            // while 0 to 255 makes a mixed one.
            m_cells[static_cast<size_t>(cy) * m_cellColumns + cx] =
                hi == 0 ? kEmptyCell : lo == 255 ? kOpaqueCell : lo > 0 ? kCoveredCell : kMixedCell;
        }
    m_opaque = opaque;
    m_known = true;
}

bool Texture2D::getOpaqueBox(int& x0, int& y0, int& x1, int& y1) const {
    if (!m_known || m_opaqueBox[2] <= m_opaqueBox[0]) return false;
    x0 = m_opaqueBox[0], y0 = m_opaqueBox[1], x1 = m_opaqueBox[2], y1 = m_opaqueBox[3];
    return true;
}

// The pointer leads into m_cells, so it holds only until the pixels are analysed again or the
// texture is destroyed.
bool Texture2D::getCells(const uint8_t*& cells, int& columns, int& rows) const {
    if (!m_known || m_cells.empty()) return false;
    cells = m_cells.data(), columns = m_cellColumns, rows = m_cellRows;
    return true;
}

bool Texture2D::getCorners(float& sum0, float& sum1, float& diff0, float& diff1) const {
    if (!m_known || m_box[2] <= m_box[0]) return false;
    sum0 = m_corners[0], sum1 = m_corners[1], diff0 = m_corners[2], diff1 = m_corners[3];
    return true;
}

// A picture with nothing visible still answers true here, with an empty box, whereas getCorners
// and getOpaqueBox answer false for it.
bool Texture2D::getVisibleBox(int& x0, int& y0, int& x1, int& y1) const {
    if (!m_known) return false;
    x0 = m_box[0], y0 = m_box[1], x1 = m_box[2], y1 = m_box[3];
    return true;
}

Texture2D* Texture2D::createWithRGBA(const unsigned char* rgba, int width, int height, bool premultiply) {
    auto* t = new Texture2D();
    bool ok;
    if (premultiply && rgba) {
        // Works on a copy, so the caller's pixels stay as they were.
        std::vector<unsigned char> pm(rgba, rgba + static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pm.size(); i += 4) {
            unsigned a = pm[i + 3];
            // Adding 127 before dividing rounds to the nearest value: 100 at alpha 129 is 50.59
            // and becomes 51. Alpha 255 leaves a colour unchanged.
            pm[i] = static_cast<unsigned char>((pm[i] * a + 127) / 255);
            pm[i + 1] = static_cast<unsigned char>((pm[i + 1] * a + 127) / 255);
            pm[i + 2] = static_cast<unsigned char>((pm[i + 2] * a + 127) / 255);
        }
        ok = t->initWithData(pm.data(), width, height);
    } else {
        ok = t->initWithData(rgba, width, height);
    }
    return createWith(t, ok);
}

// Null pixels leave m_known false, so a render target is not taken for opaque or empty whatever is
// drawn into it.
Texture2D* Texture2D::createEmpty(int width, int height) {
    auto* t = new Texture2D();
    return createWith(t, t->initWithData(nullptr, width, height));
}

namespace {

// Premultiplies a 4-byte RGBA surface in place and packs its rows tight, so the upload can
// read them as one block.
unsigned char* premultiplyInPlace(SDL_Surface* rgba) {
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    auto* base = static_cast<unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        unsigned char* p = base + static_cast<size_t>(y) * rgba->pitch;
        for (size_t i = 0; i < row; i += 4) {
            const unsigned a = p[i + 3];
            p[i] = static_cast<unsigned char>((p[i] * a + 127) / 255);
            p[i + 1] = static_cast<unsigned char>((p[i + 1] * a + 127) / 255);
            p[i + 2] = static_cast<unsigned char>((p[i + 2] * a + 127) / 255);
        }
        // Going from the top down, a packed row never reaches a row still to be read. It can
        // overlap its own source, hence memmove: with 400 byte rows at a pitch of 416, row 1 moves
        // back by only 16 bytes. Afterwards the surface's pitch no longer describes its pixels, so
        // callers use the returned block with the width and height alone.
        if (static_cast<size_t>(rgba->pitch) != row) std::memmove(base + y * row, p, row);
    }
    return base;
}

}  // namespace

Texture2D* Texture2D::createWithLoadedSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto* t = new Texture2D();
    return createWith(t, t->initWithLoadedSurface(surface));
}

// Owns the surface from here on and frees it whether or not the upload worked. The first two
// branches read the pixels directly, so a surface that must be locked first goes to the conversion
// instead.
bool Texture2D::initWithLoadedSurface(SDL_Surface* surface) {
    bool ok;
    if (surface->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_MUSTLOCK(surface)) {
        // An opaque picture (the kitchen backgrounds): no alpha to premultiply, and no 4 MB
        // copy of it in four bytes a pixel beside it while it goes up.
        ok = initWithRGB(static_cast<const unsigned char*>(surface->pixels), surface->w, surface->h, surface->pitch);
    } else if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface)) {
        // A decoded RGBA picture is already in GL's order: premultiplied where it lies.
        ok = initWithData(premultiplyInPlace(surface), surface->w, surface->h);
    } else {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        if (!rgba) log("Texture2D: cannot convert picture: %s", SDL_GetError());
        // A failed conversion leaves rgba null: the upload is skipped and SDL_FreeSurface ignores
        // the null.
        ok = rgba && initWithData(premultiplyInPlace(rgba), rgba->w, rgba->h);
        SDL_FreeSurface(rgba);
    }
    // Freed only now, since the first two branches upload straight from its memory.
    SDL_FreeSurface(surface);
    m_fromFile = ok;
    return ok;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath, const char* what) {
    auto* t = new Texture2D();
    return createWith(t, t->initWithFile(fullPath, what));
}

Texture2D* Texture2D::createPutAwayFromFile(const std::string& fullPath, const char* what) {
    auto* t = new Texture2D();
    return createWith(t, t->initPutAway(fullPath, what));
}

Texture2D::RowLoad Texture2D::readPNGRows(const std::string& fullPath, const char* what, bool toDevice) {
    bool png = false;
    std::FILE* f = Image::openPictureFile(fullPath, what, png);
    if (!f) return RowLoad::kUnreadable;
    if (!png) {
        std::fclose(f);
        return RowLoad::kNotHandled;
    }
    // The open file is handed over here, so it must not be closed again in this method.
    return initWithPNGRows(f, toDevice);
}

bool Texture2D::initPutAway(const std::string& fullPath, const char* what) {
    // The path is kept at once because bringBack reads the picture from it later.
    m_path = fullPath;
    m_fromFile = m_putAway = true;
    const RowLoad rows = readPNGRows(fullPath, what, false);
    if (rows == RowLoad::kDone) return true;
    // There is no picture file to try again, and that has been logged, so only the other outcomes
    // go on to SDL_image.
    if (rows == RowLoad::kUnreadable) return false;
    SDL_Surface* surface = Image::loadSurface(fullPath, what);
    if (!surface) return false;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGB24 && surface->format->format != SDL_PIXELFORMAT_ABGR8888)
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    const bool ok = rgba && !SDL_MUSTLOCK(rgba);
    if (ok) {
        // No upload runs on this path, so the size is set here, before setOpaque or analyse uses
        // it.
        m_width = rgba->w, m_height = rgba->h;
        if (rgba->format->format == SDL_PIXELFORMAT_RGB24) setOpaque();
        else analyse(premultiplyInPlace(rgba) + 3, 4);
    }
    // The test prevents a double free when no conversion was needed and both pointers name the
    // same surface.
    if (rgba != surface) SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
    return ok;
}

bool Texture2D::initWithFile(const std::string& fullPath, const char* what) {
    switch (readPNGRows(fullPath, what, true)) {
    case RowLoad::kDone:
        return true;
    case RowLoad::kUnreadable:
        return false;
    case RowLoad::kFailed:
        // What libpng could not read, SDL_image is asked once more (and reports).
        if (m_name) glDeleteTextures(1, &m_name);
        // A PNG that fails midway can leave a partly filled texture. Its name and byte count must
        // go before the fallback, whose upload would otherwise overwrite the name and lose the GL
        // object.
        m_name = 0;
        uncount();
        break;
    case RowLoad::kNotHandled:
        break;
    }
    SDL_Surface* surface = Image::loadSurface(fullPath, what);
    return surface && initWithLoadedSurface(surface);
}

#ifdef KITCHEN_PNG_ROWS

// Decodes, premultiplies and, with `toDevice`, uploads 32 rows at a time. A failure can leave a
// half-filled texture behind, which initWithFile clears away before its second attempt.
Texture2D::RowLoad Texture2D::initWithPNGRows(std::FILE* opened, bool toDevice) {
    PngRows png;
    switch (png.open(opened)) {
        case PngRows::Open::kDone: break;
        case PngRows::Open::kNotHandled: return RowLoad::kNotHandled;
        case PngRows::Open::kFailed: return RowLoad::kFailed;
    }
    const int width = png.width(), height = png.height();
    const bool hasAlpha = png.hasAlpha();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (toDevice && !upload(nullptr, width, height)) return RowLoad::kFailed;
    // Repeats what upload did, but is needed when `toDevice` is false and upload was not called.
    m_width = width, m_height = height;
    constexpr int kBand = 32;
    std::vector<unsigned char> band(rowBytes * kBand), alpha;
    // analyse needs the whole picture's alpha at once, while the colours are gone with each band.
    // This plane costs one byte a pixel, a quarter of the decoded picture.
    if (hasAlpha) alpha.resize(static_cast<size_t>(width) * height);
    for (int y0 = 0; y0 < height; y0 += kBand) {
        const int rows = std::min(kBand, height - y0);
        for (int y = 0; y < rows; ++y)
            if (!png.readRow(band.data() + y * rowBytes)) return RowLoad::kFailed;
        if (hasAlpha) {
            unsigned char* a = alpha.data() + static_cast<size_t>(y0) * width;
            unsigned char* p = band.data();
            for (size_t i = 0, n = static_cast<size_t>(width) * rows; i < n; ++i, p += 4) {
                const unsigned v = p[3];
                a[i] = p[3];
                p[0] = static_cast<unsigned char>((p[0] * v + 127) / 255);
                p[1] = static_cast<unsigned char>((p[1] * v + 127) / 255);
                p[2] = static_cast<unsigned char>((p[2] * v + 127) / 255);
            }
        }
        if (toDevice) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
    if (!png.finish()) return RowLoad::kFailed;
    // GL is not asked when nothing was sent to it, so a picture only being looked at neither fails
    // on nor clears an unrelated error.
    if (GLenum e = toDevice ? glGetError() : GL_NO_ERROR; e != GL_NO_ERROR) {
        log("Texture2D: cannot upload a %dx%d picture (OpenGL error 0x%04X)", width, height, e);
        return RowLoad::kFailed;
    }
    if (hasAlpha) analyse(alpha.data(), 1);
    else setOpaque();
    m_fromFile = true;
    return RowLoad::kDone;
}

#else

// Without row decoding the file is closed and declined, which sends callers to SDL_image.
Texture2D::RowLoad Texture2D::initWithPNGRows(std::FILE* opened, bool) {
    std::fclose(opened);
    return RowLoad::kNotHandled;
}

#endif

// On success bringBack clears m_putAway itself. After a failure it is cleared here, so that later
// calls do not read the file again on every draw.
GLuint Texture2D::getName() {
    // Only a picture that a covered screen and this one share, reached by this one outside
    // its nodes, gets here put away: read once, it stays.
    if (m_putAway && !bringBack()) m_putAway = false;  // tried once: it draws as nothing
    return m_name;
}

// Does nothing when already put away or when there is no file to read back from. The name is
// zeroed so that neither the destructor nor a later upload meets a deleted object.
void Texture2D::putAway() {
    if (m_putAway || !canPutAway()) return;
    if (m_name) glDeleteTextures(1, &m_name);
    m_name = 0;
    uncount();
    m_putAway = true;
}

bool Texture2D::bringBack() {
    if (!m_putAway) return true;
    int w = 0, h = 0;
    if (!Image::readPictureSize(m_path, w, h)) {
        log("Texture2D: cannot read %s again", m_path.c_str());
        return false;
    }
    // Compared before decoding, because loading would overwrite m_width and m_height, the only
    // record of the size that users of this texture were given.
    if (w != m_width || h != m_height) {
        log("Texture2D: %s is not the picture it was", m_path.c_str());
        return false;
    }
    // Through the picture loader, which says why not: the file may have been swapped meanwhile.
    if (!initWithFile(m_path, "Texture2D")) return false;
    // Cleared only after a complete read; the failures above return with the picture still marked
    // as put away.
    m_putAway = false;
    if (!m_linear) setAliasTexParameters();
    return true;
}

// m_linear is remembered besides the GL state, because the filter is lost with the GL object when
// the picture is put away. The texture is left bound, as it is by setAliasTexParameters.
void Texture2D::setAntiAliasTexParameters() {
    m_linear = true;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    m_linear = false;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

}  // namespace engine
