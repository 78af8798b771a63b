#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#ifdef KITCHEN_PNG_ROWS
#include <png.h>
#endif

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/PngRows.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

#ifndef KITCHEN_PNG_ROWS
// An SDL stream that writes into a string, so the encoded PNG can go through the
// file layer's write-then-rename.
struct MemoryStream {
    std::string bytes;
    // May lie past the end of bytes after a seek; the next write fills the gap.
    size_t pos = 0;
};

Sint64 streamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryStream*>(rw->hidden.unknown.data1)->bytes.size());
}

// With 10 bytes written, a seek of -4 from the end gives position 6. A target past the end is
// accepted, while one before the start returns SDL's error value and leaves the position alone.
Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m->pos)
                                                                    : static_cast<Sint64>(m->bytes.size());
    Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start");
    m->pos = static_cast<size_t>(to);
    return to;
}

// The stream is for writing only; a reader gets nothing.
size_t streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Overwrites from pos and grows the string only as needed: 4 bytes at position 8 of a 10-byte
// string make it 12 long. The result counts items, not bytes, as SDL expects.
size_t streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    if (m->pos + n > m->bytes.size()) m->bytes.resize(m->pos + n);
    std::memcpy(&m->bytes[m->pos], data, n);
    m->pos += n;
    return count;
}

// Frees only the SDL handle. The MemoryStream belongs to the caller, so its bytes can still be
// read after the close.
int streamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* openMemoryStream(MemoryStream* m) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    rw->hidden.unknown.data1 = m;
    return rw;
}

#endif

}  // namespace

// Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
unsigned char Image::premultiply(unsigned char c, unsigned char a) {
    // The same rounding as texture uploads, so a picture and its read-back agree.
    return static_cast<unsigned char>((c * a + 127) / 255);
}

// Not an exact inverse: 100 at alpha 128 gives (25500 + 64) / 128 = 199, where 200 may have been
// the start. Alpha 0 has no colour to recover and would divide by zero; the cap handles a colour
// greater than its alpha.
unsigned char Image::unpremultiply(unsigned char c, unsigned char a) {
    if (a == 0) return 0;
    return static_cast<unsigned char>(std::min(255, (c * 255 + a / 2) / a));
}

