#include "paint/MyPaintSprite.h"

#include <bit>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

MyPaintSprite* MyPaintSprite::create(int width, int height) {
    auto* node = new MyPaintSprite();
    return engine::createWith(node, node->initWithSize(engine::Size(static_cast<float>(width), static_cast<float>(height))));
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Twice as wide on processors that have it, chosen once at load time.
#define PAINT_COUNT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PAINT_COUNT_CLONES
#endif

PAINT_COUNT_CLONES int32_t MyPaintSprite::countSolid(const unsigned char* rgba, size_t pixels) {
    // Branch-free over whole pixels so the compiler can vectorise it: the count runs over
    // the full canvas at every lift of a tool.
    int32_t count = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (size_t i = 0; i < pixels; ++i) {
            uint32_t p;
            std::memcpy(&p, rgba + 4 * i, 4);
            count += static_cast<int32_t>(((p >> 24) > 10u) & ((p & 0x00FFFFFFu) != 0u));
        }
    } else {
        for (size_t i = 0; i < pixels; ++i) {
            const unsigned char* p = rgba + 4 * i;
            count += static_cast<int32_t>((p[3] > 10) & ((p[0] | p[1] | p[2]) != 0));
        }
    }
    return count;
}

int MyPaintSprite::calcute(engine::Image* image) {
    if (!image) return 1;
    int count = 1;
    if (const unsigned char* data = image->getData()) {
        size_t pixels = static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight());
        if (pixels * 4 <= image->getDataLen()) count += countSolid(data, pixels);
    }
    image->release();
    return count;
}

bool MyPaintSprite::useTarget(const std::string& path) {
    auto* image = new engine::Image();
    if (!image->initWithImageFile(path)) {  // the image has logged why
        image->release();
        return false;
    }
    // Counted as the canvas will hold it: the brush reveals the premultiplied texture, where
    // a dark translucent pixel turns black. Counted straight, it could never be painted.
    image->premultiplyAlpha();
    m_targetPixelCount = calcute(image);
    return ScribbleNode::useTarget(path);
}

float MyPaintSprite::getPecent() {
    if (m_targetPixelCount == 0 || !m_canvas) return 0.0f;
    // The canvas is read straight into a buffer kept from call to call: a fresh picture of
    // this size per lift costs more in page faults than the read and the count together.
    // Rows stay bottom first, which a count does not mind, and stay premultiplied, as the
    // target was counted.
    const int w = m_canvas->getPixelsWide(), h = m_canvas->getPixelsHigh();
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    m_readBack.resize(pixels * 4);
    engine::Director::getInstance()->getRenderer()->flush();
    m_canvas->begin();  // binds the canvas's framebuffer
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, m_readBack.data());
    m_canvas->end();
    const int painted = 1 + countSolid(m_readBack.data(), pixels);
    return static_cast<float>(painted) / static_cast<float>(m_targetPixelCount);
}

void MyPaintSprite::finish() {
    dropTargets();
    std::vector<unsigned char>().swap(m_readBack);
}
