#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// An SDL stream that writes into a string, so the encoded PNG can go through the
// file layer's write-then-rename.
struct MemoryStream {
    std::string bytes;
    size_t pos = 0;
};

Sint64 streamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryStream*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m->pos)
                                                                    : static_cast<Sint64>(m->bytes.size());
    Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start");
    m->pos = static_cast<size_t>(to);
    return to;
}

size_t streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* m = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    if (m->pos + n > m->bytes.size()) m->bytes.resize(m->pos + n);
    std::memcpy(&m->bytes[m->pos], data, n);
    m->pos += n;
    return count;
}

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

}  // namespace

unsigned char Image::premultiply(unsigned char c, unsigned char a) {
    // The same rounding as texture uploads, so a picture and its read-back agree.
    return static_cast<unsigned char>((c * a + 127) / 255);
}

unsigned char Image::unpremultiply(unsigned char c, unsigned char a) {
    if (a == 0) return 0;
    return static_cast<unsigned char>(std::min(255, (c * 255 + a / 2) / a));
}

bool Image::initWithImageFile(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    SDL_Surface* loaded = IMG_Load(full.c_str());
    if (!loaded) {
        log("Image: cannot read picture %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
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

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
    const unsigned char* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    unsigned char* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::premultiplyAlpha() {
    if (m_premultiplied) return;
    for (size_t i = 0; i < m_data.size(); i += 4)
        for (int k = 0; k < 3; ++k) m_data[i + k] = premultiply(m_data[i + k], m_data[i + 3]);
    m_premultiplied = true;
}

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
    std::vector<unsigned char> pixels(m_data);
    if (m_premultiplied)
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (int k = 0; k < 3; ++k) pixels[i + k] = unpremultiply(pixels[i + k], pixels[i + 3]);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), m_width, m_height, 32, m_width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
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

}  // namespace engine