namespace {

unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
unsigned long be32(const unsigned char* p) {
    // The top byte is widened before the shift, because 24 places could push it into the sign bit
    // of an int.
    return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// A JPEG's size is in its first start-of-frame segment; the segments before it are skipped
// by their lengths, so only a few small reads are made whatever the file's size.
bool jpegSize(std::FILE* f, int& width, int& height) {
    // The file must stand just after the two-byte start marker. The outputs are set only when a
    // frame segment is reached.
    unsigned char b[8];
    // The limit ends the search in a malformed file that keeps yielding segments.
    for (int segments = 0; segments < 1000; ++segments) {
        int c = std::fgetc(f);
        if (c != 0xFF) return false;
        while (c == 0xFF) c = std::fgetc(f);  // fill bytes
        if (c == EOF) return false;
        // These markers carry no length field, so reading one would take bytes of the next marker.
        const bool standalone = c == 0x01 || (c >= 0xD0 && c <= 0xD7);
        if (standalone) continue;
        if (std::fread(b, 1, 2, f) != 2) return false;
        const unsigned length = be16(b);
        // The length includes its own two bytes, so less than 2 is invalid; a length of 16 leaves
        // 14 bytes to skip below.
        if (length < 2) return false;
        // C4, C8 and CC lie inside the range but do not start a frame.
        const bool frame = c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC;
        if (frame) {
            if (std::fread(b, 1, 5, f) != 5) return false;
            // b[0] is the sample precision, then come height and width, in that order: 08 02 D0 05
            // 00 means 720 high and 1280 wide.
            height = static_cast<int>(be16(b + 1));
            width = static_cast<int>(be16(b + 3));
            return width > 0 && height > 0;
        }
        if (std::fseek(f, static_cast<long>(length) - 2, SEEK_CUR) != 0) return false;
    }
    return false;
}

enum class Kind { kNone, kPng, kJpeg };

// Which of the two, and the size it declares, read from the start of an open file.
Kind streamPictureKind(std::FILE* f, int& width, int& height) {
    unsigned char head[24];
    size_t n = std::fread(head, 1, sizeof head, f);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n == sizeof head && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        unsigned long w = be32(head + 16), h = be32(head + 20);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return w > 0 && h > 0 && w <= 0x7FFFFFFF && h <= 0x7FFFFFFF ? Kind::kPng : Kind::kNone;
    }
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return std::fseek(f, 2, SEEK_SET) == 0 && jpegSize(f, width, height) ? Kind::kJpeg : Kind::kNone;
    return Kind::kNone;
}

// A picture file opened for reading (see FileUtils::openForReading), or null with `why`.
std::FILE* openPicture(const std::string& fullPath, bool followLinks, std::string& why) {
    int fd = FileUtils::openForReading(fullPath, why, followLinks);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

// The device's and the memory's limits on a picture of w x h; one line naming `what` when beyond.
bool withinLimits(const std::string& fullPath, const char* what, int w, int h) {
    const int limit = Image::largestPictureSide();
    if (w > limit || h > limit) {
        if (what) log("%s: %s is %d x %d, larger than this device's %d: not loaded", what, fullPath.c_str(), w, h, limit);
        return false;
    }
    if (static_cast<long long>(w) * h > Image::kMostPixels) {
        if (what) log("%s: %s is %d x %d, more than %lld pixels: not loaded", what, fullPath.c_str(), w, h, Image::kMostPixels);
        return false;
    }
    return true;
}

}  // namespace

bool Image::readPictureSize(const std::string& fullPath, int& width, int& height, bool followLinks) {
    std::string why;
    std::FILE* f = openPicture(fullPath, followLinks, why);
    if (!f) return false;
    bool ok = streamPictureKind(f, width, height) != Kind::kNone;
    std::fclose(f);
    return ok;
}

int Image::largestPictureSide() {
    static int known = 0;
    if (known > 0) return known;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Without a context the call does nothing; the usual limit of the desktop's drivers
    // stands in until one is there.
    if (maxSize <= 0) return 16384;
    known = static_cast<int>(maxSize);
    return known;
}

bool Image::checkPictureFile(const std::string& fullPath, const char* what, int* width, int* height) {
    int w = 0, h = 0;
    // A file whose header is not understood here is left to the decoder to judge.
    if (!readPictureSize(fullPath, w, h)) return true;
    if (!withinLimits(fullPath, what, w, h)) return false;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

std::FILE* Image::openPictureFile(const std::string& fullPath, const char* what, bool& png, bool followLinks) {
    std::string why;
    std::FILE* f = openPicture(fullPath, followLinks, why);
    if (!f) {
        if (what) log("%s: cannot read picture %s: %s", what, fullPath.c_str(), why.c_str());
        return nullptr;
    }
    // The header is read from the file that is then decoded: one swapped in between the
    // two cannot slip past the limits. Only the two kinds whose size is read here are
    // decoded, each by its own decoder: the others (a BMP, a GIF, ...) would be allocated at
    // whatever size they declare, unchecked.
    int w = 0, h = 0;
    const Kind kind = streamPictureKind(f, w, h);
    if (kind == Kind::kNone) {
        if (what) log("%s: cannot read picture %s: not a PNG or JPEG picture", what, fullPath.c_str());
        std::fclose(f);
        return nullptr;
    }
    if (!withinLimits(fullPath, what, w, h)) {
        std::fclose(f);
        return nullptr;
    }
    std::rewind(f);
    png = kind == Kind::kPng;
    return f;
}

SDL_Surface* Image::loadSurface(const std::string& fullPath, const char* what, bool followLinks) {
    bool png = false;
    std::FILE* f = openPictureFile(fullPath, what, png, followLinks);
    if (!f) return nullptr;
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) {
        if (what) log("%s: cannot read picture %s: %s", what, fullPath.c_str(), SDL_GetError());
        std::fclose(f);
        return nullptr;
    }
    SDL_Surface* surface = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!surface && what) log("%s: cannot read picture %s: %s", what, fullPath.c_str(), IMG_GetError());
    return surface;
}

