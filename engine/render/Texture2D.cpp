#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/base/Log.h"

namespace engine {

void checkGLError(const char* file, const char* function, int line) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        log("OpenGL error 0x%04X in %s %s %d\n", e, file, function, line);
}

Texture2D::~Texture2D() {
    if (m_name) glDeleteTextures(1, &m_name);
}

bool Texture2D::initWithData(const unsigned char* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        log("Texture2D: cannot upload a %dx%d picture (OpenGL error 0x%04X)", width, height, e);
        return false;
    }
    return m_name != 0;
}

Texture2D* Texture2D::createWithRGBA(const unsigned char* rgba, int width, int height, bool premultiply) {
    auto* t = new Texture2D();
    bool ok;
    if (premultiply && rgba) {
        std::vector<unsigned char> pm(rgba, rgba + static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pm.size(); i += 4) {
            unsigned a = pm[i + 3];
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

Texture2D* Texture2D::createEmpty(int width, int height) {
    auto* t = new Texture2D();
    return createWith(t, t->initWithData(nullptr, width, height));
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        log("Texture2D: cannot convert picture: %s", SDL_GetError());
        return nullptr;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4], static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<size_t>(rgba->w) * 4);
    Texture2D* t = createWithRGBA(pixels.data(), rgba->w, rgba->h, true);
    SDL_FreeSurface(rgba);
    return t;
}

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
