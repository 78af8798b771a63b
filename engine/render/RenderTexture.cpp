/*
 * Gives a texture a framebuffer of its own and lends it to the renderer as a target: begin()
 * pushes it, end() pops it, and what is queued between lands in the texture. Reading back goes
 * round the target stack: the queue is flushed, the framebuffer bound, the pixels read and the
 * former binding put back. GL keeps the bottom row first and Image the top row first, so each path
 * between the two turns the rows over. The same paths keep the pixels while the app is in the
 * background.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Asked of GL, not taken to be 0: another canvas may be the current target, and on some platforms
// the screen's own framebuffer has another number.
GLuint boundFramebuffer() {
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    return static_cast<GLuint>(fbo);
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    return createWith(rt, rt->initWithWidthAndHeight(width, height));
}

// May stop halfway: the destructor tests each member before freeing it, so whatever was made by
// then is still let go.
bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        log("RenderTexture: bad size %d x %d", width, height);
        return false;
    }
    m_texture = Texture2D::createEmpty(width, height);
    if (!m_texture) {
        log("RenderTexture: no texture of %d x %d", width, height);
        return false;
    }
    m_texture->retain();
    m_width = width;
    m_height = height;

    GLuint previous = boundFramebuffer();
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A new canvas is transparent, not whatever the driver left in the memory.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear keeps to the scissor box, so a clip left on from the screen would leave the rest
        // of the canvas uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    // Put back before the result is looked at, so a failed canvas leaves the caller's target bound
    // too.
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    CHECK_GL_ERROR_DEBUG();
    if (!complete) {
        log("RenderTexture: framebuffer of %d x %d is incomplete", width, height);
        return false;
    }
    m_texture->setAliasTexParameters();

    m_sprite = Sprite::createWithTexture(m_texture);
    if (!m_sprite) return false;
    // GL rows run bottom up; flipping the picture shows the canvas upright.
    m_sprite->setFlippedY(true);
    m_sprite->setPosition(width / 2.0f, height / 2.0f);
    addChild(m_sprite);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    listenToBackground();
    return true;
}

RenderTexture::~RenderTexture() {
    // Without the pop, the renderer would keep a target whose framebuffer is deleted below.
    if (m_drawing) {
        log("RenderTexture: destroyed between begin and end");
        end();
    }
    // The observers hold a bare pointer to this canvas, so they must go before it does.
    removeBackgroundListener();
    if (m_saved) m_saved->release();
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_texture) m_texture->release();
}

void RenderTexture::begin() {
    if (m_drawing) {
        log("RenderTexture: begin() twice without end()");
        return;
    }
    m_renderer = Director::getInstance()->getRenderer();
    float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    // pushTarget() flushes first, so quads queued before begin() still go to the target they were
    // meant for.
    m_renderer->pushTarget(Renderer::Target{m_fbo, m_width, m_height, 0, w, 0, h});
    m_drawing = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (m_drawing) m_renderer->clear(Color4F{r, g, b, a});
}

void RenderTexture::end() {
    if (!m_drawing) {
        log("RenderTexture: end() without begin()");
        return;
    }
    m_drawing = false;
    m_renderer->popTarget();  // draws what is queued into this canvas first
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (m_drawing) {
        m_renderer->clear(Color4F{r, g, b, a});
        return;
    }
    // The renderer takes a clear with no target pushed for the start of a screen frame; pushing
    // the canvas for this one clear keeps it from doing so.
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::setAntiAlias() { m_texture->setAntiAliasTexParameters(); }
void RenderTexture::setAlias() { m_texture->setAliasTexParameters(); }

bool RenderTexture::readPixels(Image& into, bool unpremultiply) {
    // Quads still queued are not in the framebuffer yet. The flush must come before the bind
    // below, or quads meant for another target would be drawn into this canvas.
    Director::getInstance()->getRenderer()->flush();
    std::vector<unsigned char> pixels(static_cast<size_t>(m_width) * m_height * 4);
    GLuint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // Rows then follow each other without padding: under an alignment of 8, a row of 3 pixels
    // would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    CHECK_GL_ERROR_DEBUG();
    // GL gives the bottom row first: turned over in place, so a screen-sized read costs
    // one copy of the picture, not three.
    const size_t row = static_cast<size_t>(m_width) * 4;
    // With 5 rows, 0 and 4 change places, then 1 and 3, and row 2 stays where it is.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + top * row, pixels.begin() + (top + 1) * row, pixels.begin() + bottom * row);
    if (!into.initWithPixels(std::move(pixels), m_width, m_height, true)) return false;
    if (unpremultiply) into.unpremultiplyAlpha();
    return true;
}

Image* RenderTexture::newImage(bool unpremultiply) {
    auto* image = new Image();
    if (!readPixels(*image, unpremultiply)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& path, bool isRGBA) {
    std::string full = path;
    if (full.empty() || full[0] != '/') full = FileUtils::getInstance()->getWritablePath() + path;
    // Read back and encoded a band of rows at a time: no copy of the whole canvas is made.
    Director::getInstance()->getRenderer()->flush();
    const GLuint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const int height = m_height;
    const size_t row = static_cast<size_t>(m_width) * 4;
    // The canvas stays bound throughout, as each band is read from inside this call. `top` counts
    // from the picture's top: in a canvas 100 high, the 16 rows from top 0 are read at GL row 84,
    // and the last 4, from top 96, at GL row 0.
    const bool saved = Image::savePNGRows(full, m_width, m_height, isRGBA, [&](int top, int count, unsigned char* rgba) {
        // GL gives the bottom row first: the band's rows, turned over where they lie.
        glReadPixels(0, height - top - count, m_width, count, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        for (int a = 0, b = count - 1; a < b; ++a, --b)
            std::swap_ranges(rgba + a * row, rgba + (a + 1) * row, rgba + b * row);
        // Done for opaque RGB as well. The inner loop stops short of the alpha byte, so all three
        // colours are divided by the same untouched alpha.
        for (size_t i = 0, n = static_cast<size_t>(count) * row; i < n; i += 4)
            for (int k = 0; k < 3; ++k) rgba[i + k] = Image::unpremultiply(rgba[i + k], rgba[i + 3]);
        return true;
    });
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    CHECK_GL_ERROR_DEBUG();
    return saved;
}

void RenderTexture::listenToBackground() {
    auto* center = NotificationCenter::getInstance();
    center->addObserver(this, APP_ENTER_BACKGROUND_EVENT, [this](Ref*) { saveForBackground(); });
    center->addObserver(this, APP_ENTER_FOREGROUND_EVENT, [this](Ref*) { restoreFromBackground(); });
}

void RenderTexture::removeBackgroundListener() {
    auto* center = NotificationCenter::getInstance();
    center->removeObserver(this, APP_ENTER_BACKGROUND_EVENT);
    center->removeObserver(this, APP_ENTER_FOREGROUND_EVENT);
}

// A second call with no return between replaces the older copy. The pixels are kept premultiplied,
// so they go back exactly as they were, with no rounding from dividing and multiplying again.
void RenderTexture::saveForBackground() {
    if (m_saved) m_saved->release();
    m_saved = newImage(false);
}

void RenderTexture::restoreFromBackground() {
    // Nothing is kept when no background event came first or when the read back failed; the
    // texture is then left alone.
    if (!m_saved) return;
    // Back into GL order (bottom row first), premultiplied as it was read.
    const size_t row = static_cast<size_t>(m_width) * 4;
    std::vector<unsigned char> raw(m_saved->getDataLen());
    // In a canvas 3 high, GL row 0 is taken from the picture's row 2.
    for (int y = 0; y < m_height; ++y) std::memcpy(&raw[y * row], m_saved->getData() + (m_height - 1 - y) * row, row);
    // The renderer binds a texture for each batch it draws, so this binding need not be put back.
    glBindTexture(GL_TEXTURE_2D, m_texture->getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Writes into the storage the texture already has, so its name and its place in the
    // framebuffer stay the same.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    CHECK_GL_ERROR_DEBUG();
    // Let go once used, so that another return to the foreground cannot put old pixels over newer
    // drawing.
    m_saved->release();
    m_saved = nullptr;
}

}  // namespace engine