bool Image::initWithImageFile(const std::string& path) { return load(path, true); }

bool Image::load(const std::string& path, bool followLinks) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    SDL_Surface* loaded = loadSurface(full, "Image", followLinks);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Image: cannot convert picture %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::vector<unsigned char> data(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&data[y * row], static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch, row);
    m_width = rgba->w;
    m_height = rgba->h;
    SDL_FreeSurface(rgba);
    m_data.swap(data);
    m_premultiplied = false;
    return true;
}

namespace {

// A picture made smaller, its rows given one at a time from the top: each new pixel averages
// the block of old ones it covers, weighting colour by alpha so that transparent pixels do
// not darken the edges. Only one row of sums is held beside the result.
class Shrink {
public:
    // The size a picture of W x H takes to fit in fitW x fitH, its shape kept.
    static void fit(int W, int H, int fitW, int fitH, int& w, int& h) {
        const double scale = std::min(static_cast<double>(fitW) / W, static_cast<double>(fitH) / H);
        w = std::max(1, static_cast<int>(W * scale + 0.5));
        h = std::max(1, static_cast<int>(H * scale + 0.5));
    }
    Shrink(int W, int H, int w, int h)
        : m_H(H), m_w(w), m_h(h), m_out(static_cast<size_t>(w) * h * 4), m_sums(static_cast<size_t>(w) * 4),
          m_x0(static_cast<size_t>(w)), m_x1(static_cast<size_t>(w)) {
        for (int x = 0; x < w; ++x) {
            m_x0[x] = static_cast<int>(static_cast<long long>(x) * W / w);
            m_x1[x] = std::max(m_x0[x] + 1, static_cast<int>(static_cast<long long>(x + 1) * W / w));
        }
    }
    void addRow(const unsigned char* rgba) {
        if (m_y >= m_h) return;
        const int y0 = rowStart(m_y), y1 = std::max(y0 + 1, rowStart(m_y + 1));
        if (m_read >= y0)
            for (int x = 0; x < m_w; ++x) {
                unsigned long long* sum = &m_sums[static_cast<size_t>(x) * 4];
                const unsigned char* p = rgba + static_cast<size_t>(m_x0[x]) * 4;
                for (int sx = m_x0[x]; sx < m_x1[x]; ++sx, p += 4) {
                    for (int k = 0; k < 3; ++k) sum[k] += static_cast<unsigned long long>(p[k]) * p[3];
                    sum[3] += p[3];
                }
            }
        if (++m_read < y1) return;
        for (int x = 0; x < m_w; ++x) {
            const unsigned long long* sum = &m_sums[static_cast<size_t>(x) * 4];
            unsigned char* q = &m_out[(static_cast<size_t>(m_y) * m_w + x) * 4];
            const unsigned long long count = static_cast<unsigned long long>(y1 - y0) * (m_x1[x] - m_x0[x]);
            for (int k = 0; k < 3; ++k) q[k] = sum[3] ? static_cast<unsigned char>((sum[k] + sum[3] / 2) / sum[3]) : 0;
            q[3] = static_cast<unsigned char>((sum[3] + count / 2) / count);
        }
        std::fill(m_sums.begin(), m_sums.end(), 0);
        ++m_y;
    }
    std::vector<unsigned char>& pixels() { return m_out; }

private:
    int rowStart(int y) const { return static_cast<int>(static_cast<long long>(y) * m_H / m_h); }
    int m_H, m_w, m_h;
    int m_y = 0, m_read = 0;  // the new row being summed, the old rows given so far
    std::vector<unsigned char> m_out;
    std::vector<unsigned long long> m_sums;
    std::vector<int> m_x0, m_x1;  // the old columns each new pixel averages
};

}  // namespace

#ifdef KITCHEN_PNG_ROWS

// A PNG made smaller to fit while it is decoded, a row at a time: no picture of the file's
// full size is ever held (a favourite of the screen's size is 3 MB, an album shows many).
// The same averages as making the whole decoded picture smaller. False, with nothing
// logged, for what the whole-picture path handles instead (another kind, interlaced rows,
// a broken file).
bool Image::loadFittedPNG(const std::string& full, int fitWidth, int fitHeight, bool followLinks) {
    bool isPng = false;
    std::FILE* opened = openPictureFile(full, nullptr, isPng, followLinks);
    if (!opened) return false;
    if (!isPng) {
        std::fclose(opened);
        return false;
    }
    PngRows png;
    if (png.open(opened) != PngRows::Open::kDone) return false;
    const int W = png.width(), H = png.height();
    if (W <= fitWidth && H <= fitHeight) return false;  // nothing to make smaller
    int w = 0, h = 0;
    Shrink::fit(W, H, fitWidth, fitHeight, w, h);
    Shrink shrink(W, H, w, h);
    std::vector<unsigned char> row(static_cast<size_t>(W) * 4);
    for (int y = 0; y < H; ++y) {
        if (!png.readRow(row.data())) return false;
        shrink.addRow(row.data());
    }
    m_data.swap(shrink.pixels());
    m_width = w;
    m_height = h;
    m_premultiplied = false;
    return true;
}

#else

bool Image::loadFittedPNG(const std::string&, int, int, bool) { return false; }

#endif

bool Image::initWithImageFile(const std::string& path, int fitWidth, int fitHeight, bool followLinks) {
    if (fitWidth > 0 && fitHeight > 0 &&
        loadFittedPNG(FileUtils::getInstance()->fullPathForFilename(path), fitWidth, fitHeight, followLinks))
        return true;
    if (!load(path, followLinks)) return false;
    if (fitWidth <= 0 || fitHeight <= 0 || (m_width <= fitWidth && m_height <= fitHeight)) return true;
    int w = 0, h = 0;
    Shrink::fit(m_width, m_height, fitWidth, fitHeight, w, h);
    Shrink shrink(m_width, m_height, w, h);
    for (int y = 0; y < m_height; ++y) shrink.addRow(&m_data[static_cast<size_t>(y) * m_width * 4]);
    m_data.swap(shrink.pixels());
    std::vector<unsigned char>().swap(shrink.pixels());
    m_width = w;
    m_height = h;
    return true;
}

// Copies the pixels, so the caller keeps its buffer, which must hold width * height * 4 bytes.
bool Image::initWithRawData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha) {
    if (!rgba || width <= 0 || height <= 0) {
        log("Image: no pixels (%d x %d)", width, height);
        return false;
    }
    m_data.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    m_width = width;
    m_height = height;
    m_premultiplied = premultipliedAlpha;
    return true;
}

// Takes over the vector without copying. The byte count must match the size exactly; when refused,
// the vector is left as it was.
bool Image::initWithPixels(std::vector<unsigned char>&& rgba, int width, int height, bool premultipliedAlpha) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        log("Image: no pixels (%d x %d)", width, height);
        return false;
    }
    m_data = std::move(rgba);
    m_width = width;
    m_height = height;
    m_premultiplied = premultipliedAlpha;
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // Outside the picture reads as transparent black, and setPixel ignores such positions, so
    // callers may run over the edges.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
    const unsigned char* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// The bytes are stored as given, so the colour must already be in the form m_premultiplied states.
void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    unsigned char* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::premultiplyAlpha() {
    // Multiplying twice would darken the colours, so the flag makes a second call do nothing.
    if (m_premultiplied) return;
    for (size_t i = 0; i < m_data.size(); i += 4)
        for (int k = 0; k < 3; ++k) m_data[i + k] = premultiply(m_data[i + k], m_data[i + 3]);
    m_premultiplied = true;
}

// Rounding loss stays, and pixels with alpha 0 come back black.
void Image::unpremultiplyAlpha() {
    if (!m_premultiplied) return;
    for (size_t i = 0; i < m_data.size(); i += 4)
        for (int k = 0; k < 3; ++k) m_data[i + k] = unpremultiply(m_data[i + k], m_data[i + 3]);
    m_premultiplied = false;
}

bool Image::saveToFile(const std::string& path, bool isRGBA) const {
    if (m_data.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // Straight pixels are copied a band at a time; premultiplied ones are made straight in
    // the band, so no straight copy of the whole picture is made.
    const size_t row = static_cast<size_t>(m_width) * 4;
    return savePNGRows(path, m_width, m_height, isRGBA, [&](int top, int count, unsigned char* rgba) {
        const size_t bytes = static_cast<size_t>(count) * row;
        std::memcpy(rgba, m_data.data() + static_cast<size_t>(top) * row, bytes);
        if (m_premultiplied)
            for (size_t i = 0; i < bytes; i += 4)
                for (int k = 0; k < 3; ++k) rgba[i + k] = unpremultiply(rgba[i + k], rgba[i + 3]);
        return true;
    });
}

#ifdef KITCHEN_PNG_ROWS

namespace {

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<unsigned char> band, rgb;
    ~PngWriter() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

[[noreturn]] void pngWriteError(png_structp png, png_const_charp message) {
    log("Image: cannot encode a picture: %s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void pngWriteWarning(png_structp, png_const_charp) {}

// libpng's defaults are the ones SDL_image writes with, so the files are the same bytes.
bool encodeRows(std::FILE* out, int width, int height, bool isRGBA, const Image::RowSource& rows) {
    // On the heap: what an error jumps back past must not be a local changed meanwhile.
    const std::unique_ptr<PngWriter> writer = std::make_unique<PngWriter>();
    PngWriter& w = *writer;
    const size_t row = static_cast<size_t>(width) * 4;
    w.band.resize(row * static_cast<size_t>(std::min(Image::kSaveBand, height)));
    if (!isRGBA) w.rgb.resize(static_cast<size_t>(width) * 3);
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngWriteError, pngWriteWarning);
    if (!w.png) return false;
    w.info = png_create_info_struct(w.png);
    if (!w.info) return false;
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, out);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 isRGBA ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y0 = 0; y0 < height; y0 += Image::kSaveBand) {
        const int count = std::min(Image::kSaveBand, height - y0);
        if (!rows(y0, count, w.band.data())) return false;
        for (int y = 0; y < count; ++y) {
            unsigned char* p = w.band.data() + static_cast<size_t>(y) * row;
            if (!isRGBA) {
                for (int x = 0; x < width; ++x)
                    for (int k = 0; k < 3; ++k) w.rgb[static_cast<size_t>(x) * 3 + k] = p[static_cast<size_t>(x) * 4 + k];
                p = w.rgb.data();
            }
            png_write_row(w.png, p);
        }
    }
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

bool Image::savePNGRows(const std::string& path, int width, int height, bool isRGBA, const RowSource& rows) {
    if (width <= 0 || height <= 0) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeFileWith(path, [&](std::FILE* f) {
        if (encodeRows(f, width, height, isRGBA, rows)) return true;
        log("Image: cannot save %s", path.c_str());
        return false;
    });
}

#else  // SDL_image encodes the whole picture in memory

bool Image::savePNGRows(const std::string& path, int width, int height, bool isRGBA, const RowSource& rows) {
    if (width <= 0 || height <= 0) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    for (int y0 = 0; y0 < height; y0 += kSaveBand)
        if (!rows(y0, std::min(kSaveBand, height - y0), pixels.data() + static_cast<size_t>(y0) * row)) {
            log("Image: cannot save %s", path.c_str());
            return false;
        }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface && !isRGBA) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(surface);
        surface = rgb;
    }
    if (!surface) {
        log("Image: cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    MemoryStream stream;
    SDL_RWops* rw = openMemoryStream(&stream);
    bool encoded = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        log("Image: cannot encode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return FileUtils::getInstance()->writeStringToFile(stream.bytes, path);
}

#endif

}  // namespace engine
